// Times written as ISO 8601 UTC dates, as the tracker's start options and pelik-calc take them.
#pragma once

#include <cstdint>

// Reads "YYYY-MM-DDTHH:MM:SSZ" (exactly these 20 characters) into seconds since 1970-01-01
// 00:00 UTC, by the proleptic Gregorian calendar, which agrees with the program's every-fourth-
// year leap rule for every time that fits 32 bits (1901 to 2038). Returns false, leaving
// `seconds` alone, for any other text and for a date or time of day that does not exist.
bool ParseIsoTime(const char* text, int64_t* seconds);
