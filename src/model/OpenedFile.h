// A file opened for reading for the life of the owner, closed on every path out of its scope.
#pragma once

#include <cstdio>

class OpenedFile {
  public:
    explicit OpenedFile(const char* path) : file_(std::fopen(path, "rb")) {}
    ~OpenedFile() {
        if (file_ != nullptr) std::fclose(file_);
    }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    std::FILE* get() const { return file_; } // null when the file could not be opened
    explicit operator bool() const { return file_ != nullptr; }

  private:
    std::FILE* file_;
};
