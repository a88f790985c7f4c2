// The Passes window (PASSESDLG): the next passes over the station of the selected satellite, or
// of every shown satellite merged in time order, for 1 to 10 days above a minimum elevation;
// a line that counts down to the next AOS with the program clock; a sky chart of the chosen
// pass. A double click on a pass, or Enter on it, selects its satellite and sets the program
// clock, in simulation, to two minutes before its AOS. "Save..." writes the list as text.
//
// The window is modeless and owned by the main window. It computes its passes in slices of a
// few satellites between the messages of the loop, so that a week for fifty satellites never
// holds the window up, and looks at the program clock and the selection twice a second.
//
// Start reading at OpenPassesDialog in PassesDialog.cpp, then PASSESDLG.
#pragma once

#include "resources/program/PassesDialogIds.h"
#include "win/Types.h"

// The dialog's timer and the period in which it looks at the clock and the selection.
constexpr UINT TIMER_PASSES = 4;
constexpr UINT kPassesPeriodMs = 500;
// Seconds before the AOS to which a double click sets the program clock.
constexpr int kPassLeadSeconds = 120;

// Opens the window unless it is open, then brings it to the top. Returns it, or 0 when it
// cannot be made.
HWND OpenPassesDialog(HWND owner);

// The open window, or 0.
HWND PassesDialogWindow();

// Hands a message of the program's loop to the open window's keyboard handling; true when
// it took the message.
bool PassesDialogMessage(MSG* message);

// Called by the advance after each move of the program clock: the countdown and the chart
// follow every step, not only the window's own twice-a-second look.
void PassesClockMoved();

BOOL PASSESDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
