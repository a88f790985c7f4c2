// The tracker's heavy paths on the headless backend: one advance of the clock with 50 and with
// 1,000 shown satellites (every shown satellite recomputed, moved and repainted, the info
// strip repainted), one rebuild of the map picture with the range circle on, and one
// keystroke in the selection dialog's filter over 100,000 loaded satellites. Then the tick of
// a stepping tracker in a real window: the same advance, composed and shown on the SDL backend
// (needs a display: run under xvfb-run; without one it reports an error).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/SatelliteSet.h"
#include "data/SelectDialog.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "resources/program/CommandIds.h"
#include "resources/program/DialogIds.h"
#include "shell/ShellState.h"
#include "shell/SkyView.h"
#include "shell/Startup.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "win/Windows.h"
#include "win/backend/Backend.h"
#include "win/backend/Headless.h"
#include "win/user/Hooks.h"

namespace {

constexpr int kSatellites = 50;
constexpr int kManySatellites = 1000; // as many as the map shows at once
constexpr int kCatalogueSize = 100000;
constexpr int64_t kEpoch = 1797724800; // 2026-12-20 00:00 UTC

// `count` low satellites spread over the orbit planes, and a default set naming the first
// `shown` of them.
void WriteFiles(const std::string& directory, int count, int shown) {
    std::ofstream elements(directory + "/pelik.sat", std::ios::binary);
    std::string names;
    for (int i = 0; i < count; ++i) {
        char block[512];
        std::snprintf(block, sizeof block,
                      "Satellite:      SAT-%02d\n"
                      "Epoch time:     26350.00000000\n"
                      "Inclination:    %.1f deg\n"
                      "RA of node:     %.1f deg\n"
                      "Eccentricity:   0.001\n"
                      "Arg of perigee: 90.0 deg\n"
                      "Mean anomaly:   %.1f deg\n"
                      "Mean motion:    %.4f rev/day\n"
                      "Epoch rev:      1000\n"
                      "\n",
                      i, 45.0 + i % 50, 7.0 * i, 13.0 * i, 14.0 + 0.03 * (i % 50));
        elements << block;
        if (i < shown) names += "SAT-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ";";
    }
    std::ofstream(directory + "/pelik.qth") << "HOME 10.0 45.0 120\n";
    // Without the night side, as the advances measured here were first measured; the
    // benchmark of the night side turns it on itself.
    std::ofstream(directory + "/pelik.ini") << "[PELIK]\nSatDefault=" << names << "\nNight=0\n";
}

void Pump() {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE))
        HandleLoopMessage(&message);
}

struct Tracker {
    std::string directory;
    std::filesystem::path previous = std::filesystem::current_path();
    bool windowed = false; // on the SDL backend

    explicit Tracker(bool sdl = false, int count = kSatellites, int shown = kSatellites) {
        char pattern[] = "/tmp/pelik-bench-XXXXXX";
        directory = mkdtemp(pattern);
        WriteFiles(directory, count, shown);
        setenv("PELIK_PROFILE", (directory + "/pelik.ini").c_str(), 1);
        std::filesystem::current_path(directory);
        windowed = sdl && StartBackend(SdlBackend(), 1024, 768);
        if (!windowed) {
            HeadlessStart(1024, 768);
            HeadlessSetEpoch(kEpoch);
        }
        SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
        StartTracker(HINSTANCE(1), 0, SW_SHOWNORMAL);
        SetWindowPos(app.mainWindow, 0, 0, 0, 800, 520, SWP_NOZORDER | SWP_NOACTIVATE);
        app.realTime = 0;
        Pump();
        SelectSat(SatIcon(app.shownSats[0]));
        Pump();
    }
    ~Tracker() {
        DestroyWindow(app.mainWindow);
        Pump();
        ResetProgramState();
        SetMessageBoxObserver({});
        if (windowed) HeadlessStart();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
};

void FullAdvance(benchmark::State& state) {
    Tracker tracker;
    if (app.shownCount != kSatellites) state.SkipWithError("the 50 satellites are not shown");
    for (auto _ : state) {
        SendMessage(app.mainWindow, WM_ADVANCE, 0, 0);
        Pump();
    }
}
BENCHMARK(FullAdvance)->Unit(benchmark::kMillisecond);

// The advance of FullAdvance by day and night with every shown satellite's footprint (argument
// 1) or with neither (argument 0), each for a step of 5 s (the night drawn anew every 12th
// advance) and of 60 s (every advance a new minute, the night drawn anew each time). The two
// rows of one step give the ratio of their costs.
void AdvanceByDayAndNight(benchmark::State& state) {
    Tracker tracker;
    if (app.shownCount != kSatellites) state.SkipWithError("the 50 satellites are not shown");
    const bool night = state.range(0) != 0;
    app.showNight = night;
    app.showFootprints = night;
    app.stepMinutes = state.range(1) == 60 ? 1 : 0;
    app.stepSeconds = state.range(1) == 60 ? 0 : static_cast<uint16_t>(state.range(1));
    app.mapDirty = true;
    InvalidateRect(app.mapWindow, nullptr, FALSE);
    Pump();
    for (auto _ : state) {
        SendMessage(app.mainWindow, WM_ADVANCE, 0, 0);
        Pump();
    }
}
BENCHMARK(AdvanceByDayAndNight)
    ->ArgNames({"night", "step"})
    ->ArgsProduct({{0, 1}, {5, 60}})
    ->Unit(benchmark::kMillisecond);

// The same advance with the sky view closed (0) and open (1): the view is repainted at every
// step with the 50 satellites, the selected one's path, the Sun and the Moon.
void FullAdvanceWithSkyView(benchmark::State& state) {
    Tracker tracker;
    if (state.range(0) != 0) SendMessage(app.mainWindow, WM_COMMAND, IDM_SKY_VIEW, 0);
    Pump();
    if ((SkyViewWindow() != 0) != (state.range(0) != 0)) state.SkipWithError("the sky view");
    for (auto _ : state) {
        SendMessage(app.mainWindow, WM_ADVANCE, 0, 0);
        Pump();
    }
}
BENCHMARK(FullAdvanceWithSkyView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same advance with the map showing as many as it can.
void FullAdvanceWith1000Shown(benchmark::State& state) {
    Tracker tracker(false, kManySatellites, kManySatellites);
    if (app.shownCount != kManySatellites) state.SkipWithError("the 1,000 are not shown");
    for (auto _ : state) {
        SendMessage(app.mainWindow, WM_ADVANCE, 0, 0);
        Pump();
    }
}
BENCHMARK(FullAdvanceWith1000Shown)->Unit(benchmark::kMillisecond);

// Showing 1,000 satellites at once, as the selection dialog's OK does (each icon made,
// computed and placed, the map painted), then hiding them again (each icon destroyed).
void ShowAndHide1000(benchmark::State& state) {
    Tracker tracker(false, kManySatellites, 0);
    std::vector<SatId> all;
    for (int i = 0; i < SatCount(); ++i)
        all.push_back(SatAt(i));
    for (auto _ : state) {
        SetShownSet(all);
        UpdateWindow(app.mapWindow);
        SetShownSet({});
        UpdateWindow(app.mapWindow);
    }
    if (app.shownCount != 0) state.SkipWithError("the satellites were not hidden");
}
BENCHMARK(ShowAndHide1000)->Unit(benchmark::kMillisecond);

// One keystroke in the selection dialog's filter with 100,000 satellites loaded: the filter
// over every name and number, and the list filled anew. Argument 0: "SAT-1234" lists 11
// (SAT-1234 and SAT-12340 to SAT-12349); 1: "SAT-" lists every one the list box holds.
void SelectionFilterKeystroke(benchmark::State& state) {
    Tracker tracker(false, kCatalogueSize, 0);
    if (SatCount() != kCatalogueSize) state.SkipWithError("the 100,000 are not loaded");
    const HWND dialog =
        CreateDialog(app.instance, MAKEINTRESOURCE(kSelectDialog), app.mainWindow, SELSATDLG);
    if (dialog == 0) state.SkipWithError("no selection dialog");
    const HWND filter = GetDlgItem(dialog, IDC_SAT_FILTER);
    const char* const texts[] = {"SAT-1234", "SAT-"};
    const char* text = texts[state.range(0)];
    // The edit tells the dialog of each change, as it does for a key.
    for (auto _ : state)
        SetWindowText(filter, text);
    state.counters["listed"] =
        static_cast<double>(SendDlgItemMessage(dialog, IDC_SAT_LIST, LB_GETCOUNT, 0, 0));
    DestroyWindow(dialog);
}
BENCHMARK(SelectionFilterKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Kilobytes of the process's resident memory: now, or its highest since ResetPeakMemory.
long MemoryKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(wanted, 0) == 0) return std::atol(line.c_str() + wanted.size());
    return 0;
}

void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Loading a file of 100,000 satellites from the menu, the 50 loaded before replaced: read,
// copied into the catalogue, the shown set kept. "peak_mb" is how far the first load raised
// the process's resident memory above what it held before, at its highest (the records read
// and the catalogue's copies of them held at once).
void LoadWholeCatalogue(benchmark::State& state) {
    Tracker tracker;
    const std::string whole = tracker.directory + "/whole";
    std::filesystem::create_directory(whole);
    WriteFiles(whole, kCatalogueSize, 0);
    const std::string path = whole + "/pelik.sat";
    double peakMb = -1;
    for (auto _ : state) {
        const long before = MemoryKb("VmRSS");
        ResetPeakMemory();
        LoadSatelliteFile(path.c_str());
        if (peakMb < 0) peakMb = static_cast<double>(MemoryKb("VmHWM") - before) / 1024.0;
    }
    if (SatCount() != kCatalogueSize) state.SkipWithError("the 100,000 are not loaded");
    state.counters["peak_mb"] = peakMb;
}
BENCHMARK(LoadWholeCatalogue)->Iterations(3)->Unit(benchmark::kMillisecond);

// Argument 0: the world at low resolution in simple style; 1: the U.S.A. at medium resolution
// in filled style, the largest coastline resource with the sea fill.
void MapRebuildWithRangeCircle(benchmark::State& state) {
    Tracker tracker;
    if (state.range(0) == 1) {
        app.mapChoice = IDM_USA;
        app.mapResolution = IDM_MEDRES;
        app.mapStyle = IDM_FILLED;
    }
    app.showRangeCircle = 1;
    for (auto _ : state) {
        InvalidateRect(app.mapWindow, nullptr, FALSE);
        UpdateWindow(app.mapWindow);
    }
}
BENCHMARK(MapRebuildWithRangeCircle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One tick in a window: the advance, then the composition of what changed and its copy to the
// window, as the loop does before it waits. 800 x 520 at scale 1 (Xvfb's default 96 dpi).
void TickOnTheSdlWindow(benchmark::State& state) {
    SetSdlScale(1);
    Tracker tracker(true);
    if (!tracker.windowed) {
        state.SkipWithError("no display");
        return;
    }
    if (app.shownCount != kSatellites) state.SkipWithError("the 50 satellites are not shown");
    PresentNow();
    for (auto _ : state) {
        SendMessage(app.mainWindow, WM_ADVANCE, 0, 0);
        Pump();
        PresentNow();
    }
    SetSdlScale(0);
}
BENCHMARK(TickOnTheSdlWindow)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
