// The orbit track: the selected satellite's ground track from the program time, in steps of a
// sixtieth of its period but at least 2 minutes, until its orbit phase has gone once round (or
// for at most 24 hours), drawn into the map picture in map units and broken at the 180 degree
// meridian.
//
// The track computes other times than the program time, so it works on a copy of the record:
// the live record keeps the state and the range sample (for the Doppler) of the last update.
// Between its steps it peeks at the main window's messages without taking any: the layer then
// gathers the host's waiting input and a pending close signal into its queue, so that the
// host window keeps answering and nothing the user does meanwhile is lost.
#include "display/DisplayState.h"
#include "display/Overlays.h"
#include "display/SatWindow.h"
#include "model/Propagation.h"
#include "model/SatCatalogue.h"
#include "model/SatPosition.h"
#include "model/TimeBase.h"
#include "state/AppState.h"
#include "win/Windows.h"
#include "win/gdi/ScopedDc.h"

namespace {

constexpr int32_t kTrackLimit = 86400; // s, the longest track: 24 hours
// Points in one orbit's track. Every orbit up to 2 hours long (the low satellites') keeps the
// 2-minute step, about 50 points round the Earth; a geostationary one takes 24-minute steps
// instead of 720 of 2 minutes, and its track looks no different at the map's scale.
constexpr double kTrackPoints = 60.0;

// Computing times are 32-bit seconds that wrap; the sum wraps as they do.
int32_t AddSeconds(int32_t time, int32_t seconds) {
    return static_cast<int32_t>(static_cast<uint32_t>(time) + static_cast<uint32_t>(seconds));
}

// Copies the satellite's whole record, so that the track leaves the live one as it is.
bool CopySatRecord(SatId satellite, SatRecord* copy) {
    const SatRecord* live = SatRecordOf(satellite);
    if (live == nullptr) return false;
    *copy = *live;
    return true;
}

// A peek at the main window's messages that removes nothing: the layer gathers the host's
// waiting input (and a close signal) into its queue, to be handled after the drawing.
void LetOthersRun() {
    MSG message;
    PeekMessage(&message, app.mainWindow, 0, 0, PM_NOREMOVE);
}

// The pen along the track.
struct TrackPen {
    HDC dc;
    bool lifted = true;     // the next point is moved to: the first, or one after a gap
    bool placed = false;    // at least one point had a position on the map
    POINT last = {0, 0};    // map units, the last point placed
    int32_t lastOffset = 0; // s after t0 of the last point placed
};

// Takes the copy's state at `offset` seconds after t0 to the track: a move to its map point
// when it is the first, follows a point without a position or crosses the 180 degree meridian,
// else a line. A state without a map point (no position, or none the map can hold) is left out
// and lifts the pen. Returns whether the point was placed.
bool TrackTo(TrackPen* pen, SatRecord* copy, int32_t offset) {
    POINT point = {0, 0};
    if (!SatMapPoint(*copy, &point)) {
        pen->lifted = true;
        return false;
    }
    const bool crosses = CrossesDateLine(point.x) != 0;
    if (crosses || pen->lifted)
        MoveTo(pen->dc, point.x, point.y);
    else
        LineTo(pen->dc, point.x, point.y);
    pen->lifted = false;
    pen->placed = true;
    pen->last = point;
    pen->lastOffset = offset;
    return true;
}

} // namespace

int32_t TrackStep(double meanMotion) {
    if (!(meanMotion > 0.0)) return kShortestTrackStep; // no orbit, or not a number
    const double step = kSecondsPerDay / meanMotion / kTrackPoints;
    if (!(step > kShortestTrackStep)) return kShortestTrackStep;
    if (!(step < kLongestTrackStep)) return kLongestTrackStep;
    return static_cast<int32_t>(step);
}

bool DrawOrbitTrack(HDC dc, SatId satellite) {
    // The device context: window colours, no fill, the black pen (the previous one back on
    // the way out), copying.
    if (satellite == kNoSat) return false;
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    const ScopedSelect blackPen(dc, GetStockObject(BLACK_PEN));
    SetROP2(dc, R2_COPYPEN);

    // A copy of the record; the live one is left as it is.
    SatRecord copy;
    if (!CopySatRecord(satellite, &copy)) return false;

    // The position at the program time and its phase.
    const int32_t t0 = ClockToSeconds(&programClock.brokenDown);
    ComputeRecordPosition(&copy, t0);
    const uint16_t startPhase = static_cast<uint16_t>(copy.state.phase);

    // Move to the first point.
    TrackPen pen{dc};
    TrackTo(&pen, &copy, 0);

    // Step on until the phase has fallen to or below its start and risen above it again.
    // A point without a position has no phase either and takes no part in that rule.
    const int32_t trackStep = TrackStep(copy.elements.meanMotion);
    int32_t dt = trackStep;
    bool wrapped = false;
    while (dt <= kTrackLimit) {
        ComputeRecordPosition(&copy, AddSeconds(t0, dt));
        const bool placed = TrackTo(&pen, &copy, dt);
        dt += trackStep;
        if (placed) {
            const uint16_t phase = static_cast<uint16_t>(copy.state.phase);
            if (startPhase >= phase) wrapped = true;
            if (wrapped && startPhase < phase) break;
        }
        LetOthersRun();
    }

    // The end point and the end time, one step after the last point: for a whole track
    // that is t0 + dt. ClockFromSeconds takes off the time-zone offset, so it is added here.
    if (pen.placed) {
        displayState.orbitEndPoint = pen.last;
        const int32_t endTime = AddSeconds(t0, pen.lastOffset + trackStep);
        ClockFromSeconds(&displayState.orbitEndTime, AddSeconds(endTime, TimeZoneOffset()));
    }

    return pen.placed;
}
