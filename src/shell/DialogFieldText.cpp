/*
 * Reads an item's text at its full length, and returns the user to a field that was refused.
 */
#include "shell/DialogFieldText.h"

#include "state/AppState.h"
#include "win/Windows.h"

std::string DialogFieldText(HWND dialog, int id) {
    const HWND field = GetDlgItem(dialog, id);
    const int length = GetWindowTextLength(field);
    if (length <= 0) return std::string();
    // One extra character holds the NUL; the resize drops it, so "12" has size 2.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = GetWindowText(field, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

void ShowFieldRefusal(HWND dialog, const FieldRefusal& refusal) {
    MessageBox(dialog, refusal.message.c_str(), app.appName, MB_OK | MB_ICONEXCLAMATION);
    const HWND field = GetDlgItem(dialog, refusal.field);
    SetFocus(field);
    // Packed as start and end, 0 and 0xFFFF span the text.
    SendMessage(field, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}
