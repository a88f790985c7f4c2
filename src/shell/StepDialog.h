// The step and time dialog's readers of a typed date and time are in DialogFields.h, with the
// other dialogs' number fields.
#pragma once

#include "shell/DialogFields.h"
#include "win/Types.h"

// The dialog procedure of the step and time dialog (dialog 2).
BOOL CHANGE_OPT_STEP(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
