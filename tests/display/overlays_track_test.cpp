// The orbit track on the headless tracker with the fixture's satellites: where it ends, how it
// breaks at the 180 degree meridian, what it does with positions the elements do not give,
// and the label that the map's paint puts at its end.
//
// The track is drawn into a picture of one pixel per map unit (WorldPicture), so that its
// points can be read back exactly; the expected positions come from the satellite model.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "TrackerFixture.h"
#include "display/DisplayState.h"
#include "display/Overlays.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "model/TimeBase.h"
#include "overlays_support.h"
#include "resources/program/CommandIds.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

constexpr int kLimitSteps = 720; // 24 hours of 2-minute steps

// The end of the last drawn track, in seconds after t0.
int32_t EndOffset(int32_t t0) {
    return ClockToSeconds(&displayState.orbitEndTime) - t0;
}

// Changes the live record of `satellite` as `change` says.
template <typename Change> void EditRecord(HWND satellite, Change change) {
    SatRecord* sat = SatRecordOf(SatIdOf(satellite));
    ASSERT_NE(sat, nullptr);
    change(sat);
}

bool SamePoint(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

// The time-zone setting of the C library for the length of a test.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    bool hadOld_ = false;
    std::string old_;
};

} // namespace

TEST_F(TrackerTest, ALowOrbitTrackRunsOneOrbitAndBreaksAtTheDateLine) {
    ASSERT_TRUE(Start());
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    ASSERT_NE(alpha, 0);
    const int32_t t0 = ClockTime();
    SatRecord before;
    EditRecord(alpha, [&](SatRecord* sat) { std::memcpy(&before, sat, sizeof before); });

    WorldPicture picture;
    ASSERT_EQ(DrawOrbitTrack(picture.dc(), SatIdOf(alpha)), 1);

    // One orbit of 86400 / 15.52 s, ended at the first 2-minute step above the starting phase
    // (up to one step and one phase unit later), and the label's time one step after that.
    const double period = 86400.0 / before.elements.meanMotion;
    const int32_t end = EndOffset(t0);
    EXPECT_EQ(end % 120, 0);
    EXPECT_GT(end, period + 120);
    EXPECT_LT(end, period + 120 + 120 + period / 256 + 1);

    const std::vector<TrackPosition> track = TrackPositions(alpha, t0, end / 120 - 1);
    ASSERT_EQ(track.size(), static_cast<size_t>(end / 120));
    EXPECT_TRUE(SamePoint(displayState.orbitEndPoint, track.back().point))
        << "the last point of the track";

    int crossings = 0;
    for (size_t k = 0; k + 1 < track.size(); ++k) {
        const TrackPosition& from = track[k];
        const TrackPosition& to = track[k + 1];
        ASSERT_TRUE(from.onMap && to.onMap);
        if (JumpsHalfTheWorld(from.point.x, to.point.x)) {
            ++crossings;
            // A line across the map would blacken all of these; the track itself may pass
            // one of them.
            EXPECT_LE(picture.BlackAlong(from.point, to.point, 9), 1)
                << "no line from x " << from.point.x << " to x " << to.point.x;
        } else {
            EXPECT_TRUE(picture.Black(from.point)) << "the line from step " << k;
        }
    }
    EXPECT_GE(crossings, 1) << "one orbit of a low satellite passes the 180 degree meridian";

    // The live record is as the last update left it, to the byte (padding included, so it is
    // copied as bytes).
    SatRecord after;
    EditRecord(alpha, [&](SatRecord* sat) { std::memcpy(&after, sat, sizeof after); });
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST(TrackStep, ASixtiethOfThePeriodBetweenTwoMinutesAndTwentyFour) {
    struct Row {
        double meanMotion; // rev/day
        int32_t step;      // s
        const char* why;
    };
    const Row rows[] = {
        {15.52012345, 120, "a low orbit of 93 minutes keeps the 2-minute step"},
        {13.74321987, 120, "so does one of 105 minutes"},
        {12.0, 120, "and one of exactly 2 hours"},
        {11.0, 130, "a little longer, a little longer step: 7854.5 s / 60"},
        {2.00612345, 717, "a 12-hour orbit: 43,068 s / 60, whole seconds"},
        {1.00271234, 1436, "a geostationary one"},
        {0.5, 1440, "beyond a day, the 24-hour track's sixtieth"},
        {0.0, 120, "no orbit"},
        {-3.0, 120, "no orbit either"},
        {std::nan(""), 120, "no number"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TrackStep(row.meanMotion), row.step) << row.why;
}

TEST_F(TrackerTest, ALongOrbitTrackRunsOneOrbitInSixtiethsOfItsPeriod) {
    ASSERT_TRUE(Start());
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    ASSERT_NE(alpha, 0);
    for (const double meanMotion : {1.00271234, 2.00612345}) {
        SCOPED_TRACE(meanMotion);
        EditRecord(alpha, [&](SatRecord* sat) { sat->elements.meanMotion = meanMotion; });
        const int32_t t0 = ClockTime();
        WorldPicture picture;
        ASSERT_EQ(DrawOrbitTrack(picture.dc(), SatIdOf(alpha)), 1);

        // As for a low orbit: ended at the first step above the starting phase (within a phase
        // unit of a whole orbit), the label one step later; about 60 points instead of 720.
        const int32_t step = TrackStep(meanMotion);
        const double period = 86400.0 / meanMotion;
        const int32_t end = EndOffset(t0);
        EXPECT_EQ(end % step, 0);
        EXPECT_GT(end, period - period / 256 + step);
        EXPECT_LT(end, period + 2 * step + period / 256 + 1);
        const std::vector<TrackPosition> track = TrackPositions(alpha, t0, end / step - 1, step);
        EXPECT_TRUE(SamePoint(displayState.orbitEndPoint, track.back().point)) << "the last point";
        EXPECT_LE(track.size(), 63u);
        for (size_t k = 0; k + 1 < track.size(); ++k) {
            if (JumpsHalfTheWorld(track[k].point.x, track[k + 1].point.x)) continue;
            EXPECT_TRUE(picture.Black(track[k].point)) << "the line from step " << k;
        }
    }
}

TEST_F(TrackerTest, APhaseThatNeverRisesEndsTheTrackAfter720StepsWithItsLabel) {
    ASSERT_TRUE(Start());
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    ASSERT_NE(alpha, 0);
    // One phase unit per orbit: the phase is always 0, never above the starting phase.
    EditRecord(alpha, [](SatRecord* sat) { sat->elements.maxPhase = 1; });
    const int32_t t0 = ClockTime();

    // A message waiting for the main window stays there: the track only peeks.
    PostMessage(app.mainWindow, WM_NULL, 0x5A5A, 0);
    WorldPicture picture;
    ASSERT_EQ(DrawOrbitTrack(picture.dc(), SatIdOf(alpha)), 1);
    MSG waiting;
    ASSERT_TRUE(PeekMessage(&waiting, app.mainWindow, WM_NULL, WM_NULL, PM_REMOVE));
    EXPECT_EQ(waiting.wParam, 0x5A5Au);

    const std::vector<TrackPosition> track = TrackPositions(alpha, t0, kLimitSteps);
    EXPECT_TRUE(SamePoint(displayState.orbitEndPoint, track.back().point))
        << "the point at t0 + 24 h";
    EXPECT_EQ(EndOffset(t0), 86400 + 120);
    // 2026-12-20 00:00 UTC and 24 hours and 2 minutes.
    EXPECT_EQ(displayState.orbitEndTime.day, 21);
    EXPECT_EQ(displayState.orbitEndTime.month, 11);
    EXPECT_EQ(displayState.orbitEndTime.hour, 0);
    EXPECT_EQ(displayState.orbitEndTime.minute, 2);

    // Orbit! draws it into the map and labels its end "21.12 00:02": top edge on the end
    // point, centred on its x, black on the window's white.
    SelectSat(alpha);
    Pump();
    Choose(IDM_ORBIT);
    const char* label = "21.12 00:02";
    const int length = static_cast<int>(std::strlen(label));
    const DWORD extent = GetTextExtent(app.memoryDC, label, length);
    const int width = LOWORD(extent);
    const int height = HIWORD(extent);
    const int left = displayState.orbitEndPoint.x - width / 2;
    const int top = displayState.orbitEndPoint.y;
    ASSERT_GE(left, 0);
    ASSERT_LE(left + width, app.mapSize.cx);
    ASSERT_LE(top + height, app.mapSize.cy);

    const HDC reference = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateBitmap(width, height, 1, 32, nullptr);
    const HGDIOBJ previous = SelectObject(reference, bitmap);
    SelectObject(reference, app.textFont);
    SetTextColor(reference, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(reference, GetSysColor(COLOR_WINDOW));
    SetBkMode(reference, OPAQUE);
    TextOut(reference, 0, 0, label, length);
    int differing = 0;
    int ink = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF expected = GetPixel(reference, x, y);
            if (MapScreenPixel(left + x, top + y) != expected) ++differing;
            if (expected == RGB(0, 0, 0)) ++ink;
        }
    }
    SelectObject(reference, previous);
    DeleteObject(bitmap);
    DeleteDC(reference);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(differing, 0) << "the label " << label << " at (" << left << ", " << top << ")";
}

TEST_F(TrackerTest, APhaseUnchangedAfterTheFirstStepEndsTheTrackWhenItNextRises) {
    ASSERT_TRUE(Start());
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    ASSERT_NE(alpha, 0);
    // Sixteen phase units an orbit of 93 minutes: a unit lasts about 348 s, so the phase is the
    // same one 2-minute step on.
    EditRecord(alpha, [](SatRecord* sat) { sat->elements.maxPhase = 16; });
    const int32_t t0 = ClockTime();
    const std::vector<TrackPosition> steps = TrackPositions(alpha, t0, 4);
    ASSERT_EQ(steps[1].phase, steps[0].phase) << "the fixture's phase must hold for a step";
    ASSERT_LT(steps[0].phase, 15);

    WorldPicture picture;
    ASSERT_EQ(DrawOrbitTrack(picture.dc(), SatIdOf(alpha)), 1);
    size_t rises = 1;
    while (steps[rises].phase <= steps[0].phase)
        ++rises;
    EXPECT_EQ(EndOffset(t0), steps[rises].offset + 120) << "ends at the first step above it";
    EXPECT_TRUE(SamePoint(displayState.orbitEndPoint, steps[rises].point));
}

TEST_F(TrackerTest, EndTimeIsUtcWhateverTheTimeZone) {
    ASSERT_TRUE(Start());
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    ASSERT_NE(alpha, 0);
    EditRecord(alpha, [](SatRecord* sat) { sat->elements.maxPhase = 1; });
    const int32_t t0 = ClockTime();
    TimeZone zone("EST5");
    ASSERT_EQ(TimeZoneOffset(), 5 * 3600);
    WorldPicture picture;
    ASSERT_EQ(DrawOrbitTrack(picture.dc(), SatIdOf(alpha)), 1);
    EXPECT_EQ(EndOffset(t0), 86400 + 120);
    EXPECT_EQ(displayState.orbitEndTime.hour, 0) << "UTC, not the local 19:02";
}

TEST_F(TrackerTest, PositionsTheElementsDoNotGiveAreLeftOutOfTheTrack) {
    ASSERT_TRUE(Start());

    // No orbit at all: no track, no label, the end point and time as they were.
    ShowSat("NOWHERE");
    const HWND nowhere = Sat("NOWHERE");
    ASSERT_NE(nowhere, 0);
    displayState.orbitEndPoint = POINT{12, 34};
    displayState.orbitEndTime = BrokenDownTime{};
    {
        WorldPicture picture;
        EXPECT_EQ(DrawOrbitTrack(picture.dc(), SatIdOf(nowhere)), 0);
        EXPECT_EQ(picture.BlackPixels(), 0);
        EXPECT_TRUE(SamePoint(displayState.orbitEndPoint, POINT{12, 34}));
        EXPECT_EQ(displayState.orbitEndTime.day, 0);
    }

    // A mean motion that decays to 0 a quarter of an hour on: the track stops at its last
    // position, without a line to anywhere, and its label is one step after that.
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    const int32_t t0 = ClockTime();
    EditRecord(alpha, [&](SatRecord* sat) {
        sat->elements.epochTime = t0 - 3000;
        sat->elements.meanMotion = 15.5;
        sat->elements.decayRate = -15.5 / (4000.0 / 86400.0); // 0 rev/day at t0 + 1000 s
    });
    const std::vector<TrackPosition> track = TrackPositions(alpha, t0, 10);
    ASSERT_TRUE(track[8].onMap);
    ASSERT_FALSE(track[9].onMap);
    WorldPicture picture;
    ASSERT_EQ(DrawOrbitTrack(picture.dc(), SatIdOf(alpha)), 1);
    EXPECT_TRUE(SamePoint(displayState.orbitEndPoint, track[8].point));
    EXPECT_EQ(EndOffset(t0), 8 * 120 + 120);
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(picture.Black(track[static_cast<size_t>(k)].point)) << "step " << k;
    // Eight short lines of a few tenths of a degree each, and nothing else.
    EXPECT_LT(picture.BlackPixels(), 8 * 60);
}

TEST_F(TrackerTest, NoWindowOrNoRecordDrawsNoTrack) {
    ASSERT_TRUE(Start());
    WorldPicture picture;
    displayState.orbitEndPoint = POINT{5, 6};
    EXPECT_EQ(DrawOrbitTrack(picture.dc(), kNoSat), 0);
    // A satellite window whose satellite is not in the catalogue.
    ShowSat("ALPHA");
    const HWND alpha = Sat("ALPHA");
    const LONG id = GetWindowLong(alpha, kSatIdLong);
    SetWindowLong(alpha, kSatIdLong, static_cast<LONG>(kNoSat));
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    SelectObject(picture.dc(), pen);
    EXPECT_EQ(DrawOrbitTrack(picture.dc(), SatIdOf(alpha)), 0);
    EXPECT_EQ(SelectObject(picture.dc(), GetStockObject(BLACK_PEN)), pen) << "the pen given back";
    DeleteObject(pen);
    SetWindowLong(alpha, kSatIdLong, id);
    EXPECT_EQ(picture.BlackPixels(), 0);
    EXPECT_TRUE(SamePoint(displayState.orbitEndPoint, POINT{5, 6}));
}
