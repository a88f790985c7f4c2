// A monochrome map picture for the tests, drawn the way the window layer draws the map:
// map units projected with a view's origin and extents and rounded to the nearest pixel
// (a half up), polylines lighting every pixel of a segment but its last, the frame of the
// world as a rectangle outline whose right and bottom edges lie one pixel inside, and the
// sea fill as 4-connected regions bounded by black and the picture's edge.
//
// It is the tests' own small copy of those rules, so that the check of the map data does
// not depend on the window layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mapdata/MapRecords.h"

struct MapView {
    int ox, oy; // map units at the top left corner
    int ex, ey; // map units across and down the whole picture
};

class MapPicture {
  public:
    MapPicture(const MapView& view, int width, int height);

    int PixelX(int x) const; // map units to pixels
    int PixelY(int y) const;
    bool Inside(int px, int py) const { return px >= 0 && py >= 0 && px < w_ && py < h_; }

    void DrawAsset(const MapDataAsset& asset);
    void DrawFrame(); // the world's outline, (-1800, -900) to (1800, 900)

    bool IsBlack(int px, int py) const { return black_[Index(px, py)] != 0; }
    bool IsFilled(int px, int py) const { return filled_[Index(px, py)] != 0; }
    // Fills the white region around the pixel; returns the number of pixels it added.
    int Fill(int px, int py);

  private:
    size_t Index(int px, int py) const {
        return static_cast<size_t>(py) * static_cast<size_t>(w_) + static_cast<size_t>(px);
    }
    void Set(int px, int py);
    void Segment(int x0, int y0, int x1, int y1);

    MapView view_;
    int w_, h_;
    std::vector<uint8_t> black_;
    std::vector<uint8_t> filled_;
};
