// The map picture: the resources drawn for each choice, their failure boxes, and the
// rebuild rules of the map window.
#include "TrackerFixture.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "display/MapDraw.h"
#include "display/MapWindow.h"
#include "display/SatWindow.h"
#include "resources/program/CommandIds.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "win/Windows.h"

namespace {

// Black pixels of the map picture.
int BlackPixels() {
    int black = 0;
    for (int y = 0; y < app.mapSize.cy; ++y)
        for (int x = 0; x < app.mapSize.cx; ++x)
            if (GetPixel(app.memoryDC, x, y) == RGB(0, 0, 0)) ++black;
    return black;
}

// A resource of one polyline, the diagonal of the world, then the end.
const int16_t kDiagonal[] = {2, -1800, -900, 1800, 900, 0};
const int16_t kEmpty[] = {0};

// The map picture's bits.
std::vector<uint8_t> MapBits() {
    BITMAP bm{};
    GetObject(app.mapBitmap, sizeof bm, &bm);
    std::vector<uint8_t> bits(static_cast<size_t>(bm.bmWidthBytes) * bm.bmHeight);
    GetBitmapBits(app.mapBitmap, static_cast<LONG>(bits.size()), bits.data());
    return bits;
}

} // namespace

TEST_F(TrackerTest, AMissingMapResourceIsReportedByNameAtEveryRebuild) {
    ASSERT_TRUE(Start());
    ClearMessageBoxLog();
    // The drawing gives the fault; the map window tells the user once its paint is done.
    EXPECT_EQ(DrawMapResource(app.memoryDC, "NoSuchMap"), MapDataFault::NotFound);
    EXPECT_TRUE(MessageBoxLog().empty()) << "no box from inside the drawing";
    MapDataResult result;
    result.Add("NoSuchMap", MapDataFault::NotFound);
    ReportMapData(result);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_EQ(MessageBoxLog()[0].text, "NoSuchMap");
    EXPECT_EQ(MessageBoxLog()[0].caption, "PELIK: FindResource error!");
    EXPECT_EQ(MessageBoxLog()[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
}

TEST_F(TrackerTest, DataEndingAtOnceDrawsNothingAndAPolylineDrawsItsLine) {
    ASSERT_TRUE(Start());
    RegisterCustomResource("EmptyMap", "MAPDATA", kEmpty, sizeof kEmpty);
    RegisterCustomResource("Diagonal", "MAPDATA", kDiagonal, sizeof kDiagonal);
    PatBlt(app.memoryDC, 0, 0, app.mapSize.cx, app.mapSize.cy, WHITENESS);
    ClearMessageBoxLog();
    EXPECT_EQ(DrawMapResource(app.memoryDC, "EmptyMap"), MapDataFault::None);
    EXPECT_EQ(BlackPixels(), 0);
    EXPECT_TRUE(MessageBoxLog().empty());
    DrawMapResource(app.memoryDC, "Diagonal");
    EXPECT_GT(BlackPixels(), 300) << "a line across the map, drawn in pixels";
}

TEST_F(TrackerTest, TheFrameAndGridAreInThePicture) {
    ASSERT_TRUE(Start());
    // World view of 760 x 380: the frame's left edge at x = 10, the equator at y = 190.
    EXPECT_EQ(GetPixel(app.memoryDC, 10, 100), RGB(0, 0, 0)) << "the frame";
    EXPECT_EQ(GetPixel(app.memoryDC, 200, 190), RGB(0, 0, 0)) << "the equator";
    EXPECT_EQ(GetPixel(app.memoryDC, 370, 50), RGB(0, 0, 0)) << "the prime meridian";
    EXPECT_EQ(GetPixel(app.memoryDC, 5, 5), RGB(255, 255, 255)) << "outside the frame";
}

TEST_F(TrackerTest, APaintThatNeedsNoRebuildCopiesOnlyFromThePicture) {
    ASSERT_TRUE(Start());
    // Change the picture behind the program's back: a paint that copies shows the change,
    // one that rebuilds would wipe it out.
    PatBlt(app.memoryDC, 100, 100, 4, 4, BLACKNESS);
    RECT part = {100, 100, 104, 104};
    InvalidateRect(app.mapWindow, &part, FALSE);
    Pump();
    POINT at = {101, 101};
    ClientToScreen(app.mapWindow, &at);
    EXPECT_EQ(ScreenPixel(at.x, at.y) & 0xFFFFFF, 0u);
    EXPECT_EQ(GetPixel(app.memoryDC, 101, 101), RGB(0, 0, 0));

    // With the range circle on, every paint rebuilds the picture.
    Choose(IDM_RANGE_CIRCLE);
    EXPECT_EQ(GetPixel(app.memoryDC, 101, 101), RGB(255, 255, 255));
}

TEST_F(TrackerTest, FilledStyleGraysTheSeasInsideTheFrame) {
    ASSERT_TRUE(Start());
    Choose(IDM_FILLED);
    // A point in the open Atlantic, between the grid lines: gray is a 50 % pattern, so of two
    // neighbouring pixels one is black and one white.
    const COLORREF a = GetPixel(app.memoryDC, 330, 150);
    const COLORREF b = GetPixel(app.memoryDC, 331, 150);
    EXPECT_NE(a, b);
    EXPECT_EQ(GetPixel(app.memoryDC, 5, 5), RGB(255, 255, 255)) << "outside the frame";
}

TEST_F(TrackerTest, ARebuildOverTheKeptMapShowsWhatAWholeRebuildShows) {
    // The map's unchanging part is kept while the map, style, resolution and size stay. After
    // each change the picture must be the one drawn from nothing: a rebuild that used a kept
    // part of another map would show its coastlines or fill.
    ASSERT_TRUE(Start());
    SelectSat(Sat("ALPHA"));
    Choose(IDM_RANGE_CIRCLE);
    const std::vector<uint8_t> before = MapBits();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the satellite moved", [&] { SendMessage(app.mainWindow, WM_ADVANCE, 0, 0); }},
        {"filled", [&] { Choose(IDM_FILLED); }},
        {"medium resolution", [&] { Choose(IDM_MEDRES); }},
        {"Europe", [&] { Choose(IDM_EUROPE); }},
        {"simple again", [&] { Choose(IDM_SIMPLE); }},
        {"a narrower window",
         [&] {
             RECT frame;
             GetWindowRect(app.mainWindow, &frame);
             SetWindowPos(app.mainWindow, 0, 0, 0, frame.right - frame.left - 100,
                          frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
         }},
    };
    for (const Change& change : changes) {
        change.make();
        Pump();
        const std::vector<uint8_t> kept = MapBits();
        ReleaseMapBase();
        app.mapDirty = 1;
        InvalidateRect(app.mapWindow, nullptr, FALSE);
        UpdateWindow(app.mapWindow);
        EXPECT_TRUE(kept == MapBits()) << change.what;
    }
    EXPECT_NE(before, MapBits()) << "the changes show";
}
