// The dialog manager's record of each dialog it made.
#pragma once

#include "win/Dialogs.h"

#include <vector>

// The dialog and menu managers' own names, kept apart from the program's.
namespace dlg {

struct DialogState {
    DLGPROC procedure = nullptr;
    std::vector<HWND> controls; // in template order: the order of Tab and of groups
    int result = 0;             // given to EndDialog
    bool ended = false;
    bool* modalDone = nullptr; // the flag a modal loop runs on; null for modeless dialogs
    HWND lastFocus = 0;        // the control to give the focus back to
    HWND initialFocus = 0;     // the control to focus (as by Tab) when the dialog first shows
    int defaultId = 0;         // set by DM_SETDEFID; 0 for the template's default button
};

// The record of a dialog window, or null when `dialog` is not one.
DialogState* FindDialog(HWND dialog);

// The dialog's controls in template order, then any others it has.
std::vector<HWND> DialogControls(HWND dialog);

// Gives the focus to a control as the keyboard does: an edit gets all its text selected.
void FocusControl(HWND control);

// The system font's base units, pixels: x per 4 dialog units across, y per 8 down.
struct BaseUnits {
    int x;
    int y;
};
BaseUnits DialogBaseUnits();
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

} // namespace dlg
