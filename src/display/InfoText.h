// The texts of the info window, formatted from the program time and a copy of the selected
// satellite's record, apart from the drawing so that each format can be checked on its own.
#pragma once

#include "model/SatRecord.h"
#include "model/TimeBase.h"

#include <string>

constexpr int kInfoTextSize = 64; // room for one text of the info window, the NUL included

// What the fourth column shows.
enum class InfoRadio {
    none,     // no satellite: the column is empty
    modeOnly, // a mode of kind "Off": the mode line alone
    mode,     // the mode with its uplink and Doppler-corrected downlink
    receive,  // no mode active: the receive frequency and its Doppler shift
};

struct InfoTexts {
    char date[kInfoTextSize];
    char time[kInfoTextSize];
    bool hasSat; // the satellite texts below are filled
    char name[kInfoTextSize];
    char longitude[kInfoTextSize];
    char latitude[kInfoTextSize];
    char height[kInfoTextSize];
    char azimuth[kInfoTextSize];
    char elevation[kInfoTextSize];
    char phase[kInfoTextSize];
    InfoRadio radio;
    char mode[kInfoTextSize];       // row 0 of the fourth column
    char radioLine1[kInfoTextSize]; // row 1: uplink or receive frequency
    char radioLine2[kInfoTextSize]; // row 2: downlink or Doppler shift
    char age[kInfoTextSize];        // "Elements 12 d old" once they are old, else empty
    int32_t ageDays;                // whole days since the elements' epoch, 0 when unknown
};

// Elements older than this many days are said to be old in the strip: a low satellite's SGP4
// position is then kilometres off. Beyond the second figure the words are red.
constexpr int32_t kElementsOldDays = 7;
constexpr int32_t kElementsVeryOldDays = 30;

// Fills `texts` for the time `clock` and, when `satellite` is not null, for that record copy
// (its mode looked up at its phase) with `receiveMHz` as the receive frequency.
void FormatInfoTexts(InfoTexts* texts, const BrokenDownTime* clock, const SatRecord* satellite,
                     double receiveMHz);

// While the radio is tuned: the downlink line shows the receive frequency the radio was set
// to and the uplink line its transmit frequency (where it has one), both to the hertz in MHz
// ("Dn: 145.953301"), in place of the mode's or the receive frequency's lines.
void ShowTunedFrequencies(InfoTexts* texts, int64_t receiveHz, int64_t transmitHz);

// `text` as it fits in `columns` characters: whole when it fits, else its start and "...".
std::string FitInfoText(const char* text, int columns);

constexpr int kInfoColumnCount = 4;

// Where the four columns of the info window start, in maximum character widths of the
// system font, and how many characters the fourth may take before the window's edge.
struct InfoColumns {
    int start[kInfoColumnCount];
    int lastRoom; // characters from start[3] to the right edge; may be less than its texts
};

// The columns for `texts` in a window `columns` characters wide: the usual places when the
// fourth column's texts fit, else the columns moved left, the rightmost gap first and each to
// no less than one blank after the longest text of the column before it, as far as the
// fourth column needs. What still does not fit is left to FitInfoText with lastRoom.
InfoColumns LayOutInfoColumns(const InfoTexts* texts, int columns);
