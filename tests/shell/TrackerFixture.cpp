/*
 * Runs the tracker inside a test process on virtual time and drives it by posted messages and
 * simulated input. Start writes the input files into a temporary directory, starts the headless
 * layer, then the tracker, then fits the window. The driving helpers finish with Pump, so handlers
 * have run before a test looks at the result. The working directory, environment variable, program
 * state and layer hooks belong to the whole process, so TearDown puts them back for the next test.
 */
#include "TrackerFixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data/SatelliteSet.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "model/TimeBase.h"
#include "shell/Commands.h"
#include "shell/MainWindow.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "state/AppState.h"
#include "support/TempFiles.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"
#include "win/user/Hooks.h"

// Epochs are two-digit year, day of year and fraction: 26350.41666667 is 16 December 2026, 10:00
// UTC, about 3.6 days before the default start. NOWHERE has a mean motion of 0 and lacks most
// other fields.
const char* const kFixtureElements = "Satellite:      ALPHA\n"
                                     "Catalog number: 11111\n"
                                     "Epoch time:     26350.41666667\n"
                                     "Element set:    101\n"
                                     "Inclination:    51.6412 deg\n"
                                     "RA of node:     123.4567 deg\n"
                                     "Eccentricity:   0.0004821\n"
                                     "Arg of perigee: 85.3021 deg\n"
                                     "Mean anomaly:   274.8934 deg\n"
                                     "Mean motion:    15.52012345 rev/day\n"
                                     "Decay rate:     1.2345e-04 rev/day^2\n"
                                     "Epoch rev:      11342\n"
                                     "\n"
                                     "Satellite:      BRAVO\n"
                                     "Catalog number: 22222\n"
                                     "Epoch time:     26348.71234567\n"
                                     "Element set:    202\n"
                                     "Inclination:    97.5213 deg\n"
                                     "RA of node:     58.9134 deg\n"
                                     "Eccentricity:   0.0011234\n"
                                     "Arg of perigee: 301.2245 deg\n"
                                     "Mean anomaly:   58.7811 deg\n"
                                     "Mean motion:    15.12345678 rev/day\n"
                                     "Decay rate:     1.876e-05 rev/day^2\n"
                                     "Epoch rev:      17654\n"
                                     "\n"
                                     "Satellite:      CHARLIE\n"
                                     "Catalog number: 33333\n"
                                     "Epoch time:     26345.10000000\n"
                                     "Element set:    303\n"
                                     "Inclination:    63.4210 deg\n"
                                     "RA of node:     211.8042 deg\n"
                                     "Eccentricity:   0.6985123\n"
                                     "Arg of perigee: 270.1543 deg\n"
                                     "Mean anomaly:   12.3456 deg\n"
                                     "Mean motion:    2.00612345 rev/day\n"
                                     "Decay rate:     -1.35e-06 rev/day^2\n"
                                     "Epoch rev:      10234\n"
                                     "\n"
                                     "Satellite:      NOWHERE\n"
                                     "Epoch time:     26345.10000000\n"
                                     "Inclination:    63.4210 deg\n"
                                     "Mean motion:    0 rev/day\n"
                                     "\n";

// Entries match the element sets by name; BRAVO has none. CHARLIE's 236-15 starts above its end,
// so it runs through the wrap at 256: phases 236 to 255, then 0 to 15.
const char* const kFixtureModes = "Satellite: ALPHA\n"
                                  "MaxPhase: 256\n"
                                  "Mode: FM (0-255) U: 145.990 D: 437.800\n"
                                  "\n"
                                  "Satellite: CHARLIE\n"
                                  "MaxPhase: 256\n"
                                  "Mode: Off (236-15)\n"
                                  "Mode: B (16-150) U: 435.350 D: 145.875 R\n"
                                  "\n";

const char* const kFixtureStation = "# test station\nHOME 10.0 45.0 120\n";

// A derived fixture calls this first, then changes profile, elements and the like, and only then
// calls Start, which reads them.
void TrackerTest::SetUp() {
    ResetProgramState(); // every test is a new run of the program
    directory = MakeTempDirectory("pelik-tracker");
    ASSERT_FALSE(directory.empty());
    previousDirectory = std::filesystem::current_path().string();
}

void TrackerTest::TearDown() {
    // A test may have closed the window itself, or never got it started.
    if (started && IsWindow(app.mainWindow)) {
        DestroyWindow(app.mainWindow);
        // Handles what the destruction left queued while the program state still exists.
        Pump();
    }
    ResetProgramState();
    HeadlessSetIdleHook({});
    SetMessageBoxObserver({});
    // Leave the directory before it is removed.
    std::filesystem::current_path(previousDirectory);
    RemoveTree(directory);
    unsetenv("PELIK_PROFILE");
}

bool TrackerTest::Start(HINSTANCE previousInstance) {
    WriteTextFile(directory + "/pelik.sat", elements);
    WriteTextFile(directory + "/pelik.mod", modes);
    WriteTextFile(directory + "/pelik.qth", station);
    WriteTextFile(directory + "/pelik.ini", profile);
    setenv("PELIK_PROFILE", (directory + "/pelik.ini").c_str(), 1);
    // Runs after the writes, so it can replace any of the files, and before the tracker reads
    // them.
    if (prepare != nullptr) prepare(directory);
    std::filesystem::current_path(directory);

    HeadlessStart(1024, 768);
    // Must precede StartTracker, so that the tracker's clock begins at this time.
    HeadlessSetEpoch(epoch);
    ClearMessageBoxLog();
    // Message boxes are answered at once; the log keeps them for the tests to read.
    SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
    started = StartTracker(HINSTANCE(1), previousInstance, showState) != 0;
    if (!started) return false;
    if (!night) ShowNightSide(app.mainWindow, false);
    // infoHeight is read after the start-up, so the map gets its mapHeight on top of the height
    // the tracker gave the info area.
    RECT frame = {0, 0, static_cast<int16_t>(clientWidth),
                  static_cast<int16_t>(mapHeight + shellState.infoHeight)};
    // Grows the client rectangle outwards for frame and menu, so left and top turn negative. With
    // a 4 pixel border, 0..760 becomes -4..764, and the difference gives the outer width, 768.
    AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLong(app.mainWindow, GWL_STYLE)), TRUE);
    SetWindowPos(app.mainWindow, 0, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    if (showStartupMessages) {
        // As the program does once its start options are applied.
        PostStartupMessages();
        Pump();
    }
    return true;
}

// Returns once the queue is empty rather than blocking. WM_QUIT is taken off the queue and ends
// the pump early, leaving later messages waiting.
void TrackerTest::Pump() {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return;
        HandleLoopMessage(&message);
    }
}

// Jumps from timer to timer instead of straight to the end, so handlers see the clock at the
// moment each timer falls due. Pumping before the check means a timer due exactly at the end is
// still handled.
void TrackerTest::RunFor(uint32_t ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        Pump();
        // Unsigned subtraction stays right when the tick count wraps past zero.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms) return;
        // No timer left within the remaining time: cover it in one jump.
        if (!HeadlessAdvanceToNextTimer(ms - elapsed)) {
            HeadlessAdvance(ms - elapsed);
            Pump();
            return;
        }
    }
}

void TrackerTest::Key(int virtualKey, WPARAM modifiers) {
    HeadlessKey(virtualKey, modifiers);
    Pump();
}

void TrackerTest::ClickWindow(HWND window, int x, int y) {
    POINT point = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    // Callers give client coordinates, while the simulated click takes screen ones.
    ClientToScreen(window, &point);
    HeadlessClick(point.x, point.y);
    Pump();
}

void TrackerTest::Choose(int command) {
    // A zero lParam marks the command as coming from a menu, not a control.
    PostMessage(app.mainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
    Pump();
}

HWND TrackerTest::Sat(const char* name) {
    return SatIcon(FindSat(name));
}

void TrackerTest::ShowSat(const char* name) {
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(ShowSatellite(FindSat(name))) << name;
    Pump();
}

void TrackerTest::HideSat(const char* name) {
    HideSatellite(FindSat(name));
    Pump();
}

int32_t TrackerTest::ClockTime() {
    // Reads the program's own clock, which can lag the virtual one between the tracker's steps.
    return ClockToSeconds(&programClock.brokenDown);
}

std::string TrackerTest::ReadProfile() {
    return ReadTextFile(directory + "/pelik.ini");
}
