// The radio settings (profile section "PELIK"), read when radio tuning is switched on:
//   Radio       none (the default, also when absent or empty), or rigctld:HOST[:PORT] for a
//               radio behind hamlib's rigctld, PORT 4532 unless given; HOST as for the
//               rotator (a name, an IPv4 address, an IPv6 address in brackets)
//   RadioStep   Hz a frequency moves before it is sent again, 1 to 10000, default 10
#pragma once

#include <cstdint>
#include <string>

constexpr const char* kRadioKey = "Radio";
constexpr const char* kRadioStepKey = "RadioStep";
constexpr uint16_t kRigctldDefaultPort = 4532;
constexpr int64_t kDefaultRadioStepHz = 10;

struct RadioSetting {
    bool ok;           // false: `error` says what is wrong
    bool none;         // no radio set
    std::string host;  // name or address, without brackets
    uint16_t port;     // TCP port
    int64_t stepHz;    // Hz
    std::string error; // "bad syntax: ..." or "RadioStep=...: ..." when not ok
};

// Reads the two settings (null: absent). Pure.
RadioSetting ParseRadioSetting(const char* radio, const char* step);
