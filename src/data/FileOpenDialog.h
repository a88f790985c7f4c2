// The file open dialog (DLGFNOPEN, dialog 4), run by FileOpenDialog (state/DialogSeams.h):
// the files of the current directory that match the caller's default pattern ("*.sat" for
// element files, "*.qth" for stations, "*.txt" for the Passes window's list), with the
// subdirectories; the user moves through directories, types a name or a pattern, and opens
// an existing file or, after a question, creates a new one.
//
// Names are POSIX paths: "/" separates directories and there are no drives. Names keep the
// case they are typed in; a name typed in another case than an existing file opens that
// file, and the caller receives the name the file has on disk, with the folder it lies in
// below the current directory.
#pragma once

#include "win/Types.h"

// Room for the working name (the name or pattern being worked on), the NUL included.
constexpr int kWorkingNameSize = 50;

// How ApplyDefaultPattern completes a name.
enum class PatternMode {
    directory, // a name without wildcards becomes a listing of that directory
    file,      // a name without an extension gets the pattern's extension
};

// Completes `name` (room for `size` characters, the NUL included) with the default pattern
// `pattern` ("/*.sat": the separator first): ".." and names ending in "/" get the pattern,
// then in directory mode a last part without "*" or "?" gets "/" and the pattern, and in
// file mode a last part without "." gets the pattern's extension. What does not fit is cut.
void ApplyDefaultPattern(char* name, int size, const char* pattern, PatternMode mode);

// Whether the last part of `name` (after its last "/") holds "*" or "?".
bool LastPartHasWildcard(const char* name);

// The part of `name` after its last "/".
const char* LastPart(const char* name);

BOOL DLGFNOPEN(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
