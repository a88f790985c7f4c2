// The axis operations over the interface in use, all through its axis back end: a register
// back end is put under the register protocol's (RegisterAxes.h) when it is chosen.
#include "tracking/RotatorPort.h"

#include "tracking/Azimuth.h"
#include "tracking/RegisterAxes.h"

#include <cmath>
#include <cstddef>
#include <cstdio>

namespace {

constexpr int32_t kTopElevation = 180; // degrees: over the zenith to the opposite horizon
constexpr size_t kStatusTextSize = 32;

const char kNoAntenna[] = "No ant.";
const char kManual[] = "Manual";
const char kReady[] = "Ready";
const char kMoving[] = "Moving";

Rotator rotatorPort{nullptr, nullptr};  // the axis back end in use
Rotator registerPort{nullptr, nullptr}; // the register back end under it, or none
char statusText[kStatusTextSize];

const RotatorBackend* Axes() {
    return rotatorPort.backend;
}

bool ValidAxis(int16_t axis) {
    return axis == AXIS_AZIMUTH || axis == AXIS_ELEVATION;
}

int16_t Flag(int16_t axis, AxisFlag flag) {
    if (!ValidAxis(axis) || !Axes() || !Axes()->axisFlag) return 0;
    return Axes()->axisFlag(rotatorPort.self, axis, flag) ? 1 : 0;
}

// Whole degrees 0 to 359 and 0 to 180, like the register interface's scale. The back ends
// bound the positions they report, so the truncated values fit an int32_t.
int16_t WholeDegrees(int16_t axis, double degrees) {
    const int32_t whole = static_cast<int32_t>(std::trunc(degrees));
    if (axis == AXIS_AZIMUTH) return static_cast<int16_t>(WrapWholeAzimuth(whole));
    return static_cast<int16_t>(whole < 0 ? 0 : whole > kTopElevation ? kTopElevation : whole);
}

int16_t MoveTo(int16_t axis, double degrees, int16_t whole) {
    if (!Axes() || !Axes()->moveAxis) return 0;
    return Axes()->moveAxis(rotatorPort.self, axis, degrees, whole);
}

int16_t ReadPosition(int16_t axis) {
    if (!AntennaPresent(axis)) return -1;
    if (Axes()->findAxis) return Axes()->findAxis(rotatorPort.self, axis);
    double degrees = 0;
    if (!Axes()->readAxis || !Axes()->readAxis(rotatorPort.self, axis, &degrees)) return -1;
    return WholeDegrees(axis, degrees);
}

// Each flag may be a status read of its own: ask only as far as the text needs.
const char* StateText(int16_t axis) {
    if (!Flag(axis, AxisFlag::PRESENT)) return kNoAntenna;
    if (Flag(axis, AxisFlag::MANUAL)) return kManual;
    if (Flag(axis, AxisFlag::READY)) return kReady;
    return kMoving;
}

} // namespace

// The register back end is kept here, where the axis back end over it finds it.
void UseRotator(Rotator rotator) {
    const Rotator previous = HasRegisters(registerPort) ? registerPort : rotatorPort;
    if (HasRegisters(rotator) && !rotator.backend->moveAxis) {
        registerPort = rotator;
        rotatorPort = RegisterAxes(&registerPort);
    } else {
        registerPort = Rotator{nullptr, nullptr};
        rotatorPort = rotator;
    }
    if (previous.backend && previous.backend->close && previous.self != rotator.self)
        previous.backend->close(previous.self);
}

void ShutdownRotator() {
    UseRotator(Rotator{nullptr, nullptr});
}

void SelectAxis(int16_t axis) {
    SelectRegisterAxis(registerPort, axis);
}

void WritePosition(int16_t axis, uint8_t position) {
    LatchRegisterPosition(registerPort, axis, position);
}

int16_t AntennaPresent(int16_t axis) {
    return Flag(axis, AxisFlag::PRESENT);
}

int16_t AxisReady(int16_t axis) {
    return Flag(axis, AxisFlag::READY);
}

int16_t AxisManual(int16_t axis) {
    return Flag(axis, AxisFlag::MANUAL);
}

int16_t MoveAzimuth(int16_t degrees) {
    return MoveTo(AXIS_AZIMUTH, degrees, degrees);
}

int16_t MoveElevation(int16_t degrees) {
    return MoveTo(AXIS_ELEVATION, degrees, degrees);
}

int16_t ReadAzimuth() {
    return ReadPosition(AXIS_AZIMUTH);
}

int16_t ReadElevation() {
    return ReadPosition(AXIS_ELEVATION);
}

const char* AntennaStatusText() {
    PollRotator();
    const char* azimuth = StateText(AXIS_AZIMUTH);
    const char* elevation = StateText(AXIS_ELEVATION);
    std::snprintf(statusText, sizeof statusText, "Az: %s\nEl: %s", azimuth, elevation);
    return statusText;
}

int16_t MoveAzimuthTo(double degrees, int16_t registerDegrees) {
    return MoveTo(AXIS_AZIMUTH, degrees, registerDegrees);
}

int16_t MoveElevationTo(double degrees, int16_t registerDegrees) {
    return MoveTo(AXIS_ELEVATION, degrees, registerDegrees);
}

void SendRotatorTargets(bool force) {
    if (Axes() && Axes()->send) Axes()->send(rotatorPort.self, force);
}

void PollRotator() {
    if (Axes() && Axes()->poll) Axes()->poll(rotatorPort.self);
}

bool ReportedPosition(int16_t axis, double* degrees) {
    return ValidAxis(axis) && Axes() && Axes()->readAxis &&
           Axes()->readAxis(rotatorPort.self, axis, degrees);
}

bool CommandedPosition(int16_t axis, double* degrees) {
    return ValidAxis(axis) && Axes() && Axes()->targetAxis &&
           Axes()->targetAxis(rotatorPort.self, axis, degrees);
}

const char* RotatorFault() {
    return Axes() && Axes()->fault ? Axes()->fault(rotatorPort.self) : "";
}

int16_t RotatorTopElevation() {
    return Axes() && Axes()->topElevation ? Axes()->topElevation(rotatorPort.self)
                                          : static_cast<int16_t>(kTopElevation);
}

bool PlanRotatorPass(const double* azimuths, size_t count) {
    if (Axes() && Axes()->planPass) return Axes()->planPass(rotatorPort.self, azimuths, count);
    return true;
}

bool RotatorAzimuthStops(double* low, double* high) {
    return Axes() && Axes()->azimuthStops && Axes()->azimuthStops(rotatorPort.self, low, high);
}

double RotatorThreshold() {
    return Axes() && Axes()->threshold ? Axes()->threshold(rotatorPort.self) : 0;
}
