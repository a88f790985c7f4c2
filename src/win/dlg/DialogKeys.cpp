// The dialog's keyboard (IsDialogMessage): Tab and Shift+Tab through the tab stops, arrows
// within a group, Enter for the default button, Escape for IDCANCEL, Alt+F4 for the close
// box, and mnemonics: Alt+letter always, a letter alone where the focus does not take
// characters itself. Every other message for the dialog is translated and dispatched here.
#include "win/dlg/Controls.h"
#include "win/dlg/DialogTable.h"

#include <algorithm>

using namespace dlg;

namespace {

// The control's own visibility counts: a dialog that is not shown yet still has a first tab stop.
bool IsCandidate(HWND control) {
    return (WindowStyle(control) & WS_VISIBLE) != 0 && IsWindowEnabled(control);
}

bool HasStyle(HWND control, DWORD style) {
    return (WindowStyle(control) & style) != 0;
}

UINT DialogCode(HWND control, const MSG* msg) {
    if (control == 0) return 0;
    return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, msg != nullptr ? msg->wParam : 0,
                                         msg != nullptr ? PointerToLParam(msg) : 0));
}

// The control of the dialog that holds `window` (the window itself, or its parent chain).
HWND ControlOf(HWND dialog, HWND window) {
    while (window != 0 && GetParent(window) != dialog)
        window = GetParent(window);
    return window;
}

bool ShiftDown() {
    return GetKeyState(VK_SHIFT) < 0;
}

void SendCommand(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF),
                MAKELONG(control, BN_CLICKED));
}

// Tab into a group of radio buttons lands on the one that is checked.
HWND CheckedInGroup(HWND dialog, HWND radio) {
    HWND at = radio;
    do {
        if ((DialogCode(at, nullptr) & DLGC_RADIOBUTTON) != 0 &&
            SendMessage(at, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return at;
        }
        at = GetNextDlgGroupItem(dialog, at, FALSE);
    } while (at != 0 && at != radio);
    return radio;
}

void TabKey(HWND dialog, HWND focus) {
    HWND next = GetNextDlgTabItem(dialog, focus, ShiftDown() ? TRUE : FALSE);
    if (next == 0) return;
    if ((DialogCode(next, nullptr) & DLGC_RADIOBUTTON) != 0) next = CheckedInGroup(dialog, next);
    FocusControl(next);
}

void ArrowKey(HWND dialog, HWND focus, WPARAM key) {
    if (focus == 0) return;
    bool previous = key == VK_LEFT || key == VK_UP;
    HWND next = GetNextDlgGroupItem(dialog, focus, previous ? TRUE : FALSE);
    if (next == 0 || next == focus) return;
    FocusControl(next);
    // Moving onto a radio button chooses it, as a click would.
    if ((DialogCode(next, nullptr) & DLGC_RADIOBUTTON) != 0) SendMessage(next, BM_CLICK, 0, 0);
}

void EnterKey(HWND dialog, HWND focus) {
    UINT code = DialogCode(focus, nullptr);
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        SendCommand(dialog, GetDlgCtrlID(focus));
        return;
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    int id =
        HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID ? LOWORD(static_cast<DWORD>(def)) : IDOK;
    SendCommand(dialog, id);
}

// What a mnemonic does to the control that has it.
void ActivateMnemonic(HWND dialog, HWND control) {
    UINT code = DialogCode(control, nullptr);
    if ((code & DLGC_STATIC) != 0) {
        // A label hands the focus to the control after it.
        HWND next = GetNextDlgTabItem(dialog, control, FALSE);
        if (next != 0) FocusControl(next);
        return;
    }
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        SendMessage(control, BM_CLICK, 0, 0);
        return;
    }
    FocusControl(control);
    if ((code & DLGC_BUTTON) != 0) SendMessage(control, BM_CLICK, 0, 0);
}

// Looks for a control whose text has the mnemonic `letter`, starting after the focus.
bool Mnemonic(HWND dialog, HWND focus, WPARAM letter) {
    if (letter == 0 || letter > 0xFF) return false;
    char wanted = static_cast<char>(letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter);
    std::vector<HWND> controls = DialogControls(dialog);
    if (controls.empty()) return false;
    auto at = std::find(controls.begin(), controls.end(), focus);
    std::size_t start = at == controls.end() ? 0 : static_cast<std::size_t>(at - controls.begin());
    for (std::size_t k = 1; k <= controls.size(); ++k) {
        HWND control = controls[(start + k) % controls.size()];
        if (!IsCandidate(control)) continue;
        if ((WindowStyle(control) & SS_NOPREFIX) != 0 &&
            (DialogCode(control, nullptr) & DLGC_STATIC) != 0) {
            continue;
        }
        if (TextMnemonic(WindowText(control)) != wanted) continue;
        ActivateMnemonic(dialog, control);
        return true;
    }
    return false;
}

bool KeyDown(HWND dialog, HWND focus, MSG* msg) {
    UINT code = DialogCode(focus, msg);
    if ((code & DLGC_WANTALLKEYS) != 0) return false;
    switch (msg->wParam) {
    case VK_TAB:
        if ((code & DLGC_WANTTAB) != 0) return false;
        TabKey(dialog, focus);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if ((code & DLGC_WANTARROWS) != 0) return false;
        ArrowKey(dialog, focus, msg->wParam);
        return true;
    case VK_RETURN: EnterKey(dialog, focus); return true;
    case VK_ESCAPE: SendCommand(dialog, IDCANCEL); return true;
    default: return false;
    }
}

bool SysKeyDown(HWND dialog, MSG* msg) {
    if (msg->wParam != VK_F4) return false;
    if (HasStyle(dialog, WS_SYSMENU)) SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

bool Char(HWND dialog, HWND focus, MSG* msg) {
    UINT code = DialogCode(focus, msg);
    if ((code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0) return false;
    if (msg->wParam <= ' ') return false;
    if (!Mnemonic(dialog, focus, msg->wParam)) return false;
    return true;
}

bool SysChar(HWND dialog, HWND focus, MSG* msg) {
    if (!Mnemonic(dialog, focus, msg->wParam)) MessageBeep(0);
    return true;
}

} // namespace

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (msg == nullptr || dialog == 0) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    HWND focus = ControlOf(dialog, GetFocus());
    bool handled = false;
    switch (msg->message) {
    case WM_KEYDOWN: handled = KeyDown(dialog, focus, msg); break;
    case WM_SYSKEYDOWN: handled = SysKeyDown(dialog, msg); break;
    case WM_CHAR: handled = Char(dialog, focus, msg); break;
    case WM_SYSCHAR: handled = SysChar(dialog, focus, msg); break;
    default: break;
    }
    if (!handled) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = DialogControls(dialog);
    if (controls.empty()) return 0;
    std::size_t n = controls.size();
    auto at = std::find(controls.begin(), controls.end(), ControlOf(dialog, control));
    std::size_t start = at == controls.end() ? (previous ? 0 : n - 1)
                                             : static_cast<std::size_t>(at - controls.begin());
    for (std::size_t k = 1; k <= n; ++k) {
        std::size_t i = previous ? (start + n - k) % n : (start + k) % n;
        HWND candidate = controls[i];
        if (IsCandidate(candidate) && HasStyle(candidate, WS_TABSTOP)) return candidate;
    }
    return at == controls.end() ? HWND{} : *at;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> controls = DialogControls(dialog);
    auto at = std::find(controls.begin(), controls.end(), ControlOf(dialog, control));
    if (at == controls.end()) return 0;
    std::size_t index = static_cast<std::size_t>(at - controls.begin());
    // The group runs from the last WS_GROUP at or before the control to the next WS_GROUP.
    std::size_t first = index;
    while (first > 0 && !HasStyle(controls[first], WS_GROUP))
        --first;
    std::size_t end = index + 1;
    while (end < controls.size() && !HasStyle(controls[end], WS_GROUP))
        ++end;
    std::size_t size = end - first;
    for (std::size_t k = 1; k <= size; ++k) {
        std::size_t offset = index - first;
        std::size_t i = first + (previous ? (offset + size - k) % size : (offset + k) % size);
        if (IsCandidate(controls[i])) return controls[i];
    }
    return control;
}
