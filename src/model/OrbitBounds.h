// Bounds of a satellite's motion over a stretch of time: what lets the pass finder step over
// the hours in which the satellite cannot reach the station's sky. Each propagator gives them
// for its own formulas.
#pragma once

struct OrbitBounds {
    double maxSpeed;       // km/s, the satellite's speed over the turning Earth never exceeds it
    double minRadius;      // km from the Earth's centre, never below
    double maxRadius;      // km from the Earth's centre, never above
    double maxRadialSpeed; // km/s, the distance from the Earth's centre changes no faster
    // For a propagator that keeps the satellite in a plane through the Earth's centre (see
    // PassSource::plane), that plane's motion over the turning Earth; 0 for others.
    double minPlaneRate;  // rad/s, the satellite moves along its plane, over the turning
                          // Earth, no slower (negative: it may move backwards)
    double maxPlaneRate;  // rad/s, and no faster
    double planeTurnRate; // rad/s, the plane's normal turns over the Earth no faster
};
