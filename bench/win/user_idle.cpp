// The CPU an idle program uses: an SDL window with a shown window waits in its message loop
// for 2 s of wall time, until a timer it set is due. A message before then (the display's own
// events after the window appears) is handled as the program's loop would and the wait goes
// on, so the span is always whole; such messages are counted. Reported as the counters cpu_ms
// (user + system CPU of the process), wall_ms and early_wakes; a span that still ended short
// says so in the label.
// Needs a display (run under xvfb-run); without one it reports an error and measures nothing.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "win/Windows.h"
#include "win/backend/Backend.h"
#include "win/backend/Headless.h"

namespace {

constexpr int kIdleMs = 2000;
constexpr UINT kSpanTimer = 1;

int64_t CpuMicroseconds() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return int64_t{r.ru_utime.tv_sec} * 1000000 + r.ru_utime.tv_usec +
           int64_t{r.ru_stime.tv_sec} * 1000000 + r.ru_stime.tv_usec;
}

void BM_IdleSdlWindow(benchmark::State& state) {
    if (!StartBackend(SdlBackend(), 640, 480)) {
        state.SkipWithError("no display");
        return;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "IdleMain";
    RegisterClass(&wc);
    HWND main = CreateWindow("IdleMain", "Idle", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0,
                             CW_USEDEFAULT, 0, 0, 0, 0, nullptr);
    ShowWindow(main, SW_SHOWNORMAL);
    double cpuMs = 0, wallMs = 0, earlyWakes = 0;
    for (auto _ : state) {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE))
            DispatchMessage(&m);
        PresentNow();
        // The span ends with a timer, as an idle tracker's next step would: the loop sleeps in
        // the backend until it is due.
        SetTimer(main, kSpanTimer, kIdleMs, nullptr);
        int64_t cpu0 = CpuMicroseconds();
        auto wall0 = std::chrono::steady_clock::now();
        while (GetMessage(&m, 0, 0, 0)) {
            if (m.message == WM_TIMER && m.wParam == kSpanTimer) break;
            ++earlyWakes;
            DispatchMessage(&m);
        }
        auto wall1 = std::chrono::steady_clock::now();
        int64_t cpu1 = CpuMicroseconds();
        KillTimer(main, kSpanTimer);
        cpuMs += static_cast<double>(cpu1 - cpu0) / 1000.0;
        wallMs += std::chrono::duration<double, std::milli>(wall1 - wall0).count();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wallMs, benchmark::Counter::kAvgIterations);
    state.counters["early_wakes"] =
        benchmark::Counter(earlyWakes, benchmark::Counter::kAvgIterations);
    if (wallMs < 0.99 * kIdleMs * static_cast<double>(state.iterations()))
        state.SetLabel("woken before the end of the span: cpu_ms is not of a whole idle span");
    HeadlessStart();
}
BENCHMARK(BM_IdleSdlWindow)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
