// One tracker step at catalogue size in the window layer: a map window with 1,000 satellite
// icons as child windows, each painted as the tracker paints one (a 16 x 32 monochrome
// picture shrunk into the corner, the name in the OEM fixed font, a frame around those above
// the horizon), all moved, each repainted at once as it moves (UpdateWindow of the map, as
// the tracker does after each satellite), and the screen shown. The backend here only counts
// what it is handed: the boxes it would put to the display. Each case runs on the fast paths
// and on the plain ones (the straightforward forms they replace), in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "win/Windows.h"
#include "win/backend/Backend.h"
#include "win/gdi/PlainPaths.h"

namespace {

constexpr int kMaxIcons = 1000;
constexpr int kMapWidth = 1000;
constexpr int kMapHeight = 600;

struct Counts {
    int64_t presents = 0;
    int64_t boxes = 0;
    int64_t pixels = 0;
} counts;

void CountPresent(const Surface&, const RECT* dirty, int count) {
    ++counts.presents;
    counts.boxes += count;
    for (int i = 0; i < count; ++i)
        counts.pixels += int64_t{dirty[i].right - dirty[i].left} * (dirty[i].bottom - dirty[i].top);
}

bool CountInit(int*, int*) {
    return true;
}

uint64_t StillClock() {
    return 0;
}

const Backend kCounting = [] {
    Backend b;
    b.name = "counting";
    b.init = CountInit;
    b.present = CountPresent;
    b.showsEveryPicture = true;
    b.nowMs = StillClock;
    return b;
}();

HDC iconDC = 0;
HBITMAP pictures[2] = {};
HFONT labelFont = 0;

LRESULT IconProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m != WM_PAINT) return DefWindowProc(w, m, wp, lp);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    const bool above = GetWindowWord(w, 0) != 0;
    HGDIOBJ oldFont = SelectObject(dc, labelFont);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, above ? RGB(255, 0, 0) : RGB(0, 0, 0));
    SelectObject(iconDC, pictures[above ? 1 : 0]);
    StretchBlt(dc, 0, 0, 9, 15, iconDC, 0, 0, 16, 32, SRCCOPY);
    char title[32];
    const int length = GetWindowText(w, title, 30);
    title[length] = ' ';
    SetBkMode(dc, OPAQUE);
    TextOut(dc, 8, 0, title, length + 1);
    if (above) {
        RECT client;
        GetClientRect(w, &client);
        HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
        FrameRect(dc, &client, frame);
        DeleteObject(frame);
    }
    SelectObject(dc, oldFont);
    EndPaint(w, &ps);
    return 0;
}

LRESULT MapProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProc(w, m, wp, lp);
}

struct Scene {
    HWND map = 0;
    int count = 0;
    HWND icons[kMaxIcons] = {};
};

void Pump() {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&message);
}

int IconX(int i, int step) {
    return (i * 37 + step * 3) % (kMapWidth - 80);
}
int IconY(int i, int step) {
    return (i * 53 + step) % (kMapHeight - 16);
}

Scene Build(int count) {
    StartBackend(&kCounting, 1024, 768);
    WNDCLASS wc{};
    wc.lpfnWndProc = IconProc;
    wc.cbWndExtra = 2;
    wc.lpszClassName = "StepIcon";
    RegisterClass(&wc);
    WNDCLASS mc{};
    mc.lpfnWndProc = MapProc;
    mc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    mc.lpszClassName = "StepMap";
    RegisterClass(&mc);
    if (iconDC == 0) {
        iconDC = CreateCompatibleDC(0);
        uint16_t rows[2][32] = {};
        for (int r = 11; r < 20; ++r) {
            rows[0][r] = static_cast<uint16_t>(r == 11 || r == 19 ? 0xF00F : 0xF7EF);
            rows[1][r] = static_cast<uint16_t>(r == 15 ? 0x0000 : 0xFE7F);
        }
        for (int k = 0; k < 2; ++k) {
            uint8_t bytes[64];
            for (int r = 0; r < 32; ++r) {
                uint16_t v = static_cast<uint16_t>(r >= 11 && r < 20 ? rows[k][r] : 0xFFFF);
                bytes[2 * r] = static_cast<uint8_t>(v >> 8);
                bytes[2 * r + 1] = static_cast<uint8_t>(v & 0xFF);
            }
            pictures[k] = CreateBitmap(16, 32, 1, 1, bytes);
        }
        labelFont = static_cast<HFONT>(GetStockObject(OEM_FIXED_FONT));
    }
    Scene s;
    s.count = count;
    s.map = CreateWindow("StepMap", "", WS_POPUP | WS_VISIBLE, 0, 0, kMapWidth, kMapHeight, 0, 0,
                         0, nullptr);
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "SAT-%04d", i);
        const int width = 8 * static_cast<int>(std::strlen(name) + 1) + 8 + 2;
        s.icons[i] = CreateWindow("StepIcon", name, WS_CHILD, IconX(i, 0), IconY(i, 0), width, 14,
                                  s.map, static_cast<HMENU>(i + 1), 0, nullptr);
        SetWindowWord(s.icons[i], 0, static_cast<WORD>(i % 3 == 0));
        ShowWindow(s.icons[i], SW_SHOWNA);
    }
    Pump();
    return s;
}

// One step: every icon moved and repainted, as the tracker's update of each satellite does,
// then the screen shown once.
void Step(const Scene& s, int step) {
    for (int i = 0; i < s.count; ++i) {
        ShowWindow(s.icons[i], SW_SHOWNA);
        SetWindowPos(s.icons[i], 0, IconX(i, step), IconY(i, step), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
        InvalidateRect(s.icons[i], nullptr, FALSE);
        UpdateWindow(s.map);
    }
    Pump();
}

void StepIcons(benchmark::State& state) {
    UsePlainPaths(state.range(0) != 0);
    Scene s = Build(static_cast<int>(state.range(1)));
    int step = 0;
    counts = Counts{};
    for (auto _ : state)
        Step(s, ++step);
    const double steps = static_cast<double>(state.iterations());
    state.counters["puts"] = static_cast<double>(counts.boxes) / steps;
    state.counters["put_pixels"] = static_cast<double>(counts.pixels) / steps;
    state.SetLabel(state.range(0) != 0 ? "plain paths" : "fast paths");
    UsePlainPaths(false);
}
// Arguments: plain paths (1) or fast ones (0), and the icons shown.
BENCHMARK(StepIcons)
    ->Args({1, 50})
    ->Args({0, 50})
    ->Args({1, 1000})
    ->Args({0, 1000})
    ->Unit(benchmark::kMillisecond);

// The paint of one icon alone: the picture shrunk and the name drawn, on a window DC.
void PaintOneIcon(benchmark::State& state) {
    UsePlainPaths(state.range(0) != 0);
    Scene s = Build(kMaxIcons);
    for (auto _ : state) {
        InvalidateRect(s.icons[3], nullptr, FALSE);
        UpdateWindow(s.icons[3]);
    }
    state.SetLabel(state.range(0) != 0 ? "plain paths" : "fast paths");
    UsePlainPaths(false);
}
BENCHMARK(PaintOneIcon)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
