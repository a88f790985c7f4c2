// The sky chart of a pass, as operators know the polar view: north up and east to the right,
// azimuth round the circle, elevation from the horizon at the edge to the zenith at the
// centre, in equal steps. Drawing only; the pass and its track come from the caller.
#pragma once

#include "win/Types.h"

// Where a direction falls in the chart drawn into `area`: azimuth in degrees from north
// through east, elevation in degrees (held to 0 to 90).
POINT SkyChartPoint(const RECT* area, double azimuth, double elevation);

// The radius of the horizon circle, pixels, in `area`.
int SkyChartRadius(const RECT* area);

struct SkyTrack {
    const double* azimuth;   // deg, `count` points from AOS to LOS
    const double* elevation; // deg
    int count;
    const char* aosLabel;    // text beside the AOS mark, or null
    const char* losLabel;    // text beside the LOS mark, or null
    bool hasPresent;         // whether the satellite is on the track now
    double presentAzimuth;   // deg
    double presentElevation; // deg
};

// The boxes of the four direction letters N, S, E, W (in that order) drawn into `area`,
// `letters` their text sizes in the same order.
void SkyChartLetterBoxes(const RECT* area, const SIZE letters[4], RECT boxes[4]);

// Where the AOS and LOS labels of sizes `aosText` and `losText` go for marks at `aos` and
// `los`: beside their marks, inside the area, clear of each other, of both marks, of the
// letter boxes and of `present` (the present place's box, or null). Near places are tried
// first, then farther ones; in an area too small for any, the labels stand right of their
// marks.
struct SkyLabelBoxes {
    RECT aos;
    RECT los;
};
SkyLabelBoxes PlaceSkyLabels(const RECT* area, const RECT letterBoxes[4], POINT aos, SIZE aosText,
                             POINT los, SIZE losText, const RECT* present);

// Draws the empty chart (horizon, the 30 and 60 degree circles, the cross of the four
// directions and their letters) and, when `track` is not null, the track with its AOS mark
// (an open square), its LOS mark (a filled square), their labels where PlaceSkyLabels puts
// them and the present place (a filled circle).
void DrawSkyChart(HDC dc, const RECT* area, const SkyTrack* track);
