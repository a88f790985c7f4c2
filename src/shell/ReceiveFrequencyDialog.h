// The receive-frequency dialog. Its reader of an own frequency is in DialogFields.h, with the
// other dialogs' number fields; the dialog's state (shellState.receiveChoice,
// shellState.ownFrequency) is kept in the shell's state for the life of the program, so that
// the dialog opens as it was left.
#pragma once

#include "shell/DialogFields.h"
#include "win/Types.h"

// The dialog procedure of the receive-frequency dialog (dialog 6).
BOOL RECFREQDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
