// GetProfileString and WriteProfileString on the user's INI file.
//
// Reads are bounded: a file that cannot be read, holds a NUL byte or is larger than
// kProfileLimit gives the defaults. A write that would make the file larger than that is
// refused (FALSE, the old file kept), since the next read would drop every value. Writes
// never leave a half-written profile: the new text goes to a temporary file in the same
// directory, is flushed to the disk, and replaces the old file by rename; when any step
// fails, the old file stays as it was and the call returns FALSE. A file that could not be
// read as a profile (binary, huge, unreadable) is not replaced either, so that no data of
// the user's is lost, nor is one the user has made read-only. A profile that is a symbolic
// link is written through it: the link stays and its target is replaced, or created when
// the link dangles.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win/Kernel.h"
#include "win/kernel/ProfileText.h"

namespace {

constexpr size_t kProfileLimit = 1u << 20; // bytes
constexpr int kMaxLinkHops = 40;           // links followed before a chain counts as a loop
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

enum class ReadResult { Read, Missing, Unusable };

std::string& PathStore() {
    static std::string path;
    return path;
}

std::string ResolvePath() {
    if (const char* p = std::getenv("PELIK_PROFILE"); p && p[0]) return p;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && x[0])
        return std::string(x) + "/pelik/pelik.ini";
    if (const char* h = std::getenv("HOME"); h && h[0])
        return std::string(h) + "/.config/pelik/pelik.ini";
    return "pelik.ini";
}

ReadResult ReadProfile(const std::string& path, std::string* text) {
    text->clear();
    // Opened without blocking: a FIFO or a device in the profile's place must not hold the
    // program at start-up. Only a regular file is read; for one, O_NONBLOCK changes nothing.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unusable;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) > kProfileLimit) {
        close(fd);
        return ReadResult::Unusable;
    }
    char chunk[4096];
    for (;;) {
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            text->clear();
            close(fd);
            return ReadResult::Unusable;
        }
        if (n == 0) break;
        text->append(chunk, static_cast<size_t>(n));
        if (text->size() > kProfileLimit) {
            text->clear();
            close(fd);
            return ReadResult::Unusable;
        }
    }
    close(fd);
    if (text->find('\0') != std::string::npos) {
        text->clear();
        return ReadResult::Unusable;
    }
    return ReadResult::Read;
}

void MakeParentDirectories(const std::string& path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1))
        mkdir(path.substr(0, at).c_str(), 0755);
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The file a write replaces: the end of a chain of symbolic links, so that the links stay; a
// link that dangles names the file to create. Empty for a chain that does not end.
std::string WriteTarget(const std::string& path) {
    std::string at = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        char link[PATH_MAX];
        const ssize_t n = readlink(at.c_str(), link, sizeof link - 1);
        if (n < 0) return "";
        link[n] = '\0';
        const size_t slash = at.rfind('/');
        // A relative link is relative to the folder that holds it.
        at = link[0] == '/' || slash == std::string::npos ? std::string(link)
                                                          : at.substr(0, slash + 1) + link;
    }
    return "";
}

// A profile without any write permission was made read-only by its user; the rename that
// replaces it would not ask (the folder decides), and root would not be stopped by the mode.
bool IsReadOnly(const std::string& target) {
    struct stat st {};
    return stat(target.c_str(), &st) == 0 && (st.st_mode & kAnyWrite) == 0;
}

bool ReplaceFile(const std::string& path, const std::string& text) {
    std::string target = WriteTarget(path);
    if (target.empty() || IsReadOnly(target)) return false;
    MakeParentDirectories(target);
    std::string pattern = target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return false;
    struct stat st {};
    mode_t mode = (stat(target.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok) ok = rename(name.data(), target.c_str()) == 0;
    if (!ok) {
        unlink(name.data());
        return false;
    }
    std::string dir = target.substr(
        0, target.find_last_of('/') == std::string::npos ? 0 : target.find_last_of('/'));
    int dirFd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return true;
}

int CopyOut(const std::string& value, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    size_t n = std::min(value.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, value.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

} // namespace

const char* ProfilePath() {
    PathStore() = ResolvePath();
    return PathStore().c_str();
}

int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size) {
    std::string text;
    ReadProfile(ProfilePath(), &text);
    if (!key) {
        // The key names, each ended by a NUL, the list by another; cut to the buffer.
        if (!buffer || size <= 0) return 0;
        int used = 0;
        for (const std::string& k : ProfileKeys(text, section)) {
            if (used + static_cast<int>(k.size()) + 2 > size) break;
            std::memcpy(buffer + used, k.data(), k.size());
            used += static_cast<int>(k.size());
            buffer[used++] = '\0';
        }
        buffer[used] = '\0';
        return used;
    }
    std::string value;
    if (!ProfileFind(text, section, key, &value)) value = defaultValue ? defaultValue : "";
    return CopyOut(value, buffer, size);
}

int GetProfileInt(const char* section, const char* key, int defaultValue) {
    char buffer[32];
    if (GetProfileString(section, key, "", buffer, sizeof buffer) == 0) return defaultValue;
    char* end = nullptr;
    long v = std::strtol(buffer, &end, 10);
    if (end == buffer) return defaultValue;
    return static_cast<int>(std::clamp<long>(v, INT_MIN, INT_MAX));
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
    if (!ProfileWritable(section, key, value)) return FALSE;
    std::string path = ProfilePath();
    std::string text;
    if (ReadProfile(path, &text) == ReadResult::Unusable) return FALSE;
    const std::string edited = ProfileEdit(text, section, key, value);
    if (edited.size() > kProfileLimit) return FALSE;
    return ReplaceFile(path, edited) ? TRUE : FALSE;
}
