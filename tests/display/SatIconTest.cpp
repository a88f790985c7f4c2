// The satellite icons on the map: their place on the projection, their size, their pictures
// and colours.
#include "TrackerFixture.h"

#include <cmath>
#include <cstring>

#include "display/SatWindow.h"
#include "state/AppState.h"
#include "model/SatCatalogue.h"
#include "win/Windows.h"

namespace {

// Starts the program with three satellites shown and checks their icon windows by position, size
// and the colours of single pixels. Expected places are worked out afresh from each satellite's
// record and compared with the window's rectangle. The drawing tests set flags or click, let Pump
// handle the pending messages, and only then copy the window's surface.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0xFF0000; // 0x00RRGGBB

// Pixels are stored row by row, and the mask drops the top byte so that values compare with the
// colours above. The caller keeps x and y inside the surface.
uint32_t Pixel(const Surface& surface, int x, int y) {
    return surface.pixels[static_cast<size_t>(y * surface.width + x)] & 0xFFFFFF;
}

} // namespace

class SatIconTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        // The profile names the satellites to show, so it is filled in before Start.
        profile = "[PELIK]\nSatDefault=ALPHA;BRAVO;CHARLIE;\n";
        ASSERT_TRUE(Start());
    }
    SatRecord Record(const char* name) {
        SatRecord copy = *SatRecordOf(SatIdOf(Sat(name)));
        return copy;
    }
};

TEST_F(SatIconTest, IconsAreCentredOnTheirPointOfTheWorldMap) {
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE"}) {
        const SatRecord sat = Record(name);
        // The world view of a 760 x 380 map: px = (x + 1850) * 760 / 3800,
        // py = (950 - y) * 380 / 1900, with x and y the truncated tenths of a degree.
        int x = static_cast<int>(sat.state.longitude * 10.0);
        // Same wrap as the map point: 190 degrees is 1900 units and becomes -1700.
        if (x > 1800) x -= 3600;
        const int y = static_cast<int>(sat.state.latitude * 10.0);
        // Adding 0.5 and taking the floor rounds to the nearest pixel: x = 123 gives 1973 * 0.2 =
        // 394.6, so 395.
        const int px = static_cast<int>(std::floor((x + 1850) * 760.0 / 3800.0 + 0.5));
        const int py = static_cast<int>(std::floor((950 - y) * 380.0 / 1900.0 + 0.5));
        EXPECT_EQ(SatIconPoint(Sat(name)).x, px) << name;
        EXPECT_EQ(SatIconPoint(Sat(name)).y, py) << name;

        RECT box;
        GetWindowRect(Sat(name), &box);
        POINT corner = {box.left, box.top};
        ScreenToClient(app.mapWindow, &corner);
        // Half a character cell is taken off, not half the window, so the picture at the left sits
        // on the point and the name runs on to its right.
        EXPECT_EQ(corner.x, px - app.charExtent.cx / 2) << name;
        EXPECT_EQ(corner.y, py - app.charExtent.cy / 2) << name;

        // The text's width comes back in the low word and its height in the high word.
        const DWORD text = GetTextExtent(app.memoryDC, name, static_cast<int>(std::strlen(name)));
        EXPECT_EQ(box.right - box.left, LOWORD(text) + app.charExtent.cx + 2) << name;
        EXPECT_EQ(box.bottom - box.top, HIWORD(text)) << name;
    }
}

TEST_F(SatIconTest, BelowTheHorizonABlackSquareAndNameOnWhite) {
    // The station is at 10 E 45 N; find a shown satellite below its horizon.
    const char* below = nullptr;
    for (const char* name : {"ALPHA", "BRAVO", "CHARLIE"})
        if ((SatFlags(Sat(name)) & SAT_VISIBLE) == 0) below = name;
    // Ends the test here if all three are above the horizon, before the name is used.
    ASSERT_NE(below, nullptr);
    const Surface icon = WindowSurfaceCopy(Sat(below), true);
    const int cx = app.charExtent.cx;
    EXPECT_EQ(Pixel(icon, cx / 2, app.charExtent.cy / 2), kWhite) << "the square is hollow";
    int black = 0;
    for (int y = 0; y <= app.charExtent.cy && y < icon.height; ++y)
        for (int x = 0; x <= cx; ++x)
            if (Pixel(icon, x, y) == kBlack) ++black;
    EXPECT_GT(black, 4) << "the square's edges";
    EXPECT_EQ(Pixel(icon, icon.width - 1, 0), kWhite) << "no frame below the horizon";
}

TEST_F(SatIconTest, AboveTheHorizonARedPlusInABlackFrame) {
    const HWND window = Sat("ALPHA");
    // The flag is set by hand, keeping the other bits, so the test does not depend on where ALPHA
    // is. Changing the word does not repaint the window, hence the InvalidateRect and Pump.
    SetWindowWord(window, kSatFlagsWord, SatFlags(window) | SAT_VISIBLE);
    InvalidateRect(window, nullptr, FALSE);
    Pump();
    const Surface icon = WindowSurfaceCopy(window, true);
    EXPECT_EQ(Pixel(icon, 0, 0), kBlack) << "the frame";
    EXPECT_EQ(Pixel(icon, icon.width - 1, icon.height - 1), kBlack) << "the frame";
    int red = 0;
    // Leaves out the one-pixel border, which belongs to the frame.
    for (int y = 1; y < icon.height - 1; ++y)
        for (int x = 1; x < icon.width - 1; ++x)
            if (Pixel(icon, x, y) == kRed) ++red;
    EXPECT_GT(red, 10) << "red plus and red name";
}

TEST_F(SatIconTest, TheSelectedSatelliteIsDrawnInverted) {
    const HWND window = Sat("BRAVO");
    // Cleared so that no black frame is drawn: with one, the corner pixel checked below would be
    // black even without the inversion.
    SetWindowWord(window, kSatFlagsWord, SatFlags(window) & ~SAT_VISIBLE);
    POINT point = {static_cast<int16_t>(app.charExtent.cx / 2), 1};
    ClientToScreen(window, &point);
    HeadlessClick(point.x, point.y);
    Pump();
    ASSERT_EQ(app.selectedSat, SatIdOf(window));
    const Surface icon = WindowSurfaceCopy(window, true);
    EXPECT_EQ(Pixel(icon, icon.width - 1, 0), kBlack) << "the name's background is black";
    int white = 0;
    // Starts right of the picture's cell, so white in the picture does not count as part of the
    // name.
    for (int y = 0; y < icon.height; ++y)
        for (int x = app.charExtent.cx; x < icon.width; ++x)
            if (Pixel(icon, x, y) == kWhite) ++white;
    EXPECT_GT(white, 10) << "the name in white";
}

TEST_F(SatIconTest, AMovingIconUncoversTheMapFromItsPicture) {
    const HWND window = Sat("CHARLIE");
    RECT before;
    GetWindowRect(window, &before);
    // The map under the icon's old place, from the off-screen picture.
    POINT corner = {before.left, before.top};
    ScreenToClient(app.mapWindow, &corner);
    // SWP_NOREDRAW keeps the move itself from repainting the uncovered map. The size arguments are
    // ignored because of SWP_NOSIZE.
    SetWindowPos(window, 0, corner.x + 300, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    Pump();
    // The same spot is read twice, in screen coordinates here and in the map window's client
    // coordinates from memoryDC, one pixel in from the icon's old corner.
    const uint32_t uncovered = ScreenPixel(before.left + 1, before.top + 1);
    const COLORREF picture = GetPixel(app.memoryDC, corner.x + 1, corner.y + 1);
    // Any colour in the picture other than black is expected as white on the screen.
    const uint32_t expected = picture == RGB(0, 0, 0) ? kBlack : kWhite;
    EXPECT_EQ(uncovered & 0xFFFFFF, expected);
}
