// Stand-ins for the dialogs and windows that are not built yet: each refuses what it is asked
// (a dialog procedure handles nothing, the file dialog is cancelled, the tracking dialog
// cannot be opened), so the commands that reach them run and change nothing. Each one that
// is built replaces its stand-in here.
#include "shell/AppState.h"
#include "shell/DialogSeams.h"
#include "shell/TrackDialogSeam.h"
#include "win/Windows.h"

BOOL ABOUT(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
BOOL CHANGE_OPT_STEP(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
BOOL SETQTH(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
BOOL SELSATDLG(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
BOOL RECFREQDLG(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}
BOOL TRACKDLG(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

int FileOpenDialog(HINSTANCE, HWND, int, OFSTRUCT*, int*, char*, int, const char*, const char*) {
    return 0;
}

LRESULT CLOCKWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

void ShowClock(int on) {
    app.clockShown = on ? 1 : 0;
}

void RefreshClock() {}

int OpenTrackDialog() {
    return 0;
}
