// The pictures of the bitmaps "SatVisible" and "SatNotVisible", as rows of text.
#pragma once

constexpr int kSatBitmapWidth = 16;  // pixels
constexpr int kSatBitmapHeight = 32; // pixels

// kSatBitmapHeight rows of kSatBitmapWidth characters each, top row first: '#' is a black
// pixel, '.' a white one.
const char* const* SatVisibleRows();
const char* const* SatNotVisibleRows();
