/*
 * Turns the profile's radio texts into a RadioSetting, with the first unusable value reported as
 * text in its error field. ParseRadioSetting builds the setting from the radio and step texts;
 * ParseRadioKeys then fills the remaining fields of that same object, so it has to run second. The
 * small readers above them return false on bad input and write their result only on success, which
 * is how a default survives.
 */
#include "tracking/RadioSetting.h"

#include "tracking/HamlibReply.h"
#include "tracking/RotatorSetting.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kRigctldPrefix = "rigctld:";
constexpr int64_t kLeastStepHz = 1;    // the radio's own resolution at best
constexpr int64_t kMostStepHz = 10000; // beyond, a satellite's signal leaves the passband

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "10 Hz" leaves stop short of end and is refused, as is a value too large for int64_t.
bool ReadStep(std::string_view text, int64_t* hz) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return false;
    if (value < kLeastStepHz || value > kMostStepHz) return false;
    *hz = value;
    return true;
}

constexpr int64_t kLeastCycleMs = 200;   // the radio's bus has room for little more
constexpr int64_t kMostCycleMs = 10000;  // beyond, a low pass drifts out of an SSB passband
constexpr double kMostLoMHz = 1e6;       // no transverter's oscillator is higher
constexpr int64_t kMostOffsetHz = 1000000; // a radio a megahertz off is not a reference error

bool ReadInteger(std::string_view text, int64_t least, int64_t most, int64_t* value) {
    int64_t read = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, read);
    if (text.empty() || error != std::errc() || stop != end || read < least || read > most)
        return false;
    *value = read;
    return true;
}

bool ReadLo(std::string_view text, int64_t* hz) {
    double mhz = 0;
    // The negated comparisons also refuse a NaN, which would pass mhz < 0 || mhz > kMostLoMHz and
    // reach llround.
    if (!ReadNumber(text, &mhz) || !(mhz >= 0) || !(mhz <= kMostLoMHz)) return false;
    *hz = std::llround(mhz * 1e6);
    return true;
}

bool ReadVfo(std::string_view text, RadioVfo* vfo) {
    const struct {
        std::string_view name;
        RadioVfo vfo;
    } names[] = {{"split", RadioVfo::SPLIT},
                 {"duplex", RadioVfo::DUPLEX},
                 {"simplex", RadioVfo::SIMPLEX},
                 {"rx", RadioVfo::RX}};
    // Names match exactly, case included: "Split" is refused.
    for (const auto& name : names) {
        if (text != name.name) continue;
        *vfo = name.vfo;
        return true;
    }
    return false;
}

} // namespace

RadioSetting ParseRadioSetting(const char* radio, const char* step) {
    RadioSetting setting{};
    setting.ok = true;
    setting.none = true;
    setting.stepHz = kDefaultRadioStepHz;
    const std::string_view stepText = TrimBlanks(step ? step : "");
    // The step is checked before the radio, so a bad step is an error even when no radio is set;
    // none is then still true while ok is false.
    if (!stepText.empty() && !ReadStep(stepText, &setting.stepHz)) {
        setting.ok = false;
        setting.error = std::string(kRadioStepKey) + "=" + std::string(stepText) +
                        ": expected hertz from 1 to 10000";
        return setting;
    }
    const std::string_view text = TrimBlanks(radio ? radio : "");
    if (text.empty() || text == kNone) return setting;
    // Cleared before the syntax check: from here on a radio was asked for, even if its text turns
    // out to be unusable.
    setting.none = false;
    if (text.substr(0, kRigctldPrefix.size()) != kRigctldPrefix) {
        setting.ok = false;
        setting.error = "bad syntax: expected none or rigctld:HOST[:PORT]";
        return setting;
    }
    // An empty error text means success here, so ok follows from it. For "rigctld:localhost:4533"
    // the peer text is "localhost:4533"; the default port is handed over for a text without one.
    setting.error = ParseNetworkPeer(text.substr(kRigctldPrefix.size()), kRigctldDefaultPort,
                                     &setting.host, &setting.port);
    setting.ok = setting.error.empty();
    return setting;
}

// Keys are read in a fixed order and the first bad one ends the reading: fields before it are
// already changed, later ones keep their values. Nothing here sets ok to true, so an earlier
// failure stays a failure.
void ParseRadioKeys(const RadioKeyTexts& texts, RadioSetting* setting) {
    const auto bad = [setting](const char* key, std::string_view value, const char* expected) {
        setting->ok = false;
        setting->error = std::string(key) + "=" + std::string(value) + ": expected " + expected;
    };
    const auto text = [](const char* value) { return TrimBlanks(value != nullptr ? value : ""); };
    std::string_view value = text(texts.vfo);
    if (!value.empty() && !ReadVfo(value, &setting->vfo))
        return bad(kRadioVfoKey, value, "split, duplex, simplex or rx");
    value = text(texts.cycle);
    if (!value.empty() && !ReadInteger(value, kLeastCycleMs, kMostCycleMs, &setting->cycleMs))
        return bad(kRadioCycleKey, value, "milliseconds from 200 to 10000");
    value = text(texts.timeout);
    // Called for an empty text too, unlike the other keys. The std::string copy supplies the
    // terminating zero that a trimmed view need not have.
    if (!ParseAnswerTimeout(std::string(value).c_str(), &setting->timeoutMs))
        return bad(kRadioTimeoutKey, value, "seconds from 0.5 to 10");
    value = text(texts.downLo);
    if (!value.empty() && !ReadLo(value, &setting->downLoHz))
        return bad(kRadioDownLoKey, value, "MHz from 0 to 1000000");
    value = text(texts.upLo);
    if (!value.empty() && !ReadLo(value, &setting->upLoHz))
        return bad(kRadioUpLoKey, value, "MHz from 0 to 1000000");
    value = text(texts.offset);
    if (!value.empty() && !ReadInteger(value, -kMostOffsetHz, kMostOffsetHz, &setting->offsetHz))
        return bad(kRadioOffsetKey, value, "hertz from -1000000 to 1000000");
    value = text(texts.tuneOnTx);
    // Starts at 0 so that an absent key turns tuneOnTx off, whatever the setting held before.
    int64_t onTx = 0;
    if (!value.empty() && !ReadInteger(value, 0, 1, &onTx))
        return bad(kRadioTuneOnTxKey, value, "0 or 1");
    setting->tuneOnTx = onTx == 1;
}
