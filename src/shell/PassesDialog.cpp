// The Passes window: the fields, the computation in slices, the list and its countdown, the
// double click that goes to a pass, saving the list, and the sky chart control.
//
// The list holds the passes of a window of time that starts at the program time of the last
// computation. The window is computed anew when its fields are taken (Compute, the check
// box), when the followed satellite changes, and when the program clock leaves the first
// hour of the window or goes back before it, so that the list always begins at the present.
#include "shell/PassesDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "data/FileOpenDialog.h"
#include "data/SatelliteSet.h"
#include "display/SatWindow.h"
#include "model/ModelPasses.h"
#include "model/Observer.h"
#include "model/TimeBase.h"
#include "resources/program/DialogIds.h"
#include "resources/program/PassesDialogIds.h"
#include "shell/Advance.h"
#include "shell/Alerts.h"
#include "shell/PassText.h"
#include "shell/PassVisibility.h"
#include "shell/ShellState.h"
#include "shell/SkyChart.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "state/ProgramParts.h"
#include "win/Windows.h"

namespace {

constexpr UINT WM_PASSES_SLICE = 1100; // the next slice of the computation; wParam its run
constexpr int kSatellitesPerSlice = 4; // a week of four satellites takes a few milliseconds
constexpr int kMinDays = 1;
constexpr int kMaxDays = 10;
constexpr double kLowestMinimum = -10; // deg: below, the horizon is no longer the sky's edge
constexpr double kHighestMinimum = 89; // deg
constexpr int kRefreshAfter = 3600;    // s of program time after the window's start
constexpr int kSecondsPerDay = 86400;
constexpr int kTrackPoints = 96; // points of the chart's track
constexpr int kLineSize = 256;
constexpr int kFieldSize = 48;
constexpr const char* kSaveCaption = "Save passes";

// A satellite the list was computed for.
struct ListedSat {
    SatId sat;               // its id in the catalogue
    char name[kSatNameSize]; // its name
};

struct PassRow {
    ListedSat satellite; // whose pass it is
    Pass pass;
    bool visible; // sunlit while the station is dark, at some moment (PassIsVisible)
};

struct PassesState {
    HWND dialog = 0;
    bool allShown = false;     // the check box
    bool visibleOnly = false;  // the check box: only the passes that can be seen
    int days = 1;              // the span of the window
    double minElevation = 0;   // deg
    std::vector<PassRow> rows; // the list, in AOS order
    int32_t start = 0;         // s since 1970 UTC, the window's start
    SatId followed = kNoSat;   // the satellite computed for, when not allShown
    int32_t shownTime = 0;     // the program time the countdown last showed
    int chosen = -1;           // the row the chart shows, -1 none
    bool computed = false;     // a computation has finished
    // The computation under way.
    unsigned run = 0;           // counts the computations begun; older slices are dropped
    std::vector<SatId> pending; // its satellites
    std::size_t next = 0;       // the next of them
    std::vector<PassRow> found; // its passes so far
    // The satellites of the list, each once, and those of the computation under way so far.
    std::vector<ListedSat> listed;
    std::vector<ListedSat> listing;
    // The chart's track of the chosen row, and the copy of its satellite's record that the
    // track and the present place are computed from.
    RecordPassContext chosenSat;
    bool chosenCopied = false;
    double trackAzimuth[kTrackPoints];
    double trackElevation[kTrackPoints];
    int trackCount = 0;
    char aosLabel[kFieldSize] = "";
    char losLabel[kFieldSize] = "";
};

constexpr PassesState& passes = programPart<PassesState>.value;

int32_t ProgramTime() {
    return ClockToSeconds(&programClock.brokenDown);
}

HWND Chart() {
    return GetDlgItem(passes.dialog, IDC_PASSES_CHART);
}

void SetLine(const char* text) {
    SetDlgItemText(passes.dialog, IDC_PASSES_COUNTDOWN, text);
}

// "hh:mm:ss" of a time of day, UTC.
void FormatClock(char* text, std::size_t size, double t) {
    FormatPassClock(text, size, t, TimeZoneOffset());
}

// One line of the list (and of the saved file), in the heading's columns.
void FormatRow(char* text, std::size_t size, const PassRow& row) {
    FormatPassRow(text, size, row.satellite.name, row.pass, row.visible, TimeZoneOffset());
}

// ---------------------------------------------------------------------------------------------
// The countdown line.

void ShowCountdown() {
    int32_t now = ProgramTime();
    passes.shownTime = now;
    if (!passes.computed || passes.next < passes.pending.size()) return; // the line shows progress
    char line[kLineSize];
    for (const PassRow& row : passes.rows) {
        if (row.pass.losTime <= now) continue;
        const bool inPass = row.pass.aosTime <= now;
        FormatPassCountdown(line, sizeof line, row.satellite.name, inPass,
                            (inPass ? row.pass.losTime : row.pass.aosTime) - now);
        SetLine(line);
        return;
    }
    std::snprintf(line, sizeof line, "No pass in the next %d day%s", passes.days,
                  passes.days == 1 ? "" : "s");
    SetLine(passes.rows.empty() && !passes.allShown && passes.followed == kNoSat
                ? "No satellite selected"
                : line);
}

// ---------------------------------------------------------------------------------------------
// The chart's track.

// Whether the satellite computed for is still loaded: loading another element file gives
// every satellite a new id, and an id is never given again.
bool SameSatellite(const ListedSat& listed) {
    return SatRecordOf(listed.sat) != nullptr;
}

// Whether every satellite of the list is still there, each looked at once however many
// passes it has.
bool ListValid() {
    for (const ListedSat& listed : passes.listed) {
        if (!SameSatellite(listed)) return false;
    }
    return true;
}

// Copies the record of `sat` into passes.chosenSat; false without one.
bool CopyChosenSat(SatId sat) {
    const SatRecord* record = SatRecordOf(sat);
    if (record == nullptr) return false;
    std::memcpy(&passes.chosenSat.copy, record, sizeof passes.chosenSat.copy);
    return true;
}

// Beneath the chart: the chosen pass's satellite and its culmination.
void ShowChosen() {
    char text[kLineSize] = "";
    if (passes.chosen >= 0) {
        const PassRow& r = passes.rows[static_cast<std::size_t>(passes.chosen)];
        char at[kFieldSize];
        FormatClock(at, sizeof at, r.pass.culminationTime);
        // The three lines beneath the chart hold the name as the list's column does.
        char name[kFieldSize];
        FormatPassName(name, sizeof name, r.satellite.name);
        std::snprintf(text, sizeof text, "%s: highest %.1f deg at %s, azimuth %.0f", name,
                      r.pass.maxElevation, at, r.pass.culminationAzimuth);
    }
    SetDlgItemText(passes.dialog, IDC_PASSES_CHOSEN, text);
}

void ChooseRow(int row) {
    passes.chosen = row >= 0 && row < static_cast<int>(passes.rows.size()) ? row : -1;
    passes.trackCount = 0;
    passes.chosenCopied = false;
    if (passes.chosen >= 0) {
        const PassRow& r = passes.rows[static_cast<std::size_t>(passes.chosen)];
        passes.chosenCopied = SameSatellite(r.satellite) && CopyChosenSat(r.satellite.sat);
        for (int i = 0; passes.chosenCopied && i < kTrackPoints; ++i) {
            double t = r.pass.aosTime + (r.pass.losTime - r.pass.aosTime) * i / (kTrackPoints - 1);
            SatView view;
            if (!RecordSatView(&passes.chosenSat, t, &view)) continue;
            passes.trackAzimuth[passes.trackCount] = view.azimuth;
            passes.trackElevation[passes.trackCount] = view.elevation;
            ++passes.trackCount;
        }
        FormatClock(passes.aosLabel, sizeof passes.aosLabel, r.pass.aosTime);
        FormatClock(passes.losLabel, sizeof passes.losLabel, r.pass.losTime);
    }
    ShowChosen();
    InvalidateRect(Chart(), nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Computing.

// Reads the fields; false, with the reason on the countdown line, for one out of range.
bool TakeFields() {
    char text[kFieldSize];
    GetDlgItemText(passes.dialog, IDC_PASSES_DAYS, text, kFieldSize);
    char* end = nullptr;
    long days = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || days < kMinDays || days > kMaxDays) {
        SetLine("Days: a whole number from 1 to 10");
        MessageBeep(0);
        return false;
    }
    GetDlgItemText(passes.dialog, IDC_PASSES_MIN_ELEVATION, text, kFieldSize);
    double minimum = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(minimum >= kLowestMinimum && minimum <= kHighestMinimum)) {
        SetLine("Min. elevation: degrees from -10 to 89");
        MessageBeep(0);
        return false;
    }
    passes.days = static_cast<int>(days);
    passes.minElevation = minimum;
    passes.allShown = IsDlgButtonChecked(passes.dialog, IDC_PASSES_ALL) == BST_CHECKED;
    passes.visibleOnly = IsDlgButtonChecked(passes.dialog, IDC_PASSES_VISIBLE_ONLY) == BST_CHECKED;
    return true;
}

void StartComputing() {
    ++passes.run;
    passes.pending.clear();
    passes.found.clear();
    passes.listing.clear();
    passes.next = 0;
    passes.start = ProgramTime();
    passes.followed = passes.allShown ? kNoSat : app.selectedSat;
    if (passes.allShown) {
        passes.pending.assign(app.shownSats, app.shownSats + app.shownCount);
    } else if (passes.followed != kNoSat) {
        passes.pending.push_back(passes.followed);
    }
    SetLine("Computing passes...");
    PostMessage(passes.dialog, WM_PASSES_SLICE, passes.run, 0);
}

void FillList() {
    HWND list = GetDlgItem(passes.dialog, IDC_PASSES_LIST);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    char line[kLineSize];
    for (const PassRow& row : passes.rows) {
        FormatRow(line, sizeof line, row);
        SendMessage(list, LB_ADDSTRING, 0, PointerToLParam(line));
    }
    if (!passes.rows.empty()) SendMessage(list, LB_SETCURSEL, 0, 0);
    ChooseRow(passes.rows.empty() ? -1 : 0);
}

// The window's title says when the elements of a listed satellite are more than a week old at
// the window's start: the passes of such elements may be minutes off.
void ShowElementsAge() {
    constexpr int64_t kSecondsPerWeek = 7 * 86400;
    int old = 0;
    std::vector<SatId> counted;
    for (const PassRow& row : passes.rows) {
        const SatRecord* record = SatRecordOf(row.satellite.sat);
        if (record == nullptr || record->elements.epochTime < 0) continue;
        if (int64_t{passes.start} - record->elements.epochTime <= kSecondsPerWeek) continue;
        if (std::find(counted.begin(), counted.end(), row.satellite.sat) != counted.end()) continue;
        counted.push_back(row.satellite.sat);
        ++old;
    }
    char title[kLineSize];
    if (old == 0)
        std::snprintf(title, sizeof title, "Passes");
    else
        std::snprintf(title, sizeof title,
                      "Passes - the elements of %d satellite%s are over 7 days old", old,
                      old == 1 ? "" : "s");
    SetWindowText(passes.dialog, title);
}

void FinishComputing() {
    std::stable_sort(
        passes.found.begin(), passes.found.end(),
        [](const PassRow& a, const PassRow& b) { return a.pass.aosTime < b.pass.aosTime; });
    passes.rows.swap(passes.found);
    passes.found.clear();
    passes.listed.swap(passes.listing);
    passes.listing.clear();
    passes.computed = true;
    FillList();
    ShowElementsAge();
    ShowCountdown();
}

void ComputeSatellite(SatId sat) {
    const SatRecord* record = SatRecordOf(sat);
    if (record == nullptr) return;
    std::vector<Pass> found;
    FindRecordPasses(record, passes.start,
                     double(passes.start) + double(passes.days) * kSecondsPerDay,
                     passes.minElevation, &found);
    PassRow row = {};
    row.satellite.sat = sat;
    std::snprintf(row.satellite.name, sizeof row.satellite.name, "%s", record->elements.name);
    passes.listing.push_back(row.satellite);
    // The moments of each pass are looked at on a copy, as the chart's track is.
    const auto context = std::make_unique<RecordPassContext>();
    std::memcpy(&context->copy, record, sizeof context->copy);
    for (const Pass& pass : found) {
        row.pass = pass;
        row.visible = PassIsVisible(context.get(), pass);
        if (passes.visibleOnly && !row.visible) continue;
        passes.found.push_back(row);
    }
}

BOOL ComputeSlice(WPARAM run) {
    if (run != passes.run) return TRUE; // a computation begun since has taken its place
    for (int i = 0; i < kSatellitesPerSlice && passes.next < passes.pending.size(); ++i)
        ComputeSatellite(passes.pending[passes.next++]);
    if (passes.next >= passes.pending.size()) {
        FinishComputing();
        return TRUE;
    }
    char line[kLineSize];
    std::snprintf(line, sizeof line, "Computing passes... %zu of %zu satellites", passes.next,
                  passes.pending.size());
    SetLine(line);
    PostMessage(passes.dialog, WM_PASSES_SLICE, passes.run, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Following the clock and the selection.

// Brings the list and the countdown up to the program clock and the selection.
void FollowClock() {
    int32_t now = ProgramTime();
    bool otherSat = (!passes.allShown && passes.followed != app.selectedSat) || !ListValid();
    bool outside =
        int64_t{now} < passes.start || int64_t{now} >= int64_t{passes.start} + kRefreshAfter;
    if (passes.computed && (otherSat || outside)) {
        StartComputing();
        return;
    }
    if (now != passes.shownTime) {
        ShowCountdown();
        InvalidateRect(Chart(), nullptr, TRUE);
    }
}

BOOL ClockTick(WPARAM timer) {
    if (timer != TIMER_PASSES) return FALSE;
    FollowClock();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Going to a pass.

// A pass of a satellite that is not shown while the map shows as many as it can is refused,
// and the clock stays where it is.
void GoToPass(int row) {
    if (row < 0 || row >= static_cast<int>(passes.rows.size())) return;
    const PassRow& r = passes.rows[static_cast<std::size_t>(row)];
    if (!SameSatellite(r.satellite)) return;
    int64_t target = static_cast<int64_t>(std::floor(r.pass.aosTime)) - kPassLeadSeconds;
    if (SatRecordOf(r.satellite.sat) == nullptr) return;
    if (!ShowSatellite(r.satellite.sat)) {
        ReportTooManyShown(passes.dialog, app.shownCount + 1);
        return;
    }
    app.realTime = 0;
    ClockSetTo(target);
    SelectSat(SatIcon(r.satellite.sat));
    SendMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
    // The clock now stands before the window's start: the list is computed anew from it, for
    // the satellite the double click selected.
    StartComputing();
}

// ---------------------------------------------------------------------------------------------
// Saving.

void SaveList() {
    char path[OFS_MAXPATHNAME] = {};
    // The save form asks before it lets a file that is there be replaced.
    if (FileSaveDialog(app.instance, passes.dialog, kFileOpenDialog, path, sizeof path, "*.txt",
                       kSaveCaption) == 0)
        return;
    std::FILE* out = std::fopen(path, "w");
    bool written = out != nullptr;
    if (written) {
        char line[kLineSize];
        char heading[kLineSize];
        GetDlgItemText(passes.dialog, IDC_PASSES_HEADING, heading, kLineSize);
        std::fprintf(out, "Passes over %s above %g degrees, %d day%s from ", station.name,
                     passes.minElevation, passes.days, passes.days == 1 ? "" : "s");
        BrokenDownTime from;
        ClockFromSeconds(&from, passes.start + TimeZoneOffset());
        std::fprintf(out, "%04d-%02d-%02d %02d:%02d:%02d UTC\n%s\n", from.year + 1900,
                     from.month + 1, from.day, from.hour, from.minute, from.second, heading);
        for (const PassRow& row : passes.rows) {
            FormatRow(line, sizeof line, row);
            std::fprintf(out, "%s\n", line);
        }
        written = std::ferror(out) == 0;
        written = std::fclose(out) == 0 && written;
    }
    if (!written)
        MessageBox(passes.dialog, "The list could not be written", kSaveCaption,
                   MB_OK | MB_ICONEXCLAMATION);
}

// ---------------------------------------------------------------------------------------------
// The dialog procedure's cases.

// The window opens on its defaults: a day of the selected satellite's passes above the
// horizon.
BOOL InitPasses(HWND dialog) {
    passes = PassesState{};
    passes.dialog = dialog;
    SetDlgItemText(dialog, IDC_PASSES_HEADING, PassListHeading());
    SetDlgItemInt(dialog, IDC_PASSES_DAYS, static_cast<UINT>(passes.days), FALSE);
    char text[kFieldSize];
    std::snprintf(text, sizeof text, "%g", passes.minElevation);
    SetDlgItemText(dialog, IDC_PASSES_MIN_ELEVATION, text);
    CheckDlgButton(dialog, IDC_PASSES_ALL, passes.allShown ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_PASSES_ALERT_ALL, AlertForAllShown() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_PASSES_VISIBLE_ONLY,
                   passes.visibleOnly ? BST_CHECKED : BST_UNCHECKED);
    if (SetTimer(dialog, TIMER_PASSES, kPassesPeriodMs) == 0)
        MessageBox(0, "No more timers available", nullptr, MB_ICONHAND);
    StartComputing();
    return TRUE;
}

void Recompute() {
    if (TakeFields()) StartComputing();
}

BOOL ListNotice(WORD code) {
    HWND list = GetDlgItem(passes.dialog, IDC_PASSES_LIST);
    int row = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (code == LBN_SELCHANGE) ChooseRow(row);
    if (code == LBN_DBLCLK) GoToPass(row);
    return TRUE;
}

BOOL PassesCommand(HWND dialog, WPARAM id, LPARAM lParam) {
    switch (id) {
    case IDOK: Recompute(); break;
    case IDCANCEL: DestroyWindow(dialog); break;
    case IDC_PASSES_ALL:
    case IDC_PASSES_VISIBLE_ONLY:
        if (HIWORD(lParam) == BN_CLICKED) Recompute();
        break;
    case IDC_PASSES_ALERT_ALL:
        if (HIWORD(lParam) == BN_CLICKED)
            SetAlertForAllShown(IsDlgButtonChecked(dialog, IDC_PASSES_ALERT_ALL) == BST_CHECKED);
        break;
    case IDC_PASSES_LIST: return ListNotice(HIWORD(lParam));
    case IDC_PASSES_SAVE: SaveList(); break;
    default: break;
    }
    return TRUE;
}

BOOL PassesDestroyed(HWND dialog) {
    KillTimer(dialog, TIMER_PASSES);
    ++passes.run;
    passes.dialog = 0;
    passes.rows.clear();
    passes.found.clear();
    passes.pending.clear();
    passes.listed.clear();
    passes.listing.clear();
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// The sky chart control.

void PaintChart(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    SkyTrack track = {};
    const SkyTrack* shown = nullptr;
    if (passes.chosen >= 0 && passes.trackCount > 0) {
        const PassRow& r = passes.rows[static_cast<std::size_t>(passes.chosen)];
        track = {passes.trackAzimuth,
                 passes.trackElevation,
                 passes.trackCount,
                 passes.aosLabel,
                 passes.losLabel,
                 false,
                 0,
                 0};
        int32_t now = ProgramTime();
        SatView view;
        if (now >= r.pass.aosTime && now <= r.pass.losTime && passes.chosenCopied &&
            RecordSatView(&passes.chosenSat, now, &view)) {
            track.hasPresent = true;
            track.presentAzimuth = view.azimuth;
            track.presentElevation = view.elevation;
        }
        shown = &track;
    }
    DrawSkyChart(dc, &area, shown);
    EndPaint(window, &paint);
}

LRESULT PASSSKYWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintChart(window); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// Registers the chart's class; a second registration, on a later opening, fails and leaves
// the first in place.
void RegisterChartClass() {
    WNDCLASS chartClass = {};
    chartClass.lpfnWndProc = PASSSKYWNDPROC;
    chartClass.hInstance = app.instance;
    chartClass.lpszClassName = kPassSkyClass;
    chartClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClass(&chartClass);
}

} // namespace

HWND OpenPassesDialog(HWND owner) {
    if (passes.dialog != 0) {
        BringWindowToTop(passes.dialog);
        return passes.dialog;
    }
    RegisterChartClass();
    return CreateDialog(app.instance, MAKEINTRESOURCE(kPassesDialog), owner, PASSESDLG);
}

HWND PassesDialogWindow() {
    return passes.dialog;
}

bool PassesDialogMessage(MSG* message) {
    if (passes.dialog == 0) return false;
    // Enter on a pass goes to it, as a double click does; elsewhere it is the dialog's Enter,
    // which computes.
    const HWND list = GetDlgItem(passes.dialog, IDC_PASSES_LIST);
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN && list != 0 &&
        message->hwnd == list) {
        GoToPass(static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)));
        return true;
    }
    return IsDialogMessage(passes.dialog, message);
}

void PassesClockMoved() {
    if (passes.dialog != 0) FollowClock();
}

BOOL PASSESDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return InitPasses(dialog);
    case WM_COMMAND: return PassesCommand(dialog, wParam, lParam);
    case WM_TIMER: return ClockTick(wParam);
    case WM_PASSES_SLICE: return ComputeSlice(wParam);
    case WM_CLOSE: DestroyWindow(dialog); return TRUE;
    case WM_DESTROY: return PassesDestroyed(dialog);
    default: return FALSE;
    }
}
