// Reading a mode file of 50 blocks against a catalogue of 100000 satellites of long names: the
// blocks naming their satellites whole, by the first 19 characters of their names (mode files
// written when names were cut to 19), and naming satellites that are not loaded. Each block
// looks its satellite up in the whole catalogue; a block of 19 characters that names no
// satellite exactly looks a second time for a name that starts with it.
//
// This machine's speed varies from run to run; read the ratios between the three.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "data/ModeFile.h"
#include "model/SatCatalogue.h"

namespace {

constexpr int kSatellites = 100000;
constexpr int kBlocks = 50;

// A name of 36 characters, its number in the first 19 so that those tell the satellites apart.
std::string SatName(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "BENCH-%06d (PRN %02d) LONG NAME PART", i, i % 100);
    return name;
}

void FillCatalogue() {
    if (SatCount() == kSatellites) return;
    ClearCatalogue();
    for (int i = 0; i < kSatellites; ++i) {
        SatRecord record = {};
        std::snprintf(record.elements.name, kSatNameSize, "%s", SatName(i).c_str());
        record.elements.maxPhase = kDefaultMaxPhase;
        AddSatellite(record);
    }
}

// The blocks name satellites spread over the catalogue, each by `nameOf`.
template <typename NameOf> std::string ModeText(NameOf nameOf) {
    std::string text;
    for (int b = 0; b < kBlocks; ++b)
        text += "Satellite: " + nameOf(b * (kSatellites / kBlocks) + kSatellites / kBlocks - 1) +
                "\nMaxPhase: 256\n\n";
    return text;
}

struct ModeFileOnDisk {
    explicit ModeFileOnDisk(const std::string& text) {
        const int fd = mkstemp(path);
        if (fd >= 0) {
            (void)!write(fd, text.data(), text.size());
            close(fd);
        }
    }
    ~ModeFileOnDisk() { unlink(path); }
    char path[64] = "/tmp/pelik-mode-bench-XXXXXX";
};

template <typename NameOf> void LoadBlocks(benchmark::State& state, NameOf nameOf) {
    FillCatalogue();
    const ModeFileOnDisk file(ModeText(nameOf));
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadModeFile(file.path));
    state.SetItemsProcessed(state.iterations() * kBlocks);
}

void BM_ModeFileWholeNames(benchmark::State& state) {
    LoadBlocks(state, [](int i) { return SatName(i); });
}

void BM_ModeFileNineteenCharacterNames(benchmark::State& state) {
    LoadBlocks(state, [](int i) { return SatName(i).substr(0, 19); });
}

void BM_ModeFileSatellitesNotLoaded(benchmark::State& state) {
    LoadBlocks(state, [](int i) { return "NOT LOADED " + std::to_string(i); });
}

} // namespace

BENCHMARK(BM_ModeFileWholeNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModeFileNineteenCharacterNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModeFileSatellitesNotLoaded)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
