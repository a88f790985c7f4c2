// Temporary directories and whole text files for the tests.
#include "support/TempFiles.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string MakeTempDirectory(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp overwrites the X's in place, so the pattern needs a buffer of its own.
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return "";
    // Symbolic links in the base directory are resolved here.
    return std::filesystem::canonical(pattern).string();
}

void RemoveTree(const std::string& path) {
    // An empty path is what MakeTempDirectory returns on failure.
    if (path.empty()) return;
    std::error_code ignored;
    // The error_code form does not throw for file system errors, which matters in TempDirectory's
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

void WriteTextFile(const std::string& path, const std::string& text) {
    const std::filesystem::path file(path);
    // A bare file name has no directory to make.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithCrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        // "a\nb" becomes "a\r\nb"; a CR already there stays and gets a second one beside it.
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}
