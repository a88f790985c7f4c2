// The fields of one NASA two-line element set, read from its two lines of 69 columns: each
// field from its own columns by a reader of its kind (count, decimal number, number with an
// implied decimal point and a power of ten), ranges and check digits checked. The tracker's
// two-line reader (sgp4/TwoLineReader.h) and ELCONV read the fields of a set with these, so
// that both accept and refuse the same sets and read the same numbers.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kTwoLineNameSize = 25;      // a name line holds at most 24 characters
constexpr int kTwoLineCatalogSize = 6;    // 5 columns
constexpr int kTwoLineDesignatorSize = 9; // 8 columns
constexpr int kTwoLineColumns = 69;

// One element set as its lines give it, in the lines' own units.
struct TwoLineElements {
    char name[kTwoLineNameSize];             // the name line trimmed; empty without one
    char catalogText[kTwoLineCatalogSize];   // catalog number as the lines give it, trimmed
    int32_t catalogNumber;                   // the number, an Alpha-5 letter decoded (A is 10)
    char classification;                     // 'U', 'C', 'S' or a blank
    char designator[kTwoLineDesignatorSize]; // international designator, trimmed
    int16_t epochYear;                       // full year, 1957 to 2056
    double epochDay;                         // day of the year, 1.0 at 1 January 00:00 UTC
    double epochYearDay;                     // the year's two digits before the day as one
                                             // number (26350.41666667), correctly rounded
    double meanMotionDot;                    // rev/day^2, half the first derivative
    double meanMotionDotDot;                 // rev/day^3, a sixth of the second derivative
    double bstar;                            // 1/earth radii, the drag term
    int16_t ephemerisType;                   // 0 when the column is blank
    int16_t elementSetNumber;                // element set number
    double inclination;                      // deg
    double raOfNode;                         // deg, right ascension of the ascending node
    double eccentricity;                     // no unit, 0 to below 1
    double argOfPerigee;                     // deg
    double meanAnomaly;                      // deg
    double meanMotion;                       // rev/day
    int32_t revolutionNumber;                // revolutions at the epoch
};

enum TwoLineStatus : int8_t {
    TLS_SET,             // a set was read
    TLS_END,             // no further set in the text
    TLS_BAD_FIELD,       // a field does not read (or a line is missing or too short)
    TLS_BAD_CHECK_DIGIT, // every field reads but a check digit does not match its line
};

// Where a set did not read.
struct TwoLineProblem {
    int32_t lineNumber; // 1 for the first line of the text
    const char* field;  // what did not read, e.g. "inclination", "check digit", "line 2"
};

// Reads one set from its two lines (without their line ends; columns beyond 69 must be
// blank). On TLS_BAD_CHECK_DIGIT every field of `set` is filled all the same; `problem`'s
// lineNumber is then 1 or 2.
TwoLineStatus ParseTwoLines(const char* line1, size_t length1, const char* line2, size_t length2,
                            TwoLineElements* set, TwoLineProblem* problem);

// Whether a line (without its line end) has the 69 columns of line `number` ('1' or '2',
// followed by a blank), any further columns blank.
bool IsTwoLineSetLine(const char* line, size_t length, char number);
