// The popup of an open menu: its layout and its window, which paints the entries of the
// menu being worked in (a check mark column, the labels, the accelerator labels at the
// right, separators as a line) with the highlighted entry inverted.
#include "win/dlg/Controls.h"
#include "win/dlg/MenuLayout.h"

#include <algorithm>

using namespace dlg;

namespace {

constexpr int kItemPadding = 2; // pixels above and below an item's text
constexpr int kFramePixels = 1; // the popup's own black frame

void PaintCheckMark(HDC dc, const RECT& item, int column) {
    // A tick: a short stroke down to the right, then a long one up to the right.
    int height = item.bottom - item.top;
    int x = item.left + std::max(1, column / 4);
    int y = item.top + height / 2;
    for (int i = 0; i < 3; ++i) {
        FillBlack(dc, MakeRect(x + i, y + i, x + i + 2, y + i + 1));
    }
    for (int i = 0; i < 6; ++i) {
        FillBlack(dc, MakeRect(x + 2 + i, y + 2 - i, x + 4 + i, y + 3 - i));
    }
}

void PaintPopup(HWND window) {
    PaintContext c = BeginControlPaint(window);
    FillWhite(c.dc, c.client);
    FrameBlack(c.dc, c.client);
    const MenuTracking& t = Tracking();
    MenuRecord* menu = FindMenu(t.popup);
    if (t.popupWindow == window && menu != nullptr) {
        FontCell cell = SystemFontCell();
        for (std::size_t i = 0; i < t.layout.items.size() && i < menu->entries.size(); ++i) {
            const MenuEntry& entry = menu->entries[i];
            const RECT& r = t.layout.items[i];
            if ((entry.flags & MF_SEPARATOR) != 0) {
                int y = (r.top + r.bottom) / 2;
                FillBlack(c.dc, MakeRect(r.left, y, r.right, y + 1));
                continue;
            }
            if ((entry.flags & MF_CHECKED) != 0) PaintCheckMark(c.dc, r, t.layout.checkColumn);
            RECT label =
                MakeRect(r.left + t.layout.checkColumn - cell.width, r.top, r.right, r.bottom);
            PaintMenuLabel(c.dc, entry, label, r.right - cell.width);
            if (static_cast<int>(i) == t.popupItem) {
                RECT inverted = r;
                InvertRect(c.dc, &inverted);
            }
        }
    }
    EndControlPaint(c);
}

// A popup never takes the activation or the focus away from the window whose menu it is.
LRESULT PopupActivate() {
    return 3;
} // 3 (MA_NOACTIVATEANDEAT): no activation, and the click goes no further

} // namespace

PopupLayout dlg::LayOutPopup(HMENU popup) {
    PopupLayout layout;
    MenuRecord* menu = FindMenu(popup);
    if (menu == nullptr) return layout;
    FontCell cell = SystemFontCell();
    HDC dc = GetDC(0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int labels = 0;
    int accels = 0;
    for (const MenuEntry& entry : menu->entries) {
        labels = std::max(labels, TextWidth(dc, StripPrefixes(MenuLabel(entry.text))));
        accels = std::max(accels, TextWidth(dc, MenuAccelLabel(entry.text)));
    }
    ReleaseDC(0, dc);
    layout.checkColumn = 2 * cell.width;
    int gap = accels > 0 ? 2 * cell.width : 0;
    layout.width = kFramePixels * 2 + layout.checkColumn + labels + gap + accels + cell.width;
    int y = kFramePixels;
    int itemHeight = cell.height + 2 * kItemPadding;
    for (const MenuEntry& entry : menu->entries) {
        int h = (entry.flags & MF_SEPARATOR) != 0 ? itemHeight / 2 : itemHeight;
        layout.items.push_back(MakeRect(kFramePixels, y, layout.width - kFramePixels, y + h));
        y += h;
    }
    layout.height = y + kFramePixels;
    return layout;
}

LRESULT dlg::MENUPOPUPWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintPopup(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return PopupActivate();
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
