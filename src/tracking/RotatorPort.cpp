// The axis operations over the interface in use. Register back ends are driven by the
// printer-port protocol here; axis back ends take the operations directly.
#include "tracking/RotatorPort.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

constexpr int kPositionCount = 256;    // bytes a read-back scan tries
constexpr int32_t kFullTurn = 360;     // degrees
constexpr int32_t kTopElevation = 180; // degrees: over the zenith to the opposite horizon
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
    return b && b->poll && b->axisState && b->moveAxis && b->send && b->readAxis && b->targetAxis &&
           b->fault && b->topElevation;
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

// One state of an axis: as an axis back end last saw it (`flag`), or the status register's
// `bit` with the axis selected.
int16_t AxisFlag(int16_t axis, bool AxisState::*flag, uint8_t bit) {
    if (!ValidAxis(axis)) return 0;
    if (HasAxes()) return CachedState(axis).*flag ? 1 : 0;
    if (!HasRegisters()) return 0;
    return StatusBit(axis, bit);
}

// Whole degrees 0 to 359 and 0 to 180, like the register interface's scale. The back ends
// bound the positions they report, so the truncated values fit an int32_t.
int16_t WholeAzimuth(double degrees) {
    const int32_t whole = static_cast<int32_t>(std::trunc(degrees));
    return static_cast<int16_t>((whole % kFullTurn + kFullTurn) % kFullTurn);
}

int16_t WholeElevation(double degrees) {
    const int32_t whole = static_cast<int32_t>(std::trunc(degrees));
    return static_cast<int16_t>(whole < 0 ? 0 : whole > kTopElevation ? kTopElevation : whole);
}

int16_t Move(int16_t axis, uint8_t position, int16_t degrees) {
    if (HasAxes()) return rotatorPort.backend->moveAxis(rotatorPort.self, axis, degrees);
    if (!AntennaPresent(axis)) return 0;
    WritePosition(axis, position);
    return 1;
}

int16_t MoveTo(int16_t axis, double degrees, int16_t registerDegrees) {
    if (HasAxes()) return rotatorPort.backend->moveAxis(rotatorPort.self, axis, degrees);
    return axis == AXIS_AZIMUTH ? MoveAzimuth(registerDegrees) : MoveElevation(registerDegrees);
}

// A register interface has no position register, only "stands at the byte last written". Try
// every byte from 0 up; the first one the axis reports standing at is its position. The axis is
// left commanded to that byte, so it does not move.
int16_t ReadPosition(int16_t axis) {
    if (!AntennaPresent(axis)) return -1;
    if (HasAxes()) {
        double degrees = 0;
        if (!rotatorPort.backend->readAxis(rotatorPort.self, axis, &degrees)) return -1;
        return axis == AXIS_AZIMUTH ? WholeAzimuth(degrees) : WholeElevation(degrees);
    }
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
    return AxisFlag(axis, &AxisState::present, STATUS_CONNECTED);
}

int16_t AxisReady(int16_t axis) {
    return AxisFlag(axis, &AxisState::ready, STATUS_AT_TARGET);
}

int16_t AxisManual(int16_t axis) {
    return AxisFlag(axis, &AxisState::manual, STATUS_MANUAL);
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

const char* AntennaStatusText() {
    AxisState azimuth{false, false, false};
    AxisState elevation{false, false, false};
    if (HasAxes()) {
        rotatorPort.backend->poll(rotatorPort.self);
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

int16_t MoveAzimuthTo(double degrees, int16_t registerDegrees) {
    return MoveTo(AXIS_AZIMUTH, degrees, registerDegrees);
}

int16_t MoveElevationTo(double degrees, int16_t registerDegrees) {
    return MoveTo(AXIS_ELEVATION, degrees, registerDegrees);
}

void SendRotatorTargets(bool force) {
    if (HasAxes()) rotatorPort.backend->send(rotatorPort.self, force);
}

void PollRotator() {
    if (HasAxes()) rotatorPort.backend->poll(rotatorPort.self);
}

// Every axis back end tells both; of the register back ends, those that know them.
bool ReportedPosition(int16_t axis, double* degrees) {
    return ValidAxis(axis) && rotatorPort.backend && rotatorPort.backend->readAxis &&
           rotatorPort.backend->readAxis(rotatorPort.self, axis, degrees);
}

bool CommandedPosition(int16_t axis, double* degrees) {
    return ValidAxis(axis) && rotatorPort.backend && rotatorPort.backend->targetAxis &&
           rotatorPort.backend->targetAxis(rotatorPort.self, axis, degrees);
}

const char* RotatorFault() {
    return HasAxes() ? rotatorPort.backend->fault(rotatorPort.self) : "";
}

int16_t RotatorTopElevation() {
    return HasAxes() ? rotatorPort.backend->topElevation(rotatorPort.self)
                     : static_cast<int16_t>(kTopElevation);
}

void PlanRotatorPass(const double* azimuths, size_t count) {
    if (HasAxes() && rotatorPort.backend->planPass)
        rotatorPort.backend->planPass(rotatorPort.self, azimuths, count);
}
