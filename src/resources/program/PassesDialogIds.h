// The Passes window (PASSESDLG, src/shell/PassesDialog.cpp): its dialog number and control
// ids, shared by its template and its procedure. Compute (IDOK, 1) and Close (IDCANCEL, 2)
// come from the window layer. Its ids keep to 2048 to 2079.
#pragma once

constexpr int kPassesDialog = 2048; // dialog number, clear of the other dialogs' numbers

// The window class of the sky chart control, named by the template and registered by
// OpenPassesDialog.
constexpr const char* kPassSkyClass = "PassSky";

constexpr int IDC_PASSES_ALL = 2048;           // check box: every shown satellite, merged
constexpr int IDC_PASSES_DAYS = 2049;          // edit: days of passes, 1 to 10
constexpr int IDC_PASSES_MIN_ELEVATION = 2050; // edit: minimum elevation, degrees
constexpr int IDC_PASSES_COUNTDOWN = 2051;     // static: the next AOS or the LOS under way
constexpr int IDC_PASSES_HEADING = 2052;       // static: the list's column heading
constexpr int IDC_PASSES_LIST = 2053;          // list box: one pass a line
constexpr int IDC_PASSES_CHART = 2054;         // sky chart of the chosen pass
constexpr int IDC_PASSES_SAVE = 2055;          // button "Save..."
constexpr int IDC_PASSES_CHOSEN = 2056;        // static: the chosen pass's culmination
constexpr int IDC_PASSES_VISIBLE_ONLY = 2057;  // check box: only the passes that can be seen
constexpr int IDC_PASSES_ALERT_ALL = 2058;     // check box: alerts for every shown satellite
