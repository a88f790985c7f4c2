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

// Runs the file dialog (template `dialogNumber`) for `pattern` (one, or several split by ";":
// "*.sat;*.tle"), to open a file that is there. Returns 0 when cancelled, 2 when a file was
// opened; then `record` describes the file, `file` holds it open (the caller closes it) and
// `name` (room for `nameSize` characters) its name as the current directory reaches it
// ("sub/two.sat" for a name typed with its folder). It creates no file.
int FileOpenDialog(HINSTANCE instance, HWND owner, int dialogNumber, OFSTRUCT* record, int* file,
                   char* name, int nameSize, const char* pattern, const char* caption);

// Runs the save form of the file dialog: its button says "Save"; a new name in a folder that
// is there is taken, an existing file only after "Replace NAME?" is answered Yes. Returns 1
// with the whole path to write in `path` (room for `pathSize` characters), 0 when cancelled.
// The file is neither made nor opened.
int FileSaveDialog(HINSTANCE instance, HWND owner, int dialogNumber, char* path, int pathSize,
                   const char* pattern, const char* caption);

// The clock window: ShowClock opens (1) or closes (0) it, after which clockShown equals `on`;
// RefreshClock repaints it if it is open.
LRESULT CLOCKWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowClock(int on);
void RefreshClock();
