// The model's program-wide variables as a whole: the program clock, the station and the
// receive frequency and the source of the current time (TimeBase.h, Observer.h).
#pragma once

// Puts each of them back as the program starts.
void ResetModelState();
