// Standard output of pelik-calc that reports its own failure: a closed, full or broken
// output is an error of the run, not a silent loss of the lines.
#pragma once

#include <cstdio>

// Puts /dev/null, opened for reading only, on each of the descriptors 0, 1 and 2 that is
// closed at start. A file the program opens later can then never become standard output
// (and receive the lines), while a write to a closed standard output still fails as it
// would have (EBADF). Called first thing in main.
void KeepStandardStreamsReserved();

// Whether everything written to `out` so far has reached it: false once a write failed. Asked
// right after each write; the reason of the first failure seen is kept for ReportWriteError.
bool OutputStillWorks(std::FILE* out);

// Flushes and closes `out`. True when every line reached it; false, with the reason kept,
// when a write or the close failed.
bool FinishOutput(std::FILE* out);

// "pelik-calc: write error: REASON" on standard error, for the failure that
// OutputStillWorks or FinishOutput saw. Returns the exit status of a write error, 1.
int ReportWriteError();
