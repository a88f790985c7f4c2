// The pass finder on the cases a pass list must get right: a pass already under way, a
// satellite always in view or never, grazing passes, elements without a position, the end of
// the 32-bit clock, and queries that ask for nothing sensible.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "model/ModelPasses.h"
#include "model/Observer.h"
#include "model/Propagation.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDay = 86400.0; // s
const Station kHilltop = {"HILLTOP", 49.1951, 16.6068, 237};

// A low polar orbit of about 800 km.
ElementSet LowOrbit(int32_t epochTime) {
    ElementSet e = {};
    e.epochRev = 1000;
    e.epochTime = epochTime;
    e.inclination = 98.6 * kDegToRad;
    e.raOfNode = 40 * kDegToRad;
    e.eccentricity = 0.0011;
    e.argOfPerigee = 100 * kDegToRad;
    e.meanAnomaly = 260 * kDegToRad;
    e.meanMotion = 14.3;
    e.maxPhase = kDefaultMaxPhase;
    return e;
}

// A geostationary orbit whose point lies on the meridian `longitude` at the epoch.
ElementSet Geostationary(int32_t epochTime, double longitude) {
    ElementSet e = {};
    e.epochTime = epochTime;
    e.meanMotion = 1.00273791;        // one turn a sidereal day
    e.inclination = 0.05 * kDegToRad; // as a kept geostationary satellite's elements give it
    e.maxPhase = kDefaultMaxPhase;
    SatState state = {};
    ComputeSatPosition(e, epochTime, &state);
    e.raOfNode = (longitude - state.longitude) * kDegToRad;
    return e;
}

// A record of the tracker's own model on `e`.
SatRecord Record(const ElementSet& e) {
    SatRecord sat = {};
    sat.elements = e;
    sat.model = SAT_MODEL_KEPLER;
    return sat;
}

double ElevationAt(const ElementSet& e, double t) {
    static RecordPassContext context; // a record is large
    context.copy = Record(e);
    SatView view;
    return RecordSatView(&context, t, &view) ? view.elevation : kNaN;
}

std::vector<Pass> Passes(const ElementSet& e, double start, double end, double minElevation) {
    SetStation(&kHilltop);
    station = kHilltop;
    std::vector<Pass> passes;
    SatRecord sat = Record(e);
    FindRecordPasses(&sat, start, end, minElevation, &passes);
    return passes;
}

// The first pass of the low orbit after its epoch that lasts over five minutes.
Pass LongLowPass(const ElementSet& e) {
    for (const Pass& p : Passes(e, e.epochTime, e.epochTime + kDay, 0)) {
        if (p.losTime - p.aosTime > 300) return p;
    }
    ADD_FAILURE() << "no pass of five minutes in a day";
    return {};
}

TEST(FindPasses, RisesAndSetsThroughTheMinimumWithTheHighestBetween) {
    ElementSet e = LowOrbit(1797000000);
    std::vector<Pass> passes = Passes(e, e.epochTime, e.epochTime + kDay, 5);
    ASSERT_GE(passes.size(), 3u) << "a polar orbit comes over a mid-latitude station daily";
    for (const Pass& p : passes) {
        EXPECT_NEAR(ElevationAt(e, p.aosTime), 5, 0.01) << "deg at AOS " << p.aosTime;
        EXPECT_NEAR(ElevationAt(e, p.losTime), 5, 0.01) << "deg at LOS " << p.losTime;
        EXPECT_LT(ElevationAt(e, p.aosTime - 0.1), 5) << "rises at AOS, not before";
        EXPECT_LT(ElevationAt(e, p.losTime + 0.1), 5) << "sets at LOS, not after";
        for (double dt : {-1.0, -0.1, 0.1, 1.0}) {
            EXPECT_LE(ElevationAt(e, p.culminationTime + dt), p.maxElevation + 1e-6)
                << "the highest point at " << p.culminationTime << " + " << dt;
        }
        EXPECT_EQ(p.flags, 0);
    }
}

TEST(FindPasses, APassUnderWayAtTheStartKeepsItsRealAos) {
    ElementSet e = LowOrbit(1797000000);
    Pass whole = LongLowPass(e);
    std::vector<Pass> later = Passes(e, whole.culminationTime, whole.culminationTime + kDay, 0);
    ASSERT_FALSE(later.empty());
    EXPECT_NEAR(later[0].aosTime, whole.aosTime, 0.01) << "s: found by looking back";
    EXPECT_NEAR(later[0].losTime, whole.losTime, 0.01);
    EXPECT_NEAR(later[0].maxElevation, whole.maxElevation, 0.001);
    EXPECT_EQ(later[0].flags, 0);
}

TEST(FindPasses, GrazingPassesAreFound) {
    // The minimum just under a pass's top leaves seconds of it above; each is found, around
    // the same culmination.
    ElementSet e = LowOrbit(1797000000);
    Pass whole = LongLowPass(e);
    const struct {
        double below;    // deg, the minimum under the highest elevation
        double shortest; // s, the pass lasts at least this
    } rows[] = {{0.0005, 1}, {0.003, 5}, {0.01, 10}, {0.05, 20}};
    for (const auto& row : rows) {
        double minElevation = whole.maxElevation - row.below;
        std::vector<Pass> passes =
            Passes(e, whole.aosTime - 3600, whole.losTime + 3600, minElevation);
        ASSERT_EQ(passes.size(), 1u) << row.below << " deg under the top";
        EXPECT_NEAR(passes[0].culminationTime, whole.culminationTime, 0.05);
        EXPECT_GE(passes[0].losTime - passes[0].aosTime, row.shortest) << row.below;
        EXPECT_NEAR(ElevationAt(e, passes[0].aosTime), minElevation, 1e-4);
    }
}

TEST(FindPasses, GeostationaryInViewIsOnePassAlwaysVisible) {
    const int32_t epoch = 1797000000;
    ElementSet e = Geostationary(epoch, kHilltop.longitude);
    std::vector<Pass> passes = Passes(e, epoch, epoch + 7 * kDay, 0);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].flags, PASS_ALWAYS_VISIBLE);
    EXPECT_EQ(passes[0].aosTime, epoch) << "the window's start";
    EXPECT_EQ(passes[0].losTime, epoch + 7 * kDay) << "the window's end";
    EXPECT_NEAR(passes[0].maxElevation, 33.6, 0.3) << "deg, a geostationary point from 49 N";
    EXPECT_NEAR(passes[0].culminationAzimuth, 180, 1) << "deg, due south";

    EXPECT_TRUE(
        Passes(Geostationary(epoch, kHilltop.longitude + 180), epoch, epoch + 7 * kDay, 0).empty())
        << "one over the far side never rises";
}

TEST(FindPasses, ElementsWithoutAPositionHaveNoPasses) {
    const int32_t epoch = 1797000000;
    ElementSet hyperbolic = LowOrbit(epoch);
    hyperbolic.eccentricity = 1.5;
    ElementSet notANumber = LowOrbit(epoch);
    notANumber.meanMotion = kNaN;
    for (const ElementSet& e : {hyperbolic, notANumber}) {
        EXPECT_TRUE(Passes(e, epoch, epoch + kDay, 0).empty());
    }

    // A mean motion that runs out within the window: positions, and so passes, end there.
    ElementSet runningOut = LowOrbit(epoch);
    runningOut.decayRate = -14.3; // rev/day^2: the orbit ends a day after the epoch
    for (const Pass& p : Passes(runningOut, epoch, epoch + 3 * kDay, 0)) {
        EXPECT_LT(p.aosTime, epoch + kDay) << "s: no pass after the orbit ends";
    }
}

TEST(FindPasses, StopsAtTheEndOfTheClock) {
    const double clockEnd = INT32_MAX; // s, 19 January 2038 03:14:07 UTC
    ElementSet low = LowOrbit(INT32_MAX - 3 * 86400);
    std::vector<Pass> passes = Passes(low, clockEnd - 2 * kDay, clockEnd + 5 * kDay, 0);
    EXPECT_GE(passes.size(), 6u) << "two days of passes before the end";
    for (const Pass& p : passes) {
        EXPECT_LE(p.losTime, clockEnd);
    }

    ElementSet geostationary = Geostationary(INT32_MAX - 3 * 86400, kHilltop.longitude);
    passes = Passes(geostationary, clockEnd - kDay, clockEnd + kDay, 0);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].losTime, clockEnd);
    EXPECT_EQ(passes[0].flags & PASS_SETS_AFTER, PASS_SETS_AFTER);
}

TEST(FindPasses, QueriesThatAskForNothingFindNothing) {
    const int32_t epoch = 1797000000;
    ElementSet e = LowOrbit(epoch);
    const struct {
        double start, end, minElevation;
        const char* why;
    } rows[] = {
        {kNaN, epoch + kDay, 0, "a start that is not a time"},
        {epoch, kNaN, 0, "an end that is not a time"},
        {epoch + kDay, epoch, 0, "an end before the start"},
        {epoch, epoch + kDay, 90, "the zenith is no minimum"},
        {epoch, epoch + kDay, -90, "nor the nadir"},
        {epoch, epoch + kDay, kNaN, "nor no number"},
    };
    for (const auto& row : rows) {
        EXPECT_TRUE(Passes(e, row.start, row.end, row.minElevation).empty()) << row.why;
    }
    PassSource noView = {nullptr, nullptr, {7.5, 6700, 6800, 0.01, 0, 0, 0}, 0, nullptr};
    PassQuery query = {kHilltop.latitude, kHilltop.longitude, double(epoch), epoch + kDay, 0};
    std::vector<Pass> passes;
    FindPasses(&noView, &query, &passes);
    EXPECT_TRUE(passes.empty()) << "a source without a view function";
}

} // namespace
