// Fuzzes the map data record walk: any bytes registered as a MAPDATA resource are drawn by
// DrawMapResource into a small monochrome memory DC in one of the four map projections. The
// walk must never read past the resource's size (the data is an exactly sized copy, so that
// AddressSanitizer sees any such read), and drawing any points must be sound.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "display/MapDraw.h"
#include "display/Projection.h"
#include "resources/program/CommandIds.h"
#include "shell/AppState.h"
#include "win/Windows.h"

namespace {

constexpr int kWidth = 190; // pixels, a quarter of the world view's picture
constexpr int kHeight = 95;
constexpr int16_t kChoices[] = {IDM_WORLD, IDM_EUROPE, IDM_NAMERICA, IDM_USA};

HDC PictureDC() {
    static HDC dc = 0;
    if (dc == 0) {
        dc = CreateCompatibleDC(0);
        const HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
        if (dc == 0 || bitmap == 0) std::abort();
        SelectObject(dc, bitmap);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SetROP2(dc, R2_COPYPEN);
        app.mapSize = {kWidth, kHeight};
    }
    return dc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const HDC dc = PictureDC();
    app.mapChoice = kChoices[data[0] % 4];
    // The records in a block of exactly their size, 2-byte aligned as the assets are.
    // An empty resource keeps a valid address, as a registered one has.
    std::vector<uint8_t> records;
    records.reserve(size);
    records.assign(data + 1, data + size);
    RegisterCustomResource("FuzzMap", "MAPDATA", records.data(),
                           static_cast<DWORD>(records.size()));
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    SetMapMapping(dc);
    DrawMapResource(dc, "FuzzMap");
    ResetMapping(dc);
    return 0;
}
