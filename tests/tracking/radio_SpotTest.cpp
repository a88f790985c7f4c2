// The spot law as numbers: the radio's frequencies for a spot on a linear transponder and on
// a channel, the spot a turned dial gives, transverters and a radio's reference offset.
#include "tracking/RadioSpot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double kRatio = 2.5e-5; // 7.5 km/s toward the station, over c

ModeEntry Linear(int16_t kind) {
    ModeEntry mode{};
    std::strcpy(mode.name, "B");
    mode.kind = kind;
    mode.uplinkLow = 435.030;
    mode.uplinkHigh = 435.050;
    mode.downlinkLow = 145.950;
    mode.downlinkHigh = 145.970;
    mode.uplink = 435.040;
    mode.downlink = 145.960;
    return mode;
}

// A 5 kHz turn of the receive dial moves the spot by 5 kHz over 1 + r at the satellite; the
// uplink's matching point follows the same way on a non-inverting transponder and the other
// way on an inverting one, and is sent lower by the uplink's own shift.
TEST(RadioSpotLaw, AReceiveTurnMovesTheUplinksMatchingPoint) {
    const RadioFrame none{};
    for (const int16_t kind : {MODE_KIND_PLAIN, MODE_KIND_R}) {
        const RadioPlan plan = PlanOfMode(Linear(kind));
        ASSERT_TRUE(plan.linear);
        RadioSpot spot = CentreSpot(plan);
        const RadioTuning before = TuneSpot(plan, spot, kRatio, none);
        EXPECT_EQ(before.receiveHz, std::llround(145960000 * (1 + kRatio)));
        EXPECT_EQ(before.transmitHz, std::llround(435040000 * (1 - kRatio)));
        spot = SpotFromReceive(plan, spot, before.receiveHz + 5000, kRatio, none);
        const RadioTuning after = TuneSpot(plan, spot, kRatio, none);
        EXPECT_LE(std::llabs(after.receiveHz - (before.receiveHz + 5000)), 1)
            << "the dial stays where the operator put it";
        const double moved = 5000 / (1 + kRatio) * (1 - kRatio);
        const double expected = kind == MODE_KIND_R ? -moved : moved;
        EXPECT_NEAR(static_cast<double>(after.transmitHz - before.transmitHz), expected, 1.0)
            << "kind " << kind;
        // And back from the transmit dial: the spot the receive dial gave.
        const RadioSpot back = SpotFromTransmit(plan, spot, after.transmitHz, kRatio, none);
        EXPECT_NEAR(back.offset, spot.offset, 1.0) << "kind " << kind;
        EXPECT_TRUE(SpotInPassband(plan, spot));
        EXPECT_FALSE(SpotInPassband(plan, SpotFromReceive(plan, spot, before.receiveHz + 20000,
                                                          kRatio, none)))
            << "a spot beyond the high edge";
    }
}

// On a channel a turn is a fine offset of that side alone; a transverter's oscillator is taken
// off the sky frequency and the radio's reference offset added, both ways.
TEST(RadioSpotLaw, ChannelsAndTheFrame) {
    ModeEntry fm{};
    std::strcpy(fm.name, "FM");
    fm.uplink = 145.990;
    fm.downlink = 437.800;
    const RadioPlan plan = PlanOfMode(fm);
    ASSERT_FALSE(plan.linear);
    EXPECT_EQ(DialThresholdHz(plan), kChannelDialHz);
    const RadioFrame frame{409000000, 0, -120}; // a 437 MHz receive converter to 28.8 MHz
    RadioSpot spot = CentreSpot(plan);
    const RadioTuning before = TuneSpot(plan, spot, kRatio, frame);
    EXPECT_EQ(before.receiveHz, std::llround(437800000 * (1 + kRatio)) - 409000000 - 120);
    EXPECT_EQ(before.transmitHz, std::llround(145990000 * (1 - kRatio)) - 120);
    spot = SpotFromReceive(plan, spot, before.receiveHz + 600, kRatio, frame);
    const RadioTuning after = TuneSpot(plan, spot, kRatio, frame);
    EXPECT_LE(std::llabs(after.receiveHz - before.receiveHz - 600), 1);
    EXPECT_EQ(after.transmitHz, before.transmitHz) << "the receive's fine offset alone";
    EXPECT_NEAR(spot.rxFine, 600 / (1 + kRatio), 0.01);

    const RadioPlan receive = PlanOfReceive(145.9);
    const RadioTuning rx = TuneSpot(receive, CentreSpot(receive), kRatio, RadioFrame{});
    EXPECT_FALSE(rx.transmits);
    EXPECT_EQ(rx.receiveHz, std::llround(145900000 * (1 + kRatio)));
}

} // namespace
