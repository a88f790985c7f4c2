// The loaded satellites of pelik-calc: the model's catalogue (model/SatCatalogue.h), in
// element-file order, as the tracker loads it but without windows.
#pragma once

#include "model/SatCatalogue.h"
#include "state/AppState.h"

// What the last load found beyond the records: whether the file held two-line sets, and how
// many element sets it held beyond the first kMaxSatellites. Both are reset with the table.
extern bool satTableTwoLine;
extern int satTableLeftOut;

// Replaces the catalogue's satellites by the element sets of the file at `path`, at most kMaxSatellites of them (the count of the
// others goes to satTableLeftOut), as the tracker's set loader does. Returns false, after
// saying why on standard error, when the file cannot be opened or read or is over the size
// limit, a directory for example (the catalogue is then empty).
bool LoadSatTable(const char* path);

// Empties the catalogue, mode tables and all.
void FreeSatTable();
