// The template of the Passes window, in dialog units: a modeless window with a caption and a
// system menu, in the look of the tracking dialog. The list on the left takes a pass a line
// in the columns of its heading; the sky chart of the chosen pass stands on the right.
#include "resources/program/DialogIds.h"
#include "resources/program/PassesDialogIds.h"
#include "win/Windows.h"

namespace {

constexpr DWORD kPassesDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEditStyle = ES_LEFT | WS_BORDER | WS_TABSTOP;

constexpr DialogItemTemplate kPassesItems[] = {
    {"button", "&All shown satellites", IDC_PASSES_ALL, 4, 4, 92, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"static", "&Days:", IDC_NONE, 102, 6, 22, 10, SS_LEFT},
    {"edit", "1", IDC_PASSES_DAYS, 126, 4, 16, 12, kEditStyle},
    {"static", "Min. &elevation:", IDC_NONE, 150, 6, 62, 10, SS_LEFT},
    {"edit", "0", IDC_PASSES_MIN_ELEVATION, 214, 4, 20, 12, kEditStyle},
    {"button", "&Compute", IDOK, 240, 3, 36, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {"static", "", IDC_PASSES_COUNTDOWN, 4, 22, 350, 10, SS_LEFT | SS_NOPREFIX},
    // The heading is set by the window, in the columns of its lines.
    {"static", "", IDC_PASSES_HEADING, 4, 34, 370, 10, SS_LEFT | SS_NOPREFIX},
    // 89 characters of a line, the scroll bar and the border.
    {"listbox", "", IDC_PASSES_LIST, 4, 44, 370, 132,
     LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {kPassSkyClass, "", IDC_PASSES_CHART, 380, 4, 124, 124, WS_BORDER},
    {"static", "", IDC_PASSES_CHOSEN, 380, 132, 124, 27, SS_LEFT | SS_NOPREFIX}, // three lines
    {"button", "&Save...", IDC_PASSES_SAVE, 380, 160, 58, 15, BS_PUSHBUTTON | WS_TABSTOP},
    {"button", "Close", IDCANCEL, 446, 160, 58, 15, BS_PUSHBUTTON | WS_TABSTOP},
    {"button", "&Visible passes only", IDC_PASSES_VISIBLE_ONLY, 4, 180, 96, 12,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {"button", "Alert for all s&hown", IDC_PASSES_ALERT_ALL, 106, 180, 96, 12,
     BS_AUTOCHECKBOX | WS_TABSTOP},
};

constexpr DialogTemplate kPassesDialogTemplate =
    DialogOf(kPassesDialogStyle, 10, 20, 508, 196, "Passes", kPassesItems);

} // namespace

void RegisterPassesDialogTemplate() {
    RegisterTemplateResource(RT_DIALOG, MAKEINTRESOURCE(kPassesDialog), &kPassesDialogTemplate);
}
