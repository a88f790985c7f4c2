// Files of the tests: fresh temporary directories, whole text files written and read back,
// files of a given content for the readers, and CR LF line ends.
//
// Every test makes its own directory, so that tests run in parallel never share a file.
#pragma once

#include <cstdio>
#include <string>

// A fresh empty directory under $TMPDIR (or /tmp) named `prefix` and a unique suffix, which
// the caller removes (RemoveTree); empty when none could be made.
std::string MakeTempDirectory(const std::string& prefix);
// Removes `path` and everything below it; a path that does not exist is no error.
void RemoveTree(const std::string& path);

// A fresh temporary directory for the life of the owner, removed with all it holds.
class TempDirectory {
  public:
    explicit TempDirectory(const std::string& prefix = "pelik-test")
        : path_(MakeTempDirectory(prefix)) {}
    ~TempDirectory() { RemoveTree(path_); }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; } // without a trailing "/"
    std::string File(const std::string& relative) const { return path_ + "/" + relative; }

  private:
    std::string path_;
};

// Writes `text` as the whole of the file `path` (bytes as they are), making its directories.
void WriteTextFile(const std::string& path, const std::string& text);
// The whole of the file `path`, empty when it cannot be read.
std::string ReadTextFile(const std::string& path);

// Every LF of `text` preceded by a CR, as files written on DOS have their lines.
std::string WithCrLf(const std::string& text);

// A file of a given content in a directory of its own, for the readers that take a path;
// removed when it goes out of scope.
struct TempPath {
    explicit TempPath(const std::string& content) {
        WriteTextFile(directory.File("content"), content);
        path = directory.File("content");
    }
    const char* c_str() const { return path.c_str(); }

    TempDirectory directory{"pelik-file"};
    std::string path;
};

// An unnamed temporary file holding a given text, opened for binary reading as the readers
// open their files. Closed (and so removed) when it goes out of scope.
struct TextFile {
    explicit TextFile(const std::string& content) : file(std::tmpfile()) {
        if (file != nullptr) {
            std::fwrite(content.data(), 1, content.size(), file);
            std::rewind(file);
        }
    }
    ~TextFile() {
        if (file != nullptr) std::fclose(file);
    }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    std::FILE* file;
};
