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

// The program clock's seconds for `typed` with the time-zone offset `offset` added. Returns
// false, leaving `clockSeconds`, for a date or time that does not exist (a month outside 1 to
// 12, a day past its month's end, an hour past 23, a minute or second past 59), a year before
// 1970, or a time that the signed 32-bit seconds cannot hold.
bool TypedClockSeconds(const TypedTime& typed, int32_t offset, int32_t* clockSeconds);
