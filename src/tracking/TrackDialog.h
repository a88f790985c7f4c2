// The tracking dialog (TRACKDLG, dialog 5): a small modeless window owned by the main window,
// from which the user drives the antenna rotator through the rotator port (RotatorPort.h).
//
// Manual mode: the azimuth and elevation are typed into two edits to the tenth of a degree
// (taken on OK; the register interfaces get the whole degrees) or set with two scroll bars;
// the vertical bar's top is the zenith. Follow mode: the edits show the followed satellite's
// azimuth and elevation at every update, and the bars set a correction of up to 20 degrees on
// each axis. In a pass the antenna is commanded where the satellite will be half a command
// interval on (the time it takes to move by the rotator's threshold), and in real time a
// rotator with a threshold goes on after it between two updates; below the horizon the
// antenna is sent once to where the next pass rises, or to the park position while that pass
// is far (RotatorPark, RotatorParkAfter), and waits. A pass that would turn round at an
// azimuth stop is followed tilted over when the rotator turns over the zenith and that
// avoids the turn. "TILTED" serves rotators whose elevation axis turns over the
// zenith to 180 degrees: the antenna then reaches a direction by the opposite azimuth and the
// mirrored elevation. A timer shows the rotator's status every 2 seconds; below it, the
// position commanded and the one the rotator reports, and the reason of a fault.
//
// The satellite windows post WM_SAT_SELECT (follow the satellite whose id is in lParam, or
// kNoSat: back to manual mode)
// and WM_SAT_UPDATE (the followed satellite has new values) to the dialog.
//
// The interface behind the port is opened when the dialog opens, from the profile's "Rotator"
// setting (RotatorSetting.h), and closed when the dialog is destroyed. One that fails to open
// is tried again at every status refresh while the dialog stays open. A rotctld's host name
// is looked up by its link on a thread of its own, the first time included, so that a slow
// or silent name server never holds the window: until it answers the fault line says
// "looking up HOST...", and a name it does not know is said there and looked up again.
//
// Start reading at OpenTrackDialog in TrackDialog.cpp, then TRACKDLG.
#pragma once

#include <cstdint>

#include "model/SatCatalogue.h"
#include "tracking/RotatorBackend.h"
#include "tracking/TrackLaw.h"
#include "win/Types.h"

constexpr UINT TIMER_STATUS = 3;         // the dialog's status timer
constexpr UINT kStatusPeriodMs = 2000;   // ms between two status refreshes
constexpr UINT TIMER_LINK = 4;           // the dialog's timer polling a network rotator
constexpr UINT kLinkPeriodMs = 100;      // ms between two polls of a network rotator's link
constexpr int16_t kCorrectionLimit = 20; // degrees, the most a correction turns either way
constexpr int kTrackedNameSize = 80;     // the followed satellite's name, the NUL included

// Opens the tracking dialog unless it is open. Returns 1 on success, 0 on failure.
int OpenTrackDialog();
// The dialog procedure of the tracking dialog (dialog 5).
BOOL TRACKDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Whether the open dialog follows the Sun or the Moon (its "Sun" and "Moon" buttons; a second
// press, or a satellite to follow, ends it): it then takes WM_SAT_UPDATE at every update of
// the program clock, which the main window posts it.
bool TrackFollowsBody();

// A satellite is leaving the catalogue: the tracking dialog stops following it.
void ForgetTrackedSat(SatId satellite);

// Where the dialog gets its interface when it opens. By default it is the one the profile's
// "Rotator" setting names (OpenProfileRotator); another opener (null: the default again)
// puts a different one in its place until ResetProgramState. What an opener returns is
// closed with the dialog.
using TrackRotatorOpener = Rotator (*)();
void SetTrackRotatorOpener(TrackRotatorOpener opener);

// The direction the dialog commands, before correction and tilt: to the tenth when set by hand,
// the followed satellite's own when following. TrackSettings holds its whole degrees, cut
// toward zero, set with it; the register interfaces get those, rotctld this.
TrackDirection TrackedDirection();

// What the dialog shows and commands from: the direction's whole degrees (without correction
// and tilt), the corrections of follow mode (kept while the dialog is closed) and "TILTED".
struct TrackSettings {
    int16_t azimuth = 0;   // degrees
    int16_t elevation = 0; // degrees
    int16_t azOffset = 0;  // degrees, the azimuth correction of follow mode
    int16_t elOffset = 0;  // degrees, the elevation correction of follow mode
    bool tilted = false;   // the "TILTED" check box
};
TrackSettings TrackedSettings();

// Opens the interface of the profile's "Rotator" setting (section "PELIK", default none). A
// value that cannot be used, or an interface that fails to open, is shown in one message box
// with the reason, and gives no rotator. The simulated interface runs on the window layer's clock.
Rotator OpenProfileRotator();
