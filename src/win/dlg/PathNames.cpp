// Path names: checking, making absolute, and matching the case of existing entries.
//
// POSIX names have a case, but the program and its users type names such as "PELIK.SAT" for
// a file "pelik.sat", so every part of a path that is not found as written is looked up in
// its directory without regard to case.
#include "win/dlg/PathNames.h"

#include "win/Files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

using namespace dlg;

namespace {

std::vector<std::string> SplitParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string JoinParts(const std::vector<std::string>& parts) {
    if (parts.empty()) return "/";
    std::string path;
    for (const std::string& part : parts)
        path += "/" + part;
    return path;
}

std::string CurrentDirectory() {
    std::vector<char> buffer(OFS_MAXPATHNAME);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) return std::string();
    return std::string(buffer.data());
}

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` that equals `name` without regard to case, first in byte order;
// empty when there is none.
std::string FindCaselessEntry(const std::string& directory, const std::string& name) {
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return std::string();
    std::string best;
    while (const dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        if (best.empty() || best.compare(entry->d_name) > 0) best = entry->d_name;
    }
    closedir(dir);
    return best;
}

} // namespace

bool dlg::HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

bool dlg::IsValidFileName(const std::string& name) {
    if (name.empty() || name.size() >= static_cast<std::size_t>(OFS_MAXPATHNAME)) return false;
    if (name.back() == '/' || HasWildcard(name)) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    for (const std::string& part : SplitParts(name)) {
        if (part.size() > kMaxNamePart) return false;
    }
    return true;
}

std::string dlg::AbsolutePath(const std::string& name) {
    std::string full = name;
    if (name.empty() || name.front() != '/') {
        std::string cwd = CurrentDirectory();
        if (cwd.empty()) return std::string();
        full = cwd + "/" + name;
    }
    std::vector<std::string> kept;
    for (const std::string& part : SplitParts(full)) {
        if (part == ".") continue;
        if (part == "..") {
            if (!kept.empty()) kept.pop_back();
            continue;
        }
        kept.push_back(part);
    }
    return JoinParts(kept);
}

std::string dlg::ResolveCase(const std::string& absolutePath) {
    std::vector<std::string> parts = SplitParts(absolutePath);
    std::string prefix;
    for (std::string& part : parts) {
        std::string candidate = prefix + "/" + part;
        if (!Exists(candidate)) {
            std::string match = FindCaselessEntry(prefix.empty() ? "/" : prefix, part);
            if (!match.empty()) part = match;
        }
        prefix += "/" + part;
    }
    return JoinParts(parts);
}
