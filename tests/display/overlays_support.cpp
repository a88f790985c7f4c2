/*
 * Backs the overlay tests with two ways of reading pixels back, from a world bitmap that the
 * drawing code paints through its DC and from the headless screen, and with the positions to
 * expect there. A test draws into the picture, computes the track separately from the satellite's
 * record, then probes the picture at those points.
 */
#include "overlays_support.h"

#include "display/SatWindow.h"
#include "model/Propagation.h"
#include "state/AppState.h"
#include "model/SatCatalogue.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

constexpr int kWidth = 3601;  // map units -1800 to 1800
constexpr int kHeight = 1801; // map units 900 to -900
// Rows are padded to whole 16-bit words: 3601 pixels take 226 words, 452 bytes.
constexpr int kRowBytes = (kWidth + 15) / 16 * 2;

} // namespace

WorldPicture::WorldPicture() {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
    previous_ = SelectObject(dc_, bitmap_);
    // Whitened before the mapping is set, while coordinates are still pixels from the top left
    // corner.
    PatBlt(dc_, 0, 0, kWidth, kHeight, WHITENESS);
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    // Must precede the extents, which the fixed-scale map modes ignore.
    SetMapMode(dc_, MM_ANISOTROPIC);
    SetWindowOrg(dc_, -1800, 900);
    SetWindowExt(dc_, 3600, 1800);
    SetViewportOrg(dc_, 0, 0);
    SetViewportExt(dc_, 3600, -1800);
}

WorldPicture::~WorldPicture() {
    // A bitmap can't be deleted while selected into a DC, so it is taken out first.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

bool WorldPicture::Black(POINT mapPoint) const {
    return GetPixel(dc_, mapPoint.x, mapPoint.y) == RGB(0, 0, 0);
}

int WorldPicture::BlackPixels() const {
    std::vector<uint8_t> bits(static_cast<size_t>(kRowBytes) * kHeight);
    GetBitmapBits(bitmap_, static_cast<LONG>(bits.size()), bits.data());
    int black = 0;
    // Reads the raw bits, where a clear bit is black and the leftmost pixel is the byte's high
    // bit.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if ((bits[static_cast<size_t>(y * kRowBytes + x / 8)] & (0x80 >> (x % 8))) == 0)
                ++black;
    return black;
}

int WorldPicture::BlackAlong(POINT a, POINT b, int samples) const {
    int black = 0;
    for (int i = 1; i <= samples; ++i) {
        // Dividing by samples + 1 leaves out both ends: 9 samples fall at 0.1 to 0.9.
        const double f = static_cast<double>(i) / (samples + 1);
        const POINT p = {static_cast<int16_t>(a.x + (b.x - a.x) * f),
                         static_cast<int16_t>(a.y + (b.y - a.y) * f)};
        if (Black(p)) ++black;
    }
    return black;
}

std::vector<TrackPosition> TrackPositions(HWND satellite, int32_t t0, int steps, int32_t step) {
    std::vector<TrackPosition> positions;
    SatRecord* live = SatRecordOf(SatIdOf(satellite));
    if (live == nullptr) return positions;
    SatRecord copy = *live;
    for (int k = 0; k <= steps; ++k) {
        const int32_t offset = step * k;
        ComputeSatPosition(copy.elements, t0 + offset, &copy.state);
        POINT point = {0, 0};
        const bool onMap = SatMapPoint(copy, &point);
        positions.push_back(TrackPosition{offset, onMap, onMap ? point : POINT{0, 0},
                                          static_cast<uint16_t>(copy.state.phase)});
    }
    return positions;
}

bool JumpsHalfTheWorld(int from, int to) {
    // Exactly 1800 is no jump; 1790 to -1790, a difference of 3580, is.
    return to - from > 1800 || from - to > 1800;
}

COLORREF MapScreenPixel(int x, int y) {
    POINT at = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ClientToScreen(app.mapWindow, &at);
    const uint32_t rgb = ScreenPixel(at.x, at.y);
    // ScreenPixel has red in the high byte, a COLORREF in the low one.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
