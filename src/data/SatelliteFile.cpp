// The satellite file loader. Start reading at ReadSatelliteFile: the file is read whole, its
// kind told from how it opens (an OMM format) or from the whole text (WhichKind), then an OMM
// file goes record by record through its reader, an element file block by block through
// ReadElementBlock, a two-line file set by set through the two-line reader.
//
// Every two-line satellite carries the element set ELCONV would write for it: the set is read
// once, by the two-line reader, its numbers rounded to the element file's digits as ELCONV
// writes them (RoundForElementFile) and stored as the element reader stores a block's
// (StoreElementNumbers). Its name, epoch, revolutions and mode phase are the same under both
// models, and under the tracker's own model its results are those of ELCONV and the element
// file, bit for bit. An OMM record is taken as the two-line set it stands for, in the same
// way, except that SGP4 starts from the record's own numbers and its epoch to the microsecond.
#include "data/SatelliteFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/DataFile.h"
#include "model/ElementFileNumbers.h"
#include "model/ElementReader.h"
#include "model/SatPosition.h"
#include "model/omm/OmmReader.h"
#include "model/omm/OmmSatellite.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/TwoLineReader.h"
#include "state/AppState.h"

namespace {

// A satellite file is read whole; the whole public catalogue in two-line sets is under 3 MB,
// 50 element blocks take a few kilobytes, and OMM files the size kSatelliteFileLimitMb names.
constexpr long kSatelliteFileLimit = kSatelliteFileLimitMb * 1024L * 1024L;
// More than simdjson's padding (64 bytes): the JSON reader then keeps the text where it is.
constexpr size_t kTextRoomBeyond = 256;

// The element file, block by block from the text read; a block that the end of the file ends
// is kept.
void ReadElementBlocks(const std::string& text, int32_t capacity, SatSink sink, void* context,
                       SatFileReport* report) {
    SatRecord scratch = {};
    size_t position = 0;
    const auto next = [&] {
        return ReadElementBlockAt(text.data(), text.size(), &position, &scratch.elements) != -1;
    };
    while (report->loaded < capacity && next()) {
        if (!sink(context, &scratch)) return;
        ++report->loaded;
        scratch = SatRecord{};
    }
    // The blocks beyond the capacity are only counted.
    while (report->loaded >= capacity && next()) {
        ++report->leftOut;
        scratch = SatRecord{};
    }
}

// The element set ELCONV writes for a set, as the element reader gives it. False for a set
// whose numbers the element file cannot hold, which ELCONV passes over too.
bool ConvertAsElconv(const TwoLineElements& set, const char* name, ElementSet* elements) {
    ElementFileNumbers numbers;
    if (!RoundForElementFile(set, &numbers)) return false;
    StoreElementNumbers(name, numbers, elements);
    return true;
}

// The name a set goes by: its name line, or for a set without one its catalog number.
const char* SetName(const TwoLineElements& set) {
    return set.name[0] != '\0' ? set.name : set.catalogText;
}

void NoteSkipped(SatFileReport* report, const TwoLineElements& set, const TwoLineProblem& problem) {
    if (report->skipped++ > 0) return;
    report->firstSkippedLine = problem.lineNumber;
    report->firstSkippedField = problem.field;
    const char* name = SetName(set);
    size_t length = std::strlen(name);
    if (length >= sizeof report->firstSkippedName) length = sizeof report->firstSkippedName - 1;
    std::memcpy(report->firstSkippedName, name, length);
    report->firstSkippedName[length] = '\0';
}

bool ReadTwoLineText(const std::string& text, int32_t capacity, SatSink sink, void* context,
                     SatFileReport* report) {
    report->twoLine = true;
    TwoLineCursor cursor;
    StartTwoLineText(&cursor, text.data(), text.size());
    TwoLineElements set;
    TwoLineProblem problem;
    SatRecord scratch = {};
    bool taking = true;
    for (TwoLineStatus status; (status = NextTwoLineSet(&cursor, &set, &problem)) != TLS_END;) {
        if (status != TLS_SET) {
            NoteSkipped(report, set, problem);
            continue;
        }
        if (!taking || report->loaded >= capacity) {
            taking = false;
            ++report->leftOut;
            continue;
        }
        scratch = SatRecord{};
        if (!ConvertAsElconv(set, SetName(set), &scratch.elements)) {
            problem = {cursor.lineNumber, "a number the element file cannot hold"};
            NoteSkipped(report, set, problem);
            continue;
        }
        if (app.twoLineModel == SAT_MODEL_SGP4) {
            Sgp4Elements elements;
            Sgp4ElementsOfTwoLineSet(&set, &elements);
            UseSgp4(&scratch, &elements);
        }
        if (!sink(context, &scratch)) {
            taking = false;
            continue;
        }
        ++report->loaded;
    }
    return true;
}

// The loading of an OMM file, record by record, as the sink of its reader.
struct OmmLoad {
    const std::string* text;
    int32_t capacity;
    SatSink sink;
    void* context;
    SatFileReport* report;
    bool taking; // false once the capacity is reached or the sink refused one
};

void NoteSkippedRecord(OmmLoad* load, const OmmElements* record, const OmmPlace* place) {
    SatFileReport* report = load->report;
    if (report->skipped++ > 0) return;
    report->firstSkippedLine = OmmLineAt(load->text->data(), load->text->size(), place->offset);
    report->firstSkippedField = place->problem;
    char number[16] = "";
    if ((record->given & (1u << OMM_NORAD_CAT_ID)) != 0)
        std::snprintf(number, sizeof number, "%ld", static_cast<long>(record->catalogNumber));
    const char* name = record->name[0] != '\0' ? record->name : number;
    size_t length = std::strlen(name);
    if (length >= sizeof report->firstSkippedName) length = sizeof report->firstSkippedName - 1;
    std::memcpy(report->firstSkippedName, name, length);
    report->firstSkippedName[length] = '\0';
}

// An OMM record takes the element set ELCONV would write for its two-line set, and under
// SGP4 the elements of the record itself, to the microsecond of its epoch.
bool TakeOmmRecord(void* context, const OmmElements* record, const OmmPlace* place) {
    auto* load = static_cast<OmmLoad*>(context);
    SatFileReport* report = load->report;
    if (place->problem != nullptr) {
        NoteSkippedRecord(load, record, place);
        return true;
    }
    if (!load->taking || report->loaded >= load->capacity) {
        load->taking = false;
        ++report->leftOut;
        return true;
    }
    TwoLineElements set;
    SatRecord scratch = {};
    char number[16];
    std::snprintf(number, sizeof number, "%ld", static_cast<long>(record->catalogNumber));
    const char* name = record->name[0] != '\0' ? record->name : number;
    if (!TwoLineElementsOfOmm(record, &set)) {
        const OmmPlace bad = {place->offset, "EPOCH outside 1957 to 2056"};
        NoteSkippedRecord(load, record, &bad);
        return true;
    }
    if (!ConvertAsElconv(set, name, &scratch.elements)) {
        const OmmPlace bad = {place->offset, "a number the element file cannot hold"};
        NoteSkippedRecord(load, record, &bad);
        return true;
    }
    if (app.twoLineModel == SAT_MODEL_SGP4) {
        Sgp4Elements elements;
        Sgp4ElementsOfOmm(record, &elements);
        UseSgp4(&scratch, &elements);
    }
    if (!load->sink(load->context, &scratch)) {
        load->taking = false;
        return true;
    }
    ++report->loaded;
    return true;
}

bool ReadOmmFile(OmmFormat format, std::string* text, int32_t capacity, SatSink sink, void* context,
                 SatFileReport* report) {
    report->omm = true;
    OmmLoad load = {text, capacity, sink, context, report, true};
    ReadOmmText(format, text, TakeOmmRecord, &load);
    return true;
}

// One line of a text held in memory, without its line end.
struct TextSpan {
    const char* begin;
    size_t length;
};

bool NextLine(const std::string& text, size_t* position, TextSpan* line) {
    if (*position >= text.size()) return false;
    const size_t start = *position;
    size_t end = text.find('\n', start);
    *position = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    if (end > start && text[end - 1] == '\r') --end;
    *line = {text.data() + start, end - start};
    return true;
}

// Whether a line of the element file carries the "Satellite:" label, as its reader sees the
// lines: in pieces of at most 99 characters, a long line's later pieces being lines of their own.
bool HoldsSatelliteLine(const std::string& text) {
    char line[kElementLineSize];
    size_t position = 0;
    while (ReadTextLineAt(line, sizeof line, text.data(), text.size(), &position) != nullptr)
        if (MatchLabel("Satellite:", line) != nullptr) return true;
    return false;
}

enum class FileKind : uint8_t { Elements, TwoLine };

// The kind of a satellite file, from the whole of it: an element file when any line carries a
// "Satellite:" label (text between its blocks is passed over, so no stray line makes it
// another kind), else a two-line file when any line starts as line 1 of a set does ("1 "),
// whatever comes before it: comments, blank lines or sets that do not read, which are then
// named. A file with neither gives no satellites; it is taken as an element file, so that it
// is refused as one that gives none rather than as a heap of unreadable sets.
FileKind WhichKind(std::string* text) {
    if (HoldsSatelliteLine(*text)) return FileKind::Elements;
    size_t position = 0;
    TextSpan line;
    while (NextLine(*text, &position, &line)) {
        if (line.length >= 2 && line.begin[0] == '1' && line.begin[1] == ' ')
            return FileKind::TwoLine;
    }
    return FileKind::Elements;
}

bool ReadElementText(const std::string& text, int32_t capacity, SatSink sink, void* context,
                     SatFileReport* report) {
    ReadElementBlocks(text, capacity, sink, context, report);
    return true;
}

bool Refuse(SatFileReport* report, SatFileProblem problem, int error) {
    report->problem = problem;
    report->error = error;
    return false;
}

// The whole of an open file, at most kSatelliteFileLimit bytes; the size is asked again while
// reading, for a file that grows meanwhile.
bool ReadWhole(std::FILE* file, std::string* text, SatFileReport* report) {
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (text->size() + got > static_cast<size_t>(kSatelliteFileLimit))
            return Refuse(report, SFP_TOO_LARGE, 0);
        text->append(buffer, got);
    }
    if (std::ferror(file) != 0) return Refuse(report, SFP_READ_ERROR, errno);
    return true;
}

} // namespace

bool ReadSatelliteFile(const char* path, int32_t capacity, SatSink sink, void* context,
                       SatFileReport* report) {
    *report = {};
    struct stat info;
    errno = 0;
    std::FILE* file = OpenDataFile(path, &info);
    if (file == nullptr) {
        const int error = errno;
        if (S_ISDIR(info.st_mode)) return Refuse(report, SFP_DIRECTORY, error);
        if (info.st_mode != 0) return Refuse(report, SFP_NOT_A_FILE, error);
        return Refuse(report, SFP_CANNOT_OPEN, error);
    }
    std::string text;
    // Room for the whole file at once, so that the text is not copied as it grows, and for
    // what the JSON reader reads beyond its end.
    if (info.st_size > 0 && info.st_size <= kSatelliteFileLimit)
        text.reserve(static_cast<size_t>(info.st_size) + kTextRoomBeyond);
    bool whole = info.st_size <= kSatelliteFileLimit ? ReadWhole(file, &text, report)
                                                     : Refuse(report, SFP_TOO_LARGE, 0);
    std::fclose(file);
    if (!whole) return false;
    // An OMM file is told by how it opens, before the whole text is searched for the other
    // kinds' lines: none of them opens as an OMM does.
    const OmmFormat omm = WhichOmmFormat(text.data(), text.size());
    if (omm != OMM_NOT_OMM) return ReadOmmFile(omm, &text, capacity, sink, context, report);
    if (WhichKind(&text) == FileKind::TwoLine)
        return ReadTwoLineText(text, capacity, sink, context, report);
    return ReadElementText(text, capacity, sink, context, report);
}

bool FormatSatFileProblem(const SatFileReport* report, const char* path, char* text, int size) {
    if (report->problem == SFP_NONE || size <= 0) return false;
    const auto room = static_cast<size_t>(size);
    switch (report->problem) {
    case SFP_NONE: break;
    case SFP_TOO_LARGE:
        std::snprintf(text, room, "%s is too large: a satellite file holds at most %d MB", path,
                      kSatelliteFileLimitMb);
        break;
    case SFP_DIRECTORY: std::snprintf(text, room, "Can't read %s: it is a directory", path); break;
    case SFP_NOT_A_FILE:
        std::snprintf(text, room, "Can't read %s: it is not a regular file", path);
        break;
    case SFP_CANNOT_OPEN:
    case SFP_READ_ERROR:
        std::snprintf(text, room, "Can't read %s: %s", path,
                      report->error != 0 ? std::strerror(report->error) : "read error");
        break;
    }
    return true;
}

bool FormatSkippedSets(const SatFileReport* report, char* text, int size) {
    if (report->skipped == 0 || size <= 0) return false;
    const char* field = report->firstSkippedField != nullptr ? report->firstSkippedField : "?";
    if (report->omm) {
        // A record broken before its name was read is named by its line alone.
        const char* name = report->firstSkippedName;
        const char* gap = name[0] != '\0' ? " " : "";
        const auto line = static_cast<long>(report->firstSkippedLine);
        if (report->skipped == 1) {
            std::snprintf(text, static_cast<size_t>(size), "Skipped %s%s%s at line %ld: %s",
                          name[0] != '\0' ? "the OMM record" : "an OMM record", gap, name, line,
                          field);
        } else {
            std::snprintf(text, static_cast<size_t>(size),
                          "Skipped %ld OMM records; the first%s%s at line %ld: %s",
                          static_cast<long>(report->skipped), name[0] != '\0' ? ", " : "", name,
                          line, field);
        }
        return true;
    }
    if (report->skipped == 1) {
        std::snprintf(text, static_cast<size_t>(size),
                      "Skipped the two-line set %s at line %ld: %s", report->firstSkippedName,
                      static_cast<long>(report->firstSkippedLine), field);
    } else {
        std::snprintf(text, static_cast<size_t>(size),
                      "Skipped %ld two-line sets; the first, %s at line %ld: %s",
                      static_cast<long>(report->skipped), report->firstSkippedName,
                      static_cast<long>(report->firstSkippedLine), field);
    }
    return true;
}
