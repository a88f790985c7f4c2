// The window core's fast bookkeeping against the plain forms it stands in for: windows to
// paint taken from a list must be painted in the order the walk of the tree paints them, and
// a step's dirty boxes gathered into bands must show on the display what showing every box
// shows, in a handful of puts.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "win/Windows.h"
#include "win/backend/Backend.h"
#include "win/backend/Headless.h"
#include "win/gdi/PlainPaths.h"
#include "win/user/DirtyBands.h"

namespace {

// A display that keeps what it was shown: each present copies the dirty boxes of the
// screen, and only those, into it.
struct Display {
    std::vector<uint32_t> pixels;
    int width = 0;
    std::vector<int> boxesPerPicture;
} display;

void ShowBoxes(const Surface& screen, const RECT* dirty, int count) {
    if (display.pixels.size() != screen.pixels.size()) {
        display.pixels.assign(screen.pixels.size(), 0);
        display.width = screen.width;
    }
    for (int i = 0; i < count; ++i)
        for (int y = dirty[i].top; y < dirty[i].bottom; ++y)
            for (int x = dirty[i].left; x < dirty[i].right; ++x) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(screen.width) +
                                  static_cast<size_t>(x);
                display.pixels[at] = screen.pixels[at];
            }
    display.boxesPerPicture.push_back(count);
}
uint64_t StillMs() {
    return 0;
}
const Backend kDisplay = [] {
    Backend b;
    b.name = "display";
    b.present = ShowBoxes;
    b.showsEveryPicture = true;
    b.nowMs = StillMs;
    return b;
}();

std::vector<std::string> painted; // window texts in the order of their WM_PAINT
HWND invalidateOnPaint[2] = {};   // what the window named "trigger" invalidates as it paints
HWND makeOnPaint = 0;             // the parent of a child the trigger makes as it paints
HWND hiddenBranch = 0;            // the tree's hidden child, with a visible child of its own

LRESULT RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m != WM_PAINT) return DefWindowProc(w, m, wp, lp);
    char text[32];
    GetWindowText(w, text, sizeof text);
    painted.push_back(text);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT r;
    GetClientRect(w, &r);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EndPaint(w, &ps);
    if (std::strcmp(text, "trigger") == 0)
        for (HWND h : invalidateOnPaint)
            if (h != 0) InvalidateRect(h, nullptr, FALSE);
    if (std::strcmp(text, "trigger") == 0 && makeOnPaint != 0)
        CreateWindow("FastPathsWindow", "made", WS_CHILD | WS_VISIBLE, 1, 1, 5, 5, makeOnPaint, 0,
                     0, nullptr);
    return 0;
}

void Register() {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "FastPathsWindow";
    RegisterClass(&wc);
}

HWND Make(const char* name, DWORD style, int x, int y, int w, int h, HWND parent) {
    return CreateWindow("FastPathsWindow", name, style, x, y, w, h, parent, 0, 0, nullptr);
}

// A tree with overlapping children, a grandchild level, a hidden branch, a restacked child
// and a second top-level window; every window invalid. Returns the first top-level window.
HWND BuildTree(HWND* trigger, HWND* earlier, HWND* later) {
    HeadlessStart(320, 240);
    Register();
    HWND a = Make("A", WS_POPUP | WS_VISIBLE, 0, 0, 200, 150, 0);
    HWND b = Make("B", WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 80, 120, 100, 0);
    HWND c1 = Make("c1", WS_CHILD | WS_VISIBLE, 5, 5, 60, 40, a);
    HWND c2 = Make("c2", WS_CHILD | WS_VISIBLE, 30, 20, 60, 40, a);
    Make("c2.1", WS_CHILD | WS_VISIBLE, 2, 2, 20, 10, c2);
    Make("c2.2", WS_CHILD | WS_VISIBLE, 10, 5, 20, 10, c2);
    HWND hidden = Make("hidden", WS_CHILD, 80, 10, 40, 40, a);
    Make("under hidden", WS_CHILD | WS_VISIBLE, 1, 1, 10, 10, hidden);
    hiddenBranch = hidden;
    HWND c3 = Make("trigger", WS_CHILD | WS_VISIBLE, 100, 60, 50, 30, a);
    HWND c4 = Make("c4", WS_CHILD | WS_VISIBLE, 120, 90, 50, 30, a);
    Make("b1", WS_CHILD | WS_VISIBLE, 3, 3, 30, 30, b);
    // c1 raised to the top of its siblings after the others were made.
    SetWindowPos(c1, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    *trigger = c3;
    *earlier = c1;
    *later = c2;
    (void)c4;
    return a;
}

// The paint order of one run over the tree: UpdateWindow of A with the trigger invalidating
// a window before it and one after it, then the message loop's paints of what is left.
std::vector<std::string> PaintOrder(bool plain) {
    UsePlainPaths(plain);
    HWND trigger = 0, earlier = 0, later = 0;
    HWND a = BuildTree(&trigger, &earlier, &later);
    painted.clear();
    UpdateWindow(a);
    painted.push_back("--");
    // Painting the trigger again invalidates c1 (before it in pre-order) and c2 (after it).
    invalidateOnPaint[0] = earlier;
    invalidateOnPaint[1] = later;
    InvalidateRect(trigger, nullptr, FALSE);
    UpdateWindow(a);
    painted.push_back("--");
    invalidateOnPaint[0] = invalidateOnPaint[1] = 0;
    InvalidateRect(later, nullptr, FALSE);
    InvalidateRect(earlier, nullptr, FALSE);
    HeadlessPump();
    painted.push_back("--");
    // The hidden branch, invalid all along, is painted once it is shown.
    ShowWindow(hiddenBranch, SW_SHOWNA);
    UpdateWindow(a);
    UsePlainPaths(false);
    HeadlessStart();
    return painted;
}

} // namespace

TEST(FastPaintOrder, WindowsArePaintedInTheOrderOfTheWalk) {
    const std::vector<std::string> plain = PaintOrder(true);
    const std::vector<std::string> fast = PaintOrder(false);
    EXPECT_EQ(fast, plain);
    // Pre-order with c1 raised; c2, invalidated by a window before it, is painted in the same
    // round, c1 in the next; the hidden branch waits until it is shown.
    const std::vector<std::string> expected{"A",  "c1",      "c4", "trigger", "c2", "c2.2",
                                            "c2.1", "--",    "trigger", "c2", "--", "B",
                                            "b1", "c1", "c2", "--", "hidden",
                                            "under hidden"};
    EXPECT_EQ(plain, expected);
}

TEST(FastPaintOrder, AWindowMadeWhilePaintingWaitsForTheNextRound) {
    for (bool plain : {true, false}) {
        UsePlainPaths(plain);
        HWND trigger = 0, earlier = 0, later = 0;
        HWND a = BuildTree(&trigger, &earlier, &later);
        UpdateWindow(a);
        painted.clear();
        // The trigger's paint makes a new child after itself; the running UpdateWindow does
        // not paint it, the next one does.
        invalidateOnPaint[0] = invalidateOnPaint[1] = 0;
        makeOnPaint = a;
        InvalidateRect(trigger, nullptr, FALSE);
        UpdateWindow(a);
        makeOnPaint = 0;
        painted.push_back("--");
        UpdateWindow(a);
        EXPECT_EQ(painted, (std::vector<std::string>{"trigger", "--", "made"})) << "plain " << plain;
        UsePlainPaths(false);
        HeadlessStart();
    }
}

namespace {

// Moves `count` icons over a map for a few steps, each icon repainted as it moves, and gives
// the display after every step.
std::vector<std::vector<uint32_t>> StepIcons(bool plain, int count, int steps) {
    UsePlainPaths(plain);
    display = Display{};
    StartBackend(&kDisplay, 640, 400);
    Register();
    HWND map = Make("map", WS_POPUP | WS_VISIBLE, 0, 0, 600, 380, 0);
    std::vector<HWND> icons;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%d", i);
        icons.push_back(Make(name, WS_CHILD | WS_VISIBLE, (i * 37) % 560, (i * 53) % 360,
                             30 + i % 20, 14, map));
    }
    HeadlessPump();
    PresentNow();
    std::vector<std::vector<uint32_t>> shown;
    display.boxesPerPicture.clear();
    for (int step = 1; step <= steps; ++step) {
        for (int i = 0; i < count; ++i) {
            SetWindowPos(icons[static_cast<size_t>(i)], 0, (i * 37 + step * 5) % 560,
                         (i * 53 + step * 3) % 360, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
            InvalidateRect(icons[static_cast<size_t>(i)], nullptr, FALSE);
            UpdateWindow(map);
        }
        PresentNow();
        shown.push_back(display.pixels);
    }
    UsePlainPaths(false);
    return shown;
}

} // namespace

TEST(FastDirtyBands, MovingIconsShowWhatShowingEveryBoxShowsInAFewPuts) {
    for (int count : {50, 1000}) {
        const auto plain = StepIcons(true, count, 3);
        const auto fast = StepIcons(false, count, 3);
        ASSERT_EQ(fast.size(), plain.size());
        for (size_t step = 0; step < fast.size(); ++step)
            EXPECT_TRUE(fast[step] == plain[step]) << count << " icons, step " << step + 1;
        for (int boxes : display.boxesPerPicture)
            EXPECT_LE(boxes, 8) << count << " icons: a handful of puts a picture";
    }
    HeadlessStart();
}

TEST(FastDirtyBands, GatheredBoxesCoverEveryBoxOnceAndAreFew) {
    std::mt19937 random(26);
    for (size_t limit : {1u, 3u, 8u}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<PixelRect> boxes;
            const int n = 1 + static_cast<int>(random() % 300);
            for (int i = 0; i < n; ++i) {
                const int x = static_cast<int>(random() % 200), y = static_cast<int>(random() % 150);
                boxes.push_back(PixelRect{x, y, x + 1 + static_cast<int>(random() % 30),
                                          y + 1 + static_cast<int>(random() % 15)});
            }
            boxes.push_back(PixelRect{}); // an empty box counts for nothing
            std::vector<PixelRect> gathered = boxes;
            GatherIntoBands(gathered, limit);
            ASSERT_LE(gathered.size(), std::max<size_t>(limit, 1));
            std::vector<int> cover(200 * 150 + 400 * 200, 0);
            for (const PixelRect& g : gathered)
                for (int y = g.top; y < g.bottom; ++y)
                    for (int x = g.left; x < g.right; ++x)
                        ++cover[static_cast<size_t>(y * 260 + x)];
            for (const PixelRect& b : boxes)
                for (int y = b.top; y < b.bottom; ++y)
                    for (int x = b.left; x < b.right; ++x)
                        ASSERT_GE(cover[static_cast<size_t>(y * 260 + x)], 1) << "uncovered";
            for (int c : cover)
                ASSERT_LE(c, 1) << "a pixel composed twice";
        }
    }
    // Two boxes far apart stay two, and boxes that meet become one.
    std::vector<PixelRect> apart{{10, 10, 18, 18}, {300, 200, 308, 208}};
    GatherIntoBands(apart, 8);
    EXPECT_EQ(apart.size(), 2u);
    std::vector<PixelRect> meeting{{10, 10, 18, 18}, {18, 12, 30, 20}};
    GatherIntoBands(meeting, 8);
    ASSERT_EQ(meeting.size(), 1u);
    EXPECT_EQ(meeting[0].left, 10);
    EXPECT_EQ(meeting[0].right, 30);
}
