// The night side of the map, and the Sun and the Moon over it.
//
// The night is where the Sun stands below kSunsetElevation; it is laid over the map picture
// as a sparse dot pattern ANDed onto it, row by row between the terminator's two crossings of
// the row, so that the coastlines, the sea's gray and the grid still show through it. With the
// twilight band, the ground from sunset down to kCivilTwilightElevation gets a sparser pattern
// of the same dots. Everything here draws in map-window pixels.
#pragma once

#include <cstdint>

#include "display/Projection.h"
#include "model/SunMoon.h"
#include "win/Types.h"

// The program minute a night picture is drawn for: whole minutes since 1970 UTC, counted down
// for times before it, so that one picture serves every step within a minute.
int64_t NightMinute(int64_t t);

// Lays the night of `sun` over the map picture in `dc` (pixels) of `mapSize` in `view`: the
// Sun below kSunsetElevation, and with `twilight` the band down to kCivilTwilightElevation.
void ShadeNightSide(HDC dc, const MapView& view, SIZE mapSize, SubPoint sun, bool twilight);

// The longitudes (deg, `from` to `to`, `to` - `from` at most 360) of the row at `latitude` that
// have the Sun over `sun` below `elevation` (deg). 0 for none, 1 when the whole row has it
// (from -180 to 180), 2 for the span set.
int NightSpan(double latitude, SubPoint sun, double elevation, double* from, double* to);

// The symbols, centred on `point` (pixels): the Sun a ringed disc with a dot, the Moon a disc
// with a dark crescent; both white inside, so that they stand out on the night side.
constexpr int kBodySymbolRadius = 5; // pixels
void DrawSunSymbol(HDC dc, POINT point);
void DrawMoonSymbol(HDC dc, POINT point);
