// The seam between the drawing layer and the window manager: DCs on window surfaces, the
// surface behind a bitmap, and the compositor's copy.
//
// The window manager owns the window backing stores and the screen (plain Surface records);
// the drawing layer draws into them through DCs made here. Nothing in the program itself uses
// these names.
#pragma once

#include "win/Gdi.h"
#include "win/gdi/Surface.h"

// A DC drawing into `target`: device point (0, 0) is pixel (originX, originY) of the surface
// (the client area's place in a window's backing store), and every pixel drawn is clipped to
// `clip`, given in surface pixels (right and bottom excluded) and narrowed to the surface. The
// DC starts as every DC does, which the program's drawing takes for granted: MM_TEXT, black
// text on a white opaque background, BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT, R2_COPYPEN.
// `target` must outlive the DC.
HDC CreateSurfaceDC(Surface* target, int originX, int originY, RECT clip);
// Replaces the clipping rectangle (surface pixels) of a DC from CreateSurfaceDC; a clip made
// with IntersectClipRect is dropped.
void SetSurfaceDCClip(HDC hdc, RECT clip);
// Moves the device origin of a DC from CreateSurfaceDC (surface pixels).
void SetSurfaceDCOrigin(HDC hdc, int originX, int originY);
// Releases a DC from CreateSurfaceDC; the objects selected into it are let go (they stay
// alive, and may be deleted by their owner afterwards).
void DestroySurfaceDC(HDC hdc);

// The pixels of a bitmap, or null for a handle that is no bitmap. The pointer stays valid
// until the bitmap is deleted; the surface's size and format must not be changed.
Surface* BitmapSurface(HBITMAP bitmap);
// The surface a DC draws on (its target, or the bitmap selected into a memory DC), or null.
Surface* DCSurface(HDC hdc);

// Copies a w x h block from (sx, sy) of src to (dx, dy) of dst, clipped to both surfaces.
// A monochrome source gives monoBlack for 0 and monoWhite for 1 on a colour destination; a
// colour source on a monochrome destination gives white for pure white and black otherwise;
// same formats copy the pixels.
void CopySurface(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
                 COLORREF monoBlack, COLORREF monoWhite);

// Converts between the program's COLORREF (0x00BBGGRR) and a colour surface's 0x00RRGGBB.
constexpr uint32_t ColorToPixel(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF PixelToColor(uint32_t p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}
