// Input: from the backend's events to mouse and key messages, the double click, the key state
// that GetKeyState reports, and TranslateMessage.
//
// Events wait raw until a loop takes input; each is then routed with the windows as they are
// at that moment: the mouse goes to the capture window, else to the window under it (a click
// activates its top-level window first), keys to the focus window, else to the active window.
// Disabled windows get neither. A peek that removes nothing looks only at input already
// routed, so it never runs the program's code.
#include <cstdlib>

#include "win/user/WindowCore.h"

namespace {

// A second press at most this long after the first still counts: presses at 1000 and 1500 ms pair
// up, 1000 and 1501 do not.
constexpr DWORD kDoubleClickMs = 500;
// Set in a key message's lParam when the character of the key arrives as text input of its
// own, so that TranslateMessage does not make a second one.
constexpr LPARAM kTextFollows = 0x02000000;
constexpr LPARAM kAltContext = 0x20000000;
constexpr LPARAM kKeyUpBits = static_cast<LPARAM>(0xC0000000u);
constexpr LPARAM kRepeatOne = 1;

// One button's messages for the client area and the non-client area, with its bit in the button
// mask. A 0 among the nc fields means there is no such message, and RouteMouse then emits nothing.
struct ButtonMessages {
    UINT down, up, dblclk, ncDown, ncUp, ncDblclk;
    WPARAM flag;
};

// Every number but 2 and 3 gets the left button's set. RouteMouse calls this for moves as well,
// but uses the flag and the messages only for a press or a release.
ButtonMessages MessagesOf(int button) {
    switch (button) {
    case 2:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP,       WM_RBUTTONDBLCLK, WM_NCRBUTTONDOWN,
                WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK, MK_RBUTTON};
    case 3: return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0, 0, 0, MK_MBUTTON};
    default:
        return {WM_LBUTTONDOWN, WM_LBUTTONUP,       WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN,
                WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK, MK_LBUTTON};
    }
}

// Tells whether a range could hold a mouse or key message; 0 to 0 means no limit. A request for
// WM_PAINT alone overlaps none of the three ranges, so TakeInputMessage returns before it routes
// anything and no window procedure runs for it.
bool RangeHasInput(UINT first, UINT last) {
    if (first == 0 && last == 0) return true;
    auto overlaps = [first, last](UINT a, UINT b) { return first <= b && last >= a; };
    return overlaps(WM_KEYFIRST, WM_KEYLAST) || overlaps(WM_MOUSEFIRST, WM_MOUSELAST) ||
           overlaps(WM_NCMOUSEMOVE, WM_NCRBUTTONDBLCLK);
}

bool Matches(const MSG& m, HWND window, UINT first, UINT last) {
    bool inRange = (first == 0 && last == 0) || (m.message >= first && m.message <= last);
    return inRange && (window == 0 || m.hwnd == window);
}

// Whether this button-down completes a double click, and the click bookkeeping.
bool IsDoubleClick(HWND target, const PendingInput& in) {
    ClickState& c = Layer().click;
    int slop = GetSystemMetrics(SM_CXDOUBLECLK);
    // Both presses must hit the same window with the same button, and x and y are each compared
    // with the same slop.
    bool dbl = c.armed && c.window == target && c.button == in.event.button &&
               in.time - c.time <= kDoubleClickMs && std::abs(in.event.x - c.x) <= slop &&
               std::abs(in.event.y - c.y) <= slop;
    // A completed pair clears the record, so a third quick press starts a new pair instead of
    // making a second double click. A press that completes nothing becomes the first half of the
    // next pair.
    if (dbl)
        c = ClickState{};
    else
        c = ClickState{target, in.event.button, in.event.x, in.event.y, in.time, true};
    return dbl;
}

// Queues a routed message together with the state it brings. `keyDown` is the key code for a
// press, its negative for a release and 0 for no key change; nothing of it shows in GetKeyState
// until TakeEffect runs, when the message is removed.
void Emit(HWND window, UINT message, WPARAM wParam, LPARAM lParam, WPARAM modifiers,
          const PendingInput& in, int keyDown = 0) {
    InputMessage m;
    m.msg = MSG{window, message, wParam,
                lParam, in.time, POINT{Clamp16(in.event.x), Clamp16(in.event.y)}};
    // Only mouse events carry a cursor position in x and y (a resize uses them for the size), so
    // other messages get the last position RouteMouse saw.
    if (in.event.kind != InputKind::MouseMove && in.event.kind != InputKind::ButtonDown &&
        in.event.kind != InputKind::ButtonUp)
        m.msg.pt = POINT{Clamp16(Layer().cursorX), Clamp16(Layer().cursorY)};
    m.modifiers = modifiers;
    m.keyDown = keyDown;
    Layer().inputMessages.push_back(m);
}

// Turns one mouse event into at most one message. The cursor and the button mask are updated
// before the first return, so they stay right even when a drag, a disabled window or a hit on
// nothing swallows the event.
void RouteMouse(const PendingInput& in) {
    LayerState& s = Layer();
    const InputEvent& e = in.event;
    s.cursorX = e.x;
    s.cursorY = e.y;
    WPARAM& buttons = s.buttons;
    ButtonMessages bm = MessagesOf(e.button);
    if (e.kind == InputKind::ButtonDown) buttons |= bm.flag;
    if (e.kind == InputKind::ButtonUp) buttons &= ~bm.flag;

    // A window being dragged takes all mouse input and no message is made. The grab offset keeps
    // the same point of the window under the cursor: a move to x = 300 with grabX = 20 puts its
    // left edge at 280. Releasing the left button ends the drag.
    if (s.drag.window) {
        if (e.kind == InputKind::MouseMove)
            SetWindowPos(s.drag.window, 0, e.x - s.drag.grabX, e.y - s.drag.grabY, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (e.kind == InputKind::ButtonUp && e.button == 1) s.drag = DragState{};
        return;
    }

    // With a capture window, the hit test and the activation are skipped and `hit` stays HTCLIENT,
    // so that window gets client messages even for points outside it, with coordinates that may be
    // negative.
    HWND target = s.capture;
    LRESULT hit = HTCLIENT;
    if (!target) {
        target = WindowFromPoint(POINT{Clamp16(e.x), Clamp16(e.y)});
        const WindowRec* w = FindWindowRec(target);
        if (!w || !ReallyEnabled(*w)) return;
        hit = SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(e.x, e.y));
        // WM_NCHITTEST ran the window's procedure, which may have destroyed the window, so the
        // record is looked up again and the old pointer is not used.
        w = FindWindowRec(target);
        if (!w) return;
        // A transparent child passes the event to its parent as a client hit, without a hit test
        // of the parent. A top-level window has no parent to pass it to, so there the event is
        // dropped below.
        if (hit == HTTRANSPARENT && !IsTopLevel(*w)) {
            target = w->parent;
            hit = HTCLIENT;
        }
        if (hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT) return;
        if (e.kind == InputKind::ButtonDown) {
            HWND top = TopLevelOf(target);
            // Activation comes before the button message is queued, and it can run program code
            // that destroys the target; hence the check that follows.
            if (top != s.active) ActivateWindow(top, WA_CLICKACTIVE);
            if (!FindWindowRec(target)) return;
        }
    }
    WPARAM modifiers = e.modifiers & (MK_SHIFT | MK_CONTROL | MK_ALT);
    if (hit == HTCLIENT) {
        POINT p{Clamp16(e.x), Clamp16(e.y)};
        ScreenToClient(target, &p);
        LPARAM where = MAKELPARAM(p.x, p.y);
        // The mask already includes this event: a left press with Shift held gives 1 | 4 = 5, its
        // release gives 4. MK_ALT is left out of wParam and travels only in `modifiers`.
        WPARAM flags = buttons | (modifiers & (MK_SHIFT | MK_CONTROL));
        UINT message = WM_MOUSEMOVE;
        if (e.kind == InputKind::ButtonDown) {
            const WindowRec* w = FindWindowRec(target);
            const WindowClassRec* c = w ? ClassOf(*w) : nullptr;
            bool dbl = IsDoubleClick(target, in);
            // A class without CS_DBLCLKS gets a second plain down message, though IsDoubleClick
            // has already used up the pair.
            message = (dbl && c && (c->info.style & CS_DBLCLKS)) ? bm.dblclk : bm.down;
        } else if (e.kind == InputKind::ButtonUp) {
            message = bm.up;
        }
        Emit(target, message, flags, where, modifiers, in);
        return;
    }
    // Non-client messages carry screen coordinates and the hit code in wParam, unlike the client
    // messages above.
    LPARAM where = MAKELPARAM(e.x, e.y);
    UINT message = WM_NCMOUSEMOVE;
    if (e.kind == InputKind::ButtonDown)
        message = IsDoubleClick(target, in) ? bm.ncDblclk : bm.ncDown;
    else if (e.kind == InputKind::ButtonUp)
        message = bm.ncUp;
    if (message) Emit(target, message, static_cast<WPARAM>(hit), where, modifiers, in);
}

// Falls back to the active window when the focus window no longer exists. A disabled target gives
// 0, and the key or character is then dropped.
HWND KeyTarget() {
    const LayerState& s = Layer();
    HWND target = FindWindowRec(s.focus) ? s.focus : s.active;
    const WindowRec* w = FindWindowRec(target);
    if (!w || !ReallyEnabled(*w)) return 0;
    return target;
}

void RouteKey(const PendingInput& in) {
    const InputEvent& e = in.event;
    HWND target = KeyTarget();
    if (!target || e.key <= 0 || e.key > 0xFF) return;
    bool alt = (e.modifiers & MK_ALT) != 0;
    // F10 is a system key even without Alt, but only Alt sets the context bit. Alt+F going down
    // gives WM_SYSKEYDOWN with 0x20000001 when no text follows; F10 alone going up gives
    // WM_SYSKEYUP with 0xC0000001.
    bool system = alt || e.key == VK_F10;
    bool down = e.kind == InputKind::KeyDown;
    UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    LPARAM lParam = kRepeatOne | (alt ? kAltContext : 0) | (down ? 0 : kKeyUpBits) |
                    (down && e.textFollows ? kTextFollows : 0);
    Emit(target, message, static_cast<WPARAM>(e.key), lParam, e.modifiers, in,
         down ? e.key : -e.key);
}

// Text input becomes WM_CHAR directly, cut to one byte. It is the other half of kTextFollows: the
// key message before it made no character.
void RouteChar(const PendingInput& in) {
    HWND target = KeyTarget();
    if (!target) return;
    Emit(target, WM_CHAR, static_cast<WPARAM>(in.event.key & 0xFF), kRepeatOne, in.event.modifiers,
         in);
}

// The first host-framed window is asked to close, so the program can still refuse or save. Only
// when there is none does the loop get WM_QUIT, with code 0.
void RouteQuit() {
    for (const auto& w : Layer().windows)
        if (w && w->hostFramed) {
            PostMessage(w->handle, WM_CLOSE, 0, 0);
            return;
        }
    PostQuitMessage(0);
}

// The host window was minimized or restored: so is the window it frames.
void RouteHostState(bool minimized) {
    for (const auto& w : Layer().windows) {
        if (!w || !w->hostFramed) continue;
        // The iconic test keeps a window that is already in the wanted state from being shown
        // again. The search ends at the first host-framed window, so the list is not walked
        // further after ShowWindow.
        if (minimized && !w->iconic) ShowWindow(w->handle, SW_SHOWMINNOACTIVE);
        if (!minimized && w->iconic) ShowWindow(w->handle, SW_RESTORE);
        return;
    }
}

void Route(const PendingInput& in) {
    switch (in.event.kind) {
    case InputKind::MouseMove:
    case InputKind::ButtonDown:
    case InputKind::ButtonUp: RouteMouse(in); break;
    case InputKind::KeyDown:
    case InputKind::KeyUp: RouteKey(in); break;
    case InputKind::Char: RouteChar(in); break;
    case InputKind::Resize: HandleResize(in.event.x, in.event.y); break;
    case InputKind::Quit: RouteQuit(); break;
    case InputKind::Minimized: RouteHostState(true); break;
    case InputKind::Restored: RouteHostState(false); break;
    }
}

// Runs when a message is removed, not when it is routed, so the program sees the keys as they were
// at the message it is handling, even if later input is already queued.
void TakeEffect(const InputMessage& m) {
    LayerState& s = Layer();
    s.modifiers = m.modifiers;
    if (m.keyDown > 0 && m.keyDown < 256) s.keysDown[m.keyDown] = 1;
    if (m.keyDown < 0 && -m.keyDown < 256) s.keysDown[-m.keyDown] = 0;
}

// Returns 0 for a key without a character. Control with a letter gives a control code, so Ctrl+C
// is 67 - 65 + 1 = 3; Control with any other key gives none.
char CharOfKey(int vk, WPARAM modifiers) {
    bool shift = (modifiers & MK_SHIFT) != 0;
    bool control = (modifiers & MK_CONTROL) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (control) return static_cast<char>(vk - 'A' + 1);
        return static_cast<char>(shift ? vk : vk - 'A' + 'a');
    }
    if (control) return 0;
    if (vk >= '0' && vk <= '9') {
        // Indexed by the digit: Shift+2 gives the character at index 2, '@'.
        static const char kShiftedDigits[] = ")!@#$%^&*(";
        return shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk);
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>('0' + vk - VK_NUMPAD0);
    switch (vk) {
    case VK_TAB: return '\t';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_SPACE: return ' ';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: return 0;
    }
}

} // namespace

// The time is taken on arrival, so the double-click test measures the gap between the presses and
// not how late the program came to read them.
void PushInputEvent(const InputEvent& event) {
    Layer().rawInput.push_back(PendingInput{event, static_cast<DWORD>(NowMs())});
}

bool TakeInputMessage(MSG* out, HWND window, UINT first, UINT last, bool remove) {
    LayerState& s = Layer();
    if (!RangeHasInput(first, last)) return false;
    size_t scanned = 0;
    for (;;) {
        for (size_t i = scanned; i < s.inputMessages.size(); ++i) {
            if (!Matches(s.inputMessages[i].msg, window, first, last)) continue;
            *out = s.inputMessages[i].msg;
            if (remove) {
                TakeEffect(s.inputMessages[i]);
                s.inputMessages.erase(s.inputMessages.begin() + static_cast<ptrdiff_t>(i));
            }
            return true;
        }
        scanned = s.inputMessages.size();
        if (!remove || s.rawInput.empty()) return false;
        // The event is copied and removed before it is routed, because routing can run program
        // code that takes input itself and must not meet this event again. Routing may queue
        // nothing, or nothing that matches, so the loop goes on until a message fits or the raw
        // input runs out.
        PendingInput in = s.rawInput.front();
        s.rawInput.pop_front();
        Route(in);
    }
}

BOOL TranslateMessage(const MSG* message) {
    if (!message) return FALSE;
    bool key = message->message == WM_KEYDOWN;
    bool sysKey = message->message == WM_SYSKEYDOWN;
    if (!key && !sysKey) return FALSE;
    if (message->lParam & kTextFollows) return TRUE;
    WPARAM modifiers = Layer().modifiers;
    // Without this, Ctrl+Alt with a letter would post a control code instead of the letter.
    if (sysKey) modifiers &= ~MK_CONTROL;
    char c = CharOfKey(message->wParam, modifiers);
    if (c == 0) return FALSE;
    // The character is posted, and GetMessage takes posted messages before input, so it arrives
    // ahead of the next key. The mask keeps the repeat count and drops the flag bits.
    PostMessage(message->hwnd, key ? WM_CHAR : WM_SYSCHAR,
                static_cast<WPARAM>(static_cast<unsigned char>(c)), message->lParam & 0xFFFF);
    return TRUE;
}

int GetKeyState(int virtualKey) {
    constexpr int kDown = -128; // the high bit of the 16-bit result, so callers may test its sign
    const LayerState& s = Layer();
    bool down = false;
    switch (virtualKey) {
    case VK_SHIFT: down = (s.modifiers & MK_SHIFT) != 0; break;
    case VK_CONTROL: down = (s.modifiers & MK_CONTROL) != 0; break;
    case VK_MENU: down = (s.modifiers & MK_ALT) != 0; break;
    case VK_LBUTTON: down = (s.buttons & MK_LBUTTON) != 0; break;
    case VK_RBUTTON: down = (s.buttons & MK_RBUTTON) != 0; break;
    default: down = virtualKey > 0 && virtualKey < 256 && s.keysDown[virtualKey]; break;
    }
    return down ? kDown : 0;
}
