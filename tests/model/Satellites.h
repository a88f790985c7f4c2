// Element sets for the model tests, with the values a typical element file gives.
#pragma once

#include "model/Propagation.h"
#include "model/SatRecord.h"

// A low sun-synchronous orbit: about 850 km high, retrograde (98.7 degrees), nearly circular.
inline ElementSet LowOrbitSatellite() {
    ElementSet e = {};
    e.epochRev = 5432;
    e.epochTime = 610200000; // 3 May 1989 12:00:00 UTC
    e.inclination = 98.7 * kDegToRad;
    e.raOfNode = 10.5 * kDegToRad;
    e.eccentricity = 0.0012;
    e.argOfPerigee = 90.0 * kDegToRad;
    e.meanAnomaly = 270.0 * kDegToRad;
    e.meanMotion = 14.2;
    e.decayRate = 1e-5;
    e.maxPhase = kDefaultMaxPhase;
    return e;
}

// A high elliptical orbit of twelve hours at the critical inclination, from the low one.
inline ElementSet HighEllipticalSatellite() {
    ElementSet e = LowOrbitSatellite();
    e.eccentricity = 0.7;
    e.meanMotion = 2.0;
    e.inclination = 63.4 * kDegToRad;
    return e;
}
