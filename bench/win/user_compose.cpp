// What one advance of the tracker costs the window core: fifty small icon windows over a large
// map window move (SetWindowPos without redraw), are invalidated and repainted, and the screen
// is composed, on the headless backend. Also the cost of composing the whole screen.
#include <benchmark/benchmark.h>

#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

constexpr int kIcons = 50;
constexpr int kMapWidth = 1000;
constexpr int kMapHeight = 600;

// Serves the map window as well as the icons, as both are of one class. BeginPaint validates the
// update region; without it WM_PAINT would keep coming back.
LRESULT IconProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        RECT r;
        GetClientRect(w, &r);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(w, &ps);
        return 0;
    }
    return DefWindowProc(w, m, wp, lp);
}

struct Scene {
    HWND map = 0;
    HWND icons[kIcons] = {};
};

// Starts the backend before any window call, then builds the map window and its icons. Each
// benchmark calls it for a fresh scene.
Scene Build() {
    HeadlessStart(1024, 768);
    WNDCLASS wc{};
    wc.lpfnWndProc = IconProc;
    // A system colour used as a class brush is passed as its index plus one, so that index 0 isn't
    // taken for no brush.
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchIcon";
    RegisterClass(&wc);
    Scene s;
    s.map = CreateWindow("BenchIcon", "", WS_POPUP | WS_VISIBLE, 0, 0, kMapWidth, kMapHeight, 0, 0,
                         0, nullptr);
    // The remainders scatter the icons yet keep them inside the map: the right edge is at most 899
    // + 60 = 959 of 1000, the bottom 549 + 16 = 565 of 600. Icon 25 starts at (25, 225).
    for (int i = 0; i < kIcons; ++i)
        s.icons[i] =
            CreateWindow("BenchIcon", "", WS_CHILD | WS_VISIBLE, (i * 37) % 900, (i * 53) % 550, 60,
                         16, s.map, static_cast<HMENU>(i + 1), 0, nullptr);
    // The first painting and composition happen here, before the timed loops.
    HeadlessPump();
    HeadlessScreen();
    return s;
}

void BM_MoveFiftyIcons(benchmark::State& state) {
    Scene s = Build();
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kIcons; ++i) {
            // Each step moves an icon 3 pixels right and 1 down, wrapping at 900 and 550: icon 24
            // starts at x = 888 and is back at 0 on step 4. SWP_NOREDRAW keeps the move from
            // invalidating the icon, so the next call does it.
            SetWindowPos(s.icons[i], 0, (i * 37 + step * 3) % 900, (i * 53 + step) % 550, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
            InvalidateRect(s.icons[i], nullptr, FALSE);
        }
        HeadlessPump();
        benchmark::DoNotOptimize(HeadlessScreen().pixels.data());
    }
}
BENCHMARK(BM_MoveFiftyIcons)->Unit(benchmark::kMicrosecond);

// The same moves without repainting the icons: what composition alone costs.
void BM_MoveFiftyIconsComposeOnly(benchmark::State& state) {
    // The moves match those of BM_MoveFiftyIcons, so the difference between the two times is the
    // cost of invalidating and painting.
    Scene s = Build();
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kIcons; ++i)
            SetWindowPos(s.icons[i], 0, (i * 37 + step * 3) % 900, (i * 53 + step) % 550, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
        benchmark::DoNotOptimize(HeadlessScreen().pixels.data());
    }
}
BENCHMARK(BM_MoveFiftyIconsComposeOnly)->Unit(benchmark::kMicrosecond);

void BM_ComposeWholeScreen(benchmark::State& state) {
    Scene s = Build();
    for (auto _ : state) {
        InvalidateRect(s.map, nullptr, FALSE);
        // Position and size are kept, so the zeros for them are ignored. Without SWP_NOZORDER the
        // first 0 means the top of the window order.
        SetWindowPos(s.map, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
        benchmark::DoNotOptimize(HeadlessScreen().pixels.data());
    }
}
BENCHMARK(BM_ComposeWholeScreen)->Unit(benchmark::kMicrosecond);

void BM_SendMessage(benchmark::State& state) {
    Scene s = Build();
    // IconProc doesn't handle WM_USER, so this times a send through it to DefWindowProc, with no
    // painting.
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(s.icons[0], WM_USER, 0, 0));
}
BENCHMARK(BM_SendMessage);

} // namespace

BENCHMARK_MAIN();
