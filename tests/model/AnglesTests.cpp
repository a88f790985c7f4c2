// The reduction of an angle by whole turns must give exactly what fmod gives, sign of zero
// included, since the longitude is computed with it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "model/Angles.h"

namespace {

// Checks TurnRemainder against std::fmod with kTwoPi as the divisor, first on a table of awkward
// doubles and then on 300000 generated ones. Both tests compare bit patterns through one helper,
// because == would take 0.0 and -0.0 for equal.
bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(TurnRemainder, EqualsFmodOnTheValuesThatAreHardForIt) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        -1.0,
        kTwoPi,
        -kTwoPi,
        3 * kTwoPi,
        -7 * kTwoPi,
        kPi,
        -kPi,
        std::nextafter(kTwoPi, 0.0),
        std::nextafter(kTwoPi, inf),
        std::nextafter(12345 * kTwoPi, 0.0),
        std::nextafter(-12345 * kTwoPi, 0.0),
        -119000.123456789,
        1.6e5,
        1e12,
        -1e15,
        1e300,
        inf,
        -inf,
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::denorm_min(),
    };
    for (double x : values) {
        double expected = std::fmod(x, kTwoPi);
        double got = TurnRemainder(x);
        // fmod of an infinity or of NaN is NaN, and NaNs may differ in their bits, so here only
        // being NaN counts.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got)) << x;
        } else {
            EXPECT_TRUE(SameBits(got, expected)) << x << ": " << got << " vs " << expected;
        }
    }
}

TEST(TurnRemainder, EqualsFmodOverManyMagnitudes) {
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> exponent(-6, 13);
    std::uniform_int_distribution<int> turns(-1000000, 1000000);
    for (int i = 0; i < 300000; ++i) {
        double x = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1);
        // The nearest double above or below a whole number of turns, where the remainder jumps
        // between almost 0 and almost a full turn: a quotient off by one shows here.
        if (i % 3 == 1) x = std::nextafter(turns(random) * kTwoPi, i % 2 == 0 ? 1e30 : -1e30);
        if (i % 3 == 2) x = turns(random) * kTwoPi;
        // An ASSERT, so that the first wrong value ends the loop instead of being reported many
        // thousands of times.
        ASSERT_TRUE(SameBits(TurnRemainder(x), std::fmod(x, kTwoPi))) << x;
    }
}

} // namespace
