// The single-line edit control.
//
// The text is kept here, with the caret, the selection (from an anchor to the caret) and the
// first character shown. Every change goes through ReplaceSelection, which respects the
// limit (a key past it beeps), keeps the window text in step and sends EN_CHANGE. The view
// scrolls sideways so that the caret stays inside the control. It does so with or without
// ES_AUTOHSCROLL: the dialogs' number fields are only a few characters wide, and an edit
// that refused what does not fit would make some numbers impossible to type.
#include "win/dlg/Controls.h"
#include "win/user/WindowSlots.h"

#include <algorithm>

using namespace dlg;

namespace {

// Keeps one EditState per window handle, made at WM_CREATE and dropped at WM_NCDESTROY, and
// EDITWNDPROC passes each message to a helper that looks the state up. Keys, mouse and EM_SETSEL
// move the caret and the anchor; deleting a character is done by selecting it and replacing the
// selection with nothing. Changes to the text or the caret end in Redraw, which first corrects the
// scroll position and then has the control painted anew. WM_SETTEXT replaces the whole text by its
// own path.
constexpr int kDefaultLimit = 30000; // characters, without EM_LIMITTEXT
constexpr int kMaxLimit = 32766;     // the most EM_LIMITTEXT can allow
constexpr int kMarginX = 2;          // pixels between the border and the text
constexpr UINT kBeepError = 0;

// The three positions count characters from the start of the text and stay between 0 and its
// length. The anchor may lie on either side of the caret: anchor 5 with caret 2 selects characters
// 2, 3 and 4.
struct EditState {
    std::string text;
    int caret = 0;  // characters before the caret
    int anchor = 0; // the other end of the selection; equal to caret for none
    int first = 0;  // first character shown
    int limit = kDefaultLimit;
    bool focused = false;
    bool selecting = false; // the mouse is captured, extending the selection
    // Set by every ReplaceSelection that goes through, cleared by WM_SETTEXT, and read or set by
    // the program with EM_GETMODIFY and EM_SETMODIFY.
    bool modified = false;
};

EditState& StateOf(HWND window) {
    return SlotOf<EditState>(window);
}

int Length(const EditState& s) {
    return static_cast<int>(s.text.size());
}
int SelStart(const EditState& s) {
    return std::min(s.caret, s.anchor);
}
int SelEnd(const EditState& s) {
    return std::max(s.caret, s.anchor);
}

// Measuring is done in a DC of the control with the system font, as painting draws.
int PrefixWidth(HWND window, const std::string& text, int from, int to) {
    if (to <= from) return 0;
    HDC dc = GetDC(window);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int width = TextWidth(
        dc, text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
    ReleaseDC(window, dc);
    return width;
}

int VisibleWidth(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // A control narrower than its two margins counts as having no room, not a negative width.
    return std::max(0, client.right - client.left - 2 * kMarginX);
}

// Scrolls so that the caret lies within the shown part. The characters before the caret are
// measured one by one, back from the caret, only as far as the control is wide: a long text
// costs no more than a short one.
void KeepCaretVisible(HWND window) {
    EditState& s = StateOf(window);
    // The text may have become shorter than the scroll position since the last call; PaintEdit's
    // substr needs first to be within the text.
    if (s.first > Length(s)) s.first = Length(s);
    if (s.caret < s.first) s.first = s.caret;
    int width = VisibleWidth(window);
    HDC dc = GetDC(window);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    int used = 0;
    int start = s.caret;
    while (start > s.first) {
        int w = TextWidth(dc, s.text.substr(static_cast<std::size_t>(start - 1), 1));
        if (used + w > width) break;
        used += w;
        --start;
    }
    ReleaseDC(window, dc);
    // The loop stopped for lack of room, so the view moves right just enough. With characters 8
    // pixels wide, 40 pixels of room, first 0 and caret 7, five characters fit and first becomes
    // 2. If the loop got back to first, the view stays as it is.
    if (start > s.first) s.first = start;
}

void Redraw(HWND window) {
    KeepCaretVisible(window);
    // No erasing is asked for, because PaintEdit fills the whole client area itself.
    InvalidateRect(window, nullptr, FALSE);
}

void PaintEdit(HWND window) {
    PaintContext c = BeginControlPaint(window);
    EditState& s = StateOf(window);
    FillWhite(c.dc, c.client);
    TEXTMETRIC metrics = {};
    GetTextMetrics(c.dc, &metrics);
    int top = std::max(0, (c.client.bottom - metrics.tmHeight) / 2);
    std::string shown = s.text.substr(static_cast<std::size_t>(s.first));
    if ((WindowStyle(window) & ES_PASSWORD) != 0) shown.assign(shown.size(), '*');
    if (!IsWindowEnabled(window)) SetTextColor(c.dc, GetSysColor(COLOR_GRAYTEXT));
    TextOut(c.dc, kMarginX, top, shown.c_str(), static_cast<int>(shown.size()));
    if (s.focused) {
        // The part of the selection scrolled off to the left is cut away, so the inverted bar
        // starts no earlier than the first character shown.
        int selFrom = std::max(SelStart(s), s.first);
        int selTo = SelEnd(s);
        if (selTo > selFrom) {
            int left = kMarginX + PrefixWidth(window, s.text, s.first, selFrom);
            int right = kMarginX + PrefixWidth(window, s.text, s.first, selTo);
            RECT sel = MakeRect(left, top, right, top + metrics.tmHeight);
            // Inverting comes after the text is drawn, so that the selected characters are
            // reversed along with their background.
            InvertRect(c.dc, &sel);
        } else {
            // The caret: a one-pixel bar before the character it stands at.
            int x = kMarginX + PrefixWidth(window, s.text, s.first, s.caret);
            RECT bar = MakeRect(x, top, x + 1, top + metrics.tmHeight);
            InvertRect(c.dc, &bar);
        }
    }
    EndControlPaint(c);
}

void ReplaceSelection(HWND window, const std::string& inserted, bool beepOnLimit) {
    EditState& s = StateOf(window);
    int from = SelStart(s);
    int to = SelEnd(s);
    // The selected characters are about to go, so they count as room: limit 10, length 8 and 3
    // selected leave 10 - (8 - 3) = 5. The result is negative when the text is already longer than
    // the limit.
    int room = s.limit - (Length(s) - (to - from));
    std::string put = inserted;
    if (static_cast<int>(put.size()) > room) {
        put.resize(static_cast<std::size_t>(std::max(0, room)));
        if (beepOnLimit) MessageBeep(kBeepError);
        NotifyParent(window, EN_MAXTEXT);
        // With nothing to insert and nothing selected the text stays as it is and no EN_CHANGE is
        // sent. With a selection, the selection is still deleted.
        if (put.empty() && from == to) return;
    }
    DWORD style = WindowStyle(window);
    for (char& c : put) {
        if ((style & ES_UPPERCASE) != 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if ((style & ES_LOWERCASE) != 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    s.text.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), put);
    // The caret ends up behind the inserted text with nothing selected.
    s.caret = s.anchor = from + static_cast<int>(put.size());
    s.modified = true;
    // The stored window text is brought up to date before EN_UPDATE and EN_CHANGE go out, so that
    // a parent reading it in reply sees the new text.
    StoreWindowText(window, s.text);
    Redraw(window);
    NotifyParent(window, EN_UPDATE);
    NotifyParent(window, EN_CHANGE);
}

void MoveCaret(HWND window, int to, bool extend) {
    EditState& s = StateOf(window);
    // Callers pass caret - 1 or caret + 1 unchecked and rely on this clamp at both ends of the
    // text.
    s.caret = std::clamp(to, 0, Length(s));
    if (!extend) s.anchor = s.caret;
    Redraw(window);
}

bool ShiftDown() {
    return GetKeyState(VK_SHIFT) < 0;
}

void KeyDown(HWND window, WPARAM key) {
    EditState& s = StateOf(window);
    bool shift = ShiftDown();
    switch (key) {
    case VK_LEFT:
        // Without Shift, an arrow drops a selection by going to its end on that side: with 2 to 5
        // selected, Left goes to 2 and Right to 5.
        MoveCaret(window, (!shift && s.caret != s.anchor) ? SelStart(s) : s.caret - 1, shift);
        break;
    case VK_RIGHT:
        MoveCaret(window, (!shift && s.caret != s.anchor) ? SelEnd(s) : s.caret + 1, shift);
        break;
    case VK_HOME: MoveCaret(window, 0, shift); break;
    case VK_END: MoveCaret(window, Length(s), shift); break;
    case VK_DELETE:
        if (s.caret == s.anchor) {
            // At the end of the text there is nothing to delete; leaving here avoids an EN_CHANGE
            // without a change.
            if (s.caret >= Length(s)) return;
            s.anchor = s.caret + 1;
        }
        ReplaceSelection(window, std::string(), false);
        break;
    default: break;
    }
}

void TypeChar(HWND window, WPARAM code) {
    EditState& s = StateOf(window);
    if (code == VK_BACK) {
        if (s.caret == s.anchor) {
            if (s.caret == 0) return;
            // Selects the character before the caret, which ReplaceSelection then removes.
            s.anchor = s.caret - 1;
        }
        ReplaceSelection(window, std::string(), false);
        return;
    }
    // Control characters (Tab, Enter, Escape, Ctrl+letters) are not text.
    if (code < 0x20 || code == 0x7F || code > 0xFF) return;
    ReplaceSelection(window, std::string(1, static_cast<char>(code)), true);
}

// Gives the gap between characters nearest to x. With characters 8 pixels wide and first 0, x = 5
// is 3 pixels into the text, below the middle at 4, and gives 0; x = 6 gives 1. Left of the text
// it gives first, and past the end the length of the text.
int CharAtX(HWND window, int x) {
    EditState& s = StateOf(window);
    int at = s.first;
    while (at < Length(s)) {
        int left = PrefixWidth(window, s.text, s.first, at);
        int right = PrefixWidth(window, s.text, s.first, at + 1);
        if (x - kMarginX < (left + right + 1) / 2) break;
        ++at;
    }
    return at;
}

void MouseDown(HWND window, LPARAM lParam) {
    if (GetFocus() != window) SetFocus(window);
    EditState& s = StateOf(window);
    MoveCaret(window, CharAtX(window, MousePoint(lParam).x), ShiftDown());
    s.selecting = true;
    // With the mouse captured, moves outside the control still arrive and can extend the
    // selection.
    SetCapture(window);
}

void MouseMove(HWND window, LPARAM lParam) {
    EditState& s = StateOf(window);
    if (!s.selecting) return;
    int x = MousePoint(lParam).x;
    // Left of the control each mouse move scrolls back one character. On the right no such step is
    // needed: CharAtX finds characters beyond the edge and KeepCaretVisible scrolls to them.
    if (x < 0 && s.first > 0) --s.first;
    MoveCaret(window, CharAtX(window, x), true);
}

void MouseUp(HWND window) {
    EditState& s = StateOf(window);
    if (!s.selecting) return;
    s.selecting = false;
    ReleaseCapture();
}

void SelectAll(HWND window) {
    EditState& s = StateOf(window);
    s.anchor = 0;
    s.caret = Length(s);
    // Starting from 0 lets Redraw scroll only as far as the caret at the end requires, so a text
    // that fits is shown from its beginning.
    s.first = 0;
    Redraw(window);
}

void GainFocus(HWND window) {
    StateOf(window).focused = true;
    Redraw(window);
    NotifyParent(window, EN_SETFOCUS);
}

void LoseFocus(HWND window) {
    // The selection is kept and merely not drawn, since PaintEdit marks it only while focused.
    StateOf(window).focused = false;
    Redraw(window);
    NotifyParent(window, EN_KILLFOCUS);
}

LRESULT SetText(HWND window, LPARAM lParam) {
    const char* text = static_cast<const char*>(LParamToPointer(lParam));
    EditState& s = StateOf(window);
    s.text = text != nullptr ? text : "";
    // The text is cut at kMaxLimit and not at the limit set by EM_LIMITTEXT, which binds typing
    // and EM_REPLACESEL only.
    if (Length(s) > kMaxLimit) s.text.resize(kMaxLimit);
    s.caret = s.anchor = s.first = 0;
    s.modified = false;
    StoreWindowText(window, s.text);
    Redraw(window);
    NotifyParent(window, EN_CHANGE);
    return TRUE;
}

LRESULT GetText(HWND window, WPARAM size, LPARAM lParam) {
    char* buffer = static_cast<char*>(LParamToPointer(lParam));
    if (buffer == nullptr || size == 0) return 0;
    const std::string& text = StateOf(window).text;
    // The size includes the closing zero: a size of 5 copies at most 4 characters, and the count
    // returned leaves the zero out.
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT SetSel(HWND window, LPARAM lParam) {
    EditState& s = StateOf(window);
    int from = LOWORD(static_cast<DWORD>(lParam));
    WORD toWord = HIWORD(static_cast<DWORD>(lParam));
    // 0xFFFF stands for the end of the text. No real position reaches it, because the text never
    // grows past kMaxLimit.
    int to = toWord == 0xFFFF ? Length(s) : toWord;
    s.anchor = std::clamp(from, 0, Length(s));
    s.caret = std::clamp(to, 0, Length(s));
    Redraw(window);
    return TRUE;
}

LRESULT GetSel(HWND window) {
    const EditState& s = StateOf(window);
    return MAKELONG(static_cast<WORD>(SelStart(s)), static_cast<WORD>(SelEnd(s)));
}

LRESULT LimitText(HWND window, WPARAM limit) {
    // Zero asks for the largest limit. A text already longer than the new limit is not cut; it
    // only refuses further characters.
    StateOf(window).limit = limit == 0 ? kMaxLimit : std::min<int>(limit, kMaxLimit);
    return 0;
}

LRESULT ReplaceSel(HWND window, LPARAM lParam) {
    const char* text = static_cast<const char*>(LParamToPointer(lParam));
    ReplaceSelection(window, text != nullptr ? text : "", false);
    return 0;
}

LRESULT CreateEdit(HWND window, LPARAM lParam) {
    EditState& s = ResetSlot<EditState>(window);
    const CREATESTRUCT* create = CreateStructOf(lParam);
    if (create != nullptr && create->lpszName != nullptr) {
        s.text = create->lpszName;
        if (Length(s) > kMaxLimit) s.text.resize(kMaxLimit);
    }
    return 0;
}

LRESULT EditDialogCode() {
    // Asks the dialog for the arrows and for characters, which KeyDown and TypeChar handle. Tab is
    // not asked for, so it still moves between controls.
    return static_cast<LRESULT>(DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

} // namespace

LRESULT dlg::EDITWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return CreateEdit(window, lParam);
    case WM_PAINT: PaintEdit(window); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_KEYDOWN: KeyDown(window, wParam); return 0;
    case WM_CHAR: TypeChar(window, wParam); return 0;
    case WM_LBUTTONDOWN: MouseDown(window, lParam); return 0;
    case WM_LBUTTONDBLCLK: SelectAll(window); return 0;
    case WM_MOUSEMOVE: MouseMove(window, lParam); return 0;
    case WM_LBUTTONUP: MouseUp(window); return 0;
    case WM_SETFOCUS: GainFocus(window); return 0;
    case WM_KILLFOCUS: LoseFocus(window); return 0;
    case WM_ENABLE: Redraw(window); return 0;
    case WM_SETTEXT: return SetText(window, lParam);
    case WM_GETTEXT: return GetText(window, wParam, lParam);
    case WM_GETTEXTLENGTH: return Length(StateOf(window));
    case WM_GETDLGCODE: return EditDialogCode();
    case EM_SETSEL: return SetSel(window, lParam);
    case EM_GETSEL: return GetSel(window);
    case EM_LIMITTEXT: return LimitText(window, wParam);
    case EM_REPLACESEL: return ReplaceSel(window, lParam);
    case EM_GETMODIFY: return StateOf(window).modified ? TRUE : FALSE;
    case EM_SETMODIFY: StateOf(window).modified = wParam != 0; return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
