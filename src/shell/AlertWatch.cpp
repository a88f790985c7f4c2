// The passes watched for alerts, each found with the model's pass finder.
#include "shell/AlertWatch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/ModelPasses.h"

namespace {

// Searches from different times find a pass's AOS a few hundredths of a second apart; two
// passes of one satellite are always more than this apart.
constexpr double kSamePass = 60; // s

bool Fired(const AlertWatch& watch, SatId sat, const Pass& pass, bool atLos) {
    return std::any_of(watch.fired.begin(), watch.fired.end(), [&](const FiredAlert& f) {
        return f.sat == sat && std::fabs(f.aos - pass.aosTime) < kSamePass && f.atLos == atLos;
    });
}

void Fire(AlertWatch* watch, const WatchedPass& w, const SatRecord* record, bool atLos,
          std::vector<AlertEvent>* due) {
    watch->fired.push_back(FiredAlert{w.sat, w.pass.aosTime, w.pass.losTime, atLos});
    AlertEvent event = {};
    event.atLos = atLos;
    event.sat = w.sat;
    std::snprintf(event.name, sizeof event.name, "%s", record->elements.name);
    event.pass = w.pass;
    due->push_back(event);
}

// The satellite's pass under way at `now` or its next one.
void Search(WatchedPass* w, const SatRecord* record, double now) {
    w->record = record;
    w->from = now;
    w->until = now + kAlertSearch;
    w->found = false;
    std::vector<Pass> found;
    FindRecordPasses(record, now, now + kAlertSearch, 0, &found);
    for (const Pass& pass : found) {
        if (pass.losTime < now) continue;
        w->found = true;
        w->pass = pass;
        w->until = pass.losTime;
        return;
    }
}

void Watch(AlertWatch* watch, const AlertSettings& settings, WatchedPass* w, double now,
           int* searches, std::vector<AlertEvent>* due) {
    const SatRecord* record = SatRecordOf(w->sat);
    if (record == nullptr) return;
    // The LOS of the pass held is reached: its alert, then the next pass.
    if (w->record == record && w->found && now >= w->pass.losTime && now >= w->from) {
        if (settings.atLos && !Fired(*watch, w->sat, w->pass, true))
            Fire(watch, *w, record, true, due);
    }
    if (w->record != record || now < w->from || now >= w->until) {
        if (*searches <= 0) return; // at the next look
        --*searches;
        Search(w, record, now);
    }
    if (!w->found || settings.minutes <= 0) return;
    const double lead = settings.minutes * 60.0;
    // A pass already under way when it was found has missed its time before AOS.
    if (now >= w->pass.aosTime - lead && now < w->pass.aosTime &&
        !Fired(*watch, w->sat, w->pass, false))
        Fire(watch, *w, record, false, due);
}

} // namespace

void WatchPasses(AlertWatch* watch, const AlertSettings& settings, const SatId* sats, int count,
                 double now, std::vector<AlertEvent>* due) {
    std::vector<WatchedPass> kept;
    for (int i = 0; i < count; ++i) {
        const auto held = std::find_if(watch->watched.begin(), watch->watched.end(),
                                       [&](const WatchedPass& w) { return w.sat == sats[i]; });
        kept.push_back(
            held != watch->watched.end() ? *held : WatchedPass{sats[i], nullptr, 0, 0, false, {}});
    }
    watch->watched.swap(kept);
    int searches = kAlertSearchesPerLook;
    for (WatchedPass& w : watch->watched)
        Watch(watch, settings, &w, now, &searches, due);
    // A fired pass is forgotten once its LOS is long past: no search finds it again.
    std::erase_if(watch->fired, [&](const FiredAlert& f) { return f.los + kAlertSearch < now; });
}
