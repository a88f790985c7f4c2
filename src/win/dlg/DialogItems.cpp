// The calls on a dialog's controls by id: texts, numbers, check marks and messages.
#include "win/dlg/Controls.h"
#include "win/dlg/DialogTable.h"

#include <algorithm>
#include <cstdio>

using namespace dlg;

namespace {

// Reaches a dialog's controls by id: GetDlgItem finds the window, and the calls taking a dialog
// and an id then send it a message or read its text. An id without a control makes the setters do
// nothing and the getters return 0. Numbers live only as decimal text in the control and are held
// to the 16-bit range in both directions.
constexpr int kMaxTextMessage = 0xFFFF; // the most a 16-bit WM_GETTEXT count can ask for
constexpr int kNumberBuffer = 32;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// Ids compare as 16-bit words, so -1 matches a stored 0xFFFF. With duplicate ids the first control
// in DialogControls order wins.
HWND GetDlgItem(HWND dialog, int id) {
    WORD wanted = static_cast<WORD>(id & 0xFFFF);
    for (HWND control : DialogControls(dialog)) {
        if (static_cast<WORD>(GetWindowWord(control, GWW_ID)) == wanted) return control;
    }
    return 0;
}

int GetDlgCtrlID(HWND control) {
    // The cast restores the sign: a stored 0xFFFF comes back as -1.
    return IsWindow(control) ? static_cast<int16_t>(GetWindowWord(control, GWW_ID)) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control == 0 ? 0 : SendMessage(control, message, wParam, lParam);
}

void SetDlgItemText(HWND dialog, int id, const char* text) {
    HWND control = GetDlgItem(dialog, id);
    if (control != 0)
        SendMessage(control, WM_SETTEXT, 0, PointerToLParam(text != nullptr ? text : ""));
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // Emptied before the lookup, so the caller has a valid string even when the control does not
    // exist.
    buffer[0] = '\0';
    HWND control = GetDlgItem(dialog, id);
    if (control == 0) return 0;
    int ask = std::min(size, kMaxTextMessage);
    LRESULT got =
        SendMessage(control, WM_GETTEXT, static_cast<WPARAM>(ask), PointerToLParam(buffer));
    // The terminator is forced into the last place asked for, whatever the control wrote, and the
    // count returned is held below it.
    buffer[ask - 1] = '\0';
    return static_cast<int>(std::clamp<LRESULT>(got, 0, ask - 1));
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[kNumberBuffer];
    if (isSigned) {
        // The value 0xFFFF is written as "-1" here and as "65535" in the unsigned branch.
        std::snprintf(text, sizeof text, "%d",
                      static_cast<int>(static_cast<int16_t>(value & 0xFFFF)));
    } else {
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value & 0xFFFF));
    }
    SetDlgItemText(dialog, id, text);
}

// A result of 0 may be a real zero or a failure; only `translated` tells them apart.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated != nullptr) *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (control == 0) return 0;
    std::string text = WindowText(control);
    const char* p = text.c_str();
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0;
    long value = 0;
    // A signed field takes "-32768" but refuses "32768".
    const long limit = isSigned ? (negative ? 32768 : 32767) : 65535;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Checking after each digit stops a long run of digits before `value` can overflow.
        if (value > limit) return 0;
    }
    while (IsBlank(*p))
        ++p;
    // Blanks may follow the number, but "12a" fails as a whole and does not yield 12.
    if (*p != '\0') return 0;
    if (translated != nullptr) *translated = TRUE;
    // Negative numbers come back sign-extended, so that the result reads the same whether
    // the caller keeps it in an int or an int16_t.
    int result = static_cast<int>(negative ? -value : value);
    return static_cast<UINT>(result);
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
    SendDlgItemMessage(dialog, id, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control == 0) return 0;
    return static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0));
}

// Both ends of the range are included and gaps in the ids are skipped. A `check` outside the range
// clears them all.
void CheckRadioButton(HWND dialog, int first, int last, int check) {
    for (int id = first; id <= last; ++id) {
        HWND control = GetDlgItem(dialog, id);
        if (control != 0) SendMessage(control, BM_SETCHECK, id == check ? BST_CHECKED : 0, 0);
    }
}
