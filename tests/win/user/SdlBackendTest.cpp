// The sdl backend under a real X server (scripts/test runs ctest under xvfb-run): the window
// shows the same pixels as the headless rendering of the same windows, an injected click
// reaches the window under it, and an idle loop sleeps until its timer is due. Skipped when no
// display can be opened.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "LayerFixture.h"
#include "win/backend/Backend.h"

namespace {

// One size for the SDL window and the headless screen, so that their pixels can be compared at
// equal rows and columns.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Painter writes these two. A test that reads them must reset clicked first, because they outlive
// each test.
HWND clicked = 0;
POINT clickedAt{};

LRESULT Painter(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    // A press is only noted and still goes on to DefWindowProc, while WM_PAINT is finished here.
    // The position in lp is relative to the client area.
    if (m == WM_LBUTTONDOWN) {
        clicked = w;
        clickedAt = MAKEPOINT(lp);
    }
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        RECT r;
        GetClientRect(w, &r);
        // On the screen this colour is 0xC81E1E, the value the pixel test looks for.
        HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
        FillRect(dc, &r, red);
        // The brush belongs to this procedure, and without the delete each repaint would leak one.
        DeleteObject(red);
        TextOut(dc, 4, 4, "SDL", 3);
        EndPaint(w, &ps);
        return 0;
    }
    return DefWindowProc(w, m, wp, lp);
}

// A small scene: a captioned popup with a painted client area and a child.
HWND BuildScene() {
    // BuildScene runs several times in one process, twice in the pixel test alone, and a second
    // registration of the same name would fail. The flag is set only on success, so a failed
    // attempt is tried again.
    static bool registered = false;
    WNDCLASS wc{};
    wc.lpfnWndProc = Painter;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "SdlScene";
    wc.style = CS_GLOBALCLASS;
    if (!registered) registered = RegisterClass(&wc) != FALSE;
    HWND popup = CreateWindow("SdlScene", "Scene", WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 30, 200,
                              120, 0, 0, 0, nullptr);
    // The child shares the class and so paints itself through Painter too. It gives the scene a
    // nested window whose clipping and offset must also come out right.
    CreateWindow("SdlScene", "", WS_CHILD | WS_VISIBLE, 50, 40, 30, 20, popup, HMENU(1), 0,
                 nullptr);
    // Delivers the pending paints, so that callers find the scene drawn.
    HeadlessPump();
    return popup;
}

// The X root window as RGB rows, through ImageMagick's import; empty when that fails.
bool Screenshot(std::vector<uint8_t>* rgb, int* width, int* height) {
    // The process number keeps test processes running side by side from overwriting each other's
    // picture.
    std::string path = "/tmp/pelik-sdl-test-" + std::to_string(getpid()) + ".ppm";
    std::string command = "import -window root -depth 8 ppm:" + path + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    int maxval = 0;
    // A maximum of 255 means one byte per channel, which the size computed below relies on.
    bool ok = std::fscanf(f, "P6 %d %d %d", width, height, &maxval) == 3 && maxval == 255;
    // Exactly one whitespace byte separates the header from the binary pixels. Skipping whitespace
    // through the scan format instead could swallow leading pixel bytes that happen to look like
    // blanks.
    std::fgetc(f);
    if (ok) {
        rgb->resize(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3u);
        // A short read counts as failure, so a truncated picture is never compared.
        ok = std::fread(rgb->data(), 1, rgb->size(), f) == rgb->size();
    }
    // Reached for a bad header or a short read as well, so neither the handle nor the temporary
    // file is left behind.
    std::fclose(f);
    std::remove(path.c_str());
    return ok;
}

// Starts the SDL backend for each test and skips the test when that is impossible, so a machine
// without a display reports skips and not failures.
class SdlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        // At scale 1 one layer pixel is one X pixel. The screenshot comparison and the injected
        // mouse coordinates both count on that.
        SetSdlScale(1);
        if (!StartBackend(SdlBackend(), kWidth, kHeight)) GTEST_SKIP() << "no SDL window";
    }
    void TearDown() override {
        // The pixel test has already gone back to headless by then. After the others the switch is
        // made here, so that later tests in the process do not run on SDL.
        if (CurrentBackend() == SdlBackend()) HeadlessStart();
    }
};

} // namespace

TEST_F(SdlBackendTest, TheWindowShowsTheHeadlessPixels) {
    BuildScene();
    PresentNow();
    // Give the X server time to map the window and take the pixels.
    for (int i = 0; i < 20; ++i) {
        // SDL handles the X server's answers only when its events are pumped, so sleeping alone
        // would not do. The loop takes about 400 ms in total.
        SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Presented again because what is drawn before the window is mapped may be lost.
    PresentNow();
    SDL_PumpEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int x = 0, y = 0, w = 0, h = 0;
    // The place within the root window is needed because the screenshot covers the whole root, not
    // just this window.
    ASSERT_TRUE(SdlWindowPlace(&x, &y, &w, &h));
    ASSERT_EQ(w, kWidth);
    std::vector<uint8_t> shot;
    int sw = 0, sh = 0;
    if (!Screenshot(&shot, &sw, &sh)) GTEST_SKIP() << "no screenshot tool";
    // The window must lie fully inside the picture on its right and bottom sides, or the index
    // below would run into the next row or past the end.
    ASSERT_LE(x + kWidth, sw);
    ASSERT_LE(y + kHeight, sh);

    // The screenshot has to be taken before this, since the headless backend now replaces the SDL
    // one. The same scene is then built again at the same size.
    HeadlessStart(kWidth, kHeight);
    BuildScene();
    const Surface& expected = HeadlessScreen();
    // Column 150, row 130 lies inside the popup, which spans columns 20 to 219 and rows 30 to 149,
    // and outside its child. Without this check two equally blank screens would pass as equal.
    ASSERT_EQ(expected.pixels[static_cast<size_t>(130) * kWidth + 150], 0xC81E1Eu)
        << "the scene has its painted client area";
    int differing = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int col = 0; col < kWidth; ++col) {
            // The row length is the screenshot's width sw, not kWidth, and each pixel takes three
            // bytes. With x = 10, y = 0 and sw = 640, row 1, column 2 starts at (640 + 12) * 3 =
            // 1956.
            size_t at = (static_cast<size_t>(y + row) * static_cast<size_t>(sw) +
                         static_cast<size_t>(x + col)) *
                        3u;
            // Packs the three bytes the way the surface stores them: 200, 30, 30 becomes 0xC81E1E.
            uint32_t shown =
                (uint32_t{shot[at]} << 16) | (uint32_t{shot[at + 1]} << 8) | shot[at + 2];
            // Each comparison adds 0 or 1, so a failure reports how many pixels differ.
            differing +=
                shown !=
                expected.pixels[static_cast<size_t>(row) * kWidth + static_cast<size_t>(col)];
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(SdlBackendTest, AnInjectedClickReachesTheWindowUnderIt) {
    HWND popup = BuildScene();
    clicked = 0;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 30;
    // Five rows below the caption of a popup whose top is at 30. The caption metric already
    // includes the top border line, so the client row is expected to be 5.
    e.button.y = 30 + GetSystemMetrics(SM_CYCAPTION) + 5;
    SDL_PushEvent(&e);
    // The release reuses the event and thereby keeps the button and the position of the press.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    HeadlessPump();
    EXPECT_EQ(clicked, popup);
    // The popup's left edge is at 20 and its border is one pixel wide, so the client column is 9.
    // That is left of the child, which starts at 50, and the popup itself gets the click.
    EXPECT_EQ(clickedAt.x, 30 - 20 - 1);
    EXPECT_EQ(clickedAt.y, 5);
}

TEST_F(SdlBackendTest, AnIdleLoopSleepsUntilItsTimer) {
    HWND popup = BuildScene();
    SetTimer(popup, 1, 300);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    auto start = std::chrono::steady_clock::now();
    MSG m{};
    // The timer message ends the loop without being dispatched. Anything arriving earlier, such as
    // a repaint, is handled as in an ordinary program.
    while (GetMessage(&m, 0, 0, 0) && m.message != WM_TIMER)
        DispatchMessage(&m);
    auto wall = std::chrono::steady_clock::now() - start;
    getrusage(RUSAGE_SELF, &after);
    // User and system time together in microseconds, so that spinning inside system calls counts
    // too.
    auto cpuUs = [](const rusage& r) {
        return int64_t{r.ru_utime.tv_sec} * 1000000 + r.ru_utime.tv_usec +
               int64_t{r.ru_stime.tv_sec} * 1000000 + r.ru_stime.tv_usec;
    };
    EXPECT_EQ(m.message, WM_TIMER);
    // The limit is 50 ms below the interval, to allow for coarse clocks.
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(wall).count(), 250)
        << "the loop waited for the timer";
    // A loop that polled through the 300 ms would use about 300000 microseconds, three times the
    // limit.
    EXPECT_LT(cpuUs(after) - cpuUs(before), 100000) << "and slept while it waited";
}

TEST_F(SdlBackendTest, TheMainWindowFillsTheWindowAndFollowsItsSize) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "SdlMain";
    wc.style = CS_GLOBALCLASS;
    RegisterClass(&wc);
    HWND main = CreateWindow("SdlMain", "PELIK - Satellite Tracking", WS_OVERLAPPEDWINDOW,
                             CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, 0, nullptr);
    ShowWindow(main, SW_SHOWNORMAL);
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, kWidth) << "the host frames it: no caption, no border";
    EXPECT_EQ(client.bottom, kHeight);
    SDL_Event e{};
    // Only the event is injected, so this checks how the layer reacts to a size report. Both the
    // main window's client area and the screen metrics must follow it.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 400;
    e.window.data2 = 300;
    SDL_PushEvent(&e);
    HeadlessPump();
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 300);

    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&e);
    HeadlessPump();
    EXPECT_TRUE(IsIconic(main)) << "minimizing the host window minimizes the main window";
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&e);
    HeadlessPump();
    EXPECT_FALSE(IsIconic(main));
}

// X sends a key pressed with Alt as text too ("r" for Alt+R); the window gets the one WM_SYSCHAR
// the layer makes of the key, not a WM_CHAR beside it, which in a dialog would press the
// mnemonic's check box a second time. Text that differs from the key (AltGr+Q giving "@") is
// typed text.
namespace {

std::vector<std::pair<UINT, WPARAM>> characters;

// Both kinds of character are logged in order of arrival and stop here, while the key messages go
// on to DefWindowProc.
LRESULT CharacterLog(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CHAR || m == WM_SYSCHAR) {
        characters.emplace_back(m, wp);
        return 0;
    }
    return DefWindowProc(w, m, wp, lp);
}

// Queues key down, text and key up in the order in which typing produces them. The text must
// directly follow its key, because the two are judged together.
void PushKeyWithText(SDL_Keycode key, Uint16 modifiers, const char* text) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The text field is a fixed array, so the copy is bounded and always terminated.
    std::snprintf(t.text.text, sizeof t.text.text, "%s", text);
    SDL_PushEvent(&t);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

} // namespace

TEST_F(SdlBackendTest, AKeyWithAltIsOneCharacterAndAltGrTextStays) {
    WNDCLASS wc{};
    wc.lpfnWndProc = CharacterLog;
    wc.lpszClassName = "SdlKeys";
    wc.style = CS_GLOBALCLASS;
    RegisterClass(&wc);
    HWND window = CreateWindow("SdlKeys", "Keys", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, 0, 0, 0,
                               nullptr);
    // Characters go to the window with the focus. The pump then works off what creation and focus
    // left in the queue, before the first row is typed.
    SetFocus(window);
    HeadlessPump();
    // In the third row the order matters too: the key gives WM_SYSCHAR 'q' first, then the
    // differing text adds WM_CHAR '@'.
    const struct {
        SDL_Keycode key;
        Uint16 modifiers;
        const char* text;
        std::vector<std::pair<UINT, WPARAM>> expected;
    } rows[] = {
        {SDLK_r, KMOD_LALT, "r", {{WM_SYSCHAR, 'r'}}},
        {SDLK_r, KMOD_NONE, "r", {{WM_CHAR, 'r'}}},
        {SDLK_q, KMOD_RALT, "@", {{WM_SYSCHAR, 'q'}, {WM_CHAR, '@'}}},
    };
    for (const auto& row : rows) {
        characters.clear();
        PushKeyWithText(row.key, row.modifiers, row.text);
        // Pumping after each row keeps its characters out of the next row's log.
        HeadlessPump();
        EXPECT_EQ(characters, row.expected) << row.text << " with modifiers " << row.modifiers;
    }
    DestroyWindow(window);
}
