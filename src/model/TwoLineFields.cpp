// The field readers of the two-line format. Start reading at ParseTwoLines: line 1, then
// line 2, each field by a reader of its own kind, then the check digits.
#include "model/TwoLineFields.h"

#include <charconv>
#include <cstring>

namespace {

// Two-digit epoch years below this are 2000 and later; the first satellite flew in 1957.
constexpr int kEpochCenturyPivot = 57;

bool IsBlank(char c) {
    return c == ' ';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A field: the columns `first` to `last` of a line, counting from 1.
struct Field {
    const char* begin;
    const char* end;
};

Field Columns(const char* line, int first, int last) {
    return {line + first - 1, line + last};
}

// The field without its leading and trailing blanks.
Field Trimmed(Field f) {
    while (f.begin < f.end && IsBlank(*f.begin))
        ++f.begin;
    while (f.end > f.begin && IsBlank(f.end[-1]))
        --f.end;
    return f;
}

// Digits only, at least one, after blanks are trimmed; a blank field reads as `blankValue`
// when one is allowed (blankValue >= 0).
bool ReadCount(Field f, int32_t blankValue, int32_t* value) {
    f = Trimmed(f);
    if (f.begin == f.end) {
        *value = blankValue;
        return blankValue >= 0;
    }
    int32_t n = 0;
    for (const char* p = f.begin; p < f.end; ++p) {
        if (!IsDigit(*p)) return false;
        n = n * 10 + (*p - '0'); // at most 9 columns, far inside 32 bits
    }
    *value = n;
    return true;
}

// A decimal number: an optional sign, digits with an optional point, nothing else. Read with
// from_chars, which rounds correctly and knows no locale.
bool ReadDecimal(Field f, double* value) {
    f = Trimmed(f);
    bool negative = false;
    if (f.begin < f.end && (*f.begin == '+' || *f.begin == '-')) {
        negative = *f.begin == '-';
        ++f.begin;
    }
    int digits = 0;
    int points = 0;
    for (const char* p = f.begin; p < f.end; ++p) {
        if (IsDigit(*p)) {
            ++digits;
        } else if (*p == '.') {
            ++points;
        } else {
            return false;
        }
    }
    if (digits == 0 || points > 1) return false;
    double v = 0;
    auto result = std::from_chars(f.begin, f.end, v, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != f.end) return false;
    *value = negative ? -v : v;
    return true;
}

// A number with an implied leading decimal point and a power of ten: " 28098-4" is
// 0.28098e-4, "-11606-4" is -0.11606e-4. A blank field reads as 0.
bool ReadExponential(Field f, double* value) {
    f = Trimmed(f);
    if (f.begin == f.end) {
        *value = 0;
        return true;
    }
    if (f.end - f.begin < 3) return false;
    char exponentSign = f.end[-2];
    char exponentDigit = f.end[-1];
    if ((exponentSign != '+' && exponentSign != '-') || !IsDigit(exponentDigit)) return false;
    const char* p = f.begin;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (p < f.end - 2 && *p == '.') ++p; // some writers give the point
    char mantissa[16] = "0.";
    size_t n = 2;
    for (; p < f.end - 2; ++p) {
        if (!IsDigit(*p) || n + 1 >= sizeof mantissa) return false;
        mantissa[n++] = *p;
    }
    if (n == 2) return false;
    mantissa[n++] = 'e';
    mantissa[n++] = exponentSign;
    mantissa[n++] = exponentDigit;
    double v = 0;
    auto result = std::from_chars(mantissa, mantissa + n, v);
    if (result.ec != std::errc() || result.ptr != mantissa + n) return false;
    *value = negative ? -v : v;
    return true;
}

// Seven digits after an implied "0.".
bool ReadEccentricity(Field f, double* value) {
    char text[16] = "0.";
    size_t n = 2;
    for (const char* p = f.begin; p < f.end; ++p) {
        if (!IsDigit(*p)) return false;
        text[n++] = *p;
    }
    auto result = std::from_chars(text, text + n, *value);
    return result.ec == std::errc() && result.ptr == text + n;
}

// Five columns: digits (leading blanks allowed), or an Alpha-5 letter and four digits. The
// letters run from A for 10 to Z for 33, I and O left out as too like 1 and 0.
bool ReadCatalog(Field f, char text[kTwoLineCatalogSize], int32_t* number) {
    Field t = Trimmed(f);
    size_t length = static_cast<size_t>(t.end - t.begin);
    if (length == 0) return false;
    std::memcpy(text, t.begin, length);
    text[length] = '\0';
    char first = *f.begin;
    if (first >= 'A' && first <= 'Z') {
        if (first == 'I' || first == 'O') return false;
        int32_t letter = 10 + (first - 'A') - (first > 'I' ? 1 : 0) - (first > 'O' ? 1 : 0);
        int32_t rest = 0;
        for (const char* p = f.begin + 1; p < f.end; ++p) {
            if (!IsDigit(*p)) return false;
        }
        if (!ReadCount({f.begin + 1, f.end}, -1, &rest)) return false;
        *number = letter * 10000 + rest;
        return true;
    }
    return ReadCount(f, -1, number);
}

// Whether the line's last column is its check digit: the sum of its digits, a minus sign
// counting 1, modulo 10.
bool CheckDigitMatches(const char* line) {
    int sum = 0;
    for (int i = 0; i < kTwoLineColumns - 1; ++i) {
        if (IsDigit(line[i])) sum += line[i] - '0';
        if (line[i] == '-') sum += 1;
    }
    char check = line[kTwoLineColumns - 1];
    return IsDigit(check) && check - '0' == sum % 10;
}

// The epoch of line 1 as one number, the two digits of the year before the day of the year
// (26350.41666667 for day 350.41666667 of 2026), in one correctly rounded conversion of those
// digits. For a line 1 whose year and day read.
bool ReadEpochNumber(const char* line1, double* value) {
    // The day's integer part (below 367, at most three digits once its leading zeros are
    // gone) goes after the year's two digits, padded to three; its fraction follows as given.
    Field day = Trimmed(Columns(line1, 21, 32));
    if (day.begin < day.end && *day.begin == '+') ++day.begin;
    while (day.end - day.begin > 1 && *day.begin == '0' && IsDigit(day.begin[1]))
        ++day.begin;
    const char* point = day.begin;
    while (point < day.end && IsDigit(*point))
        ++point;
    const size_t whole = static_cast<size_t>(point - day.begin);
    if (!IsDigit(line1[18]) || !IsDigit(line1[19]) || whole == 0 || whole > 3) return false;
    char text[24] = {line1[18], line1[19], '0', '0', '0'};
    std::memcpy(text + 5 - whole, day.begin, whole);
    const size_t fraction = static_cast<size_t>(day.end - point);
    if (5 + fraction > sizeof text) return false;
    std::memcpy(text + 5, point, fraction);
    const size_t length = 5 + fraction;
    auto result = std::from_chars(text, text + length, *value, std::chars_format::fixed);
    return result.ec == std::errc() && result.ptr == text + length;
}

TwoLineStatus Refuse(TwoLineProblem* problem, int32_t lineNumber, const char* field) {
    problem->lineNumber = lineNumber;
    problem->field = field;
    return TLS_BAD_FIELD;
}

TwoLineStatus ParseLine1(const char* line, TwoLineElements* set, TwoLineProblem* problem) {
    if (!ReadCatalog(Columns(line, 3, 7), set->catalogText, &set->catalogNumber)) {
        return Refuse(problem, 1, "catalog number");
    }
    set->classification = line[7];
    Field designator = Trimmed(Columns(line, 10, 17));
    size_t length = static_cast<size_t>(designator.end - designator.begin);
    std::memcpy(set->designator, designator.begin, length);
    set->designator[length] = '\0';
    int32_t year = 0;
    Field yearColumns = Columns(line, 19, 20);
    if (!IsDigit(line[18]) || !IsDigit(line[19]) || !ReadCount(yearColumns, -1, &year)) {
        return Refuse(problem, 1, "epoch");
    }
    set->epochYear = static_cast<int16_t>(year < kEpochCenturyPivot ? 2000 + year : 1900 + year);
    if (!ReadDecimal(Columns(line, 21, 32), &set->epochDay) || set->epochDay < 1.0 ||
        set->epochDay >= 367.0 || !ReadEpochNumber(line, &set->epochYearDay)) {
        return Refuse(problem, 1, "epoch");
    }
    if (!ReadDecimal(Columns(line, 34, 43), &set->meanMotionDot)) {
        return Refuse(problem, 1, "first derivative of the mean motion");
    }
    if (!ReadExponential(Columns(line, 45, 52), &set->meanMotionDotDot)) {
        return Refuse(problem, 1, "second derivative of the mean motion");
    }
    if (!ReadExponential(Columns(line, 54, 61), &set->bstar))
        return Refuse(problem, 1, "drag term");
    int32_t count = 0;
    if (!ReadCount(Columns(line, 63, 63), 0, &count)) return Refuse(problem, 1, "ephemeris type");
    set->ephemerisType = static_cast<int16_t>(count);
    if (!ReadCount(Columns(line, 65, 68), 0, &count))
        return Refuse(problem, 1, "element set number");
    set->elementSetNumber = static_cast<int16_t>(count);
    return TLS_SET;
}

TwoLineStatus ParseLine2(const char* line, TwoLineElements* set, TwoLineProblem* problem) {
    char catalogText[kTwoLineCatalogSize];
    int32_t catalogNumber = 0;
    if (!ReadCatalog(Columns(line, 3, 7), catalogText, &catalogNumber) ||
        catalogNumber != set->catalogNumber) {
        return Refuse(problem, 2, "catalog number");
    }
    struct Angle {
        int first, last;
        double* value;
        double limit; // deg, the value must lie from 0 up to and including it
        const char* name;
    };
    const Angle angles[] = {
        {9, 16, &set->inclination, 180.0, "inclination"},
        {18, 25, &set->raOfNode, 360.0, "right ascension of the node"},
        {35, 42, &set->argOfPerigee, 360.0, "argument of perigee"},
        {44, 51, &set->meanAnomaly, 360.0, "mean anomaly"},
    };
    for (const Angle& a : angles) {
        if (!ReadDecimal(Columns(line, a.first, a.last), a.value) || !(*a.value >= 0) ||
            !(*a.value <= a.limit)) {
            return Refuse(problem, 2, a.name);
        }
    }
    if (!ReadEccentricity(Columns(line, 27, 33), &set->eccentricity)) {
        return Refuse(problem, 2, "eccentricity");
    }
    if (!ReadDecimal(Columns(line, 53, 63), &set->meanMotion) || !(set->meanMotion > 0)) {
        return Refuse(problem, 2, "mean motion");
    }
    if (!ReadCount(Columns(line, 64, 68), 0, &set->revolutionNumber)) {
        return Refuse(problem, 2, "revolution number");
    }
    return TLS_SET;
}

} // namespace

TwoLineStatus ParseTwoLines(const char* line1, size_t length1, const char* line2, size_t length2,
                            TwoLineElements* set, TwoLineProblem* problem) {
    TwoLineProblem ignored;
    if (problem == nullptr) problem = &ignored;
    if (!IsTwoLineSetLine(line1, length1, '1')) return Refuse(problem, 1, "line 1");
    if (!IsTwoLineSetLine(line2, length2, '2')) return Refuse(problem, 2, "line 2");
    TwoLineStatus status = ParseLine1(line1, set, problem);
    if (status != TLS_SET) return status;
    status = ParseLine2(line2, set, problem);
    if (status != TLS_SET) return status;
    for (int number = 1; number <= 2; ++number) {
        if (!CheckDigitMatches(number == 1 ? line1 : line2)) {
            problem->lineNumber = number;
            problem->field = "check digit";
            return TLS_BAD_CHECK_DIGIT;
        }
    }
    return TLS_SET;
}

bool IsTwoLineSetLine(const char* line, size_t length, char number) {
    if (length < static_cast<size_t>(kTwoLineColumns) || line[0] != number || line[1] != ' ') {
        return false;
    }
    for (size_t i = kTwoLineColumns; i < length; ++i) {
        if (!IsBlank(line[i])) return false;
    }
    return true;
}
