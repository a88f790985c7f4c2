// What the overlay tests share: a picture of the whole world with one pixel per map unit, in
// which every point of a track or circle can be read back exactly, and the satellite's map
// points computed the way the tracker computes them.
#pragma once

#include <cstdint>
#include <vector>

#include "win/Types.h"

// A monochrome picture of the world, map units -1800 to 1800 by -900 to 900, one pixel each,
// in a DC that is in that projection: map point (x, y) is pixel (x + 1800, 900 - y). Starts
// white, with the stock black pen selected.
class WorldPicture {
  public:
    WorldPicture();
    ~WorldPicture();
    WorldPicture(const WorldPicture&) = delete;
    WorldPicture& operator=(const WorldPicture&) = delete;

    HDC dc() const { return dc_; }
    bool Black(POINT mapPoint) const;
    int BlackPixels() const;
    // How many of the `samples` points evenly inside the straight line from `a` to `b` (the
    // ends left out) are black.
    int BlackAlong(POINT a, POINT b, int samples) const;

  private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
};

// The screen's pixel at (x, y) of the map window's client area, as a COLORREF.
COLORREF MapScreenPixel(int x, int y);

// One step of a track: the satellite's map point and phase at t0 + offset.
struct TrackPosition {
    int32_t offset; // s after t0
    bool onMap;     // the satellite had a map point
    POINT point;    // map units
    uint16_t phase; // phase units
};

// The positions of `satellite` at t0, t0 + step, ... (`steps` + 1 of them), computed on a copy
// of its record.
std::vector<TrackPosition> TrackPositions(HWND satellite, int32_t t0, int steps,
                                          int32_t step = 120);

// Whether a step from x `from` to x `to` (map units) goes more than half round the world:
// for the short steps of a track or circle, that is a step across the 180 degree meridian.
bool JumpsHalfTheWorld(int from, int to);
