// Opening a data file (element, mode or station file) for reading.
#pragma once

#include <cstdio>

// Opens `path` for reading in binary when it is a regular file; anything else (a directory,
// a FIFO, a device, a socket) is refused as unreadable, and the opening never waits: a FIFO
// without a writer would hold the program in open() for ever, and a device such as /dev/zero
// would feed a reader for ever. Returns null, with errno set, when the file is not read.
std::FILE* OpenDataFile(const char* path);
