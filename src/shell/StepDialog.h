// The step and time dialog's reading of a typed date and time.
#pragma once

#include <cstdint>

#include "win/Types.h"

// A date and time as typed into the dialog, each field an unsigned number (0 for an entry
// that is not one): the month from 1 for January, the year in any of the forms that
// YearsSince1900 takes.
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

// The program clock's seconds for `typed` with the time-zone offset `offset` added: hours,
// minutes and seconds out of their ranges roll over (75 minutes is the next hour and 15
// minutes). Returns false, leaving `clockSeconds`, for a month outside 1 to 12, a day outside
// 1 to 31, a year before 1970, or a time that the signed 32-bit seconds cannot hold.
bool TypedClockSeconds(const TypedTime& typed, int32_t offset, int32_t* clockSeconds);
