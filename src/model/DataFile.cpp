// The file is opened without waiting and only then looked at, so that the check and the
// reading concern the same file, even if another one takes its name meanwhile.
#include "model/DataFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* OpenDataFile(const char* path) {
    struct stat info;
    return OpenDataFile(path, &info);
}

std::FILE* OpenDataFile(const char* path, struct stat* info) {
    *info = {};
    if (path == nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    int fd;
    do {
        fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return nullptr;
    const bool described = fstat(fd, info) == 0;
    if (!described) *info = {};
    if (!described || !S_ISREG(info->st_mode)) {
        const int error = !described ? errno : S_ISDIR(info->st_mode) ? EISDIR : EACCES;
        close(fd);
        errno = error;
        return nullptr;
    }
    // Reads of a regular file never wait; the flag is cleared all the same, so that the
    // stream behaves as one opened by name.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}
