// A file of a given content under the test's temporary directory, removed when it goes out of
// scope, for the readers that take a path.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

struct TempPath {
    explicit TempPath(const std::string& content) {
        static int serial = 0;
        path = testing::TempDir() + "pelik_data_test_" + std::to_string(::getpid()) + "_" +
               std::to_string(serial++);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file != nullptr) {
            std::fwrite(content.data(), 1, content.size(), file);
            std::fclose(file);
        }
    }
    ~TempPath() { std::remove(path.c_str()); }
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;

    const char* c_str() const { return path.c_str(); }
    std::string path;
};
