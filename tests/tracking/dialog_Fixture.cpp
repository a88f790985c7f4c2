/*
 * Drives the tracking dialog of a running tracker and records what it tells its rotator. The
 * functions in kDoubleBackend get an AxisDouble as their `self` pointer and keep commands, sends
 * and plans in it for the test to read. UseDouble or UseInterface has to come before the dialog
 * opens, because the opener hands over whatever nextInterface holds at that moment. The helpers
 * then find the dialog through app.trackDialog and work it with clicks, keys and drags, pumping
 * messages where the effect has to be there on return.
 */
#include "dialog_Fixture.h"

#include <algorithm>
#include <filesystem>

#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "data/SatelliteSet.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "support/DialogDriving.h"
#include "tracking/RotatorPort.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

void PollDouble(void*) {}

// Only PRESENT depends on the test's setting; READY is always true, and every other flag is false.
bool DoubleFlag(void* self, int16_t, AxisFlag flag) {
    const AxisDouble* rotator = static_cast<const AxisDouble*>(self);
    return flag == AxisFlag::PRESENT ? rotator->present : flag == AxisFlag::READY;
}

int16_t MoveDouble(void* self, int16_t axis, double degrees, int16_t) {
    static_cast<AxisDouble*>(self)->commands[axis].push_back(degrees);
    return 1;
}

void SendDouble(void* self, bool) {
    ++static_cast<AxisDouble*>(self)->sends;
}

// A negative readBack stands for an axis that cannot be read: the result is false, though
// `degrees` is written all the same. The default of -1 makes both axes unreadable until a test
// sets them.
bool ReadDouble(void* self, int16_t axis, double* degrees) {
    const int16_t position = static_cast<AxisDouble*>(self)->readBack[axis];
    *degrees = position;
    return position >= 0;
}

// The target is the last position commanded on the axis; before the first command there is none,
// and `degrees` is left as it was.
bool TargetDouble(void* self, int16_t axis, double* degrees) {
    const std::vector<double>& commands = static_cast<AxisDouble*>(self)->commands[axis];
    if (commands.empty()) return false;
    *degrees = commands.back();
    return true;
}

const char* FaultDouble(void*) {
    return "";
}

int16_t TopDouble(void*) {
    return 180;
}

bool PlanDouble(void* self, const double* azimuths, size_t count) {
    AxisDouble* rotator = static_cast<AxisDouble*>(self);
    // Copied, so the plan can still be read once the caller's array is gone. Each pass replaces
    // the one before, and only `plans` tells how many there were.
    rotator->plan.assign(azimuths, azimuths + count);
    ++rotator->plans;
    return true;
}

bool StopsDouble(void* self, double* low, double* high) {
    const AxisDouble* rotator = static_cast<const AxisDouble*>(self);
    *low = rotator->low;
    *high = rotator->high;
    return rotator->hasStops;
}

double ThresholdDouble(void* self) {
    return static_cast<AxisDouble*>(self)->threshold;
}

void CloseDouble(void* self) {
    static_cast<AxisDouble*>(self)->closed = true;
}

const RotatorBackend kDoubleBackend{.poll = PollDouble,
                                    .axisFlag = DoubleFlag,
                                    .moveAxis = MoveDouble,
                                    .send = SendDouble,
                                    .readAxis = ReadDouble,
                                    .targetAxis = TargetDouble,
                                    .fault = FaultDouble,
                                    .topElevation = TopDouble,
                                    .planPass = PlanDouble,
                                    .azimuthStops = StopsDouble,
                                    .threshold = ThresholdDouble,
                                    .close = CloseDouble};

// The opener takes no arguments, so the rotator to hand over waits here.
Rotator nextInterface{nullptr, nullptr};

Rotator OpenNextInterface() {
    return nextInterface;
}

} // namespace

Rotator AxisDoubleRotator(AxisDouble* rotator) {
    return Rotator{&kDoubleBackend, rotator};
}

// The order matters: the base class closes a dialog that is still open, and the dialog may talk to
// its rotator while closing. Only then is the rotator shut down and the pointer to the fixture's
// double dropped.
void TrackDialogTest::TearDown() {
    TrackerTest::TearDown();
    ShutdownRotator();
    nextInterface = Rotator{nullptr, nullptr};
}

AxisDouble& TrackDialogTest::NewDouble() {
    return doubles.emplace_back();
}

void TrackDialogTest::UseDouble(AxisDouble* rotator) {
    UseInterface(AxisDoubleRotator(rotator));
}

void TrackDialogTest::UseInterface(Rotator rotator) {
    nextInterface = rotator;
    SetTrackRotatorOpener(OpenNextInterface);
}

HWND TrackDialogTest::Dialog() {
    return app.trackDialog;
}

HWND TrackDialogTest::Item(int id) {
    return GetDlgItem(Dialog(), id);
}

std::string TrackDialogTest::ItemText(int id) {
    return ItemString(Dialog(), id);
}

std::string TrackDialogTest::Caption() {
    return WindowString(Dialog());
}

bool TrackDialogTest::Checked(int id) {
    return ItemChecked(Dialog(), id);
}

void TrackDialogTest::Click(int id) {
    ClickCentre(Item(id));
    Pump();
}

// A bar has a square arrow box at each end; the page areas lie between the arrows and the
// thumb, so the pixel next to an arrow is in a page area unless the thumb stands there.
void TrackDialogTest::ClickBar(int id, BarPart part, int times) {
    // Worked for a horizontal bar of 200 by 16 pixels: the arrow is 16 long, so LINE_UP clicks at
    // 8, PAGE_UP at 16, PAGE_DOWN at 183 and LINE_DOWN at 191, each 8 pixels down from the top.
    const HWND bar = Item(id);
    ASSERT_NE(bar, 0) << id;
    RECT client;
    GetClientRect(bar, &client);
    const bool vertical = client.bottom > client.right;
    const int length = vertical ? client.bottom : client.right;
    const int thickness = vertical ? client.right : client.bottom;
    // On a bar too short for two square arrows, each gets half the length.
    const int arrow = std::min(thickness, length / 2);
    int along = 0;
    switch (part) {
    case BarPart::LINE_UP: along = arrow / 2; break;
    case BarPart::PAGE_UP: along = arrow; break;
    case BarPart::PAGE_DOWN: along = length - arrow - 1; break;
    case BarPart::LINE_DOWN: along = length - arrow / 2 - 1; break;
    }
    const int across = thickness / 2;
    for (int i = 0; i < times; ++i)
        ClickWindow(bar, vertical ? across : along, vertical ? along : across);
}

void TrackDialogTest::TypeInto(int id, const char* text) {
    Click(id);
    TypeOverAll(text);
    Pump();
}

void TrackDialogTest::TypeAndEnter(int id, const char* text) {
    TypeInto(id, text);
    Key(VK_RETURN);
}

void TrackDialogTest::DragDialogAside() {
    RECT dialog;
    GetWindowRect(Dialog(), &dialog);
    RECT main;
    GetWindowRect(app.mainWindow, &main);
    const int x = dialog.left + 20;
    const int y = dialog.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 1;
    // Brings the dialog's left edge 4 pixels beyond the main window: with the dialog at 100 and
    // the main window ending at 800, dx is 704 and the edge lands at 804.
    const int dx = main.right + 4 - dialog.left;
    HeadlessMouseDown(x, y);
    HeadlessMouseMove(x + dx / 2, y);
    HeadlessMouseMove(x + dx, y);
    HeadlessMouseUp(x + dx, y);
    Pump();
    GetWindowRect(Dialog(), &dialog);
    ASSERT_GE(dialog.left, main.right) << "the dialog was not dragged";
}

void TrackDialogTest::DoubleClickSat(const char* name) {
    // The point is in the satellite window's own coordinates and is turned into screen coordinates
    // for the headless mouse; ClickSat hands the same point to ClickWindow unconverted.
    POINT point = {static_cast<int16_t>(app.charExtent.cx / 2), 2};
    ClientToScreen(Sat(name), &point);
    HeadlessDoubleClick(point.x, point.y);
    Pump();
}

void TrackDialogTest::ClickSat(const char* name) {
    ClickWindow(Sat(name), app.charExtent.cx / 2, 2);
}

// As the selection dialog hides a satellite.
void TrackDialogTest::HideSat(const char* name) {
    HideSatellite(FindSat(name));
    Pump();
}

// Writes into the satellite's record directly, with no orbit computed. The record has to be set
// before the message is posted, as the dialog handles it during Pump.
void TrackDialogTest::SatMovesTo(const char* name, double azimuth, double elevation) {
    const HWND window = Sat(name);
    SatRecord* record = SatRecordOf(SatIdOf(window));
    ASSERT_NE(record, nullptr) << name;
    record->state.azimuth = azimuth;
    record->state.elevation = elevation;
    PostMessage(app.trackDialog, WM_SAT_UPDATE, 0, 0);
    Pump();
}

// Gives -1 when nothing has been commanded on the axis, so a test comparing with a real direction
// fails instead of reading an empty list.
double TrackDialogTest::LastCommand(const AxisDouble& rotator, int16_t axis) {
    const std::vector<double>& commands = rotator.commands[axis];
    return commands.empty() ? -1.0 : commands.back();
}

void TrackDialogTest::Shoot(HWND window, const char* name) {
    EXPECT_TRUE(ShootWindow(window, PELIK_TRACK_SHOTS, name)) << name;
}
