// The tracker's two heavy paths on the headless backend: one advance of the clock with 50
// shown satellites (every satellite recomputed, moved and repainted, the info strip
// repainted), and one rebuild of the map picture with the range circle on. Then the tick of a
// stepping tracker in a real window: the same advance, composed and shown on the SDL backend
// (needs a display: run under xvfb-run; without one it reports an error).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "display/SatWindow.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "win/Windows.h"
#include "win/backend/Backend.h"
#include "win/backend/Headless.h"
#include "win/user/Hooks.h"

namespace {

constexpr int kSatellites = 50;
constexpr int64_t kEpoch = 1797724800; // 2026-12-20 00:00 UTC

// 50 low satellites spread over the orbit planes, and a default set naming all of them.
void WriteFiles(const std::string& directory) {
    std::ofstream elements(directory + "/pelik.sat", std::ios::binary);
    std::string names;
    for (int i = 0; i < kSatellites; ++i) {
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
                      i, 45.0 + i, 7.0 * i, 13.0 * i, 14.0 + 0.03 * i);
        elements << block;
        names += "SAT-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ";";
    }
    std::ofstream(directory + "/pelik.qth") << "HOME 10.0 45.0 120\n";
    std::ofstream(directory + "/pelik.ini") << "[PELIK]\nSatDefault=" << names << "\n";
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

    explicit Tracker(bool sdl = false) {
        char pattern[] = "/tmp/pelik-bench-XXXXXX";
        directory = mkdtemp(pattern);
        WriteFiles(directory);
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
        SelectSat(app.satWindows[0]);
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
