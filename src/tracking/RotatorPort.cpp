// The axis operations over the interface in use. Register back ends are driven by the
// printer-port protocol here; axis back ends take the operations directly.
#include "tracking/RotatorPort.h"

#include <cstddef>
#include <cstdio>

namespace {

constexpr int kPositionCount = 256; // bytes a read-back scan tries
constexpr size_t kStatusTextSize = 32;

const char kNoAntenna[] = "No ant.";
const char kManual[] = "Manual";
const char kReady[] = "Ready";
const char kMoving[] = "Moving";

Rotator rotatorPort{nullptr, nullptr};
char statusText[kStatusTextSize];

bool ValidAxis(int16_t axis) {
    return axis == AXIS_AZIMUTH || axis == AXIS_ELEVATION;
}

bool HasRegisters() {
    return rotatorPort.backend && rotatorPort.backend->readRegister &&
           rotatorPort.backend->writeRegister;
}

bool HasAxes() {
    const RotatorBackend* b = rotatorPort.backend;
    return b && b->poll && b->axisState && b->moveAxis && b->readAxis;
}

uint8_t ReadRegister(uint8_t offset) {
    return rotatorPort.backend->readRegister(rotatorPort.self, offset);
}

void WriteRegister(uint8_t offset, uint8_t value) {
    rotatorPort.backend->writeRegister(rotatorPort.self, offset, value);
}

int16_t StatusBit(int16_t axis, uint8_t bit) {
    SelectAxis(axis);
    return (ReadRegister(PORT_STATUS) & bit) ? 1 : 0;
}

AxisState CachedState(int16_t axis) {
    return rotatorPort.backend->axisState(rotatorPort.self, axis);
}

int16_t Move(int16_t axis, uint8_t position, int16_t degrees) {
    if (!AntennaPresent(axis)) return 0;
    if (HasAxes()) return rotatorPort.backend->moveAxis(rotatorPort.self, axis, degrees);
    WritePosition(axis, position);
    return 1;
}

// A register interface has no position register, only "stands at the byte last written". Try
// every byte from 0 up; the first one the axis reports standing at is its position. The axis is
// left commanded to that byte, so it does not move.
int16_t ReadPosition(int16_t axis) {
    if (!AntennaPresent(axis)) return -1;
    if (HasAxes()) return rotatorPort.backend->readAxis(rotatorPort.self, axis);
    for (int value = 0; value < kPositionCount; ++value) {
        const uint8_t position = static_cast<uint8_t>(value);
        WritePosition(axis, position);
        if (AxisReady(axis))
            return axis == AXIS_AZIMUTH ? ByteToAzimuth(position) : ByteToElevation(position);
    }
    return -1;
}

const char* StateText(const AxisState& state) {
    if (!state.present) return kNoAntenna;
    if (state.manual) return kManual;
    if (state.ready) return kReady;
    return kMoving;
}

// On a register interface each bit is one status read; ask only as far as the text needs.
AxisState RegisterState(int16_t axis) {
    AxisState state{false, false, false};
    state.present = AntennaPresent(axis) != 0;
    if (state.present) state.manual = AxisManual(axis) != 0;
    if (state.present && !state.manual) state.ready = AxisReady(axis) != 0;
    return state;
}

} // namespace

void UseRotator(Rotator rotator) {
    const Rotator previous = rotatorPort;
    rotatorPort = rotator;
    if (previous.backend && previous.backend->close && previous.self != rotator.self)
        previous.backend->close(previous.self);
}

void ShutdownRotator() {
    UseRotator(Rotator{nullptr, nullptr});
}

void SelectAxis(int16_t axis) {
    if (!HasRegisters() || !ValidAxis(axis)) return;
    uint8_t control = ReadRegister(PORT_CONTROL);
    if (axis == AXIS_ELEVATION)
        control = static_cast<uint8_t>(control | CONTROL_ELEVATION);
    else
        control = static_cast<uint8_t>(control & ~CONTROL_ELEVATION);
    WriteRegister(PORT_CONTROL, control);
}

void WritePosition(int16_t axis, uint8_t position) {
    if (!HasRegisters() || !ValidAxis(axis)) return;
    SelectAxis(axis);
    WriteRegister(PORT_DATA, position);
    const uint8_t control = ReadRegister(PORT_CONTROL);
    WriteRegister(PORT_CONTROL, static_cast<uint8_t>(control | CONTROL_STROBE));
    WriteRegister(PORT_CONTROL, static_cast<uint8_t>(control & ~CONTROL_STROBE));
}

int16_t AntennaPresent(int16_t axis) {
    if (!ValidAxis(axis)) return 0;
    if (HasAxes()) return CachedState(axis).present ? 1 : 0;
    if (!HasRegisters()) return 0;
    return StatusBit(axis, STATUS_CONNECTED);
}

int16_t AxisReady(int16_t axis) {
    if (!ValidAxis(axis)) return 0;
    if (HasAxes()) {
        rotatorPort.backend->poll(rotatorPort.self, false);
        return CachedState(axis).ready ? 1 : 0;
    }
    if (!HasRegisters()) return 0;
    return StatusBit(axis, STATUS_AT_TARGET);
}

int16_t AxisManual(int16_t axis) {
    if (!ValidAxis(axis)) return 0;
    if (HasAxes()) return CachedState(axis).manual ? 1 : 0;
    if (!HasRegisters()) return 0;
    return StatusBit(axis, STATUS_MANUAL);
}

int16_t MoveAzimuth(int16_t degrees) {
    return Move(AXIS_AZIMUTH, AzimuthToByte(degrees), degrees);
}

int16_t MoveElevation(int16_t degrees) {
    return Move(AXIS_ELEVATION, ElevationToByte(degrees), degrees);
}

int16_t ReadAzimuth() {
    return ReadPosition(AXIS_AZIMUTH);
}

int16_t ReadElevation() {
    return ReadPosition(AXIS_ELEVATION);
}

// A status query is also when a lost network rotator is tried again, so an axis back end
// is polled with reconnecting allowed, once for both axes.
const char* AntennaStatusText() {
    AxisState azimuth{false, false, false};
    AxisState elevation{false, false, false};
    if (HasAxes()) {
        rotatorPort.backend->poll(rotatorPort.self, true);
        azimuth = CachedState(AXIS_AZIMUTH);
        elevation = CachedState(AXIS_ELEVATION);
    } else if (HasRegisters()) {
        azimuth = RegisterState(AXIS_AZIMUTH);
        elevation = RegisterState(AXIS_ELEVATION);
    }
    std::snprintf(statusText, sizeof statusText, "Az: %s\nEl: %s", StateText(azimuth),
                  StateText(elevation));
    return statusText;
}
