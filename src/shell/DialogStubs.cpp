// Stand-ins for the tracking dialog, which is not built yet: its procedure handles nothing and
// it cannot be opened, so Track!, Ctrl+T and a double click on a satellite run and change
// nothing. The tracking dialog replaces them when it is built.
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
