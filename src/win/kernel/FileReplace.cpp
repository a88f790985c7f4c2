/*
 * Replaces a file in one step by writing a temporary file beside it and renaming that over the old
 * one. WriteTarget has to run first, because a rename onto a symbolic link would replace the link
 * itself. Failures are reported through errno, which ReplaceFileText saves before its cleanup
 * calls can change it.
 */
#include "win/kernel/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace {

constexpr int kMaxLinkHops = 40; // links followed before a chain counts as a loop

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text, so each round continues from `done`.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC; // a write that takes nothing: the disk takes no more
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::string WriteTarget(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        // A path that cannot be examined also ends the chain; that is how a dangling link yields
        // the file to create.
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

int ReplaceFileText(const std::string& target, const std::string& text, mode_t mode) {
    const std::string pattern = target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    // mkostemp creates the file for its owner alone; fchmod then sets the mode exactly, unaffected
    // by the umask.
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // An error from close counts only if nothing failed earlier, so the first error is the one
    // returned.
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(name.data(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(name.data());
        return error != 0 ? error : EIO;
    }
    // The rename itself reaches the disk with the folder.
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place, so failing to open or flush the folder is not reported.
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return 0;
}
