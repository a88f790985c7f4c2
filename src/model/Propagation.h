// Orbit propagation: where the current satellite is at a given time.
//
// A Keplerian orbit with a linear change of the mean motion and the secular turning of node and
// perigee by the Earth's oblateness; the Earth turns at the sidereal rate. The model keeps the
// current element set, the state being computed and the time between the calls of one
// computation: SetCurrentSat, ComputeSatPosition, then (where wanted) ComputeObserverView, all
// while the record is locked.
#pragma once

#include <cstdint>

#include "model/OrbitBounds.h"
#include "model/SatRecord.h"

constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr double kHalfPi = 1.570796327;
constexpr double kDegToRad = 0.017453292522222223; // kPi / 180
constexpr double kEarthRadius = 6378.16;           // km, equatorial
constexpr double kSecondsPerDay = 86400.0;

// Computes the orbit's constants of `elements` from its mean motion, eccentricity and
// inclination into elements->orbit. The element reader does so for every set it reads; code
// that changes one of the three values afterwards calls it again. (An update meeting
// constants computed from other values computes them afresh for itself, so a forgotten call
// costs time, never a wrong position.)
void InitOrbitConstants(ElementSet* elements);

// Makes `elements` the current satellite for the next computations.
void SetCurrentSat(const ElementSet* elements);

// Computes orbitNumber, latitude, longitude, radius and phase of `state` for the time `t`
// (s since 1970 UTC) from the current element set. Elements without a defined orbit (a mean
// motion that is not above 0 at the epoch or at t, an eccentricity outside 0 to below 1, a
// value that is not finite) give no position: latitude, longitude and radius NaN, orbitNumber
// epochRev and phase 0.
void ComputeSatPosition(SatState* state, int32_t t);

// ComputeSatPosition for a time with a fraction of a second, `t` s since 1970 UTC: for a whole
// t the same state to the last bit. Pass prediction refines times between the whole seconds.
void ComputeSatPositionAt(SatState* state, double t);

// The revolutions of `elements` `days` after its epoch: the epoch's revolution and mean
// anomaly, then the mean motion changing at the decay rate. `turn` is the mean anomaly of one
// revolution: kTwoPi for the tracker's own model, whose angles turn by it, the true 2 pi for
// SGP4/SDP4, whose angles are true radians, so that each model counts a revolution just when
// its own mean anomaly has come round.
double CountRevolutions(const ElementSet* elements, double days, double turn);

// Sets orbitNumber and phase of `state` from the revolutions `revs` and returns the fraction
// of the current revolution, 0 to below 1. Revolutions before the count began are floored,
// so the phase stays in range; a count beyond 32 bits is held at the nearest end.
double SetOrbitAndPhase(SatState* state, double revs, uint16_t maxPhase);

// Leaves `state` without a position: latitude, longitude and radius NaN.
void SetNoPosition(SatState* state);

// Whether the last computation into `state` gave a position.
bool SatHasPosition(const SatState* state);

// The plane of the orbit of `elements` at `t` (s since 1970 UTC) over the turning Earth: the
// unit vector normal to it, on the side from which the satellite runs anticlockwise, in the
// Earth's frame (x to latitude 0 and longitude 0, y to longitude 90 east, z to the north
// pole). Every position ComputeSatPositionAt gives for that time lies in the plane. Returns
// false for elements without a defined orbit.
bool ComputeOrbitPlane(const ElementSet* elements, double t, double normal[3]);

// Bounds of the motion that ComputeSatPositionAt gives for `elements` at every time from `from`
// to `to` (s since 1970 UTC), with a small margin, the plane's among them. Returns false when the
// elements give no orbit at either end of that time.
bool ComputeOrbitBounds(const ElementSet* elements, double from, double to, OrbitBounds* bounds);
