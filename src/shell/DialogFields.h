// The readers of the step dialog's and the receive-frequency dialog's number fields, apart
// from the dialogs so that every text can be tried on them: each either takes a value within
// its field's range or refuses the text with a message that names the field and its range.
#pragma once

#include <cstdint>
#include <string>

#include "win/Types.h"

// A refused entry: the dialog item to go back to, and what the box says.
struct FieldRefusal {
    int field = 0;
    std::string message;
};

// A date and time as typed into the step dialog, each field an unsigned number: the month
// from 1 for January, the year in any of the forms that YearsSince1900 takes.
struct TypedTime {
    UINT day;
    UINT month;
    UINT year;
    UINT hour;
    UINT minute;
    UINT second;
};

// The year as years since 1900, from years since 1900 (126 for 2026, 89 for 1989), two
// digits (26 for 2026; 70 to 99 are the same in both forms) or four digits (2026).
int32_t YearsSince1900(UINT typedYear);

// The program clock's seconds for `typed` with the time-zone offset `offset` added. Returns
// false, leaving `clockSeconds`, for a date or time that does not exist (a month outside 1 to
// 12, a day past its month's end, an hour past 23, a minute or second past 59), a year before
// 1970, or a time that the signed 32-bit seconds cannot hold.
bool TypedClockSeconds(const TypedTime& typed, int32_t offset, int32_t* clockSeconds);

// The step dialog's texts, as the edits hold them.
struct StepTexts {
    std::string stepMinutes;
    std::string stepSeconds;
    std::string day;
    std::string month;
    std::string year;
    std::string hour;
    std::string minute;
    std::string second;
};

// What the step dialog takes on OK.
struct StepEntry {
    uint16_t stepMinutes = 0;
    uint16_t stepSeconds = 0;
    int32_t clockSeconds = 0; // the typed moment with `offset` added; only when the date is read
};

// Reads the step, and unless `realTime` (the date and time are then the computer's) the date
// and time, with the time-zone offset `offset` added to the clock's seconds. Each field is
// a decimal number with blanks around it allowed. On a refusal, `entry` is left as it was and
// `refusal` names the first field in the dialog's order that is wrong: "Day 30 is not in
// February 2027", "Hour 24 is not in 0 to 23", "Month must be a number from 1 to 12".
bool ReadStepEntry(const StepTexts& texts, bool realTime, int32_t offset, StepEntry* entry,
                   FieldRefusal* refusal);

// Reads an own frequency as typed: MHz, with up to three decimals after a ".", above 0 and at
// most 32767, blanks around it allowed. Returns false for anything else, with the reason in
// `why` when it is given ("At most three decimals (kHz)").
bool ReadOwnFrequency(const char* text, double* mhz, std::string* why = nullptr);
