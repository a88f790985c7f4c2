// The button control: push buttons (the default one with a bold frame), check boxes, radio
// buttons and group boxes.
//
// A push is tracked with the mouse captured: the button shows pushed while the pointer is
// over it and clicks when the button is released over it; Space does the same from the
// keyboard. A click of an automatic check box toggles it, of an automatic radio button
// checks it and clears the other automatic radio buttons of its group; then BN_CLICKED goes
// to the parent.
#include "win/dlg/Controls.h"
#include "win/user/WindowSlots.h"

using namespace dlg;

namespace {

constexpr int kBoxSize = 12; // side of the check box and the radio circle, pixels
constexpr int kBoxGap = 4;   // between the box and its text, pixels
constexpr int kFocusPad = 1; // around the text, inside the focus mark, pixels

// Kept per window. pushed is the look and can come from the mouse, Space or BM_SETSTATE; tracking
// is true just for a mouse push, so that key and focus changes leave such a push alone.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    bool pushed = false;
    bool focused = false;
    bool tracking = false; // the mouse is captured for a push
};

// Returns a reference, so what the handlers write here stays for the next message.
ButtonState& StateOf(HWND window) {
    return SlotOf<ButtonState>(window);
}

// The types are numbers within the mask, not separate flags, so they are compared with ==. The
// style is read afresh each time because BM_SETSTYLE can change the type.
DWORD TypeOf(HWND window) {
    return WindowStyle(window) & BS_TYPEMASK;
}

bool IsPushType(DWORD type) {
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}
bool IsRadioType(DWORD type) {
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// No erase is asked for, since PaintButton fills the whole client area itself.
void Redraw(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
}

// Push buttons have rounded corners: the frame leaves out the corner pixels.
void FrameRounded(HDC dc, const RECT& r) {
    // Right and bottom are exclusive: for a 10 by 10 rectangle at 0,0 the top strip covers x 1 to
    // 8 at y 0, and the left strip y 1 to 8 at x 0.
    FillBlack(dc, MakeRect(r.left + 1, r.top, r.right - 1, r.top + 1));
    FillBlack(dc, MakeRect(r.left + 1, r.bottom - 1, r.right - 1, r.bottom));
    FillBlack(dc, MakeRect(r.left, r.top + 1, r.left + 1, r.bottom - 1));
    FillBlack(dc, MakeRect(r.right - 1, r.top + 1, r.right, r.bottom - 1));
}

// Has to run before the text is drawn; an enabled button keeps the colour the dc already has.
void PrepareText(HWND window, HDC dc) {
    if (!IsWindowEnabled(window)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
}

// The focus rectangle around the text as DrawText places it in area. The measuring call is used
// for the size alone, and the position is worked out here: text of 30 by 16 centred in 100 by 20
// starts at 35,2, and with the pad the result is 34,1 to 66,19.
RECT TextBox(HDC dc, const std::string& text, const RECT& area, UINT format) {
    RECT box = area;
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_CALCRECT);
    int width = box.right - box.left;
    int height = box.bottom - box.top;
    int left = area.left;
    if ((format & DT_CENTER) != 0) left = area.left + (area.right - area.left - width) / 2;
    int top = area.top + (area.bottom - area.top - height) / 2;
    return MakeRect(left - kFocusPad, top - kFocusPad, left + width + kFocusPad,
                    top + height + kFocusPad);
}

void PaintPushButton(HWND window, const PaintContext& c, const ButtonState& state) {
    RECT r = c.client;
    FrameRounded(c.dc, r);
    RECT inner = MakeRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    if (TypeOf(window) == BS_DEFPUSHBUTTON) {
        FrameBlack(c.dc, inner);
        inner = MakeRect(inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1);
    }
    std::string text = WindowText(window);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    PrepareText(window, c.dc);
    RECT area = inner;
    DrawText(c.dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    // Inverting after the text is drawn turns it light on dark. The rectangle lies inside the
    // frame, and inside the bold one of a default button, so the frames stay black.
    if (state.pushed) InvertRect(c.dc, &inner);
    if (state.focused && !text.empty()) {
        RECT focus = TextBox(c.dc, text, inner, format);
        DrawFocusRect(c.dc, &focus);
    }
}

// The radio circle, its dot, and the second ring of a pushed button, as distances from the
// centre of the box in half pixels (squared).
int HalfPixelDistance2(int x, int y) {
    // Doubling the coordinates keeps the centre of an even-sized box in whole numbers: with 12
    // pixels, dx runs over the odd values from -11 to 11.
    int dx = 2 * x - (kBoxSize - 1);
    int dy = 2 * y - (kBoxSize - 1);
    return dx * dx + dy * dy;
}

// With a 12 pixel box the limits are 144, 100, 64 and 36. Pixel 0,0 gives 242 and stays blank; 0,5
// gives 122 and is on the circle; 1,5 gives 82 and is black just while pushed; 5,5 gives 2 and
// belongs to the dot.
void PaintRadioBox(HDC dc, int left, int top, bool checked, bool pushed) {
    constexpr int kOuter = kBoxSize * kBoxSize;
    constexpr int kRing = (kBoxSize - 2) * (kBoxSize - 2);
    constexpr int kPushedRing = (kBoxSize - 4) * (kBoxSize - 4);
    constexpr int kDot = (kBoxSize / 2) * (kBoxSize / 2);
    for (int y = 0; y < kBoxSize; ++y) {
        for (int x = 0; x < kBoxSize; ++x) {
            int d2 = HalfPixelDistance2(x, y);
            bool black = (d2 >= kRing && d2 < kOuter) || (checked && d2 < kDot) ||
                         (pushed && d2 >= kPushedRing && d2 < kRing);
            if (black) SetPixel(dc, left + x, top + y, RGB(0, 0, 0));
        }
    }
}

void PaintCheckBox(HDC dc, int left, int top, UINT check, bool pushed) {
    RECT box = MakeRect(left, top, left + kBoxSize, top + kBoxSize);
    FrameBlack(dc, box);
    RECT inner = MakeRect(left + 1, top + 1, left + kBoxSize - 1, top + kBoxSize - 1);
    if (check == BST_INDETERMINATE) {
        FillRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    } else if (check == BST_CHECKED) {
        // The mark of a checked box: a cross from corner to corner, as sharp in monochrome
        // as in colour.
        for (int i = 1; i < kBoxSize - 1; ++i) {
            SetPixel(dc, left + i, top + i, RGB(0, 0, 0));
            SetPixel(dc, left + kBoxSize - 1 - i, top + i, RGB(0, 0, 0));
        }
    }
    // A push thickens the frame inwards by one pixel, over the ends of the cross or the edge of
    // the grey fill.
    if (pushed) FrameBlack(dc, inner);
}

void PaintBoxButton(HWND window, const PaintContext& c, const ButtonState& state) {
    RECT r = c.client;
    // The box is centred in the height. In a client area of 100 by 20 it starts at y 4 and the
    // text at x 16; with BS_LEFTTEXT the box starts at x 88 and the text area ends at x 84.
    int top = (r.bottom - r.top - kBoxSize) / 2;
    bool leftText = (WindowStyle(window) & BS_LEFTTEXT) != 0;
    int boxLeft = leftText ? r.right - kBoxSize : 0;
    if (IsRadioType(TypeOf(window))) {
        PaintRadioBox(c.dc, boxLeft, top, state.check == BST_CHECKED, state.pushed);
    } else {
        PaintCheckBox(c.dc, boxLeft, top, state.check, state.pushed);
    }
    std::string text = WindowText(window);
    RECT area = leftText ? MakeRect(0, 0, r.right - kBoxSize - kBoxGap, r.bottom)
                         : MakeRect(kBoxSize + kBoxGap, 0, r.right, r.bottom);
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    PrepareText(window, c.dc);
    RECT drawn = area;
    DrawText(c.dc, text.c_str(), static_cast<int>(text.size()), &drawn, format);
    if (state.focused && !text.empty()) {
        RECT focus = TextBox(c.dc, text, area, format);
        DrawFocusRect(c.dc, &focus);
    }
}

void PaintGroupBox(HWND window, const PaintContext& c) {
    TEXTMETRIC metrics = {};
    GetTextMetrics(c.dc, &metrics);
    RECT r = c.client;
    // The frame starts half a text line down, so that its top line runs through the middle of the
    // caption.
    int lineY = metrics.tmHeight / 2;
    FrameBlack(c.dc, MakeRect(r.left, r.top + lineY, r.right, r.bottom));
    std::string text = WindowText(window);
    if (text.empty()) return;
    // The caption sits on the top line, with a blank on either side of it.
    int textLeft = metrics.tmAveCharWidth;
    RECT area = MakeRect(textLeft, 0, r.right - textLeft, metrics.tmHeight);
    RECT box = area;
    DrawText(c.dc, text.c_str(), static_cast<int>(text.size()), &box,
             DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    int spaceWidth = TextWidth(c.dc, " ");
    // The measured box, not the whole area, is cleared, so the top line goes on to the right of
    // the caption. This must come after the frame and before the text.
    FillWhite(c.dc,
              MakeRect(box.left - spaceWidth / 2, 0, box.right + spaceWidth / 2, metrics.tmHeight));
    PrepareText(window, c.dc);
    DrawText(c.dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_SINGLELINE);
}

void PaintButton(HWND window) {
    PaintContext context = BeginControlPaint(window);
    FillWhite(context.dc, context.client);
    ButtonState& state = StateOf(window);
    DWORD type = TypeOf(window);
    if (IsPushType(type)) {
        PaintPushButton(window, context, state);
    } else if (type == BS_GROUPBOX) {
        PaintGroupBox(window, context);
    } else {
        PaintBoxButton(window, context, state);
    }
    EndControlPaint(context);
}

// Walks the group from this button until the walk comes back to it or finds nothing. Plain
// BS_RADIOBUTTON buttons are passed over, and without a parent there is no group to clear.
void ClearGroupRadios(HWND window) {
    HWND parent = GetParent(window);
    if (parent == 0) return;
    HWND other = window;
    for (;;) {
        other = GetNextDlgGroupItem(parent, other, FALSE);
        if (other == 0 || other == window) break;
        if ((WindowStyle(other) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
            SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

// The check changes before the parent is told, so a BN_CLICKED handler that asks for it gets the
// new value. Types that are not automatic just notify and leave the check to the parent. The
// notification comes last, and the button's state is not touched here after it.
void ClickButton(HWND window) {
    ButtonState& state = StateOf(window);
    switch (TypeOf(window)) {
    case BS_AUTOCHECKBOX:
        // An indeterminate box becomes checked, since just BST_CHECKED leads to unchecked.
        SendMessage(window, BM_SETCHECK, state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED,
                    0);
        break;
    // Goes round unchecked (0), checked (1), indeterminate (2) and back to 0.
    case BS_AUTO3STATE: SendMessage(window, BM_SETCHECK, (state.check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON:
        ClearGroupRadios(window);
        SendMessage(window, BM_SETCHECK, BST_CHECKED, 0);
        break;
    default: break;
    }
    NotifyParent(window, BN_CLICKED);
}

void SetPushed(HWND window, bool pushed) {
    ButtonState& state = StateOf(window);
    // Repeated Space key messages and mouse moves that stay on one side of the edge end here
    // without a repaint.
    if (state.pushed == pushed) return;
    state.pushed = pushed;
    Redraw(window);
}

void MouseDown(HWND window) {
    if (TypeOf(window) == BS_GROUPBOX) return;
    if (GetFocus() != window) SetFocus(window);
    SetCapture(window);
    StateOf(window).tracking = true;
    SetPushed(window, true);
}

void MouseMove(HWND window, LPARAM lParam) {
    if (!StateOf(window).tracking) return;
    RECT client;
    GetClientRect(window, &client);
    // The capture brings moves from outside the window here too, so the button pops up when the
    // pointer leaves and goes down again when it returns.
    SetPushed(window, PointIn(client, MousePoint(lParam)));
}

void MouseUp(HWND window) {
    ButtonState& state = StateOf(window);
    if (!state.tracking) return;
    state.tracking = false;
    ReleaseCapture();
    // Read before SetPushed clears it: a release outside the button finds false and ends the push
    // without a click.
    bool wasPushed = state.pushed;
    SetPushed(window, false);
    if (wasPushed) ClickButton(window);
}

void KeyDown(HWND window, WPARAM key) {
    if (key == VK_SPACE && TypeOf(window) != BS_GROUPBOX) SetPushed(window, true);
}

void KeyUp(HWND window, WPARAM key) {
    // A Space that was not pressed on this button does not click it, and during a mouse push the
    // click is left to MouseUp.
    if (key != VK_SPACE || !StateOf(window).pushed || StateOf(window).tracking) return;
    SetPushed(window, false);
    ClickButton(window);
}

void SetFocusMark(HWND window, bool focused) {
    ButtonState& state = StateOf(window);
    state.focused = focused;
    // Losing the focus cancels a push made with Space, so the later key release does not click. A
    // mouse push goes on, as it holds the capture.
    if (!focused && state.pushed && !state.tracking) state.pushed = false;
    Redraw(window);
}

LRESULT SetCheck(HWND window, WPARAM check) {
    ButtonState& state = StateOf(window);
    // Values above 2 count as checked: 5 is stored as 1. The parent is not notified of a change
    // made this way.
    UINT wanted = check > BST_INDETERMINATE ? BST_CHECKED : check;
    if (state.check != wanted) {
        state.check = wanted;
        Redraw(window);
    }
    return 0;
}

LRESULT GetState(HWND window) {
    const ButtonState& state = StateOf(window);
    // The check value takes the low two bits, with the push and focus flags above it: a checked
    // button with the focus gives 1 | 8 = 9.
    return static_cast<LRESULT>(state.check | (state.pushed ? BST_PUSHED : 0) |
                                (state.focused ? BST_FOCUS : 0));
}

LRESULT SetStyle(HWND window, WPARAM style, LPARAM redraw) {
    // Only the type bits are replaced; others, such as BS_LEFTTEXT, are kept, and so is the check
    // state.
    DWORD kept = WindowStyle(window) & ~BS_TYPEMASK;
    SetWindowLong(window, GWL_STYLE, static_cast<LONG>(kept | (style & BS_TYPEMASK)));
    if (redraw != 0) Redraw(window);
    return 0;
}

// Clicks without taking the focus or the capture, and leaves the button up whatever its state was
// before.
LRESULT ClickMessage(HWND window) {
    SetPushed(window, true);
    SetPushed(window, false);
    ClickButton(window);
    return 0;
}

// Tells the dialog code which kind of control this is. A group box answers as static text, and
// check boxes give the plain button code.
LRESULT DialogCode(HWND window) {
    DWORD type = TypeOf(window);
    if (type == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadioType(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (type == BS_GROUPBOX) return DLGC_STATIC;
    return DLGC_BUTTON;
}

LRESULT SetButtonText(HWND window, LPARAM lParam) {
    // The default procedure handles the text first; the repaint then reads it back through
    // WindowText.
    LRESULT result = DefWindowProc(window, WM_SETTEXT, 0, lParam);
    Redraw(window);
    return result;
}

LRESULT CreateButton(HWND window) {
    ResetSlot<ButtonState>(window);
    return 0;
}

} // namespace

LRESULT dlg::BUTTONWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return CreateButton(window);
    case WM_PAINT: PaintButton(window); return 0;
    // Reports the background as erased, because painting fills it white.
    case WM_ERASEBKGND: return 1;
    // The second press of a double click arrives as WM_LBUTTONDBLCLK; treating it as a press makes
    // two quick clicks count as two.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: MouseDown(window); return 0;
    case WM_MOUSEMOVE: MouseMove(window, lParam); return 0;
    case WM_LBUTTONUP: MouseUp(window); return 0;
    case WM_KEYDOWN: KeyDown(window, wParam); return 0;
    case WM_KEYUP: KeyUp(window, wParam); return 0;
    case WM_SETFOCUS: SetFocusMark(window, true); return 0;
    case WM_KILLFOCUS: SetFocusMark(window, false); return 0;
    case WM_ENABLE: Redraw(window); return 0;
    case WM_SETTEXT: return SetButtonText(window, lParam);
    case WM_GETDLGCODE: return DialogCode(window);
    case BM_GETCHECK: return static_cast<LRESULT>(StateOf(window).check);
    case BM_SETCHECK: return SetCheck(window, wParam);
    case BM_GETSTATE: return GetState(window);
    // Changes the look alone: no click follows and the parent hears nothing.
    case BM_SETSTATE: SetPushed(window, wParam != 0); return 0;
    case BM_SETSTYLE: return SetStyle(window, wParam, lParam);
    case BM_CLICK: return ClickMessage(window);
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
