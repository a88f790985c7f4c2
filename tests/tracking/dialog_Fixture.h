// The tracking dialog in a running tracker on the headless backend, driven as a person would:
// the menu, Ctrl+T or a double click on a satellite opens it; clicks on the arrows and page
// areas of its scroll bars, typing into its edits, the check box and its buttons work it.
//
// What the rotator is told is seen through an axis interface of the test's own (AxisDouble),
// which keeps every position commanded, or through the simulated interface.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "TrackerFixture.h"
#include "tracking/RotatorBackend.h"
#include "tracking/TrackDialog.h"
#include "win/Types.h"

// An axis interface that takes every command and keeps it.
struct AxisDouble {
    bool present = true;             // a rotator is connected on both axes
    int16_t readBack[2] = {-1, -1};  // degrees that reading back gives, per axis
    std::vector<double> commands[2]; // every position commanded, degrees, per axis, in order
    int sends = 0;                   // times the targets were sent
    std::vector<double> plan;        // degrees, the last pass the rotator was told
    int plans = 0;                   // passes told
    bool closed = false;             // the interface was closed
    double threshold = 0;            // degrees a target moves before it is sent; 0: none
    bool hasStops = false;           // azimuth end stops at `low` and `high`, degrees
    double low = 0;
    double high = 360;
};

Rotator AxisDoubleRotator(AxisDouble* rotator);

// Where a scroll bar is clicked.
enum class BarPart : uint8_t { LINE_UP, PAGE_UP, PAGE_DOWN, LINE_DOWN };

class TrackDialogTest : public TrackerTest {
  protected:
    void TearDown() override;

    // The dialog's next opening gets `rotator` (nullptr: the profile's setting again), which
    // lives as long as the fixture: a member of it, or one NewDouble gave.
    void UseDouble(AxisDouble* rotator);
    // A double owned by the fixture: the dialog, still open when a test ends, is closed in
    // TearDown and talks to its rotator then, after the test's own locals are gone.
    AxisDouble& NewDouble();
    void UseInterface(Rotator rotator);

    static HWND Dialog();
    static HWND Item(int id);
    static std::string ItemText(int id);
    static std::string Caption();
    static bool Checked(int id);

    // A click in the middle of a control.
    void Click(int id);
    // A click on an arrow or a page area of scroll bar `id`.
    void ClickBar(int id, BarPart part, int times = 1);
    // Replaces an edit's text as a person would (click, select all, type), then presses Enter.
    void TypeAndEnter(int id, const char* text);
    // Clicks into an edit and types `text` in place of what it holds, without Enter.
    void TypeInto(int id, const char* text);
    // Drags the dialog by its caption to the right of the main window, off the map's
    // satellites.
    void DragDialogAside();
    // A double click on a satellite's icon.
    void DoubleClickSat(const char* name);
    void ClickSat(const char* name);
    void HideSat(const char* name);
    // Gives the satellite the azimuth and elevation (degrees) it would have after an update,
    // and tells the dialog, as the satellite window does after updating.
    void SatMovesTo(const char* name, double azimuth, double elevation);

    // The last position commanded on an axis (AXIS_AZIMUTH, AXIS_ELEVATION) of `rotator`.
    static double LastCommand(const AxisDouble& rotator, int16_t axis);
    // Writes a picture of the screen around `window` into the build's dialog-shots folder.
    static void Shoot(HWND window, const char* name);

  private:
    std::deque<AxisDouble> doubles; // a deque: the references NewDouble gave stay valid
};
