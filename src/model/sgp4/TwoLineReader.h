// The reader of element sets in the NASA two-line format: an optional name line, then line 1
// and line 2 of 69 columns each, the last column of each a check digit.
//
// The reader works on the text of a whole file held in memory: StartTwoLineText, then
// NextTwoLineSet until it returns TLS_END. Lines may end in LF or CR LF; blank lines between
// and inside sets are passed over. A set whose lines do not read is reported with its line
// and field and passed over, so the caller can name it and go on with the next.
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

struct TwoLineCursor {
    const char* text;   // the whole text, not NUL-terminated necessarily
    size_t length;      // bytes in text
    size_t position;    // bytes read so far
    int32_t lineNumber; // lines read so far
    // Lines 1 and 2 of the last set read (their 69 columns, not NUL-terminated), into text.
    const char* line1;
    const char* line2;
};

void StartTwoLineText(TwoLineCursor* cursor, const char* text, size_t length);

// The next set of the text. A set that does not read is passed over: its lines are consumed,
// so the next call goes on after it.
TwoLineStatus NextTwoLineSet(TwoLineCursor* cursor, TwoLineElements* set, TwoLineProblem* problem);

// Whether a text is in the two-line format rather than another: its first line that is not
// blank is line 1 of a set, or a name line followed by line 1 of a set. Line 1 is told by
// its "1 " start and its length of 69 columns; the check digit is not asked for here, so a set
// with a bad one is still recognised and can be named.
bool IsTwoLineText(const char* text, size_t length);
