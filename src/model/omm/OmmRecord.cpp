// The field mapping shared by the OMM readers. Start reading at StoreOmmField: a key's field
// from the table, its value read by the reader of its kind (text, count, real number, epoch).
#include "model/omm/OmmRecord.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

enum class Kind : uint8_t { Text, Count, Real, Epoch, Letter };

struct FieldEntry {
    const char* key;
    const char* missing; // the problem of a record without it; null when it may be left out
    const char* bad;     // the problem of a value that does not read
    Kind kind;
};

// In the order of OmmField. A record can do without a name (its catalog number stands in),
// its designator, its ephemeris type, classification, element set number and revolutions,
// which only describe it, and the second derivative, which neither SGP4 nor the tracker's own
// model uses; the rest place the satellite.
const FieldEntry kFields[OMM_FIELD_COUNT] = {
    {"OBJECT_NAME", nullptr, "OBJECT_NAME", Kind::Text},
    {"OBJECT_ID", nullptr, "OBJECT_ID", Kind::Text},
    {"EPOCH", "EPOCH missing", "EPOCH", Kind::Epoch},
    {"MEAN_MOTION", "MEAN_MOTION missing", "MEAN_MOTION", Kind::Real},
    {"ECCENTRICITY", "ECCENTRICITY missing", "ECCENTRICITY", Kind::Real},
    {"INCLINATION", "INCLINATION missing", "INCLINATION", Kind::Real},
    {"RA_OF_ASC_NODE", "RA_OF_ASC_NODE missing", "RA_OF_ASC_NODE", Kind::Real},
    {"ARG_OF_PERICENTER", "ARG_OF_PERICENTER missing", "ARG_OF_PERICENTER", Kind::Real},
    {"MEAN_ANOMALY", "MEAN_ANOMALY missing", "MEAN_ANOMALY", Kind::Real},
    {"EPHEMERIS_TYPE", nullptr, "EPHEMERIS_TYPE", Kind::Count},
    {"CLASSIFICATION_TYPE", nullptr, "CLASSIFICATION_TYPE", Kind::Letter},
    {"NORAD_CAT_ID", "NORAD_CAT_ID missing", "NORAD_CAT_ID", Kind::Count},
    {"ELEMENT_SET_NO", nullptr, "ELEMENT_SET_NO", Kind::Count},
    {"REV_AT_EPOCH", nullptr, "REV_AT_EPOCH", Kind::Count},
    {"BSTAR", "BSTAR missing", "BSTAR", Kind::Real},
    {"MEAN_MOTION_DOT", "MEAN_MOTION_DOT missing", "MEAN_MOTION_DOT", Kind::Real},
    {"MEAN_MOTION_DDOT", nullptr, "MEAN_MOTION_DDOT", Kind::Real},
    {"MEAN_ELEMENT_THEORY", nullptr, "MEAN_ELEMENT_THEORY not SGP4", Kind::Text},
};

constexpr int64_t kMicrosecondsPerSecond = 1000000;
constexpr int64_t kSecondsPerDay = 86400;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void Trim(const char** begin, const char** end) {
    while (*begin < *end && IsBlank(**begin))
        ++*begin;
    while (*end > *begin && IsBlank((*end)[-1]))
        --*end;
}

// A finite real number: an optional sign, digits with an optional point, an optional
// exponent (".1845686", "-.22483E-4", "1.6e-07"). Read with from_chars, which rounds
// correctly and knows no locale; "nan" and "inf" do not read.
bool ReadReal(const char* begin, const char* end, double* value) {
    if (begin < end && *begin == '+') ++begin;
    if (begin == end || !(IsDigit(*begin) || *begin == '.' || *begin == '-')) return false;
    double v = 0;
    auto result = std::from_chars(begin, end, v, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

// Digits only, at most nine; a real number with nothing after its point ("25544.0", as some
// writers of JSON give counts) reads as its whole part.
bool ReadCount(const char* begin, const char* end, int32_t* value) {
    if (begin < end && *begin == '+') ++begin;
    const char* digitsEnd = begin;
    while (digitsEnd < end && IsDigit(*digitsEnd))
        ++digitsEnd;
    if (digitsEnd == begin || digitsEnd - begin > 9) return false;
    if (digitsEnd < end) {
        if (*digitsEnd != '.') return false;
        for (const char* p = digitsEnd + 1; p < end; ++p) {
            if (*p != '0') return false;
        }
    }
    int32_t n = 0;
    for (const char* p = begin; p < digitsEnd; ++p)
        n = n * 10 + (*p - '0'); // nine digits fit in 32 bits
    *value = n;
    return true;
}

bool EqualsIgnoringCase(const char* begin, const char* end, const char* word) {
    for (; begin < end; ++begin, ++word) {
        char c = *begin;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (*word == '\0' || c != *word) return false;
    }
    return *word == '\0';
}

void CopyText(const char* begin, const char* end, char* text, size_t size) {
    size_t length = static_cast<size_t>(end - begin);
    if (length > size - 1) length = size - 1;
    std::memcpy(text, begin, length);
    text[length] = '\0';
}

bool StoreText(OmmElements* record, OmmField field, const char* begin, const char* end) {
    switch (field) {
    case OMM_OBJECT_NAME: CopyText(begin, end, record->name, sizeof record->name); return true;
    case OMM_OBJECT_ID:
        CopyText(begin, end, record->objectId, sizeof record->objectId);
        return true;
    case OMM_MEAN_ELEMENT_THEORY:
        // SGP4-XP sets are fitted for the same equations where SGP4 is asked for.
        return EqualsIgnoringCase(begin, end, "SGP4") || EqualsIgnoringCase(begin, end, "SGP4-XP");
    default: return false;
    }
}

bool StoreCountValue(OmmElements* record, OmmField field, int64_t n) {
    if (n < 0 || n > kOmmLargestCatalogNumber) return false;
    switch (field) {
    case OMM_NORAD_CAT_ID: record->catalogNumber = static_cast<int32_t>(n); return true;
    case OMM_ELEMENT_SET_NO:
        record->elementSetNumber = static_cast<int32_t>(n);
        return n <= 9999; // line 1's four columns, which the element set takes
    case OMM_REV_AT_EPOCH: record->revAtEpoch = static_cast<int32_t>(n); return true;
    case OMM_EPHEMERIS_TYPE: record->ephemerisType = static_cast<int16_t>(n); return n <= 9;
    default: return false;
    }
}

bool StoreCount(OmmElements* record, OmmField field, const char* begin, const char* end) {
    int32_t n = 0;
    return ReadCount(begin, end, &n) && StoreCountValue(record, field, n);
}

double* RealOf(OmmElements* record, OmmField field) {
    switch (field) {
    case OMM_MEAN_MOTION: return &record->meanMotion;
    case OMM_ECCENTRICITY: return &record->eccentricity;
    case OMM_INCLINATION: return &record->inclination;
    case OMM_RA_OF_ASC_NODE: return &record->raOfNode;
    case OMM_ARG_OF_PERICENTER: return &record->argOfPerigee;
    case OMM_MEAN_ANOMALY: return &record->meanAnomaly;
    case OMM_BSTAR: return &record->bstar;
    case OMM_MEAN_MOTION_DOT: return &record->meanMotionDot;
    case OMM_MEAN_MOTION_DDOT: return &record->meanMotionDdot;
    default: return nullptr;
    }
}

// Whether a real value lies where the orbit allows it and the two-line set it stands for can
// hold it: SGP4 starts only from a positive mean motion and an eccentricity from 0 to below 1,
// and beyond the widths of line 1 and line 2 its equations give no numbers. The inclination
// is 0 to 180 degrees as in a two-line set; the other angles may also be given from -360.
bool RealInRange(OmmField field, double v) {
    switch (field) {
    case OMM_MEAN_MOTION: return v > 0 && v < 100; // rev/day, "NN.NNNNNNNN"
    case OMM_ECCENTRICITY: return v >= 0 && v < 1;
    case OMM_INCLINATION: return v >= 0 && v <= 180;
    case OMM_RA_OF_ASC_NODE:
    case OMM_ARG_OF_PERICENTER:
    case OMM_MEAN_ANOMALY: return v >= -360 && v <= 360;
    case OMM_MEAN_MOTION_DOT: return v > -1 && v < 1; // rev/day^2, " .NNNNNNNN"
    case OMM_MEAN_MOTION_DDOT:
    case OMM_BSTAR: return v > -1e9 && v < 1e9; // "NNNNN-N", exponents up to 9
    default: return true;
    }
}

bool StoreReal(OmmElements* record, OmmField field, double v) {
    if (!std::isfinite(v) || !RealInRange(field, v)) return false;
    *RealOf(record, field) = v;
    return true;
}

bool StoreValue(OmmElements* record, OmmField field, const char* begin, const char* end) {
    switch (kFields[field].kind) {
    case Kind::Text: return StoreText(record, field, begin, end);
    case Kind::Count: return StoreCount(record, field, begin, end);
    case Kind::Letter:
        if (end - begin != 1) return false;
        record->classification = *begin;
        return true;
    case Kind::Epoch: return ParseOmmEpoch(begin, static_cast<size_t>(end - begin), &record->epoch);
    case Kind::Real: {
        double v = 0;
        return ReadReal(begin, end, &v) && StoreReal(record, field, v);
    }
    }
    return false;
}

void NoteStored(OmmElements* record, OmmField field, bool stored) {
    if (stored) {
        record->given |= 1u << field;
    } else if (record->badField == nullptr) {
        record->badField = kFields[field].bad;
    }
}

// Reads `count` digits at `p` into `value`; false unless they are all digits within `end`.
bool ReadDigits(const char* p, const char* end, int count, int32_t* value) {
    if (end - p < count) return false;
    int32_t n = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsDigit(p[i])) return false;
        n = n * 10 + (p[i] - '0');
    }
    *value = n;
    return true;
}

bool IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days from 1970-01-01 to the first of January of `year`.
int64_t DaysBeforeYear(int32_t year) {
    const int64_t y = year - 1;
    return 365 * (static_cast<int64_t>(year) - 1970) + (y / 4 - y / 100 + y / 400) - 477;
}

// The day of the year (1 for 1 January) of a month and day, or 0 for a day the month lacks.
int32_t DayOfYear(int32_t year, int32_t month, int32_t day) {
    static const int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static const int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return 0;
    const int32_t leap = IsLeapYear(year) && month >= 2 ? 1 : 0;
    const int32_t length = kMonthDays[month - 1] + (month == 2 ? leap : 0);
    if (day > length) return 0;
    return kDaysBefore[month - 1] + day + (month > 2 ? leap : 0);
}

} // namespace

OmmField OmmFieldNamed(const char* key, size_t length) {
    if (length == 0) return OMM_OTHER;
    for (int i = 0; i < OMM_FIELD_COUNT; ++i) {
        const char* name = kFields[i].key;
        // The first letter and the length tell most keys apart before the whole comparison.
        if (name[0] == key[0] && std::strlen(name) == length &&
            std::memcmp(name, key, length) == 0) {
            return static_cast<OmmField>(i);
        }
    }
    return OMM_OTHER;
}

void StartOmmRecord(OmmElements* record) {
    *record = OmmElements{};
    record->classification = 'U';
}

void StoreOmmField(OmmElements* record, OmmField field, const char* value, size_t length) {
    if (field >= OMM_FIELD_COUNT) return;
    const char* begin = value;
    const char* end = value + length;
    Trim(&begin, &end);
    if (begin == end) return;
    NoteStored(record, field, StoreValue(record, field, begin, end));
}

void StoreOmmNumber(OmmElements* record, OmmField field, double value) {
    if (field >= OMM_FIELD_COUNT) return;
    switch (kFields[field].kind) {
    case Kind::Real: NoteStored(record, field, StoreReal(record, field, value)); return;
    case Kind::Count:
        // A count written as a real number must be a whole one.
        NoteStored(record, field,
                   value >= 0 && value <= kOmmLargestCatalogNumber && value == std::floor(value) &&
                       StoreCountValue(record, field, static_cast<int64_t>(value)));
        return;
    case Kind::Text:
    case Kind::Letter:
    case Kind::Epoch: NoteStored(record, field, false); return;
    }
}

void StoreOmmInteger(OmmElements* record, OmmField field, int64_t value) {
    if (field >= OMM_FIELD_COUNT) return;
    switch (kFields[field].kind) {
    case Kind::Real:
        NoteStored(record, field, StoreReal(record, field, static_cast<double>(value)));
        return;
    case Kind::Count: NoteStored(record, field, StoreCountValue(record, field, value)); return;
    case Kind::Text:
    case Kind::Letter: {
        // A name or a classification that is a number ("1"): its digits as text.
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        NoteStored(record, field, StoreValue(record, field, digits, end));
        return;
    }
    case Kind::Epoch: NoteStored(record, field, false); return;
    }
}

void NoteBadOmmField(OmmElements* record, OmmField field) {
    if (field < OMM_FIELD_COUNT) NoteStored(record, field, false);
}

const char* OmmRecordProblem(const OmmElements* record) {
    if (record->badField != nullptr) return record->badField;
    for (int i = 0; i < OMM_FIELD_COUNT; ++i) {
        if (kFields[i].missing != nullptr && (record->given & (1u << i)) == 0) {
            return kFields[i].missing;
        }
    }
    return nullptr;
}

bool ParseOmmEpoch(const char* text, size_t length, int64_t* microseconds) {
    const char* p = text;
    const char* end = text + length;
    Trim(&p, &end);
    if (end > p && (end[-1] == 'Z' || end[-1] == 'z')) --end;
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(p, end, 4, &year) || end - p < 5 || p[4] != '-') return false;
    p += 5;
    int32_t dayOfYear = 0;
    if (end - p >= 4 && IsDigit(p[0]) && IsDigit(p[1]) && IsDigit(p[2]) && !IsDigit(p[3]) &&
        p[3] != '-') {
        // The ordinal form, YYYY-DDD.
        if (!ReadDigits(p, end, 3, &dayOfYear)) return false;
        if (dayOfYear < 1 || dayOfYear > (IsLeapYear(year) ? 366 : 365)) return false;
        p += 3;
    } else {
        if (!ReadDigits(p, end, 2, &month) || end - p < 3 || p[2] != '-') return false;
        if (!ReadDigits(p + 3, end, 2, &day)) return false;
        p += 5;
        dayOfYear = DayOfYear(year, month, day);
        if (dayOfYear == 0) return false;
    }
    if (end - p < 9 || (p[0] != 'T' && p[0] != 't' && p[0] != ' ') || p[3] != ':' || p[6] != ':')
        return false;
    if (!ReadDigits(p + 1, end, 2, &hour) || !ReadDigits(p + 4, end, 2, &minute) ||
        !ReadDigits(p + 7, end, 2, &second) || hour > 23 || minute > 59 || second > 59) {
        return false;
    }
    p += 9;
    int64_t fraction = 0; // us
    if (p < end) {
        if (*p != '.') return false;
        ++p;
        if (p == end) return false;
        int64_t scale = 100000;
        bool roundUp = false;
        for (const char* q = p; q < end; ++q) {
            if (!IsDigit(*q)) return false;
            const int digit = *q - '0';
            if (scale > 0) {
                fraction += digit * scale;
                scale /= 10;
            } else if (q == p + 6) {
                roundUp = digit >= 5; // the seventh digit rounds to the microsecond
            }
        }
        if (roundUp) ++fraction;
    }
    const int64_t days = DaysBeforeYear(year) + dayOfYear - 1;
    const int64_t seconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    *microseconds = seconds * kMicrosecondsPerSecond + fraction;
    return true;
}
