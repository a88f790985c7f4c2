// A step's dirty boxes gathered into a few: boxes that touch become one, boxes side by side
// in the same rows become one band, and bands are joined (the nearest first) until no more
// than `limit` are left. What the result covers includes every pixel of the boxes.
#pragma once

#include <cstddef>
#include <vector>

#include "win/gdi/PixelRect.h"

void GatherIntoBands(std::vector<PixelRect>& boxes, size_t limit);
