// The satellite selection dialog (SELSATDLG, dialog 7): a sorted list of the loaded
// satellites in which the shown ones are selected. OK shows the chosen satellites and hides
// the others; an item reaches its satellite only through its name.
#include "data/SelectDialog.h"

#include "data/SatelliteSet.h"
#include "display/SatWindow.h"
#include "resources/program/DialogIds.h"
#include "state/AppState.h"
#include "state/BusyCursor.h"
#include "state/SatRecords.h"
#include "win/Windows.h"

namespace {

constexpr int kAllItems = -1;

BOOL FillSatelliteList(HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_SAT_LIST);
    for (int slot = 0; slot < app.satCount; ++slot) {
        const HWND window = app.satWindows[slot];
        const SatRecord* record = LockSatRecord(window);
        if (record == nullptr) continue;
        const LRESULT position =
            SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(record->elements.name));
        UnlockSatRecord(window);
        if (position >= 0 && (SatFlags(window) & SAT_SHOWN) != 0)
            SendMessage(list, LB_SETSEL, TRUE, position);
    }
    return TRUE;
}

void SelectEveryItem(HWND dialog, BOOL on) {
    SendDlgItemMessage(dialog, IDC_SAT_LIST, LB_SETSEL, static_cast<WPARAM>(on), kAllItems);
}

// Shows the satellite of a selected item (recomputed first unless it is shown already), or
// hides that of an item that is not selected. Returns the window when it is shown now.
HWND ApplyItem(HWND list, int item) {
    char name[kSatNameSize];
    if (GetListBoxText(list, item, name, kSatNameSize) < 0) return 0;
    const HWND window = FindSatWindow(name);
    if (window == 0) return 0;
    // At most kMaxShownSatellites are shown at once: the first so many selected items.
    if (SendMessage(list, LB_GETSEL, static_cast<WPARAM>(item), 0) <= 0 ||
        app.shownCount >= kMaxShownSatellites) {
        ShowWindow(window, SW_HIDE);
        return 0;
    }
    if ((SatFlags(window) & SAT_SHOWN) == 0) UpdateSat(window);
    ShowWindow(window, SW_SHOWNA);
    ++app.shownCount;
    return window;
}

void ApplySatelliteList(HWND dialog) {
    const HWND list = GetDlgItem(dialog, IDC_SAT_LIST);
    {
        const BusyCursor busy;
        app.shownCount = 0;
        ShowWindow(app.mapWindow, SW_HIDE);
        const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
        HWND lastShown = 0;
        for (int item = 0; item < count; ++item) {
            const HWND shown = ApplyItem(list, item);
            if (shown != 0) lastShown = shown;
        }
        if (app.shownCount == 1) SelectSat(lastShown);
        ShowWindow(app.mapWindow, SW_SHOWNA);
    }
    const LRESULT selected = SendMessage(list, LB_GETSELCOUNT, 0, 0);
    // More were chosen than the map shows at once; the user learns which are shown.
    if (selected > kMaxShownSatellites) ReportTooManyShown(dialog, static_cast<int>(selected));
    EndDialog(dialog, 1);
}

BOOL SelectCommand(HWND dialog, WPARAM id) {
    switch (id) {
    case IDOK: ApplySatelliteList(dialog); break;
    case IDCANCEL: EndDialog(dialog, 1); break;
    case IDC_SELECT_ALL: SelectEveryItem(dialog, TRUE); break;
    case IDC_CLEAR_ALL: SelectEveryItem(dialog, FALSE); break;
    default: break;
    }
    return TRUE;
}

} // namespace

BOOL SELSATDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return FillSatelliteList(dialog);
    case WM_COMMAND: return SelectCommand(dialog, wParam);
    default: return FALSE;
    }
}
