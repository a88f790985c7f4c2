// Reading the fields of line 1 and line 2. Most fields are scanned the way the converter has
// always scanned them, a numeric item skipping the blanks before it; the mean motion and the
// revolution number of line 2 are read within their own columns, because a mean motion
// below 10 starts one column later and would otherwise take the first digit of a five-digit
// revolution number with it.
#include "elconv/TwoLineSet.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "elconv/CatalogNumber.h"
#include "elconv/FieldScan.h"

namespace {

// Last column that is read from each line: the element set number's check digit is scanned
// with it in line 1; line 2 ends its revolution number in column 68.
constexpr std::size_t kLine1LastColumn = 69;
constexpr std::size_t kLine2LastColumn = 68;

// Line 2 columns of the mean motion and of the revolution number (without its check digit).
constexpr std::size_t kMeanMotionFirst = 53;
constexpr std::size_t kMeanMotionLast = 63;
constexpr std::size_t kEpochRevFirst = 64;
constexpr std::size_t kEpochRevLast = 68;

bool ScanCatalogNumber(FieldScanner* scanner, int32_t* number) {
    ScanSkipSpace(scanner);
    const std::size_t taken = DecodeCatalogNumber(scanner->line + scanner->pos, number);
    scanner->pos += taken;
    return taken > 0;
}

// Scans a field that lies within columns first to last, blanks before it skipped.
template <typename T>
bool ScanColumns(const char* line, std::size_t first, std::size_t last, std::size_t width,
                 T* value) {
    char field[kTwoLineBufferSize];
    CopyColumns(line, first, last, field, sizeof field);
    FieldScanner scanner{field, 0};
    if constexpr (std::is_same_v<T, double>)
        return ScanDouble(&scanner, width, value);
    else
        return ScanLong(&scanner, width, value);
}

} // namespace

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

bool IsLine1Present(const char* line) {
    return line[0] == '1' && std::strlen(line) >= kLine1LastColumn;
}

bool IsLine2Present(const char* line) {
    return line[0] == '2' && std::strlen(line) >= kLine2LastColumn;
}

bool ReadLine1Fields(const char* line, TwoLineSet* set) {
    // Every field of the line starts at 0, which a field that does not read keeps.
    set->catalogNumber = set->elementSet = 0;
    set->epoch = set->decayRate = 0;
    // "%*2c%5ld%*11c%14lf%11lf%*21c%5ld", stopping at the first item that does not read.
    FieldScanner scanner{line, 0};
    int32_t elementSetWithCheck = 0;
    const bool read = ScanSkip(&scanner, 2) && ScanCatalogNumber(&scanner, &set->catalogNumber) &&
                      ScanSkip(&scanner, 11) && ScanDouble(&scanner, 14, &set->epoch) &&
                      ScanDouble(&scanner, 11, &set->decayRate) && ScanSkip(&scanner, 21) &&
                      ScanLong(&scanner, 5, &elementSetWithCheck);
    if (read) set->elementSet = elementSetWithCheck / 10;
    return read && std::isfinite(set->epoch) && std::isfinite(set->decayRate);
}

bool ReadLine2Fields(const char* line, TwoLineSet* set) {
    // Every field of the line starts at 0, which a field that does not read keeps.
    set->inclination = set->raOfNode = set->eccentricity = set->argOfPerigee = 0;
    set->meanAnomaly = set->meanMotion = 0;
    set->epochRev = 0;
    // "%*8c%8lf%8lf%7lf%8lf%8lf" for the angles and the eccentricity: the items after one that
    // does not read are not scanned and keep their 0.
    FieldScanner scanner{line, 0};
    double eccentricityDigits = 0;
    const bool angles =
        ScanSkip(&scanner, 8) && ScanDouble(&scanner, 8, &set->inclination) &&
        ScanDouble(&scanner, 8, &set->raOfNode) && ScanDouble(&scanner, 7, &eccentricityDigits) &&
        ScanDouble(&scanner, 8, &set->argOfPerigee) && ScanDouble(&scanner, 8, &set->meanAnomaly);
    set->eccentricity = eccentricityDigits * kEccentricityScale;
    const bool motion = ScanColumns(line, kMeanMotionFirst, kMeanMotionLast, 11, &set->meanMotion);
    const bool revs = ScanColumns(line, kEpochRevFirst, kEpochRevLast, 5, &set->epochRev);
    return angles && motion && revs && std::isfinite(set->inclination) &&
           std::isfinite(set->raOfNode) && std::isfinite(set->eccentricity) &&
           std::isfinite(set->argOfPerigee) && std::isfinite(set->meanAnomaly) &&
           std::isfinite(set->meanMotion);
}
