// Writing a surface as a PNG file (8-bit RGB; monochrome surfaces as black and white).
#include <png.h>

#include <cstdio>
#include <vector>

#include "win/backend/Headless.h"

namespace {

struct PngWriter {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngWriter() { png_destroy_write_struct(&png, &info); }
};

} // namespace

// libpng reports errors by longjmp; everything that owns memory is set up before the jump
// point and nothing with a destructor lives between it and the calls that may jump.
bool WriteSurfacePng(const Surface& surface, const char* path) {
    if (!path || surface.width <= 0 || surface.height <= 0) return false;
    std::vector<png_byte> rgb(static_cast<size_t>(surface.width) * 3u *
                              static_cast<size_t>(surface.height));
    const bool whole =
        surface.mono
            ? surface.bits.size() >= MonoStride(surface.width) * static_cast<size_t>(surface.height)
            : surface.pixels.size() >=
                  static_cast<size_t>(surface.width) * static_cast<size_t>(surface.height);
    for (int y = 0; whole && y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) {
            uint32_t p = surface.Value(x, y);
            if (surface.mono) p = p ? 0xFFFFFFu : 0u;
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(surface.width) +
                             static_cast<size_t>(x);
            rgb[i * 3] = static_cast<png_byte>((p >> 16) & 0xFF);
            rgb[i * 3 + 1] = static_cast<png_byte>((p >> 8) & 0xFF);
            rgb[i * 3 + 2] = static_cast<png_byte>(p & 0xFF);
        }
    std::vector<png_bytep> rows(static_cast<size_t>(surface.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = &rgb[y * static_cast<size_t>(surface.width) * 3u];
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
    png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(surface.width),
                 static_cast<png_uint_32>(surface.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(w.png, w.info, rows.data());
    png_write_png(w.png, w.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return std::fclose(file) == 0;
}
