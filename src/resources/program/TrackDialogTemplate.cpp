// The template of the tracking dialog (5), in dialog units: a small modeless window with a
// caption and a system menu, which TRACKDLG (src/tracking/TrackDialog.cpp) drives. Its
// caption is set anew to "Tracking " and the followed satellite's name while it is open.
// The azimuth and elevation edits hold the widest directions, "-179.9" and "359.9".
#include "resources/program/DialogIds.h"
#include "resources/program/TrackDialogIds.h"
#include "win/Windows.h"

namespace {

constexpr DWORD kTrackDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEditStyle = ES_LEFT | WS_BORDER | WS_TABSTOP;

constexpr DialogItemTemplate kTrackItems[] = {
    {"button", "Ant. Status:", IDC_NONE, 5, 3, 62, 50, BS_GROUPBOX},
    {"static", "", IDC_TRACK_STATUS, 7, 14, 58, 36, SS_LEFT},
    {"static", "", IDC_TRACK_SET, 5, 101, 105, 8, SS_LEFT},
    {"static", "", IDC_TRACK_IS, 5, 110, 105, 8, SS_LEFT},
    {"static", "", IDC_TRACK_FAULT, 5, 119, 105, 16, SS_LEFT},
    {"static", "", IDC_NONE, 0, 137, 115, 1, SS_BLACKRECT},
    {"static", "Elevation", IDC_NONE, 73, 5, 39, 10, SS_LEFT},
    {"static", "Azimuth", IDC_NONE, 5, 61, 31, 9, SS_LEFT},
    {"edit", "", IDC_TRACK_ELEVATION, 68, 15, 28, 12, kEditStyle},
    {"edit", "", IDC_TRACK_AZIMUTH, 36, 59, 28, 13, kEditStyle},
    {"static", "", IDC_TRACK_AZ_OFFSET, 66, 61, 12, 7, SS_LEFT},
    {"static", "", IDC_TRACK_EL_OFFSET, 73, 31, 13, 9, SS_LEFT},
    {"scrollbar", "", IDC_TRACK_ELEVATION_BAR, 99, 15, 7, 66, SBS_VERT | WS_TABSTOP},
    {"scrollbar", "", IDC_TRACK_AZIMUTH_BAR, 5, 74, 84, 7, SBS_HORZ | WS_TABSTOP},
    {"button", "TILTED", IDC_TRACK_TILTED, 41, 86, 47, 12, BS_CHECKBOX | WS_TABSTOP},
    {"button", "OK", IDOK, 27, 145, 25, 15, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {"button", "End", IDCANCEL, 62, 145, 25, 15, BS_PUSHBUTTON | WS_TABSTOP},
    // Beneath the others, so that they stay where users know them.
    {"button", "Sun", IDC_TRACK_SUN, 27, 164, 25, 13, BS_PUSHBUTTON | WS_TABSTOP},
    {"button", "Moon", IDC_TRACK_MOON, 62, 164, 25, 13, BS_PUSHBUTTON | WS_TABSTOP},
};

constexpr DialogTemplate kTrackDialogTemplate =
    DialogOf(kTrackDialogStyle, 41, 42, 115, 182, "Tracking ", kTrackItems);

} // namespace

void RegisterTrackDialogTemplate() {
    RegisterTemplateResource(RT_DIALOG, MAKEINTRESOURCE(kTrackDialog), &kTrackDialogTemplate);
}
