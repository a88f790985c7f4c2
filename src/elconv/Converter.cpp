// The conversion loop: name line, line 1, line 2, checked and written set by set. A set
// without its two lines, or a line longer than a line of nasa.dat may be, ends the conversion
// with a message; the sets before it stay in kepler.dat. A set whose fields do not all read
// as numbers that can be written is named on the error stream and passed over, so that no
// wrong set reaches the tracker.
#include "elconv/Converter.h"

#include <cstring>
#include <string>

#include "elconv/KeplerWriter.h"
#include "elconv/NasaLines.h"
#include "model/ElementFileNumbers.h"
#include "model/TwoLineFields.h"

namespace {

enum LineRead { LINE_READ, LINE_END, LINE_TOO_LONG };

struct LineReader {
    std::FILE* in;
    long number; // lines read so far
};

bool IsBlankCharacter(int c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Reads one line with room for 99 characters, its line end included. A longer line is read
// to its end and reported, since the rest of it would otherwise be taken for the next line;
// only a blank one passes, as the blank line it is.
LineRead ReadRawLine(LineReader* reader, char* line) {
    if (std::fgets(line, static_cast<int>(kTwoLineBufferSize), reader->in) == nullptr)
        return LINE_END;
    ++reader->number;
    const std::size_t length = std::strlen(line);
    if (length + 1 < kTwoLineBufferSize || line[length - 1] == '\n') return LINE_READ;
    int c = std::fgetc(reader->in);
    if (c == EOF) return LINE_READ; // 99 characters without a line end close the file
    bool blank = IsBlankLine(line);
    for (; c != EOF && c != '\n'; c = std::fgetc(reader->in))
        if (!IsBlankCharacter(c)) blank = false;
    if (!blank) return LINE_TOO_LONG;
    line[0] = '\0';
    return LINE_READ;
}

LineRead ReadLine(LineReader* reader, char* line) {
    const LineRead read = ReadRawLine(reader, line);
    if (read == LINE_READ) StripLineEnd(line);
    return read;
}

// Reads the next name line, passing over blank lines between sets and at the end.
LineRead ReadNameLine(LineReader* reader, char* line) {
    LineRead read;
    do {
        read = ReadRawLine(reader, line);
    } while (read == LINE_READ && IsBlankLine(line));
    if (read == LINE_READ) StripLineEnd(line);
    return read;
}

void ReportTooLong(std::FILE* messages, long number) {
    std::fprintf(messages, "Line %ld of \"nasa.dat\" is longer than %d characters\n", number,
                 static_cast<int>(kTwoLineBufferSize) - 1);
}

// Names a set that is passed over and why: the field that does not read, or (without one) a
// number too wide for a line of the element file.
void ReportSkipped(std::FILE* errors, const char* name, const TwoLineProblem* problem) {
    if (problem == nullptr) {
        std::fprintf(errors, "Satellite %s skipped: a number too large for the element file\n",
                     name);
    } else if (std::strncmp(problem->field, "line ", 5) == 0) {
        std::fprintf(errors, "Satellite %s skipped: line %ld is not 69 columns of a two-line set\n",
                     name, static_cast<long>(problem->lineNumber));
    } else {
        std::fprintf(errors, "Satellite %s skipped: no valid %s in line %ld\n", name,
                     problem->field, static_cast<long>(problem->lineNumber));
    }
}

} // namespace

int ConvertElements(std::FILE* in, std::FILE* out, std::FILE* messages, std::FILE* errors,
                    ConversionCount* count) {
    ConversionCount ignored;
    if (count == nullptr) count = &ignored;
    *count = {};
    int status = 0;
    char name[kTwoLineBufferSize];
    char line1[kTwoLineBufferSize];
    char line2[kTwoLineBufferSize];
    LineReader reader{in, 0};
    for (;;) {
        const LineRead nameRead = ReadNameLine(&reader, name);
        if (nameRead == LINE_END) break;
        ++count->sets;
        if (nameRead == LINE_TOO_LONG) {
            ReportTooLong(messages, reader.number);
            return kConvertFailed;
        }
        std::fprintf(messages, "%s\n", name);
        const LineRead read1 = ReadLine(&reader, line1);
        const LineRead read2 = read1 == LINE_READ ? ReadLine(&reader, line2) : LINE_END;
        if (read1 == LINE_TOO_LONG || read2 == LINE_TOO_LONG) {
            ReportTooLong(messages, reader.number);
            return kConvertFailed;
        }
        if (read1 == LINE_END || !IsLine1Present(line1)) {
            std::fprintf(messages, "Line 1 not present for satellite %s\n", name);
            return kConvertFailed;
        }
        if (read2 == LINE_END || !IsLine2Present(line2)) {
            std::fprintf(messages, "Line 2 not present for satellite %s\n", name);
            return kConvertFailed;
        }
        // The fields as the tracker reads them; a wrong check digit does not stop the set, the
        // user who edited the lines by hand being the judge of them.
        TwoLineElements elements;
        TwoLineProblem problem{};
        const TwoLineStatus read = ParseTwoLines(line1, std::strlen(line1), line2,
                                                 std::strlen(line2), &elements, &problem);
        const bool fields = read == TLS_SET || read == TLS_BAD_CHECK_DIGIT;
        // Only a set whose lines both read, and whose numbers the element file holds, is
        // written.
        ElementFileNumbers numbers;
        if (!fields || !RoundForElementFile(elements, &numbers)) {
            ReportSkipped(errors, name, fields ? nullptr : &problem);
            status = kConvertSkipped;
            continue;
        }
        const std::string text = FormatKeplerSet(name, numbers);
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::ferror(out)) {
            std::fprintf(messages, "Can't write \"kepler.dat\"\n");
            return kConvertFailed;
        }
        ++count->written;
    }
    return status;
}
