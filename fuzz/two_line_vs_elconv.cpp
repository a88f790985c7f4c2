// Fuzzes ELCONV against the tracker's two-line reader on the same set: the input's first line
// is taken as line 1, its second as line 2, under the name FUZZ, with LF or CR LF line ends
// (the first byte's lowest bit). Both must take or refuse the set alike (ELCONV leaving the
// check digits unasked); what ELCONV writes for a set both take must be the reader's numbers
// rounded to the element file's digits, and the element reader must read from it, to the bit,
// the element set that the tracker's loader stores for the set without the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "elconv/Converter.h"
#include "elconv/KeplerWriter.h"
#include "model/ElementFileNumbers.h"
#include "model/ElementReader.h"
#include "model/sgp4/TwoLineReader.h"

namespace {

// Lines longer than this do not fit a line of nasa.dat with its line end (99 characters
// with CR LF), which ELCONV refuses on its own and the tracker does not.
constexpr size_t kElconvLineLimit = 97;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "two_line_vs_elconv: %s\n", what);
        std::abort();
    }
}

bool IsBlankText(const std::string& line) {
    for (const char c : line)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

// What ELCONV's whole conversion does with the text: status, kepler.dat, messages.
struct Conversion {
    int status;
    std::string kepler;
};

Conversion Convert(const std::string& text) {
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    char* written = nullptr;
    size_t writtenSize = 0;
    std::FILE* out = open_memstream(&written, &writtenSize);
    std::FILE* log = std::fopen("/dev/null", "w");
    Check(in != nullptr && out != nullptr && log != nullptr, "no memory streams");
    const int status = ConvertElements(in, out, log, log);
    std::fclose(in);
    std::fclose(out);
    std::fclose(log);
    Conversion result{status, std::string(written, writtenSize)};
    std::free(written);
    return result;
}

// The element set the element reader reads from the first block of `kepler`.
ElementSet ReadBack(const std::string& kepler) {
    std::FILE* block = fmemopen(const_cast<char*>(kepler.data()), kepler.size(), "rb");
    Check(block != nullptr, "no memory stream");
    ElementSet read{};
    Check(ReadElementBlock(block, &read) == 1, "kepler.dat holds no whole block");
    std::fclose(block);
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool crlf = (data[0] & 1) != 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (input.find('\0') != std::string::npos) return 0; // neither reads past a NUL alike
    const size_t lf = input.find('\n');
    if (lf == std::string::npos) return 0;
    const std::string line1 = input.substr(0, lf);
    std::string line2 = input.substr(lf + 1);
    if (!line2.empty() && line2.back() == '\n') line2.pop_back();
    if (line2.find('\n') != std::string::npos) return 0;
    // The lines as both read them: a CR before the line end is the line end's.
    for (const std::string* line : {&line1, static_cast<const std::string*>(&line2)}) {
        if (line->size() > kElconvLineLimit || IsBlankText(*line)) return 0;
        if (!line->empty() && line->back() == '\r') return 0;
    }
    const char* end = crlf ? "\r\n" : "\n";
    const std::string text = std::string("FUZZ") + end + line1 + end + line2 + end;

    TwoLineCursor cursor;
    StartTwoLineText(&cursor, text.data(), text.size());
    TwoLineElements reader;
    TwoLineProblem problem;
    const TwoLineStatus status = NextTwoLineSet(&cursor, &reader, &problem);
    const bool readerTakes = status == TLS_SET || status == TLS_BAD_CHECK_DIGIT;

    const Conversion conversion = Convert(text);
    const bool elconvTakes = conversion.status == 0;
    Check(elconvTakes == !conversion.kepler.empty(), "status and kepler.dat disagree");
    if (readerTakes != elconvTakes) {
        std::fprintf(stderr, "two_line_vs_elconv: the reader %s, ELCONV %s (status %d)\n",
                     readerTakes ? "takes the set" : "refuses it",
                     elconvTakes ? "takes it" : "refuses it", conversion.status);
        std::abort();
    }
    if (!readerTakes) return 0;
    Check(std::strcmp(reader.name, "FUZZ") == 0, "the reader lost the name");

    ElementFileNumbers numbers{};
    Check(RoundForElementFile(reader, &numbers),
          "ELCONV wrote numbers the element file cannot hold");
    Check(conversion.kepler == FormatKeplerSet("FUZZ", numbers),
          "kepler.dat is not the set's rounded numbers");
    ElementSet stored{};
    StoreElementNumbers("FUZZ", numbers, &stored);
    const ElementSet read = ReadBack(conversion.kepler);
    Check(std::memcmp(&stored, &read, sizeof stored) == 0,
          "the loader's element set is not the one read from kepler.dat");
    return 0;
}
