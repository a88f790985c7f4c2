// The model's program-wide variables as a whole: the program clock, the station and the
// receive frequency, the source of the current time and the catalogue of the loaded
// satellites (TimeBase.h, Observer.h, SatCatalogue.h).
#pragma once

// Puts each of them back as the program starts.
void ResetModelState();
