// GetSystemMetrics: the sizes of the screen and of the parts the layer draws itself. The
// caption and menu bar heights follow the system font, so that its text fits with one pixel
// to spare above and below.
#include "win/Gdi.h"
#include "win/gdi/GdiInternal.h"
#include "win/user/WindowCore.h"

namespace {

constexpr int kBorder = 1;
constexpr int kDialogFrame = 4;
constexpr int kThickFrame = 4;
constexpr int kScrollBar = 16;
constexpr int kIcon = 32;
constexpr int kCursor = 32;
constexpr int kDoubleClickSlop = 4; // pixels the second click of a double click may be off
constexpr int kCaptionPadding = 4;  // border line, separator line and a pixel above and below
constexpr int kMenuPadding = 3;     // separator line and a pixel above and below

int SystemFontHeight() {
    static int height = 0;
    if (height == 0) {
        Surface scratch{1, 1, false, {0xFFFFFF}};
        HDC dc = CreateSurfaceDC(&scratch, 0, 0, RECT{0, 0, 1, 1});
        TEXTMETRIC tm{};
        height = (dc && GetTextMetrics(dc, &tm)) ? tm.tmHeight : 16;
        if (dc) DestroySurfaceDC(dc);
    }
    return height;
}

} // namespace

int GetSystemMetrics(int index) {
    const LayerState& s = Layer();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return s.screen.width;
    case SM_CYSCREEN: return s.screen.height;
    case SM_CYFULLSCREEN: return s.screen.height - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBar;
    case SM_CYCAPTION: return SystemFontHeight() + kCaptionPadding;
    case SM_CYMENU: return SystemFontHeight() + kMenuPadding;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return kThickFrame;
    case SM_CXICON:
    case SM_CYICON: return kIcon;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return kCursor;
    case SM_CXSIZE:
    case SM_CYSIZE: return GetSystemMetrics(SM_CYCAPTION) - 2 * kBorder;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 4 * GetSystemMetrics(SM_CYCAPTION);
    case SM_CYMIN:
    case SM_CYMINTRACK: return GetSystemMetrics(SM_CYCAPTION) + 2 * kThickFrame;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return kDoubleClickSlop;
    case SM_MOUSEPRESENT: return 1;
    default: return 0;
    }
}
