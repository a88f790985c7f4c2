// What the OMM fuzzers check of every record a reader hands on: its place lies in the text,
// its texts are terminated, and a record handed on as whole has every field SGP4 needs, finite
// and in its range, and goes through the loader's conversions and SGP4 without a fault.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/omm/OmmReader.h"
#include "model/omm/OmmSatellite.h"
#include "model/sgp4/Sgp4.h"

namespace omm_fuzz {

inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "omm: %s\n", what);
        std::abort();
    }
}

inline bool Terminated(const char* text, size_t size) {
    return std::memchr(text, '\0', size) != nullptr;
}

// The records of one reading, as the fuzzers compare readings.
struct Reading {
    size_t length = 0; // of the text read
    std::vector<OmmElements> records;
    std::vector<const char*> problems;
};

inline void CheckWhole(const OmmElements& r) {
    Check(OmmRecordProblem(&r) == nullptr, "a whole record has a problem");
    const double values[] = {r.meanMotion, r.eccentricity,  r.inclination,
                             r.raOfNode,   r.argOfPerigee,  r.meanAnomaly,
                             r.bstar,      r.meanMotionDot, r.meanMotionDdot};
    for (double v : values)
        Check(std::isfinite(v), "a whole record holds a value that is not finite");
    Check(r.meanMotion > 0, "a mean motion that is not positive");
    Check(r.eccentricity >= 0 && r.eccentricity < 1, "an eccentricity outside 0 to 1");
    Check(r.inclination >= 0 && r.inclination <= 180, "an inclination outside 0 to 180");
    Check(r.catalogNumber >= 0 && r.catalogNumber <= kOmmLargestCatalogNumber,
          "a catalog number beyond nine digits");
    TwoLineElements set;
    if (!TwoLineElementsOfOmm(&r, &set)) return;
    Check(set.epochYear >= 1957 && set.epochYear <= 2056, "an epoch year line 1 cannot hold");
    Check(set.epochDay >= 1.0 && set.epochDay < 367.0, "an epoch day outside the year");
    Check(Terminated(set.name, sizeof set.name) &&
              Terminated(set.designator, sizeof set.designator),
          "a two-line text not terminated");
    Sgp4Elements elements;
    Sgp4ElementsOfOmm(&r, &elements);
    Check(elements.epochFraction >= 0 && elements.epochFraction < 1,
          "an epoch fraction outside the day");
    Sgp4Record record;
    if (Sgp4Init(&record, &elements) != SGP4_OK) return;
    for (double minutes : {0.0, 97.0, 1440.0, -1440.0}) {
        double p[3], v[3];
        if (Sgp4Propagate(&record, minutes, p, v) != SGP4_OK) continue;
        for (int k = 0; k < 3; ++k)
            Check(std::isfinite(p[k]) && std::isfinite(v[k]), "a position that is no number");
    }
}

inline bool Take(void* context, const OmmElements* record, const OmmPlace* place) {
    auto* reading = static_cast<Reading*>(context);
    Check(place->offset <= reading->length, "a record placed beyond the text");
    Check(Terminated(record->name, sizeof record->name), "a name not terminated");
    Check(Terminated(record->objectId, sizeof record->objectId), "a designator not terminated");
    if (place->problem == nullptr) CheckWhole(*record);
    reading->records.push_back(*record);
    reading->problems.push_back(place->problem);
    return true;
}

// Reads `text` with `read` and checks every record.
template <typename Reader> Reading ReadWith(Reader read, std::string text) {
    Reading reading;
    reading.length = text.size();
    read(&text, Take, &reading);
    return reading;
}

inline bool SameRecords(const Reading& a, const Reading& b) {
    if (a.records.size() != b.records.size()) return false;
    for (size_t i = 0; i < a.records.size(); ++i) {
        if ((a.problems[i] == nullptr) != (b.problems[i] == nullptr)) return false;
        if (a.problems[i] == nullptr &&
            std::memcmp(&a.records[i], &b.records[i], sizeof a.records[i]) != 0)
            return false;
    }
    return true;
}

} // namespace omm_fuzz
