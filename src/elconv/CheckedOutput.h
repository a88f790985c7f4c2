// Standard output that remembers why it failed. Everything elconv prints on standard output
// goes through this stream, so that a closed, full or broken standard output is reported at
// the end with the reason of its first failed write ("elconv: write error: REASON").
#pragma once

#include <cstdio>

// Keeps the three standard descriptors taken: one that is closed is given /dev/null for
// reading, so that no file the program opens later gets its number and every write to it
// fails, as a write to a closed descriptor does.
void HoldStandardDescriptors();

// A buffered stream on descriptor 1 (null when none can be made).
std::FILE* OpenCheckedOutput();

// Flushes and closes the stream; returns 0 when every write went out, else the error number
// of the first one that failed.
int CloseCheckedOutput(std::FILE* out);
