// The busy cursor: shown by the first owner, put back by the same one.
#include "state/BusyCursor.h"

#include "win/Windows.h"

BusyCursor::BusyCursor() : replaced_(SetCursor(LoadCursor(0, IDC_WAIT))) {}

BusyCursor::~BusyCursor() {
    SetCursor(replaced_);
}
