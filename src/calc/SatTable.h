// The loaded satellites of pelik-calc: a plain table of records in place of the tracker's
// satellite windows. app.satWindows holds slot + 1 as each satellite's "window" handle and
// app.satCount the count, so the mode reader and FindSatWindow work on it unchanged.
#pragma once

#include "model/SatRecord.h"
#include "shell/AppState.h"

// The records, slots 0 to app.satCount - 1 in element-file order.
extern SatRecord satTable[kMaxSatellites];

// The element sets of the last file loaded beyond the first kMaxSatellites.
extern int satTableLeftOut;

// Replaces the table by the element sets of the file at `path`, at most kMaxSatellites of
// them (the count of the others goes to satTableLeftOut), as the tracker's set loader does. Returns
// false when the file cannot be opened or read, a directory for example (the table is then empty).
bool LoadSatTable(const char* path);

// Whether the table was loaded from a file of two-line sets.
extern bool satTableTwoLine;

// Frees the mode tables and empties the table.
void FreeSatTable();
