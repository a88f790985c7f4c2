// The drawing layer's internal primitives, shared by the calls that build on them: pen lines
// in surface pixels, and text runs in surface pixels.
#pragma once

#include "win/gdi/Raster.h"

// A pen made ready for one DC and surface.
struct PenPaint {
    bool none = true;
    uint32_t value = 0;      // the pen's pixel value
    uint32_t gapValue = 0;   // the background colour, for the gaps of a styled pen
    bool opaqueGaps = false; // a styled pen on an OPAQUE DC fills its gaps
    int width = 1;           // device pixels
    uint32_t styleBits = 1;  // bit k: pixel k of the style pattern is drawn
    int styleLength = 1;     // pixels in the style pattern
    int rop2 = R2_COPYPEN;
};
PenPaint ResolvePen(const DeviceContext& dc, const Surface& surface);

// Draws the line from a to b, b excluded, clipped to clip; styleStep is the pattern position
// at a and is advanced to the one at b.
void DrawSegment(Surface& s, const PixelRect& clip, SurfacePoint a, SurfacePoint b,
                 const PenPaint& pen, int64_t& styleStep);

// The font selected into a DC (the system font when none is).
struct FontData;
const FontData& FontOf(const DeviceContext& dc);

// Draws count characters with their cells' top left corner at surface point (x, y) in the DC's
// text colour, the cells filled with the background colour first when opaque; clip narrows the
// DC's clip. Returns the width drawn, in pixels.
int64_t DrawTextRun(DeviceContext& dc, int64_t x, int64_t y, const char* text, int count,
                    bool opaque, const PixelRect& clip);
// Underlines one character cell at (x, y) in the text colour.
void UnderlineCell(DeviceContext& dc, int64_t x, int64_t y, const PixelRect& clip);

// Where tabs stop, in surface pixels: an explicit list (from the origin), else every `spacing`
// pixels from the origin.
struct TabStops {
    bool expand = false; // false: a tab is drawn as an ordinary character
    int64_t origin = 0;
    int64_t spacing = 0;
    std::vector<int64_t> stops; // ascending, relative to the origin
    int64_t Next(int64_t x) const;
};

// Measures or draws a run in which tabs move to the next stop (the gap takes the background
// colour when opaque). Returns the width.
int64_t MeasureTabbed(const FontFace& face, const char* text, int count, int64_t x,
                      const TabStops& tabs);
int64_t DrawTabbed(DeviceContext& dc, int64_t x, int64_t y, const char* text, int count,
                   bool opaque, const PixelRect& clip, const TabStops& tabs);
