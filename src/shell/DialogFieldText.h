// The number fields of the step dialog and the receive-frequency dialog as the dialogs see
// them: the text an edit holds, and a refused text shown to the user.
#pragma once

#include <string>

#include "shell/DialogFields.h"
#include "win/Types.h"

// The whole text of the dialog's item `id`: a cut one could read as another number.
std::string DialogFieldText(HWND dialog, int id);

// Names the refusal in a box over `dialog`, then goes back to the field refused, its text
// selected for typing over.
void ShowFieldRefusal(HWND dialog, const FieldRefusal& refusal);
