// Fuzzes the satellite file loader with any file, and checks that what stands before or after
// the satellites costs nothing but itself: a blank line put before the file, or a set that does
// not read put before or after it, leaves the same satellites (to the bit), the same kind of
// file and the same count of left-out sets; the bad set is counted as skipped in a two-line
// file, and named as the first skipped when it comes first. OMM files (CSV, JSON, XML, KVN)
// are checked with the blank line only.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "InputFile.h"
#include "data/SatelliteFile.h"
#include "model/TimeBase.h"

namespace {

// An epoch written as a date without a year takes the current one: the loads of one input see
// the same clock.
int64_t FixedNow() {
    return 1797724800; // 2026-12-20 00:00:00 UTC
}

// Few enough that the sets beyond it are tried too.
constexpr int32_t kCapacity = 8;

// A set whose line 1 lacks its last column: a set that does not read.
const char kBadSet[] =
    "BAD-SET\r\n"
    "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  412\r\n"
    "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n";

struct Load {
    bool read = false;
    SatFileReport report = {};
    std::vector<SatRecord> records;
};

bool Keep(void* context, const SatRecord* record) {
    static_cast<std::vector<SatRecord>*>(context)->push_back(*record);
    return true;
}

Load LoadText(const std::string& text) {
    Load load;
    const char* path = WriteInputFile(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    load.read = ReadSatelliteFile(path, kCapacity, Keep, &load.records, &load.report);
    return load;
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "satellite_file: %s\n", what);
        std::abort();
    }
}

bool SameSatellites(const Load& a, const Load& b) {
    if (a.records.size() != b.records.size()) return false;
    for (size_t i = 0; i < a.records.size(); ++i) {
        const SatRecord& x = a.records[i];
        const SatRecord& y = b.records[i];
        if (std::memcmp(&x.elements, &y.elements, sizeof x.elements) != 0) return false;
        if (x.model != y.model) return false;
    }
    return true;
}

// `changed` is `plain` with a bad set put before (`first`) or after it.
void CheckBadSetCostsItself(const Load& plain, const Load& changed, bool first) {
    Check(changed.read, "a file with a bad set added is not read");
    Check(SameSatellites(plain, changed), "a bad set added changes the satellites");
    Check(changed.report.leftOut == plain.report.leftOut, "a bad set added changes the left-out");
    if (plain.report.twoLine) {
        Check(changed.report.twoLine, "a bad set makes a two-line file another kind");
        Check(changed.report.skipped == plain.report.skipped + 1,
              "a bad set added is not counted once");
        if (first) {
            Check(std::strcmp(changed.report.firstSkippedName, "BAD-SET") == 0,
                  "a bad first set is not named first");
            Check(changed.report.firstSkippedLine == 2, "a bad first set is named at its line");
        }
    } else if (!plain.records.empty()) {
        Check(!changed.report.twoLine, "a bad set makes an element file another kind");
        Check(changed.report.skipped == 0, "an element file names two-line sets");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetCurrentTimeSource(FixedNow);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Load plain = LoadText(text);
    Check(plain.read, "a regular file under the limit is not read");
    Check(plain.report.problem == SFP_NONE, "a file that reads names a problem");
    Check(plain.records.size() <= static_cast<size_t>(kCapacity), "more than the capacity");
    Check(plain.report.loaded == static_cast<int32_t>(plain.records.size()), "loaded miscounted");
    for (const SatRecord& record : plain.records)
        Check(std::memchr(record.elements.name, '\0', sizeof record.elements.name) != nullptr,
              "a name without its end");
    if (!plain.report.twoLine && !plain.report.omm)
        Check(plain.report.skipped == 0, "an element file skips sets");

    // An OMM file's byte order mark is one only at the very start: the blank line goes after
    // it. (The other kinds know no such mark.)
    const size_t mark = plain.report.omm && text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const Load blank = LoadText(text.substr(0, mark) + "\r\n" + text.substr(mark));
    Check(blank.read, "a blank line before makes the file unread");
    Check(SameSatellites(plain, blank), "a blank line before changes the satellites");
    Check(blank.report.twoLine == plain.report.twoLine, "a blank line before changes the kind");
    Check(blank.report.omm == plain.report.omm, "a blank line before changes the kind");
    Check(blank.report.skipped == plain.report.skipped, "a blank line before skips a set");
    Check(blank.report.leftOut == plain.report.leftOut, "a blank line before leaves out a set");

    // An OMM file is told by how it opens, and a two-line set is no part of any of its
    // formats: put before or after it, the set makes it another file.
    if (plain.report.omm) return 0;
    CheckBadSetCostsItself(plain, LoadText(kBadSet + text), true);
    // After the file's last line, which gets its line end first when it has none. A file that
    // ends in half a line end (a CR) is left out: the element reader keeps that CR in the
    // value of the last line, the two-line reader drops it, so that no line end can be put
    // after it without changing that line for one of them.
    const bool ended = !text.empty() && text.back() == '\n';
    if (text.empty() || text.back() != '\r')
        CheckBadSetCostsItself(plain, LoadText(text + (ended ? "" : "\n") + kBadSet), false);
    return 0;
}
