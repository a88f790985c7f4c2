// The tracking dialog: opening it with its rotator interface, its two modes, commanding the
// rotator, the scroll bars, the commands, the status timer and the satellite's messages.
//
// Whatever the dialog shows and the scroll bars set, a command stays within the axes: a
// correction that takes the azimuth past either end of the turn is brought back into 0 to 359
// by whole turns, and the elevation is held at 0 to 90 (0 to 180 with "TILTED"), so that a
// command just below the horizon never reaches the interface as the byte of the far horizon.
#include "tracking/TrackDialog.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "resources/program/TrackDialogIds.h"
#include "state/AppState.h"
#include "state/DialogSeams.h"
#include "state/ProgramMessages.h"
#include "state/SatRecords.h"
#include "state/TrackDialogSeam.h"
#include "tracking/RotatorPort.h"
#include "tracking/RotatorSetting.h"
#include "win/Windows.h"

namespace {

struct AxisRange {
    int16_t low;  // degrees
    int16_t high; // degrees
};

constexpr int kHalfTurn = 180;      // degrees
constexpr int kFullTurn = 360;      // degrees
constexpr int kZenith = 90;         // degrees of elevation
constexpr int kTiltedHorizon = 180; // degrees of elevation: the far horizon, tilted over
constexpr AxisRange kManualAzimuth = {0, 359};
constexpr AxisRange kManualElevation = {0, 90};
constexpr AxisRange kCorrection = {-kCorrectionLimit, kCorrectionLimit};
constexpr int16_t kManualLineStep = 1;
constexpr int16_t kManualPageStep = 10;
constexpr int16_t kFollowLineStep = 1;
constexpr int16_t kFollowPageStep = 5;
constexpr int kCaptionSize = kAppTextSize + kTrackedNameSize;
constexpr int kCorrectionTextSize = 8;
constexpr int kSettingSize = 256; // the profile's "Rotator" value, the NUL included
constexpr const char* kNoRotator = "none";
constexpr const char* kErrorCaption = "PELIK: Error";
constexpr const char* kNoTimers = "No more timers available";

// The scroll bars' ranges and steps, set by the mode.
AxisRange azimuthRange = kManualAzimuth;
AxisRange elevationRange = kManualElevation;
int16_t lineStep = kManualLineStep;
int16_t pageStep = kManualPageStep;

TrackRotatorOpener rotatorOpener = nullptr;

bool Following() {
    return app.trackedSat != 0;
}

// The opposite direction: below 180 plus 180, else minus 180.
int TurnedAround(int azimuth) {
    return azimuth < kHalfTurn ? azimuth + kHalfTurn : azimuth - kHalfTurn;
}

int16_t AzimuthCommand(int azimuth) {
    const int turned = azimuth % kFullTurn;
    return static_cast<int16_t>(turned < 0 ? turned + kFullTurn : turned);
}

int16_t ElevationCommand(int elevation) {
    const int top = app.tilted ? kTiltedHorizon : kZenith;
    return static_cast<int16_t>(elevation < 0 ? 0 : elevation > top ? top : elevation);
}

uint32_t LayerMilliseconds() {
    return GetTickCount();
}

HWND Bar(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

void ShowDegrees(HWND dialog, int id, int16_t degrees) {
    SetDlgItemInt(dialog, id, static_cast<UINT>(degrees), TRUE);
}

void ShowCorrection(HWND dialog, int id, int16_t correction) {
    char text[kCorrectionTextSize];
    std::snprintf(text, sizeof text, "%+-2d", correction);
    SetDlgItemText(dialog, id, text);
}

void SetBarRanges(HWND dialog) {
    SetScrollRange(Bar(dialog, IDC_TRACK_AZIMUTH_BAR), SB_CTL, azimuthRange.low, azimuthRange.high,
                   TRUE);
    SetScrollRange(Bar(dialog, IDC_TRACK_ELEVATION_BAR), SB_CTL, elevationRange.low,
                   elevationRange.high, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Commanding the rotator.

void SendAzimuth(HWND dialog) {
    ShowDegrees(dialog, IDC_TRACK_AZIMUTH, app.antAzimuth);
    int a = app.antAzimuth;
    if (app.tilted) a = TurnedAround(a);
    int position = app.antAzimuth;
    if (!Following()) {
        MoveAzimuth(AzimuthCommand(a));
    } else {
        MoveAzimuth(AzimuthCommand(a + app.azOffset));
        ShowCorrection(dialog, IDC_TRACK_AZ_OFFSET, app.azOffset);
        position = app.azOffset;
    }
    SetScrollPos(Bar(dialog, IDC_TRACK_AZIMUTH_BAR), SB_CTL, position, TRUE);
}

void SendElevation(HWND dialog) {
    ShowDegrees(dialog, IDC_TRACK_ELEVATION, app.antElevation);
    const int e = app.tilted ? kTiltedHorizon - app.antElevation : app.antElevation;
    int position = 0;
    if (!Following()) {
        MoveElevation(ElevationCommand(e));
        position = elevationRange.high - app.antElevation; // the top of the bar is the zenith
    } else {
        MoveElevation(ElevationCommand(app.tilted ? e - app.elOffset : e + app.elOffset));
        ShowCorrection(dialog, IDC_TRACK_EL_OFFSET, app.elOffset);
        position = -app.elOffset;
    }
    SetScrollPos(Bar(dialog, IDC_TRACK_ELEVATION_BAR), SB_CTL, position, TRUE);
}

void SetManualMode(HWND dialog) {
    azimuthRange = kManualAzimuth;
    elevationRange = kManualElevation;
    lineStep = kManualLineStep;
    pageStep = kManualPageStep;
    SetBarRanges(dialog);
    SetDlgItemText(dialog, IDC_TRACK_AZ_OFFSET, "");
    SetDlgItemText(dialog, IDC_TRACK_EL_OFFSET, "");
    SendAzimuth(dialog);
    SendElevation(dialog);
}

void SetFollowMode(HWND dialog) {
    azimuthRange = kCorrection;
    elevationRange = kCorrection;
    lineStep = kFollowLineStep;
    pageStep = kFollowPageStep;
    SetBarRanges(dialog);
    SendAzimuth(dialog);
    SendElevation(dialog);
}

// ---------------------------------------------------------------------------------------------
// Messages.

// Starts in manual mode where the antenna stands. An elevation read back above the zenith
// means the antenna is tilted over: the same direction is then shown by the opposite azimuth
// and the mirrored elevation.
BOOL InitTrackDialog(HWND dialog) {
    app.antAzimuth = 0;
    app.antElevation = 0;
    app.tilted = false;
    const int16_t azimuth = ReadAzimuth();
    if (azimuth >= 0) app.antAzimuth = azimuth;
    const int16_t elevation = ReadElevation();
    if (elevation >= 0) {
        app.antElevation = elevation;
        if (elevation > kZenith) {
            app.tilted = true;
            app.antElevation = static_cast<int16_t>(kTiltedHorizon - elevation);
            app.antAzimuth = static_cast<int16_t>(TurnedAround(app.antAzimuth));
        }
    }
    SetManualMode(dialog);
    CheckDlgButton(dialog, IDC_TRACK_TILTED, app.tilted ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Reads a typed number of degrees; false when it does not read or lies outside `range`.
bool ReadDegrees(HWND dialog, int id, AxisRange range, int16_t* degrees) {
    BOOL translated = FALSE;
    const int typed = static_cast<int>(GetDlgItemInt(dialog, id, &translated, TRUE));
    if (!translated || typed < range.low || typed > range.high) return false;
    *degrees = static_cast<int16_t>(typed);
    return true;
}

void TakeTypedPosition(HWND dialog) {
    if (Following()) return;
    int16_t degrees = 0;
    if (ReadDegrees(dialog, IDC_TRACK_AZIMUTH, azimuthRange, &degrees)) {
        app.antAzimuth = degrees;
        SendAzimuth(dialog);
    }
    if (ReadDegrees(dialog, IDC_TRACK_ELEVATION, elevationRange, &degrees)) {
        app.antElevation = degrees;
        SendElevation(dialog);
    }
}

void EndTracking(HWND dialog) {
    KillTimer(dialog, TIMER_STATUS);
    DestroyWindow(dialog);
    app.trackDialog = 0;
}

void ToggleTilted(HWND dialog) {
    const bool marked = IsDlgButtonChecked(dialog, IDC_TRACK_TILTED) == BST_CHECKED;
    CheckDlgButton(dialog, IDC_TRACK_TILTED, marked ? BST_UNCHECKED : BST_CHECKED);
    app.tilted = !marked;
    SendAzimuth(dialog);
    SendElevation(dialog);
}

BOOL TrackCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    switch (id) {
    case IDOK: TakeTypedPosition(dialog); break;
    case IDCANCEL: EndTracking(dialog); break;
    case IDC_TRACK_TILTED:
        if (HIWORD(lParam) == BN_CLICKED) ToggleTilted(dialog);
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
    switch (code) {
    case SB_LINEUP:
        if (p - lineStep >= lo) return p - lineStep;
        return wraps ? hi : lo;
    case SB_LINEDOWN:
        if (p + lineStep <= hi) return p + lineStep;
        return wraps ? lo : hi;
    case SB_PAGEUP:
        if (p - pageStep >= lo) return p - pageStep;
        return wraps ? hi + p - lo - pageStep + 1 : lo;
    case SB_PAGEDOWN:
        if (p + pageStep <= hi) return p + pageStep;
        return wraps ? lo - hi + p + pageStep - 1 : hi;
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
        const int position = NewBarPosition(code, p, elevationRange, false, thumb);
        if (!Following())
            app.antElevation = static_cast<int16_t>(elevationRange.high - position);
        else
            app.elOffset = static_cast<int16_t>(-position);
        SendElevation(dialog);
    } else if (id == IDC_TRACK_AZIMUTH_BAR) {
        const int position = NewBarPosition(code, p, azimuthRange, true, thumb);
        if (!Following())
            app.antAzimuth = static_cast<int16_t>(position);
        else
            app.azOffset = static_cast<int16_t>(position);
        SendAzimuth(dialog);
    }
    return TRUE;
}

BOOL ShowAntennaStatus(HWND dialog, WPARAM timer) {
    if (timer != TIMER_STATUS) return FALSE;
    SetDlgItemText(dialog, IDC_TRACK_STATUS, AntennaStatusText());
    return TRUE;
}

BOOL FollowSatellite(HWND dialog, WPARAM satellite) {
    // A window destroyed after the message was posted is no satellite to follow.
    app.trackedSat = IsWindow(HWND(satellite)) ? HWND(satellite) : HWND{};
    char name[kTrackedNameSize] = "";
    if (app.trackedSat != 0) GetWindowText(app.trackedSat, name, kTrackedNameSize);
    char caption[kCaptionSize];
    FillPlaceholder(app.msgTracking, name, caption, kCaptionSize);
    if (app.trackedSat != 0)
        SetFollowMode(dialog);
    else
        SetManualMode(dialog);
    SetWindowText(dialog, caption);
    return TRUE;
}

// Below the horizon the antenna waits at elevation 0. A position the model could not compute
// (NaN) is no direction: the elevation then waits at 0 too, and the azimuth stays.
BOOL UpdateFromSatellite(HWND dialog) {
    if (app.trackedSat == 0) return TRUE;
    const LockedSatRecord sat(app.trackedSat);
    if (!sat) return TRUE;
    const double elevation = sat->state.elevation;
    const double azimuth = sat->state.azimuth;
    app.antElevation = elevation > 0.0 ? static_cast<int16_t>(std::fmin(elevation, kZenith)) : 0;
    if (azimuth >= 0.0 && azimuth <= kFullTurn) app.antAzimuth = static_cast<int16_t>(azimuth);
    SendAzimuth(dialog);
    SendElevation(dialog);
    return TRUE;
}

// The dialog is destroyed by End and with its owner at the program's end; either way its
// interface is closed and the dialog is known to be gone.
BOOL TrackDialogDestroyed(HWND dialog) {
    KillTimer(dialog, TIMER_STATUS);
    ShutdownRotator();
    if (app.trackDialog == dialog) app.trackDialog = 0;
    return FALSE;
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

void SetTrackRotatorOpener(TrackRotatorOpener opener) {
    rotatorOpener = opener;
}

Rotator OpenProfileRotator() {
    char value[kSettingSize] = "";
    GetProfileString(kRotatorSection, kRotatorKey, kNoRotator, value, kSettingSize);
    const RotatorSetting setting = ParseRotatorSetting(value);
    if (!setting.ok) {
        ReportRotatorError(value, setting.error);
        return Rotator{nullptr, nullptr};
    }
    std::string reason;
    const Rotator rotator = OpenRotator(setting.config, LayerMilliseconds, &reason);
    if (rotator.backend == nullptr && setting.config.kind != RotatorKind::NONE)
        ReportRotatorError(value, reason.empty() ? "it cannot be opened" : reason);
    return rotator;
}

void ForgetTrackedSat(HWND satellite) {
    if (satellite == 0 || satellite != app.trackedSat) return;
    if (app.trackDialog != 0)
        FollowSatellite(app.trackDialog, 0);
    else
        app.trackedSat = 0;
}

int OpenTrackDialog() {
    if (app.trackDialog != 0) return 1;
    app.trackedSat = 0;
    UseRotator(rotatorOpener != nullptr ? rotatorOpener() : OpenProfileRotator());
    const HWND dialog = CreateDialog(app.instance, MAKEINTRESOURCE(kTrackDialog), app.mainWindow,
                                     TrackDialogProcedure());
    if (dialog == 0) {
        app.trackDialog = 0;
        ShutdownRotator();
        return 0;
    }
    app.trackDialog = dialog;
    SendMessage(dialog, WM_TIMER, TIMER_STATUS, 0);
    if (SetTimer(dialog, TIMER_STATUS, kStatusPeriodMs) == 0) {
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
    case WM_TIMER: return ShowAntennaStatus(dialog, wParam);
    case WM_SAT_SELECT: return FollowSatellite(dialog, wParam);
    case WM_SAT_UPDATE: return UpdateFromSatellite(dialog);
    case WM_DESTROY: return TrackDialogDestroyed(dialog);
    default: return FALSE;
    }
}
