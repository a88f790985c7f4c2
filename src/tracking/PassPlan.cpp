/*
 * Unwraps a pass into one continuous sweep and looks for a whole-turn shift that keeps it between
 * the stops. The mode choice runs that search on the commanded azimuths, first as the tilt stands,
 * then the other way.
 */
#include "tracking/PassPlan.h"

#include "tracking/Azimuth.h"
#include "tracking/TrackLaw.h"

#include <cmath>
#include <vector>

bool PlanPassStart(const double* azimuths, size_t count, double low, double high, double from,
                   double* start) {
    if (count == 0 || !std::isfinite(azimuths[0])) return false;
    // The pass unwrapped: how far it goes either way of its first direction.
    double offset = 0;
    double least = 0;
    double most = 0;
    for (size_t i = 1; i < count; ++i) {
        if (!std::isfinite(azimuths[i])) return false;
        // The remainder is the signed short way, so 350 to 10 adds 20, not -340.
        offset += std::remainder(azimuths[i] - azimuths[i - 1], kFullTurn);
        least = std::fmin(least, offset);
        most = std::fmax(most, offset);
    }
    const double first = WrapAzimuth(azimuths[0]);
    bool found = false;
    // Starts at or below `low`, so no turn is missed: with stops 0 to 450 and first 30 it tries
    // -330, 30 and 390.
    for (double candidate = first + kFullTurn * std::floor((low - first) / kFullTurn);
         candidate <= high; candidate += kFullTurn) {
        if (candidate + least < low || candidate + most > high) continue;
        // On a tie the lower candidate stays.
        if (!found || std::fabs(candidate - from) < std::fabs(*start - from)) *start = candidate;
        found = true;
    }
    return found;
}

PassMode ChoosePassMode(const double* azimuths, size_t count, double low, double high, double from,
                        int16_t azOffset, bool tilted, bool canTilt) {
    std::vector<double> commanded(count);
    const auto fits = [&](bool tilt, double* start) {
        const TrackLaw law{true, tilt, azOffset, 0};
        for (size_t i = 0; i < count; ++i)
            commanded[i] = CommandedAzimuth(azimuths[i], law);
        return PlanPassStart(commanded.data(), count, low, high, from, start);
    };
    PassMode mode{tilted, false, 0};
    mode.fits = fits(tilted, &mode.start);
    if (mode.fits || !canTilt) return mode;
    PassMode other{!tilted, false, 0};
    other.fits = fits(!tilted, &other.start);
    // When neither way fits, `start` is still 0 and means nothing.
    return other.fits ? other : mode;
}
