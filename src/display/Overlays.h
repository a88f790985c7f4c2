// What is drawn over the coastlines: the selected satellite's orbit track and range circle,
// and the station.
//
// The track and the circle are drawn into the map picture in map units while it is in the map
// projection, and are broken where they cross the 180 degree meridian (CrossesDateLine); the
// station is drawn on the map window in pixels, on every paint.
//
// One file per overlay: OrbitTrack.cpp, RangeCircle.cpp, StationMarker.cpp, DateLine.cpp;
// Overlays.cpp holds the display state they share with the map's paint.
#pragma once

#include <cstdint>

#include "model/SatCatalogue.h"
#include "model/SatRecord.h"
#include "model/TimeBase.h"
#include "win/Types.h"

// The range circle's number of points.
constexpr int kRangeCirclePoints = 20;

// The orbit track's step for an orbit of `meanMotion` rev/day: a sixtieth of the period, whole
// seconds, at least 2 minutes and at most a sixtieth of the track's 24-hour limit. Elements
// without a period (a mean motion of 0, negative or not a number) take the shortest step.
constexpr int32_t kShortestTrackStep = 120; // s
constexpr int32_t kLongestTrackStep = 1440; // s
int32_t TrackStep(double meanMotion);

// Draws the orbit track of `satellite` into `dc` and sets displayState.orbitEndPoint and
// displayState.orbitEndTime. Returns whether a track was drawn; false, leaving both as they were,
// for no satellite, an id that names none in the catalogue, or a satellite that had no position on
// the map at any point of the track. Points without a position (elements that define no orbit at
// that time) are left out, and the track goes on from the next point that has one.
bool DrawOrbitTrack(HDC dc, SatId satellite);

// Draws the range circle of `satellite` into `dc` with the current pen. Nothing is drawn for
// no satellite, an id that names none in the catalogue, or a state that has no circle (see
// FootprintPoints).
void DrawRangeCircle(HDC dc, SatId satellite);

// Fills `points` with `count` points, in map units, of the range circle of `state`, clockwise
// from just east of north. Returns true, or false when the state has no circle: no position, a
// radius below the Earth's (the satellite would be under the ground: its horizon circle is not
// defined), or a count below 1. After a false the points are not all set.
bool FootprintPoints(SatState state, POINT* points, int count);

// 1 when the step from the previous x given to it to `x` jumps across the 180 degree
// meridian (from below -900 to above 900 or back), else 0; remembers `x` in either case.
int CrossesDateLine(int16_t x);

// Draws the station marker (a diamond around `point`) and the station's name beside it on
// `dc`, in pixels, in the text colour with its blue complemented. The name takes the font and
// background the caller has set.
void DrawStation(HDC dc, POINT point);
