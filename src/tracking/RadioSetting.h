// The radio settings (profile section "PELIK"), read when radio tuning is switched on:
//   Radio       none (the default, also when absent or empty), or rigctld:HOST[:PORT] for a
//               radio behind hamlib's rigctld, PORT 4532 unless given; HOST as for the
//               rotator (a name, an IPv4 address, an IPv6 address in brackets)
//   RadioStep   Hz a frequency moves before it is sent again, 1 to 10000, default 10
//   RadioVfo    the radio's arrangement: split (the default), duplex, simplex or rx
//   RadioCycle  ms between two corrections while tuning is on, 200 to 10000, default 1000
//   RadioTimeout  seconds an answer may take, 0.5 to 10, default 1.5
//   RadioDownLO, RadioUpLO  MHz of a transverter's oscillator, subtracted from the sky
//               frequency before it goes to the radio; default 0
//   RadioOffset Hz added to both frequencies, for a radio whose reference is off; default 0
//   RadioTuneOnTx  1: frequencies are set while the radio transmits (split, duplex); default 0
#pragma once

#include <cstdint>
#include <string>

#include "tracking/RigctldLink.h"

constexpr const char* kRadioKey = "Radio";
constexpr const char* kRadioStepKey = "RadioStep";
constexpr uint16_t kRigctldDefaultPort = 4532;
constexpr int64_t kDefaultRadioStepHz = 10;
constexpr const char* kRadioVfoKey = "RadioVfo";
constexpr const char* kRadioCycleKey = "RadioCycle";
constexpr const char* kRadioTimeoutKey = "RadioTimeout";
constexpr const char* kRadioDownLoKey = "RadioDownLO";
constexpr const char* kRadioUpLoKey = "RadioUpLO";
constexpr const char* kRadioOffsetKey = "RadioOffset";
constexpr const char* kRadioTuneOnTxKey = "RadioTuneOnTx";
constexpr int64_t kDefaultRadioCycleMs = 1000;

struct RadioSetting {
    bool ok;           // false: `error` says what is wrong
    bool none;         // no radio set
    std::string host;  // name or address, without brackets
    uint16_t port;     // TCP port
    int64_t stepHz;    // Hz
    std::string error; // "bad syntax: ..." or "RadioStep=...: ..." when not ok
    RadioVfo vfo = RadioVfo::SPLIT;
    int64_t cycleMs = kDefaultRadioCycleMs;
    int64_t timeoutMs = kHamlibAnswerMs;
    int64_t downLoHz = 0;
    int64_t upLoHz = 0;
    int64_t offsetHz = 0;
    bool tuneOnTx = false;
};

// Reads the two settings (null: absent). Pure.
RadioSetting ParseRadioSetting(const char* radio, const char* step);

// The values of the other keys (null: absent).
struct RadioKeyTexts {
    const char* vfo = nullptr;
    const char* cycle = nullptr;
    const char* timeout = nullptr;
    const char* downLo = nullptr;
    const char* upLo = nullptr;
    const char* offset = nullptr;
    const char* tuneOnTx = nullptr;
};

// Reads them into `setting`; the first that cannot be used makes it not ok, its error
// "KEY=VALUE: expected ...". Pure.
void ParseRadioKeys(const RadioKeyTexts& texts, RadioSetting* setting);
