// The mode file reader: for each satellite a "Satellite:" line, then "MaxPhase:" and "Mode:"
// lines, ended by a short line.
//
// Start reading at ReadModeBlock. A "Mode:" line is a name, a phase range "(from-to)", and
// anywhere in it "U:" and "D:" with the uplink and downlink in MHz and an "R" or "F" mark; a
// mode named "Off" has neither frequencies nor mark. A frequency may be a passband, "LOW-HIGH"
// in MHz (its centre is then the mode's frequency), and "M:" names the radio's mode, "T:" the
// CTCSS tone in Hz. Every mode line adds one zero-filled
// entry to the satellite's mode table, grown in its movable block.
#include "data/ModeFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "model/DataFile.h"
#include "model/ElementReader.h"
#include "model/SatCatalogue.h"
#include "model/ValueScan.h"
#include "win/Memory.h"

namespace {

constexpr const char* kSatelliteLabel = "Satellite:";
constexpr const char* kMaxPhaseLabel = "MaxPhase:";
constexpr const char* kModeLabel = "Mode:";
constexpr const char* kOffModeName = "Off";
// A line with fewer characters than this, its line end removed, ends a block.
constexpr size_t kEndLineLength = 4;
constexpr uint16_t kMaxModeCount = 0xFFFF;
// Names used to be cut to this many characters, and mode files written then name a satellite
// of a longer name by its first 19.
constexpr size_t kCutNameLength = 19;

// Reads "%s (%d-%d)": the name, then the phase range. What does not read stays as the
// zero-filled entry has it; the items read before it are kept, as the formatted input does.
void ParseNameAndRange(const char* value, ModeEntry* mode) {
    char name[kModeLineSize];
    const char* at = ScanWord(value, name, sizeof name);
    if (at == nullptr) return;
    size_t length = std::strlen(name);
    if (length > kModeNameSize - 1) length = kModeNameSize - 1;
    std::memcpy(mode->name, name, length);
    mode->name[length] = '\0';
    while (IsScanSpace(*at))
        ++at;
    if (*at++ != '(') return;
    int32_t from = 0;
    at = ScanInteger(at, &from);
    if (at == nullptr) return;
    mode->phaseFrom = static_cast<uint16_t>(from); // 16 bits kept, as the field holds them
    if (*at++ != '-') return;
    int32_t to = 0;
    if (ScanInteger(at, &to) != nullptr) mode->phaseTo = static_cast<uint16_t>(to);
}

// The number after the first `tag` anywhere in the value, if there is one that reads, and
// when a "-" and a higher number follow it, the passband from the one to the other, whose
// centre is then the frequency.
void ScanTaggedFrequency(const char* value, const char* tag, double* frequency, double* low,
                         double* high) {
    const char* at = std::strstr(value, tag);
    if (at == nullptr) return;
    at = ScanReal(at + std::strlen(tag), frequency);
    if (at == nullptr || *at != '-') return;
    double top = 0;
    if (ScanReal(at + 1, &top) == nullptr || !(top > *frequency)) return;
    *low = *frequency;
    *high = top;
    *frequency = (*low + *high) / 2;
}

// The radio's mode after "M:" and the tone after "T:", where the value gives them. Returns
// the value with the radio mode's word blanked out, so that a mode such as CWR is not taken
// for a mark.
std::string ScanRadioSettings(const char* value, ModeEntry* mode) {
    std::string rest = value;
    const size_t tag = rest.find("M:");
    if (tag != std::string::npos) {
        size_t from = tag + 2;
        while (from < rest.size() && IsScanSpace(rest[from]))
            ++from;
        size_t to = from;
        while (to < rest.size() && !IsScanSpace(rest[to]))
            ++to;
        const size_t length = std::min<size_t>(to - from, kRadioModeSize - 1);
        std::memcpy(mode->radioMode, rest.data() + from, length);
        mode->radioMode[length] = '\0';
        rest.replace(tag, to - tag, to - tag, ' ');
    }
    const char* tone = std::strstr(value, "T:");
    double hz = 0;
    if (tone != nullptr && ScanReal(tone + 2, &hz) != nullptr && hz > 0 && hz < 1000)
        mode->toneHz = hz;
    return rest;
}

void ParseModeLine(const char* value, ModeEntry* mode) {
    ParseNameAndRange(value, mode);
    if (std::strcmp(mode->name, kOffModeName) == 0) {
        mode->kind = MODE_KIND_OFF;
        return;
    }
    ScanTaggedFrequency(value, "U:", &mode->uplink, &mode->uplinkLow, &mode->uplinkHigh);
    ScanTaggedFrequency(value, "D:", &mode->downlink, &mode->downlinkLow, &mode->downlinkHigh);
    const std::string marks = ScanRadioSettings(value, mode);
    if (marks.find('R') != std::string::npos) {
        mode->kind = MODE_KIND_R;
    } else if (marks.find('F') != std::string::npos) {
        mode->kind = MODE_KIND_F;
    } else {
        mode->kind = MODE_KIND_PLAIN;
    }
}

// Appends one mode line's mode to the satellite's table.
bool AppendMode(ElementSet* elements, const char* value) {
    ModeEntry mode{};
    ParseModeLine(value, &mode);
    return AppendModeEntry(elements, mode);
}

// Reads the block's lines into the satellite's record up to its end.
int ReadModeLines(std::FILE* file, ElementSet* elements) {
    char line[kModeLineSize];
    for (;;) {
        if (ReadTextLine(line, sizeof line, file) == nullptr) return -1;
        size_t length = std::strlen(line);
        if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
        if (length < kEndLineLength) return 1;
        if (MatchLabel(kSatelliteLabel, line) != nullptr) continue;
        if (const char* value = MatchLabel(kMaxPhaseLabel, line)) {
            // A value that does not read keeps the earlier one; 16 bits of one that does.
            int32_t maxPhase = 0;
            if (ScanInteger(value, &maxPhase)) elements->maxPhase = static_cast<uint16_t>(maxPhase);
        } else if (const char* value = MatchLabel(kModeLabel, line)) {
            if (!AppendMode(elements, value)) return -1;
        }
    }
}

// The satellite a block names: the one of that name; for a name of exactly kCutNameLength
// characters and no satellite of that name, the first whose name starts with it, as the cut
// names of those files stood for them.
SatId FindBlockSat(const char* name) {
    const SatId exact = FindSat(name);
    if (exact != kNoSat || std::strlen(name) != kCutNameLength) return exact;
    return FindSatStartingWith(name, kCutNameLength);
}

} // namespace

int ReadModeBlock(std::FILE* file) {
    char line[kModeLineSize];
    const char* value = nullptr;
    while (value == nullptr) {
        if (ReadTextLine(line, sizeof line, file) == nullptr) return -1;
        value = MatchLabel(kSatelliteLabel, line);
    }
    char name[kSatNameSize];
    TakeSatName(name, value);
    SatRecord* record = SatRecordOf(FindBlockSat(name));
    if (record == nullptr) return 0;
    return ReadModeLines(file, &record->elements);
}

bool AppendModeEntry(ElementSet* elements, const ModeEntry& mode) {
    if (elements->modeCount == kMaxModeCount) return true; // the count cannot grow: ignored
    if (elements->modeCount == 0 && elements->modeTable == 0) {
        elements->modeTable = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 0);
        if (elements->modeTable == 0) return false;
    }
    DWORD bytes = (DWORD{elements->modeCount} + 1) * sizeof(ModeEntry);
    if (GlobalReAlloc(elements->modeTable, bytes, GMEM_MOVEABLE | GMEM_ZEROINIT) == 0) {
        return false;
    }
    auto* table = static_cast<ModeEntry*>(GlobalLock(elements->modeTable));
    if (table == nullptr) return false;
    table[elements->modeCount] = mode;
    GlobalUnlock(elements->modeTable);
    ++elements->modeCount;
    return true;
}

bool LoadModeFile(const char* path) {
    const OpenedFile file(path);
    if (!file) return false;
    while (ReadModeBlock(file.get()) != -1) {
    }
    return std::ferror(file.get()) == 0;
}
