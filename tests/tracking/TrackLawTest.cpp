// The tracking dialog's control law, case by case: the command for a direction in each mode,
// with the tilt, the corrections and the ends of the axes.
#include "tracking/TrackLaw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The rows show the law's fields in order: corrections applied, tilted, azimuth correction,
// elevation correction. Traced for the row with {true, true, 3, 10}: the azimuth is 100 + 3 + 180
// = 283; the elevation is corrected to 5.5 + 10 = 15.5 and then mirrored, 180 - 15.5 = 164.5.
TEST(TrackLaw, TheCommandForADirection) {
    constexpr TrackLaw kManual{false, false, 0, 0};
    const struct {
        TrackDirection direction;
        TrackLaw law;
        double azimuth;
        int16_t wholeAzimuth;
        double elevation;
        // The whole degrees expected match dropping the fraction before the tilt mirrors it: 60.2
        // becomes 60 and then 180 - 60 = 120, beside the exact 119.8.
        int16_t wholeElevation;
        const char* why;
    } rows[] = {
        {{123.45, 45.6}, kManual, 123.45, 123, 45.6, 45, "as it is, the tenths kept"},
        {{123.45, 45.6}, {false, false, 20, -7}, 123.45, 123, 45.6, 45,
         "manual mode takes no correction"},
        {{30.5, 60.2}, {false, true, 0, 0}, 210.5, 210, 119.8, 120,
         "tilted: the opposite azimuth, the mirrored elevation"},
        {{200, 10}, {false, true, 0, 0}, 20, 20, 170, 170, "tilted from the far side of south"},
        {{360, 0}, kManual, 0, 0, 0, 0, "the satellite's 360 is north"},
        {{360, 0}, {false, true, 0, 0}, 180, 180, 180, 180, "tilted, 360 is south"},
        {{350.5, 30}, {true, false, 20, 0}, 10.5, 10, 30, 30, "corrected past 360: a turn back"},
        {{5, 30}, {true, false, -20, 0}, 345, 345, 30, 30, "corrected below 0: a turn on"},
        {{100, 2.5}, {true, false, 0, -5}, 100, 100, 0, 0,
         "below the horizon: held at 0, not the far horizon's byte"},
        {{100, 85.5}, {true, false, 0, 20}, 100, 100, 90, 90, "held at the zenith"},
        {{100, 5.5}, {true, true, 3, 10}, 283, 283, 164.5, 165,
         "tilted, the elevation corrected the other way"},
        {{100, 2}, {true, true, 0, -20}, 280, 280, 180, 180, "tilted, held at the far horizon"},
    };
    // EXPECT rather than ASSERT: a failing row does not stop the rest, and `why` tells which one
    // failed.
    for (const auto& row : rows) {
        const RotatorCommand command = CommandFor(row.direction, row.law);
        EXPECT_NEAR(command.azimuth.degrees, row.azimuth, 1e-9) << row.why;
        EXPECT_EQ(command.azimuth.whole, row.wholeAzimuth) << row.why;
        EXPECT_NEAR(command.elevation.degrees, row.elevation, 1e-9) << row.why;
        EXPECT_EQ(command.elevation.whole, row.wholeElevation) << row.why;
        // Compared exactly, with no tolerance: the azimuth told ahead and the one commanded have
        // to be the same number.
        EXPECT_EQ(CommandedAzimuth(row.direction.azimuth, row.law), command.azimuth.degrees)
            << "a coming pass is told as it will be commanded: " << row.why;
    }
}

// Commanded half a command interval ahead: the interval is the threshold over the faster
// axis's rate.
TEST(TrackLaw, TheLeadIsHalfTheIntervalTheThresholdGives) {
    // The rate is the change from `now` to `secondOn`, and the lead is threshold / rate / 2. In
    // the second row the elevation moves 0.8 degrees against the azimuth's 0.1, so 2 / 0.8 = 2.5 s
    // apart and 1.25 s ahead.
    const struct {
        TrackDirection now, secondOn;
        double threshold;
        // Seconds. The hardly moving row would come to 1 / 0.001 / 2 = 500, so it expects the cap
        // kMostLeadS instead.
        double lead;
        const char* why;
    } rows[] = {
        {{100, 40}, {100.5, 40.1}, 1, 1, "0.5 degrees a second, 1 degree: 2 s apart, 1 s ahead"},
        {{100, 40}, {100.1, 40.8}, 2, 1.25, "the elevation the faster"},
        {{359.8, 10}, {0.2, 10}, 1, 1.25, "over north: 0.4 degrees, not 359.6"},
        {{0.2, 10}, {359.8, 10}, 1, 1.25, "over north the other way"},
        {{100, 89}, {160, 89.1}, 1, 0.5 / 60, "near the zenith the azimuth races"},
        {{100, 40}, {100, 40}, 1, kMostLeadS, "standing still: as far as it goes"},
        {{100, 40}, {100.001, 40}, 1, kMostLeadS, "hardly moving"},
        {{100, 40}, {101, 40}, 0, 0, "an interface commanded at every update: none"},
        {{100, 40}, {NAN, 40}, 1, 0, "no direction a second on: none"},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(LeadSeconds(row.now, row.secondOn, row.threshold), row.lead, 1e-9) << row.why;
}

} // namespace
