// Bitmaps: creation in the two formats, their bits, and the surface behind each.
#include "win/gdi/GdiState.h"
#include "win/gdi/MonoRows.h"

namespace {

// Larger requests fail as an allocation would (the map window asks for its own size only).
constexpr int64_t kMaxBitmapPixels = 4096 * 4096;

int MonoRowBytes(int width) {
    return (width + 15) / 16 * 2;
}

// A request with no pixels gets a 1 x 1 monochrome bitmap: a map window of no
// height still gets a picture to select, and no failure to report.
HBITMAP MakeBitmap(int width, int height, bool mono) {
    if (width < 0 || height < 0 || int64_t{width} * height > kMaxBitmapPixels) return 0;
    if (width == 0 || height == 0) {
        width = height = 1;
        mono = true;
    }
    auto o = std::make_unique<GdiObject>();
    o->kind = ObjKind::Bitmap;
    o->bitmap = MakeSurface(width, height, mono);
    return HBITMAP(AddObject(std::move(o)));
}

// The bitmap bits' bytes hold their leftmost pixel in the most significant bit; the packed rows
// hold it in the least significant bit of each byte of their words.
uint8_t Reversed(uint8_t b) {
    b = static_cast<uint8_t>((b & 0xF0u) >> 4 | (b & 0x0Fu) << 4);
    b = static_cast<uint8_t>((b & 0xCCu) >> 2 | (b & 0x33u) << 2);
    return static_cast<uint8_t>((b & 0xAAu) >> 1 | (b & 0x55u) << 1);
}

LONG BytesOf(const Surface& s) {
    return s.mono ? MonoRowBytes(s.width) * s.height : s.width * s.height * 4;
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    bool mono = planes == 1 && bitsPerPixel == 1;
    HBITMAP h = MakeBitmap(width, height, mono);
    if (h != 0 && bits != nullptr && (mono || (planes == 1 && bitsPerPixel == 32))) {
        const Surface* s = BitmapSurface(h);
        SetBitmapBits(h, static_cast<DWORD>(BytesOf(*s)), bits);
    }
    return h;
}

HBITMAP CreateBitmapIndirect(const BITMAP* bm) {
    if (bm == nullptr) return 0;
    return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    const DeviceContext* dc = FindDc(hdc);
    if (hdc != 0 && dc == nullptr) return 0;
    const Surface* s = dc != nullptr ? SurfaceOf(*dc) : nullptr;
    bool mono = dc != nullptr && dc->memory && s != nullptr && s->mono;
    return MakeBitmap(width, height, mono);
}

LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits) {
    Surface* s = BitmapSurface(bitmap);
    if (s == nullptr || bits == nullptr) return 0;
    const auto* in = static_cast<const uint8_t*>(bits);
    LONG total = BytesOf(*s);
    LONG n = count < static_cast<DWORD>(total) ? static_cast<LONG>(count) : total;
    if (s->mono) {
        const int rowBytes = MonoRowBytes(s->width);
        for (LONG i = 0; i < n; ++i) {
            const int y = static_cast<int>(i / rowBytes);
            const int x0 = static_cast<int>(i % rowBytes) * 8;
            if (x0 >= s->width) continue; // the padding of the row
            const int right = x0 + 8 < s->width ? x0 + 8 : s->width;
            uint64_t& word = s->MonoRow(y)[x0 / 64];
            const uint64_t mask = SpanMask(x0 / 64, x0, right);
            word = (word & ~mask) | ((uint64_t{Reversed(in[i])} << (x0 % 64)) & mask);
        }
    } else {
        for (LONG i = 0; i + 3 < n; i += 4) {
            uint32_t v = in[i] | (uint32_t{in[i + 1]} << 8) | (uint32_t{in[i + 2]} << 16);
            s->pixels[static_cast<size_t>(i / 4)] = v;
        }
    }
    return n;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits) {
    const Surface* s = BitmapSurface(bitmap);
    if (s == nullptr || bits == nullptr || count <= 0) return 0;
    auto* out = static_cast<uint8_t*>(bits);
    LONG total = BytesOf(*s);
    LONG n = count < total ? count : total;
    if (s->mono) {
        const int rowBytes = MonoRowBytes(s->width);
        for (LONG i = 0; i < n; ++i) {
            const int y = static_cast<int>(i / rowBytes);
            const int x0 = static_cast<int>(i % rowBytes) * 8;
            // The bits beyond the width are 0 in the packed rows, as in the bytes given.
            out[i] = x0 < s->width
                         ? Reversed(static_cast<uint8_t>(s->MonoRow(y)[x0 / 64] >> (x0 % 64)))
                         : 0;
        }
    } else {
        for (LONG i = 0; i < n; ++i) {
            uint32_t v = s->pixels[static_cast<size_t>(i / 4)];
            out[i] = static_cast<uint8_t>(v >> (8 * (i % 4)));
        }
    }
    return n;
}

Surface* BitmapSurface(HBITMAP bitmap) {
    GdiObject* o = FindObject(bitmap, ObjKind::Bitmap);
    return o != nullptr ? &o->bitmap : nullptr;
}
