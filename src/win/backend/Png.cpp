// Writing a surface, or a rectangle of one, as a PNG file. A picture of at most 256 colours (the
// map and its windows have a handful) is written with a palette, at the fewest bits a pixel that
// hold its colours; one of more colours as 8-bit RGB. Monochrome surfaces are black and white.
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "win/backend/Headless.h"
#include "win/gdi/MonoRows.h"

namespace {

constexpr size_t kPaletteColours = 256;

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

// The pixels written: a rectangle of a surface, read in place.
struct Area {
    const Surface* surface = nullptr;
    int left = 0, top = 0, width = 0, height = 0; // surface pixels
    const uint32_t* ColourRow(int y) const { // colour surfaces only
        return &surface->pixels[static_cast<size_t>(top + y) * static_cast<size_t>(surface->width) +
                                static_cast<size_t>(left)];
    }
};

// One row of the area as 0x00RRGGBB values: a colour surface's own row, read in place, or a
// monochrome surface's bits as black and white in `buffer`.
const uint32_t* RowColours(const Area& area, int y, std::vector<uint32_t>* buffer) {
    if (!area.surface->mono) return area.ColourRow(y);
    const Surface& s = *area.surface;
    ExpandBits(buffer->data(), s.MonoRow(area.top + y), static_cast<int64_t>(MonoStride(s.width)),
               area.left, area.width, 0u, 0xFFFFFFu);
    return buffer->data();
}

// The distinct colours, sorted; empty when there are more than a palette holds.
std::vector<uint32_t> PaletteOf(const Area& area) {
    std::vector<uint32_t> palette;
    std::vector<uint32_t> buffer(static_cast<size_t>(area.width));
    // The last two colours met: runs of one colour and the two-colour dither of the filled
    // map's sea are what a picture is mostly made of.
    uint32_t last = 0, before = 0;
    bool any = false;
    for (int y = 0; y < area.height; ++y) {
        const uint32_t* row = RowColours(area, y, &buffer);
        for (int x = 0; x < area.width; ++x) {
            const uint32_t c = row[x];
            if (any && (c == last || c == before)) continue;
            before = any ? last : c;
            last = c;
            any = true;
            auto at = std::lower_bound(palette.begin(), palette.end(), c);
            if (at != palette.end() && *at == c) continue;
            if (palette.size() == kPaletteColours) return {};
            palette.insert(at, c);
        }
    }
    return palette;
}

int BitsFor(size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// One row of the file: palette indexes packed at `depth` bits, leftmost pixel in the high
// bits, or RGB bytes when there is no palette.
void PackRow(const uint32_t* colours, size_t width, const std::vector<uint32_t>& palette, int depth,
             std::vector<png_byte>* out) {
    std::fill(out->begin(), out->end(), png_byte{0});
    png_byte* row = out->data();
    // The indexes of the last two colours met, as in PaletteOf.
    uint32_t last = 0, before = 0;
    unsigned index = 0, beforeIndex = 0;
    for (size_t x = 0; x < width; ++x) {
        const uint32_t c = colours[x];
        if (palette.empty()) {
            row[3 * x] = static_cast<png_byte>((c >> 16) & 0xFF);
            row[3 * x + 1] = static_cast<png_byte>((c >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<png_byte>(c & 0xFF);
            continue;
        }
        if (x == 0 || c != last) {
            const unsigned found =
                x > 0 && c == before
                    ? beforeIndex
                    : static_cast<unsigned>(std::lower_bound(palette.begin(), palette.end(), c) -
                                            palette.begin());
            before = x > 0 ? last : c;
            beforeIndex = x > 0 ? index : found;
            last = c;
            index = found;
        }
        const size_t bit = x * static_cast<size_t>(depth);
        row[bit / 8] = static_cast<png_byte>(row[bit / 8] | (index << (8 - depth - bit % 8)));
    }
}

// What the file needs before libpng is called, and the buffers of one row.
struct Prepared {
    std::vector<uint32_t> palette;
    int depth = 8;
    int colourType = PNG_COLOR_TYPE_RGB;
    std::vector<png_color> entries;
    std::vector<uint32_t> colours; // one row of a monochrome surface
    std::vector<png_byte> packed;  // one row of the file
};

Prepared Prepare(const Area& area) {
    Prepared p;
    p.palette = PaletteOf(area);
    p.depth = p.palette.empty() ? 8 : BitsFor(p.palette.size());
    p.colourType = p.palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE;
    const size_t rowBytes =
        p.palette.empty()
            ? static_cast<size_t>(area.width) * 3u
            : (static_cast<size_t>(area.width) * static_cast<size_t>(p.depth) + 7u) / 8u;
    for (uint32_t c : p.palette)
        p.entries.push_back(png_color{static_cast<png_byte>((c >> 16) & 0xFF),
                                      static_cast<png_byte>((c >> 8) & 0xFF),
                                      static_cast<png_byte>(c & 0xFF)});
    p.colours.resize(static_cast<size_t>(area.width));
    p.packed.resize(rowBytes);
    return p;
}

// libpng reports errors by longjmp: everything that owns memory is made by the caller, and
// nothing with a destructor lives here. The rows are made one at a time, so a picture costs a
// row of memory beside the surface.
bool Emit(png_structp png, png_infop info, FILE* file, const Area& area, Prepared* p) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(area.width),
                 static_cast<png_uint_32>(area.height), p->depth, p->colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!p->entries.empty())
        png_set_PLTE(png, info, p->entries.data(), static_cast<int>(p->entries.size()));
    // Runs of one colour are what a map and its windows are made of: run-length matching
    // compresses them to a file some 7 % larger than the default does, in a fraction of its
    // time.
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    for (int y = 0; y < area.height; ++y) {
        PackRow(RowColours(area, y, &p->colours), static_cast<size_t>(area.width), p->palette,
                p->depth, &p->packed);
        png_write_row(png, p->packed.data());
    }
    png_write_end(png, info);
    return true;
}

bool WriteAreaPng(const Area& area, const char* path) {
    if (!path || area.width <= 0 || area.height <= 0) return false;
    Prepared prepared = Prepare(area);
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    const bool written = w.png && w.info && Emit(w.png, w.info, file, area, &prepared);
    return std::fclose(file) == 0 && written;
}

} // namespace

bool WriteSurfacePng(const Surface& surface, const char* path) {
    if (!surface.HoldsPixels()) {
        if (surface.width <= 0 || surface.height <= 0) return false;
        const Surface black = MakeSurface(surface.width, surface.height, false, 0);
        return WriteAreaPng(Area{&black, 0, 0, black.width, black.height}, path);
    }
    return WriteAreaPng(Area{&surface, 0, 0, surface.width, surface.height}, path);
}

bool WriteSurfaceAreaPng(const Surface& surface, RECT area, const char* path) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (!surface.HoldsPixels() || area.left < 0 || area.top < 0 || width <= 0 || height <= 0 ||
        area.right > surface.width || area.bottom > surface.height)
        return false;
    return WriteAreaPng(Area{&surface, area.left, area.top, width, height}, path);
}
