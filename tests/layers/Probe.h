// Two libraries for the layer check's own test: the low one calls up into the high one, which
// links it, through a declaration both share, as a header parked below would let them.
#pragma once

int ProbeHigh();
int ProbeLow();
