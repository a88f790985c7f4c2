// The model's program-wide variables as a whole: the program clock, the station and the
// receive frequency, the current satellite of a computation and the source of the current
// time (TimeBase.h, Observer.h, SatModel.h).
#pragma once

// Puts each of them back as the program starts.
void ResetModelState();
