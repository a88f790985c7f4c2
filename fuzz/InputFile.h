// The fuzz input as a file, for the readers that take a FILE* or a path: one memory file
// (memfd) per process, rewritten with each input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Replaces the memory file's contents with the input and returns its path, which stays the
// same for the whole run.
const char* WriteInputFile(const uint8_t* data, size_t size);

// The input written as above and opened for reading in binary, at its start; the caller
// closes it. Null only when the system refuses a memory file.
std::FILE* OpenInputFile(const uint8_t* data, size_t size);
