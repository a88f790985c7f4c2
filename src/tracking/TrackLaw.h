// The tracking dialog's control law: the command the rotator is given for a direction, from
// the tilt, the corrections of follow mode and the reach of the axes. Plain functions of
// plain values; the dialog calls them and shows what they give.
//
// Whatever the corrections, the azimuth stays within one turn (a correction past either end
// is brought back by whole turns) and the elevation within 0 to 90 (0 to 180 with "TILTED"),
// so that a command just below the horizon never reaches an interface as the byte of the far
// horizon. Tilted, the antenna reaches a direction by the opposite azimuth and the mirrored
// elevation.
#pragma once

#include <cstdint>

constexpr int16_t kZenith = 90;         // degrees of elevation
constexpr int16_t kTiltedHorizon = 180; // degrees of elevation: the far horizon, tilted over

// A direction before correction and tilt, in degrees: azimuth 0 to 360, elevation 0 to 90.
struct TrackDirection {
    double azimuth;
    double elevation;
};

// What the command depends on beyond the direction.
struct TrackLaw {
    bool following;   // follow mode: the corrections apply
    bool tilted;      // "TILTED"
    int16_t azOffset; // degrees, the azimuth correction of follow mode
    int16_t elOffset; // degrees, the elevation correction of follow mode
};

// One axis's command: as precise as the direction (what rotctld is sent, to the tenth), and
// from the direction's whole degrees, cut toward zero (what the register interfaces are given:
// the degree that the dialog shows).
struct AxisCommand {
    double degrees;
    int16_t whole;
};

struct RotatorCommand {
    AxisCommand azimuth;
    AxisCommand elevation;
};

RotatorCommand CommandFor(TrackDirection direction, const TrackLaw& law);

// The precise azimuth commanded for `azimuth`: what the rotator is told of a coming pass.
double CommandedAzimuth(double azimuth, const TrackLaw& law);

// Degrees of elevation the command reaches: the zenith, or the far horizon when tilted.
int16_t TopCommandElevation(const TrackLaw& law);

// The antenna is commanded ahead of the satellite: a target goes out each time it has moved by
// the threshold, so commanded where the satellite will be half that interval on, the antenna
// is never more than about half the threshold off it. `now` and `secondOn` are the satellite's
// directions a second apart; the result is the seconds ahead to command, at most kMostLeadS
// (a satellite that hardly moves is commanded where it is within the threshold anyway), and
// 0 for a `threshold` of 0 (an interface commanded at every update of the satellite).
constexpr double kMostLeadS = 60;
double LeadSeconds(TrackDirection now, TrackDirection secondOn, double threshold);
