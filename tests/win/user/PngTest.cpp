// Pictures written as PNG files read back as the same pixels: with a palette at the fewest bits
// that hold a picture's colours, and as RGB once it has more colours than a palette holds.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "win/backend/Headless.h"
#include "win/gdi/GdiInternal.h"

namespace {

struct ReadBack {
    bool ok = false;
    int colourType = -1;
    int depth = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB
};

ReadBack Read(const std::string& path) {
    ReadBack r;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return r;
    unsigned char head[26] = {};
    const bool whole = std::fread(head, 1, sizeof head, file) == sizeof head;
    std::fclose(file);
    if (!whole) return r;
    r.depth = head[24]; // IHDR: bit depth, then colour type
    r.colourType = head[25];
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return r;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return r;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        r.pixels.push_back(uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
    r.ok = true;
    return r;
}

} // namespace

TEST(Png, PicturesReadBackPixelForPixel) {
    struct Case {
        int colours; // distinct colours in the picture
        int colourType;
        int depth;
        const char* why;
    };
    const Case cases[] = {
        {2, PNG_COLOR_TYPE_PALETTE, 1, "two colours: a bit a pixel"},
        {3, PNG_COLOR_TYPE_PALETTE, 2, "the map's three colours: two bits"},
        {16, PNG_COLOR_TYPE_PALETTE, 4, "sixteen colours"},
        {256, PNG_COLOR_TYPE_PALETTE, 8, "a full palette"},
        {257, PNG_COLOR_TYPE_RGB, 8, "one colour more than a palette holds"},
    };
    const std::string path = ::testing::TempDir() + "/pelik-png-test.png";
    for (const Case& k : cases) {
        // 37 x 11: rows that end inside a byte at every depth.
        Surface s = MakeSurface(37, 11, false);
        for (size_t i = 0; i < s.pixels.size(); ++i)
            s.pixels[i] = (static_cast<uint32_t>(i % static_cast<size_t>(k.colours)) * 0x010307u +
                           0x204060u) &
                          0xFFFFFFu;
        ASSERT_TRUE(WriteSurfacePng(s, path.c_str())) << k.why;
        const ReadBack back = Read(path);
        ASSERT_TRUE(back.ok) << k.why;
        EXPECT_EQ(back.colourType, k.colourType) << k.why;
        EXPECT_EQ(back.depth, k.depth) << k.why;
        EXPECT_TRUE(back.pixels == s.pixels) << k.why;
        // A rectangle inside the picture, read in place: its rows start mid-row of the surface.
        ASSERT_TRUE(WriteSurfaceAreaPng(s, RECT{3, 2, 30, 9}, path.c_str())) << k.why;
        const ReadBack part = Read(path);
        ASSERT_TRUE(part.ok) << k.why;
        std::vector<uint32_t> expected;
        for (int y = 2; y < 9; ++y)
            for (int x = 3; x < 30; ++x)
                expected.push_back(s.pixels[static_cast<size_t>(y * 37 + x)]);
        EXPECT_TRUE(part.pixels == expected) << k.why << ", a rectangle of it";
    }
    const std::string refused = ::testing::TempDir() + "/pelik-png-refused.png";
    EXPECT_FALSE(WriteSurfaceAreaPng(MakeSurface(8, 8, false), RECT{4, 4, 9, 8}, refused.c_str()))
        << "a rectangle reaching outside the surface";
    Surface mono = MakeSurface(9, 3, true, 1);
    mono.SetValue(4, 1, 0);
    ASSERT_TRUE(WriteSurfacePng(mono, path.c_str()));
    const ReadBack back = Read(path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.pixels[9 + 4], 0u) << "the black pixel of a monochrome picture";
    EXPECT_EQ(back.pixels[0], 0xFFFFFFu);
    std::remove(path.c_str());
}
