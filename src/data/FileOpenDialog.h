// The file dialog (DLGFNOPEN, dialog 4), run by FileOpenDialog and FileSaveDialog: the files
// of the current directory that match the caller's default pattern (the element files'
// patterns, "*.qth" for stations, "*.txt" for the Passes window's list), with the
// subdirectories; "All files" lists every file. The user moves through directories, types a
// name, a whole path or a pattern, and opens an existing file; in the save form the button
// says "Save", a new name is taken as it is and an existing file is replaced only after a
// question whose default is No. The open form never creates a file: a name that is not there
// says so and the dialog stays open.
//
// Names are POSIX paths: "/" separates directories and there are no drives. Names keep the
// case they are typed in; a name typed in another case than an existing file opens that
// file, and the caller receives the name the file has on disk, with the folder it lies in
// below the current directory.
#pragma once

#include "win/Files.h"
#include "win/Types.h"

// Runs the file dialog (template `dialogNumber`) for `pattern` (one, or several split by ";":
// "*.sat;*.tle"), to open a file that is there. Returns 0 when cancelled, 2 when a file was
// opened; then `record` describes the file, `file` holds it open (the caller closes it) and
// `name` (room for `nameSize` characters) its name as the current directory reaches it
// ("sub/two.sat" for a name typed with its folder). It creates no file.
int FileOpenDialog(HINSTANCE instance, HWND owner, int dialogNumber, OFSTRUCT* record, int* file,
                   char* name, int nameSize, const char* pattern, const char* caption);

// Runs the save form of the file dialog: its button says "Save"; a new name in a folder that
// is there is taken, an existing file only after "Replace NAME?" is answered Yes. Returns 1
// with the whole path to write in `path` (room for `pathSize` characters), 0 when cancelled.
// The file is neither made nor opened.
int FileSaveDialog(HINSTANCE instance, HWND owner, int dialogNumber, char* path, int pathSize,
                   const char* pattern, const char* caption);

// Room for the working name (the name or pattern being worked on), the NUL included: a whole
// path, as long as the system takes one.
constexpr int kWorkingNameSize = OFS_MAXPATHNAME;

// How ApplyDefaultPattern completes a name.
enum class PatternMode {
    directory, // a name without wildcards becomes a listing of that directory
    file,      // a name without an extension gets the pattern's extension
};

// Completes `name` (room for `size` characters, the NUL included) with the default pattern
// `pattern` ("/*.sat", or several patterns split by ";", the separator first): ".." and names
// ending in "/" get the pattern, then in directory mode a last part without "*" or "?" gets
// "/" and the pattern, and in file mode a last part without "." gets the first pattern's
// extension. Returns false, the name cut, when the completed name does not fit: a cut name
// could name another file.
bool ApplyDefaultPattern(char* name, int size, const char* pattern, PatternMode mode);

// Whether the last part of `name` (after its last "/") holds "*" or "?".
bool LastPartHasWildcard(const char* name);

// The part of `name` after its last "/".
const char* LastPart(const char* name);

BOOL DLGFNOPEN(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
