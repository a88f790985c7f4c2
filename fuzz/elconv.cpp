// Fuzzes ELCONV's conversion over a whole nasa.dat: its set parsing, its checks and the
// element file it writes, which the tracker's element reader then reads back: every set
// written is read back whole, with finite numbers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "InputFile.h"
#include "elconv/Converter.h"
#include "model/ElementReader.h"

namespace {

constexpr int kMaxBlocks = 50; // as many as the tracker loads

// The sets written: lines that start with the converter's name label.
int WrittenSets(const char* text, size_t size) {
    static constexpr char kNameLabel[] = "Satellite:      ";
    const size_t labelSize = sizeof kNameLabel - 1;
    int sets = 0;
    for (size_t at = 0; at < size;) {
        if (size - at >= labelSize && std::memcmp(text + at, kNameLabel, labelSize) == 0) ++sets;
        const void* lf = std::memchr(text + at, '\n', size - at);
        if (lf == nullptr) break;
        at = static_cast<size_t>(static_cast<const char*>(lf) - text) + 1;
    }
    return sets;
}

// Reads the written element file back; returns the blocks the tracker would load.
int ReadBack(char* text, size_t size) {
    if (size == 0) return 0;
    std::FILE* file = fmemopen(text, size, "rb");
    if (file == nullptr) std::abort();
    int blocks = 0;
    ElementSet scratch = {};
    while (blocks < kMaxBlocks && ReadElementBlock(file, &scratch) != -1) {
        // The converter writes no set whose numbers are not finite.
        const double values[] = {scratch.inclination,  scratch.raOfNode,    scratch.eccentricity,
                                 scratch.argOfPerigee, scratch.meanAnomaly, scratch.meanMotion,
                                 scratch.decayRate};
        for (const double value : values) {
            if (!std::isfinite(value)) {
                std::fprintf(stderr, "elconv: a set was written with a number not finite\n");
                std::abort();
            }
        }
        ++blocks;
        scratch = ElementSet{};
    }
    std::fclose(file);
    return blocks;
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
    const int status = ConvertElements(in, out, log, log);
    if (status != 0 && status != kConvertSkipped && status != kConvertFailed) {
        std::fprintf(stderr, "elconv: status %d is none of 0, kConvertSkipped, kConvertFailed\n",
                     status);
        std::abort();
    }
    std::fclose(in);
    std::fclose(out);
    std::fclose(log);
    const int sets = WrittenSets(written, writtenSize);
    const int blocks = ReadBack(written, writtenSize);
    if (blocks != (sets < kMaxBlocks ? sets : kMaxBlocks)) {
        std::fprintf(stderr, "elconv: %d sets written, %d read back\n", sets, blocks);
        std::abort();
    }
    std::free(written);
    std::free(messages);
    return 0;
}
