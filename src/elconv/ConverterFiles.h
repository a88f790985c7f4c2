// The two files of ELCONV: nasa.dat read only when it is a regular file, and kepler.dat
// written to a new file beside it that replaces the old kepler.dat only when the run ends, so
// that a run that cannot read its input, or one that fails to write, leaves kepler.dat as it
// was.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

// Opens the input for reading: a regular file only (a directory, a FIFO or a device is
// refused without waiting). Returns null when it cannot be read; `device` and `inode` name
// the file for the check that the output is not the input.
std::FILE* OpenConverterInput(const char* path, dev_t* device, ino_t* inode);

struct ConverterOutput {
    std::string path;     // the element file to replace
    std::string tempPath; // the new file beside it, written during the run
    std::FILE* file;      // open on tempPath
};

// Starts the output: refuses a path that is the input itself (by a link of either kind) or
// that names a directory or other non-regular file, and creates the new file beside it with
// the old file's permissions (or those of a new file). Returns false when nothing can be
// written; then nothing on the disk has changed.
bool StartConverterOutput(const char* path, dev_t inputDevice, ino_t inputInode,
                          ConverterOutput* output);

// Ends the output: the new file is flushed to the disk and renamed over the old one. When a
// write failed, or `keep` is false, the new file is removed instead and the old one stays.
// Returns true when the new file took the old one's place.
bool FinishConverterOutput(ConverterOutput* output, bool keep);
