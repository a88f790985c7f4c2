/*
 * Turns a JSON list of transmitters into modes and gives them to satellites by catalogue number.
 * LoadTransmitterModes reads the file and passes its text to ReadTransmitterList, which has ModeOf
 * build entries from the objects and groups them by number; the satellites are then matched
 * against those groups. The catalogue and the user's own modes have to be loaded first, because a
 * satellite that already has a mode is passed over. For the same reason a second call adds nothing
 * to satellites already filled.
 */
#include "data/TransmitterModes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <simdjson.h>

#include "data/ModeFile.h"
#include "model/SatCatalogue.h"
#include "model/SatRecord.h"

namespace {

constexpr double kHzPerMHz = 1e6;

// The modes the radio knows by these names; any other (a data mode: "BPSK", "AFSK") sets
// nothing on the radio.
constexpr const char* kRadioModes[] = {"FM", "USB", "LSB", "CW", "AM"};

// A frequency field in Hz, or 0 for null or a value that is not a number.
double MegaHertz(simdjson::dom::object object, const char* key) {
    simdjson::dom::element value;
    if (object[key].get(value) != simdjson::SUCCESS) return 0;
    double hz = 0;
    if (value.is_int64()) {
        int64_t whole = 0;
        if (value.get_int64().get(whole) == simdjson::SUCCESS) hz = static_cast<double>(whole);
    } else if (value.get_double().get(hz) != simdjson::SUCCESS) {
        return 0;
    }
    // 145800000 gives 145.8. A zero or negative value gives 0, which the callers take as not
    // given.
    return hz > 0 ? hz / kHzPerMHz : 0;
}

// Low and high edges to the mode's centre and passband; a passband only where both are given
// and the high one is above the low.
void SetSide(double low, double high, double* centre, double* edgeLow, double* edgeHigh) {
    // 145.9 and 146.0 give the centre 145.95. With no high edge, `low` is a single frequency and
    // the edges stay as ModeEntry{} left them.
    if (high > low && low > 0) {
        *edgeLow = low;
        *edgeHigh = high;
        *centre = (low + high) / 2;
    } else {
        *centre = low;
    }
}

bool ModeOf(simdjson::dom::object object, ModeEntry* mode) {
    bool alive = false;
    std::string_view status;
    if (object["alive"].get_bool().get(alive) != simdjson::SUCCESS || !alive) return false;
    if (object["status"].get_string().get(status) != simdjson::SUCCESS || status != "active")
        return false;
    *mode = ModeEntry{};
    SetSide(MegaHertz(object, "downlink_low"), MegaHertz(object, "downlink_high"), &mode->downlink,
            &mode->downlinkLow, &mode->downlinkHigh);
    // A downlink is required; an uplink may be missing, and its centre is then 0.
    if (!(mode->downlink > 0)) return false;
    SetSide(MegaHertz(object, "uplink_low"), MegaHertz(object, "uplink_high"), &mode->uplink,
            &mode->uplinkLow, &mode->uplinkHigh);
    bool invert = false;
    if (object["invert"].get_bool().get(invert) != simdjson::SUCCESS) invert = false;
    mode->kind = invert ? MODE_KIND_R : MODE_KIND_PLAIN;
    std::string_view name;
    if (object["mode"].get_string().get(name) != simdjson::SUCCESS || name.empty()) name = "TX";
    const size_t length = std::min(name.size(), sizeof mode->name - 1);
    std::memcpy(mode->name, name.data(), length);
    mode->name[length] = '\0';
    // Compares the full name, not the copy cut to fit above, so that cutting a name cannot make it
    // match.
    for (const char* known : kRadioModes) {
        if (name == known && std::strlen(known) < sizeof mode->radioMode)
            std::memcpy(mode->radioMode, known, std::strlen(known) + 1);
    }
    return true;
}

} // namespace

bool ReadTransmitterList(const std::string& text,
                         std::unordered_map<int64_t, std::vector<ModeEntry>>* modes,
                         int32_t* usable) {
    *usable = 0;
    // Owns the parsed document that the items and their strings point into, so it has to outlive
    // the loop.
    simdjson::dom::parser parser;
    simdjson::dom::array items;
    if (parser.parse(text).get_array().get(items) != simdjson::SUCCESS) return false;
    bool any = false;
    for (simdjson::dom::element item : items) {
        simdjson::dom::object object;
        if (item.get_object().get(object) != simdjson::SUCCESS) return false;
        simdjson::dom::element downlink;
        // Only the key has to be there: a null downlink passes here, and ModeOf then drops that
        // transmitter without the whole list being refused.
        if (object["downlink_low"].get(downlink) != simdjson::SUCCESS) return false;
        any = true;
        int64_t number = 0;
        ModeEntry mode;
        if (object["norad_cat_id"].get_int64().get(number) != simdjson::SUCCESS ||
            !ModeOf(object, &mode))
            continue;
        ++*usable;
        if (modes != nullptr) (*modes)[number].push_back(mode);
    }
    // An empty array is refused, while a list with no active transmitter is accepted with `usable`
    // 0.
    return any;
}

int LoadTransmitterModes(const char* path) {
    std::string text;
    {
        std::FILE* file = std::fopen(path, "rb");
        if (file == nullptr) return 0;
        char buffer[65536];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, got);
        std::fclose(file);
    }
    std::unordered_map<int64_t, std::vector<ModeEntry>> byNumber;
    int32_t usable = 0;
    if (!ReadTransmitterList(text, &byNumber, &usable)) return 0;
    int given = 0;
    for (int i = 0; i < SatCount(); ++i) {
        SatRecord* record = SatRecordAt(i);
        if (record == nullptr || record->elements.modeCount > 0) continue; // pelik.mod's win
        char* end = nullptr;
        // Base 10 lets leading zeros pass: "00005" is 5. An empty or partly numeric text is
        // skipped by the test below.
        const long long number = std::strtoll(record->elements.catalogNumber, &end, 10);
        if (end == record->elements.catalogNumber || *end != '\0') continue;
        const auto found = byNumber.find(number);
        if (found == byNumber.end()) continue;
        // Phases count from 0: 256 phases run from 0 to 255.
        const uint16_t lastPhase = record->elements.maxPhase > 0
                                       ? static_cast<uint16_t>(record->elements.maxPhase - 1)
                                       : 0;
        // Each entry is a copy, because another satellite with the same number may have a
        // different last phase.
        for (ModeEntry mode : found->second) {
            mode.phaseFrom = 0;
            mode.phaseTo = lastPhase;
            if (!AppendModeEntry(&record->elements, mode)) return given;
        }
        ++given;
    }
    return given;
}
