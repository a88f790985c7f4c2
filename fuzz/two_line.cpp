// Fuzzes the two-line reader as the satellite loader uses it, and SGP4/SDP4 on what it reads:
// every set of the text is initialised and propagated at the epoch, within the first orbit,
// a day and a year either side, and made a satellite state seen from a station. Nothing may
// crash, hang or be undefined; a set that reads has terminated texts and angles in their
// ranges, and a propagation that succeeds gives finite figures and a point on the map.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model/Observer.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/Sgp4SatState.h"
#include "model/sgp4/TwoLineReader.h"

namespace {

constexpr int kMaxSets = 500; // the loader's kMaxSatellites

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "two_line: %s\n", what);
        std::abort();
    }
}

bool Terminated(const char* text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (text[i] == '\0') return true;
    }
    return false;
}

void Propagate(const TwoLineElements& set) {
    Sgp4Elements elements;
    Sgp4ElementsOfTwoLineSet(&set, &elements);
    Sgp4Record record;
    if (Sgp4Init(&record, &elements) != SGP4_OK) return;
    const double minutes[] = {0.0, 45.0, 1440.0, -1440.0, 525960.0, -525960.0};
    for (double t : minutes) {
        double r[3];
        double v[3];
        if (Sgp4Propagate(&record, t, r, v) != SGP4_OK) continue;
        for (int k = 0; k < 3; ++k) {
            Check(std::isfinite(r[k]) && std::isfinite(v[k]), "a position that is no number");
        }
    }
    ElementSet kepler = {};
    kepler.maxPhase = kDefaultMaxPhase;
    kepler.meanMotion = set.meanMotion;
    kepler.epochRev = set.revolutionNumber;
    // The epoch's day, held within the 32-bit clock as the element reader holds epochs.
    kepler.epochTime = static_cast<int32_t>(
        std::fmin(std::fmax(elements.epochDay * 86400.0, -2147483648.0), 2147483647.0));
    SatState state = {};
    static const Station kStation = {"FUZZ", 46.05, 14.5, 300.0};
    const int32_t t = kepler.epochTime < 2147483047 ? kepler.epochTime + 600 : kepler.epochTime;
    ComputeSgp4State(&record, &kepler, &state, t, &kStation);
    if (std::isfinite(state.latitude)) {
        Check(std::fabs(state.latitude) <= 90.0, "latitude outside -90 to 90");
        Check(state.longitude > -180.0 && state.longitude <= 180.0, "longitude outside the map");
        Check(std::isfinite(state.elevation) && std::isfinite(state.doppler), "no view");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    (void)IsTwoLineText(text, size);
    TwoLineCursor cursor;
    StartTwoLineText(&cursor, text, size);
    TwoLineElements set;
    TwoLineProblem problem;
    int sets = 0;
    for (TwoLineStatus status; (status = NextTwoLineSet(&cursor, &set, &problem)) != TLS_END;) {
        Check(cursor.position <= size, "read past the text");
        if (status != TLS_SET) {
            Check(problem.field != nullptr && problem.lineNumber >= 1, "a problem not named");
            continue;
        }
        Check(Terminated(set.name, sizeof set.name), "name not terminated");
        Check(Terminated(set.catalogText, sizeof set.catalogText), "catalog not terminated");
        Check(set.inclination >= 0 && set.inclination <= 180, "inclination outside 0 to 180");
        Check(set.eccentricity >= 0 && set.eccentricity < 1, "eccentricity outside 0 to 1");
        Check(set.meanMotion > 0, "mean motion not positive");
        if (++sets <= kMaxSets) Propagate(set);
    }
    return 0;
}
