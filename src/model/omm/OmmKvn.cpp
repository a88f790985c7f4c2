// The KVN reader: "KEY = value" lines, a satellite per message, each message opening with its
// CCSDS_OMM_VERS line. Start reading at ReadOmmKvn. Comment lines, the META_START and
// META_STOP lines and keys the tracker has no use for are passed over; a value may carry its
// unit in brackets after it ("15.5 [rev/day]"), which is dropped.
#include <cstring>

#include "model/omm/OmmReader.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

struct Line {
    const char* begin;
    const char* end; // before the line end
};

bool NextLine(const char** p, const char* end, Line* line) {
    if (*p >= end) return false;
    const char* q = static_cast<const char*>(std::memchr(*p, '\n', static_cast<size_t>(end - *p)));
    line->begin = *p;
    line->end = q != nullptr ? q : end;
    *p = q != nullptr ? q + 1 : end;
    return true;
}

// The key and value of a line; false for a line without "=".
bool SplitLine(Line line, Line* key, Line* value) {
    const char* equals = static_cast<const char*>(
        std::memchr(line.begin, '=', static_cast<size_t>(line.end - line.begin)));
    if (equals == nullptr) return false;
    key->begin = line.begin;
    key->end = equals;
    while (key->begin < key->end && IsSpace(*key->begin))
        ++key->begin;
    while (key->end > key->begin && IsSpace(key->end[-1]))
        --key->end;
    value->begin = equals + 1;
    value->end = line.end;
    while (value->end > value->begin && IsSpace(value->end[-1]))
        --value->end;
    if (value->end > value->begin && value->end[-1] == ']') {
        const char* open = value->end - 1;
        while (open > value->begin && *open != '[')
            --open;
        if (*open == '[') value->end = open;
    }
    return true;
}

bool KeyIs(const Line& key, const char* word) {
    const size_t n = std::strlen(word);
    return static_cast<size_t>(key.end - key.begin) == n && std::memcmp(key.begin, word, n) == 0;
}

} // namespace

void ReadOmmKvn(const std::string& text, OmmSink sink, void* context) {
    const char* start = text.data();
    const char* end = start + text.size();
    const char* p = start;
    if (text.size() >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
    OmmElements record;
    OmmPlace place = {0, nullptr};
    bool open = false;
    Line line;
    while (NextLine(&p, end, &line)) {
        Line key, value;
        if (!SplitLine(line, &key, &value)) continue;
        if (KeyIs(key, "CCSDS_OMM_VERS")) {
            if (open) {
                place.problem = OmmRecordProblem(&record);
                if (!sink(context, &record, &place)) return;
            }
            StartOmmRecord(&record);
            place = {static_cast<size_t>(key.begin - start), nullptr};
            open = true;
            continue;
        }
        if (!open) continue;
        const OmmField field = OmmFieldNamed(key.begin, static_cast<size_t>(key.end - key.begin));
        StoreOmmField(&record, field, value.begin, static_cast<size_t>(value.end - value.begin));
    }
    if (open) {
        place.problem = OmmRecordProblem(&record);
        sink(context, &record, &place);
    }
}
