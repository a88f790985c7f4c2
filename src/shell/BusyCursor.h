// The hourglass shown around the long computations.
#pragma once

// 1 shows the hourglass and remembers the cursor it replaced, unless it is shown already;
// 0 restores the remembered cursor, if any. Calls do not nest: the first 0 ends the busy state.
void SetBusyCursor(int on);
