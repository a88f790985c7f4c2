// The station dialog (SETQTH, dialog 3). The coordinates are shown with every digit they have,
// so that OK on an unchanged dialog leaves the station exactly where it was. Each field must
// hold one number within its range; a field that does not is named in a box, and the dialog
// stays open with that field's text selected. A locator typed in full fills the longitude and
// latitude with the centre of its cell. "Keep for the next start" writes the station into the
// station file read at start-up, keeping the file's other lines.
#include "data/StationDialog.h"

#include <cctype>
#include <string>

#include "data/Locator.h"
#include "data/StationFile.h"
#include "data/StationKeep.h"
#include "state/ProgramParts.h"
#include "data/StationReport.h"
#include "data/StationValues.h"
#include "model/Observer.h"
#include "resources/program/DialogIds.h"
#include "win/Windows.h"

namespace {

constexpr const char* kFieldCaption = "PELIK: Station";
// The most characters a number field takes: more than any coordinate with all its digits.
constexpr int kNumberFieldLimit = 40;
constexpr int kNumberFieldSize = kNumberFieldLimit + 1;
constexpr int kLocatorFieldSize = kLongestLocator + 1;

void ShowNumber(HWND dialog, int id, double value) {
    SetDlgItemText(dialog, id, StationNumberText(value).c_str());
}

// Whether the next opening starts with "Keep for the next start" checked: the first start asks
// for the user's own station, which is meant to stay.
struct StationDialogState {
    bool keepChecked = false;
};
constexpr StationDialogState& stationDialog = programPart<StationDialogState>.value;

BOOL FillStationFields(HWND dialog) {
    SetDlgItemText(dialog, IDC_STATION_NAME, station.name);
    if (stationDialog.keepChecked) CheckDlgButton(dialog, IDC_STATION_KEEP, BST_CHECKED);
    stationDialog.keepChecked = false;
    for (int id : {IDC_STATION_LONGITUDE, IDC_STATION_LATITUDE, IDC_STATION_HEIGHT})
        SendDlgItemMessage(dialog, id, EM_LIMITTEXT, kNumberFieldLimit, 0);
    SendDlgItemMessage(dialog, IDC_STATION_LOCATOR, EM_LIMITTEXT, kLongestLocator, 0);
    ShowNumber(dialog, IDC_STATION_LONGITUDE, station.longitude);
    ShowNumber(dialog, IDC_STATION_LATITUDE, station.latitude);
    ShowNumber(dialog, IDC_STATION_HEIGHT, station.height);
    return TRUE;
}

// Tells what is wrong with a field and gives it the focus with its text selected, for the
// user to type over.
void RefuseField(HWND dialog, int id, const std::string& problem) {
    std::string text = problem + ".";
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    MessageBox(dialog, text.c_str(), kFieldCaption, MB_ICONEXCLAMATION);
    const HWND field = GetDlgItem(dialog, id);
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

bool ReadField(HWND dialog, int id, StationValue which, double* value) {
    char text[kNumberFieldSize];
    GetDlgItemText(dialog, id, text, sizeof text);
    std::string problem;
    if (ReadStationValue(which, text, value, &problem)) return true;
    RefuseField(dialog, id, problem);
    return false;
}

// The locator field's text with the blanks around it dropped.
std::string LocatorText(HWND dialog) {
    char text[kLocatorFieldSize + 1];
    GetDlgItemText(dialog, IDC_STATION_LOCATOR, text, sizeof text);
    std::string locator = text;
    const std::size_t first = locator.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return locator.substr(first, locator.find_last_not_of(" \t") - first + 1);
}

// A locator typed in full places the station at the centre of its cell.
void FollowLocator(HWND dialog) {
    double longitude = 0;
    double latitude = 0;
    if (!LocatorCentre(LocatorText(dialog).c_str(), &longitude, &latitude)) return;
    ShowNumber(dialog, IDC_STATION_LONGITUDE, longitude);
    ShowNumber(dialog, IDC_STATION_LATITUDE, latitude);
}

// Reads every field into `read`; false, with the first field that does not read refused.
bool ReadStationFields(HWND dialog, Station* read) {
    *read = station;
    // The name has the station's room: a name of 19 characters, as a station file gives,
    // stays whole through an unchanged dialog.
    GetDlgItemText(dialog, IDC_STATION_NAME, read->name, kStationNameSize);
    const std::string locator = LocatorText(dialog);
    double unused = 0;
    if (!locator.empty() && !LocatorCentre(locator.c_str(), &unused, &unused)) {
        RefuseField(dialog, IDC_STATION_LOCATOR,
                    "\"" + locator +
                        "\" is no Maidenhead locator: two letters A to R, two digits, then "
                        "pairs of letters and digits, 4 to 10 characters, such as JO65hq");
        return false;
    }
    return ReadField(dialog, IDC_STATION_LONGITUDE, StationValue::kLongitude, &read->longitude) &&
           ReadField(dialog, IDC_STATION_LATITUDE, StationValue::kLatitude, &read->latitude) &&
           ReadField(dialog, IDC_STATION_HEIGHT, StationValue::kHeight, &read->height);
}

// Writes the station into the station file when the user asked to keep it; a station that
// cannot be kept is told and the dialog stays open, so that nothing typed is lost.
bool KeepIfAsked(HWND dialog, const Station& read) {
    if (IsDlgButtonChecked(dialog, IDC_STATION_KEEP) == 0) return true;
    std::string problem;
    if (!CanKeepStation(read, &problem)) {
        RefuseField(dialog, IDC_STATION_NAME, problem);
        return false;
    }
    if (KeepStation(StartStationFilePath().c_str(), read, &problem)) return true;
    TellStationProblem(dialog, problem,
                       "The station is not kept; clear \"Keep for the next start\" to use it "
                       "until the program ends.");
    return false;
}

void TakeStationFields(HWND dialog) {
    Station read{};
    if (!ReadStationFields(dialog, &read) || !KeepIfAsked(dialog, read)) return;
    station = read;
    SetStation(&station);
    EndDialog(dialog, 1);
}

BOOL StationCommand(HWND dialog, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case IDOK: TakeStationFields(dialog); break;
    case IDCANCEL: EndDialog(dialog, 1); break;
    case IDC_STATION_LOCATOR:
        if (HIWORD(lParam) == EN_CHANGE) FollowLocator(dialog);
        break;
    default: break;
    }
    return TRUE;
}

} // namespace

BOOL SETQTH(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return FillStationFields(dialog);
    case WM_COMMAND: return StationCommand(dialog, wParam, lParam);
    default: return FALSE;
    }
}

void CheckKeepAtNextOpening() {
    stationDialog.keepChecked = true;
}
