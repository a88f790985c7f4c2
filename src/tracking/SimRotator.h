// A simulated rotator interface behind the register protocol, for trying the tracker without
// hardware: profile setting "Rotator=sim".
//
// It answers exactly as the printer-port interface does: status bit 7 always (a rotator is
// connected on both axes), bit 4 when the selected axis stands at the byte last latched for
// it, bit 3 never (no manual control). The strobe latches the data byte as the target of the
// axis selected on control bit 3, and the axes turn towards their targets one byte at a time
// at kSimAzimuthRate and kSimElevationRate, on the clock the program supplies. Between two
// register accesses the axes move as far as the time passed allows, so the rapid writes of a
// read-back scan find the axis where it stands, and afterwards it stays on the last target.
//
// Beyond the registers it tells where each axis stands and the target latched for it, in
// degrees of the byte scales (the back end's readAxis and targetAxis), for the tracking
// dialog's "Is:" and "Set:" lines; the axis operations still go through the registers.
#pragma once

#include "tracking/RotatorBackend.h"

#include <cstdint>

constexpr uint32_t kSimAzimuthRate = 6;   // degrees per second
constexpr uint32_t kSimElevationRate = 4; // degrees per second
constexpr uint8_t kSimAzimuthStart = 127; // byte: north
constexpr uint8_t kSimElevationStart = 0; // byte: the horizon

// A simulated interface reading the time from `clock` (milliseconds). With a null clock time
// stands still and the axes never move. Returns a Rotator with no back end if out of memory.
Rotator OpenSimRotator(RotatorClock clock);
