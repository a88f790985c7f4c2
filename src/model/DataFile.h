// Opening a data file for reading: the tracker's element, mode and station files, and the
// converter's two-line input.
#pragma once

#include <cstdio>

struct stat;

// Opens `path` for reading in binary when it is a regular file; anything else (a directory,
// a FIFO, a device, a socket) is refused as unreadable, and the opening never waits: a FIFO
// without a writer would hold the program in open() for ever, and a device such as /dev/zero
// would feed a reader for ever. Returns null, with errno set, when the file is not read.
std::FILE* OpenDataFile(const char* path);

// As OpenDataFile, and when the file could be looked at (opened, or refused for its kind),
// `info` describes it, so that a caller can say why it was refused or how large it is; its
// st_mode is 0 when the file could not be looked at.
std::FILE* OpenDataFile(const char* path, struct stat* info);

// A data file opened by OpenDataFile for the life of the owner, closed on every path out of
// its scope.
class OpenedFile {
  public:
    explicit OpenedFile(const char* path) : file_(OpenDataFile(path)) {}
    ~OpenedFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    std::FILE* get() const { return file_; } // null when the file is not read
    explicit operator bool() const { return file_ != nullptr; }

  private:
    std::FILE* file_;
};
