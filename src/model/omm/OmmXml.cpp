// The XML reader: CCSDS NDM/XML as CelesTrak and Space-Track write it, an <omm> element per
// satellite holding <metadata>, <meanElements> and <tleParameters>, whose elements are named
// by the field keys. Start reading at ReadOmmXml.
//
// The document is parsed whole by pugixml; the records are then its <omm> elements in order,
// each field taken from the element of its key anywhere inside. Names are compared without
// their namespace prefix, so "<ndm:omm>" reads as "<omm>". A document broken off or broken
// inside keeps what pugixml read before the break: the records before it load, the record it
// broke in is named as broken.
#include <pugixml.hpp>

#include <cstddef>
#include <cstring>

#include "model/omm/OmmReader.h"

namespace {

constexpr const char* kBrokenRecord = "XML";

// A name without its namespace prefix.
const char* LocalName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon != nullptr ? colon + 1 : name;
}

bool IsOmm(const pugi::xml_node& node) {
    return node.type() == pugi::node_element && std::strcmp(LocalName(node.name()), "omm") == 0;
}

// The next node of a walk through the tree in document order, not going below `top` or into
// the children of `node` when `descend` is false. Walks by links, not by calls, so that no
// depth of the document can exhaust the stack.
pugi::xml_node NextNode(pugi::xml_node node, const pugi::xml_node& top, bool descend) {
    if (descend && node.first_child()) return node.first_child();
    while (node && node != top) {
        if (node.next_sibling()) return node.next_sibling();
        node = node.parent();
    }
    return pugi::xml_node();
}

// The fields of one <omm>: each element under it whose name is a key.
void ReadRecord(const pugi::xml_node& omm, OmmElements* record) {
    StartOmmRecord(record);
    for (pugi::xml_node node = NextNode(omm, omm, true); node; node = NextNode(node, omm, true)) {
        if (node.type() != pugi::node_element) continue;
        const char* name = LocalName(node.name());
        const OmmField field = OmmFieldNamed(name, std::strlen(name));
        if (field == OMM_OTHER) continue;
        const char* value = node.child_value();
        StoreOmmField(record, field, value, std::strlen(value));
    }
}

// Whether the text holds the end tag of the element opened at `offset` before `limit`: the
// element was closed before the parser broke off.
bool ClosedBefore(const std::string& text, size_t offset, size_t limit, const char* name) {
    std::string tag = "</";
    tag += name;
    const size_t found = text.find(tag, offset);
    return found != std::string::npos && found + tag.size() <= limit;
}

} // namespace

void ReadOmmXml(std::string* text, OmmSink sink, void* context) {
    pugi::xml_document document;
    const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol;
    const pugi::xml_parse_result result =
        document.load_buffer(text->data(), text->size(), options, pugi::encoding_utf8);
    const bool broken = result.status != pugi::status_ok;
    size_t brokenAt = text->size();
    if (broken && result.offset >= 0 && static_cast<size_t>(result.offset) < brokenAt)
        brokenAt = static_cast<size_t>(result.offset);
    OmmElements record;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (!IsOmm(node)) {
            node = NextNode(node, document, true);
            continue;
        }
        ReadRecord(node, &record);
        const std::ptrdiff_t at = node.offset_debug(); // -1 where pugixml does not know it
        const size_t offset =
            at >= 0 && static_cast<size_t>(at) <= text->size() ? static_cast<size_t>(at) : 0;
        const char* problem = OmmRecordProblem(&record);
        if (broken && !ClosedBefore(*text, offset, brokenAt, node.name())) problem = kBrokenRecord;
        const OmmPlace place = {offset, problem};
        if (!sink(context, &record, &place)) return;
        node = NextNode(node, document, false);
        if (problem == kBrokenRecord) return;
    }
    // A break outside every record is a record of its own that did not read: what follows it
    // is lost.
    if (broken) {
        StartOmmRecord(&record);
        const OmmPlace place = {brokenAt, kBrokenRecord};
        sink(context, &record, &place);
    }
}
