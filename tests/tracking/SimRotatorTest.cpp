// The simulated interface behind the register protocol, on a clock the test turns by hand.
#include "tracking/SimRotator.h"
#include "tracking/RotatorPort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

uint32_t simNow = 0; // ms

uint32_t TestClock() {
    return simNow;
}

// How long the rate takes over `steps` bytes of an axis spanning `span` degrees.
uint32_t TravelMs(int steps, double span, uint32_t rate) {
    return static_cast<uint32_t>(steps * (span / 255.0) / rate * 1000.0);
}

class SimRotatorTest : public testing::Test {
  protected:
    void SetUp() override {
        simNow = 0xFFFFF000u; // close to the wrap of the 32-bit clock, which must not matter
        UseRotator(OpenSimRotator(TestClock));
    }
    void TearDown() override { ShutdownRotator(); }
};

TEST_F(SimRotatorTest, ReadBackFindsTheStartingPosition) {
    EXPECT_EQ(ReadAzimuth(), ByteToAzimuth(kSimAzimuthStart));
    EXPECT_EQ(ReadElevation(), ByteToElevation(kSimElevationStart));
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
    // The scan left each axis on its own position: nothing moves afterwards.
    simNow += 60000;
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
    EXPECT_EQ(ReadAzimuth(), 358);
    EXPECT_EQ(ReadElevation(), 0);
}

struct MoveRow {
    int16_t axis;
    int16_t degrees;
    const char* why;
};

// A target is reached after the time the axis's rate implies, byte step by byte step,
// "Moving" until then and "Ready" from then on.
TEST_F(SimRotatorTest, ReachesTheTargetAfterTheTimeItsRateImplies) {
    const MoveRow rows[] = {
        {AXIS_AZIMUTH, 90, "north to east"},
        {AXIS_AZIMUTH, 200, "east back through north to south-south-west"},
        {AXIS_ELEVATION, 60, "horizon up to 60"},
        {AXIS_ELEVATION, 10, "down again"},
    };
    uint8_t at[2] = {kSimAzimuthStart, kSimElevationStart};
    for (const MoveRow& row : rows) {
        const bool azimuth = row.axis == AXIS_AZIMUTH;
        const uint8_t target = azimuth ? AzimuthToByte(row.degrees) : ElevationToByte(row.degrees);
        const int steps = target > at[row.axis] ? target - at[row.axis] : at[row.axis] - target;
        const uint32_t travel = azimuth ? TravelMs(steps, 359, kSimAzimuthRate)
                                        : TravelMs(steps, 180, kSimElevationRate);
        const std::string moving = azimuth ? "Az: Moving\nEl: Ready" : "Az: Ready\nEl: Moving";
        ASSERT_EQ(azimuth ? MoveAzimuth(row.degrees) : MoveElevation(row.degrees), 1) << row.why;
        EXPECT_EQ(AntennaStatusText(), moving) << row.why << " at once";
        simNow += travel * 95 / 100;
        EXPECT_EQ(AntennaStatusText(), moving) << row.why << " at 95% of " << travel << " ms";
        simNow += travel * 10 / 100;
        EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready")
            << row.why << " at 105% of " << travel << " ms";
        const int16_t back = azimuth ? ReadAzimuth() : ReadElevation();
        EXPECT_EQ(back, azimuth ? ByteToAzimuth(target) : ByteToElevation(target)) << row.why;
        at[row.axis] = target;
    }
}

// Reading back while the axis turns finds where it is, and the axis stops there: the scan's
// last target is the position it found.
TEST_F(SimRotatorTest, ReadBackWhileMovingStopsTheAxisWhereItStands) {
    ASSERT_EQ(MoveElevation(90), 1); // 127 bytes up from the horizon
    const uint32_t half = TravelMs(127, 180, kSimElevationRate) / 2;
    simNow += half;
    const int16_t found = ReadElevation();
    EXPECT_GE(found, 40);
    EXPECT_LE(found, 50);
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
    simNow += half * 4;
    EXPECT_EQ(ReadElevation(), found);
}

// Moving one axis leaves the other where it is, and both can turn at once.
TEST_F(SimRotatorTest, AxesMoveIndependently) {
    ASSERT_EQ(MoveAzimuth(180), 1);
    ASSERT_EQ(MoveElevation(180), 1);
    EXPECT_STREQ(AntennaStatusText(), "Az: Moving\nEl: Moving");
    const uint32_t azimuthTrip = TravelMs(127, 359, kSimAzimuthRate);     // 29.8 s
    const uint32_t elevationTrip = TravelMs(255, 180, kSimElevationRate); // 45 s
    simNow += azimuthTrip + 1000;
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Moving");
    simNow += elevationTrip - azimuthTrip;
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
    EXPECT_EQ(ReadAzimuth(), 180);
    EXPECT_EQ(ReadElevation(), 180);
}

// The simulated interface tells where each axis stands and the target latched for it, in
// degrees of the byte scales: the opening's scan leaves both on the position found, a move
// sets the target at once, and the position follows it byte by byte until they agree. The
// printer-port interface tells neither.
TEST_F(SimRotatorTest, TellsWhereItStandsAndWhereItWasSent) {
    double azimuth = 0;
    double elevation = 0;
    ASSERT_EQ(ReadAzimuth(), 358);
    ASSERT_TRUE(ReportedPosition(AXIS_AZIMUTH, &azimuth));
    ASSERT_TRUE(CommandedPosition(AXIS_ELEVATION, &elevation));
    EXPECT_EQ(azimuth, 358);
    EXPECT_EQ(elevation, 0);

    ASSERT_EQ(MoveAzimuth(90), 1);
    ASSERT_EQ(MoveElevation(45), 1);
    ASSERT_TRUE(CommandedPosition(AXIS_AZIMUTH, &azimuth));
    ASSERT_TRUE(CommandedPosition(AXIS_ELEVATION, &elevation));
    EXPECT_EQ(azimuth, ByteToAzimuth(AzimuthToByte(90))) << "88: the step the byte stands for";
    EXPECT_EQ(elevation, ByteToElevation(ElevationToByte(45)));
    ASSERT_TRUE(ReportedPosition(AXIS_AZIMUTH, &azimuth));
    EXPECT_EQ(azimuth, 358) << "not moved yet";
    simNow += TravelMs(32, 359, kSimAzimuthRate) + 100; // half way: 32 of 64 steps
    ASSERT_TRUE(ReportedPosition(AXIS_AZIMUTH, &azimuth));
    EXPECT_EQ(azimuth, ByteToAzimuth(kSimAzimuthStart + 32));
    simNow += 60000;
    ASSERT_TRUE(ReportedPosition(AXIS_AZIMUTH, &azimuth));
    ASSERT_TRUE(ReportedPosition(AXIS_ELEVATION, &elevation));
    EXPECT_EQ(azimuth, ByteToAzimuth(AzimuthToByte(90)));
    EXPECT_EQ(elevation, ByteToElevation(ElevationToByte(45)));
    EXPECT_FALSE(ReportedPosition(2, &azimuth)) << "no third axis";
    EXPECT_FALSE(CommandedPosition(-1, &azimuth));
}

TEST(SimRotatorClock, WithoutAClockNothingMoves) {
    UseRotator(OpenSimRotator(nullptr));
    ASSERT_EQ(MoveAzimuth(90), 1);
    EXPECT_STREQ(AntennaStatusText(), "Az: Moving\nEl: Ready");
    ShutdownRotator();
}

} // namespace
