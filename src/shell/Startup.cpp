// Start-up, in the order of the steps: message queue, instance, single-instance test, the
// window classes, the main window with the station, the clock and the child windows, the
// satellites, then the message loop.
#include "shell/Startup.h"

#include <strings.h>

#include <cstdio>
#include <ctime>
#include <vector>

#include "data/SatelliteFile.h"
#include "data/SatelliteSet.h"
#include "data/SelectDialog.h"
#include "data/StationDialog.h"
#include "data/StationReport.h"
#include "display/DisplayHooks.h"
#include "display/InfoWindow.h"
#include "display/MapWindow.h"
#include "display/SatWindow.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "resources/program/ProgramResources.h"
#include "shell/AboutDialog.h"
#include "shell/Advance.h"
#include "shell/ClockWindow.h"
#include "shell/DataFolderStart.h"
#include "shell/MainWindow.h"
#include "shell/PassesDialog.h"
#include "shell/ReceiveFrequencyDialog.h"
#include "shell/ShellState.h"
#include "shell/StartOptions.h"
#include "shell/StepDialog.h"
#include "shell/UpdateWindow.h"
#include "state/AppState.h"
#include "state/ClassNames.h"
#include "state/ProgramMessages.h"
#include "tracking/RadioControl.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"
#include "win/backend/Backend.h"

namespace {

constexpr int kQueueSize = 70;        // messages
constexpr int kStartupFailed = 1;     // the exit status of a start that did not come up
constexpr int kMapProfileSize = 10;   // the profile's "Map" value, the NUL included
constexpr int kMapProfileLength = 3;  // letters: map, style, resolution
constexpr int kModelProfileSize = 16; // the profile's "Model" value, the NUL included
constexpr int kCursorArrowBackground = COLOR_WINDOW + 1;

struct ClassEntry {
    const char* suffix;
    UINT style;
    WNDPROC procedure;
    bool icon;
    HBRUSH background;
    bool menu;
    int extraBytes;
    int16_t errorCode;
};

// A start-up that fails says why in its box and on standard error, for whatever started the
// program from a terminal or a desktop entry's log. A run without a screen (headless) has its
// boxes on standard error already.
void StartupFailure(const char* text, const char* caption, UINT style) {
    if (CurrentBackend() != HeadlessBackend()) std::fprintf(stderr, "pelik: %s\n", text);
    MessageBox(0, text, caption, style);
}

void StartupFailureBox() {
    char caption[8];
    std::snprintf(caption, sizeof caption, "%d", shellState.startupError);
    StartupFailure(shellState.msgNoMemory, caption, MB_ICONEXCLAMATION);
}

void LoadTexts() {
    struct Text {
        UINT id;
        char* buffer;
    };
    const Text texts[] = {
        {IDS_APP_NAME, app.appName},
        {IDS_TITLE, shellState.titleTemplate},
        {IDS_NO_MEMORY, shellState.msgNoMemory},
        {IDS_BAD_FILE_NAME, app.msgBadFileName},
        {IDS_NOT_FOUND, app.msgNotFound},
        {IDS_CREATE_ERROR, shellState.msgCreateError},
        {IDS_TRACKING, app.msgTracking},
        {IDS_NO_MAP_MEMORY, shellState.msgNoMapMemory},
    };
    for (const Text& text : texts)
        LoadString(app.instance, text.id, text.buffer, kAppTextSize);
}

bool RegisterOneClass(const ClassEntry& entry) {
    char className[kClassNameSize];
    MakeClassName(className, entry.suffix);
    WNDCLASS windowClass = {};
    windowClass.style = entry.style;
    windowClass.lpfnWndProc = entry.procedure;
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = entry.extraBytes;
    windowClass.hInstance = app.instance;
    windowClass.hIcon = entry.icon ? LoadIcon(app.instance, app.appName) : HICON{};
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.hbrBackground = entry.background;
    windowClass.lpszMenuName = entry.menu ? app.appName : nullptr;
    windowClass.lpszClassName = className;
    return RegisterClass(&windowClass) != 0;
}

// Sets a display choice from the profile and moves its check mark, which the main window put
// on the built-in choice when it was created, to the item of the new choice.
void SetChoiceFromProfile(int16_t* choice, int16_t value) {
    const HMENU menu = GetMenu(app.mainWindow);
    CheckMenuItem(menu, static_cast<UINT>(*choice), MF_UNCHECKED);
    *choice = value;
    CheckMenuItem(menu, static_cast<UINT>(*choice), MF_CHECKED);
}

// The letters of the profile's "Map" value, upper case only; others leave the choice.
void ApplyMapProfile() {
    char value[kMapProfileSize] = {};
    GetProfileString(app.appName, "Map", "", value, kMapProfileSize);
    int length = 0;
    while (value[length] != '\0')
        ++length;
    if (length != kMapProfileLength) return;
    switch (value[0]) {
    case 'W': SetChoiceFromProfile(&app.mapChoice, IDM_WORLD); break;
    case 'E': SetChoiceFromProfile(&app.mapChoice, IDM_EUROPE); break;
    case 'N': SetChoiceFromProfile(&app.mapChoice, IDM_NAMERICA); break;
    case 'U': SetChoiceFromProfile(&app.mapChoice, IDM_USA); break;
    default: break;
    }
    switch (value[1]) {
    case 'S': SetChoiceFromProfile(&app.mapStyle, IDM_SIMPLE); break;
    case 'F': SetChoiceFromProfile(&app.mapStyle, IDM_FILLED); break;
    default: break;
    }
    switch (value[2]) {
    case 'L': SetChoiceFromProfile(&app.mapResolution, IDM_LORES); break;
    case 'M': SetChoiceFromProfile(&app.mapResolution, IDM_MEDRES); break;
    default: break;
    }
}

// The profile's "Night" (1 unless set to 0) and "Twilight" (0 unless set) values: the night
// side is shown from the start, its twilight band only when asked for.
void ApplyNightProfile() {
    app.showNight = GetProfileInt(app.appName, "Night", 1) != 0;
    app.showTwilight = GetProfileInt(app.appName, "Twilight", 0) != 0;
    CheckMenuItem(GetMenu(app.mainWindow), IDM_NIGHT, app.showNight ? MF_CHECKED : MF_UNCHECKED);
}

// The profile's "Model" value: "kepler" has two-line sets placed by the tracker's own model
// on the elements ELCONV would write for them; anything else leaves SGP4/SDP4.
void ApplyModelProfile() {
    char value[kModelProfileSize] = {};
    GetProfileString(app.appName, "Model", "", value, kModelProfileSize);
    app.twoLineModel = strcasecmp(value, "kepler") == 0 ? SAT_MODEL_KEPLER : SAT_MODEL_SGP4;
}

// What the parts below the shell ask of each other: a satellite window's double click opens the
// tracking dialog, a satellite window that goes reaches the dialog so that it is followed no
// longer, and the info strip shows the radio's status and is repainted when it changes.
void ConnectParts() {
    DisplayHooks display;
    display.openTrackDialog = OpenTrackDialog;
    display.satelliteClosing = ForgetTrackedSat;
    display.radioStatus = RadioStatusText;
    display.radioFrequencies = RadioTunedFrequencies;
    SetDisplayHooks(display);
    RadioHooks radio;
    radio.statusChanged = InvalidateInfo;
    SetRadioHooks(radio);
}

void MakeProcedureInstances() {
    app.enumSatProc = MakeProcInstance(ENUMSATWND, app.instance);
    shellState.aboutProc = MakeProcInstance(ABOUT, app.instance);
    shellState.stepDialogProc = MakeProcInstance(CHANGE_OPT_STEP, app.instance);
    app.trackDialogProc = MakeProcInstance(TRACKDLG, app.instance);
    shellState.stationDialogProc = MakeProcInstance(SETQTH, app.instance);
    shellState.selectDialogProc = MakeProcInstance(SELSATDLG, app.instance);
    shellState.recFreqDialogProc = MakeProcInstance(RECFREQDLG, app.instance);
}

} // namespace

int RegisterClasses() {
    LoadTexts();
    app.satVisibleBitmap = LoadBitmap(app.instance, "SatVisible");
    app.satNotVisibleBitmap = LoadBitmap(app.instance, "SatNotVisible");
    shellState.accelerators = LoadAccelerators(app.instance, app.appName);

    const auto windowColour = static_cast<HBRUSH>(kCursorArrowBackground);
    const ClassEntry classes[] = {
        {"Main", CS_BYTEALIGNCLIENT | CS_HREDRAW | CS_VREDRAW, MAINWNDPROC, true, 0, true, 0, 1},
        {"Map", CS_BYTEALIGNCLIENT | CS_HREDRAW | CS_VREDRAW, MAPWNDPROC, false, 0, false, 0, 1},
        {"Clock", CS_BYTEALIGNCLIENT, CLOCKWNDPROC, false, windowColour, false, 0, 2},
        {"Update", CS_BYTEALIGNCLIENT, UPDATEWNDPROC, false, windowColour, false, 0, 2},
        {"Sat", CS_BYTEALIGNCLIENT | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, SATWNDPROC, false,
         windowColour, false, kSatWindowExtraBytes, 3},
        {"Info", CS_BYTEALIGNCLIENT | CS_HREDRAW | CS_VREDRAW, INFOWNDPROC, false, windowColour,
         false, 0, 4},
    };
    for (const ClassEntry& entry : classes) {
        if (!RegisterOneClass(entry)) {
            shellState.startupError = entry.errorCode;
            return 0;
        }
    }
    ConnectParts();
    return 1;
}

int CreateChildWindows() {
    shellState.placeholderBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    ApplyMapProfile();
    ApplyNightProfile();

    char mapClass[kClassNameSize];
    char infoClass[kClassNameSize];
    MakeClassName(mapClass, "Map");
    MakeClassName(infoClass, "Info");
    app.mapWindow = CreateWindow(mapClass, "Map", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, app.mainWindow,
                                 0, app.instance, nullptr);
    app.infoWindow = CreateWindow(infoClass, "Info", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                  app.mainWindow, 0, app.instance, nullptr);
    if (app.mapWindow == 0 || app.infoWindow == 0) return 0;

    const HDC mapDC = GetDC(app.mapWindow);
    app.memoryDC = CreateCompatibleDC(mapDC);
    GetTextMetrics(mapDC, &app.systemMetrics);
    shellState.infoHeight = static_cast<int16_t>(
        3 * (app.systemMetrics.tmHeight + app.systemMetrics.tmExternalLeading));
    app.textFont = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
    SelectObject(mapDC, app.textFont);
    GetTextMetrics(mapDC, &app.textFontMetrics);
    SelectObject(app.memoryDC, app.textFont);
    ReleaseDC(app.mapWindow, mapDC);

    LayoutChildren();
    return 1;
}

int InitInstance(int showState) {
    char title[kAppTextSize];
    FillPlaceholder(shellState.titleTemplate, nullptr, title, kAppTextSize);
    char mainClass[kClassNameSize];
    MakeClassName(mainClass, "Main");
    const HWND mainWindow =
        CreateWindow(mainClass, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                     CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, app.instance, nullptr);
    if (mainWindow == 0) return 0;
    app.mainWindow = mainWindow;
    RECT client;
    GetClientRect(mainWindow, &client);
    shellState.clientSize = SIZE{static_cast<int16_t>(client.right - client.left),
                                 static_cast<int16_t>(client.bottom - client.top)};

    MakeProcedureInstances();
    if (shellState.recFreqDialogProc == nullptr) {
        shellState.startupError = 5;
        return 0;
    }
    LoadStationFileTold(nullptr);
    tzset();
    SetCurrentTimeSource(LayerTime);
    // The start options' time, where one was given and the clock holds it (one it cannot hold
    // is reported by the options); else the computer's. A system clock past January 2038
    // cannot be held: the program then starts at 1970.
    const bool atStartTime = shellState.hasStartTime && ClockSetTo(shellState.startTime);
    if (!atStartTime && !ClockSetNowChecked()) ClockSetTo(0);
    if (!CreateChildWindows()) return 0;
    ApplyModelProfile();
    if (!InitSatelliteSet()) return 0;
    ShowWindow(mainWindow, showState);
    UpdateWindow(mainWindow);
    return 1;
}

int StartTracker(HINSTANCE instance, HINSTANCE previousInstance, int showState) {
    app.instance = instance;
    if (previousInstance != 0) {
        StartupFailure("Only one PELIK can be run at a time", "PELIK: Error", MB_ICONHAND);
        return 0;
    }
    RegisterProgramResources();
    if (!RegisterClasses() || !InitInstance(showState)) {
        StartupFailureBox();
        return 0;
    }
    return 1;
}

namespace {

bool InDialog(HWND dialog, HWND window) {
    return dialog != 0 && (window == dialog || IsChild(dialog, window));
}

// The main window's Ctrl+letter keys act while a modeless dialog (tracking, Passes) has the
// focus, as a desktop program's shortcuts do in its tool windows. Only the character entries
// are offered: Tab and the other plain keys belong to the dialog's own keyboard.
bool DialogAccelerator(MSG* message) {
    if (message->message != WM_CHAR) return false;
    if (!InDialog(app.trackDialog, message->hwnd) && !InDialog(PassesDialogWindow(), message->hwnd))
        return false;
    return TranslateAccelerator(app.mainWindow, shellState.accelerators, message) != 0;
}

} // namespace

void PostStartupMessages() {
    if (app.satFileNotice[0] == '\0') return;
    // A box the user cannot read from a terminal's log is no use to whoever started the
    // program from one: a file that cannot be used is named there too.
    if (app.satFileFailed && CurrentBackend() != HeadlessBackend())
        std::fprintf(stderr, "pelik: %s\n", app.satFileNotice);
    PostMessage(app.mainWindow, WM_SAT_FILE_NOTICE, 0, 0);
}

void HandleLoopMessage(MSG* message) {
    if (DialogAccelerator(message)) return;
    if (app.trackDialog != 0 && IsDialogMessage(app.trackDialog, message)) return;
    if (PassesDialogMessage(message)) return;
    if (TranslateAccelerator(app.mainWindow, shellState.accelerators, message)) return;
    TranslateMessage(message);
    DispatchMessage(message);
}

int RunMessageLoop() {
    MSG message;
    while (GetMessage(&message, 0, 0, 0))
        HandleLoopMessage(&message);
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}

namespace {

// The first start shows every example satellite that no default set names yet, so that the
// map is alive from the first moment, and keeps them as the default set, so that the next
// start shows them too; the user's own choice, once saved, replaces it.
void ShowExamplesAtFirstStart() {
    if (!DataFolderInUse().examplesCopied || app.shownCount > 0) return;
    std::vector<SatId> every;
    for (int i = 0; i < SatCount() && i < kMaxShownSatellites; ++i)
        every.push_back(SatAt(i));
    SetShownSet(every);
    SaveDefaultSet();
}

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine,
            int showState) {
    (void)commandLine; // the start options come from the layer's argument list
    StartOptions options;
    const int parsed = ParseStartOptions(&options, LayerArgumentCount(), LayerArguments());
    if (parsed == kOptionsHelp) return 0;
    if (parsed == kOptionsWriteError) return 1;
    if (parsed != kOptionsOk) return kOptionsError;
    shellState.hasStartTime = options.hasTime;
    shellState.startTime = options.time;
    if (!SetMessageQueue(kQueueSize)) {
        StartupFailure("No space for Message Queue", "PELIK: Fatal Error", MB_ICONHAND);
        return kStartupFailed;
    }
    if (!StartTracker(instance, previousInstance, StartShowState(&options, showState)))
        return kStartupFailed;
    ShowExamplesAtFirstStart();
    const int finished = ApplyStartOptions(&options);
    if (finished != kKeepRunning) return finished;
    PostStartupMessages();
    // The first start shows the example satellites over the example station: the user is asked
    // for their own station at once, where someone can answer.
    // It is kept for the next start unless the user clears "Keep".
    if (DataFolderInUse().examplesCopied && CurrentBackend() != HeadlessBackend()) {
        CheckKeepAtNextOpening();
        PostMessage(app.mainWindow, WM_COMMAND, IDM_NEW_QTH, 0);
    }
    return RunMessageLoop();
}
