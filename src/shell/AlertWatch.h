// Alerts before AOS: which passes of the watched satellites are due for an alert at a time of
// the program clock. Each watched satellite's next pass is found once with the pass finder and
// kept until it ends; a pass alerts at most once before its AOS and once at its LOS, however
// often the selection changes in between.
#pragma once

#include <cstddef>
#include <vector>

#include "model/Passes.h"
#include "model/SatCatalogue.h"
#include "model/SatRecord.h"

// How far ahead a satellite's next pass is looked for, s; a search that finds none is not
// repeated before that time has run out.
constexpr double kAlertSearch = 2 * 86400.0;
// Satellites searched at most in one look, so that showing a thousand satellites with alerts
// for all of them spreads the searches (a quarter of a millisecond each) over a few steps
// rather than holding the window up at one.
constexpr int kAlertSearchesPerLook = 64;

struct AlertSettings {
    int minutes = 0;    // min before AOS, 0: no alert before AOS
    bool atLos = false; // an alert at LOS as well
};

struct AlertEvent {
    bool atLos; // the LOS alert, else the one before AOS
    SatId sat;
    char name[kSatNameSize]; // the satellite's name
    Pass pass;
};

// One watched satellite and its pass.
struct WatchedPass {
    SatId sat;
    const void* record; // the record searched, to notice a reloaded set
    double from;        // s since 1970 UTC, the search's start
    double until;       // s since 1970 UTC, after which to search again
    bool found;         // a pass is held
    Pass pass;
};

// A pass that has alerted: the satellite and its AOS.
struct FiredAlert {
    SatId sat;
    double aos; // s since 1970 UTC
    double los; // s since 1970 UTC, after which the entry can go
    bool atLos;
};

struct AlertWatch {
    std::vector<WatchedPass> watched;
    std::vector<FiredAlert> fired;
};

// Brings `watch` to `now` (s since 1970 UTC) for the `count` satellites of `sats` and appends
// to `due` the alerts that fall due: before AOS once `now` is within settings.minutes of the
// AOS of a pass that has not begun, at LOS once `now` has reached the LOS of a pass that was
// watched before it ended. Satellites no longer in `sats` stop being watched; those beyond
// kAlertSearchesPerLook needing a search are searched at a later look.
void WatchPasses(AlertWatch* watch, const AlertSettings& settings, const SatId* sats, int count,
                 double now, std::vector<AlertEvent>* due);
