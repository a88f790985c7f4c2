// The drawing layer's own records: the handle table with its objects and device contexts, the
// logical-to-device transform, and the pixel rectangles every primitive clips with.
//
// Every handle of the layer (pens, brushes, bitmaps, fonts and DCs) is a slot of one table of
// 65,536 entries. New handles are taken round-robin, so a freed handle is not given out again
// until the whole table has been used: a stale handle finds an empty slot (or, far later, an
// object of another kind) and is refused.
#pragma once

#include "win/gdi/GdiInternal.h"
#include "win/gdi/PixelRect.h"
#include "win/gdi/fonts/FontData.h"

#include <cstdint>
#include <memory>
#include <vector>

enum class ObjKind : uint8_t { None, Pen, Brush, Bitmap, Font, Dc };

enum class BrushStyle : uint8_t {
    Null,    // draws nothing
    Solid,   // one colour
    Dither,  // the stock grays: an 8 x 8 pattern of white (1) and black (0) pixels
    Pattern, // an 8 x 8 pattern whose 0 pixels take the text colour, 1 pixels the background
};

struct PenData {
    int style;       // PS_SOLID, PS_DOT, ...
    int width;       // logical units; 0 and 1 both draw one pixel
    COLORREF colour; // 0x00BBGGRR
};

struct BrushData {
    BrushStyle style;
    COLORREF colour;     // Solid; Dither on colour surfaces unless ditherOnColour
    bool ditherOnColour; // Dither: use the pattern on colour surfaces too (GRAY_BRUSH)
    uint8_t rows[8];     // Dither and Pattern: row y, most significant bit for column 0
};

struct FontData {
    const FontFace* face;
    bool underline;
    LOGFONT request; // as asked for, for GetObject
};

struct GdiObject {
    ObjKind kind = ObjKind::None;
    bool stock = false; // never deleted
    int uses = 0;       // selections into DCs, current and saved, that hold it
    HDC ownerDc = 0;    // Bitmap: the one DC it may be selected into while uses > 0
    PenData pen{};
    BrushData brush{};
    FontData font{};
    Surface bitmap;
};

PixelRect SurfaceBounds(const Surface& s);

// The attributes SaveDC keeps and RestoreDC brings back.
struct DcAttributes {
    int mapMode = MM_TEXT;
    int32_t windowOrgX = 0, windowOrgY = 0;
    int32_t windowExtX = 1, windowExtY = 1;
    int32_t viewportOrgX = 0, viewportOrgY = 0;
    int32_t viewportExtX = 1, viewportExtY = 1;
    int rop2 = R2_COPYPEN;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int stretchMode = BLACKONWHITE;
    int32_t currentX = 0, currentY = 0;   // logical
    int32_t brushOrgX = 0, brushOrgY = 0; // surface pixels
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HBITMAP bitmap = 0; // memory DCs only
    bool hasUserClip = false;
    PixelRect userClip; // surface pixels, from IntersectClipRect
};

struct DeviceContext {
    HDC handle = 0;
    bool memory = false;          // a memory DC draws on its selected bitmap
    Surface* target = nullptr;    // a surface DC draws here
    int originX = 0, originY = 0; // surface pixel of device point (0, 0)
    PixelRect baseClip;           // surface DC: the window manager's clip
    DcAttributes a;
    std::vector<DcAttributes> saved;
    int32_t styleStep = 0; // position in the pen's dot pattern, kept across joined lines
};

// Handle table.
GdiObject* FindObject(HGDIOBJ handle);
GdiObject* FindObject(HGDIOBJ handle, ObjKind kind);
DeviceContext* FindDc(HDC handle);
HGDIOBJ AddObject(std::unique_ptr<GdiObject> object); // 0 when the table is full
HDC AddDc(std::unique_ptr<DeviceContext> dc);
void RemoveHandle(HANDLE handle);
HGDIOBJ StockObject(int which); // 0 for an unknown index
HBITMAP DefaultBitmap();        // the stock 1 x 1 monochrome bitmap of new memory DCs
void InitDcDefaults(DeviceContext& dc);
void ReleaseDcSelections(DeviceContext& dc);

// A DC's pair of coordinates (an origin, an extent, the current position) as the interface
// returns it: x in the low word, y in the high one; 0 for a handle that is no DC.
using PairField = int32_t DcAttributes::*;
DWORD GetPair(HDC hdc, PairField x, PairField y);
// Sets the pair to (x, y), each held to 16 bits, and returns the old one as GetPair does.
DWORD SetPair(HDC hdc, int x, int y, PairField px, PairField py);

// The surface a DC draws on and its clip in surface pixels (empty when there is none).
Surface* SurfaceOf(const DeviceContext& dc);
PixelRect ClipOf(const DeviceContext& dc);

// Logical to surface pixels, by the rounding rule of Gdi.h. Inputs are taken as 16-bit values,
// the width of the interface's coordinates (clamped to that range), so results stay far inside 64
// bits.
struct SurfacePoint {
    int64_t x;
    int64_t y;
};
int64_t ScaleRound(int64_t v, int64_t num, int64_t den);
SurfacePoint ToSurface(const DeviceContext& dc, int x, int y);

// ToSurface made ready for a run of points in one DC's present mapping (a polyline): the same
// results, with the division by the window extent done as a multiplication by its reciprocal
// where every product of the 16-bit range fits.
struct AxisMapping {
    bool scaled = false; // false: logical - window org + offset
    bool reciprocal = false;
    int64_t windowOrg = 0;
    int64_t offset = 0;       // viewport org + device origin
    int64_t num = 1, den = 1; // the extents, den > 0
    // reciprocal: floor((2 v num + den) / (2 den)) as ((v twoNum + bias) * magic) >> 64 - lift
    int64_t twoNum = 0;
    uint64_t bias = 0;
    uint64_t magic = 0;
    int64_t lift = 0;

    int64_t Map(int64_t logical) const {
        const int64_t v = logical - windowOrg;
        if (!scaled) return v + offset;
        if (reciprocal) {
            const uint64_t u = static_cast<uint64_t>(v * twoNum) + bias;
            return static_cast<int64_t>((static_cast<unsigned __int128>(u) * magic) >> 64) - lift;
        }
        return ScaleRound(v, num, den) + offset;
    }
};
struct PointMapping {
    AxisMapping x, y;
    SurfacePoint Map(int16_t px, int16_t py) const { return SurfacePoint{x.Map(px), y.Map(py)}; }
};
PointMapping MappingOf(const DeviceContext& dc);

// A logical length along x or y as device pixels (magnitude only), and back.
int64_t LengthToDeviceX(const DeviceContext& dc, int64_t length);
int64_t LengthToDeviceY(const DeviceContext& dc, int64_t length);
int64_t LengthToLogicalX(const DeviceContext& dc, int64_t length);
int64_t LengthToLogicalY(const DeviceContext& dc, int64_t length);
// A logical rectangle as surface pixels, normalised (right and bottom excluded).
PixelRect RectToSurface(const DeviceContext& dc, int left, int top, int right, int bottom);
