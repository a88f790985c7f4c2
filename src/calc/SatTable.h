// The loaded satellites of pelik-calc: the model's catalogue (model/SatCatalogue.h), in
// element-file order, as the tracker loads it but without windows.
#pragma once

#include "model/SatCatalogue.h"

// What the last load found beyond the records: whether the file held two-line sets. Reset
// with the table.
extern bool satTableTwoLine;

// Replaces the catalogue's satellites by every element set of the file at `path`, as the
// tracker's set loader does but without its limit: a whole catalogue (the file's size limit
// is the only bound). Returns false, after
// saying why on standard error, when the file cannot be opened or read or is over the size
// limit, a directory for example (the catalogue is then empty).
bool LoadSatTable(const char* path);

// Empties the catalogue, mode tables and all.
void FreeSatTable();
