// A dialog with every kind of control, for the tests and the screenshots.
#pragma once

#include "win/Windows.h"

// One dialog template that puts text, edit, list, button and scroll bar controls side by side,
// with the ids by which a dialog procedure fills and reads them.
constexpr int kSampleName = 101;
constexpr int kSampleList = 102;
constexpr int kSampleCheck = 103;
// The three radio ids have to stay consecutive, because CheckRadioButton takes the first and last
// of a range and clears the others in it.
constexpr int kSampleRadio1 = 104;
constexpr int kSampleRadio2 = 105;
constexpr int kSampleRadio3 = 106;
constexpr int kSampleScroll = 107;
constexpr int kSampleVScroll = 108;
constexpr int kSampleValue = 109;
constexpr int kSampleApply = 110;

// Each row gives class, text, id, x, y, width, height and style, in dialog units. Items that need
// no lookup have the id -1. WS_GROUP on the first radio button opens its group, and the one on the
// check box ends it. A double ampersand shows as a single one.
inline constexpr DialogItemTemplate kSampleItems[] = {
    {"static", "Sample dialog", -1, 0, 4, 200, 8, SS_CENTER},
    {"static", "", -1, 8, 14, 184, 1, SS_BLACKRECT},
    {"static", "&Name:", -1, 8, 22, 30, 8, SS_LEFT},
    {"edit", "Station", kSampleName, 40, 20, 80, 12,
     ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {"listbox", "", kSampleList, 8, 38, 70, 52,
     LBS_SORT | LBS_MULTIPLESEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {"button", "Band", -1, 86, 34, 62, 50, BS_GROUPBOX},
    {"button", "&2 m", kSampleRadio1, 92, 44, 50, 12, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {"button", "7&0 cm", kSampleRadio2, 92, 56, 50, 12, BS_AUTORADIOBUTTON},
    {"button", "&10 m", kSampleRadio3, 92, 68, 50, 12, BS_AUTORADIOBUTTON},
    {"button", "&Tilted", kSampleCheck, 152, 38, 44, 12, BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {"scrollbar", "", kSampleVScroll, 170, 54, 8, 40, SBS_VERT},
    {"scrollbar", "", kSampleScroll, 8, 96, 140, 8, SBS_HORZ},
    {"static", "+5", kSampleValue, 152, 96, 20, 8, SS_RIGHT},
    {"static", "KEYBOARD : Ctrl+arrow && space", -1, 8, 108, 184, 8, SS_LEFT},
    {"button", "OK", IDOK, 20, 122, 44, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {"button", "Cancel", IDCANCEL, 78, 122, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {"button", "&Apply", kSampleApply, 136, 122, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
};

// The rows above fit the 200 by 142 area: the lowest buttons end at 122 + 14 = 136.
inline constexpr DialogTemplate kSampleDialog =
    DialogOf(WS_POPUP | WS_CAPTION | WS_SYSMENU, 20, 20, 200, 142, "Sample", kSampleItems);
