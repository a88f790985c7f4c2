// The satellite selection dialog (SELSATDLG, dialog 7): a sorted list of the loaded satellites
// in which the shown ones are selected, narrowed by the filter above it as the user types.
// What the user chooses is kept per satellite, so that narrowing the list and widening it again
// loses nothing; OK shows the chosen satellites and hides the others.
#include "data/SelectDialog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/SatFilter.h"
#include "data/SatelliteSet.h"
#include "resources/program/DialogIds.h"
#include "state/AppState.h"
#include "state/BusyCursor.h"
#include "state/ProgramParts.h"
#include "win/Windows.h"

namespace {

constexpr int kAllItems = -1;
constexpr int kFilterTextSize = 80; // the typed filter, the NUL included
constexpr int kCountTextSize = 80;

// The open dialog's satellites, what it lists of them and what the user chose.
struct SelectState {
    std::vector<SelectEntry> entries; // every loaded satellite, in the list's order
    std::vector<int> listed;          // positions in entries, as the list box holds them
    bool filling = false;             // the list is being filled, its changes are the program's
};
constexpr SelectState& selecting = programPart<SelectState>.value;

HWND ListOf(HWND dialog) {
    return GetDlgItem(dialog, IDC_SAT_LIST);
}

// Takes the list box's selection into the entries it lists. Item by item through
// GetListBoxSel, which reaches every item of a whole catalogue (LB_GETSELITEMS names only
// the first 32,768).
void ReadChosen(HWND dialog) {
    const HWND list = ListOf(dialog);
    const std::size_t count = selecting.listed.size();
    for (std::size_t item = 0; item < count; ++item) {
        const int selected = GetListBoxSel(list, static_cast<int>(item));
        selecting.entries[static_cast<std::size_t>(selecting.listed[item])].chosen = selected > 0;
    }
}

void ShowCount(HWND dialog) {
    char text[kCountTextSize];
    const std::size_t listed = selecting.listed.size();
    const std::size_t loaded = selecting.entries.size();
    std::snprintf(text, sizeof text, "%zu of %zu satellites listed", listed, loaded);
    SetDlgItemText(dialog, IDC_SAT_COUNT, text);
}

// Lists the entries that the typed filter lets through, each selected as chosen. The entries
// are in the list's order already, so each goes at the end; with redrawing off the list is
// painted and its scroll bar set once, when it is whole.
void FillList(HWND dialog) {
    char typed[kFilterTextSize] = "";
    GetDlgItemText(dialog, IDC_SAT_FILTER, typed, sizeof typed);
    selecting.listed = FilterEntries(selecting.entries, typed);
    const HWND list = ListOf(dialog);
    selecting.filling = true;
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (const int entry : selecting.listed) {
        const SelectEntry& sat = selecting.entries[static_cast<std::size_t>(entry)];
        const LRESULT position = SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(sat.name.c_str()));
        if (position >= 0 && sat.chosen) SendMessage(list, LB_SETSEL, TRUE, position);
    }
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    selecting.filling = false;
    ShowCount(dialog);
}

BOOL OpenSelectDialog(HWND dialog) {
    const BusyCursor busy;
    selecting = SelectState();
    selecting.entries = CatalogueEntries();
    SendDlgItemMessage(dialog, IDC_SAT_FILTER, EM_LIMITTEXT, kFilterTextSize - 1, 0);
    FillList(dialog);
    return TRUE;
}

void FilterChanged(HWND dialog) {
    ReadChosen(dialog);
    FillList(dialog);
}

// Selects or clears what the list shows; what the filter hides keeps its choice.
void SelectEveryItem(HWND dialog, BOOL on) {
    SendDlgItemMessage(dialog, IDC_SAT_LIST, LB_SETSEL, static_cast<WPARAM>(on), kAllItems);
    for (const int entry : selecting.listed)
        selecting.entries[static_cast<std::size_t>(entry)].chosen = on != 0;
}

// Shows the chosen satellites, the first kMaxShownSatellites of them in the list's order, and
// hides the others. One shown alone becomes the selected satellite.
void ApplyChoice(HWND dialog) {
    ReadChosen(dialog);
    std::vector<SatId> chosen;
    for (const SelectEntry& entry : selecting.entries)
        if (entry.chosen) chosen.push_back(entry.id);
    {
        const BusyCursor busy;
        ShowWindow(app.mapWindow, SW_HIDE);
        SetShownSet(chosen);
        if (app.shownCount == 1) SelectShownSat(app.shownSats[0]);
        ShowWindow(app.mapWindow, SW_SHOWNA);
    }
    // More were chosen than the map shows at once; the user learns which are shown.
    if (chosen.size() > static_cast<std::size_t>(kMaxShownSatellites))
        ReportTooManyShown(dialog, static_cast<int>(chosen.size()));
    selecting = SelectState();
    EndDialog(dialog, 1);
}

BOOL SelectCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    switch (id) {
    case IDOK: ApplyChoice(dialog); break;
    case IDCANCEL:
        selecting = SelectState();
        EndDialog(dialog, 1);
        break;
    case IDC_SELECT_ALL: SelectEveryItem(dialog, TRUE); break;
    case IDC_CLEAR_ALL: SelectEveryItem(dialog, FALSE); break;
    case IDC_SAT_FILTER:
        if (HIWORD(lParam) == EN_CHANGE && !selecting.filling) FilterChanged(dialog);
        break;
    default: break;
    }
    return TRUE;
}

} // namespace

BOOL SELSATDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return OpenSelectDialog(dialog);
    case WM_COMMAND: return SelectCommand(dialog, wParam, lParam);
    default: return FALSE;
    }
}
