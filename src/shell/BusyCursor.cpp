// The busy cursor: one level only, so that the long computations that call each other can
// all ask for it and the outermost "off" ends it.
#include "shell/BusyCursor.h"

#include "win/Windows.h"

namespace {

HCURSOR savedCursor = 0; // the cursor the hourglass replaced; 0 while it is not shown
bool busy = false;

} // namespace

void SetBusyCursor(int on) {
    if (on) {
        if (busy) return;
        savedCursor = SetCursor(LoadCursor(0, IDC_WAIT));
        busy = true;
        return;
    }
    if (!busy) return;
    SetCursor(savedCursor);
    savedCursor = 0;
    busy = false;
}
