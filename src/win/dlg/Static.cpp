// The static control: text (left, centred or right, "&" underlining the mnemonic, or one line
// shortened at its start; gray when disabled), a filled black, gray or white rectangle, a
// frame, or an icon.
#include "win/dlg/Controls.h"

#include "win/Kernel.h"

using namespace dlg;

namespace {

bool IsRectangleStyle(DWORD type) {
    return type >= SS_BLACKRECT && type <= SS_WHITEFRAME;
}

UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    if ((style & SS_NOPREFIX) != 0) format |= DT_NOPREFIX;
    return format;
}

void PaintRectangleStyle(HDC dc, const RECT& client, DWORD type) {
    switch (type) {
    case SS_BLACKRECT: FillBlack(dc, client); break;
    case SS_GRAYRECT: FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))); break;
    case SS_WHITERECT: FillWhite(dc, client); break;
    case SS_BLACKFRAME: FrameBlack(dc, client); break;
    case SS_GRAYFRAME:
        FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        break;
    default: break;
    }
}

void PaintIcon(HWND window, HDC dc) {
    std::string name = WindowText(window);
    HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(window, GWW_HINSTANCE));
    HICON icon = LoadIcon(instance, name.c_str());
    if (icon != 0) DrawIcon(dc, 0, 0, icon);
}

void PaintStatic(HWND window) {
    PaintContext context = BeginControlPaint(window);
    DWORD style = WindowStyle(window);
    DWORD type = style & SS_TYPEMASK;
    if (IsRectangleStyle(type)) {
        if (type >= SS_BLACKFRAME) FillWhite(context.dc, context.client);
        PaintRectangleStyle(context.dc, context.client, type);
    } else {
        FillWhite(context.dc, context.client);
        if (type == SS_ICON) {
            PaintIcon(window, context.dc);
        } else {
            std::string text = WindowText(window);
            RECT area = context.client;
            UINT format = TextFormat(style);
            if ((style & SS_STARTELLIPSIS) != 0) {
                text = ShortenedAtStart(context.dc, text, area.right - area.left);
                format = (format & ~(DT_WORDBREAK | DT_CENTER | DT_RIGHT)) | DT_LEFT;
            }
            // A label grayed with the field it names.
            if (!IsWindowEnabled(window)) SetTextColor(context.dc, GetSysColor(COLOR_GRAYTEXT));
            DrawText(context.dc, text.c_str(), static_cast<int>(text.size()), &area, format);
        }
    }
    EndControlPaint(context);
}

LRESULT SetStaticText(HWND window, LPARAM lParam) {
    LRESULT result = DefWindowProc(window, WM_SETTEXT, 0, lParam);
    InvalidateRect(window, nullptr, FALSE);
    return result;
}

// A static control takes no part in the dialog's keyboard: Tab passes it by, and its
// mnemonic moves the focus to the next control (as a label before an edit does).
LRESULT StaticDialogCode() {
    return static_cast<LRESULT>(DLGC_STATIC);
}

// Clicks go to the window below, so a label never takes the focus.
LRESULT StaticHitTest() {
    return HTTRANSPARENT;
}

} // namespace

LRESULT dlg::STATICWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintStatic(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: return SetStaticText(window, lParam);
    case WM_GETDLGCODE: return StaticDialogCode();
    case WM_NCHITTEST: return StaticHitTest();
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
