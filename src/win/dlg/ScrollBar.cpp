// The scroll bar control and the scroll calls (SetScrollRange, SetScrollPos, ...).
//
// A bar is an arrow box at each end, the shaft between them and the thumb in the shaft at
// the position's place within the range. The control does not move its own position: it
// tells its parent what the user did (WM_VSCROLL or WM_HSCROLL with the code in wParam, the
// position in LOWORD(lParam) and the bar in HIWORD(lParam)) and the parent answers with
// SetScrollPos. Holding the mouse on an arrow or on the shaft repeats the code on a timer;
// dragging the thumb sends SB_THUMBTRACK at every move and SB_THUMBPOSITION at the release;
// every release ends with SB_ENDSCROLL.
#include "win/dlg/Controls.h"
#include "win/gdi/PixelRect.h"
#include "win/user/WindowSlots.h"

#include <algorithm>

using namespace dlg;

namespace {

// A press starts this timer at kRepeatDelay and each tick sets it again under the same id at
// kRepeatRate, so a bar has at most one timer running.
constexpr UINT kRepeatTimer = 1;
constexpr UINT kRepeatDelay = 400; // ms before the first repeat
constexpr UINT kRepeatRate = 50;   // ms between repeats
constexpr int kMinThumb = 8;       // pixels

// Up and Down mean towards the minimum and towards the maximum, on horizontal bars too.
enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// `position` changes only through SetScrollRange and SetScrollPos. A drag moves `trackPosition`
// instead, so both values are needed until the button is released.
struct ScrollState {
    int minimum = 0;
    int maximum = 100;
    int position = 0;
    Part pressed = Part::None; // what the mouse holds
    bool over = false;         // the mouse is over what it holds
    int trackPosition = 0;     // where a dragged thumb stands
    int grab = 0;              // pixels from the thumb's start to the grab point
    bool focused = false;
};

// Ranges of the scroll bars of ordinary windows (SB_HORZ, SB_VERT), which have no control.
struct WindowBars {
    ScrollState horizontal;
    ScrollState vertical;
};

ScrollState& StateOf(HWND window) {
    return SlotOf<ScrollState>(window);
}

bool IsVertical(HWND window) {
    return (WindowStyle(window) & SBS_VERT) != 0;
}

// All positions along the bar are measured from its top or left end, so the same arithmetic serves
// both directions.
struct Layout {
    int length;     // pixels along the bar
    int thickness;  // pixels across
    int arrow;      // length of each arrow box
    int thumbStart; // pixels from the start of the bar
    int thumbSize;
    bool thumbShown;
};

// Scales a position to pixels within the thumb's free travel, rounding down: in a range of 0 to
// 100 with 50 pixels of travel, position 33 gives 33 * 50 / 100 = 16. The product is taken in 64
// bits because a wide range times a long bar can exceed an int. An empty range or no travel gives
// 0, which also avoids dividing by zero.
int ThumbOffset(const ScrollState& s, int travel, int position) {
    int span = s.maximum - s.minimum;
    if (span <= 0 || travel <= 0) return 0;
    long long offset = static_cast<long long>(position - s.minimum) * travel / span;
    return static_cast<int>(std::clamp<long long>(offset, 0, travel));
}

// A vertical bar 16 wide and 200 long has arrows of 16, a shaft of 168 and a thumb of 16, which
// leaves 152 pixels of travel; position 50 of 0 to 100 puts the thumb at 16 + 76 = 92. On a bar 20
// long the arrows shrink to 10 each, the shaft is 0 and no thumb is shown. The position is a
// parameter so that painting can pass the dragged one.
Layout LayoutOf(HWND window, const ScrollState& s, int position) {
    RECT client;
    GetClientRect(window, &client);
    bool vertical = IsVertical(window);
    Layout l{};
    l.length = vertical ? client.bottom : client.right;
    l.thickness = vertical ? client.right : client.bottom;
    l.arrow = std::min(l.thickness, l.length / 2);
    int shaft = l.length - 2 * l.arrow;
    l.thumbSize = std::min(std::max(l.thickness, kMinThumb), shaft);
    l.thumbShown = s.maximum > s.minimum && shaft >= l.thumbSize && l.thumbSize > 0;
    l.thumbStart = l.arrow + ThumbOffset(s, shaft - l.thumbSize, position);
    return l;
}

RECT Along(HWND window, const Layout& l, int from, int to) {
    return IsVertical(window) ? MakeRect(0, from, l.thickness, to)
                              : MakeRect(from, 0, to, l.thickness);
}

// A filled triangle pointing away from the middle of the bar, centred in its box.
void PaintArrow(HDC dc, const RECT& box, bool vertical, bool towardsStart) {
    int w = box.right - box.left;
    int h = box.bottom - box.top;
    int size = std::max(1, std::min(w, h) / 4);
    int cx = box.left + w / 2;
    int cy = box.top + h / 2;
    for (int i = 0; i < size; ++i) {
        int along = towardsStart ? -size / 2 + i : size / 2 - i;
        RECT row = vertical ? MakeRect(cx - i, cy + along, cx + i + 1, cy + along + 1)
                            : MakeRect(cx + along, cy - i, cx + along + 1, cy + i + 1);
        FillBlack(dc, row);
    }
}

void PaintBar(HWND window) {
    PaintContext c = BeginControlPaint(window);
    ScrollState& s = StateOf(window);
    // During a drag the thumb follows the mouse even if the parent has not yet answered with
    // SetScrollPos.
    int position = s.pressed == Part::Thumb ? s.trackPosition : s.position;
    Layout l = LayoutOf(window, s, position);
    bool vertical = IsVertical(window);
    FillRect(c.dc, &c.client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    FrameBlack(c.dc, c.client);
    RECT first = Along(window, l, 0, l.arrow);
    RECT last = Along(window, l, l.length - l.arrow, l.length);
    for (RECT* box : {&first, &last}) {
        FillWhite(c.dc, *box);
        FrameBlack(c.dc, *box);
    }
    PaintArrow(c.dc, first, vertical, true);
    PaintArrow(c.dc, last, vertical, false);
    // Only the arrows show that they are pressed; a held page area looks the same as before.
    if (s.over && s.pressed == Part::LineUp) InvertRect(c.dc, &first);
    if (s.over && s.pressed == Part::LineDown) InvertRect(c.dc, &last);
    if (l.thumbShown) {
        RECT thumb = Along(window, l, l.thumbStart, l.thumbStart + l.thumbSize);
        FillWhite(c.dc, thumb);
        FrameBlack(c.dc, thumb);
        if (s.focused) {
            RECT mark = MakeRect(thumb.left + 2, thumb.top + 2, thumb.right - 2, thumb.bottom - 2);
            DrawFocusRect(c.dc, &mark);
        }
    }
    EndControlPaint(c);
}

void Notify(HWND window, WORD code, int position) {
    HWND parent = GetParent(window);
    if (parent == 0) return;
    UINT message = IsVertical(window) ? WM_VSCROLL : WM_HSCROLL;
    // The position travels as 16 bits, so -1 arrives as 0xFFFF and a parent with a negative range
    // must read the low word as signed.
    SendMessage(parent, message, code, MAKELONG(static_cast<WORD>(position & 0xFFFF), window));
}

WORD CodeOf(Part part) {
    switch (part) {
    case Part::LineUp: return SB_LINEUP;
    case Part::LineDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    // Callers pass only arrow and page parts, since a dragged thumb sends its own codes.
    default: return SB_ENDSCROLL;
    }
}

int AlongOf(HWND window, POINT point) {
    return IsVertical(window) ? point.y : point.x;
}

// Only the coordinate along the bar counts, so a held arrow stays pressed when the mouse slips off
// sideways. For a bar 200 long with arrows and thumb of 16 and the thumb at 92, 0 to 15 is LineUp,
// 16 to 91 PageUp, 92 to 107 Thumb, 108 to 183 PageDown and the rest LineDown. Without a thumb the
// shaft is dead, but the arrows still answer.
Part PartAt(HWND window, POINT point) {
    ScrollState& s = StateOf(window);
    Layout l = LayoutOf(window, s, s.position);
    int at = AlongOf(window, point);
    if (at < l.arrow) return Part::LineUp;
    if (at >= l.length - l.arrow) return Part::LineDown;
    if (!l.thumbShown) return Part::None;
    if (at < l.thumbStart) return Part::PageUp;
    if (at >= l.thumbStart + l.thumbSize) return Part::PageDown;
    return Part::Thumb;
}

// Where a thumb dragged to `at` (pixels along the bar, its grab point) stands in the range.
int PositionAt(HWND window, int at) {
    ScrollState& s = StateOf(window);
    Layout l = LayoutOf(window, s, s.position);
    int travel = l.length - 2 * l.arrow - l.thumbSize;
    if (travel <= 0) return s.minimum;
    int offset = std::clamp(at - s.grab - l.arrow, 0, travel);
    long long span = s.maximum - s.minimum;
    return s.minimum + static_cast<int>((offset * span + travel / 2) / travel);
}

void MouseDown(HWND window, LPARAM lParam) {
    ScrollState& s = StateOf(window);
    if ((WindowStyle(window) & WS_TABSTOP) != 0 && GetFocus() != window) SetFocus(window);
    POINT point = MousePoint(lParam);
    Part part = PartAt(window, point);
    if (part == Part::None) return;
    s.pressed = part;
    s.over = true;
    // Capture brings the moves and the release here even when the mouse has left the bar; without
    // it `pressed` could stay set.
    SetCapture(window);
    if (part == Part::Thumb) {
        Layout l = LayoutOf(window, s, s.position);
        // Keeping the grab point stops the thumb from jumping its start to the mouse at the first
        // move.
        s.grab = AlongOf(window, point) - l.thumbStart;
        // A thumb pressed and released without moving then reports the position it already had.
        s.trackPosition = s.position;
    } else {
        Notify(window, CodeOf(part), s.position);
        SetTimer(window, kRepeatTimer, kRepeatDelay);
    }
    InvalidateRect(window, nullptr, FALSE);
}

void MouseMove(HWND window, LPARAM lParam) {
    ScrollState& s = StateOf(window);
    if (s.pressed == Part::None) return;
    POINT point = MousePoint(lParam);
    if (s.pressed == Part::Thumb) {
        int position = PositionAt(window, AlongOf(window, point));
        // Several pixels can map to one position, and the parent hears only of real changes.
        if (position != s.trackPosition) {
            s.trackPosition = position;
            Notify(window, SB_THUMBTRACK, position);
            InvalidateRect(window, nullptr, FALSE);
        }
        return;
    }
    bool over = PartAt(window, point) == s.pressed;
    if (over != s.over) {
        s.over = over;
        InvalidateRect(window, nullptr, FALSE);
    }
}

void MouseUp(HWND window) {
    ScrollState& s = StateOf(window);
    if (s.pressed == Part::None) return;
    Part part = s.pressed;
    // Cleared before any message goes out, so a mouse move or timer tick handled meanwhile finds
    // nothing held.
    s.pressed = Part::None;
    KillTimer(window, kRepeatTimer);
    ReleaseCapture();
    if (part == Part::Thumb) Notify(window, SB_THUMBPOSITION, s.trackPosition);
    // The parent may have called SetScrollPos while handling the previous message, so this reads
    // the position afresh.
    Notify(window, SB_ENDSCROLL, s.position);
    InvalidateRect(window, nullptr, FALSE);
}

// The timer keeps running while the mouse is off the held part, so repeating resumes when it
// returns. A tick with nothing to repeat stops the timer.
void Repeat(HWND window) {
    ScrollState& s = StateOf(window);
    if (s.pressed == Part::None || s.pressed == Part::Thumb) {
        KillTimer(window, kRepeatTimer);
        return;
    }
    SetTimer(window, kRepeatTimer, kRepeatRate);
    if (!s.over) return;
    // A held page area stops once the thumb has come under the pointer.
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(window, &cursor);
    // The layout is worked out from the position the parent last set, not from `over`, which
    // changes only when the mouse moves.
    if (PartAt(window, cursor) != s.pressed) return;
    Notify(window, CodeOf(s.pressed), s.position);
}

void KeyDown(HWND window, WPARAM key) {
    ScrollState& s = StateOf(window);
    bool vertical = IsVertical(window);
    WORD code;
    switch (key) {
    // SB_ENDSCROLL serves here as the mark for an arrow key that runs across the bar; such keys
    // send nothing.
    case VK_UP: code = vertical ? SB_LINEUP : SB_ENDSCROLL; break;
    case VK_DOWN: code = vertical ? SB_LINEDOWN : SB_ENDSCROLL; break;
    case VK_LEFT: code = vertical ? SB_ENDSCROLL : SB_LINEUP; break;
    case VK_RIGHT: code = vertical ? SB_ENDSCROLL : SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return;
    }
    if (code == SB_ENDSCROLL) return;
    Notify(window, code, s.position);
    // A key press is a whole scroll of its own, so it ends like a mouse release does.
    Notify(window, SB_ENDSCROLL, s.position);
}

void SetFocusMark(HWND window, bool focused) {
    StateOf(window).focused = focused;
    InvalidateRect(window, nullptr, FALSE);
}

LRESULT CreateBar(HWND window) {
    ResetSlot<ScrollState>(window);
    return 0;
}

LRESULT BarDialogCode() {
    // Asks the dialog to leave the arrow keys to KeyDown instead of moving the focus with them.
    return static_cast<LRESULT>(DLGC_WANTARROWS);
}

bool IsBarControl(HWND window) {
    char name[16] = {};
    GetClassName(window, name, sizeof name);
    return std::string(name) == kScrollBarClass;
}

ScrollState* BarState(HWND window, int bar) {
    if (!IsWindow(window)) return nullptr;
    if (bar == SB_CTL) return IsBarControl(window) ? &StateOf(window) : nullptr;
    if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
    WindowBars& bars = SlotOf<WindowBars>(window);
    return bar == SB_HORZ ? &bars.horizontal : &bars.vertical;
}

} // namespace

LRESULT dlg::SCROLLBARWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return CreateBar(window);
    case WM_PAINT: PaintBar(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: MouseDown(window, lParam); return 0;
    case WM_MOUSEMOVE: MouseMove(window, lParam); return 0;
    case WM_LBUTTONUP: MouseUp(window); return 0;
    case WM_TIMER: Repeat(window); return 0;
    case WM_KEYDOWN: KeyDown(window, wParam); return 0;
    case WM_SETFOCUS: SetFocusMark(window, true); return 0;
    case WM_KILLFOCUS: SetFocusMark(window, false); return 0;
    case WM_GETDLGCODE: return BarDialogCode();
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

void SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    ScrollState* s = BarState(window, bar);
    if (s == nullptr) return;
    s->minimum = Clamp16(minimum);
    // A maximum below the minimum is raised to it: 10 and 5 give the range 10 to 10, which shows
    // no thumb. This also keeps the bounds in order for the clamp below.
    s->maximum = std::max(s->minimum, int{Clamp16(maximum)});
    s->position = std::clamp(s->position, s->minimum, s->maximum);
    if (redraw && bar == SB_CTL) InvalidateRect(window, nullptr, FALSE);
}

// Returns the previous position, or 0 when there is no such bar, which a caller cannot tell from a
// real position of 0. The new position is clamped, so a parent may pass a line or page step beyond
// the range.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    ScrollState* s = BarState(window, bar);
    if (s == nullptr) return 0;
    int old = s->position;
    s->position = std::clamp(position, s->minimum, s->maximum);
    if (redraw && bar == SB_CTL) InvalidateRect(window, nullptr, FALSE);
    return old;
}

int GetScrollPos(HWND window, int bar) {
    ScrollState* s = BarState(window, bar);
    return s == nullptr ? 0 : s->position;
}

// Either pointer may be null when the caller wants one bound only; without a bar both bounds read
// 0.
void GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
    ScrollState* s = BarState(window, bar);
    if (minimum != nullptr) *minimum = s == nullptr ? 0 : s->minimum;
    if (maximum != nullptr) *maximum = s == nullptr ? 0 : s->maximum;
}
