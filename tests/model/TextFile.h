// A temporary file holding a given text, opened for binary reading as the readers open their
// files. Closed and removed when it goes out of scope.
#pragma once

#include <cstdio>
#include <string>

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
