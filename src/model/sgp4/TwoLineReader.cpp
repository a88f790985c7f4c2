// The two-line set reader. Start reading at NextTwoLineSet, which finds the lines of each set
// in the text; ParseTwoLines (model/TwoLineFields.h) reads their fields.
#include "model/sgp4/TwoLineReader.h"

#include <cstring>

namespace {

TwoLineStatus Refuse(TwoLineProblem* problem, int32_t lineNumber, const char* field) {
    problem->lineNumber = lineNumber;
    problem->field = field;
    return TLS_BAD_FIELD;
}

// One line of the text without its line end, and the position after it.
struct TextLine {
    const char* begin;
    size_t length;
};

bool TakeLine(TwoLineCursor* cursor, TextLine* line) {
    if (cursor->position >= cursor->length) return false;
    const char* begin = cursor->text + cursor->position;
    size_t rest = cursor->length - cursor->position;
    const char* lf = static_cast<const char*>(std::memchr(begin, '\n', rest));
    size_t length = lf != nullptr ? static_cast<size_t>(lf - begin) : rest;
    cursor->position += lf != nullptr ? length + 1 : length;
    cursor->lineNumber += 1;
    if (length > 0 && begin[length - 1] == '\r') --length;
    *line = {begin, length};
    return true;
}

bool IsBlankLine(const TextLine& line) {
    for (size_t i = 0; i < line.length; ++i) {
        if (line.begin[i] != ' ' && line.begin[i] != '\t') return false;
    }
    return true;
}

// The next line that is not blank, leaving the cursor after it; false at the end.
bool TakeFilledLine(TwoLineCursor* cursor, TextLine* line) {
    while (TakeLine(cursor, line)) {
        if (!IsBlankLine(*line)) return true;
    }
    return false;
}

// Peeks at the next line that is not blank without moving the cursor.
bool PeekFilledLine(const TwoLineCursor* cursor, TextLine* line) {
    TwoLineCursor copy = *cursor;
    return TakeFilledLine(&copy, line);
}

// Whether a line starts as line `number` of a set does; its length is judged when it is read,
// so that a short line is named as such rather than taken for a name.
bool StartsSetLine(const TextLine& line, char number) {
    return line.length >= 2 && line.begin[0] == number && line.begin[1] == ' ';
}

void TakeName(const TextLine& line, char name[kTwoLineNameSize]) {
    const char* begin = line.begin;
    const char* end = line.begin + line.length;
    // Some sources mark the name line with "0 " as lines 1 and 2 carry their numbers.
    if (line.length >= 2 && line.begin[0] == '0' && line.begin[1] == ' ') begin += 2;
    while (begin < end && (*begin == ' ' || *begin == '\t'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    size_t length = static_cast<size_t>(end - begin);
    if (length > kTwoLineNameSize - 1) length = kTwoLineNameSize - 1;
    std::memcpy(name, begin, length);
    name[length] = '\0';
}

} // namespace

void StartTwoLineText(TwoLineCursor* cursor, const char* text, size_t length) {
    *cursor = {text, length, 0, 0, nullptr, nullptr};
}

TwoLineStatus NextTwoLineSet(TwoLineCursor* cursor, TwoLineElements* set, TwoLineProblem* problem) {
    TwoLineProblem ignored;
    if (problem == nullptr) problem = &ignored;
    TextLine line1;
    if (!TakeFilledLine(cursor, &line1)) return TLS_END;
    *set = {};
    if (!StartsSetLine(line1, '1')) {
        TakeName(line1, set->name);
        int32_t nameNumber = cursor->lineNumber;
        TextLine next;
        if (!PeekFilledLine(cursor, &next) || !StartsSetLine(next, '1')) {
            // The name stands alone: report it and go on with the line after it.
            return Refuse(problem, nameNumber, "line 1");
        }
        TakeFilledLine(cursor, &line1);
    }
    int32_t line1Number = cursor->lineNumber;
    TextLine line2;
    if (!PeekFilledLine(cursor, &line2) || !StartsSetLine(line2, '2')) {
        return Refuse(problem, line1Number, "line 2");
    }
    TakeFilledLine(cursor, &line2);
    int32_t line2Number = cursor->lineNumber;
    // The lines leave the name as the name line gave it.
    TwoLineStatus status =
        ParseTwoLines(line1.begin, line1.length, line2.begin, line2.length, set, problem);
    cursor->line1 = line1.begin;
    cursor->line2 = line2.begin;
    if (status != TLS_SET) {
        problem->lineNumber = problem->lineNumber == 1 ? line1Number : line2Number;
    }
    return status;
}

bool IsTwoLineText(const char* text, size_t length) {
    TwoLineCursor cursor;
    StartTwoLineText(&cursor, text, length);
    TextLine line;
    if (!TakeFilledLine(&cursor, &line)) return false;
    if (IsTwoLineSetLine(line.begin, line.length, '1')) return true;
    return TakeFilledLine(&cursor, &line) && IsTwoLineSetLine(line.begin, line.length, '1');
}
