// The alerts' settings from the profile, the satellites watched, and what a due alert does.
#include "shell/Alerts.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "model/TimeBase.h"
#include "shell/AlertLaunch.h"
#include "shell/AlertWatch.h"
#include "state/AppState.h"
#include "state/ProgramParts.h"
#include "win/Windows.h"

namespace {

constexpr int kCommandSize = 512;
constexpr int kTextSize = 256;
constexpr int kFieldSize = 64; // an ISO time or a number, with room for any int fields

struct AlertState {
    bool read = false; // the profile's keys are read, once, at the first look
    AlertSettings settings;
    char command[kCommandSize] = "";
    bool allShown = false;
    AlertWatch watch;
};

constexpr AlertState& alerts = programPart<AlertState>.value;

void ReadSettings() {
    alerts.read = true;
    const int minutes = GetProfileInt(app.appName, "AlertMinutes", 0);
    alerts.settings.minutes =
        minutes < 0 ? 0 : (minutes > kMaxAlertMinutes ? kMaxAlertMinutes : minutes);
    alerts.settings.atLos = GetProfileInt(app.appName, "AlertAtLos", 0) == 1;
    GetProfileString(app.appName, "AlertCommand", "", alerts.command, kCommandSize);
}

// "YYYY-MM-DDTHH:MM:SSZ" of `t`, s since 1970 UTC.
void FormatIso(char* text, std::size_t size, double t) {
    BrokenDownTime at;
    ClockFromSeconds(&at, static_cast<int32_t>(std::floor(t)) + TimeZoneOffset());
    std::snprintf(text, size, "%04d-%02d-%02dT%02d:%02d:%02dZ", at.year + 1900, at.month + 1,
                  at.day, at.hour, at.minute, at.second);
}

// `now`: s since 1970 UTC, the program time of the alert.
void Announce(const AlertEvent& event, double now) {
    char when[kFieldSize];
    FormatIso(when, sizeof when, event.atLos ? event.pass.losTime : event.pass.aosTime);
    char highest[kFieldSize];
    std::snprintf(highest, sizeof highest, "%.1f", event.pass.maxElevation);
    if (alerts.command[0] != '\0') {
        const char* los[] = {event.name, when, highest, "LOS", nullptr};
        const char* aos[] = {event.name, when, highest, nullptr};
        LaunchAlertCommand(alerts.command, event.atLos ? los : aos);
    }
    char summary[kTextSize];
    char body[kTextSize + 2 * kFieldSize];
    if (event.atLos) {
        std::snprintf(summary, sizeof summary, "%s: LOS", event.name);
        std::snprintf(body, sizeof body, "LOS %s at azimuth %.0f", when, event.pass.losAzimuth);
    } else {
        // A look that came late (the program started a few minutes before the AOS) says
        // the minutes there are.
        const double left = std::ceil((event.pass.aosTime - now) / 60);
        std::snprintf(summary, sizeof summary, "%s: AOS in %.0f min", event.name,
                      left < 1 ? 1 : left);
        std::snprintf(body, sizeof body, "AOS %s at azimuth %.0f, highest %s deg", when,
                      event.pass.aosAzimuth, highest);
    }
    SendDesktopNotice(summary, body);
}

} // namespace

void CheckAlerts() {
    if (!alerts.read) ReadSettings();
    if (alerts.settings.minutes <= 0 && !alerts.settings.atLos) return;
    if (!app.realTime) return;
    std::vector<SatId> sats;
    if (alerts.allShown)
        sats.assign(app.shownSats, app.shownSats + app.shownCount);
    else if (app.selectedSat != kNoSat)
        sats.push_back(app.selectedSat);
    std::vector<AlertEvent> due;
    const double now = ClockToSeconds(&programClock.brokenDown);
    WatchPasses(&alerts.watch, alerts.settings, sats.data(), static_cast<int>(sats.size()), now,
                &due);
    for (const AlertEvent& event : due)
        Announce(event, now);
}

void SetAlertForAllShown(bool on) {
    alerts.allShown = on;
}

bool AlertForAllShown() {
    return alerts.allShown;
}
