// The menu bar: laid out along the row the window core reserves under the caption, painted
// through the core's hook, and the calls that give a window its menu.
//
// Bar items sit side by side from the left, each as wide as its label plus one average
// character on either side; an entry with MF_HELP and those after it are pushed to the right
// end. The item of the menu being worked in is shown inverted.
#include "win/dlg/Controls.h"
#include "win/dlg/MenuLayout.h"
#include "win/user/Hooks.h"

using namespace dlg;

namespace {

int LabelWidth(HDC dc, const std::string& text) {
    return TextWidth(dc, StripPrefixes(text));
}

// Bar items in window coordinates.
std::vector<RECT> BarRectsInWindow(HWND window) {
    std::vector<RECT> rects;
    MenuRecord* menu = FindMenu(GetWindowMenu(window));
    RECT bar = MenuBarRect(window);
    if (menu == nullptr || bar.bottom <= bar.top) return rects;
    FontCell cell = SystemFontCell();
    HDC dc = GetDC(0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int x = bar.left;
    int helpAt = -1;
    std::vector<int> widths;
    for (std::size_t i = 0; i < menu->entries.size(); ++i) {
        const MenuEntry& entry = menu->entries[i];
        if ((entry.flags & MF_HELP) != 0 && helpAt < 0) helpAt = static_cast<int>(i);
        widths.push_back(LabelWidth(dc, MenuLabel(entry.text)) + 2 * cell.width);
    }
    ReleaseDC(0, dc);
    int bottom = bar.bottom; // the core draws the line under the bar below this rectangle
    for (std::size_t i = 0; i < widths.size(); ++i) {
        rects.push_back(MakeRect(x, bar.top, x + widths[i], bottom));
        x += widths[i];
    }
    if (helpAt >= 0) {
        int right = bar.right;
        for (std::size_t i = widths.size(); i-- > static_cast<std::size_t>(helpAt);) {
            rects[i] = MakeRect(right - widths[i], bar.top, right, bottom);
            right -= widths[i];
        }
    }
    return rects;
}

void PaintMenuBar(HWND window, HDC dc, RECT bar) {
    SetControlColours(dc);
    FillWhite(dc, bar);
    MenuRecord* menu = FindMenu(GetWindowMenu(window));
    if (menu == nullptr) return;
    std::vector<RECT> rects = BarRectsInWindow(window);
    const MenuTracking& t = Tracking();
    for (std::size_t i = 0; i < rects.size() && i < menu->entries.size(); ++i) {
        RECT area = rects[i];
        PaintMenuLabel(dc, menu->entries[i], area, area.right);
        bool highlighted = t.active && t.window == window && t.barItem == static_cast<int>(i);
        if (highlighted) InvertRect(dc, &area);
    }
}

HMENU LoadMenuForClass(HINSTANCE instance, const char* name) {
    return LoadMenu(instance, name);
}
void DestroyWindowMenu(HMENU menu) {
    DestroyMenu(menu);
}

// A click on the close box of a window's caption closes it, as the system menu's Close does.
void SystemMenuClick(HWND window) {
    SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

} // namespace

void dlg::PaintMenuLabel(HDC dc, const MenuEntry& entry, const RECT& area, int accelRight) {
    SetTextColor(dc, (entry.flags & MF_GRAYED) != 0 ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    FontCell cell = SystemFontCell();
    std::string label = MenuLabel(entry.text);
    RECT text = MakeRect(area.left + cell.width, area.top, area.right, area.bottom);
    DrawText(dc, label.c_str(), static_cast<int>(label.size()), &text,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    std::string accel = MenuAccelLabel(entry.text);
    if (!accel.empty()) {
        RECT right = MakeRect(area.left, area.top, accelRight, area.bottom);
        DrawText(dc, accel.c_str(), static_cast<int>(accel.size()), &right,
                 DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    SetTextColor(dc, RGB(0, 0, 0));
}

std::vector<RECT> dlg::MenuBarItemRects(HWND window) {
    std::vector<RECT> rects = BarRectsInWindow(window);
    RECT frame;
    GetWindowRect(window, &frame);
    for (RECT& r : rects) {
        r = MakeRect(r.left + frame.left, r.top + frame.top, r.right + frame.left,
                     r.bottom + frame.top);
    }
    return rects;
}

void dlg::InstallMenuHooks() {
    MenuHooks hooks;
    hooks.loadMenu = LoadMenuForClass;
    hooks.destroyMenu = DestroyWindowMenu;
    hooks.paintMenuBar = PaintMenuBar;
    hooks.menuBarMouseDown = TrackMenuFromMouse;
    hooks.menuKey = TrackMenuFromKey;
    hooks.systemMenu = SystemMenuClick;
    hooks.registerControlClasses = EnsureControlClasses;
    SetMenuHooks(hooks);
}

// The hooks are in place from the start of the program, before the first window with a menu
// is made; the entry points install them again after a restart of the layer.
namespace {
[[maybe_unused]] const bool kHooksInstalled = (InstallMenuHooks(), true);
} // namespace

HMENU GetMenu(HWND window) {
    return GetWindowMenu(window);
}

BOOL SetMenu(HWND window, HMENU menu) {
    InstallMenuHooks();
    if (!IsWindow(window) || (menu != 0 && !IsMenu(menu))) return FALSE;
    SetWindowMenu(window, menu);
    return TRUE;
}

void DrawMenuBar(HWND window) {
    if (IsWindow(window)) RedrawFrame(window);
}
