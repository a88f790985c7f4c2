// The readers of Orbit Mean-Elements Messages: CSV as CelesTrak writes it (a header line
// naming the columns), JSON (an array of objects), XML (CCSDS NDM, an <omm> per satellite)
// and KVN ("KEY = value" lines, a satellite per CCSDS_OMM_VERS block).
//
// Start with WhichOmmFormat, which tells the format from the start of a text, then
// ReadOmmText, which hands every record it finds, whole or not, to a sink in the order of the
// text. Pure parsing: nothing here knows the tracker's settings or windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/omm/OmmRecord.h"

enum OmmFormat : uint8_t {
    OMM_NOT_OMM, // none of the formats below
    OMM_CSV,
    OMM_JSON,
    OMM_XML,
    OMM_KVN,
};

// Where a record stands in the text and, for one that does not read, why.
struct OmmPlace {
    size_t offset;       // bytes from the start of the text to the record (or near it)
    const char* problem; // null for a whole record, else e.g. "MEAN_MOTION missing"
};

// Takes one record; the record is whole when place->problem is null (OmmRecordProblem has
// been asked already). False to stop the reading.
using OmmSink = bool (*)(void* context, const OmmElements* record, const OmmPlace* place);

// The format of a text from its start (a byte order mark and blank lines passed over):
// JSON when it opens an array of objects or an object, XML when it opens with a tag, KVN when
// its first line that is not a comment is CCSDS_OMM_VERS, CSV when its first line names the
// EPOCH and NORAD_CAT_ID columns. Anything else, an element file or two-line sets among them, is
// OMM_NOT_OMM.
OmmFormat WhichOmmFormat(const char* text, size_t length);

// Reads every record of `text` in `format`. The text may be changed and grown while it is
// read (the XML reader parses it in place, the JSON reader pads it).
void ReadOmmText(OmmFormat format, std::string* text, OmmSink sink, void* context);

// The readers of each format, as ReadOmmText calls them.
void ReadOmmCsv(const std::string& text, OmmSink sink, void* context);
void ReadOmmJson(std::string* text, OmmSink sink, void* context);
void ReadOmmXml(std::string* text, OmmSink sink, void* context);
void ReadOmmKvn(const std::string& text, OmmSink sink, void* context);

// The line (from 1) of the text at `offset`, for naming a record that did not read.
int32_t OmmLineAt(const char* text, size_t length, size_t offset);
