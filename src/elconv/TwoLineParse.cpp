// Reading the fields of line 1 and line 2. The fields are read by the tracker's own field
// readers (model/TwoLineFields.h), each within its columns, so that ELCONV converts exactly
// the sets the tracker and pelik-calc take from a two-line file, with the same numbers; only
// the check digits are left to the user, as ELCONV never asked for them.
#include "elconv/TwoLineSet.h"

#include <cstring>

std::size_t StripLineEnd(char* line) {
    std::size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
    if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
    return length;
}

bool IsBlankLine(const char* line) {
    for (; *line != '\0'; ++line)
        if (*line != ' ' && *line != '\t' && *line != '\r' && *line != '\n') return false;
    return true;
}

namespace {

// Last column that a line must reach to be taken as the line of a set: line 1 ends its
// element set number's check digit in column 69; line 2 ends its revolution number in 68.
constexpr std::size_t kLine1LastColumn = 69;
constexpr std::size_t kLine2LastColumn = 68;

} // namespace

bool IsLine1Present(const char* line) {
    return line[0] == '1' && std::strlen(line) >= kLine1LastColumn;
}

bool IsLine2Present(const char* line) {
    return line[0] == '2' && std::strlen(line) >= kLine2LastColumn;
}

bool ReadTwoLineFields(const char* line1, const char* line2, TwoLineSet* set,
                       TwoLineProblem* problem) {
    TwoLineElements elements;
    const TwoLineStatus status =
        ParseTwoLines(line1, std::strlen(line1), line2, std::strlen(line2), &elements, problem);
    if (status != TLS_SET && status != TLS_BAD_CHECK_DIGIT) return false;
    // The epoch as one number and the eccentricity as its digits times their scale, so that
    // the element file holds the values that the two lines show, to their last digit.
    int32_t eccentricityDigits = 0;
    double epoch = 0;
    if (!ReadTwoLineEpochNumber(line1, &epoch)) {
        *problem = {1, "epoch"};
        return false;
    }
    if (!ReadTwoLineEccentricityDigits(line2, &eccentricityDigits)) {
        *problem = {2, "eccentricity"};
        return false;
    }
    set->catalogNumber = elements.catalogNumber;
    set->epoch = epoch;
    set->decayRate = elements.meanMotionDot;
    set->elementSet = elements.elementSetNumber;
    set->inclination = elements.inclination;
    set->raOfNode = elements.raOfNode;
    set->eccentricity = eccentricityDigits * kEccentricityScale;
    set->argOfPerigee = elements.argOfPerigee;
    set->meanAnomaly = elements.meanAnomaly;
    set->meanMotion = elements.meanMotion;
    set->epochRev = elements.revolutionNumber;
    return true;
}
