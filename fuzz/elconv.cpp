// Fuzzes ELCONV's conversion over a whole nasa.dat: its set parsing, its checks and the
// element file it writes, which the tracker's element reader then reads back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "InputFile.h"
#include "elconv/Converter.h"
#include "model/ElementReader.h"

namespace {

constexpr int kMaxBlocks = 50; // as many as the tracker loads

void ReadBack(char* text, size_t size) {
    if (size == 0) return;
    std::FILE* file = fmemopen(text, size, "rb");
    if (file == nullptr) return;
    ElementSet scratch = {};
    for (int i = 0; i < kMaxBlocks && ReadElementBlock(file, &scratch) != -1; ++i)
        scratch = ElementSet{};
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* in = OpenInputFile(data, size);
    if (in == nullptr) return 0;
    char* written = nullptr;
    size_t writtenSize = 0;
    char* messages = nullptr;
    size_t messagesSize = 0;
    std::FILE* out = open_memstream(&written, &writtenSize);
    std::FILE* log = open_memstream(&messages, &messagesSize);
    if (out == nullptr || log == nullptr) std::abort();
    const int status = ConvertElements(in, out, log);
    if (status != 0 && status != kConvertFailed) {
        std::fprintf(stderr, "elconv: status %d is neither 0 nor kConvertFailed\n", status);
        std::abort();
    }
    std::fclose(in);
    std::fclose(out);
    std::fclose(log);
    ReadBack(written, writtenSize);
    std::free(written);
    std::free(messages);
    return 0;
}
