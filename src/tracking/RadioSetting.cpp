/*
 * Turns the two profile texts into one RadioSetting, starting from a valid setting without a radio
 * and changing it as the texts are read. The step is checked before the radio, so a bad step is an
 * error even when no radio is set.
 */
#include "tracking/RadioSetting.h"

#include "tracking/HamlibReply.h"
#include "tracking/RotatorSetting.h"

#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kRigctldPrefix = "rigctld:";
constexpr int64_t kLeastStepHz = 1;    // the radio's own resolution at best
constexpr int64_t kMostStepHz = 10000; // beyond, a satellite's signal leaves the passband

// The whole text must be a decimal number: "10x" stops short of the end and fails, as does "20000"
// by range. On failure `hz` is left as it was.
bool ReadStep(std::string_view text, int64_t* hz) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return false;
    if (value < kLeastStepHz || value > kMostStepHz) return false;
    *hz = value;
    return true;
}

} // namespace

RadioSetting ParseRadioSetting(const char* radio, const char* step) {
    RadioSetting setting{true, true, {}, 0, kDefaultRadioStepHz, {}};
    const std::string_view stepText = TrimBlanks(step ? step : "");
    if (!stepText.empty() && !ReadStep(stepText, &setting.stepHz)) {
        setting.ok = false;
        setting.error = std::string(kRadioStepKey) + "=" + std::string(stepText) +
                        ": expected hertz from 1 to 10000";
        return setting;
    }
    const std::string_view text = TrimBlanks(radio ? radio : "");
    if (text.empty() || text == kNone) return setting;
    setting.none = false;
    // substr cuts at the end of the text, so one shorter than the prefix just compares unequal.
    if (text.substr(0, kRigctldPrefix.size()) != kRigctldPrefix) {
        setting.ok = false;
        setting.error = "bad syntax: expected none or rigctld:HOST[:PORT]";
        return setting;
    }
    setting.error = ParseNetworkPeer(text.substr(kRigctldPrefix.size()), kRigctldDefaultPort,
                                     &setting.host, &setting.port);
    setting.ok = setting.error.empty();
    return setting;
}
