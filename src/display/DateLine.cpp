// The date-line test shared by the orbit track and the range circle: a step from the far west
// half of the map to the far east half (or back) is the 180 degree meridian, not a line across
// the whole map.
#include "display/DisplayState.h"
#include "display/Overlays.h"
#include "state/AppState.h"

namespace {

constexpr int16_t kFarEast = 900;  // map units, 90 degrees east
constexpr int16_t kFarWest = -900; // map units, 90 degrees west

} // namespace

int CrossesDateLine(int16_t x) {
    const int16_t previous = displayState.lastTrackX;
    displayState.lastTrackX = x;
    if (previous < kFarWest && x > kFarEast) return 1;
    if (previous > kFarEast && x < kFarWest) return 1;
    return 0;
}
