// What a window keeps for its owner: its text, its extra bytes, its id, style and procedure.
//
// The text goes through WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH, so that a control class
// can keep its text its own way; DefWindowProc keeps it in the window record.
#include <algorithm>
#include <cstring>

#include "win/user/WindowCore.h"

namespace {

// WPARAM is 16 bits: larger buffers are used up to that size.
constexpr int kLargestTextBuffer = 0xFFFF;

// The sign is tested before the cast, since a negative index would become a huge size_t and the
// sum could wrap round to a small one. With 4 extra bytes, a word fits at index 2 (2 + 2 <= 4) but
// not at 3.
bool ExtraRange(const WindowRec& w, int index, size_t bytes) {
    return index >= 0 && static_cast<size_t>(index) + bytes <= w.extra.size();
}

} // namespace

// PointerToLParam turns null into 0, so a null text goes as an empty string and the receiver still
// gets a pointer it can look up.
void SetWindowText(HWND window, const char* text) {
    SendMessage(window, WM_SETTEXT, 0, PointerToLParam(text ? text : ""));
}

int GetWindowText(HWND window, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // Emptied first, so that the caller finds a terminated string even when the procedure leaves
    // WM_GETTEXT unanswered.
    buffer[0] = '\0';
    int usable = std::min(size, kLargestTextBuffer);
    return static_cast<int>(
        SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(usable), PointerToLParam(buffer)));
}

int GetWindowTextLength(HWND window) {
    return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

WORD SetWindowWord(HWND window, int index, WORD value) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return 0;
    if (index == GWW_ID) {
        WORD old = w->id;
        w->id = value;
        return old;
    }
    if (index == GWW_HINSTANCE) {
        WORD old = w->instance;
        w->instance = HINSTANCE(value);
        return old;
    }
    if (!ExtraRange(*w, index, 2)) return 0;
    size_t at = static_cast<size_t>(index);
    // Low byte first: 0x1234 written at index 0 is held as 0x34, 0x12.
    WORD old = static_cast<WORD>(w->extra[at] | (w->extra[at + 1] << 8));
    w->extra[at] = static_cast<uint8_t>(value & 0xFF);
    w->extra[at + 1] = static_cast<uint8_t>(value >> 8);
    return old;
}

WORD GetWindowWord(HWND window, int index) {
    const WindowRec* w = FindWindowRec(window);
    if (!w) return 0;
    if (index == GWW_ID) return w->id;
    if (index == GWW_HINSTANCE) return w->instance;
    if (index == GWW_HWNDPARENT) return IsTopLevel(*w) ? w->owner : w->parent;
    if (!ExtraRange(*w, index, 2)) return 0;
    size_t at = static_cast<size_t>(index);
    return static_cast<WORD>(w->extra[at] | (w->extra[at + 1] << 8));
}

LONG SetWindowLong(HWND window, int index, LONG value) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return 0;
    if (index == GWL_WNDPROC) {
        // Only a number that WndProcToLong has handed out leads to a procedure; anything else
        // leaves the present one in place.
        WNDPROC proc = WndProcFromLong(value);
        if (!proc) return 0;
        LONG old = WndProcToLong(w->proc);
        w->proc = proc;
        return old;
    }
    if (index == GWL_STYLE) {
        LONG old = static_cast<LONG>(w->style);
        // Marked before and after, so that the area is noted under the old style as well as the
        // new.
        DirtyWindow(*w);
        w->style = static_cast<DWORD>(value);
        w->frameDirty = true;
        NoteShownToPaint(*w);
        DirtyWindow(*w);
        return old;
    }
    if (!ExtraRange(*w, index, 4)) return 0;
    size_t at = static_cast<size_t>(index);
    uint32_t old = 0;
    // Built from the top byte down, because the lowest byte lies at index: 78 56 34 12 reads as
    // 0x12345678.
    for (int i = 3; i >= 0; --i)
        old = (old << 8) | w->extra[at + static_cast<size_t>(i)];
    uint32_t bits = static_cast<uint32_t>(value);
    for (size_t i = 0; i < 4; ++i)
        w->extra[at + i] = static_cast<uint8_t>(bits >> (8 * i));
    return static_cast<LONG>(old);
}

LONG GetWindowLong(HWND window, int index) {
    const WindowRec* w = FindWindowRec(window);
    if (!w) return 0;
    if (index == GWL_WNDPROC) return WndProcToLong(w->proc);
    if (index == GWL_STYLE) return static_cast<LONG>(w->style);
    if (!ExtraRange(*w, index, 4)) return 0;
    size_t at = static_cast<size_t>(index);
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | w->extra[at + static_cast<size_t>(i)];
    return static_cast<LONG>(v);
}

// Goes straight to the given procedure, past the one in the window record, so that a replacement
// set through SetWindowLong can hand messages on to its predecessor without being called again
// itself.
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(window, message, wParam, lParam);
}
