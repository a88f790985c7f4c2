// The program's entry: start-up in its fixed order, the message loop, and the pieces of both
// that the tests drive on their own.
//
// Start reading at WinMain (Startup.cpp), then InitInstance.
#pragma once

#include "win/Types.h"

// The program entry: refuses a second instance, registers the classes, makes the windows and
// loads the data, applies the start options and runs the message loop. Returns the exit code.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int showState);

// Start-up once the message queue is made: the instance, the single-instance test, the
// classes, the windows and data. Returns 1, or 0 after the failure box of the step that failed.
int StartTracker(HINSTANCE instance, HINSTANCE previousInstance, int showState);

// Loads the texts, bitmaps and accelerators and registers the five window classes. Returns
// 1, or 0 with shellState.startupError set.
int RegisterClasses();

// Makes the main window and its children, reads the station, sets the clock and loads the
// satellites. Returns 1, or 0 on failure.
int InitInstance(int showState);

// Makes the map picture's objects, applies the profile's map choice and creates and lays out
// the map and info windows. Returns 1, or 0 on failure.
int CreateChildWindows();

// Has the message loop show, once the start options are applied and the main window is
// painted with them, what the load of pelik.sat reported (one box; a file that cannot be used
// also on standard error).
void PostStartupMessages();

// What the message loop does with one message: the tracking dialog first, then the
// accelerators, then translation and dispatch.
void HandleLoopMessage(MSG* message);

// Runs the message loop until WM_QUIT and returns its code.
int RunMessageLoop();
