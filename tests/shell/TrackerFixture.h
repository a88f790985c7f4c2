// A running tracker on the headless backend, for end-to-end tests: a private working
// directory with small element, mode and station files, a private profile, and the program
// started the way its entry starts it. The tests then drive it as a person would: clicks on
// icons, keys, menu choices.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "win/Types.h"
#include "win/User.h"
#include "win/backend/Headless.h"

// 2026-12-20 00:00:00 UTC: the time of the virtual clock at start.
constexpr int64_t kFixtureEpoch = 1797724800;

// Three satellites in low and high orbits, and one whose elements define no orbit.
extern const char* const kFixtureElements;
extern const char* const kFixtureModes;
extern const char* const kFixtureStation;

class TrackerTest : public ::testing::Test {
  protected:
    // What a test may change before StartTracker runs.
    std::string profile;                     // the profile file's content
    std::string elements = kFixtureElements; // pelik.sat
    std::string modes = kFixtureModes;       // pelik.mod
    std::string station = kFixtureStation;   // pelik.qth
    int clientWidth = 760;                   // pixels of the main window's client area
    int mapHeight = 380;                     // pixels of the map window
    int64_t epoch = kFixtureEpoch;           // s since 1970 UTC on the layer's clock at start
    int showState = SW_SHOWNORMAL;           // how the main window is first shown
    // Start shows the start-up box, as the program's entry does once the start options are
    // applied; false leaves that to the test, which may apply options first.
    bool showStartupMessages = true;
    // The night side as the profile gives it; false takes it off as soon as the tracker has
    // started, so that the pictures the tests look at are the map's alone.
    bool night = false;
    // Called with the working directory once the files are written, before the start: to
    // make pelik.sat something else than a small file.
    void (*prepare)(const std::string& directory) = nullptr;

    void SetUp() override;
    void TearDown() override;

    // Writes the files, starts the layer and the tracker, and sizes the main window so that
    // the map is clientWidth x mapHeight. Returns whether the start-up succeeded.
    bool Start(HINSTANCE previousInstance = 0);

    // Handles every waiting message as the program's loop does.
    void Pump();
    // Lets `ms` of virtual time pass, handling every message and timer on the way.
    void RunFor(uint32_t ms);

    // A key, a click or a double click, then Pump.
    void Key(int virtualKey, WPARAM modifiers = 0);
    void ClickWindow(HWND window, int x, int y);
    // A menu choice, as the menu sends it.
    void Choose(int command);

    // The icon of the loaded satellite `name`, or 0 when it is not shown (or not loaded).
    HWND Sat(const char* name);
    // Shows a loaded satellite as the selection dialog does.
    void ShowSat(const char* name);
    // Takes a shown satellite off the map as the selection dialog does.
    void HideSat(const char* name);
    // The clock's computing time, seconds since 1970 UTC.
    int32_t ClockTime();
    std::string ReadProfile();

    std::string directory;
    std::string previousDirectory;
    bool started = false;
};
