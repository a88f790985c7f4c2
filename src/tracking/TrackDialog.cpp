// The tracking dialog: opening it with its rotator interface, its two modes, commanding the
// rotator, the scroll bars, the commands, the status timer and the satellite's messages.
//
// Whatever the dialog shows and the scroll bars set, a command stays within the axes: the
// control law (TrackLaw.h) gives it.
//
// A network rotator is given the satellite's direction to the tenth (the register interfaces
// take whole degrees), and only when a timer polls its link does anything go over the network:
// the dialog never waits on it. Until the rotator has told where it stands, opening the dialog
// commands nothing, so that an antenna is not sent to 0 degrees by a dialog that only looks.
#include "tracking/TrackDialog.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "model/ModelPasses.h"
#include "model/Observer.h"
#include "model/SunMoon.h"
#include "model/TimeBase.h"
#include "resources/program/DialogIds.h"
#include "resources/program/TrackDialogIds.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "state/ProgramParts.h"
#include "tracking/Azimuth.h"
#include "tracking/HamlibLink.h"
#include "tracking/HamlibReply.h"
#include "tracking/PassPlan.h"
#include "tracking/PassPrediction.h"
#include "tracking/ProfileSetting.h"
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"
#include "tracking/TrackLaw.h"
#include "win/Windows.h"

namespace {

// The direction is kept to the tenth when set by hand and as the satellite's own when followed
// (TrackState::direction); TrackState::settings holds its whole degrees. The
// register interfaces take the whole degrees, rotctld the tenths too.
constexpr double kTenthsPerDegree = 10;
constexpr int kDegreesTextSize = 16; // a typed or shown number of degrees, the NUL included

struct AxisRange {
    int16_t low;  // degrees
    int16_t high; // degrees
};

constexpr AxisRange kManualAzimuth = {0, 359};
constexpr AxisRange kManualElevation = {0, 90};
constexpr AxisRange kCorrection = {-kCorrectionLimit, kCorrectionLimit};

// The scroll bars in a mode: their ranges, and the degrees an arrow and a page area move.
struct BarMode {
    AxisRange azimuth;
    AxisRange elevation;
    int16_t lineStep; // degrees
    int16_t pageStep; // degrees
};
constexpr BarMode kManualBars = {kManualAzimuth, kManualElevation, 1, 10};
constexpr BarMode kFollowBars = {kCorrection, kCorrection, 1, 5};
constexpr int kCaptionSize = kAppTextSize + kTrackedNameSize;
constexpr int kCorrectionTextSize = 8;
constexpr const char* kNoRotator = "none";
constexpr const char* kErrorCaption = "PELIK: Error";
constexpr const char* kNoTimers = "No more timers available";
constexpr int kPositionTextSize = 40;
constexpr const char* kCannotTilt = "the rotator turns to 90 degrees of elevation only";

// What the antenna is given while following.
enum class Aim : uint8_t {
    SATELLITE, // the satellite ahead, or in a pass to come, the point where it rises
    PARK,      // the park position, as it is
    HOLD,      // nothing: the antenna stays where it is
};

// Following a body of the sky in place of a satellite: the Sun for a sun-noise measurement,
// the Moon for Earth-Moon-Earth.
enum class Body : uint8_t { NONE, SUN, MOON };

// Where the antenna waits below the horizon.
enum class Waiting : uint8_t { NOT_YET, PARKED, AT_RISE, NOWHERE };

constexpr int32_t kIdleAheadS = 86400;    // s: how far ahead the next pass is looked for
constexpr int32_t kNoPassRecheckS = 3600; // s: looked for again after none was found
constexpr uint32_t kMsPerSecond = 1000;
constexpr int32_t kSecondsPerMinute = 60;

// Where a pass was predicted from.
struct StationPlace {
    double latitude = 0;  // degrees
    double longitude = 0; // degrees
    double height = 0;    // m
};

// What the dialog keeps from one message to the next beyond the program state's fields.
struct TrackState {
    TrackRotatorOpener rotatorOpener = nullptr; // null: the profile's setting
    BarMode bars = kManualBars;                 // the scroll bars, set by the mode
    bool awaitingPosition = false; // the rotator has not told where it stands, nothing commanded
    bool openFailed = false;       // the profile's interface failed to open: tried again
    bool quiet = false;            // the position is shown, and nothing commanded
    std::string dialogFault;       // the dialog's own reason shown on the fault line, or empty
    int64_t plannedUntil = 0;      // s since 1970 UTC: the end of the pass the rotator was told
    int64_t plannedFrom = 0;       // s since 1970 UTC: when it was told
    TrackDirection direction = {0, 0}; // degrees: set only by SetAzimuth and SetElevation
    TrackSettings settings;            // its whole degrees, the corrections and the tilt
    RotatorIdle idle;                  // the park position, read when the dialog opens

    // Following: the satellite's model copied at its last update, so that the dialog tells
    // where it will be, and where the antenna is sent.
    std::unique_ptr<RecordPassContext> model;
    bool modelHasView = false;            // the model placed it at the update
    SatView updateView{};                 // the model's view at the update
    TrackDirection updateDirection{0, 0}; // degrees: the satellite's own at the update
    int64_t updateSeconds = 0;            // s since 1970 UTC: the program clock then
    uint32_t updateTick = 0;              // ms, the window layer's clock then
    Aim aim = Aim::HOLD;
    TrackDirection aimed{0, 0}; // degrees, before correction and tilt: Aim::SATELLITE
    Waiting waiting = Waiting::NOT_YET;
    int64_t waitedEnd = 0;       // s since 1970 UTC: the end of the pass waited for,
                                 // or when one is looked for again; 0: not looked for
    int64_t waitedFrom = 0;      // s since 1970 UTC: when it was looked for
    StationPlace waitedAt;       // from where
    PredictedPass waited{};      // the pass waited for
    Body body = Body::NONE;      // the body followed, when no satellite is
    bool userTilted = false;     // "TILTED" as the user set it
    int64_t handTiltedUntil = 0; // s: the pass in which the user set "TILTED" himself
};
constexpr TrackState& track = programPart<TrackState>.value;

bool Following() {
    return app.trackedSat != kNoSat || track.body != Body::NONE;
}

TrackLaw Law() {
    return TrackLaw{Following(), track.settings.tilted, track.settings.azOffset,
                    track.settings.elOffset};
}

// Whole degrees of a direction (0 to 360), cut toward zero: what the register interfaces are
// given and the bars show.
int16_t Whole(double degrees) {
    return static_cast<int16_t>(degrees);
}

// The direction on one axis, and its whole degrees with it.
void SetAzimuth(double degrees) {
    track.direction.azimuth = degrees;
    track.settings.azimuth = Whole(degrees);
}

void SetElevation(double degrees) {
    track.direction.elevation = degrees;
    track.settings.elevation = Whole(degrees);
}

uint32_t LayerMilliseconds() {
    return GetTickCount();
}

HWND Bar(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

// The `whole` degrees in follow mode; in manual mode the tenth of `degrees` set by hand too.
void ShowDegrees(HWND dialog, int id, int16_t whole, double degrees) {
    const int tenths = static_cast<int>(std::lround(degrees * kTenthsPerDegree)); // 0 to 3600
    if (Following() || tenths % 10 == 0) {
        SetDlgItemInt(dialog, id, static_cast<UINT>(whole), TRUE);
        return;
    }
    char text[kDegreesTextSize];
    std::snprintf(text, sizeof text, "%d.%d", tenths / 10, tenths % 10);
    SetDlgItemText(dialog, id, text);
}

void ShowCorrection(HWND dialog, int id, int16_t correction) {
    char text[kCorrectionTextSize];
    std::snprintf(text, sizeof text, "%+-2d", correction);
    SetDlgItemText(dialog, id, text);
}

void SetBars(HWND dialog, const BarMode& mode) {
    track.bars = mode;
    SetScrollRange(Bar(dialog, IDC_TRACK_AZIMUTH_BAR), SB_CTL, mode.azimuth.low, mode.azimuth.high,
                   TRUE);
    SetScrollRange(Bar(dialog, IDC_TRACK_ELEVATION_BAR), SB_CTL, mode.elevation.low,
                   mode.elevation.high, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Commanding the rotator.

// The park position as it is, in the rotator's own terms: no correction, no tilt.
RotatorCommand ParkCommand() {
    RotatorCommand command{};
    command.azimuth = {track.idle.parkAzimuth, static_cast<int16_t>(track.idle.parkAzimuth)};
    command.elevation = {track.idle.parkElevation, static_cast<int16_t>(track.idle.parkElevation)};
    return command;
}

// What the rotator is given now: in manual mode the direction shown, in follow mode the aim;
// false when it is to be given nothing.
bool Commanded(RotatorCommand* command) {
    if (!Following()) {
        *command = CommandFor(track.direction, Law());
        return true;
    }
    switch (track.aim) {
    case Aim::SATELLITE: *command = CommandFor(track.aimed, Law()); return true;
    case Aim::PARK: *command = ParkCommand(); return true;
    case Aim::HOLD: return false;
    }
    return false;
}

// The azimuth shown and its command; in follow mode the correction shown and on the bar.
void SendAzimuth(HWND dialog) {
    ShowDegrees(dialog, IDC_TRACK_AZIMUTH, track.settings.azimuth, track.direction.azimuth);
    int position = track.settings.azimuth;
    if (Following()) {
        ShowCorrection(dialog, IDC_TRACK_AZ_OFFSET, track.settings.azOffset);
        position = track.settings.azOffset;
    }
    if (!track.awaitingPosition && !track.quiet) {
        RotatorCommand command{};
        if (Commanded(&command)) MoveAzimuthTo(command.azimuth.degrees, command.azimuth.whole);
    }
    SetScrollPos(Bar(dialog, IDC_TRACK_AZIMUTH_BAR), SB_CTL, position, TRUE);
}

void SendElevation(HWND dialog) {
    ShowDegrees(dialog, IDC_TRACK_ELEVATION, track.settings.elevation, track.direction.elevation);
    int position = 0;
    if (!Following()) {
        // The top of the bar is the zenith.
        position = track.bars.elevation.high - track.settings.elevation;
    } else {
        ShowCorrection(dialog, IDC_TRACK_EL_OFFSET, track.settings.elOffset);
        position = -track.settings.elOffset;
    }
    if (!track.awaitingPosition && !track.quiet) {
        RotatorCommand command{};
        if (Commanded(&command))
            MoveElevationTo(command.elevation.degrees, command.elevation.whole);
    }
    SetScrollPos(Bar(dialog, IDC_TRACK_ELEVATION_BAR), SB_CTL, position, TRUE);
}

// Both axes, then one command for both where the rotator takes them together. `asked`: the
// user asked for this position, which goes out even when it moved less than the threshold.
void SendPosition(HWND dialog, bool asked) {
    if (asked) track.awaitingPosition = false;
    SendAzimuth(dialog);
    SendElevation(dialog);
    if (!track.awaitingPosition && !track.quiet) SendRotatorTargets(asked);
}

void SetManualMode(HWND dialog) {
    SetBars(dialog, kManualBars);
    SetDlgItemText(dialog, IDC_TRACK_AZ_OFFSET, "");
    SetDlgItemText(dialog, IDC_TRACK_EL_OFFSET, "");
    SendPosition(dialog, false);
}

void SetFollowMode(HWND dialog) {
    SetBars(dialog, kFollowBars);
    SendPosition(dialog, true);
}

// ---------------------------------------------------------------------------------------------
// Following a satellite.

int64_t ProgramSeconds() {
    return ClockToSeconds(&programClock.brokenDown);
}

void SetTiltBox(HWND dialog, bool tilted) {
    track.settings.tilted = tilted;
    CheckDlgButton(dialog, IDC_TRACK_TILTED, tilted ? BST_CHECKED : BST_UNCHECKED);
}

// Tells the rotator a pass as it will be commanded, so that a rotator with end stops starts it
// where it can follow the whole of it. A pass that would turn round at a stop is followed
// tilted over instead, on a rotator turning over the zenith, when that avoids the turn; the
// box shows it for the pass, and the next pass starts from the user's own setting again.
void PlanPass(HWND dialog, PredictedPass* pass, int64_t now) {
    track.plannedFrom = now;
    track.plannedUntil = pass->end;
    double low = 0;
    double high = 0;
    double from = 0;
    if (RotatorAzimuthStops(&low, &high)) {
        const bool canTilt = RotatorTopElevation() >= kTiltedHorizon && now > track.handTiltedUntil;
        if (!CommandedPosition(AXIS_AZIMUTH, &from)) from = low;
        const PassMode mode =
            ChoosePassMode(pass->azimuths, static_cast<size_t>(pass->count), low, high, from,
                           track.settings.azOffset, track.userTilted, canTilt);
        SetTiltBox(dialog, mode.tilted);
    }
    for (int point = 0; point < pass->count; ++point)
        pass->azimuths[point] = CommandedAzimuth(pass->azimuths[point], Law());
    PlanRotatorPass(pass->azimuths, static_cast<size_t>(pass->count));
}

// The followed satellite's coming pass, once per pass.
void PlanComingPass(HWND dialog, const SatRecord* sat, int64_t now) {
    if (track.plannedUntil != 0 && now <= track.plannedUntil && now >= track.plannedFrom) return;
    track.plannedUntil = 0;
    PredictedPass pass; // filled anew for each pass
    PredictPass(sat, now, &pass);
    if (pass.count == 0) {
        // Nothing rises within the look-ahead: look again a step later, not on every update.
        track.plannedFrom = now;
        track.plannedUntil = now + kPassStepS;
        return;
    }
    PlanPass(dialog, &pass, now);
}

// The satellite's direction by its model at `t` (s since 1970 UTC, fractions too), moved on
// from its own at the last update by as much as the model moves it; its own when the model
// does not place it.
TrackDirection DirectionAt(double t) {
    TrackDirection direction = track.updateDirection;
    SatView view{};
    if (!track.modelHasView || !RecordSatView(track.model.get(), t, &view)) return direction;
    direction.azimuth = WrapAzimuth(direction.azimuth + view.azimuth - track.updateView.azimuth);
    direction.elevation += view.elevation - track.updateView.elevation;
    return direction;
}

// Where the program clock stands for the antenna: at the update, and in real time, while the
// clock runs, as much later as has passed since, within a step.
double FollowSeconds() {
    double t = static_cast<double>(track.updateSeconds);
    if (app.realTime && app.running) {
        const uint32_t elapsed = GetTickCount() - track.updateTick; // wraps with the layer clock
        const uint32_t step =
            (kSecondsPerMinute * uint32_t{app.stepMinutes} + uint32_t{app.stepSeconds}) *
            kMsPerSecond;
        t += static_cast<double>(elapsed < step ? elapsed : step) / kMsPerSecond;
    }
    return t;
}

// Whether the station is another than `place`; `place` becomes the station.
bool StationMoved(StationPlace* place) {
    const Station* here = CurrentStation();
    const StationPlace now{here->latitude, here->longitude, here->height};
    const bool moved = now.latitude != place->latitude || now.longitude != place->longitude ||
                       now.height != place->height;
    *place = now;
    return moved;
}

// Below the horizon: the antenna goes to where the next pass rises and waits there, or, with
// a park position, parks while that pass is more than RotatorParkAfter away. Each is
// commanded once; true when the aim changed.
bool WaitForNextPass(HWND dialog, const SatRecord* sat, int64_t now) {
    // Looked for again when it is over, after the clock was set back before the time it was
    // looked for, and from another station.
    const bool moved = StationMoved(&track.waitedAt);
    if (track.waitedEnd == 0 || now >= track.waitedEnd || now < track.waitedFrom || moved) {
        track.waitedFrom = now;
        PredictPassWithin(sat, now, kIdleAheadS, &track.waited);
        // Just set, the model may still see the pass under way: the next one is waited for.
        if (track.waited.count > 0 && track.waited.aos <= static_cast<double>(now))
            PredictPassWithin(sat, track.waited.end, kIdleAheadS, &track.waited);
        track.waitedEnd = track.waited.count > 0 ? track.waited.end : now + kNoPassRecheckS;
        track.waiting = Waiting::NOT_YET;
    }
    const bool coming = track.waited.count > 0;
    Waiting wanted = coming ? Waiting::AT_RISE : Waiting::NOWHERE;
    if (track.idle.park && (!coming || track.waited.aos - static_cast<double>(now) >
                                           static_cast<double>(track.idle.parkAfterS)))
        wanted = Waiting::PARKED;
    if (wanted == track.waiting) return false;
    track.waiting = wanted;
    switch (wanted) {
    case Waiting::PARKED: track.aim = Aim::PARK; break;
    case Waiting::AT_RISE: {
        PredictedPass pass = track.waited; // planned as commanded: the copy is changed
        track.aimed = {track.waited.azimuths[0], 0};
        PlanPass(dialog, &pass, now);
        track.aim = Aim::SATELLITE;
        break;
    }
    case Waiting::NOWHERE:
    case Waiting::NOT_YET: track.aim = Aim::HOLD; break;
    }
    return track.aim != Aim::HOLD;
}

// The antenna was just sent to wait for a pass: sent at once, however little it moves.
bool SentToWait() {
    return track.waiting == Waiting::PARKED || track.waiting == Waiting::AT_RISE;
}

// Where the antenna is sent at `t`: in a pass, where the satellite will be half a command
// interval on; below the horizon, as WaitForNextPass says. True when it is to be sent.
bool AimAt(HWND dialog, const SatRecord* sat, double t) {
    const TrackDirection now = DirectionAt(t);
    const int64_t whole = static_cast<int64_t>(std::floor(t));
    if (!(now.elevation > 0)) return WaitForNextPass(dialog, sat, whole);
    track.waiting = Waiting::NOT_YET;
    track.waitedEnd = 0;
    PlanComingPass(dialog, sat, whole);
    const double lead = LeadSeconds(now, DirectionAt(t + 1), RotatorThreshold());
    TrackDirection ahead = lead > 0 ? DirectionAt(t + lead) : now;
    ahead.elevation = std::fmin(std::fmax(ahead.elevation, 0.0), double{kZenith});
    track.aim = Aim::SATELLITE;
    track.aimed = ahead;
    return true;
}

// Takes the followed satellite's update: its direction shown, its model kept for the
// moments until the next update.
const SatRecord* TakeUpdate() {
    const SatRecord* sat = SatRecordOf(app.trackedSat);
    if (sat == nullptr) return nullptr;
    const double elevation = sat->state.elevation;
    const double azimuth = sat->state.azimuth;
    SetElevation(elevation > 0.0 ? std::fmin(elevation, kZenith) : 0);
    if (azimuth >= 0.0 && azimuth <= kFullTurn) SetAzimuth(azimuth);
    track.updateDirection = {track.direction.azimuth, elevation};
    track.updateSeconds = ProgramSeconds();
    track.updateTick = GetTickCount();
    if (!track.model) track.model = std::make_unique<RecordPassContext>();
    track.model->copy = *sat;
    track.model->limited = false;
    track.modelHasView = std::isfinite(elevation) &&
                         RecordSatView(track.model.get(), static_cast<double>(track.updateSeconds),
                                       &track.updateView);
    return sat;
}

BOOL UpdateFromBody(HWND dialog);

// Each update shows the satellite's direction and commands the antenna as AimAt says. A
// position the model could not compute (NaN) is no direction: the elevation shows 0, the
// azimuth stays, and the antenna waits.
BOOL UpdateFromSatellite(HWND dialog) {
    if (track.body != Body::NONE) return UpdateFromBody(dialog);
    const SatRecord* sat = TakeUpdate();
    if (sat == nullptr) return TRUE;
    const bool send = std::isfinite(sat->state.elevation) && AimAt(dialog, sat, FollowSeconds());
    track.quiet = !send; // shown only
    SendPosition(dialog, send && SentToWait());
    track.quiet = false;
    return TRUE;
}

// Between two updates in real time, the antenna goes on after the satellite on a rotator that
// is sent a target when it moved by its threshold.
void FollowBetweenUpdates(HWND dialog) {
    if (!Following() || track.awaitingPosition || !(RotatorThreshold() > 0)) return;
    // A body moves a degree in minutes: each update is soon enough.
    if (track.body != Body::NONE) return;
    if (!(app.realTime && app.running)) return;
    const SatRecord* sat = SatRecordOf(app.trackedSat);
    if (sat == nullptr || !std::isfinite(sat->state.elevation)) return;
    if (!AimAt(dialog, sat, FollowSeconds())) return;
    RotatorCommand command{};
    if (!Commanded(&command)) return;
    MoveAzimuthTo(command.azimuth.degrees, command.azimuth.whole);
    MoveElevationTo(command.elevation.degrees, command.elevation.whole);
    SendRotatorTargets(SentToWait());
}

BOOL FollowSatellite(HWND dialog, SatId satellite) {
    const bool wasFollowing = Following();
    track.body = Body::NONE;
    // A satellite removed after the message was posted is no satellite to follow.
    app.trackedSat = SatRecordOf(satellite) != nullptr ? satellite : kNoSat;
    // Back in manual mode the direction followed is kept in whole degrees, as the bars set it.
    if (wasFollowing && !Following()) {
        SetAzimuth(track.settings.azimuth);
        SetElevation(track.settings.elevation);
    }
    if (app.trackedSat != kNoSat) track.awaitingPosition = false;
    track.plannedUntil = 0;
    track.waiting = Waiting::NOT_YET;
    track.waitedEnd = 0;
    track.handTiltedUntil = 0;
    SetTiltBox(dialog, track.userTilted);
    char name[kTrackedNameSize] = "";
    if (const SatRecord* followed = SatRecordOf(app.trackedSat))
        std::snprintf(name, sizeof name, "%s", followed->elements.name);
    char caption[kCaptionSize];
    FillPlaceholder(app.msgTracking, name, caption, kCaptionSize);
    if (app.trackedSat != kNoSat) {
        // The antenna starts from the satellite's direction, not from where it stands: a move
        // under way is not stopped by a command to stay.
        const SatRecord* sat = TakeUpdate();
        track.aim = Aim::HOLD;
        if (sat != nullptr && std::isfinite(sat->state.elevation))
            AimAt(dialog, sat, FollowSeconds());
        SetFollowMode(dialog);
    } else {
        SetManualMode(dialog);
    }
    SetWindowText(dialog, caption);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Following the Sun or the Moon.

constexpr double kRadToDeg = 57.29577951308232;

// The followed body's direction from the station at `t` (s since 1970 UTC).
TrackDirection BodyDirectionAt(double t) {
    const BodyPlace place = track.body == Body::MOON ? MoonPlace(t) : SunPlace(t);
    const LookAngles seen = BodyLookAngles(&StationTermsOf(*CurrentStation()).site, place, t);
    return {WrapAzimuth(seen.azimuth * kRadToDeg), seen.elevation * kRadToDeg};
}

// The body's path above the horizon from `now`, as a satellite's pass is predicted: every
// kPassStepS to its set, at most kLongestPassS of it, so that a rotator with end stops is
// told where the antenna will turn, and planned again when that stretch is over.
void PlanBodyPath(HWND dialog, int64_t now) {
    if (track.plannedUntil != 0 && now <= track.plannedUntil && now >= track.plannedFrom) return;
    PredictedPass path{};
    path.aos = static_cast<double>(now);
    int64_t t = now;
    for (; path.count < kPassPoints && t - now <= kLongestPassS; t += kPassStepS) {
        const TrackDirection direction = BodyDirectionAt(static_cast<double>(t));
        if (!(direction.elevation > 0)) break;
        path.azimuths[path.count++] = direction.azimuth;
    }
    path.end = t;
    if (path.count == 0) return;
    PlanPass(dialog, &path, now);
}

// Each update shows the body's direction and, while it is above the horizon, sends the
// antenna after it as after a satellite; below the horizon the antenna goes to the park
// position, if there is one, or stays where it is.
BOOL UpdateFromBody(HWND dialog) {
    const int64_t now = ProgramSeconds();
    const TrackDirection direction = BodyDirectionAt(static_cast<double>(now));
    SetAzimuth(direction.azimuth);
    SetElevation(std::fmin(std::fmax(direction.elevation, 0.0), double{kZenith}));
    const Aim before = track.aim;
    if (direction.elevation > 0) {
        PlanBodyPath(dialog, now);
        track.aim = Aim::SATELLITE;
        track.aimed = {direction.azimuth, track.direction.elevation};
    } else {
        track.plannedUntil = 0;
        track.aim = track.idle.park ? Aim::PARK : Aim::HOLD;
    }
    // The park position is sent once, when the body sets; the first aim at the body, and the
    // park, go out however little the antenna moves.
    const bool send =
        track.aim == Aim::SATELLITE || (track.aim == Aim::PARK && before != Aim::PARK);
    track.quiet = !send;
    SendPosition(dialog, send && (before == Aim::HOLD || track.aim == Aim::PARK));
    track.quiet = false;
    return TRUE;
}

// Follows `body`, or, when it is followed already, goes back to manual mode.
void FollowBody(HWND dialog, Body body) {
    const bool wasFollowing = Following();
    const bool again = track.body == body;
    app.trackedSat = kNoSat;
    track.body = again ? Body::NONE : body;
    track.plannedUntil = 0;
    track.waiting = Waiting::NOT_YET;
    track.waitedEnd = 0;
    track.handTiltedUntil = 0;
    track.aim = Aim::HOLD;
    SetTiltBox(dialog, track.userTilted);
    char caption[kCaptionSize];
    const char* name = track.body == Body::SUN ? "Sun" : (track.body == Body::MOON ? "Moon" : "");
    FillPlaceholder(app.msgTracking, name, caption, kCaptionSize);
    if (track.body != Body::NONE) {
        track.awaitingPosition = false;
        SetBars(dialog, kFollowBars);
        UpdateFromBody(dialog);
    } else {
        if (wasFollowing) {
            SetAzimuth(track.settings.azimuth);
            SetElevation(track.settings.elevation);
        }
        SetManualMode(dialog);
    }
    SetWindowText(dialog, caption);
}

// ---------------------------------------------------------------------------------------------
// Messages.

// Takes where the antenna stands as the manual position. An elevation read back above the
// zenith means the antenna is tilted over: the same direction is then shown by the opposite
// azimuth and the mirrored elevation. False while the rotator has not told it.
bool TakeStandingPosition(HWND dialog) {
    const int16_t azimuth = ReadAzimuth();
    const int16_t elevation = ReadElevation();
    if (azimuth < 0 || elevation < 0) return false;
    SetAzimuth(azimuth);
    SetElevation(elevation);
    track.settings.tilted = false;
    if (elevation > kZenith) {
        track.settings.tilted = true;
        SetElevation(kTiltedHorizon - elevation);
        SetAzimuth(OppositeWholeAzimuth(azimuth));
    }
    CheckDlgButton(dialog, IDC_TRACK_TILTED, track.settings.tilted ? BST_CHECKED : BST_UNCHECKED);
    track.userTilted = track.settings.tilted;
    return true;
}

// Starts in manual mode where the antenna stands, or, while that is not known, showing 0
// and commanding nothing until it is.
BOOL InitTrackDialog(HWND dialog) {
    SetAzimuth(0);
    SetElevation(0);
    track.settings.tilted = false;
    track.userTilted = false;
    CheckDlgButton(dialog, IDC_TRACK_TILTED, BST_UNCHECKED);
    track.awaitingPosition = !TakeStandingPosition(dialog);
    SetManualMode(dialog);
    return TRUE;
}

// Reads a typed number of degrees, rounded to the tenth (a point, whatever the locale); false
// when it does not read or lies outside `range`. An azimuth `wraps`: its range's last whole
// degree takes tenths up to the full turn.
bool ReadDegrees(HWND dialog, int id, AxisRange range, bool wraps, double* degrees) {
    char text[kDegreesTextSize] = "";
    GetDlgItemText(dialog, id, text, kDegreesTextSize);
    std::string_view typed = text;
    while (!typed.empty() && typed.front() == ' ')
        typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ')
        typed.remove_suffix(1);
    double value = 0;
    constexpr double kFarOut = 1e6; // degrees: beyond every range, and rounds without overflow
    if (!ReadNumber(typed, &value) || !(std::fabs(value) < kFarOut)) return false;
    const long rounded = std::lround(value * kTenthsPerDegree);
    const long top = range.high * 10L + (wraps ? 9 : 0);
    if (rounded < range.low * 10L || rounded > top) return false;
    *degrees = static_cast<double>(rounded) / kTenthsPerDegree;
    return true;
}

void TakeTypedPosition(HWND dialog) {
    if (Following()) return;
    double degrees = 0;
    const bool azimuth = ReadDegrees(dialog, IDC_TRACK_AZIMUTH, track.bars.azimuth, true, &degrees);
    if (azimuth) SetAzimuth(degrees);
    const bool elevation =
        ReadDegrees(dialog, IDC_TRACK_ELEVATION, track.bars.elevation, false, &degrees);
    if (elevation) SetElevation(degrees);
    if (azimuth || elevation) track.awaitingPosition = false;
    if (azimuth) SendAzimuth(dialog);
    if (elevation) SendElevation(dialog);
    if (azimuth || elevation) SendRotatorTargets(true);
}

void EndTracking(HWND dialog) {
    KillTimer(dialog, TIMER_STATUS);
    KillTimer(dialog, TIMER_LINK);
    DestroyWindow(dialog);
    app.trackDialog = 0;
}

void ToggleTilted(HWND dialog) {
    const bool marked = IsDlgButtonChecked(dialog, IDC_TRACK_TILTED) == BST_CHECKED;
    if (!marked && RotatorTopElevation() < kTiltedHorizon) {
        track.dialogFault = kCannotTilt;
        return;
    }
    track.dialogFault.clear();
    // Set by hand, it stands for the pass under way, which is planned anew with it.
    track.handTiltedUntil = track.plannedUntil;
    track.plannedUntil = 0;
    SetTiltBox(dialog, !marked);
    track.userTilted = !marked;
    if (Following() && track.aim == Aim::SATELLITE && track.waiting == Waiting::NOT_YET) {
        const SatRecord* sat = SatRecordOf(app.trackedSat);
        if (sat != nullptr) PlanComingPass(dialog, sat, ProgramSeconds());
        SetTiltBox(dialog, !marked);
    }
    SendPosition(dialog, true);
}

BOOL TrackCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    switch (id) {
    case IDOK: TakeTypedPosition(dialog); break;
    case IDCANCEL: EndTracking(dialog); break;
    case IDC_TRACK_TILTED:
        if (HIWORD(lParam) == BN_CLICKED) ToggleTilted(dialog);
        break;
    case IDC_TRACK_SUN:
        if (HIWORD(lParam) == BN_CLICKED) FollowBody(dialog, Body::SUN);
        break;
    case IDC_TRACK_MOON:
        if (HIWORD(lParam) == BN_CLICKED) FollowBody(dialog, Body::MOON);
        break;
    default: break; // the edits' and the bars' notifications
    }
    return TRUE;
}

// The scroll table: where a scroll code takes a bar standing at p within lo to hi. The
// azimuth bar wraps around its range; the elevation bar stops at its ends.
int NewBarPosition(WORD code, int p, AxisRange range, bool wraps, int thumb) {
    const int lo = range.low;
    const int hi = range.high;
    const int line = track.bars.lineStep;
    const int page = track.bars.pageStep;
    switch (code) {
    case SB_LINEUP:
        if (p - line >= lo) return p - line;
        return wraps ? hi : lo;
    case SB_LINEDOWN:
        if (p + line <= hi) return p + line;
        return wraps ? lo : hi;
    case SB_PAGEUP:
        if (p - page >= lo) return p - page;
        return wraps ? hi + p - lo - page + 1 : lo;
    case SB_PAGEDOWN:
        if (p + page <= hi) return p + page;
        return wraps ? lo - hi + p + page - 1 : hi;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return thumb;
    case SB_TOP: return lo;
    case SB_BOTTOM: return hi;
    default: return p;
    }
}

BOOL ScrollTracking(HWND dialog, WPARAM code, LPARAM lParam) {
    const HWND bar = static_cast<HWND>(HIWORD(lParam));
    const int id = GetDlgCtrlID(bar);
    const int thumb = static_cast<int16_t>(LOWORD(lParam));
    const int p = GetScrollPos(bar, SB_CTL);
    if (id == IDC_TRACK_ELEVATION_BAR) {
        const int position = NewBarPosition(code, p, track.bars.elevation, false, thumb);
        if (!Following())
            SetElevation(track.bars.elevation.high - position);
        else
            track.settings.elOffset = static_cast<int16_t>(-position);
        SendPosition(dialog, true);
    } else if (id == IDC_TRACK_AZIMUTH_BAR) {
        const int position = NewBarPosition(code, p, track.bars.azimuth, true, thumb);
        if (!Following())
            SetAzimuth(position);
        else
            track.settings.azOffset = static_cast<int16_t>(position);
        SendPosition(dialog, true);
    }
    return TRUE;
}

void ShowLine(HWND dialog, int id, const char* text) {
    char shown[kPositionTextSize * 4] = "";
    GetDlgItemText(dialog, id, shown, sizeof shown);
    if (std::string(shown) != text) SetDlgItemText(dialog, id, text);
}

// "Set:" the command as the rotator is told it and "Is:" where it reports standing, in
// degrees to the tenth, azimuth then elevation; a dash for what is not known.
void ShowPositionLine(HWND dialog, int id, const char* label, bool (*position)(int16_t, double*)) {
    double azimuth = 0;
    double elevation = 0;
    char text[kPositionTextSize] = "";
    const bool known = position(AXIS_AZIMUTH, &azimuth) && position(AXIS_ELEVATION, &elevation);
    if (known)
        std::snprintf(text, sizeof text, "%s%6.1f %5.1f", label, azimuth, elevation);
    else
        std::snprintf(text, sizeof text, "%s     -     -", label);
    ShowLine(dialog, id, text);
}

// What the rotator link knows now; the dialog's own reason (TILTED refused) comes first.
void ShowLinkLines(HWND dialog) {
    ShowPositionLine(dialog, IDC_TRACK_SET, "Set:", CommandedPosition);
    ShowPositionLine(dialog, IDC_TRACK_IS, "Is: ", ReportedPosition);
    ShowLine(dialog, IDC_TRACK_FAULT,
             !track.dialogFault.empty() ? track.dialogFault.c_str() : RotatorFault());
}

Rotator OpenProfileRotatorQuietly(std::string* reason);

void ReopenFailedRotator() {
    std::string reason;
    const Rotator rotator = OpenProfileRotatorQuietly(&reason);
    if (rotator.backend == nullptr) {
        if (!reason.empty()) track.dialogFault = reason;
        return;
    }
    track.openFailed = false;
    track.dialogFault.clear();
    UseRotator(rotator);
}

// The link's timer: the network rotator's link moves on, and once it first tells where the
// antenna stands, a dialog still waiting for that takes it as its manual position.
void PollLink(HWND dialog) {
    FollowBetweenUpdates(dialog);
    PollRotator();
    if (track.awaitingPosition && !Following() && TakeStandingPosition(dialog)) {
        SetManualMode(dialog); // shown only: the antenna stays where it stands
        track.awaitingPosition = false;
    }
    ShowLinkLines(dialog);
}

BOOL TrackTimer(HWND dialog, WPARAM timer) {
    if (timer == TIMER_LINK) {
        PollLink(dialog);
        return TRUE;
    }
    if (timer != TIMER_STATUS) return FALSE;
    if (track.openFailed) ReopenFailedRotator();
    SetDlgItemText(dialog, IDC_TRACK_STATUS, AntennaStatusText());
    ShowLinkLines(dialog);
    return TRUE;
}

// With a park position the antenna goes there as the dialog closes: a register interface is
// written at once, a network rotator is sent it if its link is free for a command now.
void ParkOnClosing() {
    if (!track.idle.park || track.awaitingPosition) return;
    const RotatorCommand park = ParkCommand();
    MoveAzimuthTo(park.azimuth.degrees, park.azimuth.whole);
    MoveElevationTo(park.elevation.degrees, park.elevation.whole);
    SendRotatorTargets(true);
}

// The dialog is destroyed by End and with its owner at the program's end; either way its
// interface is closed and the dialog is known to be gone.
BOOL TrackDialogDestroyed(HWND dialog) {
    KillTimer(dialog, TIMER_STATUS);
    KillTimer(dialog, TIMER_LINK);
    ParkOnClosing();
    ShutdownRotator();
    if (app.trackDialog == dialog) app.trackDialog = 0;
    return FALSE;
}

// Opens the interface `value` names with the reach settings of the profile. A value or a
// setting that cannot be used gives no rotator, `usable` false and the reason; an interface
// that failed to open gives no rotator and the reason, `usable` staying true. A rotctld host
// is looked up by its link in the background, so that the opening never waits.
Rotator OpenRotatorSetting(const char* value, std::string* reason, bool* usable) {
    RotatorSetting setting = ParseRotatorSetting(value);
    if (setting.ok && setting.config.kind == RotatorKind::ROTCTLD) {
        const std::string azimuth = ProfileSetting(kRotatorAzimuthKey);
        const std::string elevation = ProfileSetting(kRotatorElevationKey);
        const std::string threshold = ProfileSetting(kRotatorThresholdKey);
        const std::string timeout = ProfileSetting(kRotatorTimeoutKey);
        setting.ok = ParseRotatorLimits(azimuth.c_str(), elevation.c_str(), threshold.c_str(),
                                        &setting.config.limits, &setting.error) &&
                     ParseRotatorTimeout(timeout.c_str(), &setting.config.limits, &setting.error);
    }

    if (!setting.ok) {
        *usable = false;
        *reason = setting.error;
        return Rotator{nullptr, nullptr};
    }
    const Rotator rotator = OpenRotator(setting.config, LayerMilliseconds, reason);
    if (rotator.backend == nullptr && setting.config.kind != RotatorKind::NONE && reason->empty())
        *reason = "it cannot be opened";
    return rotator;
}

// On the status timer: an interface that failed to open (a printer port not there yet) is
// tried again while the dialog goes on answering.
Rotator OpenProfileRotatorQuietly(std::string* reason) {
    bool usable = true;
    return OpenRotatorSetting(ProfileSetting(kRotatorKey, kNoRotator).c_str(), reason, &usable);
}

// The park position and how far a pass is waited for parked, for every interface. A value
// that cannot be used is said on the fault line, and the antenna is not parked.
void ReadIdleSettings() {
    const std::string park = ProfileSetting(kRotatorParkKey);
    const std::string parkAfter = ProfileSetting(kRotatorParkAfterKey);
    track.idle = RotatorIdle{};
    std::string error;
    if (!ParseRotatorIdle(park.c_str(), parkAfter.c_str(), &track.idle, &error)) {
        track.idle = RotatorIdle{};
        track.dialogFault = error;
    }
}

void ReportRotatorError(const char* value, const std::string& reason) {
    const std::string text = "The rotator \"" + std::string(value) +
                             "\" cannot be used: " + reason +
                             "\nTracking goes on without a rotator.";
    MessageBox(app.mainWindow, text.c_str(), kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

DLGPROC TrackDialogProcedure() {
    return app.trackDialogProc != nullptr ? app.trackDialogProc : TRACKDLG;
}

} // namespace

bool TrackFollowsBody() {
    return app.trackDialog != 0 && track.body != Body::NONE;
}

TrackDirection TrackedDirection() {
    return track.direction;
}

TrackSettings TrackedSettings() {
    return track.settings;
}

void SetTrackRotatorOpener(TrackRotatorOpener opener) {
    track.rotatorOpener = opener;
}

Rotator OpenProfileRotator() {
    const std::string value = ProfileSetting(kRotatorKey, kNoRotator);
    std::string reason;
    bool usable = true;
    const Rotator rotator = OpenRotatorSetting(value.c_str(), &reason, &usable);
    if (rotator.backend == nullptr && !reason.empty()) ReportRotatorError(value.c_str(), reason);
    track.openFailed = usable && rotator.backend == nullptr && !reason.empty();
    if (track.openFailed) track.dialogFault = reason;
    return rotator;
}

void ForgetTrackedSat(SatId satellite) {
    if (satellite == kNoSat || satellite != app.trackedSat) return;
    if (app.trackDialog != 0)
        FollowSatellite(app.trackDialog, kNoSat);
    else
        app.trackedSat = kNoSat;
}

int OpenTrackDialog() {
    if (app.trackDialog != 0) return 1;
    app.trackedSat = kNoSat;
    track.body = Body::NONE;
    track.openFailed = false;
    track.dialogFault.clear();
    ReadIdleSettings();
    UseRotator(track.rotatorOpener != nullptr ? track.rotatorOpener() : OpenProfileRotator());
    const HWND dialog = CreateDialog(app.instance, MAKEINTRESOURCE(kTrackDialog), app.mainWindow,
                                     TrackDialogProcedure());
    if (dialog == 0) {
        app.trackDialog = 0;
        ShutdownRotator();
        return 0;
    }
    app.trackDialog = dialog;
    SendMessage(dialog, WM_TIMER, TIMER_STATUS, 0);
    if (SetTimer(dialog, TIMER_STATUS, kStatusPeriodMs) == 0 ||
        SetTimer(dialog, TIMER_LINK, kLinkPeriodMs) == 0) {
        MessageBox(0, kNoTimers, nullptr, MB_ICONHAND);
        DestroyWindow(dialog);
        app.trackDialog = 0;
        return 0;
    }
    return 1;
}

BOOL TRACKDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return InitTrackDialog(dialog);
    case WM_COMMAND: return TrackCommand(dialog, wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL: return ScrollTracking(dialog, wParam, lParam);
    case WM_TIMER: return TrackTimer(dialog, wParam);
    case WM_SAT_SELECT: return FollowSatellite(dialog, static_cast<SatId>(lParam));
    case WM_SAT_UPDATE: return UpdateFromSatellite(dialog);
    case WM_DESTROY: return TrackDialogDestroyed(dialog);
    default: return FALSE;
    }
}
