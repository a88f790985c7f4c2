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

#include "model/TwoLineFields.h"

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
