// The command handler: one function per command, reached through the table of DoCommand.
#include "shell/Commands.h"

#include "data/FileOpenDialog.h"
#include "data/SatelliteSet.h"
#include "data/StationReport.h"
#include "display/InfoWindow.h"
#include "display/SatWindow.h"
#include "model/Observer.h"
#include "model/Propagation.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "shell/ClockWindow.h"
#include "shell/UpdateWindow.h"
#include "shell/MainWindow.h"
#include "shell/PassesDialog.h"
#include "shell/ShellState.h"
#include "shell/SkyView.h"
#include "state/AppState.h"
#include "state/BusyCursor.h"
#include "state/ProgramMessages.h"
#include "tracking/RadioControl.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"

namespace {

constexpr int kFileNameSize = OFS_MAXPATHNAME; // the name the file dialog gives back: a path
// The element files users have: this program's own, NASA's two-line sets as they are fetched,
// and the same under the names other trackers give them.
constexpr const char* kElementFilePatterns = "*.sat;*.tle;*.txt;*.dat";

void RunDialog(HWND window, int number, DLGPROC procedure) {
    DialogBox(app.instance, MAKEINTRESOURCE(number), window, procedure);
}

void CloseChosenFile(int file) {
    if (file >= 0) _lclose(file);
}

// Lets the file dialog choose a file of `pattern` that is there, its name into `name` (room for
// kFileNameSize characters). The dialog's handle of the file is closed at once: the loaders
// read the file by its name, and may show a message box. Returns whether a file was chosen.
bool ChooseFile(HWND window, const char* pattern, char* name) {
    OFSTRUCT record = {};
    int file = -1;
    if (FileOpenDialog(app.instance, window, kFileOpenDialog, &record, &file, name, kFileNameSize,
                       pattern, app.appName) == 0)
        return false;
    CloseChosenFile(file);
    return true;
}

void LoadSatellitesCommand(HWND window) {
    char name[kFileNameSize] = {};
    if (ChooseFile(window, kElementFilePatterns, name)) ReloadSatelliteFile(name);
}

// A station moved by the user changes every satellite's view at once: the info strip and the
// rotator get the new azimuth and elevation now, not at the next step, and no Doppler is taken
// from a range to the old station.
void AfterStationChange(HWND window, const Station& before) {
    const bool moved = before.latitude != station.latitude ||
                       before.longitude != station.longitude || before.height != station.height;
    if (moved) {
        RestartDopplerSampling();
        SendMessage(window, WM_SAT_UPDATE, 0, 0);
    }
    RedrawMap();
}

void LoadStationCommand(HWND window) {
    char name[kFileNameSize] = {};
    if (!ChooseFile(window, "*.qth", name)) return;
    const Station before = station;
    LoadStationFileTold(name);
    AfterStationChange(window, before);
}

// Moves the check mark from the item `*choice` holds to `id`, stores `id`, and has the map
// rebuilt and the icons placed for it.
void SwitchChoice(HWND window, int16_t* choice, WPARAM id) {
    const HMENU menu = GetMenu(window);
    CheckMenuItem(menu, static_cast<UINT>(*choice), MF_UNCHECKED);
    *choice = static_cast<int16_t>(id);
    CheckMenuItem(menu, static_cast<UINT>(*choice), MF_CHECKED);
    RedrawMap();
    PostMessage(window, WM_SAT_REPOSITION, 0, 0);
}

void ClockCommand(HWND window) {
    const HMENU menu = GetMenu(window);
    if (shellState.clockShown) {
        CheckMenuItem(menu, IDM_CLOCK, MF_UNCHECKED);
        ShowClock(0);
    } else {
        CheckMenuItem(menu, IDM_CLOCK, MF_CHECKED);
        ShowClock(1);
    }
}

void SkyViewCommand(HWND window) {
    ShowSkyView(SkyViewWindow() == 0 ? 1 : 0);
    CheckMenuItem(GetMenu(window), IDM_SKY_VIEW, SkyViewWindow() != 0 ? MF_CHECKED : MF_UNCHECKED);
}

void RangeCircleCommand(HWND window) {
    app.showRangeCircle = !app.showRangeCircle;
    CheckMenuItem(GetMenu(window), IDM_RANGE_CIRCLE,
                  app.showRangeCircle ? MF_CHECKED : MF_UNCHECKED);
    RedrawMap();
}

// Day and night is kept in the profile as the user leaves it, for the next start.
void NightCommand(HWND window) {
    ShowNightSide(window, !app.showNight);
    WriteProfileString(app.appName, "Night", app.showNight ? "1" : "0");
}

void FootprintsCommand(HWND window) {
    app.showFootprints = !app.showFootprints;
    CheckMenuItem(GetMenu(window), IDM_FOOTPRINTS, app.showFootprints ? MF_CHECKED : MF_UNCHECKED);
    RedrawMap();
}

void StationDialogCommand(HWND window) {
    const Station before = station;
    RunDialog(window, kStationDialog, shellState.stationDialogProc);
    AfterStationChange(window, before);
}

void OrbitCommand() {
    app.drawOrbit = true;
    app.mapDirty = true;
    {
        const BusyCursor busy;
        InvalidateRect(app.mapWindow, nullptr, FALSE);
        UpdateWindow(app.mapWindow);
    }
    app.drawOrbit = false;
    app.mapDirty = true;
}

void ReceiveFrequencyCommand(HWND window) {
    RunDialog(window, kReceiveFrequencyDialog, shellState.recFreqDialogProc);
    InvalidateInfo();
}

// The popups' commands that stay off while the clock runs, their keys with them: each opens a
// modal dialog, whose loop lets the clock go on beneath it, or changes the clock or the
// satellite set that the running advance steps. The map choices, range circle, orbit, radio
// tuning, Passes, the clock window and Exit act while running: they only change what is
// shown or end the program, as the close button does.
constexpr uint16_t kStoppedOnlyCommands[] = {
    IDM_LOAD_SATELLITES, IDM_LOAD_QTH,     IDM_ABOUT,   IDM_SELECT,
    IDM_SAVE_DEFAULT,    IDM_STEP_OPTIONS, IDM_NEW_QTH, IDM_RECEIVE_FREQUENCY,
};

// Enables (running off) or grays (running on) the popups and the stopped-only commands, and
// Step! and Stop! the other way.
void SetMenuRunning(HWND window, bool running) {
    const HMENU menu = GetMenu(window);
    const UINT popups = running ? MF_GRAYED : MF_ENABLED;
    for (int position = kFirstPopupPosition; position <= kLastPopupPosition; ++position)
        EnableMenuItem(menu, static_cast<UINT>(position), MF_BYPOSITION | popups);
    for (const uint16_t command : kStoppedOnlyCommands)
        EnableMenuItem(menu, command, MF_BYCOMMAND | popups);
    EnableMenuItem(menu, IDM_STEP, MF_BYCOMMAND | (running ? MF_GRAYED : MF_ENABLED));
    EnableMenuItem(menu, IDM_STOP, MF_BYCOMMAND | (running ? MF_ENABLED : MF_GRAYED));
    DrawMenuBar(window);
}

void StepCommand(HWND window) {
    if (app.shownCount == 0) return;
    if (shellState.automatic) {
        SetMenuRunning(window, true);
        app.running = 1;
    }
    PostMessage(window, WM_ADVANCE, 0, 0);
}

void StopCommand(HWND window) {
    app.running = 0;
    KillTimer(window, TIMER_ADVANCE);
    MSG waiting;
    PeekMessage(&waiting, window, WM_TIMER, WM_TIMER, PM_REMOVE);
    SetMenuRunning(window, false);
}

// Whether Tab may select the shown satellite `id`: one with a position to show.
bool TabStop(SatId id) {
    const SatRecord* sat = SatRecordOf(id);
    return sat != nullptr && SatHasPosition(&sat->state);
}

// Selects the next shown satellite Tab may select after the selected one, in the set's order
// and round again; with nothing selected, the first.
void NextSatCommand() {
    const int count = app.shownCount;
    if (count < 2) return;
    int from = -1;
    for (int index = 0; index < count; ++index)
        if (app.selectedSat != kNoSat && app.shownSats[index] == app.selectedSat) from = index;
    for (int step = 1; step <= count; ++step) {
        const SatId id = app.shownSats[(from + step + count) % count];
        if (app.selectedSat != kNoSat && id == app.selectedSat) return;
        if (TabStop(id)) {
            SelectSat(SatIcon(id));
            return;
        }
    }
}

// Ctrl+T follows the selected satellite, or stops following it when the tracking dialog
// follows it already: the same key turns following on and off, wherever the focus is.
void TrackKeyCommand() {
    if (app.selectedSat == kNoSat) return;
    if (app.trackDialog != 0 && app.trackedSat == app.selectedSat) {
        PostMessage(app.trackDialog, WM_SAT_SELECT, 0, 0);
        return;
    }
    OpenTrackDialog();
    if (app.trackDialog == 0) return;
    PostMessage(app.trackDialog, WM_SAT_SELECT, 0, static_cast<LPARAM>(app.selectedSat));
    PostMessage(app.trackDialog, WM_SAT_UPDATE, 0, 0);
}

} // namespace

void ShowNightSide(HWND window, bool on) {
    app.showNight = on;
    CheckMenuItem(GetMenu(window), IDM_NIGHT, app.showNight ? MF_CHECKED : MF_UNCHECKED);
    InvalidateSatIcons();
    RedrawMap();
}

void DoCommand(HWND window, WPARAM id) {
    switch (id) {
    case IDM_LOAD_SATELLITES: LoadSatellitesCommand(window); break;
    case IDM_UPDATE_ELEMENTS: UpdateElementsCommand(window); break;
    case IDM_LOAD_QTH: LoadStationCommand(window); break;
    case IDM_ABOUT: RunDialog(window, kAboutDialog, shellState.aboutProc); break;
    case IDM_EXIT: PostMessage(window, WM_CLOSE, 0, 0); break;
    case IDM_SELECT: RunDialog(window, kSelectDialog, shellState.selectDialogProc); break;
    case IDM_SAVE_DEFAULT: SaveDefaultSet(); break;
    case IDM_WORLD:
    case IDM_EUROPE:
    case IDM_NAMERICA:
    case IDM_USA: SwitchChoice(window, &app.mapChoice, id); break;
    case IDM_SIMPLE:
    case IDM_FILLED: SwitchChoice(window, &app.mapStyle, id); break;
    case IDM_LORES:
    case IDM_MEDRES: SwitchChoice(window, &app.mapResolution, id); break;
    case IDM_NIGHT: NightCommand(window); break;
    case IDM_FOOTPRINTS: FootprintsCommand(window); break;
    case IDM_STEP_OPTIONS: RunDialog(window, kStepDialog, shellState.stepDialogProc); break;
    case IDM_CLOCK: ClockCommand(window); break;
    case IDM_RANGE_CIRCLE: RangeCircleCommand(window); break;
    case IDM_NEW_QTH: StationDialogCommand(window); break;
    case IDM_ORBIT: OrbitCommand(); break;
    case IDM_RECEIVE_FREQUENCY: ReceiveFrequencyCommand(window); break;
    case IDM_PASSES: OpenPassesDialog(window); break;
    case IDM_RADIO_TUNING: ToggleRadioTuning(); break;
    case IDM_SKY_VIEW: SkyViewCommand(window); break;
    case IDM_STEP: StepCommand(window); break;
    case IDM_STOP: StopCommand(window); break;
    case IDM_TRACK: OpenTrackDialog(); break;
    case IDM_NEXT_SAT: NextSatCommand(); break;
    case IDM_TRACK_KEY: TrackKeyCommand(); break;
    default: break;
    }
}
