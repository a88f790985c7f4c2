// The checked standard output: a stream whose writes go to descriptor 1 by a function of our
// own, which keeps the error number of the first write that fails.
#include "elconv/CheckedOutput.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

int gFirstError = 0;

extern "C" ssize_t WriteOut(void*, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(STDOUT_FILENO, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (gFirstError == 0) gFirstError = n < 0 ? errno : EIO;
            return 0; // what a cookie stream takes for a failed write
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(size);
}

} // namespace

void HoldStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            close(held);
        }
    }
}

std::FILE* OpenCheckedOutput() {
    cookie_io_functions_t functions{};
    functions.write = WriteOut;
    return fopencookie(nullptr, "w", functions);
}

int CloseCheckedOutput(std::FILE* out) {
    const bool flushed = std::fflush(out) == 0 && std::ferror(out) == 0;
    std::fclose(out);
    if (flushed && gFirstError == 0) return 0;
    return gFirstError != 0 ? gFirstError : EIO;
}
