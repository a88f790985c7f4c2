// The dialog templates of the tracker, in dialog units: About (1), step and time (2),
// station (3), file open (4), receive frequency (6) and satellite selection (7). Dialog 5 is
// the tracking dialog's, in TrackDialogTemplate.cpp. None of these dialogs has a caption:
// each is a popup with a dialog frame.
#include "resources/program/DialogIds.h"
#include "resources/program/ProgramResources.h"
#include "version/Version.h"
#include "win/Windows.h"

namespace {

// Without WS_CAPTION there is no title bar, so the DialogOf calls below pass nullptr as the title.
constexpr DWORD kDialogStyle = WS_POPUP | DS_MODALFRAME;
// A single-line Win32 edit without ES_AUTOHSCROLL takes only the text that fits its box, so the
// widths in the item tables limit what can be typed. The file name box spells out its own style to
// add the scrolling.
constexpr DWORD kEditStyle = ES_LEFT | WS_BORDER | WS_TABSTOP;
// WS_GROUP ends the group of the controls before it; the kButton items that follow join the new
// group, so the arrow keys go between the buttons. Enter presses this one while no other button
// has the focus.
constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

constexpr DialogItemTemplate kAboutItems[] = {
    {"static", kProgramResourceName, IDC_NONE, 6, 6, 16, 16, SS_ICON},
    // Narrower than the dialog, and as far from its right edge as from the left, so that it
    // stays centred without covering the icon.
    {"static", "PELIK", IDC_NONE, 24, 12, 97, 8, SS_CENTER},
    {"static", "Version " PELIK_VERSION ", " PELIK_RELEASE_DATE, IDC_NONE, 0, 26, 145, 8,
     SS_CENTER},
    {"static", "Written by the PELIK developers", IDC_NONE, 0, 44, 145, 8, SS_CENTER},
    {"static", "Rotator interface design:", IDC_NONE, 0, 58, 145, 8, SS_CENTER},
    {"static", "the PELIK developers", IDC_NONE, 0, 66, 145, 8, SS_CENTER},
    {"static", "Free software: copy, change and", IDC_NONE, 0, 84, 145, 8, SS_CENTER},
    {"static", "share it under the terms of the", IDC_NONE, 0, 92, 145, 8, SS_CENTER},
    {"static", "MIT licence; it has no warranty.", IDC_NONE, 0, 100, 145, 8, SS_CENTER},
    // The folder of the element, mode and station files, filled in as the dialog opens.
    {"static", "", IDC_ABOUT_FOLDER, 0, 114, 145, 8, SS_CENTER},
    {"button", "Ok", IDOK, 55, 127, 32, 14, kDefaultButton},
};

constexpr DialogItemTemplate kStepItems[] = {
    {"static", "Step Min", IDC_NONE, 11, 15, 33, 8, SS_LEFT},
    {"edit", "", IDC_STEP_MINUTES, 48, 13, 13, 12, kEditStyle},
    {"static", "Step Sec", IDC_NONE, 70, 15, 34, 8, SS_LEFT},
    {"edit", "", IDC_STEP_SECONDS, 106, 13, 13, 12, kEditStyle},
    {"static", "Day", IDC_NONE, 12, 42, 33, 8, SS_LEFT},
    {"edit", "", IDC_DAY, 28, 40, 13, 12, kEditStyle},
    {"static", "Month", IDC_NONE, 43, 42, 33, 8, SS_LEFT},
    {"edit", "", IDC_MONTH, 66, 40, 13, 12, kEditStyle},
    {"static", "Year", IDC_NONE, 84, 42, 18, 8, SS_LEFT},
    // Four digits and the caret: the year is shown in full.
    {"edit", "", IDC_YEAR, 102, 40, 22, 12, kEditStyle},
    {"static", "Hour", IDC_NONE, 8, 62, 33, 8, SS_LEFT},
    {"edit", "", IDC_HOUR, 28, 60, 13, 12, kEditStyle},
    {"static", "Min", IDC_NONE, 51, 62, 33, 8, SS_LEFT},
    {"edit", "", IDC_MINUTE, 66, 60, 13, 12, kEditStyle},
    {"static", "Sec", IDC_NONE, 90, 62, 14, 8, SS_LEFT},
    {"edit", "", IDC_SECOND, 106, 60, 13, 12, kEditStyle},
    {"button", "&Real Time", IDC_REAL_TIME, 10, 84, 47, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"button", "&Automatic", IDC_AUTOMATIC, 68, 84, 47, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"button", "OK", IDOK, 22, 106, 36, 14, kDefaultButton},
    {"button", "Cancel", IDCANCEL, 71, 106, 35, 14, kButton},
};

// The number fields are wide enough for a coordinate with all its digits. The time zone is
// the program's (the clock's), not the station's: its field is shown grayed.
constexpr DialogItemTemplate kStationItems[] = {
    {"static", "Station QTH", IDC_NONE, 0, 7, 120, 8, SS_CENTER},
    {"static", "Name:", IDC_NONE, 6, 30, 21, 8, SS_LEFT},
    {"static", "Longitude:", IDC_NONE, 6, 43, 42, 8, SS_LEFT},
    {"static", "Latitude:", IDC_NONE, 6, 57, 41, 8, SS_LEFT},
    {"static", "Height:", IDC_NONE, 6, 71, 31, 8, SS_LEFT},
    {"static", "Locator:", IDC_NONE, 6, 85, 42, 8, SS_LEFT},
    {"edit", "", IDC_STATION_NAME, 29, 27, 84, 12, kEditStyle},
    {"edit", "", IDC_STATION_LONGITUDE, 54, 41, 59, 12, kEditStyle},
    {"edit", "", IDC_STATION_LATITUDE, 54, 55, 59, 12, kEditStyle},
    {"edit", "", IDC_STATION_HEIGHT, 54, 69, 45, 12, kEditStyle},
    {"static", "m", IDC_NONE, 102, 72, 6, 8, SS_LEFT},
    {"edit", "", IDC_STATION_LOCATOR, 54, 83, 45, 12, kEditStyle},
    {"static", "Timezone:", IDC_STATION_TIMEZONE_LABEL, 6, 100, 36, 7, SS_LEFT | WS_DISABLED},
    {"edit", "+3", IDC_STATION_TIMEZONE, 54, 98, 21, 12, kEditStyle | WS_DISABLED},
    {"static", "h", IDC_STATION_TIMEZONE_UNIT, 78, 101, 9, 8, SS_LEFT | WS_DISABLED},
    {"button", "&Keep for the next start", IDC_STATION_KEEP, 6, 114, 108, 12,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {"button", "OK", IDOK, 23, 133, 32, 14, kDefaultButton},
    {"button", "Cancel", IDCANCEL, 66, 133, 32, 14, kButton},
};

// The list as wide as the dialog, for long names; the edit too, for paths. The buttons sit
// below the list.
constexpr DialogItemTemplate kFileOpenItems[] = {
    {"edit", "", IDC_FILE_NAME, 46, 2, 190, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {"listbox", "", IDC_FILE_LIST, 4, 30, 232, 82,
     LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"button", "&All files", IDC_FILE_ALL, 6, 117, 60, 12, BS_AUTOCHECKBOX | WS_TABSTOP},
    {"button", "Open", IDOK, 130, 116, 50, 14, kDefaultButton},
    {"button", "Cancel", IDCANCEL, 186, 116, 50, 14, kButton},
    // The folder's end tells "work" from "work/sub"; a long path loses its start.
    {"static", "", IDC_FILE_DIRECTORY, 4, 18, 232, 10, SS_LEFT | SS_NOPREFIX | SS_STARTELLIPSIS},
    {"static", "File name:", IDC_FILE_LABEL, 2, 4, 40, 10, SS_RIGHT},
};

// WS_GROUP on the first radio button and again on the edit box bounds the four choices, so the
// arrow keys stay among them. BS_RADIOBUTTON does not move its mark on a click: the dialog
// procedure has to check the chosen button and clear the others. The fourth button has no text
// because the edit box beside it stands as its label.
constexpr DialogItemTemplate kReceiveFrequencyItems[] = {
    {"button", "Receive Frequency", IDC_NONE, 4, 2, 93, 71, BS_GROUPBOX},
    {"button", "29  MHz ( 10 m )", IDC_BAND_10M, 12, 15, 80, 12,
     BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"button", "145 MHz ( 2 m )", IDC_BAND_2M, 11, 29, 80, 12, BS_RADIOBUTTON},
    {"button", "435 MHz ( 70 cm )", IDC_BAND_70CM, 11, 43, 80, 12, BS_RADIOBUTTON},
    {"button", "", IDC_OWN_BAND, 11, 57, 7, 12, BS_RADIOBUTTON},
    // Wide enough for a frequency such as "437.525" and the caret after it.
    {"edit", "", IDC_OWN_FREQUENCY, 20, 57, 34, 12, kEditStyle | WS_GROUP},
    {"static", "MHz", IDC_NONE, 58, 59, 13, 7, SS_LEFT},
    {"button", "Ok", IDOK, 38, 78, 24, 14, kDefaultButton},
};

constexpr DialogItemTemplate kSelectItems[] = {
    {"static", "Select satellites", IDC_NONE, 3, 5, 143, 10, SS_CENTER},
    {"static", "", IDC_NONE, 7, 15, 137, 1, SS_BLACKRECT},
    // Filled in its sorted order by the dialog, which keeps what each item stands for.
    {"listbox", "", IDC_SAT_LIST, 7, 33, 78, 97,
     LBS_MULTIPLESEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    // The filter stands above the list and follows it in the tab order, so that the dialog
    // opens with the list's keys (a letter moves the caret, Space toggles) as before.
    {"edit", "", IDC_SAT_FILTER, 7, 19, 78, 12, kEditStyle | WS_GROUP},
    {"static", "", IDC_SAT_COUNT, 7, 132, 140, 8, SS_LEFT},
    {"button", "OK", IDOK, 93, 32, 50, 14, kDefaultButton},
    {"button", "Cancel", IDCANCEL, 93, 52, 50, 14, kButton},
    {"button", "&Select all", IDC_SELECT_ALL, 93, 95, 50, 14, kButton},
    {"button", "&Clear all", IDC_CLEAR_ALL, 93, 115, 50, 14, kButton},
    {"static", "To select multiple satellites with", IDC_NONE, 7, 143, 145, 10, SS_LEFT},
    {"static", "MOUSE    : Ctrl+click", IDC_NONE, 20, 153, 132, 10, SS_LEFT},
    {"static", "KEYBOARD : Ctrl+arrow && space", IDC_NONE, 20, 163, 132, 10, SS_LEFT},
};

constexpr DialogTemplate kAboutDialogTemplate =
    DialogOf(kDialogStyle, 22, 17, 145, 151, nullptr, kAboutItems);
constexpr DialogTemplate kStepDialogTemplate =
    DialogOf(kDialogStyle, 55, 21, 130, 130, nullptr, kStepItems);
constexpr DialogTemplate kStationDialogTemplate =
    DialogOf(kDialogStyle, 33, 27, 120, 155, nullptr, kStationItems);
constexpr DialogTemplate kFileOpenDialogTemplate =
    DialogOf(kDialogStyle, 20, 20, 240, 134, nullptr, kFileOpenItems);
constexpr DialogTemplate kReceiveFrequencyDialogTemplate =
    DialogOf(kDialogStyle, 45, 38, 103, 100, nullptr, kReceiveFrequencyItems);
constexpr DialogTemplate kSelectDialogTemplate =
    DialogOf(kDialogStyle, 21, 14, 153, 179, nullptr, kSelectItems);

} // namespace

// A new dialog needs a number in DialogIds.h, an item table, a template and a row here; without
// the row it is never registered. MAKEINTRESOURCE carries the number in place of a name, so it
// must fit in 16 bits.
void RegisterDialogTemplates() {
    struct Entry {
        int number;
        const DialogTemplate* dialog;
    };
    const Entry entries[] = {
        {kAboutDialog, &kAboutDialogTemplate},
        {kStepDialog, &kStepDialogTemplate},
        {kStationDialog, &kStationDialogTemplate},
        {kFileOpenDialog, &kFileOpenDialogTemplate},
        {kReceiveFrequencyDialog, &kReceiveFrequencyDialogTemplate},
        {kSelectDialog, &kSelectDialogTemplate},
    };
    for (const Entry& entry : entries)
        RegisterTemplateResource(RT_DIALOG, MAKEINTRESOURCE(entry.number), entry.dialog);
}
