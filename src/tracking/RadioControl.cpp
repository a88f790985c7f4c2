// Radio tuning: the Options item switches it on and off; while it is on, every update tunes
// the radio to the selected satellite (RadioTuning.h) through rigctld (RigctldLink.h), and the
// main window's timer polls the link, which sends what is due. Another satellite, or another
// mode at a phase boundary, is sent at once whatever the step; switching off sends the mode's
// frequencies without correction, so the radio is left on the dial values, and closes the link once
// they are out.
#include "tracking/RadioControl.h"

#include <cmath>
#include <cstring>
#include <string>

#include "model/Observer.h"
#include "resources/program/CommandIds.h"
#include "state/AppState.h"
#include "state/ProgramParts.h"
#include "state/SatRecords.h"
#include "tracking/ProfileSetting.h"
#include "tracking/RadioSetting.h"
#include "tracking/RadioTuning.h"
#include "tracking/RigctldLink.h"
#include "tracking/RotatorSetting.h"
#include "win/Windows.h"

namespace {

constexpr UINT kRadioPollMs = 100;     // ms: an answer is taken within this
constexpr int64_t kSwitchOffMs = 3000; // ms the last values may take to go out
constexpr const char* kErrorCaption = "PELIK: Error";
constexpr const char* kNoTimers = "No more timers available";

// The mode a tuning was made for: a change at a phase boundary is sent at once.
struct ModeKey {
    bool hasMode;
    char name[kModeNameSize];
    uint16_t phaseFrom; // phase units
    uint16_t phaseTo;   // phase units
    bool operator==(const ModeKey& other) const {
        return hasMode == other.hasMode && std::strcmp(name, other.name) == 0 &&
               phaseFrom == other.phaseFrom && phaseTo == other.phaseTo;
    }
};

// What radio tuning keeps from one message to the next.
struct RadioState {
    bool tuningOn = false;
    bool closing = false; // switched off; the last values are going out
    int64_t closeBy = 0;  // ns, links' clock: when a closing link is closed regardless
    bool linkOpen = false;
    RigctldLink rig;
    HWND tunedSat = 0; // the satellite tuned for last
    ModeKey tunedMode{};
    std::string status;      // what RadioStatusText gives now
    std::string statusShown; // what the info strip was last asked to show
};
constexpr RadioState& radio = programPart<RadioState>.value;

// Registered by every start of the program, like the display's hooks.
constexpr RadioHooks& hooks = programPart<RadioHooks>.value;

void ReportRadioError(const std::string& value, const std::string& reason) {
    const std::string text =
        "The radio \"" + value + "\" cannot be used: " + reason + "\nRadio tuning stays off.";
    MessageBox(app.mainWindow, text.c_str(), kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void CloseLink() {
    if (radio.linkOpen) CloseRigctldLink(&radio.rig);
    radio.rig = RigctldLink{};
    radio.linkOpen = false;
    radio.closing = false;
    KillTimer(app.mainWindow, TIMER_RADIO);
}

// The frequencies for the selected satellite now: the active mode's downlink and uplink, or
// the receive frequency without a mode, each corrected by itself times the range rate over
// the speed of light (none when `nominal`). False when there is nothing to tune to: no
// satellite, or a transponder that is off.
bool TuningNow(bool nominal, RadioTuning* tuning, ModeKey* key) {
    if (app.selectedSat == 0) return false;
    const LockedSatRecord sat(app.selectedSat);
    if (!sat) return false;
    ModeEntry mode{};
    *key = ModeKey{};
    key->hasMode =
        sat->elements.modeTable != 0 &&
        FindModeForPhase(&mode, &sat->elements, static_cast<uint16_t>(sat->state.phase)) != 0;
    double downlink = receiveFrequency;
    double uplink = 0;
    double reference = receiveFrequency; // MHz the Doppler shift was computed for
    if (key->hasMode) {
        std::memcpy(key->name, mode.name, sizeof key->name);
        key->phaseFrom = mode.phaseFrom;
        key->phaseTo = mode.phaseTo;
        downlink = mode.downlink;
        uplink = mode.uplink;
        reference = mode.kind == MODE_KIND_R ? std::fabs(uplink - downlink) : uplink + downlink;
    }
    const double ratio = nominal ? 0 : RangeRateRatio(sat->state.doppler, reference);
    if (key->hasMode && mode.kind == MODE_KIND_OFF) return false;
    *tuning = TuneFor(downlink, uplink, ratio);
    return true;
}

void ShowStatus() {
    const std::string shown = RadioStatusText();
    if (shown != radio.statusShown && hooks.statusChanged != nullptr) hooks.statusChanged();
    radio.statusShown = shown;
}

void Tune(bool force) {
    RadioTuning tuning{};
    ModeKey key{};
    const HWND satellite = app.selectedSat;
    if (!TuningNow(false, &tuning, &key)) {
        radio.tunedSat = satellite;
        return;
    }
    force = force || satellite != radio.tunedSat || !(key == radio.tunedMode);
    radio.tunedSat = satellite;
    radio.tunedMode = key;
    TuneRigctldLink(&radio.rig, tuning.receiveHz, tuning.transmits ? tuning.transmitHz : 0, force);
}

void SwitchOff() {
    radio.tuningOn = false;
    CheckMenuItem(GetMenu(app.mainWindow), IDM_RADIO_TUNING, MF_UNCHECKED);
    RadioTuning tuning{};
    ModeKey key{};
    if (radio.rig.link.state == HamlibState::UP && TuningNow(true, &tuning, &key)) {
        TuneRigctldLink(&radio.rig, tuning.receiveHz, tuning.transmits ? tuning.transmitHz : 0,
                        true);
        radio.closing = true;
        radio.closeBy = DeadlineAfter(kSwitchOffMs);
    } else {
        CloseLink();
    }
    ShowStatus();
}

void SwitchOn() {
    CloseLink();
    const std::string value = ProfileSetting(kRadioKey);
    const std::string step = ProfileSetting(kRadioStepKey);
    const RadioSetting setting = ParseRadioSetting(value.c_str(), step.c_str());
    const std::string shown = value.empty() ? "none" : value;
    if (!setting.ok) return ReportRadioError(shown, setting.error);
    if (setting.none)
        return ReportRadioError(shown, "no radio is set (Radio=rigctld:HOST:PORT in the profile)");
    // A host name is looked up by the link in the background: nothing here waits on it.
    SetUpRigctldLink(&radio.rig, setting.host, setting.port, PeerName(setting.host, setting.port),
                     setting.stepHz);
    radio.linkOpen = true;
    if (SetTimer(app.mainWindow, TIMER_RADIO, kRadioPollMs) == 0) {
        CloseLink();
        MessageBox(0, kNoTimers, nullptr, MB_ICONHAND);
        return;
    }
    radio.tuningOn = true;
    radio.tunedSat = 0;
    CheckMenuItem(GetMenu(app.mainWindow), IDM_RADIO_TUNING, MF_CHECKED);
    Tune(true);
    ShowStatus();
}

} // namespace

void SetRadioHooks(const RadioHooks& newHooks) {
    hooks = newHooks;
}

void ToggleRadioTuning() {
    if (radio.tuningOn)
        SwitchOff();
    else
        SwitchOn();
}

void TuneRadio() {
    if (!radio.tuningOn) return;
    Tune(false);
    ShowStatus();
}

void PollRadio() {
    if (!radio.linkOpen) return;
    if (radio.closing) {
        PollRigctldLink(&radio.rig);
        if (RigctldLinkSettled(&radio.rig) || radio.rig.link.state != HamlibState::UP ||
            LinkNowNs() >= radio.closeBy)
            CloseLink();
        return;
    }
    if (radio.tuningOn && app.selectedSat != radio.tunedSat)
        Tune(true);
    else
        PollRigctldLink(&radio.rig);
    ShowStatus();
}

const char* RadioStatusText() {
    radio.status = radio.tuningOn ? RigctldLinkStatus(&radio.rig) : "";
    return radio.status.c_str();
}

void ShutdownRadio() {
    radio.tuningOn = false;
    CloseLink();
}
