/*
 * Returns the fixed 1 that ProbeLow adds to.
 */
#include "Probe.h"

int ProbeHigh() {
    return 1;
}
