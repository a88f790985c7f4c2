// The texts of the Passes window: a pass as a line of the list (and of the saved file) in the
// columns of its heading, a satellite's name as the first column holds it, and spans of time
// as the countdown and the durations read them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/Passes.h"

// Characters of the list's first column: a name up to so long is shown whole.
constexpr std::size_t kPassNameColumn = 24;

// "hh:mm:ss", the time of day of `t` (s since 1970 UTC) on the program's clock, `zoneOffset`
// seconds from UTC.
void FormatPassClock(char* text, std::size_t size, double t, int32_t zoneOffset);

// A span of seconds: "mm:ss" under an hour, "h:mm:ss" from an hour on ("9:41:40"), with as
// many hours as it takes; a negative span reads as none.
void FormatPassSpan(char* text, std::size_t size, double seconds);

// A name for the first column: whole up to kPassNameColumn characters, otherwise its first
// characters and "..." in that width.
void FormatPassName(char* text, std::size_t size, const char* name);

// Characters of the countdown line: the list's width, which its static shows whole.
constexpr std::size_t kPassCountdownColumns = 84;

// The countdown line of a pass, "NAME: AOS in mm:ss" or, with `inPass`, "NAME: in pass, LOS
// in mm:ss", for `seconds` to go: the name whole while the line keeps to
// kPassCountdownColumns, else cut with "..." so that it does.
void FormatPassCountdown(char* text, std::size_t size, const char* name, bool inPass,
                         double seconds);

// The heading over the list, in the columns of FormatPassRow.
const char* PassListHeading();

// One line of the list: the satellite, the AOS date and time with its azimuth, the culmination
// and its elevation, the LOS (with its date when it falls on another day than the AOS) and
// its azimuth, the duration, and "Vis" for a pass that can be seen with the eye (`visible`).
// Times are of the program's clock, `zoneOffset` seconds from UTC.
void FormatPassRow(char* text, std::size_t size, const char* name, const Pass& pass, bool visible,
                   int32_t zoneOffset);
