// The receive-frequency dialog (RECFREQDLG, dialog 6): one of three amateur bands, or an own
// frequency in MHz with up to three decimals (kHz steps), as the frequency for which the Doppler
// shift is shown when no transponder mode is active. "Ok" takes the choice; an own frequency
// that cannot be taken is named in a box and the dialog stays open. Escape closes the dialog
// as a Cancel would: the frequency stays, and so does the chosen button.
#include "shell/ReceiveFrequencyDialog.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/Observer.h"
#include "resources/program/DialogIds.h"
#include "shell/DialogFieldText.h"
#include "shell/ShellState.h"
#include "win/Windows.h"

namespace {

// What the band buttons set, MHz: the usual satellite frequencies of the bands, not the
// round numbers of their labels.
constexpr double kBand10mFrequency = 29.5;
constexpr double kBand2mFrequency = 145.9;
constexpr double kBand70cmFrequency = 435.3;

constexpr int32_t kKHzPerMHz = 1000;
constexpr int kFrequencyTextSize = 16; // "32767.000" and the NUL, with room

// The own frequency as typed: whole MHz without decimals, otherwise without trailing zeros.
void ShowOwnFrequency(HWND dialog) {
    char text[kFrequencyTextSize];
    const auto kHz = static_cast<int32_t>(std::lround(shellState.ownFrequency * kKHzPerMHz));
    if (kHz % kKHzPerMHz == 0) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(kHz / kKHzPerMHz));
    } else {
        std::snprintf(text, sizeof text, "%d.%03d", static_cast<int>(kHz / kKHzPerMHz),
                      static_cast<int>(kHz % kKHzPerMHz));
        char* end = text + std::strlen(text) - 1;
        while (*end == '0')
            *end-- = '\0';
    }
    SetDlgItemText(dialog, IDC_OWN_FREQUENCY, text);
}

constexpr int kChoices[] = {IDC_BAND_10M, IDC_BAND_2M, IDC_BAND_70CM, IDC_OWN_BAND};

BOOL FillFrequencyFields(HWND dialog) {
    ShowOwnFrequency(dialog);
    CheckDlgButton(dialog, shellState.receiveChoice, BST_CHECKED);
    return TRUE;
}

// The check mark moves in the dialog alone: the choice is taken on Ok, and Escape leaves the
// one made before.
void MoveCheckMark(HWND dialog, WPARAM id, LPARAM lParam) {
    if (HIWORD(static_cast<DWORD>(lParam)) != BN_CLICKED) return;
    for (int choice : kChoices)
        CheckDlgButton(dialog, choice,
                       static_cast<WPARAM>(choice) == id ? BST_CHECKED : BST_UNCHECKED);
}

int CheckedChoice(HWND dialog) {
    for (int choice : kChoices) {
        if (IsDlgButtonChecked(dialog, choice) == BST_CHECKED) return choice;
    }
    return shellState.receiveChoice;
}

// An own frequency is taken when it reads as MHz above 0 and at most 32767, with up to three
// decimals; otherwise a box says why and the edit gets the focus, its text selected.
bool TakeOwnFrequency(HWND dialog) {
    double mhz = 0;
    std::string why;
    if (!ReadOwnFrequency(DialogFieldText(dialog, IDC_OWN_FREQUENCY).c_str(), &mhz, &why)) {
        ShowFieldRefusal(dialog, FieldRefusal{IDC_OWN_FREQUENCY, why});
        return false;
    }
    receiveFrequency = mhz;
    shellState.ownFrequency = mhz;
    return true;
}

void TakeFrequency(HWND dialog) {
    const int choice = CheckedChoice(dialog);
    switch (choice) {
    case IDC_BAND_10M: receiveFrequency = kBand10mFrequency; break;
    case IDC_BAND_2M: receiveFrequency = kBand2mFrequency; break;
    case IDC_BAND_70CM: receiveFrequency = kBand70cmFrequency; break;
    case IDC_OWN_BAND:
        if (!TakeOwnFrequency(dialog)) return;
        break;
    default: break;
    }
    shellState.receiveChoice = static_cast<int16_t>(choice);
    EndDialog(dialog, 1);
}

BOOL FrequencyCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    switch (id) {
    case IDOK: TakeFrequency(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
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
