// DefWindowProc: what a window does with a message its procedure leaves to the system.
#include <algorithm>
#include <cstring>

#include "win/Gdi.h"
#include "win/user/WindowCore.h"

namespace {

// Class backgrounds up to this value are system colour indexes + 1, so that a class names a colour
// without a brush of its own. The drawing layer's handles are small numbers too, so a value in that
// range is taken as a brush only when it is one the program created (the stock brushes keep the
// colour meaning).
constexpr HBRUSH kLastSystemColourBrush{COLOR_BTNHIGHLIGHT + 1};

bool IsCreatedBrush(HBRUSH brush) {
    // GetObject gives a brush's colour, and no other kind of object has that size.
    alignas(8) unsigned char probe[64];
    if (GetObject(brush, sizeof probe, probe) != static_cast<int>(sizeof(COLORREF))) return false;
    for (int stock = WHITE_BRUSH; stock <= NULL_BRUSH; ++stock)
        if (GetStockObject(stock) == brush) return false;
    return true;
}

LRESULT EraseBackground(HWND window, HDC dc) {
    const WindowRec* w = FindWindowRec(window);
    const WindowClassRec* c = w ? ClassOf(*w) : nullptr;
    if (!c || c->info.hbrBackground == 0 || !dc) return 0;
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = c->info.hbrBackground;
    if (brush <= kLastSystemColourBrush && !IsCreatedBrush(brush)) {
        HBRUSH solid = CreateSolidBrush(static_cast<COLORREF>(GetSysColor(brush - 1)));
        FillRect(dc, &client, solid);
        DeleteObject(solid);
    } else {
        FillRect(dc, &client, brush);
    }
    return 1;
}

LRESULT StoreText(HWND window, LPARAM lParam) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return FALSE;
    const char* text = static_cast<const char*>(LParamToPointer(lParam));
    w->text = text ? text : "";
    if ((w->style & WS_CAPTION) == WS_CAPTION) {
        w->frameDirty = true;
        NoteToPaint(*w);
    }
    const Backend* b = Layer().backend;
    if (w->hostFramed && b && b->setTitle) b->setTitle(w->text.c_str());
    return TRUE;
}

LRESULT CopyText(HWND window, WPARAM size, LPARAM lParam) {
    const WindowRec* w = FindWindowRec(window);
    char* buffer = static_cast<char*>(LParamToPointer(lParam));
    if (!w || !buffer || size == 0) return 0;
    size_t n = std::min(w->text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

// The top-level window whose menu the keyboard reaches from `window`.
HWND MenuOwner(HWND window) {
    HWND top = TopLevelOf(window);
    const WindowRec* w = FindWindowRec(top);
    return w && w->hasMenuBar ? top : HWND{};
}

void MenuKey(HWND window, WPARAM key) {
    HWND owner = MenuOwner(window);
    if (owner && CurrentMenuHooks().menuKey) CurrentMenuHooks().menuKey(owner, key);
}

LRESULT NonClientButtonDown(HWND window, WPARAM hit, LPARAM lParam) {
    POINT p = MAKEPOINT(lParam);
    const MenuHooks& hooks = CurrentMenuHooks();
    switch (hit) {
    case HTCAPTION: BeginCaptionDrag(window, p.x, p.y); break;
    case HTMENU:
        if (hooks.menuBarMouseDown) hooks.menuBarMouseDown(window, p);
        break;
    case HTSYSMENU:
        if (hooks.systemMenu) hooks.systemMenu(window);
        break;
    case HTREDUCE: SendMessage(window, WM_SYSCOMMAND, SC_MINIMIZE, lParam); break;
    default: break;
    }
    return 0;
}

LRESULT SystemCommand(HWND window, WPARAM command, LPARAM lParam) {
    switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(window, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(window, SW_MINIMIZE); break;
    case SC_RESTORE:
    case SC_MAXIMIZE: ShowWindow(window, SW_RESTORE); break;
    case SC_KEYMENU: MenuKey(window, static_cast<WPARAM>(lParam & 0xFF)); break;
    default: break;
    }
    return 0;
}

// Whether Alt went down with no other key since: its release then enters the menu bar.
bool& AltAlone() {
    static bool alone = false;
    return alone;
}

LRESULT SystemKeyDown(HWND window, WPARAM key) {
    AltAlone() = key == VK_MENU;
    if (key == VK_F10) MenuKey(window, 0);
    if (key == VK_F4) SendMessage(TopLevelOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

LRESULT SystemKeyUp(HWND window, WPARAM key) {
    // Alt pressed and released alone enters the menu bar.
    if (key == VK_MENU && AltAlone()) MenuKey(window, 0);
    AltAlone() = false;
    return 0;
}

void PaintDefault(HWND window) {
    PAINTSTRUCT ps;
    BeginPaint(window, &ps);
    EndPaint(window, &ps);
}

void FocusOnActivate(HWND window, WPARAM state) {
    if (state == WA_INACTIVE) return;
    HWND focus = GetFocus();
    if (focus != window && !IsChild(window, focus)) SetFocus(window);
}

} // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCPAINT: PaintNonClient(window); return 0;
    case WM_NCACTIVATE: RedrawFrame(window); return TRUE;
    case WM_NCHITTEST: {
        POINT p = MAKEPOINT(lParam);
        return NonClientHitTest(window, p.x, p.y);
    }
    case WM_NCLBUTTONDOWN: return NonClientButtonDown(window, wParam, lParam);
    case WM_NCRBUTTONDOWN:
        if (wParam == HTMENU) return NonClientButtonDown(window, wParam, lParam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTSYSMENU) SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
        // The second of two quick clicks on the menu bar is a click of its own.
        if (wParam == HTMENU) return NonClientButtonDown(window, wParam, lParam);
        return 0;
    case WM_ERASEBKGND: return EraseBackground(window, HDC(wParam));
    case WM_PAINT: PaintDefault(window); return 0;
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SYSCOMMAND: return SystemCommand(window, wParam, lParam);
    case WM_SYSKEYDOWN: return SystemKeyDown(window, wParam);
    case WM_SYSKEYUP: return SystemKeyUp(window, wParam);
    case WM_SYSCHAR: MenuKey(window, wParam); return 0;
    case WM_SETTEXT: return StoreText(window, lParam);
    case WM_GETTEXT: return CopyText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: {
        const WindowRec* w = FindWindowRec(window);
        return w ? static_cast<LRESULT>(std::min<size_t>(w->text.size(), 0x7FFFFFFF)) : 0;
    }
    case WM_ACTIVATE: FocusOnActivate(window, wParam); return 0;
    default: return 0;
    }
}
