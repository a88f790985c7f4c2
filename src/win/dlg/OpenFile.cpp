// OpenFile and the plain file calls on POSIX descriptors.
//
// OpenFile first turns the name into a full path whose parts have the case of the entries
// on disk (PathNames.cpp), records it in the open-file record, and then does what the style
// asks. OF_CREATE opens an existing file of that name (in whatever case) and empties it
// rather than creating a second file that differs only in case: the user would then have two
// files that are one name to the program. Only regular files are opened: a FIFO, a device or a
// socket of the name fails as a file that cannot be read (EACCES), without waiting.
#include "win/Files.h"

#include "win/dlg/PathNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

using namespace dlg;

namespace {

constexpr UINT kAccessMask = 0x0003;
constexpr mode_t kNewFileMode = 0666; // narrowed by the umask, as for any new file

void StartRecord(OFSTRUCT* record) {
    record->cBytes = static_cast<WORD>(sizeof(OFSTRUCT) & 0xFFFF);
    record->fFixedDisk = 1;
    record->nErrCode = 0;
    record->szPathName[0] = '\0';
}

int Fail(OFSTRUCT* record, int error) {
    record->nErrCode = static_cast<WORD>(error & 0xFFFF);
    return HFILE_ERROR;
}

bool StorePath(OFSTRUCT* record, const std::string& path) {
    if (path.size() >= sizeof(record->szPathName)) return false;
    std::memcpy(record->szPathName, path.c_str(), path.size() + 1);
    return true;
}

int AccessFlags(UINT style) {
    switch (style & kAccessMask) {
    case OF_WRITE: return O_WRONLY;
    case OF_READWRITE: return O_RDWR;
    default: return O_RDONLY;
    }
}

bool IsDirectory(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// Opens a regular file; anything else fails with EACCES, as a file that cannot be read. The
// open does not wait (a FIFO without a writer would block it for ever) and the file is looked
// at once it is open, so that the check concerns the file that is read.
int OpenDescriptor(const char* path, int flags) {
    int file;
    do {
        file = open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, kNewFileMode);
    } while (file < 0 && errno == EINTR);
    if (file < 0) return file;
    struct stat info;
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(file);
        errno = EACCES;
        return -1;
    }
    const int status = fcntl(file, F_GETFL);
    if (status >= 0) fcntl(file, F_SETFL, status & ~O_NONBLOCK);
    return file;
}

} // namespace

int OpenFile(const char* name, OFSTRUCT* record, UINT style) {
    if (record == nullptr) return HFILE_ERROR;
    StartRecord(record);
    if (name == nullptr || !IsValidFileName(name)) return Fail(record, EINVAL);
    std::string full = AbsolutePath(name);
    if (full.empty()) return Fail(record, errno != 0 ? errno : ENOENT);
    if ((style & OF_PARSE) != 0) return StorePath(record, full) ? 0 : Fail(record, ENAMETOOLONG);

    full = ResolveCase(full);
    if (!StorePath(record, full)) return Fail(record, ENAMETOOLONG);
    if (IsDirectory(record->szPathName)) return Fail(record, EISDIR);

    if ((style & OF_DELETE) != 0) {
        return unlink(record->szPathName) == 0 ? 0 : Fail(record, errno);
    }
    int flags = AccessFlags(style);
    if ((style & OF_CREATE) != 0) flags = O_RDWR | O_CREAT | O_TRUNC;
    int file = OpenDescriptor(record->szPathName, flags);
    if (file < 0) return Fail(record, errno);
    if ((style & OF_EXIST) != 0) {
        close(file);
        return 0;
    }
    return file;
}

int _lclose(int file) {
    return close(file) == 0 ? 0 : HFILE_ERROR;
}

int _lread(int file, void* buffer, UINT count) {
    // The count is capped so that the result always fits the return value.
    std::size_t wanted = count > static_cast<UINT>(std::numeric_limits<int>::max())
                             ? static_cast<std::size_t>(std::numeric_limits<int>::max())
                             : count;
    ssize_t got;
    do {
        got = read(file, buffer, wanted);
    } while (got < 0 && errno == EINTR);
    return got < 0 ? HFILE_ERROR : static_cast<int>(got);
}

int _lwrite(int file, const void* buffer, UINT count) {
    std::size_t wanted = count > static_cast<UINT>(std::numeric_limits<int>::max())
                             ? static_cast<std::size_t>(std::numeric_limits<int>::max())
                             : count;
    const char* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < wanted) {
        ssize_t put = write(file, bytes + done, wanted - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return HFILE_ERROR;
        done += static_cast<std::size_t>(put);
    }
    return static_cast<int>(done);
}

LONG _llseek(int file, LONG offset, int origin) {
    int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    off_t at = lseek(file, offset, whence);
    if (at < 0 || at > std::numeric_limits<LONG>::max()) return HFILE_ERROR;
    return static_cast<LONG>(at);
}
