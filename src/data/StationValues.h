// The station's three numbers as the station file and the station dialog take them: each a
// decimal number of its own, within the range a place on or near the Earth's surface has.
#pragma once

#include <string>

// The longitude is taken from -180 to 360 degrees east, so that a file counting east all the
// way round reads; it is kept from -180 to 180.
constexpr double kLowestLongitude = -180;
constexpr double kHighestLongitude = 360;
constexpr double kLowestLatitude = -90;
constexpr double kHighestLatitude = 90;
// Metres: the shore of the Dead Sea lies about 430 m below sea level; 10,000 m is above every
// mountain, room for a station on an aircraft's height but not a typing slip of thousands of km.
constexpr double kLowestHeight = -500;
constexpr double kHighestHeight = 10000;

// Room for a station number as the file and the dialog show it, the NUL included: the
// shortest text that reads back as the same double is at most 24 characters.
constexpr int kStationNumberSize = 32;

enum class StationValue { kLongitude, kLatitude, kHeight };

// "longitude", "latitude" or "height".
const char* StationValueName(StationValue which);

// Reads `text` (blanks and tabs around it allowed) as one decimal number: an optional sign,
// digits with an optional decimal point, an optional exponent. Nothing else is a number: no
// decimal comma, no hexadecimal form, no "inf" or "nan", no trailing letters. Returns whether
// it read; `value` is left as it was when not.
bool ReadStationNumber(const char* text, double* value);

// Checks `value` against the range of `which`; a longitude above 180 is taken round to the
// west (200 is -160). Returns whether the value is in range; when not, `problem` says so
// ("the latitude 95 is outside -90 to 90") and `value` is left as it was.
bool TakeStationValue(StationValue which, double* value, std::string* problem);

// Reads and checks one field's text: ReadStationNumber, then TakeStationValue. The problem
// names the value and quotes the text that is not a number.
bool ReadStationValue(StationValue which, const char* text, double* value, std::string* problem);

// The shortest text that reads back as exactly `value` ("49.1951", "24", "-0.5", "1e-07").
void FormatStationNumber(double value, char* buffer, int size);
std::string StationNumberText(double value);
