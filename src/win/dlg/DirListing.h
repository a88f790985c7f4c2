// The listing behind DlgDirList and LB_DIR: which names a pattern shows, and how a pattern
// splits into a directory to enter and the file pattern that is left.
#pragma once

#include "win/Types.h"

#include <string>
#include <vector>

// The dialog and menu managers' own names, kept apart from the program's.
namespace dlg {

struct DirSpec {
    std::string directory; // to make current first; empty for the current one
    std::string pattern;   // file pattern with "*" and "?"
};

// Splits a typed pattern. A last part with a wildcard is the file pattern and what comes
// before its "/" the directory; a last part without one names a directory itself ("sub",
// "..", "/tmp", "sub/"), listed with the pattern "*". An empty text lists the current
// directory. Returns false for a text that cannot be a path (control characters, a part
// longer than a name may be).
bool SplitDirSpec(const std::string& text, DirSpec& split);

// The entries of the current directory as a list box shows them: with DDL_EXCLUSIVE
// missing, the regular files matching `pattern` (or one of its patterns split by ";") in any case
// (names beginning with "." only when the pattern does too); with DDL_DIRECTORY, "[..]" (except at
// the root) and every subdirectory as "[name]". Files come first, then directories, each group in
// byte order.
std::vector<std::string> ListDirectoryEntries(const std::string& pattern, UINT attributes);

// The name of the current directory, as DlgDirList shows it.
std::string CurrentDirectoryText();

} // namespace dlg
