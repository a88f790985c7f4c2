/*
 * Turns axis operations into byte reads and writes on a data, a status and a control register. The
 * table of operations is paired with a pointer to the register Rotator, which comes back to each
 * operation as `self`. Moving and finding latch a byte through the control register, and flags are
 * read from the status register after the axis has been selected. Both axes share these registers,
 * so a selection holds only until the next one.
 */
#include "tracking/RegisterAxes.h"

#include "tracking/RotatorPort.h"

namespace {

constexpr int kPositionCount = 256; // bytes a read-back scan tries

bool ValidAxis(int16_t axis) {
    return axis == AXIS_AZIMUTH || axis == AXIS_ELEVATION;
}

// Calls through the pointer unchecked, so callers test HasRegisters first.
uint8_t ReadRegister(const Rotator& registers, uint8_t offset) {
    return registers.backend->readRegister(registers.self, offset);
}

void WriteRegister(const Rotator& registers, uint8_t offset, uint8_t value) {
    registers.backend->writeRegister(registers.self, offset, value);
}

const Rotator& Registers(void* self) {
    return *static_cast<const Rotator*>(self);
}

uint8_t FlagBit(AxisFlag flag) {
    switch (flag) {
    case AxisFlag::PRESENT: return STATUS_CONNECTED;
    case AxisFlag::MANUAL: return STATUS_MANUAL;
    case AxisFlag::READY: return STATUS_AT_TARGET;
    }
    return 0;
}

// One status read with the axis selected.
bool Flag(void* self, int16_t axis, AxisFlag flag) {
    const Rotator& registers = Registers(self);
    if (!ValidAxis(axis) || !HasRegisters(registers)) return false;
    SelectRegisterAxis(registers, axis);
    return (ReadRegister(registers, PORT_STATUS) & FlagBit(flag)) != 0;
}

// The fractional degrees are ignored; only `whole` reaches the byte scale. 1 means the position
// was latched, not that the axis has arrived; 0 means the axis is invalid, has no registers or
// does not report itself connected.
int16_t Move(void* self, int16_t axis, double, int16_t whole) {
    if (!Flag(self, axis, AxisFlag::PRESENT)) return 0;
    const uint8_t position = axis == AXIS_AZIMUTH ? AzimuthToByte(whole) : ElevationToByte(whole);
    LatchRegisterPosition(Registers(self), axis, position);
    return 1;
}

// There is no position register, only "stands at the byte last written". Try every byte from
// 0 up; the first one the axis reports standing at is its position. The axis is left
// commanded to that byte, so it does not move.
int16_t Find(void* self, int16_t axis) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never reach 256. Each
    // try costs nine register accesses, six to latch and three to read the flag, so a scan that
    // finds nothing makes 2304 and returns -1.
    for (int value = 0; value < kPositionCount; ++value) {
        const uint8_t position = static_cast<uint8_t>(value);
        LatchRegisterPosition(Registers(self), axis, position);
        if (Flag(self, axis, AxisFlag::READY))
            return axis == AXIS_AZIMUTH ? ByteToAzimuth(position) : ByteToElevation(position);
    }
    return -1;
}

// Passes the question straight to the register back end without touching a register; false when
// that back end has no such operation.
bool Read(void* self, int16_t axis, double* degrees) {
    const Rotator& registers = Registers(self);
    return registers.backend && registers.backend->readAxis &&
           registers.backend->readAxis(registers.self, axis, degrees);
}

bool Target(void* self, int16_t axis, double* degrees) {
    const Rotator& registers = Registers(self);
    return registers.backend && registers.backend->targetAxis &&
           registers.backend->targetAxis(registers.self, axis, degrees);
}

const RotatorBackend kRegisterAxes{.axisFlag = Flag,
                                   .moveAxis = Move,
                                   .findAxis = Find,
                                   .readAxis = Read,
                                   .targetAxis = Target};

} // namespace

// Both directions are required because the control register is changed by reading it and writing
// it back.
bool HasRegisters(const Rotator& rotator) {
    return rotator.backend && rotator.backend->readRegister && rotator.backend->writeRegister;
}

void SelectRegisterAxis(const Rotator& registers, int16_t axis) {
    if (!HasRegisters(registers) || !ValidAxis(axis)) return;
    uint8_t control = ReadRegister(registers, PORT_CONTROL);
    if (axis == AXIS_ELEVATION)
        control = static_cast<uint8_t>(control | CONTROL_ELEVATION);
    else
        control = static_cast<uint8_t>(control & ~CONTROL_ELEVATION);
    WriteRegister(registers, PORT_CONTROL, control);
}

// The data byte must be in place before the strobe rises.
void LatchRegisterPosition(const Rotator& registers, int16_t axis, uint8_t position) {
    if (!HasRegisters(registers) || !ValidAxis(axis)) return;
    SelectRegisterAxis(registers, axis);
    WriteRegister(registers, PORT_DATA, position);
    // Read after the axis was selected, so both strobe writes carry that selection. The second
    // clears the strobe even if it was already set when read.
    const uint8_t control = ReadRegister(registers, PORT_CONTROL);
    WriteRegister(registers, PORT_CONTROL, static_cast<uint8_t>(control | CONTROL_STROBE));
    WriteRegister(registers, PORT_CONTROL, static_cast<uint8_t>(control & ~CONTROL_STROBE));
}

// Only the pointer is stored, so `*registers` must outlive the returned Rotator.
Rotator RegisterAxes(Rotator* registers) {
    return Rotator{&kRegisterAxes, registers};
}
