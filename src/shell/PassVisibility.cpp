// Visible passes: the satellite's place from the pass finder's view, turned into the
// equatorial frame the Sun's place is given in, against the Earth's shadow and the station's
// twilight.
#include "shell/PassVisibility.h"

#include <algorithm>
#include <cmath>

#include "model/Observer.h"
#include "model/SunMoon.h"

namespace {

constexpr double kDegree = 0.017453292519943295; // rad

} // namespace

bool VisibleAt(const SatView& view, double t) {
    const BodyPlace sun = SunPlace(t);
    const GroundSite& site = StationTermsOf(*CurrentStation()).site;
    const LookAngles sunSeen = BodyLookAngles(&site, sun, t);
    if (!(sunSeen.elevation < kCivilTwilightElevation * kDegree)) return false;
    // The point beneath the satellite turns with the Earth: its right ascension is its
    // longitude plus the sidereal time.
    const double rightAscension = view.longitude * kDegree + MeanSiderealTimeAt(t);
    const double latitude = view.latitude * kDegree;
    const double position[3] = {view.radius * std::cos(latitude) * std::cos(rightAscension),
                                view.radius * std::cos(latitude) * std::sin(rightAscension),
                                view.radius * std::sin(latitude)};
    return SunlitFraction(position, sun) > 0;
}

bool PassIsVisible(RecordPassContext* context, const Pass& pass) {
    const double span = pass.losTime - pass.aosTime;
    if (!(span >= 0)) return false;
    const int steps = static_cast<int>(
        std::clamp(std::ceil(span / kVisibleStep), 1.0, double(kVisibleSamples - 1)));
    for (int i = 0; i <= steps; ++i) {
        const double t = pass.aosTime + span * i / steps;
        SatView view;
        if (RecordSatView(context, t, &view) && VisibleAt(view, t)) return true;
    }
    return false;
}
