// The receive-frequency dialog (RECFREQDLG, dialog 6): one of three amateur bands, or an own
// frequency in whole MHz, as the frequency for which the Doppler shift is shown when no
// transponder mode is active. The dialog has no Cancel: Escape is ignored and only "Ok" ends
// it.
#include "shell/AppState.h"

#include "model/Observer.h"
#include "resources/program/DialogIds.h"
#include "shell/DialogSeams.h"
#include "win/Windows.h"

namespace {

// What the band buttons set, MHz: the usual satellite frequencies of the bands, not the
// round numbers of their labels.
constexpr double kBand10mFrequency = 29.5;
constexpr double kBand2mFrequency = 145.9;
constexpr double kBand70cmFrequency = 435.3;

BOOL FillFrequencyFields(HWND dialog) {
    SetDlgItemInt(dialog, IDC_OWN_FREQUENCY, static_cast<UINT>(app.ownFrequency), FALSE);
    CheckDlgButton(dialog, app.receiveChoice, BST_CHECKED);
    return TRUE;
}

void MoveCheckMark(HWND dialog, WPARAM id, LPARAM lParam) {
    if (HIWORD(static_cast<DWORD>(lParam)) != BN_CLICKED) return;
    CheckDlgButton(dialog, app.receiveChoice, BST_UNCHECKED);
    app.receiveChoice = static_cast<int16_t>(id);
    CheckDlgButton(dialog, app.receiveChoice, BST_CHECKED);
}

// An own frequency is taken when it reads as a number from 1 to 32767 (as a signed 16-bit
// value above 0); otherwise the earlier frequency stays.
void TakeOwnFrequency(HWND dialog) {
    BOOL translated = FALSE;
    const UINT typed = GetDlgItemInt(dialog, IDC_OWN_FREQUENCY, &translated, FALSE);
    const auto value = static_cast<int16_t>(static_cast<uint16_t>(typed & 0xFFFF));
    if (!translated || value <= 0) return;
    receiveFrequency = value;
    app.ownFrequency = value;
}

void TakeFrequency(HWND dialog) {
    switch (app.receiveChoice) {
    case IDC_BAND_10M: receiveFrequency = kBand10mFrequency; break;
    case IDC_BAND_2M: receiveFrequency = kBand2mFrequency; break;
    case IDC_BAND_70CM: receiveFrequency = kBand70cmFrequency; break;
    case IDC_OWN_BAND: TakeOwnFrequency(dialog); break;
    default: break;
    }
    EndDialog(dialog, 1);
}

BOOL FrequencyCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    switch (id) {
    case IDOK: TakeFrequency(dialog); break;
    case IDC_BAND_10M:
    case IDC_BAND_2M:
    case IDC_BAND_70CM:
    case IDC_OWN_BAND: MoveCheckMark(dialog, id, lParam); break;
    default: break;
    }
    return TRUE;
}

} // namespace

BOOL RECFREQDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return FillFrequencyFields(dialog);
    case WM_COMMAND: return FrequencyCommand(dialog, wParam, lParam);
    default: return FALSE;
    }
}
