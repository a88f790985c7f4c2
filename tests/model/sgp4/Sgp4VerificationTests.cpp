// SGP4/SDP4 against the verification output of the revised report's code as python3-sgp4
// ships it (tcppver.out): every listed time of every set of SGP4-VER.TLE, and the sets whose
// propagation must fail, at the time it must fail and with the report's error code.
//
// The driver that wrote tcppver.out steps each set from its start to its stop time (the stop
// time added when the steps miss it), after a line at the epoch, and ends a set at its first
// error; a set that fails at the epoch repeats the line before it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "ReferenceData.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/TwoLineReader.h"

namespace {

// The revised report's code prints 8 decimals of km and 9 of km/s; the bounds leave room for
// that rounding and for the last bits of a different order of operations.
constexpr double kPositionTolerance = 1e-5; // km
constexpr double kVelocityTolerance = 1e-8; // km/s

struct ExpectedLine {
    double minutes;
    double position[3];
    double velocity[3];
};

struct ExpectedSatellite {
    std::string catalog;
    std::vector<ExpectedLine> lines;
};

std::vector<ExpectedSatellite> ReadExpectedOutput(const std::string& path) {
    std::vector<ExpectedSatellite> satellites;
    for (const std::string& line : FileLines(path)) {
        if (line.find("xx") != std::string::npos) {
            satellites.push_back({line.substr(0, line.find(' ')), {}});
            continue;
        }
        if (satellites.empty() || line.empty()) continue;
        std::istringstream fields(line);
        ExpectedLine e;
        fields >> e.minutes >> e.position[0] >> e.position[1] >> e.position[2] >> e.velocity[0] >>
            e.velocity[1] >> e.velocity[2];
        if (fields) satellites.back().lines.push_back(e);
    }
    return satellites;
}

// The times the driver asks for, in its order.
std::vector<double> DriverTimes(const VerificationSet& set) {
    std::vector<double> times = {0.0};
    double t = set.start;
    while (t <= set.stop) {
        if (!(t == set.start && t == 0.0)) times.push_back(t);
        t += set.step;
    }
    if (t - set.stop < set.step - 1e-6) times.push_back(set.stop);
    return times;
}

// The sets that fail, by the line of the verification file: when (the epoch, or the listed
// time after which the output ends) and with which code.
struct ExpectedFailure {
    int line1Number;
    Sgp4Result result;
    const char* why;
};

const ExpectedFailure kFailures[] = {
    {38, SGP4_ECCENTRICITY, "SL-6 R/B(2), decaying: drag takes the eccentricity below 0"},
    {75, SGP4_ECCENTRICITY, "COSMOS 2405, perigee 127 km: likewise after 26 hours"},
    {86, SGP4_DECAYED, "MINOTAUR R/B, sub-orbital: under the surface within an hour"},
    {89, SGP4_DECAYED, "SL-14 DEB in its last orbits"},
    {100, SGP4_SEMI_LATUS_RECTUM, "eccentricity 0.995: the semi-latus rectum turns negative"},
    {103, SGP4_PERTURBED_ECCENTRICITY, "mean motion 0.00001 rev/day: fails at the epoch"},
    {109, SGP4_DECAYED, "SL-12 R/B three and a half years on"},
};

const ExpectedFailure* FailureOf(int line1Number) {
    for (const ExpectedFailure& f : kFailures) {
        if (f.line1Number == line1Number) return &f;
    }
    return nullptr;
}

TEST(Sgp4Verification, EveryListedTimeAndEveryFailure) {
    std::vector<VerificationSet> sets = ReadVerificationSets(ReferencePath("SGP4-VER.TLE"));
    std::vector<ExpectedSatellite> expected = ReadExpectedOutput(ReferencePath("tcppver.out"));
    ASSERT_FALSE(sets.empty()) << "no sets in " << ReferencePath("SGP4-VER.TLE");
    ASSERT_EQ(sets.size(), expected.size());
    int failuresSeen = 0;
    for (size_t i = 0; i < sets.size(); ++i) {
        const VerificationSet& vs = sets[i];
        SCOPED_TRACE("set of line " + std::to_string(vs.line1Number) + ": " + vs.line1);
        TwoLineElements set;
        TwoLineProblem problem;
        TwoLineStatus status = ParseTwoLines(vs.line1.c_str(), vs.line1.size(), vs.line2.c_str(),
                                             vs.line2.size(), &set, &problem);
        // The sets made up to fail carry wrong check digits; their fields read all the same.
        ASSERT_TRUE(status == TLS_SET || status == TLS_BAD_CHECK_DIGIT) << problem.field;
        EXPECT_EQ(std::to_string(set.catalogNumber), expected[i].catalog);
        Sgp4Elements elements;
        Sgp4ElementsOfTwoLineSet(&set, &elements);
        Sgp4Record record;
        Sgp4Result init = Sgp4Init(&record, &elements);
        const ExpectedFailure* failure = FailureOf(vs.line1Number);
        std::vector<double> times = DriverTimes(vs);
        const std::vector<ExpectedLine>& lines = expected[i].lines;
        if (init != SGP4_OK) {
            ASSERT_NE(failure, nullptr) << "fails at the epoch with " << int{init};
            EXPECT_EQ(init, failure->result) << failure->why;
            ++failuresSeen;
            continue;
        }
        ASSERT_LE(lines.size(), times.size());
        for (const ExpectedLine& line : lines) {
            double r[3];
            double v[3];
            ASSERT_EQ(Sgp4Propagate(&record, line.minutes, r, v), SGP4_OK) << line.minutes;
            for (int k = 0; k < 3; ++k) {
                EXPECT_NEAR(r[k], line.position[k], kPositionTolerance)
                    << "position " << k << " at " << line.minutes << " min";
                EXPECT_NEAR(v[k], line.velocity[k], kVelocityTolerance)
                    << "velocity " << k << " at " << line.minutes << " min";
            }
        }
        if (lines.size() < times.size()) {
            double r[3];
            double v[3];
            double failTime = times[lines.size()];
            Sgp4Result result = Sgp4Propagate(&record, failTime, r, v);
            ASSERT_NE(failure, nullptr) << "output ends before " << failTime << " min";
            EXPECT_EQ(result, failure->result) << failure->why << ", at " << failTime << " min";
            ++failuresSeen;
        } else {
            EXPECT_EQ(failure, nullptr) << "expected to fail, but every time is listed";
        }
    }
    EXPECT_EQ(failuresSeen, static_cast<int>(std::size(kFailures)));
}

// The resonance integrator keeps its last step; a time asked after another must give what it
// gives alone, whichever side of the epoch and however far.
TEST(Sgp4Verification, ResonantOrbitsDoNotDependOnEarlierTimes) {
    std::vector<VerificationSet> sets = ReadVerificationSets(ReferencePath("SGP4-VER.TLE"));
    const double order[] = {10000.0, 100.0, -5000.0, 10000.0, 20000.5, 1440.0};
    int resonant = 0;
    for (const VerificationSet& vs : sets) {
        TwoLineElements set;
        ParseTwoLines(vs.line1.c_str(), vs.line1.size(), vs.line2.c_str(), vs.line2.size(), &set,
                      nullptr);
        Sgp4Elements elements;
        Sgp4ElementsOfTwoLineSet(&set, &elements);
        Sgp4Record moving;
        if (Sgp4Init(&moving, &elements) != SGP4_OK || moving.resonance == 0) continue;
        ++resonant;
        for (double t : order) {
            Sgp4Record fresh;
            Sgp4Init(&fresh, &elements);
            double r1[3] = {}, v1[3] = {}, r2[3] = {}, v2[3] = {};
            Sgp4Result a = Sgp4Propagate(&moving, t, r1, v1);
            Sgp4Result b = Sgp4Propagate(&fresh, t, r2, v2);
            ASSERT_EQ(a, b) << vs.line1 << " at " << t;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(r1[k], r2[k]) << vs.line1 << " at " << t;
                EXPECT_EQ(v1[k], v2[k]) << vs.line1 << " at " << t;
            }
        }
    }
    EXPECT_GT(resonant, 0) << "the verification sets hold 12-hour and 24-hour orbits";
}

} // namespace
