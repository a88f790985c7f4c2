// Path names for the file services: checking a typed name, making it absolute, and finding
// an existing file whatever the case the name was typed in.
#pragma once

#include <string>

// The dialog and menu managers' own names, kept apart from the program's.
namespace dlg {

// Longest single part of a path, bytes (the usual NAME_MAX of POSIX file systems).
constexpr std::size_t kMaxNamePart = 255;

// A name is valid when it is not empty, is not longer than a full path may be, names a file
// rather than a directory (it does not end with "/"), has no part longer than kMaxNamePart
// and holds no control characters and no wildcards ("*", "?"). Nothing is looked up.
bool IsValidFileName(const std::string& name);

// The name made absolute against the current directory, with "." and ".." parts and repeated
// slashes removed as text. Empty when the current directory cannot be read.
std::string AbsolutePath(const std::string& name);

// The absolute path with each part that does not exist as written replaced by the entry of
// its directory that has the same name in another case (the first such entry in byte
// order). Parts that match nothing are kept as written.
std::string ResolveCase(const std::string& absolutePath);

// True when `text` holds "*" or "?".
bool HasWildcard(const std::string& text);

} // namespace dlg
