// The byte scales of the rotator interface. One byte spans a full turn of azimuth starting
// and ending at south (0 and 255 are both south, about 127 is north) and half a turn of
// elevation from horizon to horizon through the zenith (about 127).
#include "tracking/RotatorPort.h"

#include "tracking/Azimuth.h"

#include <cmath>

namespace {

constexpr double kAzimuthToByte = 0.7103064066852368;   // 255 / 359
constexpr double kByteToAzimuth = 1.407843137254902;    // 359 / 255
constexpr double kElevationToByte = 1.4166666666666667; // 255 / 180
constexpr double kByteToElevation = 0.7058823529411765; // 180 / 255

// The scaled value of any int16_t input lies well within +-32768 * 1.42, so the cast of the
// truncated double is always in range. Only its low 8 bits go to the data register: the
// conversion to uint32_t wraps a negative value modulo 2^32 (defined), the mask keeps 8 bits.
uint8_t LowByte(double scaled) {
    const int32_t whole = static_cast<int32_t>(std::trunc(scaled));
    return static_cast<uint8_t>(static_cast<uint32_t>(whole) & 0xFFu);
}

} // namespace

// Azimuth 0 on the byte scale is south: the opposite direction, the same way both directions.
uint8_t AzimuthToByte(int16_t degrees) {
    return LowByte(OppositeWholeAzimuth(degrees) * kAzimuthToByte);
}

uint8_t ElevationToByte(int16_t degrees) {
    return LowByte(degrees * kElevationToByte);
}

// A byte times 359/255 is at most 359, so the casts below never leave the int16_t range.
int16_t ByteToAzimuth(uint8_t position) {
    const int32_t turned = static_cast<int32_t>(std::trunc(position * kByteToAzimuth));
    return static_cast<int16_t>(OppositeWholeAzimuth(turned));
}

int16_t ByteToElevation(uint8_t position) {
    return static_cast<int16_t>(std::trunc(position * kByteToElevation));
}
