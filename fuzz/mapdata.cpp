// Fuzzes the map data record walk: any bytes registered as a MAPDATA resource are drawn by
// DrawMapResource into a small monochrome memory DC in one of the four map projections. The
// walk must never read past the resource's size (the data is an exactly sized copy, so that
// AddressSanitizer sees any such read), and drawing any points must be sound. The picture
// must also be exactly the one that the records' polylines give when drawn one by one from
// an independent reading of the words (a count, its points, up to a count of 0 or below, or
// to a run that the data does not hold whole): the walk neither skips nor invents a line.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/MapDraw.h"
#include "display/Projection.h"
#include "shell/AppState.h"
#include "win/Windows.h"

namespace {

constexpr int kWidth = 190; // pixels, a quarter of the world view's picture
constexpr int kHeight = 95;
constexpr int16_t kChoices[] = {kMapWorld, kMapEurope, kMapNorthAmerica, kMapUsa};

constexpr LONG kPictureBytes = (kWidth + 15) / 16 * 2 * kHeight; // rows of whole words

struct Picture {
    HDC dc;
    HBITMAP bitmap;
};

Picture MakePicture() {
    Picture picture = {CreateCompatibleDC(0), CreateBitmap(kWidth, kHeight, 1, 1, nullptr)};
    if (picture.dc == 0 || picture.bitmap == 0) std::abort();
    SelectObject(picture.dc, picture.bitmap);
    SelectObject(picture.dc, GetStockObject(NULL_BRUSH));
    SelectObject(picture.dc, GetStockObject(BLACK_PEN));
    SetROP2(picture.dc, R2_COPYPEN);
    return picture;
}

// The picture that the walk draws into, and the one the harness draws the same lines into.
const Picture& Drawn() {
    static const Picture picture = MakePicture();
    app.mapSize = {kWidth, kHeight};
    return picture;
}
const Picture& Expected() {
    static const Picture picture = MakePicture();
    return picture;
}

int16_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
}

// Draws the records' polylines into `dc` from the words themselves.
void DrawExpected(HDC dc, const std::vector<uint8_t>& records) {
    size_t at = 0;
    while (at + 2 <= records.size()) {
        const int count = WordAt(records, at);
        at += 2;
        if (count <= 0 || records.size() - at < static_cast<size_t>(count) * 4) break;
        std::vector<POINT> points(static_cast<size_t>(count));
        for (POINT& point : points) {
            point.x = WordAt(records, at);
            point.y = WordAt(records, at + 2);
            at += 4;
        }
        Polyline(dc, points.data(), count);
    }
}

void Clear(HDC dc) {
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const HDC dc = Drawn().dc;
    app.mapChoice = kChoices[data[0] % 4];
    // The records in a block of exactly their size, 2-byte aligned as the assets are.
    // An empty resource keeps a valid address, as a registered one has.
    std::vector<uint8_t> records;
    records.reserve(size);
    records.assign(data + 1, data + size);
    RegisterCustomResource("FuzzMap", "MAPDATA", records.data(),
                           static_cast<DWORD>(records.size()));
    Clear(dc);
    SetMapMapping(dc);
    DrawMapResource(dc, "FuzzMap");
    ResetMapping(dc);

    const HDC expected = Expected().dc;
    Clear(expected);
    SetMapMapping(expected);
    DrawExpected(expected, records);
    ResetMapping(expected);
    static std::vector<uint8_t> drawnBits(kPictureBytes), expectedBits(kPictureBytes);
    if (GetBitmapBits(Drawn().bitmap, kPictureBytes, drawnBits.data()) != kPictureBytes ||
        GetBitmapBits(Expected().bitmap, kPictureBytes, expectedBits.data()) != kPictureBytes)
        std::abort();
    if (drawnBits != expectedBits) {
        std::fprintf(stderr, "mapdata: the drawn map differs from the records' polylines\n");
        std::abort();
    }
    return 0;
}
