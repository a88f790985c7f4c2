// The receive-frequency dialog (RECFREQDLG, dialog 6): one of three amateur bands, or an own
// frequency in MHz with up to three decimals (kHz steps), as the frequency for which the Doppler
// shift is shown when no transponder mode is active. The dialog has no Cancel: Escape is ignored
// and only "Ok" ends it.
#include "shell/ReceiveFrequencyDialog.h"
#include "state/AppState.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/Observer.h"
#include "resources/program/DialogIds.h"
#include "state/DialogSeams.h"
#include "win/Windows.h"

namespace {

// What the band buttons set, MHz: the usual satellite frequencies of the bands, not the
// round numbers of their labels.
constexpr double kBand10mFrequency = 29.5;
constexpr double kBand2mFrequency = 145.9;
constexpr double kBand70cmFrequency = 435.3;

constexpr int32_t kKHzPerMHz = 1000;
constexpr int kMostDecimals = 3;          // kHz: finer steps mean nothing to the Doppler
constexpr int32_t kHighestKHz = 32767000; // 32767 MHz, the highest own frequency as ever
constexpr int kFrequencyTextSize = 16;    // "32767.000" and the NUL, with room

// The own frequency as typed: whole MHz without decimals, otherwise without trailing zeros.
void ShowOwnFrequency(HWND dialog) {
    char text[kFrequencyTextSize];
    const auto kHz = static_cast<int32_t>(std::lround(app.ownFrequency * kKHzPerMHz));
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

BOOL FillFrequencyFields(HWND dialog) {
    ShowOwnFrequency(dialog);
    CheckDlgButton(dialog, app.receiveChoice, BST_CHECKED);
    return TRUE;
}

void MoveCheckMark(HWND dialog, WPARAM id, LPARAM lParam) {
    if (HIWORD(static_cast<DWORD>(lParam)) != BN_CLICKED) return;
    CheckDlgButton(dialog, app.receiveChoice, BST_UNCHECKED);
    app.receiveChoice = static_cast<int16_t>(id);
    CheckDlgButton(dialog, app.receiveChoice, BST_CHECKED);
}

// An own frequency is taken when it reads as MHz above 0 and at most 32767, with up to three
// decimals; otherwise the earlier frequency stays.
void TakeOwnFrequency(HWND dialog) {
    char text[kFrequencyTextSize];
    GetDlgItemText(dialog, IDC_OWN_FREQUENCY, text, sizeof text);
    double mhz = 0;
    if (!ReadOwnFrequency(text, &mhz)) return;
    receiveFrequency = mhz;
    app.ownFrequency = mhz;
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

bool ReadOwnFrequency(const char* text, double* mhz) {
    const char* p = text;
    while (*p == ' ')
        ++p;
    int32_t wholeMHz = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        wholeMHz = wholeMHz * 10 + (*p - '0');
        if (wholeMHz > kHighestKHz / kKHzPerMHz) return false;
    }
    if (digits == 0) return false;
    int32_t kHz = wholeMHz * kKHzPerMHz;
    if (*p == '.') {
        ++p;
        int32_t scale = kKHzPerMHz;
        for (int decimals = 0; *p >= '0' && *p <= '9'; ++p, ++decimals) {
            if (decimals == kMostDecimals) return false;
            scale /= 10;
            kHz += (*p - '0') * scale;
        }
    }
    while (*p == ' ')
        ++p;
    if (*p != '\0' || kHz <= 0 || kHz > kHighestKHz) return false;
    *mhz = static_cast<double>(kHz) / kKHzPerMHz;
    return true;
}

BOOL RECFREQDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return FillFrequencyFields(dialog);
    case WM_COMMAND: return FrequencyCommand(dialog, wParam, lParam);
    default: return FALSE;
    }
}
