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
#include "win/kernel/FileReplace.h"
#include "win/kernel/ProfileText.h"

namespace {

constexpr size_t kProfileLimit = 1u << 20; // bytes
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

// A profile without any write permission was made read-only by its user; the rename that
// replaces it would not ask (the folder decides), and root would not be stopped by the mode.
bool IsReadOnly(const std::string& target) {
    struct stat st {};
    return stat(target.c_str(), &st) == 0 && (st.st_mode & kAnyWrite) == 0;
}

bool ReplaceFile(const std::string& path, const std::string& text) {
    const std::string target = WriteTarget(path);
    if (target.empty() || IsReadOnly(target)) return false;
    MakeParentDirectories(target);
    struct stat st {};
    const mode_t mode = (stat(target.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    return ReplaceFileText(target, text, mode) == 0;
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
