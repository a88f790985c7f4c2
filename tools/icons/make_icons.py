#!/usr/bin/env python3
"""Renders the tracker's own 32 x 32 icon (the rows of src/resources/program/Icon.cpp) as the
PNG files of the desktop's icon theme, one per size, so that a launcher, a task bar and a
window list show the same satellite the tracker's About dialog and window do.

    tools/icons/make_icons.py [--check] [OUT_DIR]

OUT_DIR defaults to packaging/icons; each size goes to OUT_DIR/NxN/pelik.png. With --check
nothing is written: the exit status is 1 when a committed file differs from what the icon
resource gives now (the test icons_match_resource runs this).

Sizes below 32 and those that are no whole multiple of it are resampled by area: each output
pixel takes the coverage-weighted mean of the source pixels under it, with colour weighted by
opacity, so that the thin outline turns gray rather than vanishing at 16 and 24 pixels.
"""
import os
import re
import struct
import sys
import zlib

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)  # pixels: the hicolor theme's usual app sizes
TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOURCE = os.path.join(TOP, "src", "resources", "program", "Icon.cpp")

# The icon resource's characters: '#' black, '.' white, ' ' transparent (RGBA).
COLOURS = {"#": (0, 0, 0, 255), ".": (255, 255, 255, 255), " ": (0, 0, 0, 0)}


def read_rows(path):
    text = open(path, encoding="utf-8").read()
    table = re.search(r"kIconRows\[[^\]]*\]\s*=\s*\{(.*?)\};", text, re.S)
    if table is None:
        raise SystemExit(f"{path}: no kIconRows table")
    rows = re.findall(r'"([^"]*)"', table.group(1))
    if not rows or any(len(r) != len(rows) for r in rows):
        raise SystemExit(f"{path}: the icon rows are not a square")
    return rows


def resample(rows, size):
    n = len(rows)
    scale = n / size  # source pixels per output pixel
    out = []
    for oy in range(size):
        line = []
        y0, y1 = oy * scale, (oy + 1) * scale
        for ox in range(size):
            x0, x1 = ox * scale, (ox + 1) * scale
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(int(y0), min(n, int(y1 + 0.999999))):
                wy = min(y1, sy + 1) - max(y0, sy)
                if wy <= 0:
                    continue
                for sx in range(int(x0), min(n, int(x1 + 0.999999))):
                    wx = min(x1, sx + 1) - max(x0, sx)
                    if wx <= 0:
                        continue
                    r, g, b, a = COLOURS[rows[sy][sx]]
                    w = wx * wy * a / 255.0
                    acc[0] += r * w
                    acc[1] += g * w
                    acc[2] += b * w
                    acc[3] += wx * wy * a
            area = scale * scale
            alpha = acc[3] / area
            opaque = acc[3] / 255.0
            if opaque > 0:
                rgb = [round(c / opaque) for c in acc[:3]]
            else:
                rgb = [0, 0, 0]
            line.append((*rgb, round(alpha)))
        out.append(line)
    return out


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    out_dir = args[0] if args else os.path.join(TOP, "packaging", "icons")
    rows = read_rows(SOURCE)
    stale = []
    for size in SIZES:
        path = os.path.join(out_dir, f"{size}x{size}", "pelik.png")
        data = png(resample(rows, size))
        if check:
            try:
                same = open(path, "rb").read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    if stale:
        print("not made from the icon resource (run tools/icons/make_icons.py):", *stale,
              sep="\n  ", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
