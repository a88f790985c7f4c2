#include "model/WriteTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

constexpr int kMaxLinkHops = 40; // links followed before a chain counts as a loop

} // namespace

std::string WriteTarget(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        char link[PATH_MAX];
        const ssize_t n = readlink(at.c_str(), link, sizeof link - 1);
        if (n <= 0) return "";
        link[n] = '\0';
        const std::size_t slash = at.rfind('/');
        // A relative link is relative to the folder that holds it.
        at = link[0] == '/' || slash == std::string::npos ? std::string(link)
                                                          : at.substr(0, slash + 1) + link;
    }
    return "";
}
