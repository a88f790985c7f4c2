// Putting a new file in the place of an old one, whole or not at all, for the writers that
// replace a file of the user's: the profile, the station kept for the next start, pelik-update's
// files. ELCONV, which streams its element file and removes the temporary one on a signal,
// finds its target with WriteTarget and renames its own temporary file.
#pragma once

#include <sys/types.h>

#include <string>

// The end of the chain of symbolic links that starts at `path`, so that a write replaces the
// file and the links stay; a link that dangles names the file to create. Empty for a chain
// that does not end (one longer than 40 links is taken for a loop) or a link that cannot be
// read.
std::string WriteTarget(const std::string& path);

// Replaces the file at `target` (a WriteTarget) by one that holds `text` and has the
// permission bits `mode`. The text goes to a temporary file in the same folder, reaches the
// disk, and is renamed into place; the folder is then flushed, so that the rename is kept too.
// Returns 0, or the error number of the step that failed: the old file is then as it was and
// the temporary file is gone.
int ReplaceFileText(const std::string& target, const std::string& text, mode_t mode);
