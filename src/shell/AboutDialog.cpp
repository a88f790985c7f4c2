// The About dialog (ABOUT, dialog 1): the program's icon, name, version and credits, and the
// terms of copying; any command ends it.
#include "shell/AboutDialog.h"

#include "win/Windows.h"

BOOL ABOUT(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: EndDialog(dialog, 1); return TRUE;
    default: return FALSE;
    }
}
