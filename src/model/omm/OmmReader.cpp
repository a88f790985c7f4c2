// Telling an OMM text's format and handing it to its reader. Start reading at
// WhichOmmFormat: the format is told from the first thing the text holds.
#include "model/omm/OmmReader.h"

#include <cstring>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The first line that is not blank, from `position`, without its line end.
bool FirstLine(const char* text, size_t length, size_t* position, const char** line,
               size_t* lineLength) {
    size_t p = *position;
    while (p < length && IsBlank(text[p]))
        ++p;
    if (p >= length) return false;
    size_t end = p;
    while (end < length && text[end] != '\n' && text[end] != '\r')
        ++end;
    *line = text + p;
    *lineLength = end - p;
    *position = end;
    return true;
}

bool StartsWith(const char* line, size_t length, const char* word) {
    const size_t n = std::strlen(word);
    return length >= n && std::memcmp(line, word, n) == 0;
}

// Whether a line holds `word` as a whole cell of a comma-separated header.
bool HoldsCell(const char* line, size_t length, const char* word) {
    const size_t n = std::strlen(word);
    for (size_t i = 0; i + n <= length; ++i) {
        if (std::memcmp(line + i, word, n) != 0) continue;
        const bool before = i == 0 || line[i - 1] == ',' || line[i - 1] == '"';
        const bool after = i + n == length || line[i + n] == ',' || line[i + n] == '"';
        if (before && after) return true;
    }
    return false;
}

// The first character after `position` that is not blank, or 0 at the end.
char NextNonBlank(const char* text, size_t length, size_t position) {
    while (position < length && IsBlank(text[position]))
        ++position;
    return position < length ? text[position] : '\0';
}

// JSON opens an array of objects (or an empty one), or a single object with its first key:
// a bracket or brace alone, as a note at the top of another file may be, is not taken for it.
bool OpensJson(const char* text, size_t length, size_t position) {
    const char c = text[position];
    const char next = NextNonBlank(text, length, position + 1);
    if (c == '[') return next == '{' || next == ']';
    return c == '{' && (next == '"' || next == '}');
}

// XML opens with its declaration, a comment or a doctype, or an element.
bool OpensXml(const char* line, size_t length) {
    if (length < 2 || line[0] != '<') return false;
    const char c = line[1];
    return c == '?' || c == '!' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

} // namespace

OmmFormat WhichOmmFormat(const char* text, size_t length) {
    size_t position = 0;
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) position = 3;
    const char* line = nullptr;
    size_t lineLength = 0;
    if (!FirstLine(text, length, &position, &line, &lineLength)) return OMM_NOT_OMM;
    if (OpensJson(text, length, static_cast<size_t>(line - text))) return OMM_JSON;
    if (OpensXml(line, lineLength)) return OMM_XML;
    // A KVN message may open with comments before its version line.
    while (StartsWith(line, lineLength, "COMMENT")) {
        if (!FirstLine(text, length, &position, &line, &lineLength)) return OMM_NOT_OMM;
    }
    if (StartsWith(line, lineLength, "CCSDS_OMM_VERS")) return OMM_KVN;
    if (HoldsCell(line, lineLength, "EPOCH") && HoldsCell(line, lineLength, "NORAD_CAT_ID"))
        return OMM_CSV;
    return OMM_NOT_OMM;
}

void ReadOmmText(OmmFormat format, std::string* text, OmmSink sink, void* context) {
    switch (format) {
    case OMM_NOT_OMM: break;
    case OMM_CSV: ReadOmmCsv(*text, sink, context); break;
    case OMM_JSON: ReadOmmJson(text, sink, context); break;
    case OMM_XML: ReadOmmXml(text, sink, context); break;
    case OMM_KVN: ReadOmmKvn(*text, sink, context); break;
    }
}

int32_t OmmLineAt(const char* text, size_t length, size_t offset) {
    if (offset > length) offset = length;
    int32_t line = 1;
    const char* p = text;
    const char* end = text + offset;
    while (p < end) {
        const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
        if (found == nullptr) break;
        ++line;
        p = static_cast<const char*>(found) + 1;
    }
    return line;
}
