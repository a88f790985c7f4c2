/*
 * Builds the text inputs of the soak as plain strings: element blocks, mode tables and
 * semicolon-separated name lists. Values come from the satellite's index by fixed arithmetic, so
 * the same index gives the same text on every call and no state is kept. The element, mode and
 * default-set builders take their names from SoakName, which is what ties an entry in one text to
 * its block in another; the filler pair shares FillerName in the same way.
 */
#include "soak_Satellites.h"

#include <cstdio>

namespace {

// One orbit kind: the mean motion in rev/day, eccentricity and the inclination's spread.
struct OrbitKind {
    double meanMotion;    // rev/day
    double motionSpread;  // rev/day added per satellite of the kind
    double eccentricity;  // 1
    double inclination;   // deg, of the kind's first satellite
    double inclineSpread; // deg added per satellite of the kind
    double decay;         // rev/day^2
};

// Satellite i takes kind kKinds[KindOf(i)]: most low, every seventh high elliptical, every
// eleventh geostationary.
constexpr OrbitKind kLow = {14.2, 0.037, 0.0012, 48.0, 1.1, 1.2e-05};
constexpr OrbitKind kHighElliptical = {2.006, 0.0001, 0.72, 63.4, 0.0, -1.3e-06};
constexpr OrbitKind kGeostationary = {1.0027, 0.0, 0.0003, 0.05, 0.01, 0.0};

const OrbitKind& KindOf(int index) {
    // The order of the tests matters: index 38 meets both (38 % 11 = 5, 38 % 7 = 3) and becomes
    // geostationary. Of 50 satellites 5 are geostationary, 6 high elliptical and 39 low.
    if (index % 11 == 5) return kGeostationary;
    if (index % 7 == 3) return kHighElliptical;
    return kLow;
}

} // namespace

std::string SoakName(int index) {
    char name[16];
    // Two digits keep text order equal to index order up to 99.
    std::snprintf(name, sizeof name, "SOAK-%02d", index);
    return name;
}

std::string SoakElementsAndExtra() {
    return SoakElements() + "Satellite:      EXTRA\n"
                            "Epoch time:     26350.41666667\n"
                            "Inclination:    51.6412 deg\n"
                            "Mean motion:    15.52012345 rev/day\n\n";
}

std::string SoakElements() {
    std::string text;
    for (int i = 0; i < kSoakSatellites; ++i) {
        const OrbitKind& kind = KindOf(i);
        char block[768];
        // The arguments must follow the order of the format. Angles are brought below 360 by
        // taking off whole turns: for i = 49 the mean anomaly is 671.3 - 360 = 311.3. The epoch's
        // fraction stays within its eight digits, at most 7 * 12345678 = 86419746.
        std::snprintf(block, sizeof block,
                      "Satellite:      %s\n"
                      "Catalog number: %d\n"
                      "Epoch time:     26%03d.%08d\n"
                      "Element set:    %d\n"
                      "Inclination:    %.4f deg\n"
                      "RA of node:     %.4f deg\n"
                      "Eccentricity:   %.7f\n"
                      "Arg of perigee: %.4f deg\n"
                      "Mean anomaly:   %.4f deg\n"
                      "Mean motion:    %.8f rev/day\n"
                      "Decay rate:     %.3e rev/day^2\n"
                      "Epoch rev:      %d\n"
                      "\n",
                      SoakName(i).c_str(), 40000 + 37 * i, 340 + i % 12, 12345678 * (i % 8),
                      100 + i, kind.inclination + kind.inclineSpread * (i % 40),
                      (7.3 * i) - 360.0 * static_cast<int>((7.3 * i) / 360.0), kind.eccentricity,
                      kind.eccentricity > 0.5 ? 270.0 : 90.0 + 3.0 * i,
                      (13.7 * i) - 360.0 * static_cast<int>((13.7 * i) / 360.0),
                      kind.meanMotion + kind.motionSpread * (i % 40), kind.decay, 1000 + 211 * i);
        text += block;
    }
    return text;
}

std::string SoakModes() {
    std::string text;
    for (int i = 0; i < kSoakSatellites; i += 3) {
        text += "Satellite: " + SoakName(i) + "\n";
        // Multiples of 6 get the 256-phase table, whose Off range wraps from 255 to 0, so its
        // three modes cover every phase. The odd indices get 128 phases.
        if (i % 2 == 0) {
            text += "MaxPhase: 256\n"
                    "Mode: Off (240-15)\n"
                    "Mode: B (16-150) U: 435.350 D: 145.875 R\n"
                    "Mode: FM (151-239) U: 145.990 D: 437.800\n";
        } else {
            text += "MaxPhase: 128\n"
                    "Mode: U (0-127) U: 145.900 D: 435.900 R\n";
        }
        text += "\n";
    }
    return text;
}

namespace {

std::string FillerName(int index) {
    char name[24];
    std::snprintf(name, sizeof name, "ZZ-FILL-%04d", index);
    return name;
}

} // namespace

std::string FillerElements(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Fillers differ only in name and mean anomaly, which repeats after 360.
        text += "Satellite:      " + FillerName(i) +
                "\nEpoch time:     26350.0\nInclination:    50.0 deg\n"
                "Mean anomaly:   " +
                std::to_string(i % 360) + ".0 deg\nMean motion:    15.0 rev/day\n\n";
    }
    return text;
}

std::string FillerNames(int count) {
    std::string names;
    for (int i = 0; i < count; ++i)
        names += FillerName(i) + ";";
    return names;
}

std::string SoakDefaultSet() {
    std::string names;
    for (int i = 0; i < kSoakSatellites; ++i)
        names += SoakName(i) + ";";
    return names;
}
