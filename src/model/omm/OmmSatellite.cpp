// From an OMM record to the tracker's elements. Start reading at Sgp4ElementsOfOmm, the
// elements SGP4 is initialised with, as from the fields themselves and not through the
// two-line text, so that the epoch keeps its microseconds.
#include "model/omm/OmmSatellite.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr int64_t kMicrosecondsPerDay = 86400LL * 1000000LL;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kMinutesPerDay = 1440.0;

// Line 1 gives the year in two digits, 57 and above being the 1900s.
constexpr int32_t kFirstTwoLineYear = 1957;
constexpr int32_t kLastTwoLineYear = 2056;

// Days since 1970 and the microseconds into the day, the day counted down for times before.
void SplitEpoch(int64_t epoch, int64_t* day, int64_t* microseconds) {
    *day = epoch / kMicrosecondsPerDay;
    *microseconds = epoch % kMicrosecondsPerDay;
    if (*microseconds < 0) {
        *microseconds += kMicrosecondsPerDay;
        --*day;
    }
}

// The civil year of a day since 1970 and the day of the year, 1 for 1 January.
void YearOfDay(int64_t day, int32_t* year, int32_t* dayOfYear) {
    int32_t y = 1970;
    int64_t d = day;
    auto length = [](int32_t of) {
        return (of % 4 == 0 && of % 100 != 0) || of % 400 == 0 ? 366 : 365;
    };
    while (d < 0) {
        --y;
        d += length(y);
    }
    while (d >= length(y)) {
        d -= length(y);
        ++y;
    }
    *year = y;
    *dayOfYear = static_cast<int32_t>(d) + 1;
}

// Copies a text, cut to the `size` - 1 characters that `text` holds.
void CopyCut(const char* from, char* text, size_t size) {
    size_t length = std::strlen(from);
    if (length > size - 1) length = size - 1;
    std::memcpy(text, from, length);
    text[length] = '\0';
}

// The designator as line 1 gives it: "1998-067A" without the century and the dash, "98067A".
void CopyDesignator(const char* objectId, char* text, size_t size) {
    size_t n = 0;
    const size_t length = std::strlen(objectId);
    for (size_t i = length >= 2 ? 2 : length; i < length && n + 1 < size; ++i) {
        if (objectId[i] != '-') text[n++] = objectId[i];
    }
    text[n] = '\0';
}

} // namespace

void Sgp4ElementsOfOmm(const OmmElements* record, Sgp4Elements* elements) {
    int64_t day = 0;
    int64_t microseconds = 0;
    SplitEpoch(record->epoch, &day, &microseconds);
    elements->epochDay = static_cast<int32_t>(day); // the loaders keep epochs to 1957-2056
    elements->epochFraction = static_cast<double>(microseconds) / kMicrosecondsPerDay;
    elements->bstar = record->bstar;
    elements->inclination = record->inclination * kDegToRad;
    elements->raOfNode = record->raOfNode * kDegToRad;
    elements->eccentricity = record->eccentricity;
    elements->argOfPerigee = record->argOfPerigee * kDegToRad;
    elements->meanAnomaly = record->meanAnomaly * kDegToRad;
    elements->meanMotion = record->meanMotion * (2.0 * kPi) / kMinutesPerDay;
}

bool TwoLineElementsOfOmm(const OmmElements* record, TwoLineElements* set) {
    *set = TwoLineElements{};
    int64_t day = 0;
    int64_t microseconds = 0;
    SplitEpoch(record->epoch, &day, &microseconds);
    int32_t year = 0;
    int32_t dayOfYear = 0;
    YearOfDay(day, &year, &dayOfYear);
    if (year < kFirstTwoLineYear || year > kLastTwoLineYear) return false;
    CopyCut(record->name, set->name, sizeof set->name);
    // Five columns hold the number up to 99999; beyond, only catalogNumber holds it.
    if (record->catalogNumber <= 99999) {
        char* end = std::to_chars(set->catalogText, set->catalogText + kTwoLineCatalogSize - 1,
                                  record->catalogNumber)
                        .ptr;
        *end = '\0';
    }
    set->catalogNumber = record->catalogNumber;
    set->classification = record->classification;
    CopyDesignator(record->objectId, set->designator, sizeof set->designator);
    set->epochYear = static_cast<int16_t>(year);
    set->epochDay = dayOfYear + static_cast<double>(microseconds) / kMicrosecondsPerDay;
    set->epochYearDay = (year % 100) * 1000.0 + set->epochDay;
    set->meanMotionDot = record->meanMotionDot;
    set->meanMotionDotDot = record->meanMotionDdot;
    set->bstar = record->bstar;
    set->ephemerisType = record->ephemerisType;
    set->elementSetNumber = static_cast<int16_t>(record->elementSetNumber);
    set->inclination = record->inclination;
    set->raOfNode = record->raOfNode;
    set->eccentricity = record->eccentricity;
    set->argOfPerigee = record->argOfPerigee;
    set->meanAnomaly = record->meanAnomaly;
    set->meanMotion = record->meanMotion;
    set->revolutionNumber = record->revAtEpoch;
    return true;
}
