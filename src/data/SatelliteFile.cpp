// The satellite file loader. Start reading at ReadSatelliteFile: the first bytes tell the
// kind; an element file goes block by block through ReadElementBlock as always, a two-line
// file is read whole and set by set through the two-line reader.
//
// Every two-line satellite carries the element set ELCONV would write for it: the set is read
// once, by the two-line reader, its fields written by ELCONV's own writer and read back by the
// element reader. Its name, epoch, revolutions and mode phase are the same under both models,
// and under the tracker's own model its results are those of ELCONV and the element file, bit
// for bit.
#include "data/SatelliteFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "elconv/KeplerWriter.h"
#include "elconv/TwoLineSet.h"
#include "model/DataFile.h"
#include "model/ElementReader.h"
#include "model/SatPosition.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/TwoLineReader.h"
#include "state/AppState.h"

namespace {

// The kind is told from the first lines; this many bytes hold them in any sane file.
constexpr size_t kProbeSize = 1024;
// A two-line file is read whole; the whole public catalogue is under 3 MB.
constexpr long kTwoLineFileLimit = 64L * 1024 * 1024;

// The element file as it has always been read.
bool ReadElementFile(std::FILE* file, int32_t capacity, SatSink sink, void* context,
                     SatFileReport* report) {
    SatRecord scratch = {};
    while (report->loaded < capacity && ReadElementBlock(file, &scratch.elements) != -1) {
        if (!sink(context, &scratch)) return std::ferror(file) == 0;
        ++report->loaded;
        scratch = SatRecord{};
    }
    // The blocks beyond the capacity are only counted.
    while (report->loaded >= capacity && ReadElementBlock(file, &scratch.elements) != -1) {
        ++report->leftOut;
        scratch = SatRecord{};
    }
    return std::ferror(file) == 0;
}

// ELCONV's fields of a set, taken from the two-line reader's: the numbers ELCONV scans from the
// same columns, so that FormatKeplerLines gives the lines ELCONV writes. ELCONV reads the epoch
// as one number, the year's last two digits before the day, and the eccentricity as the number
// of its seven digits times their scale; both are made so here.
void TakeElconvFields(const TwoLineElements& from, const char* name, TwoLineSet* set) {
    std::snprintf(set->name, sizeof set->name, "%s", name);
    set->catalogNumber = from.catalogNumber;
    set->epoch = (from.epochYear % 100) * 1000.0 + from.epochDay;
    set->decayRate = from.meanMotionDot;
    set->elementSet = from.elementSetNumber;
    set->inclination = from.inclination;
    set->raOfNode = from.raOfNode;
    set->eccentricity = std::round(from.eccentricity / kEccentricityScale) * kEccentricityScale;
    set->argOfPerigee = from.argOfPerigee;
    set->meanAnomaly = from.meanAnomaly;
    set->meanMotion = from.meanMotion;
    set->epochRev = from.revolutionNumber;
}

// The element set ELCONV writes for a set, read back by the element reader. False for a set
// whose numbers the element file cannot hold, which ELCONV passes over too.
bool ConvertAsElconv(const TwoLineElements& set, const char* name, ElementSet* elements) {
    TwoLineSet fields = {};
    TakeElconvFields(set, name, &fields);
    std::string text;
    if (!FormatKeplerLines(fields, &text)) return false;
    std::FILE* block = fmemopen(text.data(), text.size(), "rb");
    if (block == nullptr) return false;
    bool converted = ReadElementBlock(block, elements) != -1;
    std::fclose(block);
    return converted;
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

// The rest of an open file after `probe`, whole; false on a read error or beyond the limit.
bool ReadRest(std::FILE* file, std::string* text) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        if (text->size() + got > static_cast<size_t>(kTwoLineFileLimit)) return false;
        text->append(buffer, got);
    }
    return std::ferror(file) == 0;
}

} // namespace

bool ReadSatelliteFile(const char* path, int32_t capacity, SatSink sink, void* context,
                       SatFileReport* report) {
    *report = {};
    const OpenedFile file(path);
    if (!file) return false;
    char probe[kProbeSize];
    size_t probed = std::fread(probe, 1, sizeof probe, file.get());
    if (std::ferror(file.get()) != 0) return false;
    if (IsTwoLineText(probe, probed)) {
        std::string text(probe, probed);
        return ReadRest(file.get(), &text) &&
               ReadTwoLineText(text, capacity, sink, context, report);
    }
    // Read from the start, exactly as an element file always was.
    return std::fseek(file.get(), 0, SEEK_SET) == 0 &&
           ReadElementFile(file.get(), capacity, sink, context, report);
}

bool FormatSkippedSets(const SatFileReport* report, char* text, int size) {
    if (report->skipped == 0 || size <= 0) return false;
    const char* field = report->firstSkippedField != nullptr ? report->firstSkippedField : "?";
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
