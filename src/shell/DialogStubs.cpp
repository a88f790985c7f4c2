// Stand-ins for the dialogs and windows that are not built yet: each refuses what it is asked
// (a dialog procedure handles nothing, the tracking dialog cannot be opened), so the commands
// that reach them run and change nothing. A part that is built replaces its stand-in here.
#include "shell/AppState.h"
#include "shell/DialogSeams.h"
#include "shell/TrackDialogSeam.h"
#include "win/Windows.h"

BOOL TRACKDLG(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

int OpenTrackDialog() {
    return 0;
}
