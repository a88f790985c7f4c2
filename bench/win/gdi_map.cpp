// The map picture's drawing costs on a 1024 x 512 monochrome bitmap: a long coastline through
// the world projection, the gray sea fill of half the picture, and the paint's copy of the
// whole picture onto a colour window.
#include "win/gdi/GdiInternal.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 512;
constexpr int kCoastPoints = 15000;

// A memory DC with its own one-bit bitmap. The members are initialised in declaration order, so dc
// and bitmap must stay above previous, whose initialiser selects one into the other. The
// destructor selects the old bitmap back first, because a bitmap can't be deleted while a DC holds
// it.
struct MapPicture {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 1, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    ~MapPicture() {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Maps tenths of a degree to pixels. The negative viewport height turns y upwards: y = 950
    // lands on row 0 and y = 0 on row (0 - 950) * -512 / 1900 = 256. The mode is set first, since
    // the extents count only in a scalable mode.
    void World() {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowOrg(dc, -1850, 950);
        SetWindowExt(dc, 3800, 1900);
        SetViewportOrg(dc, 0, 0);
        SetViewportExt(dc, kWidth, -kHeight);
    }
    void Pixels() {
        SetMapMode(dc, MM_TEXT);
        SetWindowOrg(dc, 0, 0);
        SetViewportOrg(dc, 0, 0);
    }
};

// A coastline-like random walk over the world in map units (tenths of a degree), in steps of
// up to 1.5 degrees, like the detailed map data.
std::vector<POINT> Coastline() {
    std::vector<POINT> points;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Gives -15 to 15. The fixed seed makes every run draw the same coast.
        return static_cast<int>((seed >> 16) % 31) - 15;
    };
    int x = -1700, y = 0;
    for (int i = 0; i < kCoastPoints; ++i) {
        // The extra 2 makes the walk drift east, by -13 to 17 a step.
        x += next() + 2;
        y += next();
        // Past the east edge the walk restarts in the west, 1805 becoming -1695. The points form
        // one polyline, so each wrap also draws a line across the map.
        if (x > 1800) x -= 3500;
        if (y > 880 || y < -880) y /= 2;
        points.push_back(POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
    return points;
}

void Coastline15000Points(benchmark::State& state) {
    MapPicture map;
    std::vector<POINT> coast = Coastline();
    map.World();
    for (auto _ : state) {
        Polyline(map.dc, coast.data(), static_cast<int>(coast.size()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Coastline15000Points)->Unit(benchmark::kMillisecond);

void GraySeaFillHalfThePicture(benchmark::State& state) {
    MapPicture map;
    SelectObject(map.dc, GetStockObject(GRAY_BRUSH));
    for (auto _ : state) {
        // The fill changes the picture, so each run wipes it outside the timing. The black column
        // at x = 512 stops the fill that starts at (10, 10), leaving 512 x 512 pixels to fill.
        state.PauseTiming();
        PatBlt(map.dc, 0, 0, kWidth, kHeight, WHITENESS);
        PatBlt(map.dc, kWidth / 2, 0, 1, kHeight, BLACKNESS); // the coast between sea and land
        state.ResumeTiming();
        FloodFill(map.dc, 10, 10, RGB(0, 0, 0));
    }
    SelectObject(map.dc, GetStockObject(WHITE_BRUSH));
}
BENCHMARK(GraySeaFillHalfThePicture)->Unit(benchmark::kMillisecond);

void PaintCopyToColourWindow(benchmark::State& state) {
    MapPicture map;
    map.World();
    std::vector<POINT> coast = Coastline();
    Polyline(map.dc, coast.data(), static_cast<int>(coast.size()));
    // BitBlt reads its source rectangle in the source DC's logical units, so the world mapping
    // must be gone before the copy.
    map.Pixels();
    Surface window{kWidth, kHeight, false,
                   std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight, 0)};
    HDC dc = CreateSurfaceDC(&window, 0, 0, RECT{0, 0, kWidth, kHeight});
    // In a copy from monochrome to colour, one bits take the destination's background colour and
    // zero bits its text colour.
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    for (auto _ : state) {
        BitBlt(dc, 0, 0, kWidth, kHeight, map.dc, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    DestroySurfaceDC(dc);
}
BENCHMARK(PaintCopyToColourWindow)->Unit(benchmark::kMillisecond);

void CompositorCopyOfTheMap(benchmark::State& state) {
    Surface window{kWidth, kHeight, false,
                   std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight, 0x123456)};
    // The margins let the whole map fit at (8, 40): 8 + 1024 is within 1040 and 40 + 512 within
    // 576.
    Surface screen{kWidth + 16, kHeight + 64, false,
                   std::vector<uint32_t>(static_cast<size_t>(kWidth + 16) * (kHeight + 64), 0)};
    for (auto _ : state) {
        CopySurface(screen, 8, 40, window, 0, 0, kWidth, kHeight, 0, 0xFFFFFF);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CompositorCopyOfTheMap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
