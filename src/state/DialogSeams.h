// The dialogs and the clock window that the commands open, each in its own file: the about,
// step and receive-frequency dialogs and the clock window here in the shell, the station,
// selection and file open dialogs with the data files, the tracking dialog with the rotator.
// A dialog whose template is not registered makes DialogBox fail, and its command then
// changes nothing.
#pragma once

#include "resources/program/DialogIds.h"
#include "win/Files.h"
#include "win/Types.h"

BOOL ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CHANGE_OPT_STEP(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SETQTH(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SELSATDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RECFREQDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TRACKDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the file open dialog (template `dialogNumber`) for `pattern`. Returns 0 when cancelled,
// 1 when a new file was created, 2 when an existing file was opened; then `record` describes
// the file, `file` holds it open (the caller closes it) and `name` (room for `nameSize`
// characters) its name as the current directory reaches it ("sub/two.sat" for a name typed
// with its folder).
int FileOpenDialog(HINSTANCE instance, HWND owner, int dialogNumber, OFSTRUCT* record, int* file,
                   char* name, int nameSize, const char* pattern, const char* caption);

// The clock window: ShowClock opens (1) or closes (0) it, after which clockShown equals `on`;
// RefreshClock repaints it if it is open.
LRESULT CLOCKWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowClock(int on);
void RefreshClock();
