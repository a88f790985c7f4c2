// The step and time dialog's readers of a typed date and time are in DialogFields.h, with the
// other dialogs' number fields.
#pragma once

#include "shell/DialogFields.h"
