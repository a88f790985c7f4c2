#include "TestFiles.h"

#include <cstdio>
#include <cstdlib>

#include "elconv/Converter.h"

namespace {

std::string TakeStream(char* buffer, std::size_t size) {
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
    std::fclose(in);
    std::fclose(out);
    std::fclose(messages);
    std::fclose(errors);
    return {status, TakeStream(outBuffer, outSize), TakeStream(messageBuffer, messageSize),
            TakeStream(errorBuffer, errorSize)};
}
