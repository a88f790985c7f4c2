// Writing a surface as a PNG file. A picture of at most 256 colours (the map and its windows
// have a handful) is written with a palette, at the fewest bits a pixel that hold its colours;
// one of more colours as 8-bit RGB. Monochrome surfaces are black and white.
#include <png.h>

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

// The surface's pixels as 0x00RRGGBB values, row by row; all black for a surface without its
// pixels.
std::vector<uint32_t> ColoursOf(const Surface& surface) {
    const size_t count = static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
    if (!surface.mono) {
        std::vector<uint32_t> colours(count, 0);
        if (surface.pixels.size() >= count)
            for (size_t i = 0; i < count; ++i)
                colours[i] = surface.pixels[i] & 0xFFFFFFu;
        return colours;
    }
    std::vector<uint32_t> colours(count, 0);
    const size_t stride = MonoStride(surface.width);
    if (surface.bits.size() < stride * static_cast<size_t>(surface.height)) return colours;
    for (int y = 0; y < surface.height; ++y)
        ExpandBits(&colours[static_cast<size_t>(y) * static_cast<size_t>(surface.width)],
                   surface.MonoRow(y), static_cast<int64_t>(stride), 0, surface.width, 0u,
                   0xFFFFFFu);
    return colours;
}

// The distinct colours, sorted; empty when there are more than a palette holds.
std::vector<uint32_t> PaletteOf(const std::vector<uint32_t>& colours) {
    std::vector<uint32_t> palette;
    uint32_t last = 0;
    bool any = false;
    for (uint32_t c : colours) {
        if (any && c == last) continue; // runs of one colour are the usual case
        any = true;
        last = c;
        auto at = std::lower_bound(palette.begin(), palette.end(), c);
        if (at != palette.end() && *at == c) continue;
        if (palette.size() == kPaletteColours) return {};
        palette.insert(at, c);
    }
    return palette;
}

int BitsFor(size_t colours) {
    if (colours <= 2) return 1;
    if (colours <= 4) return 2;
    if (colours <= 16) return 4;
    return 8;
}

// The rows of the file: palette indexes packed at `depth` bits, leftmost pixel in the high
// bits, or RGB bytes when there is no palette.
std::vector<png_byte> RowsOf(const std::vector<uint32_t>& colours, int width, int height,
                             const std::vector<uint32_t>& palette, int depth, size_t rowBytes) {
    std::vector<png_byte> rows(rowBytes * static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        png_byte* row = &rows[static_cast<size_t>(y) * rowBytes];
        const uint32_t* in = &colours[static_cast<size_t>(y) * static_cast<size_t>(width)];
        uint32_t last = 0;
        unsigned index = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t c = in[x];
            if (palette.empty()) {
                row[3 * x] = static_cast<png_byte>((c >> 16) & 0xFF);
                row[3 * x + 1] = static_cast<png_byte>((c >> 8) & 0xFF);
                row[3 * x + 2] = static_cast<png_byte>(c & 0xFF);
                continue;
            }
            if (x == 0 || c != last) {
                index = static_cast<unsigned>(std::lower_bound(palette.begin(), palette.end(), c) -
                                              palette.begin());
                last = c;
            }
            const int bit = x * depth;
            row[bit / 8] = static_cast<png_byte>(row[bit / 8] | (index << (8 - depth - bit % 8)));
        }
    }
    return rows;
}

// What goes into the file, made before libpng is called.
struct PngPicture {
    png_uint_32 width = 0, height = 0;
    int depth = 8;
    int colourType = PNG_COLOR_TYPE_RGB;
    std::vector<png_color> palette;
    std::vector<png_byte> pixels;
    std::vector<png_bytep> rows;
};

PngPicture MakePicture(const Surface& surface) {
    PngPicture p;
    p.width = static_cast<png_uint_32>(surface.width);
    p.height = static_cast<png_uint_32>(surface.height);
    const std::vector<uint32_t> colours = ColoursOf(surface);
    const std::vector<uint32_t> palette = PaletteOf(colours);
    p.depth = palette.empty() ? 8 : BitsFor(palette.size());
    p.colourType = palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE;
    const size_t rowBytes =
        palette.empty()
            ? static_cast<size_t>(surface.width) * 3u
            : (static_cast<size_t>(surface.width) * static_cast<size_t>(p.depth) + 7u) / 8u;
    p.pixels = RowsOf(colours, surface.width, surface.height, palette, p.depth, rowBytes);
    p.rows.resize(static_cast<size_t>(surface.height));
    for (size_t y = 0; y < p.rows.size(); ++y)
        p.rows[y] = &p.pixels[y * rowBytes];
    for (uint32_t c : palette)
        p.palette.push_back(png_color{static_cast<png_byte>((c >> 16) & 0xFF),
                                      static_cast<png_byte>((c >> 8) & 0xFF),
                                      static_cast<png_byte>(c & 0xFF)});
    return p;
}

} // namespace

// libpng reports errors by longjmp; everything that owns memory is set up before the jump
// point and nothing with a destructor lives between it and the calls that may jump.
bool WriteSurfacePng(const Surface& surface, const char* path) {
    if (!path || surface.width <= 0 || surface.height <= 0) return false;
    PngPicture picture = MakePicture(surface);
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    PngWriter w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (w.png) w.info = png_create_info_struct(w.png);
    if (!w.png || !w.info) {
        std::fclose(file);
        return false;
    }
    if (setjmp(png_jmpbuf(w.png))) {
        std::fclose(file);
        return false;
    }
    png_init_io(w.png, file);
    png_set_IHDR(w.png, w.info, picture.width, picture.height, picture.depth, picture.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty())
        png_set_PLTE(w.png, w.info, picture.palette.data(),
                     static_cast<int>(picture.palette.size()));
    png_set_rows(w.png, w.info, picture.rows.data());
    png_write_png(w.png, w.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return std::fclose(file) == 0;
}
