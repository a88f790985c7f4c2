// The map window's heavy paths at a map of 1024 x 512 pixels, on the headless backend with the
// example satellites: a whole paint with a rebuild of the picture (coastlines, frame, sea fill,
// grid, station, then the copy to the window) for each map at medium resolution in both
// styles, and the overlays drawn into the picture on their own: one orbit track of a low
// satellite (about 50 propagations and lines) and one range circle.
//
// A frame of the display is 16 ms; with the range circle on, every advance rebuilds the map
// over the kept picture of its unchanging part.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "display/MapWindow.h"
#include "display/Overlays.h"
#include "display/Projection.h"
#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "resources/program/CommandIds.h"
#include "shell/MainWindow.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "state/AppState.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"
#include "win/user/Hooks.h"

namespace {

constexpr int kMapWidth = 1024;
constexpr int kMapHeight = 512;
constexpr int64_t kTime = 1797768000; // 2026-12-20 12:00 UTC
constexpr const char* kLowSatellite = "OSPREY-2";

void Pump() {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE))
        HandleLoopMessage(&message);
}

// The tracker started in a copy of examples/ with a 1024 x 512 map.
struct Tracker {
    std::filesystem::path directory;
    std::filesystem::path previous = std::filesystem::current_path();
    bool started = false;

    Tracker() {
        char pattern[] = "/tmp/pelik-map-bench-XXXXXX";
        directory = mkdtemp(pattern);
        for (const auto& entry : std::filesystem::directory_iterator(PELIK_EXAMPLES_DIR))
            std::filesystem::copy(entry.path(), directory / entry.path().filename());
        const std::string profile = (directory / "pelik.ini").string();
        std::filesystem::remove(profile);
        setenv("PELIK_PROFILE", profile.c_str(), 1);
        std::filesystem::current_path(directory);
        HeadlessStart(1280, 800);
        HeadlessSetEpoch(kTime);
        SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
        started = StartTracker(HINSTANCE(1), 0, SW_SHOWNORMAL) != 0;
        if (!started) return;
        app.showNight = false; // the map's own rebuilds, as they were first measured
        RECT frame = {0, 0, kMapWidth, static_cast<int16_t>(kMapHeight + shellState.infoHeight)};
        AdjustWindowRect(&frame, static_cast<DWORD>(GetWindowLong(app.mainWindow, GWL_STYLE)),
                         TRUE);
        SetWindowPos(app.mainWindow, 0, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }
    ~Tracker() {
        if (started) {
            DestroyWindow(app.mainWindow);
            Pump();
        }
        ResetProgramState();
        SetMessageBoxObserver({});
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    bool Ready(benchmark::State& state) const {
        if (!started) {
            state.SkipWithError("the tracker did not start");
            return false;
        }
        if (app.mapSize.cx != kMapWidth || app.mapSize.cy != kMapHeight) {
            state.SkipWithError("the map is not 1024 x 512");
            return false;
        }
        return true;
    }
};

// The map, style and resolution the benchmark's three arguments name.
void UseMapArguments(const benchmark::State& state) {
    app.mapChoice = static_cast<int16_t>(state.range(0));
    app.mapStyle = static_cast<int16_t>(state.range(1));
    app.mapResolution = static_cast<int16_t>(state.range(2));
}

// The low satellite's window, or 0 with the benchmark skipped when the examples lack it.
HWND LowSatellite(benchmark::State& state) {
    const HWND satellite = SatIcon(FindSat(kLowSatellite));
    if (satellite == 0) state.SkipWithError("no low satellite in the examples");
    return satellite;
}

// One whole paint of the map with its picture rebuilt from nothing, as after a change of map,
// style, resolution or size: the kept unchanging part is let go first. Arguments: map choice,
// map style, resolution.
void MapRebuild(benchmark::State& state) {
    Tracker tracker;
    if (!tracker.Ready(state)) return;
    UseMapArguments(state);
    for (auto _ : state) {
        ReleaseMapBase();
        app.mapDirty = 1;
        InvalidateRect(app.mapWindow, nullptr, FALSE);
        UpdateWindow(app.mapWindow);
    }
}

// The rebuild that every advance makes with the range circle on: the kept unchanging part
// copied, the range circle of the selected low satellite drawn over it, the whole picture
// copied to the window. Same arguments.
void MapRebuildForTheRangeCircle(benchmark::State& state) {
    Tracker tracker;
    if (!tracker.Ready(state)) return;
    const HWND satellite = LowSatellite(state);
    if (satellite == 0) return;
    UseMapArguments(state);
    app.selectedSat = SatIdOf(satellite);
    app.showRangeCircle = 1;
    UpdateSat(satellite);
    for (auto _ : state) {
        InvalidateRect(app.mapWindow, nullptr, FALSE);
        UpdateWindow(app.mapWindow);
    }
    app.showRangeCircle = 0;
}

// Every map in both styles and both resolutions.
void EveryMap(benchmark::internal::Benchmark* b) {
    b->ArgNames({"map", "style", "res"})
        ->ArgsProduct({{IDM_WORLD, IDM_EUROPE, IDM_NAMERICA, IDM_USA},
                       {IDM_SIMPLE, IDM_FILLED},
                       {IDM_LORES, IDM_MEDRES}})
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK(MapRebuild)->Apply(EveryMap);
BENCHMARK(MapRebuildForTheRangeCircle)->Apply(EveryMap);

// One orbit track of the low satellite into the map picture, in the world projection.
void OrbitTrack(benchmark::State& state) {
    Tracker tracker;
    if (!tracker.Ready(state)) return;
    const HWND satellite = LowSatellite(state);
    if (satellite == 0) return;
    SetMapMapping(app.memoryDC);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawOrbitTrack(app.memoryDC, SatIdOf(satellite)));
    ResetMapping(app.memoryDC);
}
BENCHMARK(OrbitTrack)->Unit(benchmark::kMicrosecond);

// The range circle of the same satellite, at its position at start.
void RangeCircle(benchmark::State& state) {
    Tracker tracker;
    if (!tracker.Ready(state)) return;
    const HWND satellite = LowSatellite(state);
    if (satellite == 0) return;
    UpdateSat(satellite);
    SetMapMapping(app.memoryDC);
    for (auto _ : state)
        DrawRangeCircle(app.memoryDC, SatIdOf(satellite));
    ResetMapping(app.memoryDC);
}
BENCHMARK(RangeCircle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
