// The loaded satellites of pelik-calc: a plain table of records in place of the tracker's
// satellite windows. app.satWindows holds slot + 1 as each satellite's "window" handle and
// app.satCount the count, so the mode reader and FindSatWindow work on it unchanged.
#pragma once

#include "model/SatRecord.h"
#include "state/AppState.h"

// The records, slots 0 to app.satCount - 1 in element-file order.
extern SatRecord satTable[kMaxSatellites];

// What the last load found beyond the records: whether the file held two-line sets, and how
// many element sets it held beyond the first kMaxSatellites. Both are reset with the table.
extern bool satTableTwoLine;
extern int satTableLeftOut;

// Makes the table the way to the satellites' records (SetSatRecordAccess) and replaces it by
// the element sets of the file at `path`, at most kMaxSatellites of them (the count of the
// others goes to satTableLeftOut), as the tracker's set loader does. Returns false, after
// saying why on standard error, when the file cannot be opened or read or is over the size
// limit, a directory for example (the table is then empty).
bool LoadSatTable(const char* path);

// Frees the mode tables and empties the table.
void FreeSatTable();
