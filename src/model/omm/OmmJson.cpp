// The JSON reader: an array of objects, one per satellite (CelesTrak's json and json-pretty,
// Space-Track's json), their values numbers or strings. Start reading at ReadOmmJson.
//
// The text is parsed whole by simdjson's DOM parser, whose kernels are picked for the machine
// at run time; a number comes out as the correctly rounded double of its text, the same as a
// string with that text gives. A text that is broken anywhere, or cut short, gives no document:
// its records are then found by their braces and parsed one by one, so that a broken record
// costs only itself and a file cut short keeps every record before the cut.
#include <simdjson.h>

#include "model/omm/OmmReader.h"

namespace {

using simdjson::error_code;
namespace dom = simdjson::dom;

constexpr const char* kBrokenRecord = "JSON";
constexpr const char* kCutShort = "JSON ends inside the record";

// An object's braces in the text: from its "{" to just after its "}".
struct Span {
    size_t begin;
    size_t end;
    bool closed; // false when the text ends inside it
};

// The objects of the records, in the text's order, found by their braces (strings and their
// escapes minded): each object that opens at the top of the text or directly in its array.
struct ObjectCursor {
    const std::string* text;
    size_t position; // where a record may open next
    size_t index;    // records found so far
};

void StartObjects(ObjectCursor* cursor, const std::string& text) {
    size_t position = 0;
    while (position < text.size() && text[position] != '[' && text[position] != '{')
        ++position;
    if (position < text.size() && text[position] == '[') ++position;
    *cursor = {&text, position, 0};
}

bool NextObject(ObjectCursor* cursor, Span* span) {
    const std::string& text = *cursor->text;
    int depth = 0; // braces open since the position
    bool inString = false;
    size_t begin = 0;
    for (size_t i = cursor->position; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            if (depth++ == 0) begin = i;
        } else if (c == '}' && depth > 0 && --depth == 0) {
            *span = {begin, i + 1, true};
            cursor->position = i + 1;
            ++cursor->index;
            return true;
        }
    }
    cursor->position = text.size();
    if (depth == 0) return false;
    *span = {begin, text.size(), false};
    ++cursor->index;
    return true;
}

// Stores one field's value; other values than numbers and strings do not read, null is none.
void ReadValue(dom::element value, OmmField field, OmmElements* record) {
    switch (value.type()) {
    case dom::element_type::STRING: {
        std::string_view text;
        if (!value.get_string().get(text)) StoreOmmField(record, field, text.data(), text.size());
        return;
    }
    case dom::element_type::DOUBLE:
        StoreOmmNumber(record, field, value.get_double().value_unsafe());
        return;
    case dom::element_type::INT64:
        StoreOmmInteger(record, field, value.get_int64().value_unsafe());
        return;
    case dom::element_type::UINT64: NoteBadOmmField(record, field); return; // beyond every count
    case dom::element_type::NULL_VALUE: return;
    case dom::element_type::BOOL:
    case dom::element_type::ARRAY:
    case dom::element_type::OBJECT: NoteBadOmmField(record, field); return;
    }
}

void ReadObject(dom::object object, OmmElements* record) {
    StartOmmRecord(record);
    for (dom::key_value_pair member : object) {
        const OmmField field = OmmFieldNamed(member.key.data(), member.key.size());
        if (field != OMM_OTHER) ReadValue(member.value, field, record);
    }
}

// The reading of one text, handing each record to the sink.
struct JsonRead {
    const std::string* text;
    OmmSink sink;
    void* context;
    ObjectCursor places; // finds where the records that do not read stand
    bool stopped;        // the sink asked to stop
};

// Hands on record number `index` (from 0), with its place in the text when it did not read.
void Hand(JsonRead* read, size_t index, const OmmElements* record, const char* problem) {
    OmmPlace place = {0, problem};
    if (problem != nullptr) {
        Span span = {0, 0, true};
        while (read->places.index <= index && NextObject(&read->places, &span)) {
        }
        place.offset = span.begin;
    }
    if (!read->sink(read->context, record, &place)) read->stopped = true;
}

// The whole text as one document; false when it is not one.
bool ReadDocument(JsonRead* read, dom::parser* parser) {
    dom::element root;
    if (parser->parse(read->text->data(), read->text->size(), false).get(root)) return false;
    OmmElements record;
    if (root.type() == dom::element_type::OBJECT) {
        ReadObject(root.get_object().value_unsafe(), &record);
        Hand(read, 0, &record, OmmRecordProblem(&record));
        return true;
    }
    dom::array array;
    if (root.get_array().get(array)) return true; // a lone number or string: no records
    size_t index = 0;
    for (dom::element element : array) {
        dom::object object;
        if (element.get_object().get(object)) continue; // not a record
        ReadObject(object, &record);
        Hand(read, index++, &record, OmmRecordProblem(&record));
        if (read->stopped) return true;
    }
    return true;
}

// The name of a record that does not parse, from the text of its OBJECT_NAME if it has one,
// so that the record can be named all the same.
void NameFromText(const std::string& text, const Span& span, OmmElements* record) {
    static const char kKey[] = "\"OBJECT_NAME\"";
    size_t p = text.find(kKey, span.begin);
    if (p == std::string::npos || p >= span.end) return;
    p += sizeof kKey - 1;
    while (p < span.end && (text[p] == ' ' || text[p] == '\t' || text[p] == '\r' ||
                            text[p] == '\n' || text[p] == ':'))
        ++p;
    if (p >= span.end || text[p] != '"') return;
    const size_t begin = ++p;
    while (p < span.end && text[p] != '"' && text[p] != '\\')
        ++p;
    if (p >= span.end || text[p] != '"') return;
    StoreOmmField(record, OMM_OBJECT_NAME, text.data() + begin, p - begin);
}

// The records object by object, for a text that is not one document.
void ReadObjects(JsonRead* read, dom::parser* parser) {
    const std::string& text = *read->text;
    ObjectCursor cursor;
    StartObjects(&cursor, text);
    Span span;
    OmmElements record;
    while (!read->stopped && NextObject(&cursor, &span)) {
        StartOmmRecord(&record);
        OmmPlace place = {span.begin, kCutShort};
        if (span.closed) {
            dom::element element;
            dom::object object;
            if (parser->parse(text.data() + span.begin, span.end - span.begin, false)
                    .get(element) ||
                element.get_object().get(object)) {
                place.problem = kBrokenRecord;
            } else {
                ReadObject(object, &record);
                place.problem = OmmRecordProblem(&record);
            }
        }
        if (place.problem == kBrokenRecord || place.problem == kCutShort)
            NameFromText(text, span, &record);
        if (!read->sink(read->context, &record, &place)) return;
    }
}

} // namespace

void ReadOmmJson(std::string* text, OmmSink sink, void* context) {
    // simdjson reads up to its padding beyond the text, which must be there to be read.
    text->reserve(text->size() + simdjson::SIMDJSON_PADDING);
    JsonRead read = {text, sink, context, {}, false};
    StartObjects(&read.places, *text);
    dom::parser parser;
    if (ReadDocument(&read, &parser)) return;
    ReadObjects(&read, &parser);
}
