// The MAPDATA record format: little-endian signed 16-bit words, a count N and N points x
// then y in map units (tenths of a degree, x = east longitude * 10, y = north latitude * 10),
// repeated, and a count of 0 at the end.

// A line in degrees to map units: rounded to the nearest tenth of a degree, with points that
// round onto their predecessor dropped. Lines left with fewer than two points are dropped by
// the caller (a record of one point draws nothing).
export function ToMapUnits(line) {
    const out = [];
    for (const [lon, lat] of line) {
        const p = [Math.round(lon * 10), Math.round(lat * 10)];
        const last = out[out.length - 1];
        if (!last || last[0] !== p[0] || last[1] !== p[1]) out.push(p);
    }
    return out;
}

export function EncodeRecords(lines) {
    const words = [];
    for (const line of lines) {
        words.push(line.length);
        for (const [x, y] of line) words.push(x, y);
    }
    words.push(0);
    const buf = Buffer.alloc(words.length * 2);
    words.forEach((w, i) => buf.writeInt16LE(w, i * 2));
    return buf;
}

export function DecodeRecords(buf) {
    const lines = [];
    let at = 0;
    for (;;) {
        const n = buf.readInt16LE(at);
        at += 2;
        if (n === 0) break;
        const line = [];
        for (let i = 0; i < n; i++, at += 4) line.push([buf.readInt16LE(at), buf.readInt16LE(at + 2)]);
        lines.push(line);
    }
    return lines;
}

export function Describe(name, lines) {
    let points = 0;
    let longest = 0;
    let closed = 0;
    const box = { x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity };
    for (const line of lines) {
        points += line.length;
        longest = Math.max(longest, line.length);
        const a = line[0];
        const b = line[line.length - 1];
        if (line.length > 2 && a[0] === b[0] && a[1] === b[1]) closed++;
        for (const [x, y] of line) {
            box.x0 = Math.min(box.x0, x);
            box.y0 = Math.min(box.y0, y);
            box.x1 = Math.max(box.x1, x);
            box.y1 = Math.max(box.y1, y);
        }
    }
    const bytes = 2 + lines.length * 2 + points * 4;
    return { name, polylines: lines.length, points, bytes, closed, longest, box };
}
