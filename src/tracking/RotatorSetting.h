// The "Rotator" setting (profile section "PELIK"): which interface stands behind the rotator
// port. Its values:
//   none                  no rotator (also when the key is absent or empty)
//   sim                   the simulated interface (SimRotator.h)
//   ppdev:DEVICE          a printer port through ppdev, DEVICE for example /dev/parport0
//   rotctld:HOST[:PORT]   a hamlib rotctld, PORT 4533 unless given; HOST a name, an IPv4
//                         address or an IPv6 address in brackets ([::1])
// Words are lower case; blanks around the value are ignored.
//
// A rotctld rotator's reach comes from three more settings of the section (the register
// interfaces have theirs fixed by the byte scales):
//   RotatorAzimuth    LOW-HIGH, the end stops in degrees: 0-360 (the default), -180-180 for
//                     a rotator stopping at north, 0-450 for one that turns past north
//   RotatorElevation  90 (the default), or 180 for a rotator that turns over the zenith
//   RotatorThreshold  degrees a target moves before it is sent, 0.1 to 30, default 1
//
// Choosing the interface: ParseRotatorSetting on the profile's value; if that is ok,
// OpenRotator on its config; UseRotator (RotatorPort.h) with what it gives. A bad value or a
// failed opening gives a text to show with the value, and the program goes on as with none.
#pragma once

#include "tracking/RotatorBackend.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr const char* kRotatorSection = "PELIK";
constexpr const char* kRotatorKey = "Rotator";
constexpr const char* kRotatorAzimuthKey = "RotatorAzimuth";
constexpr const char* kRotatorElevationKey = "RotatorElevation";
constexpr const char* kRotatorThresholdKey = "RotatorThreshold";
constexpr const char* kRotatorTimeoutKey = "RotatorTimeout"; // seconds an answer may take
constexpr uint16_t kRotctldDefaultPort = 4533;

// What a rotctld rotator reaches, and how far a target moves before it is sent.
struct RotatorLimits {
    double azimuthLow = 0;    // degrees, the end stop turning anticlockwise
    double azimuthHigh = 360; // degrees, the end stop turning clockwise
    double topElevation = 90; // degrees: 90, or 180 over the zenith
    double threshold = 1;     // degrees
    int64_t answerMs = 0;     // ms a rotctld answer may take; 0: the link's own deadline
};

enum class RotatorKind : uint8_t { NONE, SIM, PPDEV, ROTCTLD };

struct RotatorConfig {
    RotatorKind kind = RotatorKind::NONE;
    std::string device;       // PPDEV: path of the ppdev device
    std::string host;         // ROTCTLD: name or address, without brackets
    uint16_t port = 0;        // ROTCTLD: TCP port
    RotatorLimits limits;     // ROTCTLD
};

struct RotatorSetting {
    bool ok;              // false: `error` says what is wrong with the value
    RotatorConfig config; // NONE unless ok
    std::string error;    // "bad syntax: ..." when not ok
};

// HOST, HOST:PORT, [ADDRESS] or [ADDRESS]:PORT, as the network peers' settings take them:
// empty with `host` and `port` (`defaultPort` unless given) filled, else "bad syntax: ...".
std::string ParseNetworkPeer(std::string_view text, uint16_t defaultPort, std::string* host,
                             uint16_t* port);
// How reasons name a peer: HOST:PORT, an IPv6 address in brackets.
std::string PeerName(const std::string& host, uint16_t port);

// Reads the value of the setting; `value` null means the key is absent. Pure.
RotatorSetting ParseRotatorSetting(const char* value);

// Reads the three reach settings (null: absent, the default) into `limits`. False, with
// "KEY=VALUE: what is wrong" in `error`, for the first that cannot be used. Pure.
bool ParseRotatorLimits(const char* azimuth, const char* elevation, const char* threshold,
                        RotatorLimits* limits, std::string* error);

// Opens the interface `config` names. On failure returns a Rotator with no back end (which
// works as "none") and puts the reason in `reason`; for "none" itself it returns the same
// and leaves `reason` alone. `clock` drives the simulated interface.
Rotator OpenRotator(const RotatorConfig& config, RotatorClock clock, std::string* reason);
