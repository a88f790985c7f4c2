/*
 * Carries whole texts between strings and files and runs the converter on a string. ConvertText
 * feeds ConvertElements from a temporary file, catches its three output streams in memory, and
 * returns them with the status; TakeStream copies and frees each buffer. Files are opened in
 * binary mode, so CR LF stays as it is.
 */
#include "TestFiles.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "elconv/Converter.h"

std::string ReadWholeFile(const std::string& path) {
    // A file that cannot be opened gives an empty string and no error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string MakeScratchDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/elconv-test-XXXXXX";
    // mkdtemp replaces the six X's in the string itself, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) return "";
    return pattern;
}

std::string WithCrLf(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') result += '\r';
        result += c;
    }
    return result;
}

namespace {

std::string TakeStream(char* buffer, std::size_t size) {
    // The explicit size keeps null bytes inside the text.
    std::string text(buffer != nullptr ? buffer : "", buffer != nullptr ? size : 0);
    std::free(buffer);
    return text;
}

} // namespace

ConversionResult ConvertText(const std::string& nasa) {
    // The input goes through a temporary file, so that an empty input is an empty file.
    std::FILE* in = std::tmpfile();
    std::fwrite(nasa.data(), 1, nasa.size(), in);
    std::rewind(in);
    char* outBuffer = nullptr;
    std::size_t outSize = 0;
    char* messageBuffer = nullptr;
    std::size_t messageSize = 0;
    char* errorBuffer = nullptr;
    std::size_t errorSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* messages = open_memstream(&messageBuffer, &messageSize);
    std::FILE* errors = open_memstream(&errorBuffer, &errorSize);
    const int status = ConvertElements(in, out, messages, errors);
    // The streams must be closed before TakeStream runs: open_memstream sets buffer and size only
    // on a flush or close.
    std::fclose(in);
    std::fclose(out);
    std::fclose(messages);
    std::fclose(errors);
    return {status, TakeStream(outBuffer, outSize), TakeStream(messageBuffer, messageSize),
            TakeStream(errorBuffer, errorSize)};
}
