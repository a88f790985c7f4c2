// What the shell alone keeps from one message to the next: Step!'s way of running, the
// procedures and texts made at start, the main window's layout, the clock window and the
// receive-frequency dialog. A part's record (state/ProgramParts.h): ResetProgramState puts it
// back as the program starts.
#pragma once

#include <cstdint>

#include "state/AppState.h"
#include "state/ProgramParts.h"
#include "win/Types.h"

// Where the clock window first opens, screen pixels.
constexpr POINT kClockStartPosition = {50, 50};
// The receive-frequency dialog opens on 2 m (button 1537) and 1269 MHz until changed.
constexpr int16_t kStartReceiveChoice = 1537;
constexpr double kStartOwnFrequency = 1269;

struct ShellState {
    // Program clock control (the clock's mode and step, which the tracking dialog reads as
    // well, are the program state's).
    int16_t automatic = 1;  // flag: Step! starts continuous running
    int16_t clockShown = 0; // flag: the clock window exists

    // Procedure instances, made once at start.
    DLGPROC aboutProc = nullptr;         // ABOUT
    DLGPROC stepDialogProc = nullptr;    // CHANGE_OPT_STEP
    DLGPROC stationDialogProc = nullptr; // SETQTH
    DLGPROC selectDialogProc = nullptr;  // SELSATDLG
    DLGPROC recFreqDialogProc = nullptr; // RECFREQDLG

    // Texts of the string table, loaded at start.
    char titleTemplate[kAppTextSize] = {};  // string 2
    char msgNoMemory[kAppTextSize] = {};    // string 3
    char msgCreateError[kAppTextSize] = {}; // string 6
    char msgNoMapMemory[kAppTextSize] = {}; // string 9

    // Start-up and the main window.
    int16_t startupError = 0;      // code of the start-up step that failed, 0 none
    HACCEL accelerators = 0;       // the accelerator table named appName
    SIZE clientSize = {0, 0};      // pixels, the main window's client area
    int16_t infoHeight = 0;        // pixels, the info window: three lines of the system font
    HBITMAP placeholderBitmap = 0; // 1 x 1 bitmap held by memoryDC while mapBitmap is replaced
    HWND clockWindow = 0;          // the clock window while it exists, else 0
    POINT clockPosition = kClockStartPosition; // screen pixels where the clock opens next
    // The start options' time (--time), which the clock is set to before the satellites are
    // first computed, so that nothing is computed at the computer's clock for a run that
    // starts elsewhere in time.
    bool hasStartTime = false;
    int64_t startTime = 0; // s since 1970 UTC

    // The receive-frequency dialog, which opens as it was left.
    int16_t receiveChoice = kStartReceiveChoice; // id of the checked radio button
    double ownFrequency = kStartOwnFrequency;    // MHz, at most three decimals, the last own
                                                 // frequency accepted
};

inline constexpr ShellState& shellState = programPart<ShellState>.value;
