// Listing a directory for DlgDirList and LB_DIR.
#include "win/dlg/DirListing.h"

#include "win/Files.h"
#include "win/dlg/PathNames.h"

#include <algorithm>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dlg;

namespace {

constexpr const char* kAllFiles = "*";
// Patterns match without regard to case: the file dialog creates names in capitals, and
// "*.sat" must still show them. A leading "." is matched only
// by a "." in the pattern, which keeps hidden files out of the usual listings.
constexpr int kMatchFlags = FNM_PERIOD | FNM_CASEFOLD;

// Bytes from 0x80 up pass, so UTF-8 names are accepted. The cast matters where char is signed:
// such a byte would otherwise be negative and count as a control character.
bool IsPrintable(const std::string& text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

bool PartsFit(const std::string& text) {
    std::size_t run = 0;
    for (char c : text) {
        // The run counts bytes since the last "/": "ab/cde" gives 1, 2, 0, 1, 2, 3.
        run = c == '/' ? 0 : run + 1;
        if (run > kMaxNamePart) return false;
    }
    return true;
}

// Whether `name` matches one of the patterns split by ";" ("*.sat;*.tle").
bool MatchesAny(const std::string& patterns, const std::string& name) {
    std::size_t start = 0;
    // The "<=" allows one pass with an empty last piece. The loop still ends, because start then
    // becomes size + 1. Empty pieces are skipped, so "*.sat;" works like "*.sat" and an empty
    // pattern matches nothing.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        const std::string one = patterns.substr(start, end - start);
        if (!one.empty() && fnmatch(one.c_str(), name.c_str(), kMatchFlags) == 0) return true;
        start = end + 1;
    }
    return false;
}

} // namespace

bool dlg::SplitDirSpec(const std::string& text, DirSpec& split) {
    if (text.size() >= static_cast<std::size_t>(OFS_MAXPATHNAME)) return false;
    if (!IsPrintable(text) || !PartsFit(text)) return false;
    std::size_t slash = text.rfind('/');
    std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
    if (text.empty()) {
        split = {std::string(), kAllFiles};
    } else if (!HasWildcard(last)) {
        split = {text, kAllFiles};
    } else if (slash == std::string::npos) {
        split = {std::string(), last};
    } else {
        split = {slash == 0 ? std::string("/") : text.substr(0, slash), last};
    }
    return !HasWildcard(split.directory);
}

std::vector<std::string> dlg::ListDirectoryEntries(const std::string& pattern, UINT attributes) {
    std::vector<std::string> files;
    std::vector<std::string> directories;
    // The caller must already have entered the directory; the bare names given to stat below
    // resolve against it too.
    DIR* dir = opendir(".");
    if (dir == nullptr) return files;
    bool wantFiles = (attributes & DDL_EXCLUSIVE) == 0;
    bool wantDirectories = (attributes & DDL_DIRECTORY) != 0;
    while (const dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info;
        // stat follows symbolic links, so a link to a directory is listed as one and a dangling
        // link is skipped.
        if (stat(name.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            // The pattern is not applied to directories.
            if (wantDirectories && name.front() != '.') directories.push_back("[" + name + "]");
        } else if (S_ISREG(info.st_mode) && wantFiles) {
            if (MatchesAny(pattern, name)) files.push_back(name);
        }
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    std::sort(directories.begin(), directories.end());
    // Added after the sort to stay first: "[+x]" would sort before "[..]".
    if (wantDirectories && CurrentDirectoryText() != "/") {
        directories.insert(directories.begin(), "[..]");
    }
    files.insert(files.end(), directories.begin(), directories.end());
    return files;
}

std::string dlg::CurrentDirectoryText() {
    return AbsolutePath(".");
}
