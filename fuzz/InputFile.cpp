/*
 * Keeps one memfd open and hands each input out through its /proc path, so a new input overwrites
 * the previous one.
 */
#include "InputFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace {

int MemoryFile() {
    static int fd = -1;
    if (fd < 0) {
        fd = memfd_create("pelik-fuzz-input", MFD_CLOEXEC);
        if (fd < 0) {
            std::perror("memfd_create");
            std::abort();
        }
    }
    return fd;
}

} // namespace

const char* WriteInputFile(const uint8_t* data, size_t size) {
    static char path[64];
    const int fd = MemoryFile();
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    // Without this, a 10-byte input after a 100-byte one would keep 90 old bytes.
    if (ftruncate(fd, 0) != 0) std::abort();
    size_t done = 0;
    while (done < size) {
        // A short write continues from done.
        const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    return path;
}

std::FILE* OpenInputFile(const uint8_t* data, size_t size) {
    // Opening the path starts at offset 0, independent of the kept descriptor.
    return std::fopen(WriteInputFile(data, size), "rb");
}
