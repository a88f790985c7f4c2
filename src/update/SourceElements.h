// What a fetched source holds: the element records of an OMM file (CSV, JSON, XML or KVN) or
// of two-line sets, or SatNOGS DB's transmitters; the records of several sources merged into
// the newest per satellite; and the merged records written as OMM CSV, the tracker's element
// file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/omm/OmmRecord.h"

enum class SourceKind : uint8_t {
    Elements,     // element records
    Transmitters, // SatNOGS DB's transmitters
    Unknown,      // neither: nothing that could be used
};

struct SourceContent {
    SourceKind kind = SourceKind::Unknown;
    std::vector<OmmElements> records; // for Elements, whole records only, in the text's order
    int32_t skipped = 0;              // records that did not read
    int32_t transmitters = 0;         // for Transmitters, the alive and active ones
};

// Reads a source's body (it may be changed while it is read).
SourceContent ReadSourceContent(std::string body);

// The newest record per catalogue number over `sources`, in the order each number first
// appears; of two records with the same epoch the earlier source's holds.
std::vector<OmmElements> NewestPerSatellite(const std::vector<const SourceContent*>& sources);

// The records as CelesTrak writes OMM CSV: a header naming the columns, one line per record,
// CR LF line ends, names quoted where they hold a comma or a quote; numbers in the fewest
// digits that read back as the same value.
std::string OmmCsvText(const std::vector<OmmElements>& records);

// An OMM epoch text, "2026-12-30T12:00:00.000000", of microseconds since 1970 UTC.
std::string OmmEpochText(int64_t microseconds);
