// The window layer's drawing interface: device contexts, pens, brushes, bitmaps, fonts,
// mapping modes, lines, fills, block transfers and text.
//
// The calls have the names, arguments and 16-bit packed results that the program's drawing
// code is written with (SetWindowOrg returns the old origin as a DWORD, GetTextExtent the width
// and height), so that code reads as its design. Every object is a 16-bit handle into the layer's tables; 0 is none, and
// a handle whose object was deleted is refused by every call.
//
// Coordinates given to a DC are logical; the DC's mapping mode turns them into device pixels:
//   device x = viewport org x + round((logical x - window org x) * viewport ext x / window ext x)
// (and so for y), where round() takes the nearest integer and a half goes up (towards +inf).
// Every primitive, LPtoDP and DPtoLP use this one rule, so a point converted with LPtoDP is
// exactly the pixel a line or fill at that point touches; MapRound is that round() for a
// caller that maps points itself without a DC.
//
// Colours are COLORREF values; on a colour surface they are exact. On a monochrome surface a
// pen, brush or text colour is white when its brightness (30 % red, 59 % green, 11 % blue) is
// at least half, else black; the stock gray brushes are dithered there instead.
//
// Start reading at the DC and object calls; the primitives follow the pixel rules that the
// map's drawing counts on:
// lines exclude their last point, rectangles exclude their right and bottom edges, blits map a
// monochrome source through the destination's text and background colours.
#pragma once

#include "win/Types.h"

#include <cstdint>

// round(v * num / den) by the rule above: the nearest integer, a half towards +inf. `den` is
// not 0; v, num and den are 16-bit values or differences of two, so nothing overflows.
int64_t MapRound(int64_t v, int64_t num, int64_t den);

// ---------------------------------------------------------------------------------------------
// Stock objects (GetStockObject).
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2; // a 50 % checkerboard of black and white on every surface
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;

// Pen styles (CreatePen).
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Mapping modes (SetMapMode). The metric modes are not provided: SetMapMode refuses them.
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Drawing modes (SetROP2): how a pen or brush pixel P combines with the pixel D it covers.
constexpr int R2_BLACK = 1;        // 0
constexpr int R2_NOTMERGEPEN = 2;  // ~(D | P)
constexpr int R2_MASKNOTPEN = 3;   // D & ~P
constexpr int R2_NOTCOPYPEN = 4;   // ~P
constexpr int R2_MASKPENNOT = 5;   // P & ~D
constexpr int R2_NOT = 6;          // ~D
constexpr int R2_XORPEN = 7;       // D ^ P
constexpr int R2_NOTMASKPEN = 8;   // ~(D & P)
constexpr int R2_MASKPEN = 9;      // D & P
constexpr int R2_NOTXORPEN = 10;   // ~(D ^ P)
constexpr int R2_NOP = 11;         // D
constexpr int R2_MERGENOTPEN = 12; // D | ~P
constexpr int R2_COPYPEN = 13;     // P
constexpr int R2_MERGEPENNOT = 14; // P | ~D
constexpr int R2_MERGEPEN = 15;    // D | P
constexpr int R2_WHITE = 16;       // 1

// Raster operations of the block transfers: bits 16..23 are the truth table of the result for
// pattern P (0xF0), source S (0xCC) and destination D (0xAA). Any such code works.
constexpr DWORD SRCCOPY = 0x00CC0020;     // S
constexpr DWORD SRCPAINT = 0x00EE0086;    // S | D
constexpr DWORD SRCAND = 0x008800C6;      // S & D
constexpr DWORD SRCINVERT = 0x00660046;   // S ^ D
constexpr DWORD SRCERASE = 0x00440328;    // S & ~D
constexpr DWORD NOTSRCCOPY = 0x00330008;  // ~S
constexpr DWORD NOTSRCERASE = 0x001100A6; // ~(S | D)
constexpr DWORD MERGECOPY = 0x00C000CA;   // P & S
constexpr DWORD MERGEPAINT = 0x00BB0226;  // ~S | D
constexpr DWORD PATCOPY = 0x00F00021;     // P
constexpr DWORD PATPAINT = 0x00FB0A09;    // P | ~S | D
constexpr DWORD PATINVERT = 0x005A0049;   // P ^ D
constexpr DWORD DSTINVERT = 0x00550009;   // ~D
constexpr DWORD BLACKNESS = 0x00000042;   // 0
constexpr DWORD WHITENESS = 0x00FF0062;   // 1

// Background modes (SetBkMode).
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Stretching modes (SetStretchBltMode): how the source pixels that a shrinking StretchBlt
// drops are combined with the kept ones. The default keeps black, so that the thin black
// lines of a monochrome picture survive its shrinking.
constexpr int BLACKONWHITE = 1; // AND of the combined pixels
constexpr int WHITEONBLACK = 2; // OR of the combined pixels
constexpr int COLORONCOLOR = 3; // the dropped pixels are simply left out

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004; // with DT_SINGLELINE only
constexpr UINT DT_BOTTOM = 0x0008;  // with DT_SINGLELINE only
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_TABSTOP = 0x0080; // bits 8..15 give the tab width in characters
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// System colours (GetSysColor), black and white to go with the program's monochrome map:
// white windows, black text.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;

// Device capabilities (GetDeviceCaps).
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Font request fields (CreateFont, LOGFONT).
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE OEM_CHARSET = 255;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr int LF_FACESIZE = 32;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// A bitmap as GetObject describes it (and CreateBitmapIndirect takes it).
struct BITMAP {
    int16_t bmType;       // 0
    int16_t bmWidth;      // pixels
    int16_t bmHeight;     // pixels
    int16_t bmWidthBytes; // bytes per row of the bits, rows padded to 16 bits
    BYTE bmPlanes;        // 1
    BYTE bmBitsPixel;     // 1 for monochrome, 32 for colour
    void* bmBits;         // GetObject: always null (the bits live in the layer's tables)
};

struct LOGFONT {
    int16_t lfHeight; // pixels of the cell; 0 for the default
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

// ---------------------------------------------------------------------------------------------
// Objects.
HGDIOBJ GetStockObject(int which);
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
// The brush repeats the top left 8 x 8 pixels of a monochrome bitmap (0 pixels draw in the
// DC's text colour, 1 pixels in its background colour); the bitmap may be deleted afterwards.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// One plane of one bit per pixel makes a monochrome bitmap, whose optional bits are rows of
// bytes, most significant bit leftmost, 1 white, each row padded to a multiple of 16 bits. Any
// other format makes a colour bitmap; its optional bits are read only for 32 bits per pixel, as
// 0x00RRGGBB values (little-endian). New bitmaps without bits are black. A width or height of 0
// gives a 1 x 1 monochrome bitmap; negative sizes and bitmaps of more than 4096 x 4096 pixels
// fail, as an allocation of that size would.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateBitmapIndirect(const BITMAP* bitmap);
// Monochrome when hdc is a memory DC with a monochrome bitmap selected (as a new memory DC
// has), else colour.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
LONG SetBitmapBits(HBITMAP bitmap, DWORD count, const void* bits); // bytes taken
LONG GetBitmapBits(HBITMAP bitmap, LONG count, void* bits);        // bytes given
// Bitmaps (BITMAP), pens (int16_t style, width, COLORREF), brushes (COLORREF), fonts (LOGFONT).
int GetObject(HGDIOBJ object, int size, void* out); // bytes written, 0 on failure
// Returns the object of the same kind that was selected before, 0 on failure. A bitmap goes
// into a memory DC only, and into one DC at a time.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
// FALSE for an object still selected into a DC and for a handle that is no object; stock
// objects are never deleted, and the call returns TRUE for them.
BOOL DeleteObject(HGDIOBJ object);

// ---------------------------------------------------------------------------------------------
// Device contexts.
// A memory DC, with the stock 1 x 1 monochrome bitmap selected. hdc 0 means the screen.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);                // the saved level, 0 on failure
BOOL RestoreDC(HDC hdc, int saved); // a level from SaveDC, or -1 for the last one
int GetDeviceCaps(HDC hdc, int index);

int SetMapMode(HDC hdc, int mode); // the old mode, 0 on failure
int GetMapMode(HDC hdc);
DWORD SetWindowOrg(HDC hdc, int x, int y); // old values packed: LOWORD x, HIWORD y
DWORD SetWindowExt(HDC hdc, int x, int y);
DWORD SetViewportOrg(HDC hdc, int x, int y);
DWORD SetViewportExt(HDC hdc, int x, int y);
DWORD GetWindowOrg(HDC hdc);
DWORD GetWindowExt(HDC hdc);
DWORD GetViewportOrg(HDC hdc);
DWORD GetViewportExt(HDC hdc);
// Results beyond the 16-bit range are clamped to it.
BOOL LPtoDP(HDC hdc, POINT* points, int count);
BOOL DPtoLP(HDC hdc, POINT* points, int count);

int SetROP2(HDC hdc, int mode); // the old mode
int GetROP2(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF colour); // the old colour
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
DWORD GetCurrentPosition(HDC hdc); // logical, packed
// Patterns repeat every 8 pixels from the brush origin, in device pixels of the surface the DC
// draws on (default 0, 0): the same brush lines up across every fill of one surface.
DWORD SetBrushOrg(HDC hdc, int x, int y);
DWORD GetBrushOrg(HDC hdc);
// Clipping: every DC clips to its surface; these narrow it further (logical coordinates).
// Results: 0 error, 1 nothing left, 2 a rectangle left.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, RECT* rect); // logical

// ---------------------------------------------------------------------------------------------
// Lines and areas (logical coordinates).
DWORD MoveTo(HDC hdc, int x, int y); // the old position, packed
BOOL LineTo(HDC hdc, int x, int y);  // from the current position, not drawing (x, y) itself
BOOL Polyline(HDC hdc, const POINT* points, int count);
// Outline with the pen, interior with the brush; right and bottom are excluded.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush); // a one-pixel frame inside rect
void InvertRect(HDC hdc, const RECT* rect);
// A dotted frame drawn by inverting every other pixel; drawing it again removes it.
void DrawFocusRect(HDC hdc, const RECT* rect);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
// Fills the 4-connected area around (x, y) that does not have the border colour with the
// current brush. FALSE, drawing nothing, when (x, y) has the border colour or lies outside the
// DC's clipping area.
BOOL FloodFill(HDC hdc, int x, int y, COLORREF border);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour); // the colour set, or CLR_INVALID
COLORREF GetPixel(HDC hdc, int x, int y);                  // CLR_INVALID outside the clip

// ---------------------------------------------------------------------------------------------
// Block transfers. Between formats: a monochrome source gives the destination DC's text colour
// for black and its background colour for white; a colour source gives white on a monochrome
// destination where it has the source DC's background colour and black elsewhere.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop);

// ---------------------------------------------------------------------------------------------
// Text. (x, y) is the top left corner of the first character cell. With OPAQUE the cells are
// first filled with the background colour; the glyphs are drawn in the text colour.
BOOL TextOut(HDC hdc, int x, int y, const char* text, int count);
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, int count,
                const int16_t* advances);
// Exactly the cells TextOut covers: LOWORD width, HIWORD height (logical).
DWORD GetTextExtent(HDC hdc, const char* text, int count);
BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics);
int GetTextFace(HDC hdc, int size, char* face); // characters copied
// Tab stops in pixels from tabOrigin; no stops means every 8 average character widths, one
// stop means that spacing. Returns the extent drawn, packed like GetTextExtent.
LONG TabbedTextOut(HDC hdc, int x, int y, const char* text, int count, int tabCount,
                   const int16_t* tabStops, int tabOrigin);
DWORD GetTabbedTextExtent(HDC hdc, const char* text, int count, int tabCount,
                          const int16_t* tabStops);
// Draws text formatted in rect; "&x" underlines x unless DT_NOPREFIX ("&&" is one "&"). Returns
// the height of the text; with DT_CALCRECT draws nothing and sets rect's right and bottom.
int DrawText(HDC hdc, const char* text, int count, RECT* rect, UINT format);

// Every request maps onto one of the layer's bitmap fonts: OEM_CHARSET to the OEM font, a
// bold weight or a height of 16 pixels or more to the system font, anything else to the small
// fixed font.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face);
HFONT CreateFontIndirect(const LOGFONT* font);

DWORD GetSysColor(int index);
