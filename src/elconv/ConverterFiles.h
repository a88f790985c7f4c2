// The output file of ELCONV: kepler.dat written to a new file beside it that replaces the old
// kepler.dat only when the run ends, so that a run that cannot read its input, or one that
// fails to write, leaves kepler.dat as it was. The input, nasa.dat, is opened as the tracker
// opens its data files (model/DataFile.h): a regular file only, without waiting. A kepler.dat
// that is a symbolic link is written through it: the file at the end of the link is replaced.
#pragma once

#include <cstdio>
#include <string>

struct ConverterOutput {
    std::string path;     // the element file to replace, at the end of any symbolic links
    std::string tempPath; // the new file beside it, written during the run
    std::FILE* file;      // open on tempPath
};

// Starts the output: refuses a path that is the open `input` itself (by a link of either kind),
// that names a directory or other non-regular file, or a file the user may not change, and
// creates the new file beside it with the old file's permissions (or those of a new file); a
// signal that ends the run removes the new file (RemoveOnSignal.h). Returns false when nothing can
// be written; then nothing on the disk has changed.
bool StartConverterOutput(const char* path, std::FILE* input, ConverterOutput* output);

// Ends the output: the new file is flushed to the disk and renamed over the old one. When a
// write failed, or `keep` is false, the new file is removed instead and the old one stays.
// Returns true when the new file took the old one's place.
bool FinishConverterOutput(ConverterOutput* output, bool keep);
