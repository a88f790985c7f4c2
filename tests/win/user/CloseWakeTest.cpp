// A close that comes while the loop waits: the host window's close button and the close
// signals. The loop must take the close it gave rise to before it waits again, in the main
// loop and in a modal loop alike, and the program then ends through WM_DESTROY's quit.
#include <gtest/gtest.h>

#include <csignal>

#include "win/Windows.h"
#include "win/backend/Backend.h"
#include "win/backend/Headless.h"
#include "win/user/CloseSignals.h"
#include "win/user/Hooks.h"

namespace {

// A host that frames the main window, as the sdl backend does; its wait is the test's.
struct HostScript {
    int waits = 0;
    void (*onFirstWait)() = nullptr;
};
HostScript host;

bool HostWait(int32_t) {
    if (++host.waits > 1) return false; // a second wait would have hung a real program
    if (host.onFirstWait) host.onFirstWait();
    return true;
}
uint64_t HostMs() {
    return 0;
}

const Backend kHost = [] {
    Backend b;
    b.name = "host";
    b.hostsMainWindow = true;
    b.wait = HostWait;
    b.nowMs = HostMs;
    return b;
}();

int destroyed = 0;
LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        ++destroyed;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void PressCloseButton() {
    InputEvent close;
    close.kind = InputKind::Quit;
    PushInputEvent(close);
}

void SendTerminate() {
    std::raise(SIGTERM);
}

} // namespace

class CloseWake : public ::testing::Test {
  protected:
    HWND main = 0;
    void SetUp() override {
        host = HostScript{};
        destroyed = 0;
        ASSERT_TRUE(StartBackend(&kHost, 320, 240));
        WNDCLASS wc{};
        wc.lpfnWndProc = MainProc;
        wc.lpszClassName = "CloseWakeMain";
        ASSERT_TRUE(RegisterClass(&wc));
        main = CreateWindow("CloseWakeMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320,
                            240, 0, 0, 1, nullptr);
        ASSERT_NE(main, 0);
    }
    void TearDown() override { HeadlessStart(); }

    // The program's loop: returns the quit's code, or -1 when it waited in vain.
    int RunMainLoop() {
        MSG m;
        while (GetMessage(&m, 0, 0, 0)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        return host.waits > 1 ? -1 : static_cast<int>(m.wParam);
    }
};

TEST_F(CloseWake, TheCloseButtonAndTheCloseSignalsEndAWaitingLoop) {
    InstallCloseSignals();
    struct Case {
        const char* what;
        void (*close)();
    };
    // SIGTERM's handler gives the signals their default action back, so it comes last.
    const Case cases[] = {{"the close button", PressCloseButton}, {"SIGTERM", SendTerminate}};
    for (const Case& c : cases) {
        if (c.close != cases[0].close) SetUp();
        host.onFirstWait = c.close;
        EXPECT_EQ(RunMainLoop(), 0) << c.what;
        EXPECT_EQ(destroyed, 1) << c.what;
        EXPECT_EQ(host.waits, 1) << c.what << ": the loop waited again with the close queued";
    }
    // A second signal while the close goes on ends the process at once: the first gave all
    // three their default action back.
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction now = {};
        sigaction(s, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << s;
    }
}

TEST_F(CloseWake, AModalLoopSeesTheCloseAndHandsTheQuitOn) {
    host.onFirstWait = PressCloseButton;
    bool done = false;
    EXPECT_FALSE(RunModalLoop(&done, nullptr, nullptr)) << "the modal loop ends on the quit";
    EXPECT_EQ(destroyed, 1);
    MSG m;
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0)) << "the outer loop gets the quit";
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(host.waits, 1);
}
