// Loading OMM files of catalogue size: 12,000 records (CelesTrak's "active" group) and
// 100,000, each read by ReadSatelliteFile, initialised for SGP4 and added to the catalogue, as
// the tracker loads a file. The files are made once in the temporary directory: json-pretty
// as CelesTrak writes it, and for comparison the same records as compact JSON, CSV, XML and
// KVN, their catalog numbers, epochs and mean anomalies changing from record to record.
//
// The counter "bytes_per_sat" is the heap the loaded catalogue holds per satellite
// (mallinfo2, after the file's text is freed); "record_bytes" is sizeof(SatRecord), "file_mb"
// the file's size.
// This machine's speed varies from run to run; compare by the ratios within one run.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "data/SatelliteFile.h"
#include "model/SatCatalogue.h"
#include "state/AppState.h"

namespace {

// PathOf casts the value to int as half of its map key, and MakeText switches on it, so a new
// format needs a case there and its own Append function.
enum class Format { PrettyJson, Json, Csv, Xml, Kvn };

// The values that change between records, kept as finished text so that every format prints the
// same characters for record i.
struct Fields {
    char name[32], id[16], epoch[32], meanAnomaly[16], number[16];
};

// Everything follows from i alone, so the formats carry equal records and runs can be compared.
// For i = 12345 the id is "2025-358A" (12345 % 999 = 357) and the epoch
// "2026-10-26T09:45:15.760055".
Fields FieldsOf(int i) {
    Fields f;
    std::snprintf(f.name, sizeof f.name, "BENCH SATELLITE %d", i);
    std::snprintf(f.id, sizeof f.id, "2025-%03dA", 1 + i % 999);
    // The day stops at 28, which makes the date valid in every month. The product i * 7919 fits a
    // 32-bit int up to i = 271181, well above the 99999 reached here.
    std::snprintf(f.epoch, sizeof f.epoch, "2026-%02d-%02dT%02d:%02d:%02d.%06d", 1 + i % 12,
                  1 + i % 28, i % 24, i % 60, (i * 7) % 60, (i * 7919) % 1000000);
    std::snprintf(f.meanAnomaly, sizeof f.meanAnomaly, "%.4f", (i * 0.0173) - 360.0 * (i / 20809));
    // Unlike the ids, which repeat after 999 records, these numbers are distinct: 100000 to 111999
    // in a file of 12000.
    std::snprintf(f.number, sizeof f.number, "%d", 100000 + i);
    return f;
}

// The arguments must stay in the order in which the template names them. JSON allows no comma
// after the last element of an array, hence `last`.
void AppendPrettyJson(std::string* text, const Fields& f, bool last) {
    char record[1024];
    std::snprintf(record, sizeof record,
                  "    {\n        \"OBJECT_NAME\": \"%s\",\n        \"OBJECT_ID\": \"%s\",\n"
                  "        \"EPOCH\": \"%s\",\n        \"MEAN_MOTION\": 15.52012345,\n"
                  "        \"ECCENTRICITY\": 0.0004821,\n        \"INCLINATION\": 51.6412,\n"
                  "        \"RA_OF_ASC_NODE\": 123.4567,\n        \"ARG_OF_PERICENTER\": 85.3021,\n"
                  "        \"MEAN_ANOMALY\": %s,\n        \"EPHEMERIS_TYPE\": 0,\n"
                  "        \"CLASSIFICATION_TYPE\": \"U\",\n        \"NORAD_CAT_ID\": %s,\n"
                  "        \"ELEMENT_SET_NO\": 999,\n        \"REV_AT_EPOCH\": 11342,\n"
                  "        \"BSTAR\": 0.0002185,\n        \"MEAN_MOTION_DOT\": 0.00012345,\n"
                  "        \"MEAN_MOTION_DDOT\": 0\n    }%s\n",
                  f.name, f.id, f.epoch, f.meanAnomaly, f.number, last ? "" : ",");
    *text += record;
}

// The same keys and values as the pretty form without the white space; no line break follows a
// record, so all the records stand on one line. Numbers keep the zero before the point because
// JSON requires it.
void AppendJson(std::string* text, const Fields& f, bool last) {
    char record[1024];
    std::snprintf(record, sizeof record,
                  "{\"OBJECT_NAME\":\"%s\",\"OBJECT_ID\":\"%s\",\"EPOCH\":\"%s\","
                  "\"MEAN_MOTION\":15.52012345,\"ECCENTRICITY\":0.0004821,\"INCLINATION\":51.6412,"
                  "\"RA_OF_ASC_NODE\":123.4567,\"ARG_OF_PERICENTER\":85.3021,\"MEAN_ANOMALY\":%s,"
                  "\"EPHEMERIS_TYPE\":0,\"CLASSIFICATION_TYPE\":\"U\",\"NORAD_CAT_ID\":%s,"
                  "\"ELEMENT_SET_NO\":999,\"REV_AT_EPOCH\":11342,\"BSTAR\":0.0002185,"
                  "\"MEAN_MOTION_DOT\":0.00012345,\"MEAN_MOTION_DDOT\":0}%s",
                  f.name, f.id, f.epoch, f.meanAnomaly, f.number, last ? "" : ",");
    *text += record;
}

// Values are matched to names by position alone, so this order must be that of the header line in
// MakeText. The short number forms give the same values as the JSON: .2185E-3 is 0.0002185.
void AppendCsv(std::string* text, const Fields& f) {
    char record[512];
    std::snprintf(record, sizeof record,
                  "%s,%s,%s,15.52012345,.0004821,51.6412,123.4567,85.3021,%s,0,U,%s,999,11342,"
                  ".2185E-3,.00012345,0\r\n",
                  f.name, f.id, f.epoch, f.meanAnomaly, f.number);
    *text += record;
}

// Each record is a complete omm element; MakeText puts them all inside one ndm element. The buffer
// is larger than the others because the opening and closing tags make this the longest record.
void AppendXml(std::string* text, const Fields& f) {
    char record[2048];
    std::snprintf(record, sizeof record,
                  "<omm id=\"CCSDS_OMM_VERS\" version=\"2.0\">\n<header><CREATION_DATE/>"
                  "<ORIGINATOR/></header><body><segment><metadata><OBJECT_NAME>%s</OBJECT_NAME>"
                  "<OBJECT_ID>%s</OBJECT_ID><CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>TEME"
                  "</REF_FRAME><TIME_SYSTEM>UTC</TIME_SYSTEM><MEAN_ELEMENT_THEORY>SGP4"
                  "</MEAN_ELEMENT_THEORY></metadata><data><meanElements><EPOCH>%s</EPOCH>"
                  "<MEAN_MOTION>15.52012345</MEAN_MOTION><ECCENTRICITY>.0004821</ECCENTRICITY>"
                  "<INCLINATION>51.6412</INCLINATION><RA_OF_ASC_NODE>123.4567</RA_OF_ASC_NODE>"
                  "<ARG_OF_PERICENTER>85.3021</ARG_OF_PERICENTER><MEAN_ANOMALY>%s</MEAN_ANOMALY>"
                  "</meanElements><tleParameters><EPHEMERIS_TYPE>0</EPHEMERIS_TYPE>"
                  "<CLASSIFICATION_TYPE>U</CLASSIFICATION_TYPE><NORAD_CAT_ID>%s</NORAD_CAT_ID>"
                  "<ELEMENT_SET_NO>999</ELEMENT_SET_NO><REV_AT_EPOCH>11342</REV_AT_EPOCH>"
                  "<BSTAR>.2185E-3</BSTAR><MEAN_MOTION_DOT>.00012345</MEAN_MOTION_DOT>"
                  "<MEAN_MOTION_DDOT>0</MEAN_MOTION_DDOT></tleParameters></data></segment>"
                  "</body></omm>\n",
                  f.name, f.id, f.epoch, f.meanAnomaly, f.number);
    *text += record;
}

// Each record begins again with its own CCSDS_OMM_VERS line and ends with an empty line.
void AppendKvn(std::string* text, const Fields& f) {
    char record[1024];
    std::snprintf(record, sizeof record,
                  "CCSDS_OMM_VERS = 2.0\nOBJECT_NAME = %s\nOBJECT_ID = %s\nCENTER_NAME = EARTH\n"
                  "REF_FRAME = TEME\nTIME_SYSTEM = UTC\nMEAN_ELEMENT_THEORY = SGP4\nEPOCH = %s\n"
                  "MEAN_MOTION = 15.52012345\nECCENTRICITY = .0004821\nINCLINATION = 51.6412\n"
                  "RA_OF_ASC_NODE = 123.4567\nARG_OF_PERICENTER = 85.3021\nMEAN_ANOMALY = %s\n"
                  "EPHEMERIS_TYPE = 0\nCLASSIFICATION_TYPE = U\nNORAD_CAT_ID = %s\n"
                  "ELEMENT_SET_NO = 999\nREV_AT_EPOCH = 11342\nBSTAR = .2185E-3\n"
                  "MEAN_MOTION_DOT = .00012345\nMEAN_MOTION_DDOT = 0\n\n",
                  f.name, f.id, f.epoch, f.meanAnomaly, f.number);
    *text += record;
}

// Builds the whole file in memory: what opens the format, one record for each i below count, then
// what closes it. CSV has only an opening and KVN neither.
std::string MakeText(Format format, int count) {
    std::string text;
    if (format == Format::PrettyJson || format == Format::Json) text += "[\n";
    if (format == Format::Csv) {
        text += "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
                "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
                "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n";
    }
    // The declaration must be the very first text of an XML document, and a document may have only
    // one root element, so ndm encloses all the records.
    if (format == Format::Xml) text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ndm>\n";
    for (int i = 0; i < count; ++i) {
        const Fields f = FieldsOf(i);
        const bool last = i == count - 1;
        switch (format) {
        case Format::PrettyJson: AppendPrettyJson(&text, f, last); break;
        case Format::Json: AppendJson(&text, f, last); break;
        case Format::Csv: AppendCsv(&text, f); break;
        case Format::Xml: AppendXml(&text, f); break;
        case Format::Kvn: AppendKvn(&text, f); break;
        }
    }
    if (format == Format::PrettyJson || format == Format::Json) text += "]\n";
    if (format == Format::Xml) text += "</ndm>\n";
    return text;
}

// The files, made at their first use and removed at the end of the run.
struct BenchFiles {
    std::map<std::pair<int, int>, std::string> paths;
    // Runs when the static object is destroyed at normal exit; std::abort skips it, so files
    // already made then stay on disk.
    ~BenchFiles() {
        for (const auto& [key, path] : paths)
            unlink(path.c_str());
    }
    // The returned pointer stays good until the end of the run: a std::map does not move its
    // entries when others are added, and a path is not changed once set.
    const char* PathOf(Format format, int count) {
        // Indexing adds an empty string for a new key, so an empty path means that the file has
        // yet to be made.
        auto& path = paths[{static_cast<int>(format), count}];
        if (path.empty()) {
            char name[64] = "/tmp/pelik-omm-bench-XXXXXX";
            const int fd = mkstemp(name);
            if (fd < 0) std::abort();
            const std::string text = MakeText(format, count);
            // A short write counts as a failure too, since a cut file would hold fewer records
            // than the benchmark asks for.
            if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                std::abort();
            close(fd);
            path = name;
        }
        return path.c_str();
    }
};

// Shared by all the benchmarks: the library may call one function several times while it settles
// the number of iterations, and only the first call pays for making the file.
BenchFiles files;

// The context is unused because the catalogue is global; a record the catalogue does not take is
// reported to the reader as false.
bool AddToCatalogue(void*, const SatRecord* record) {
    return AddSatellite(*record) != kNoSat;
}

void LoadOmm(benchmark::State& state, Format format) {
    const int count = static_cast<int>(state.range(0));
    const char* path = files.PathOf(format, count);
    // The model is global state, so it is set here rather than left to whatever ran before.
    app.twoLineModel = SAT_MODEL_SGP4;
    ClearCatalogue();
    double bytesPerSat = 0;
    for (auto _ : state) {
        // Taken afresh in each iteration, so that only what this load adds is counted.
        const size_t before = mallinfo2().uordblks;
        SatFileReport report;
        ReadSatelliteFile(path, count, AddToCatalogue, nullptr, &report);
        // A load that dropped records would look faster than it is, so the run is marked as
        // failed. SkipWithError does not leave the loop by itself.
        if (SatCount() != count) {
            state.SkipWithError("not every record loaded");
            break;
        }
        bytesPerSat = static_cast<double>(mallinfo2().uordblks - before) / count;
        // Emptying the catalogue is kept out of the timing, but must happen before the next load,
        // or the count check above would see the earlier satellites as well.
        state.PauseTiming();
        ClearCatalogue();
        state.ResumeTiming();
    }
    // Gives satellites per second, which lets the two file sizes be compared directly.
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["bytes_per_sat"] = bytesPerSat;
    state.counters["record_bytes"] = static_cast<double>(sizeof(SatRecord));
    struct stat info;
    // In units of 1048576 bytes; the counter is left out if the file cannot be examined.
    if (stat(path, &info) == 0)
        state.counters["file_mb"] = static_cast<double>(info.st_size) / (1024.0 * 1024.0);
}

void BM_LoadOmmPrettyJson(benchmark::State& state) {
    LoadOmm(state, Format::PrettyJson);
}
void BM_LoadOmmJson(benchmark::State& state) {
    LoadOmm(state, Format::Json);
}
void BM_LoadOmmCsv(benchmark::State& state) {
    LoadOmm(state, Format::Csv);
}
void BM_LoadOmmXml(benchmark::State& state) {
    LoadOmm(state, Format::Xml);
}
void BM_LoadOmmKvn(benchmark::State& state) {
    LoadOmm(state, Format::Kvn);
}

// Arg is the record count that LoadOmm reads as range(0). CSV and KVN run at 12000 only, so a full
// run makes eight files; a filtered run makes just those it needs.
BENCHMARK(BM_LoadOmmPrettyJson)->Arg(12000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOmmJson)->Arg(12000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOmmCsv)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOmmXml)->Arg(12000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOmmKvn)->Arg(12000)->Unit(benchmark::kMillisecond);

} // namespace
