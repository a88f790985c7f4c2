/*
 * Turns a direction into the command for both axes: CommandFor applies the tilt first, then the
 * follow-mode corrections, then the limits of each axis. Each axis is worked out twice, from the
 * precise degrees and from the whole ones. LeadSeconds stands apart and uses neither tilt nor
 * corrections.
 */
#include "tracking/TrackLaw.h"

#include "tracking/Azimuth.h"

#include <cmath>

namespace {

// Whole degrees of a direction (0 to 360), cut toward zero.
int32_t Whole(double degrees) {
    return static_cast<int32_t>(degrees);
}

int16_t WholeAzimuthCommand(int32_t azimuth, const TrackLaw& law) {
    int32_t a = law.tilted ? OppositeWholeAzimuth(azimuth) : azimuth;
    if (law.following) a += law.azOffset;
    return static_cast<int16_t>(WrapWholeAzimuth(a));
}

// The elevation mirrored when tilted, corrected in follow mode (the other way when tilted).
template <class Degrees> Degrees Elevation(Degrees elevation, const TrackLaw& law) {
    // Tilted, a correction is subtracted so that it still raises the antenna: elevation 30 with
    // elOffset 5 gives 180 - 30 - 5 = 145, which is 35 above the far horizon.
    Degrees e = law.tilted ? kTiltedHorizon - elevation : elevation;
    if (law.following) e = law.tilted ? e - law.elOffset : e + law.elOffset;
    const Degrees top = TopCommandElevation(law);
    return e < 0 ? 0 : e > top ? top : e;
}

} // namespace

int16_t TopCommandElevation(const TrackLaw& law) {
    return law.tilted ? kTiltedHorizon : kZenith;
}

double CommandedAzimuth(double azimuth, const TrackLaw& law) {
    double precise = law.tilted ? OppositeAzimuth(azimuth) : azimuth;
    if (law.following) precise += law.azOffset;
    return WrapAzimuth(precise);
}

RotatorCommand CommandFor(TrackDirection direction, const TrackLaw& law) {
    RotatorCommand command{};
    command.azimuth.degrees = CommandedAzimuth(direction.azimuth, law);
    command.azimuth.whole = WholeAzimuthCommand(Whole(direction.azimuth), law);
    command.elevation.degrees = Elevation(direction.elevation, law);
    // Cut before mirroring: 30.7 tilted gives 150 here, where cutting the precise 149.3 would give
    // 149.
    command.elevation.whole = static_cast<int16_t>(Elevation(Whole(direction.elevation), law));
    return command;
}

double LeadSeconds(TrackDirection now, TrackDirection secondOn, double threshold) {
    if (!(threshold > 0)) return 0;
    // Degrees a second on either axis: the rotator's targets move by the faster one.
    const double azimuthRate = std::fabs(std::remainder(secondOn.azimuth - now.azimuth, kFullTurn));
    const double elevationRate = std::fabs(secondOn.elevation - now.elevation);
    if (!std::isfinite(azimuthRate) || !std::isfinite(elevationRate)) return 0;
    const double rate = std::fmax(azimuthRate, elevationRate);
    const double half = threshold / 2;
    // With threshold 3, 0.5 degrees a second gives 1.5 / 0.5 = 3 s; a rate of 0 takes the first
    // branch and never divides.
    return rate * kMostLeadS <= half ? kMostLeadS : half / rate;
}
