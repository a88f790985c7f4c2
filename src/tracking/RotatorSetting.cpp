/*
 * Turns the profile's text settings for the rotator into checked values and opens the interface
 * they name. Parsing and opening are separate steps: ParseRotatorSetting yields a config without
 * touching any device, and OpenRotator later acts on it. The reach, timeout and idle settings have
 * parsers of their own that fill structs given by the caller, since the config from
 * ParseRotatorSetting carries only default limits. These parsers write their result after the last
 * check, so a refused value leaves the caller's earlier one in place.
 */
#include "tracking/RotatorSetting.h"

#include "tracking/PpdevPort.h"
#include "tracking/RotctldLink.h"
#include "tracking/SimRotator.h"

#include "tracking/HamlibReply.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kSim = "sim";
// The colon belongs to the prefix: "ppdev:" is recognised and refused for its missing device,
// while a bare "ppdev" matches nothing and gets the general syntax message.
constexpr std::string_view kPpdevPrefix = "ppdev:";
constexpr std::string_view kRotctldPrefix = "rotctld:";
constexpr size_t kMaxPortDigits = 5;
constexpr uint32_t kMaxPort = 65535;

const char kExpected[] = "bad syntax: expected none, sim, ppdev:DEVICE or rotctld:HOST[:PORT]";

// substr cuts the length to what is there, so a text shorter than the prefix compares unequal
// instead of reading past its end.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

RotatorSetting Good(RotatorConfig config) {
    return RotatorSetting{true, std::move(config), {}};
}

// The config stays default, kind NONE, so a caller that opens it despite the error gets no
// rotator.
RotatorSetting Bad(std::string error) {
    return RotatorSetting{false, {}, std::move(error)};
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// Checks characters, not the form of the address; the dot admits an IPv4 tail, as in
// ::ffff:10.0.0.1.
bool IsAddress6Char(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' ||
           c == '.';
}

// An empty text fails, which is how ParseNetworkPeer refuses an empty host, as in ":4533" or "[]".
bool AllOf(std::string_view text, bool (*good)(char)) {
    for (const char c : text)
        if (!good(c)) return false;
    return !text.empty();
}

// `port` is written only on success, so the default put there beforehand survives a refusal.
bool ReadPort(std::string_view text, uint16_t* port) {
    uint32_t value = 0;
    if (text.empty() || text.size() > kMaxPortDigits) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    // Its result needs no check: the text is one to five digits by now, at most 99999, which fits
    // 32 bits. The range test below then refuses 0 and, for example, 65536.
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value == 0 || value > kMaxPort) return false;
    *port = static_cast<uint16_t>(value);
    return true;
}

RotatorSetting ParseRotctld(std::string_view rest) {
    RotatorConfig config;
    config.kind = RotatorKind::ROTCTLD;
    std::string error = ParseNetworkPeer(rest, kRotctldDefaultPort, &config.host, &config.port);
    if (!error.empty()) return Bad(std::move(error));
    return Good(config);
}

constexpr double kLowestStop = -360;    // degrees: a turn anticlockwise of north
constexpr double kHighestStop = 720;    // degrees: two turns clockwise of north
constexpr double kFullTurnDegrees = 360;
constexpr double kLevelTop = 90;        // degrees of elevation
constexpr double kOverTop = 180;        // degrees of elevation
constexpr double kLeastThreshold = 0.1; // degrees: rotctld is sent tenths
constexpr double kMostThreshold = 30;   // degrees
constexpr double kLeastTimeout = 0.5;   // s: a round trip on a local network, with margin
constexpr double kMostTimeout = 10;     // s: beyond it a peer is taken as gone
constexpr double kLongestParkAfter = 1440; // minutes: a day
constexpr int32_t kSecondsPerMinute = 60;

std::string Named(const char* key, std::string_view value, const char* what) {
    return std::string(key) + "=" + std::string(value) + ": " + what;
}

// LOW-HIGH, LOW possibly negative: the separator is the first "-" after LOW's first character.
bool ReadRange(std::string_view text, double* low, double* high) {
    // Starting at 1 skips a leading minus sign: "-180-180" splits at index 4 into -180 and 180. A
    // lone "-180" has no later dash and is refused.
    const size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos) return false;
    return ReadNumber(text.substr(0, dash), low) && ReadNumber(text.substr(dash + 1), high);
}

} // namespace

// On failure `host` is untouched, but `port` may already hold the default. The text is split by
// views into `rest`, and the host is copied out only at the end, once everything has passed.
std::string ParseNetworkPeer(std::string_view rest, uint16_t defaultPort, std::string* host,
                             uint16_t* port) {
    std::string_view name;
    std::string_view portText;
    bool hasPort = false;
    // Brackets keep an address's own colons apart from the port's: "[::1]:4533" gives name "::1"
    // and port text "4533".
    if (StartsWith(rest, "[")) {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) return "bad syntax: no ] after the address";
        name = rest.substr(1, close - 1);
        if (!AllOf(name, IsAddress6Char)) return "bad syntax: bad address in brackets";
        const std::string_view after = rest.substr(close + 1);
        if (!after.empty() && !StartsWith(after, ":")) return "bad syntax: text after ]";
        hasPort = !after.empty();
        if (hasPort) portText = after.substr(1);
    } else {
        // The first colon ends the name, so an address such as "fe80::1" without brackets leaves
        // ":1" as its port and is refused. A trailing colon, as in "host:", counts as a port given
        // but empty, and is refused too.
        const size_t colon = rest.find(':');
        name = rest.substr(0, colon);
        hasPort = colon != std::string_view::npos;
        if (hasPort) portText = rest.substr(colon + 1);
        if (!AllOf(name, IsNameChar)) return "bad syntax: bad host name";
    }
    *port = defaultPort;
    if (hasPort && !ReadPort(portText, port))
        return "bad syntax: the port must be a number from 1 to 65535";
    *host = std::string(name);
    return {};
}

std::string PeerName(const std::string& host, uint16_t port) {
    // A host name cannot contain a colon here, so one marks an IPv6 address.
    const bool bracketed = host.find(':') != std::string::npos;
    return (bracketed ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

// An absent or blank setting keeps its default. Success assigns the whole struct, resetting fields
// not read here, so ParseRotatorTimeout must come after this call.
bool ParseRotatorLimits(const char* azimuth, const char* elevation, const char* threshold,
                        RotatorLimits* limits, std::string* error) {
    RotatorLimits read;
    const std::string_view range = TrimBlanks(azimuth ? azimuth : "");
    // The stops must ascend: "350-10" is refused, while the same arc written "350-370" passes.
    if (!range.empty() && (!ReadRange(range, &read.azimuthLow, &read.azimuthHigh) ||
                           read.azimuthLow >= read.azimuthHigh || read.azimuthLow < kLowestStop ||
                           read.azimuthHigh > kHighestStop)) {
        *error = Named(kRotatorAzimuthKey, range,
                       "expected LOW-HIGH in degrees, such as 0-360, -180-180 or 0-450");
        return false;
    }
    const std::string_view top = TrimBlanks(elevation ? elevation : "");
    // Comparing doubles exactly works because 90 and 180 have exact representations.
    if (!top.empty() && (!ReadNumber(top, &read.topElevation) ||
                         (read.topElevation != kLevelTop && read.topElevation != kOverTop))) {
        *error = Named(kRotatorElevationKey, top, "expected 90 or 180");
        return false;
    }
    const std::string_view step = TrimBlanks(threshold ? threshold : "");
    if (!step.empty() && (!ReadNumber(step, &read.threshold) || read.threshold < kLeastThreshold ||
                          read.threshold > kMostThreshold)) {
        *error = Named(kRotatorThresholdKey, step, "expected degrees from 0.1 to 30");
        return false;
    }
    *limits = read;
    return true;
}

bool ParseRotatorTimeout(const char* timeout, RotatorLimits* limits, std::string* error) {
    const std::string_view text = TrimBlanks(timeout ? timeout : "");
    if (text.empty()) return true;
    double seconds = 0;
    // Asking for the accepted range and negating it also refuses a NaN, for which both comparisons
    // are false.
    if (!ReadNumber(text, &seconds) || !(seconds >= kLeastTimeout && seconds <= kMostTimeout)) {
        *error = Named(kRotatorTimeoutKey, text, "expected seconds from 0.5 to 10");
        return false;
    }
    limits->answerSeconds = seconds;
    return true;
}

bool ParseRotatorIdle(const char* park, const char* parkAfter, RotatorIdle* idle,
                      std::string* error) {
    RotatorIdle read;
    const std::string_view where = TrimBlanks(park ? park : "");
    if (!where.empty()) {
        const size_t comma = where.find(',');
        // The chain stops at the first failure, so a missing comma never reaches substr, and the
        // bounds are tested only on numbers that were read.
        read.park = comma != std::string_view::npos &&
                    ReadNumber(TrimBlanks(where.substr(0, comma)), &read.parkAzimuth) &&
                    ReadNumber(TrimBlanks(where.substr(comma + 1)), &read.parkElevation) &&
                    read.parkAzimuth >= 0 && read.parkAzimuth <= kFullTurnDegrees &&
                    read.parkElevation >= 0 && read.parkElevation <= kOverTop;
        if (!read.park) {
            *error = Named(kRotatorParkKey, where,
                           "expected AZ,EL in degrees, azimuth 0 to 360 and elevation 0 to 180");
            return false;
        }
    }
    const std::string_view after = TrimBlanks(parkAfter ? parkAfter : "");
    if (!after.empty()) {
        double minutes = 0;
        if (!ReadNumber(after, &minutes) || !(minutes >= 1 && minutes <= kLongestParkAfter)) {
            *error = Named(kRotatorParkAfterKey, after, "expected minutes from 1 to 1440");
            return false;
        }
        // Fractions of a second are cut: 1.51 minutes is 90.6 s and becomes 90. The longest value,
        // 1440 minutes, gives 86400, well within int32_t.
        read.parkAfterS = static_cast<int32_t>(minutes * kSecondsPerMinute);
    }
    *idle = read;
    return true;
}

// Matching is exact and case-sensitive after trimming, so "SIM" falls through to the general
// message.
RotatorSetting ParseRotatorSetting(const char* value) {
    if (!value) return Good(RotatorConfig{});
    const std::string_view text = TrimBlanks(value);
    RotatorConfig config;
    if (text.empty() || text == kNone) return Good(config);
    if (text == kSim) {
        config.kind = RotatorKind::SIM;
        return Good(config);
    }
    if (StartsWith(text, kPpdevPrefix)) {
        const std::string_view device = text.substr(kPpdevPrefix.size());
        if (device.empty()) return Bad("bad syntax: no device after ppdev:");
        config.kind = RotatorKind::PPDEV;
        config.device = std::string(device);
        return Good(config);
    }
    if (StartsWith(text, kRotctldPrefix)) return ParseRotctld(text.substr(kRotctldPrefix.size()));
    return Bad(kExpected);
}

// The caller owns the open interface until it hands it to UseRotator, which closes it when another
// takes its place. `reason` must not be null, as failures are written through it.
Rotator OpenRotator(const RotatorConfig& config, RotatorClock clock, std::string* reason) {
    switch (config.kind) {
    case RotatorKind::NONE: return Rotator{nullptr, nullptr};
    case RotatorKind::SIM: {
        const Rotator sim = OpenSimRotator(clock);
        if (!sim.backend) *reason = "out of memory";
        return sim;
    }
    case RotatorKind::PPDEV: return OpenPpdevPort(config.device, reason);
    case RotatorKind::ROTCTLD: {
        return OpenRotctldLink(config.host, config.port, PeerName(config.host, config.port),
                               config.limits, reason);
    }
    }
    // Every enumerator returns above; a kind outside the enum ends here as no rotator.
    return Rotator{nullptr, nullptr};
}
