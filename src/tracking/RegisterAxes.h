// The register protocol of the printer-port interface (RotatorPort.h tells it), and the axis
// back end that speaks it over a register back end, so that the rotator port drives every
// interface by the same axis operations.
#pragma once

#include "tracking/RotatorBackend.h"

#include <cstdint>

// A back end with byte access to the three registers.
bool HasRegisters(const Rotator& rotator);

// Selects `axis` on the control register, every other bit written back as read.
void SelectRegisterAxis(const Rotator& registers, int16_t axis);
// Selects `axis`, puts `position` on the data register and pulses the strobe.
void LatchRegisterPosition(const Rotator& registers, int16_t axis, uint8_t position);

// An axis back end over `*registers`, which must stay as it is while it is in use; the
// register back end is its owner's to close. Whole degrees go to the byte scales; the
// position is found by the read-back scan; it has no fault of its own, no link to poll and
// reaches the far horizon. Where the register back end knows where its axes stand and what
// they were latched to (the simulated interface), it tells that too.
Rotator RegisterAxes(Rotator* registers);
