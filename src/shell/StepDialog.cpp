// The step and time dialog (CHANGE_OPT_STEP, dialog 2): the step of the program clock, real
// time or simulation, continuous or single stepping, and the date and time of the
// simulation. "&Automatic" takes effect as soon as it is clicked, also when the dialog is
// then cancelled; everything else on OK.
#include "shell/StepDialog.h"

#include <string>

#include "model/TimeBase.h"
#include "resources/program/DialogIds.h"
#include "shell/DialogFieldText.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "win/Windows.h"

namespace {

constexpr int32_t kBaseYear = 1900; // the clock counts years from it

int16_t CheckMark(UINT state) {
    return state == BST_CHECKED ? 1 : 0;
}

void ShowField(HWND dialog, int id, int value) {
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), FALSE);
}

BOOL FillStepFields(HWND dialog) {
    CheckDlgButton(dialog, IDC_REAL_TIME, app.realTime ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_AUTOMATIC, shellState.automatic ? BST_CHECKED : BST_UNCHECKED);
    const BrokenDownTime& now = programClock.brokenDown;
    ShowField(dialog, IDC_STEP_MINUTES, app.stepMinutes);
    ShowField(dialog, IDC_STEP_SECONDS, app.stepSeconds);
    ShowField(dialog, IDC_DAY, now.day);
    ShowField(dialog, IDC_MONTH, now.month + 1);
    ShowField(dialog, IDC_YEAR, now.year + kBaseYear); // the year in full: 2027
    ShowField(dialog, IDC_HOUR, now.hour);
    ShowField(dialog, IDC_MINUTE, now.minute);
    ShowField(dialog, IDC_SECOND, now.second);
    return TRUE;
}

void TakeAutomatic(HWND dialog) {
    shellState.automatic = CheckMark(IsDlgButtonChecked(dialog, IDC_AUTOMATIC));
}

// Takes the step, and in simulation the typed date and time, when every field reads; a field
// that does not is named in a box and the dialog stays open with nothing taken.
void TakeStepFields(HWND dialog) {
    const StepTexts texts = {
        DialogFieldText(dialog, IDC_STEP_MINUTES), DialogFieldText(dialog, IDC_STEP_SECONDS),
        DialogFieldText(dialog, IDC_DAY),          DialogFieldText(dialog, IDC_MONTH),
        DialogFieldText(dialog, IDC_YEAR),         DialogFieldText(dialog, IDC_HOUR),
        DialogFieldText(dialog, IDC_MINUTE),       DialogFieldText(dialog, IDC_SECOND)};
    const bool realTime = IsDlgButtonChecked(dialog, IDC_REAL_TIME) == BST_CHECKED;
    StepEntry entry;
    entry.clockSeconds = programClock.clockSeconds;
    FieldRefusal refusal;
    if (!ReadStepEntry(texts, realTime, TimeZoneOffset(), &entry, &refusal)) {
        ShowFieldRefusal(dialog, refusal);
        return;
    }
    app.realTime = realTime ? 1 : 0;
    TakeAutomatic(dialog);
    app.stepMinutes = entry.stepMinutes;
    app.stepSeconds = entry.stepSeconds;
    if (app.realTime) {
        ClockSetNow();
    } else {
        programClock.clockSeconds = entry.clockSeconds;
        ClockFromSeconds(&programClock.brokenDown, programClock.clockSeconds);
    }
    PostMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
    EndDialog(dialog, 1);
}

BOOL StepCommand(HWND dialog, WPARAM id) {
    switch (id) {
    case IDOK: TakeStepFields(dialog); break;
    case IDCANCEL: EndDialog(dialog, 1); break;
    case IDC_AUTOMATIC: TakeAutomatic(dialog); break;
    default: break;
    }
    return TRUE;
}

} // namespace

BOOL CHANGE_OPT_STEP(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return FillStepFields(dialog);
    case WM_COMMAND: return StepCommand(dialog, wParam);
    default: return FALSE;
    }
}
