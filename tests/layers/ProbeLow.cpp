/*
 * Calls up into ProbeHigh and adds 1, so it returns 2.
 */
#include "Probe.h"

int ProbeLow() {
    return ProbeHigh() + 1;
}
