// The rotator port: the operations in degrees that the tracking dialog uses to drive an
// azimuth/elevation antenna rotator, axis by axis.
//
// The interface on the printer port has three registers (data, status, control; see
// RotatorBackend.h). A target position is one byte per axis: select the axis on control bit
// 3, put the byte on the data register and pulse the strobe (control bit 0). The status
// register then tells, for the selected axis, whether a rotator is connected (bit 7), whether
// it stands at the latched byte (bit 4) and whether it is under manual control (bit 3). There
// is no position register: the position is read back by writing the bytes 0, 1, 2, ... until
// the axis reports that it stands there.
//
// One interface is in use program-wide, chosen by UseRotator (see RotatorSetting.h for how the
// profile's "Rotator" setting opens one). Until then, and after ShutdownRotator, there is no
// rotator: every axis reads "No ant.", moves write nothing and read-back gives -1.
//
// Start reading at MoveAzimuth in RotatorPort.cpp.
#pragma once

#include "tracking/RotatorBackend.h"

#include <cstdint>

constexpr int16_t AXIS_AZIMUTH = 0;
constexpr int16_t AXIS_ELEVATION = 1;

// Makes `rotator` the interface the operations use, closing the one used before.
void UseRotator(Rotator rotator);
// Closes the interface in use; there is no rotator afterwards.
void ShutdownRotator();

// The register protocol. Only register back ends have registers; for the others these do
// nothing and the queries answer 0.
void SelectAxis(int16_t axis);
void WritePosition(int16_t axis, uint8_t position);

// 1 or 0. An axis other than AXIS_AZIMUTH or AXIS_ELEVATION answers 0 and touches nothing.
int16_t AntennaPresent(int16_t axis);
int16_t AxisReady(int16_t axis);
int16_t AxisManual(int16_t axis);

// Command a position in whole degrees. Return 0 and write nothing when no rotator is
// connected on the axis; else command it and return 1. Any int16_t is accepted: the scale
// turns out-of-range azimuths into the equivalent direction, and for the elevation only the
// low 8 bits of the scaled value reach the data register (see ElevationToByte).
int16_t MoveAzimuth(int16_t degrees);
int16_t MoveElevation(int16_t degrees);

// Command a position to the tenth where the interface takes it: an axis back end is given
// `degrees`, a register interface `registerDegrees` through MoveAzimuth or MoveElevation (its
// byte scales are whole degrees). An axis back end keeps the target even while it is not
// connected, and sends it when SendRotatorTargets says so; the return is 1 when the rotator
// is there to follow it. An elevation beyond what the rotator reaches is refused (0).
int16_t MoveAzimuthTo(double degrees, int16_t registerDegrees);
int16_t MoveElevationTo(double degrees, int16_t registerDegrees);
// Sends the targets taken to an axis back end: at its next poll when they moved by its
// threshold, at once when `force` (a position the user asked for) and they moved at all.
// Registers are written at once and need nothing.
void SendRotatorTargets(bool force);
// Tells a rotator with end stops the coming pass's azimuths (degrees, in order, as they will
// be commanded), so that it starts where it can follow the whole pass. Others ignore it.
// False when no start keeps the whole pass within the stops; true also for a rotator that
// plans nothing.
bool PlanRotatorPass(const double* azimuths, size_t count);
// The azimuth end stops of a rotator that has them (degrees); false for the others.
bool RotatorAzimuthStops(double* low, double* high);
// Degrees a target moves before the rotator is sent it; 0 for an interface that is commanded
// at every update of the satellite.
double RotatorThreshold();
// Lets an axis back end do what its connection allows now; the tracking dialog calls it from
// a timer.
void PollRotator();

// Where the rotator reports the axis to stand, and the target last commanded, as the rotator
// is told it (within its range), in degrees; false when not known. The printer-port interface
// has no position register: for it both are false; the simulated one tells both, on its
// byte scales.
bool ReportedPosition(int16_t axis, double* degrees);
bool CommandedPosition(int16_t axis, double* degrees);
// Why the rotator does not follow ("no answer from ...", "refused ..."), or "".
const char* RotatorFault();
// Degrees of elevation the rotator reaches: 180 on the register interfaces' scale.
int16_t RotatorTopElevation();

// The axis's position in whole degrees (azimuth 0 to 359, elevation 0 to 180), or -1 when no
// rotator is connected or it cannot be found. On a register interface this is the read-back
// scan, which leaves the axis commanded to the position found; an axis back end gives the
// last position reported.
int16_t ReadAzimuth();
int16_t ReadElevation();

// "Az: " state "\nEl: " state, each state "No ant.", "Manual", "Ready" or "Moving". The text
// lives in one buffer that the next call overwrites.
const char* AntennaStatusText();

// The byte scales of the interface, results cut toward zero.
uint8_t AzimuthToByte(int16_t degrees);
uint8_t ElevationToByte(int16_t degrees);
int16_t ByteToAzimuth(uint8_t position);
int16_t ByteToElevation(uint8_t position);
