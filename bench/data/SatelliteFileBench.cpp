// Loading a large two-line file: 20000 sets read by ReadSatelliteFile into a sink that only
// counts them, under each model a two-line set can be given. Every set is read by the
// two-line reader and given the element set ELCONV writes for it; under SGP4 it is also
// initialised for SGP4. The file is made once, in the temporary directory, from one set whose
// catalog number, epoch and mean anomaly change from set to set, check digits made right.
//
// This machine's speed varies from run to run; compare builds by running their benchmarks one
// after the other, and read the ratio between them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/SatelliteFile.h"
#include "state/AppState.h"

namespace {

constexpr int kSets = 20000;

// The sum of a line's digits, a minus sign counting 1, modulo 10, in its last column.
void PutCheckDigit(char* line) {
    int sum = 0;
    for (int i = 0; i < 68; ++i) {
        if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
        if (line[i] == '-') sum += 1;
    }
    line[68] = static_cast<char>('0' + sum % 10);
    line[69] = '\0';
}

std::string MakeTwoLineText() {
    std::string text;
    char line[80];
    for (int i = 0; i < kSets; ++i) {
        std::snprintf(line, sizeof line, "BENCH %d\n", i);
        text += line;
        std::snprintf(line, sizeof line,
                      "1 %05dU 98067A   26%03d.%08d  .00012345  00000-0  21850-3 0  999 ",
                      10000 + i, 1 + i % 365, (i * 7919) % 100000000);
        PutCheckDigit(line);
        text += line;
        text += '\n';
        std::snprintf(line, sizeof line,
                      "2 %05d  51.6412 123.4567 0004821  85.3021 %8.4f 15.52012345%05d ",
                      10000 + i, (i * 0.0173) - 360.0 * static_cast<int>(i * 0.0173 / 360.0),
                      i % 100000);
        PutCheckDigit(line);
        text += line;
        text += '\n';
    }
    return text;
}

// The file, made at the first use and removed at the end of the run.
struct BenchFile {
    char path[64] = "/tmp/pelik-bench-XXXXXX";
    BenchFile() {
        const int fd = mkstemp(path);
        if (fd < 0) std::abort();
        const std::string text = MakeTwoLineText();
        if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
        close(fd);
    }
    ~BenchFile() { unlink(path); }
};

const char* BenchPath() {
    static BenchFile file;
    return file.path;
}

bool CountOnly(void* context, const SatRecord*) {
    ++*static_cast<int*>(context);
    return true;
}

void LoadTwoLineFile(benchmark::State& state, uint8_t model) {
    const char* path = BenchPath();
    app.twoLineModel = model;
    for (auto _ : state) {
        int count = 0;
        SatFileReport report;
        ReadSatelliteFile(path, kSets, CountOnly, &count, &report);
        if (count != kSets) state.SkipWithError("not every set loaded");
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * kSets);
}

void BM_LoadTwoLineFileKepler(benchmark::State& state) {
    LoadTwoLineFile(state, SAT_MODEL_KEPLER);
}
void BM_LoadTwoLineFileSgp4(benchmark::State& state) {
    LoadTwoLineFile(state, SAT_MODEL_SGP4);
}

BENCHMARK(BM_LoadTwoLineFileKepler)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTwoLineFileSgp4)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
