// The byte scales of the rotator interface, from values worked out by hand and against the
// exact ratios the factors stand for.
#include "tracking/RotatorPort.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct DegreesRow {
    int16_t degrees;
    uint8_t byte;
    const char* why;
};

TEST(RotatorScale, AzimuthToByteHandWorkedValues) {
    const DegreesRow rows[] = {
        {0, 127, "north is about the middle of the scale"},
        {180, 0, "the scale starts at south"},
        {179, 255, "and ends at south after a full turn"},
        {359, 127, "just west of north, still 127"},
        {-5, 124, "-5 is turned to 175 and scaled"},
        {90, 191, "east: 270 * 255 / 359 = 191.8"},
        {270, 63, "west: 90 * 255 / 359 = 63.9"},
        {360, 127, "a whole turn on is north again"},
    };
    for (const DegreesRow& row : rows)
        EXPECT_EQ(AzimuthToByte(row.degrees), row.byte) << row.degrees << " deg: " << row.why;
}

// Commands outside 0 to 359 are the caller's to avoid; whatever comes, the scaled value is
// cut toward zero and only its low 8 bits are written.
TEST(RotatorScale, OutOfRangeAzimuthKeepsTheLowByteOfTheScaledValue) {
    const DegreesRow rows[] = {
        {-181, 0, "turned to -1; -0.71 cuts toward zero to 0"},
        {-200, 242, "turned to -20; -14.2 cuts to -14, whose low byte is 242"},
        {540, 255, "turned to 360; 255.7 cuts to 255"},
        {541, 0, "turned to 361; 256.4 cuts to 256, whose low byte is 0"},
        {INT16_MIN, 149, "turned to -32588; -23147.3 cuts to -23147, low byte 149"},
        {INT16_MAX, 106, "turned to 32587; 23146.6 cuts to 23146, low byte 106"},
    };
    for (const DegreesRow& row : rows)
        EXPECT_EQ(AzimuthToByte(row.degrees), row.byte) << row.degrees << " deg: " << row.why;
}

TEST(RotatorScale, ElevationToByteHandWorkedValues) {
    const DegreesRow rows[] = {
        {0, 0, "the horizon"},
        {90, 127, "the zenith: 127.5 cuts to 127"},
        {180, 255, "the opposite horizon, tilted"},
        {45, 63, "63.75 cuts to 63"},
        {-1, 255, "-1.4 cuts to -1, whose low byte is 255"},
        {-3, 252, "-4.25 cuts to -4, low byte 252"},
        {181, 0, "256.4 cuts to 256, low byte 0"},
        {INT16_MAX, 83, "46419.6 cuts to 46419, low byte 83"},
    };
    for (const DegreesRow& row : rows)
        EXPECT_EQ(ElevationToByte(row.degrees), row.byte) << row.degrees << " deg: " << row.why;
}

struct ByteRow {
    uint8_t byte;
    int16_t degrees;
    const char* why;
};

TEST(RotatorScale, ByteToDegreesHandWorkedValues) {
    const ByteRow azimuth[] = {
        {127, 358, "178.8 cuts to 178, turned to 358"},
        {0, 180, "the start of the scale is south"},
        {255, 179, "359 turned back to 179"},
        {128, 0, "180.2 cuts to 180, turned to 0"},
    };
    for (const ByteRow& row : azimuth)
        EXPECT_EQ(ByteToAzimuth(row.byte), row.degrees)
            << "azimuth byte " << int{row.byte} << ": " << row.why;
    const ByteRow elevation[] = {
        {127, 89, "89.6 cuts to 89"},
        {0, 0, "the horizon"},
        {255, 180, "the opposite horizon"},
    };
    for (const ByteRow& row : elevation)
        EXPECT_EQ(ByteToElevation(row.byte), row.degrees)
            << "elevation byte " << int{row.byte} << ": " << row.why;
}

// The factors are 255/359, 359/255, 255/180 and 180/255 rounded to doubles. Cut toward zero,
// they must give what the exact ratios give for every input, including the whole numbers
// where a rounded product could land a hair below (179 degrees: 359 * 255/359 = 255).
int32_t CutRatio(int32_t value, int32_t numerator, int32_t denominator) {
    return value * numerator / denominator; // integer division cuts toward zero
}

uint8_t LowByte(int32_t value) {
    return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFF);
}

TEST(RotatorScale, EveryInputMatchesTheExactRatio) {
    for (int32_t degrees = INT16_MIN; degrees <= INT16_MAX; ++degrees) {
        const int16_t d = static_cast<int16_t>(degrees);
        const int32_t turned = degrees < 180 ? degrees + 180 : degrees - 180;
        ASSERT_EQ(AzimuthToByte(d), LowByte(CutRatio(turned, 255, 359))) << degrees << " deg";
        ASSERT_EQ(ElevationToByte(d), LowByte(CutRatio(degrees, 255, 180))) << degrees << " deg";
    }
    for (int32_t byte = 0; byte <= 255; ++byte) {
        const uint8_t b = static_cast<uint8_t>(byte);
        const int32_t turned = CutRatio(byte, 359, 255);
        ASSERT_EQ(ByteToAzimuth(b), turned < 180 ? turned + 180 : turned - 180) << "byte " << byte;
        ASSERT_EQ(ByteToElevation(b), CutRatio(byte, 180, 255)) << "byte " << byte;
    }
}

// Reading back a byte written for a direction gives that direction to within one byte step
// (359/255 degrees, cut down), the same way round the turn everywhere.
TEST(RotatorScale, AzimuthRoundTripStaysWithinOneStep) {
    for (int16_t degrees = 0; degrees < 360; ++degrees) {
        const int16_t back = ByteToAzimuth(AzimuthToByte(degrees));
        const int away = (degrees - back + 360) % 360;
        EXPECT_LE(away, 2) << degrees << " deg reads back as " << back;
    }
}

} // namespace
