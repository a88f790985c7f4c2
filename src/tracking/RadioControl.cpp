// Radio tuning: the Options item switches it on and off; while it is on the radio is
// corrected through rigctld (RigctldLink.h) for the selected satellite at the present moment:
// in real time every RadioCycle on the millisecond, in simulation at every update on the
// program clock, with the range rate at that moment (SatPosition.h), never a mean over a step.
// The main window's timer polls the link, which sends what is due and reads the dials; a dial
// the operator turned becomes the new spot once it has been still (RadioDial.h, RadioSpot.h),
// kept per satellite and mode for the next pass (RadioSpots.h). Another satellite, or another
// mode at a phase boundary, is sent at once with its radio mode and tone; switching off sends
// the spot's frequencies without correction, so the radio is left on the dial values, and
// closes the link once they are out.
#include "tracking/RadioControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/Observer.h"
#include "model/SatPosition.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "state/AppState.h"
#include "state/ProgramParts.h"
#include "tracking/ProfileSetting.h"
#include "tracking/RadioDial.h"
#include "tracking/RadioSetting.h"
#include "tracking/RadioSpot.h"
#include "tracking/RadioSpots.h"
#include "tracking/RadioTuning.h"
#include "tracking/RigctldLink.h"
#include "tracking/RotatorSetting.h"
#include "win/Kernel.h"
#include "win/Windows.h"

namespace {

constexpr UINT kRadioPollMs = 100;     // ms: an answer is taken within this
constexpr int64_t kSwitchOffMs = 3000; // ms the last values may take to go out
constexpr double kLightKmPerS = 299792.5; // the speed of light of the program's Doppler shift
constexpr double kMsPerSecond = 1000.0;
constexpr int kToneTenths = 10;
constexpr const char* kErrorCaption = "PELIK: Error";
constexpr const char* kNoTimers = "No more timers available";
constexpr const char* kOutside = "outside the passband";
// Between two cycles the shift may move faster than the cycle follows: near a low pass's
// culmination it changes by over 100 Hz a second at 70 cm. A correction that has drifted by
// more than this from the present moment's is sent at the next poll, so that the radio stays
// within about this plus a poll's drift of the satellite whatever the cycle.
constexpr int64_t kRetuneHz = 5;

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

// What the radio is to do for the selected satellite at one moment.
struct Moment {
    ModeKey key;
    ModeEntry mode;
    RadioPlan plan;
    double ratio; // range rate over c, positive while approaching
    bool off;     // a transponder that is off: nothing to tune to
};

// What radio tuning keeps from one message to the next.
struct RadioState {
    bool tuningOn = false;
    bool closing = false; // switched off; the last values are going out
    int64_t closeBy = 0;  // ns, links' clock: when a closing link is closed regardless
    bool linkOpen = false;
    RigctldLink rig;
    RadioSetting setting{};
    SatId tunedSat = kNoSat; // the satellite tuned for last
    ModeKey tunedMode{};
    std::string satName;     // its name, for the kept spots
    RadioPlan plan{};
    RadioSpot spot{};
    double ratio = 0;        // at the last correction
    DialWatch dials[2];      // receive and transmit
    uint32_t readsSeen = 0;  // the link's read rounds taken
    int64_t nextCycleMs = 0; // ms since 1970, real time: when the next correction is due
    int64_t shown[2] = {};   // Hz, what the radio was last set to (the strip's Dn and Up)
    int64_t stripShows[2] = {}; // Hz, what the info strip was last asked to show of them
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

// In real time, while the clock runs, the present moment to the millisecond; else the
// program time.
double PresentSeconds() {
    if (app.realTime && app.running) return static_cast<double>(LayerTimeMs()) / kMsPerSecond;
    return static_cast<double>(ClockToSeconds(&programClock.brokenDown));
}

// The selected satellite at `t`: its mode there and the range rate. False without one.
bool MomentAt(double t, Moment* moment) {
    const SatRecord* sat = SatRecordOf(app.selectedSat);
    if (sat == nullptr) return false;
    *moment = Moment{};
    SatRecord copy = *sat;
    ComputeRecordViewAt(&copy, t, false);
    ModeKey& key = moment->key;
    key.hasMode =
        copy.elements.modeTable != 0 &&
        FindModeForPhase(&moment->mode, &copy.elements, static_cast<uint16_t>(copy.state.phase)) !=
            0;
    if (key.hasMode) {
        std::memcpy(key.name, moment->mode.name, sizeof key.name);
        key.phaseFrom = moment->mode.phaseFrom;
        key.phaseTo = moment->mode.phaseTo;
        moment->plan = PlanOfMode(moment->mode);
        moment->off = moment->mode.kind == MODE_KIND_OFF;
    } else {
        moment->plan = PlanOfReceive(receiveFrequency);
    }
    const double rate = RangeRateAt(sat, t);
    moment->ratio = std::isfinite(rate) ? rate / kLightKmPerS : 0;
    return true;
}

std::string SpotModeName() {
    return radio.tunedMode.hasMode ? radio.tunedMode.name : "";
}

RadioFrame Frame() {
    return RadioFrame{radio.setting.downLoHz, radio.setting.upLoHz, radio.setting.offsetHz};
}

// The sideband the uplink of an inverting transponder needs: the other one.
std::string TransmitModeOf(const ModeEntry& mode) {
    const std::string name = mode.radioMode;
    if (mode.kind != MODE_KIND_R) return name;
    if (name == "USB") return "LSB";
    if (name == "LSB") return "USB";
    return name;
}

// A new satellite or mode: its kept spot (else the passband's centre), its radio mode.
void TakeNewMode(const Moment& moment) {
    const SatRecord* sat = SatRecordOf(app.selectedSat);
    radio.satName = sat != nullptr ? sat->elements.name : "";
    radio.tunedMode = moment.key;
    radio.plan = moment.plan;
    radio.spot = CentreSpot(moment.plan);
    LoadRadioSpot(kRadioSpotFile, radio.satName, SpotModeName(), &radio.spot);
    radio.dials[0] = DialWatch{};
    radio.dials[1] = DialWatch{};
    radio.rig.hold = false;
    const ModeEntry& mode = moment.mode;
    const int tone =
        moment.key.hasMode ? static_cast<int>(std::lround(mode.toneHz * kToneTenths)) : 0;
    SetRigctldMode(&radio.rig, moment.key.hasMode ? mode.radioMode : "",
                   moment.key.hasMode ? TransmitModeOf(mode) : "", tone);
}

// Sets the radio for the selected satellite at the moment `moment` worked out, false when it
// has none; `nominal`: without Doppler correction.
void TuneFor(const Moment& moment, bool known, bool force, bool nominal) {
    const SatId satellite = app.selectedSat;
    if (!known) {
        radio.tunedSat = satellite;
        return;
    }
    if (moment.off) {
        radio.tunedSat = satellite;
        radio.tunedMode = moment.key;
        return;
    }
    const bool changed = satellite != radio.tunedSat || !(moment.key == radio.tunedMode);
    if (changed) TakeNewMode(moment);
    radio.tunedSat = satellite;
    radio.ratio = nominal ? 0 : moment.ratio;
    const RadioTuning tuning = TuneSpot(radio.plan, radio.spot, radio.ratio, Frame());
    radio.shown[0] = tuning.receiveHz;
    radio.shown[1] = tuning.transmits ? tuning.transmitHz : 0;
    TuneRigctldLink(&radio.rig, radio.shown[0], radio.shown[1], force || changed);
}

// Sets the radio for the selected satellite at `t`.
void TuneAt(double t, bool force, bool nominal) {
    Moment moment{};
    const bool known = MomentAt(t, &moment);
    TuneFor(moment, known, force, nominal);
}

// Whether the frequencies the radio was set to lie more than kRetuneHz from those of the
// moment `t`, worked out into `moment`, for the satellite and mode they were set for.
bool Drifted(double t, Moment* moment) {
    if (radio.shown[0] <= 0 || app.selectedSat != radio.tunedSat) return false;
    if (!MomentAt(t, moment) || moment->off || !(moment->key == radio.tunedMode)) return false;
    const RadioTuning tuning = TuneSpot(radio.plan, radio.spot, moment->ratio, Frame());
    const bool receive = std::llabs(tuning.receiveHz - radio.shown[0]) > kRetuneHz;
    const bool transmit = tuning.transmits && radio.shown[1] > 0 &&
                          std::llabs(tuning.transmitHz - radio.shown[1]) > kRetuneHz;
    return receive || transmit;
}

// The strip is repainted when what it tells of the radio changed: the status, or the
// frequencies the radio was set to (a spot taken from the dial between two updates).
void ShowStatus() {
    const std::string shown = RadioStatusText();
    const bool moved = radio.shown[0] != radio.stripShows[0] || radio.shown[1] != radio.stripShows[1];
    if ((shown != radio.statusShown || moved) && hooks.statusChanged != nullptr)
        hooks.statusChanged();
    radio.statusShown = shown;
    radio.stripShows[0] = radio.shown[0];
    radio.stripShows[1] = radio.shown[1];
}

// A new reading of the dials: a turn holds the writing; a dial let go is the new spot, from
// which both frequencies are corrected, the dial itself left where the operator put it.
void WatchDials() {
    if (radio.rig.reads == radio.readsSeen) return;
    radio.readsSeen = radio.rig.reads;
    bool turning = false;
    for (int side = 0; side < 2; ++side) {
        const int64_t threshold = DialThresholdHz(radio.plan);
        const DialEvent event = WatchDial(&radio.dials[side], radio.rig.heard[side],
                                          radio.rig.sent[side], threshold, LinkNowNs());
        if (event == DialEvent::TURNING) turning = true;
        if (event != DialEvent::LET_GO) continue;
        const int64_t dial = radio.dials[side].heard;
        // The dial was read a moment ago: the range rate of now, not of the last correction,
        // which in real time may be a second old.
        Moment now{};
        const double ratio = MomentAt(PresentSeconds(), &now) ? now.ratio : radio.ratio;
        radio.spot = side == 0 ? SpotFromReceive(radio.plan, radio.spot, dial, ratio, Frame())
                               : SpotFromTransmit(radio.plan, radio.spot, dial, ratio, Frame());
        radio.rig.sent[side] = dial; // the radio holds it: it counts as set
        KeepRadioSpot(kRadioSpotFile, radio.satName, SpotModeName(), radio.spot);
        radio.rig.hold = false;
        TuneAt(PresentSeconds(), false, false);
    }
    radio.rig.hold = turning;
}

void SwitchOff() {
    radio.tuningOn = false;
    CheckMenuItem(GetMenu(app.mainWindow), IDM_RADIO_TUNING, MF_UNCHECKED);
    radio.rig.hold = false;
    if (radio.rig.link.state == HamlibState::UP && SatRecordOf(app.selectedSat) != nullptr) {
        TuneAt(PresentSeconds(), true, true);
        radio.closing = true;
        radio.closeBy = DeadlineAfter(kSwitchOffMs);
    } else {
        CloseLink();
    }
    ShowStatus();
}

RadioSetting ReadSetting(std::string* shown) {
    const std::string value = ProfileSetting(kRadioKey);
    const std::string step = ProfileSetting(kRadioStepKey);
    RadioSetting setting = ParseRadioSetting(value.c_str(), step.c_str());
    *shown = value.empty() ? "none" : value;
    if (!setting.ok) return setting;
    const std::string vfo = ProfileSetting(kRadioVfoKey);
    const std::string cycle = ProfileSetting(kRadioCycleKey);
    const std::string timeout = ProfileSetting(kRadioTimeoutKey);
    const std::string downLo = ProfileSetting(kRadioDownLoKey);
    const std::string upLo = ProfileSetting(kRadioUpLoKey);
    const std::string offset = ProfileSetting(kRadioOffsetKey);
    const std::string onTx = ProfileSetting(kRadioTuneOnTxKey);
    ParseRadioKeys(RadioKeyTexts{vfo.c_str(), cycle.c_str(), timeout.c_str(), downLo.c_str(),
                                 upLo.c_str(), offset.c_str(), onTx.c_str()},
                   &setting);
    return setting;
}

void SwitchOn() {
    CloseLink();
    std::string shown;
    const RadioSetting setting = ReadSetting(&shown);
    if (!setting.ok) return ReportRadioError(shown, setting.error);
    if (setting.none)
        return ReportRadioError(shown, "no radio is set (Radio=rigctld:HOST:PORT in the profile)");
    radio.setting = setting;
    // A host name is looked up by the link in the background: nothing here waits on it.
    SetUpRigctldLink(&radio.rig, setting.host, setting.port, PeerName(setting.host, setting.port),
                     setting.stepHz);
    SetHamlibAnswerTimeout(&radio.rig.link, setting.timeoutMs);
    radio.rig.vfo = setting.vfo;
    radio.rig.tuneOnTx = setting.tuneOnTx;
    // The dials are read at least twice in the quiet second, so a let-go dial is taken soon.
    radio.rig.readMs = std::min<int64_t>(setting.cycleMs, kDialQuietMs / 2);
    radio.linkOpen = true;
    if (SetTimer(app.mainWindow, TIMER_RADIO, kRadioPollMs) == 0) {
        CloseLink();
        MessageBox(0, kNoTimers, nullptr, MB_ICONHAND);
        return;
    }
    radio.tuningOn = true;
    radio.tunedSat = kNoSat;
    radio.tunedMode = ModeKey{};
    radio.readsSeen = 0;
    radio.shown[0] = radio.shown[1] = 0;
    CheckMenuItem(GetMenu(app.mainWindow), IDM_RADIO_TUNING, MF_CHECKED);
    TuneAt(PresentSeconds(), true, false);
    radio.nextCycleMs = LayerTimeMs() + setting.cycleMs;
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
    TuneAt(PresentSeconds(), false, false);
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
    if (radio.tuningOn && app.selectedSat != radio.tunedSat) {
        TuneAt(PresentSeconds(), true, false);
    } else if (radio.tuningOn && app.realTime && app.running) {
        const double now = PresentSeconds();
        Moment moment{};
        if (LayerTimeMs() >= radio.nextCycleMs) {
            radio.nextCycleMs = LayerTimeMs() + radio.setting.cycleMs;
            TuneAt(now, false, false);
        } else if (Drifted(now, &moment)) {
            radio.nextCycleMs = LayerTimeMs() + radio.setting.cycleMs;
            TuneFor(moment, true, false, false);
        }
    }
    PollRigctldLink(&radio.rig);
    if (radio.tuningOn) WatchDials();
    ShowStatus();
}

const char* RadioStatusText() {
    radio.status = radio.tuningOn ? RigctldLinkStatus(&radio.rig) : "";
    if (radio.tuningOn && radio.status.empty() && !SpotInPassband(radio.plan, radio.spot))
        radio.status = kOutside;
    return radio.status.c_str();
}

bool RadioTunedFrequencies(int64_t* receiveHz, int64_t* transmitHz) {
    if (!radio.tuningOn || radio.shown[0] <= 0 || app.selectedSat != radio.tunedSat) return false;
    *receiveHz = radio.shown[0];
    *transmitHz = radio.setting.vfo == RadioVfo::RX ? 0 : radio.shown[1];
    return true;
}

void ShutdownRadio() {
    radio.tuningOn = false;
    CloseLink();
}
