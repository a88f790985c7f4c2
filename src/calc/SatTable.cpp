// The satellites of pelik-calc, loaded into the model's catalogue.
#include "calc/SatTable.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "data/SatelliteFile.h"
#include "model/DataFile.h"
#include "model/ElementReader.h"
#include "model/SatCatalogue.h"

bool satTableTwoLine = false;

namespace {

// The message of skipped sets: its words, a count, a line number and a whole name.
constexpr int kSkippedTextSize = 128 + kSatNameSize;

// Each satellite starts without a range sample, as the tracker's do when a set is loaded.
bool TakeSatellite(void*, const SatRecord* record) {
    SatRecord* kept = SatRecordOf(AddSatellite(*record));
    if (kept == nullptr) return false;
    kept->state.lastSampleTime = 0;
    kept->state.lastSampleRange = 0;
    return true;
}

// Says on standard error why the element file at `path` was not read.
void ReportUnread(const char* path, const SatFileReport& report) {
    switch (report.problem) {
    case SFP_TOO_LARGE:
        std::fprintf(stderr,
                     "pelik-calc: the element file '%s' is too large: a satellite file holds at "
                     "most %d MB\n",
                     path, kSatelliteFileLimitMb);
        return;
    case SFP_DIRECTORY:
        std::fprintf(stderr, "pelik-calc: cannot read the element file '%s': it is a directory\n",
                     path);
        return;
    case SFP_NOT_A_FILE:
        std::fprintf(stderr,
                     "pelik-calc: cannot read the element file '%s': it is not a regular file\n",
                     path);
        return;
    case SFP_NONE:
    case SFP_CANNOT_OPEN:
    case SFP_READ_ERROR: break;
    }
    std::fprintf(stderr, "pelik-calc: cannot read the element file '%s': %s\n", path,
                 report.error != 0 ? std::strerror(report.error) : "read error");
}

} // namespace

void FreeSatTable() {
    ClearCatalogue();
    satTableTwoLine = false;
}

bool LoadSatTable(const char* path) {
    FreeSatTable();
    SatFileReport report;
    // A read error means no element file at all (a directory, for example).
    if (!ReadSatelliteFile(path, INT32_MAX, TakeSatellite, nullptr, &report)) {
        ReportUnread(path, report);
        FreeSatTable();
        return false;
    }
    satTableTwoLine = report.twoLine || report.omm; // OMM records take a model as sets do
    char text[kSkippedTextSize];
    if (FormatSkippedSets(&report, text, sizeof text))
        std::fprintf(stderr, "pelik-calc: %s\n", text);
    return true;
}
