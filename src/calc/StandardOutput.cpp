// Standard output of pelik-calc that reports its own failure.
#include "calc/StandardOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The reason of the first write failure; EIO when the stream gave none.
int writeFailure = 0;

void KeepFailure(int reason) {
    if (writeFailure == 0) writeFailure = reason != 0 ? reason : EIO;
}

} // namespace

void KeepStandardStreamsReserved() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free descriptor, which is this one.
        const int opened = open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != fd) close(opened);
    }
}

bool OutputStillWorks(std::FILE* out) {
    if (std::ferror(out) == 0) return true;
    // Asked right after each line is written, so errno is still that of the failing write.
    KeepFailure(errno);
    return false;
}

bool FinishOutput(std::FILE* out) {
    if (!OutputStillWorks(out)) return false;
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out) != 0) {
        KeepFailure(errno);
        return false;
    }
    errno = 0;
    if (std::fclose(out) != 0) {
        KeepFailure(errno);
        return false;
    }
    return true;
}

int ReportWriteError() {
    std::fprintf(stderr, "pelik-calc: write error: %s\n",
                 std::strerror(writeFailure != 0 ? writeFailure : EIO));
    return 1;
}
