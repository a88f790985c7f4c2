// The info window's formats, one per text, with the standard formatted-output rules.
#include "display/InfoText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/SatPosition.h"

namespace {

// Characters the first column holds before the second: those of the date. A longer name is
// shown as its start and "..." in them; the record keeps it whole.
constexpr int kNameColumns = 16;
constexpr int kBaseYear = 1900; // the clock counts years from it

void FormatClockTexts(InfoTexts* texts, const BrokenDownTime* clock) {
    // The year in full: "04.01.2027", not the clock's years since 1900.
    std::snprintf(texts->date, kInfoTextSize, "Date: %02d.%02d.%04d", clock->day, clock->month + 1,
                  clock->year + kBaseYear);
    std::snprintf(texts->time, kInfoTextSize, "GMT:  %02d:%02d:%02d", clock->hour, clock->minute,
                  clock->second);
}

void FormatName(InfoTexts* texts, const SatRecord* sat) {
    const std::string shown = FitInfoText(sat->elements.name, kNameColumns);
    std::snprintf(texts->name, kInfoTextSize, "%-*s", kNameColumns, shown.c_str());
}

void FormatPositionTexts(InfoTexts* texts, const SatRecord* sat) {
    FormatName(texts, sat);
    std::snprintf(texts->longitude, kInfoTextSize, "Lo:% 6.1lf", sat->state.longitude);
    std::snprintf(texts->latitude, kInfoTextSize, "La:% 6.1lf", sat->state.latitude);
    std::snprintf(texts->height, kInfoTextSize, "He:%6.0lf km", SatHeight(sat));
    std::snprintf(texts->azimuth, kInfoTextSize, "Az:% 6.1lf", sat->state.azimuth);
    // The info strip's own format, both flags as written; with "+" present the blank flag
    // has no effect (the sign always shows), which the compiler points out.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    std::snprintf(texts->elevation, kInfoTextSize, "El:% +6.1lf", sat->state.elevation);
#pragma GCC diagnostic pop
    // The phase is right-aligned and the orbit number left-aligned around the semicolon, so phase
    // 64 in orbit 1234 gives "Ph:  64;1234  " and the semicolon stays put as the phase grows to
    // four digits.
    std::snprintf(texts->phase, kInfoTextSize, "Ph:%4d;%-6ld", sat->state.phase,
                  static_cast<long>(sat->state.orbitNumber));
}

// Elements that give no position leave nothing to show but the name and that fact.
void FormatNoPositionTexts(InfoTexts* texts, const SatRecord* sat) {
    FormatName(texts, sat);
    // The message borrows the longitude text; the other position texts stay empty and the radio
    // state stays none.
    std::snprintf(texts->longitude, kInfoTextSize, "No position");
}

void FormatRadioTexts(InfoTexts* texts, const SatRecord* sat, double receiveMHz) {
    ModeEntry entry = {};
    // The table test comes first, so no lookup is made for a satellite without modes; a phase that
    // no mode covers ends in the receive branch too.
    const bool hasMode =
        sat->elements.modeTable != 0 &&
        FindModeForPhase(&entry, &sat->elements, static_cast<uint16_t>(sat->state.phase)) != 0;
    if (hasMode) {
        std::snprintf(texts->mode, kInfoTextSize, "Mode: %s (%d-%d)", entry.name, entry.phaseFrom,
                      entry.phaseTo);
        if (entry.kind == MODE_KIND_OFF) {
            texts->radio = InfoRadio::modeOnly;
            return;
        }
        texts->radio = InfoRadio::mode;
        std::snprintf(texts->radioLine1, kInfoTextSize, "Up: %8.3lf MHz", entry.uplink);
        // The Doppler shift is in kHz and the downlink in MHz, hence the division: 145.9 MHz
        // shifted by -3.2 kHz shows as 145.8968 MHz.
        std::snprintf(texts->radioLine2, kInfoTextSize, "Dn: %9.4lf MHz",
                      entry.downlink + sat->state.doppler / 1000.0);
        return;
    }
    texts->radio = InfoRadio::receive;
    std::snprintf(texts->radioLine1, kInfoTextSize, "Fr: %8.3lf MHz", receiveMHz);
    std::snprintf(texts->radioLine2, kInfoTextSize, "Do: %+8.3lf kHz", sat->state.doppler);
}

// How old the elements are at the program time, said once they are older than a week.
void FormatAgeText(InfoTexts* texts, const BrokenDownTime* clock, const SatRecord* sat) {
    constexpr int64_t kSecondsPerDay = 86400;
    const int32_t epoch = sat->elements.epochTime;
    if (epoch < 0) return; // no epoch the element set can hold
    const int64_t age = int64_t{ClockToSeconds(clock)} - epoch;
    if (age < 0) return;
    texts->ageDays = static_cast<int32_t>(age / kSecondsPerDay);
    if (texts->ageDays > kElementsOldDays)
        std::snprintf(texts->age, kInfoTextSize, "Elements %d d old", texts->ageDays);
}

} // namespace

void FormatInfoTexts(InfoTexts* texts, const BrokenDownTime* clock, const SatRecord* satellite,
                     double receiveMHz) {
    std::memset(texts, 0, sizeof *texts);
    texts->radio = InfoRadio::none;
    FormatClockTexts(texts, clock);
    if (satellite == nullptr) return;
    texts->hasSat = true;
    if (!SatHasPosition(&satellite->state)) {
        FormatNoPositionTexts(texts, satellite);
        return;
    }
    FormatPositionTexts(texts, satellite);
    FormatRadioTexts(texts, satellite, receiveMHz);
    FormatAgeText(texts, clock, satellite);
}

void ShowTunedFrequencies(InfoTexts* texts, int64_t receiveHz, int64_t transmitHz) {
    if (texts->radio != InfoRadio::mode && texts->radio != InfoRadio::receive) return;
    const auto hertz = [](char* line, const char* label, int64_t hz) {
        std::snprintf(line, kInfoTextSize, "%s: %lld.%06lld", label,
                      static_cast<long long>(hz / 1000000), static_cast<long long>(hz % 1000000));
    };
    if (receiveHz > 0) hertz(texts->radioLine2, "Dn", receiveHz);
    if (transmitHz > 0) hertz(texts->radioLine1, "Up", transmitHz);
}

std::string FitInfoText(const char* text, int columns) {
    constexpr int kMarkColumns = 3; // "..."
    const std::string whole = text;
    if (columns <= 0) return "";
    if (whole.size() <= static_cast<size_t>(columns)) return whole;
    // Too narrow for the mark plus any text, so the bare start is given; from 4 columns on the
    // mark counts within the width, and "not connected" in 10 columns becomes "not con...".
    if (columns <= kMarkColumns) return whole.substr(0, static_cast<size_t>(columns));
    return whole.substr(0, static_cast<size_t>(columns - kMarkColumns)) + "...";
}

namespace {

// The usual places of the columns: wide enough apart for their longest texts.
constexpr int kUsualStart[kInfoColumnCount] = {1, 18, 32, 46};

// Characters of `text` without the blanks a format pads it with at its end.
int ShownLength(const char* text) {
    int length = static_cast<int>(std::strlen(text));
    while (length > 0 && text[length - 1] == ' ')
        --length;
    return length;
}

int WidestOf(std::initializer_list<const char*> texts) {
    int widest = 0;
    for (const char* text : texts)
        widest = std::max(widest, ShownLength(text));
    return widest;
}

} // namespace

InfoColumns LayOutInfoColumns(const InfoTexts* texts, int columns) {
    InfoColumns layout;
    std::copy(std::begin(kUsualStart), std::end(kUsualStart), layout.start);
    const int widths[kInfoColumnCount] = {
        WidestOf({texts->date, texts->time, texts->name}),
        WidestOf({texts->longitude, texts->latitude, texts->height}),
        WidestOf({texts->azimuth, texts->elevation, texts->phase}),
        WidestOf({texts->mode, texts->radioLine1, texts->radioLine2}),
    };
    const int last = widths[kInfoColumnCount - 1];
    int shortage = last > 0 ? layout.start[kInfoColumnCount - 1] + last - columns : 0;
    for (int column = kInfoColumnCount - 1; column > 0 && shortage > 0; --column) {
        const int slack =
            layout.start[column] - (layout.start[column - 1] + widths[column - 1] + 1);
        const int move = std::clamp(slack, 0, shortage);
        for (int moved = column; moved < kInfoColumnCount; ++moved)
            layout.start[moved] -= move;
        shortage -= move;
    }
    layout.lastRoom = columns - layout.start[kInfoColumnCount - 1];
    return layout;
}
