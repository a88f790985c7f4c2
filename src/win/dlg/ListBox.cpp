// The list box: a column of text items, sorted or in insertion order, with one selection or
// several (LBS_MULTIPLESEL), and a vertical scroll bar when the items do not fit.
//
// Several selections keep what the user chose: a plain click selects only that item, and
// Ctrl+click or Shift+click toggles the clicked item and keeps the others (a quick second
// click on it, a double click, toggles it back, as each click must); the arrows move the
// caret and select the item it reaches alone, Ctrl+arrow moves the caret without touching
// the selection, a typed letter moves it to the next item beginning with that letter, and
// Space toggles the caret item. Changes made by the user send LBN_SELCHANGE (with
// LBS_NOTIFY); the LB_ messages of the program send nothing.
#include "win/dlg/ListBoxState.h"

#include <algorithm>

using namespace dlg;
using namespace dlg::listbox;

namespace {

// Draws the list and turns mouse, keyboard and scroll bar input into changes of the ListState that
// StateOf gives for the window. A single selection is held in the state's current index, several
// selections in a flag on each item; both kinds also have a caret. User input changes the
// selection through SelectOnly or ToggleItem and then calls Changed, which redraws and notifies.
// LISTBOXWNDPROC sends WM_CREATE to CreateList, which resets the state before anything else uses
// it.
constexpr int kTextMargin = 2;   // pixels left of each item's text
constexpr WORD kScrollBarId = 1; // id of the list box's own scroll bar child

int TextRight(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    const ListState& s = StateOf(window);
    // The scroll bar covers the right edge only while it is visible; when hidden, the items get
    // the full width.
    if (s.scrollBar != 0 && IsWindowVisible(s.scrollBar)) {
        return client.right - GetSystemMetrics(SM_CXVSCROLL);
    }
    return client.right;
}

void PaintList(HWND window) {
    PaintContext c = BeginControlPaint(window);
    ListState& s = StateOf(window);
    RECT area = MakeRect(0, 0, TextRight(window), c.client.bottom);
    FillWhite(c.dc, area);
    int height = ItemHeight();
    bool multi = IsMulti(window);
    for (int i = s.top; i < Count(s); ++i) {
        int y = (i - s.top) * height;
        // A row that begins inside the client area is still drawn, even if its lower part is cut
        // off.
        if (y >= c.client.bottom) break;
        const ListItem& item = s.items[static_cast<std::size_t>(i)];
        TextOut(c.dc, kTextMargin, y, item.text.c_str(), static_cast<int>(item.text.size()));
        RECT row = MakeRect(0, y, area.right, y + height);
        bool selected = multi ? item.selected : i == s.current;
        // Inverted after the text is drawn, so that text and background are reversed together.
        if (selected) InvertRect(c.dc, &row);
        if (s.focused && i == s.caret) DrawFocusRect(c.dc, &row);
    }
    EndControlPaint(c);
}

void Changed(HWND window) {
    Redraw(window);
    // Sent last, so that a parent asking for the selection in reply gets the new one.
    if (Notifies(window)) NotifyParent(window, LBN_SELCHANGE);
}

int ItemAtPoint(HWND window, POINT point) {
    ListState& s = StateOf(window);
    // Division rounds toward zero, so y = -3 would count as the top row; points above the list are
    // given row -1 instead. With items 16 pixels high and top 4, y = 40 is row 2 and item 6.
    int row = point.y < 0 ? -1 : point.y / ItemHeight();
    int at = s.top + row;
    // A row outside the view but inside the list still gives its item, which lets a drag go on
    // past the edge. The empty space below the last item gives -1.
    return at >= 0 && at < Count(s) ? at : -1;
}

// Selects only `at` (single selection: makes it current) and puts the caret there.
void SelectOnly(HWND window, int at) {
    ListState& s = StateOf(window);
    if (IsMulti(window)) {
        int i = 0;
        s.items.ForEach([&i, at](ListItem& item) { item.selected = i++ == at; });
    } else {
        s.current = at;
    }
    s.caret = at;
    ScrollToShow(window, at);
}

void ToggleItem(HWND window, int at) {
    ListState& s = StateOf(window);
    // Expects a valid index, as the item is reached without a check.
    ListItem& item = s.items[static_cast<std::size_t>(at)];
    item.selected = !item.selected;
    s.caret = at;
}

void MouseDown(HWND window, WPARAM keys, LPARAM lParam) {
    if (GetFocus() != window) SetFocus(window);
    int at = ItemAtPoint(window, MousePoint(lParam));
    if (at < 0) return;
    if (IsMulti(window) && (keys & (MK_SHIFT | MK_CONTROL)) != 0) {
        ToggleItem(window, at);
    } else {
        SelectOnly(window, at);
        if (!IsMulti(window)) {
            StateOf(window).tracking = true;
            SetCapture(window);
        }
    }
    Changed(window);
}

void MouseMove(HWND window, LPARAM lParam) {
    ListState& s = StateOf(window);
    if (!s.tracking) return;
    POINT point = MousePoint(lParam);
    int at = ItemAtPoint(window, point);
    // Above the list each mouse move selects the item just over the view, which scrolls the list
    // up one item at a time.
    if (point.y < 0 && s.top > 0) at = s.top - 1;
    // Moves within the current item are passed over, so LBN_SELCHANGE is not sent again for each
    // pixel.
    if (at >= 0 && at != s.current) {
        SelectOnly(window, at);
        Changed(window);
    }
}

void MouseUp(HWND window) {
    ListState& s = StateOf(window);
    if (!s.tracking) return;
    s.tracking = false;
    ReleaseCapture();
}

// The second click of a double click is a click as well where clicks toggle: otherwise two
// quick Ctrl+clicks on one item would leave it toggled once.
void DoubleClick(HWND window, WPARAM keys, LPARAM lParam) {
    int at = ItemAtPoint(window, MousePoint(lParam));
    if (at < 0) return;
    if (IsMulti(window)) MouseDown(window, keys, lParam);
    if (Notifies(window)) NotifyParent(window, LBN_DBLCLK);
}

// Gives the item a key leads to, not yet clamped to the list, or -1 for a key that does not move
// the caret. Page keys go one row less than a full view, so that one row stays in sight: with 10
// rows, Page Up from 12 leads to 3.
int KeyTarget(HWND window, WPARAM key) {
    ListState& s = StateOf(window);
    int rows = VisibleRows(window);
    switch (key) {
    case VK_UP: return s.caret - 1;
    case VK_DOWN: return s.caret + 1;
    case VK_PRIOR: return s.caret - (rows - 1);
    case VK_NEXT: return s.caret + (rows - 1);
    case VK_HOME: return 0;
    case VK_END: return Count(s) - 1;
    default: return -1;
    }
}

void KeyDown(HWND window, WPARAM key) {
    ListState& s = StateOf(window);
    // An empty list has no caret item to act on, and the clamp below needs at least one item for a
    // valid range.
    if (Count(s) == 0) return;
    if (key == VK_SPACE) {
        if (IsMulti(window)) {
            ToggleItem(window, s.caret);
            Changed(window);
        }
        return;
    }
    if (KeyTarget(window, key) == -1 && key != VK_HOME) return;
    // Page Down from item 8 of 10 with 5 rows shown leads to 12, which becomes the last item, 9.
    int target = std::clamp(KeyTarget(window, key), 0, Count(s) - 1);
    if (IsMulti(window) && GetKeyState(VK_CONTROL) < 0) {
        // The selection does not change here, so the list is redrawn without LBN_SELCHANGE.
        s.caret = target;
        ScrollToShow(window, target);
        Redraw(window);
        return;
    }
    if (IsMulti(window) && GetKeyState(VK_SHIFT) < 0) {
        // Shift adds the item reached to the selection and keeps the others; items jumped over by
        // a page key are not added.
        s.items[static_cast<std::size_t>(target)].selected = true;
        s.caret = target;
        ScrollToShow(window, target);
    } else {
        SelectOnly(window, target);
    }
    Changed(window);
}

// A letter moves to the next item that begins with it.
void TypeChar(HWND window, WPARAM code) {
    if (code <= ' ' || code > 0xFF) return;
    ListState& s = StateOf(window);
    char prefix[2] = {static_cast<char>(code), '\0'};
    LRESULT found = FindPrefix(window, s.caret, prefix);
    if (found < 0) return;
    if (IsMulti(window)) {
        s.caret = static_cast<int>(found);
        ScrollToShow(window, s.caret);
        Redraw(window);
        return;
    }
    SelectOnly(window, static_cast<int>(found));
    Changed(window);
}

void Scrolled(HWND window, WPARAM code, LPARAM lParam) {
    ListState& s = StateOf(window);
    int rows = VisibleRows(window);
    int maxTop = std::max(0, Count(s) - rows);
    switch (code) {
    case SB_LINEUP: --s.top; break;
    case SB_LINEDOWN: ++s.top; break;
    case SB_PAGEUP: s.top -= rows - 1; break;
    case SB_PAGEDOWN: s.top += rows - 1; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        s.top = TopForScrollPosition(static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                                     maxTop);
        break;
    case SB_TOP: s.top = 0; break;
    case SB_BOTTOM: s.top = maxTop; break;
    default: return;
    }
    s.top = std::clamp(s.top, 0, maxTop);
    Redraw(window);
}

void SetFocusMark(HWND window, bool focused) {
    StateOf(window).focused = focused;
    // Only the focus frame around the caret item changes, so repainting is enough.
    InvalidateRect(window, nullptr, FALSE);
    if (Notifies(window)) NotifyParent(window, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

void PlaceScrollBar(HWND window) {
    ListState& s = StateOf(window);
    // A size message can come before the bar exists, or for a list made without one.
    if (s.scrollBar == 0) return;
    RECT client;
    GetClientRect(window, &client);
    int width = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(s.scrollBar, client.right - width, 0, width, client.bottom, TRUE);
    // A new height changes how many rows fit, so the bar is updated after it is moved.
    UpdateScrollBar(window);
}

// Without LBS_NOINTEGRALHEIGHT the list is made as high as a whole number of items, so that
// no item shows cut off at the bottom.
void FitWholeItems(HWND window) {
    if ((WindowStyle(window) & LBS_NOINTEGRALHEIGHT) != 0) return;
    RECT client;
    GetClientRect(window, &client);
    // A client height of 100 with items of 16 leaves 4 pixels over, which are taken off to show 6
    // whole items.
    int extra = client.bottom % ItemHeight();
    if (extra == 0 || client.bottom <= ItemHeight()) return;
    RECT frame;
    GetWindowRect(window, &frame);
    // The size given is that of the whole window with its border, so the surplus is subtracted
    // from the frame's height and not from the client's.
    SetWindowPos(window, 0, 0, 0, frame.right - frame.left, frame.bottom - frame.top - extra,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CreateList(HWND window) {
    ResetState(window);
    // Comes before the scroll bar is made, because the bar takes its height from the fitted client
    // area.
    FitWholeItems(window);
    if ((WindowStyle(window) & WS_VSCROLL) != 0) {
        RECT client;
        GetClientRect(window, &client);
        int width = GetSystemMetrics(SM_CXVSCROLL);
        // Made without WS_VISIBLE, so the bar starts hidden and TextRight leaves no space for it
        // until it is shown.
        HWND bar = CreateWindow(kScrollBarClass, "", WS_CHILD | SBS_VERT, client.right - width, 0,
                                width, client.bottom, window, HMENU(kScrollBarId), 0, nullptr);
        StateOf(window).scrollBar = bar;
    }
    return 0;
}

void SetRedraw(HWND window, bool on) {
    ListState& s = StateOf(window);
    const bool was = s.redraw;
    s.redraw = on;
    if (on && !was) Redraw(window);
}

LRESULT ListDialogCode() {
    // The arrows are needed by KeyDown and the letters by TypeChar; without these flags the dialog
    // would use them to move between controls.
    return static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS);
}

} // namespace

LRESULT dlg::LISTBOXWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return CreateList(window);
    case WM_SIZE: PlaceScrollBar(window); return 0;
    case WM_PAINT: PaintList(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: MouseDown(window, wParam, lParam); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(window, wParam, lParam); return 0;
    case WM_MOUSEMOVE: MouseMove(window, lParam); return 0;
    case WM_LBUTTONUP: MouseUp(window); return 0;
    case WM_KEYDOWN: KeyDown(window, wParam); return 0;
    case WM_CHAR: TypeChar(window, wParam); return 0;
    case WM_VSCROLL: Scrolled(window, wParam, lParam); return 0;
    case WM_SETFOCUS: SetFocusMark(window, true); return 0;
    case WM_KILLFOCUS: SetFocusMark(window, false); return 0;
    case WM_GETDLGCODE: return ListDialogCode();
    case WM_SETREDRAW: SetRedraw(window, wParam != 0); return 0;
    case LB_ADDSTRING: return AddString(window, lParam);
    case LB_INSERTSTRING: return InsertString(window, wParam, lParam);
    case LB_DELETESTRING: return DeleteString(window, wParam);
    case LB_RESETCONTENT: return ResetContent(window);
    case LB_GETCOUNT: return Count(StateOf(window));
    case LB_GETTEXT: return GetText(window, wParam, lParam);
    case LB_GETTEXTLEN: return GetTextLen(window, wParam);
    case LB_SETSEL: return SetSel(window, wParam, lParam);
    case LB_GETSEL: return GetSel(window, wParam);
    case LB_GETSELCOUNT: return GetSelCount(window);
    case LB_GETSELITEMS: return GetSelItems(window, wParam, lParam);
    case LB_SETCURSEL: return SetCurSel(window, wParam);
    case LB_GETCURSEL: return GetCurSel(window);
    case LB_FINDSTRING: return FindString(window, wParam, lParam);
    case LB_SELECTSTRING: return SelectString(window, wParam, lParam);
    case LB_DIR: return Dir(window, wParam, lParam);
    case LB_GETTOPINDEX: return StateOf(window).top;
    case LB_SETTOPINDEX: return SetTopIndex(window, wParam);
    case LB_SETCARETINDEX: return SetCaretIndex(window, wParam);
    case LB_GETCARETINDEX: return StateOf(window).caret;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
