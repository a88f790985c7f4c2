// The conversion loop: name line, line 1, line 2, checked and written set by set. A set
// without its two lines ends the conversion with a message; the sets before it stay in
// kepler.dat. A set whose fields do not all read as numbers that can be written is named on
// the error stream and passed over, so that no wrong set reaches the tracker.
#include "elconv/Converter.h"

#include <cstring>
#include <string>

#include "elconv/KeplerWriter.h"
#include "elconv/TwoLineSet.h"

namespace {

// Reads one line with room for 99 characters; false at the end of the input.
bool ReadLine(std::FILE* in, char* line) {
    if (std::fgets(line, static_cast<int>(kTwoLineBufferSize), in) == nullptr) return false;
    StripLineEnd(line);
    return true;
}

// Reads the next name line, passing over blank lines between sets and at the end.
bool ReadNameLine(std::FILE* in, char* line) {
    do {
        if (std::fgets(line, static_cast<int>(kTwoLineBufferSize), in) == nullptr) return false;
    } while (IsBlankLine(line));
    StripLineEnd(line);
    return true;
}

} // namespace

int ConvertElements(std::FILE* in, std::FILE* out, std::FILE* messages, std::FILE* errors) {
    int status = 0;
    TwoLineSet set{};
    char line1[kTwoLineBufferSize];
    char line2[kTwoLineBufferSize];
    while (ReadNameLine(in, set.name)) {
        std::fprintf(messages, "%s\n", set.name);
        const bool have1 = ReadLine(in, line1);
        const bool have2 = have1 && ReadLine(in, line2);
        if (!have1 || !IsLine1Present(line1)) {
            std::fprintf(messages, "Line 1 not present for satellite %s\n", set.name);
            return kConvertFailed;
        }
        if (!have2 || !IsLine2Present(line2)) {
            std::fprintf(messages, "Line 2 not present for satellite %s\n", set.name);
            return kConvertFailed;
        }
        const bool read1 = ReadLine1Fields(line1, &set);
        const bool read2 = ReadLine2Fields(line2, &set);
        // Only a set whose lines both read is formatted.
        std::string text;
        const bool writable = read1 && read2 && FormatKeplerLines(set, &text);
        if (!writable) {
            const char* why = !read1   ? "a field of line 1 is no finite number"
                              : !read2 ? "a field of line 2 is no finite number"
                                       : "a number too large for the element file";
            std::fprintf(errors, "Satellite %s skipped: %s\n", set.name, why);
            status = kConvertSkipped;
            continue;
        }
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::ferror(out)) {
            std::fprintf(messages, "Can't write \"kepler.dat\"\n");
            return kConvertFailed;
        }
    }
    return status;
}
