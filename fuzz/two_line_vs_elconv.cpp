// Fuzzes ELCONV against the tracker's two-line reader on the same set: the input's first line
// is taken as line 1, its second as line 2, under the name FUZZ, with LF or CR LF line ends
// (the first byte's lowest bit). Both must take or refuse the set alike (ELCONV leaving the
// check digits unasked), and a set both take must have the same numbers in both; what ELCONV
// writes for it must be its fields in the element file's lines.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "elconv/Converter.h"
#include "elconv/KeplerWriter.h"
#include "elconv/TwoLineSet.h"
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

void CompareNumbers(const TwoLineSet& elconv, const TwoLineElements& reader) {
    Check(elconv.catalogNumber == reader.catalogNumber, "catalog numbers differ");
    Check(elconv.decayRate == reader.meanMotionDot, "first derivatives differ");
    Check(elconv.elementSet == reader.elementSetNumber, "element set numbers differ");
    Check(elconv.inclination == reader.inclination, "inclinations differ");
    Check(elconv.raOfNode == reader.raOfNode, "nodes differ");
    Check(elconv.argOfPerigee == reader.argOfPerigee, "arguments of perigee differ");
    Check(elconv.meanAnomaly == reader.meanAnomaly, "mean anomalies differ");
    Check(elconv.meanMotion == reader.meanMotion, "mean motions differ");
    Check(elconv.epochRev == reader.revolutionNumber, "revolution numbers differ");
    // ELCONV keeps the eccentricity as its seven digits times their scale and the epoch as
    // one number: the same digits, the same year and day.
    const double digits = std::round(reader.eccentricity * 1e7);
    Check(digits >= 0 && digits <= 9999999, "eccentricity out of its digits");
    Check(elconv.eccentricity == digits * kEccentricityScale, "eccentricities differ");
    const double epoch = (reader.epochYear % 100) * 1000.0 + reader.epochDay;
    Check(std::fabs(elconv.epoch - epoch) <= 4 * DBL_EPSILON * epoch, "epochs differ");
    Check(std::floor(elconv.epoch / 1000) == reader.epochYear % 100, "epoch years differ");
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

    TwoLineSet fields{};
    std::snprintf(fields.name, sizeof fields.name, "FUZZ");
    TwoLineProblem elconvProblem{};
    Check(ReadTwoLineFields(line1.c_str(), line2.c_str(), &fields, &elconvProblem),
          "ELCONV's fields do not read where its conversion did");
    CompareNumbers(fields, reader);
    Check(conversion.kepler == FormatKeplerSet(fields), "kepler.dat is not the set's fields");
    return 0;
}
