// Nested modal loops driven by scripted input from the idle hook, as the dialog tests do.
#include "LayerFixture.h"
#include "win/user/Hooks.h"

using ModalLoop = LayerTest;

TEST_F(ModalLoop, TheIdleHookScriptsInputIntoANestedLoop) {
    HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 100, 60);
    bool done = false;
    handlers[dialog] = [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
        // 13 is the character of Enter. It exists only if the nested loop translates keys as well
        // as dispatching them.
        if (m == WM_CHAR && wp == 13) done = true;
        return false;
    };
    int idleCalls = 0;
    // The first idle call supplies the key and returns true, so the loop looks at the queue again.
    // A second call would return false, which gives up, so a loop that missed the key fails
    // instead of spinning.
    HeadlessSetIdleHook([&] {
        ++idleCalls;
        if (idleCalls > 1) return false;
        HeadlessKey(VK_RETURN);
        return true;
    });
    EXPECT_TRUE(RunModalLoop(&done, nullptr, nullptr));
    EXPECT_TRUE(done);
    // Once the flag is set the loop returns without going idle again.
    EXPECT_EQ(idleCalls, 1);
}

TEST_F(ModalLoop, ADeadlockedNestedLoopEndsAndTheOuterLoopSeesQuit) {
    bool done = false;
    testing::internal::CaptureStderr();
    // No hook and no messages: nothing could ever set the flag, so the loop gives up and returns
    // FALSE.
    EXPECT_FALSE(RunModalLoop(&done, nullptr, nullptr));
    testing::internal::GetCapturedStderr();
    MSG m;
    // PeekMessage returns TRUE for a quit, unlike GetMessage, so the message itself has to be
    // looked at.
    EXPECT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
}

TEST_F(ModalLoop, TheFilterSeesEveryMessageFirst) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    PostMessage(w, WM_USER, 0, 0);
    struct Context {
        bool done = false;
        int seen = 0;
    } ctx;
    // The lambda captures nothing; its state reaches it through the pointer handed to RunModalLoop
    // as the last argument.
    auto filter = [](MSG* m, void* c) {
        auto* context = static_cast<Context*>(c);
        if (m->message == WM_USER) {
            context->seen++;
            context->done = true;
            // True means the message is used up. The flag set just before also ends the loop.
            return true;
        }
        return false;
    };
    EXPECT_TRUE(RunModalLoop(&ctx.done, filter, &ctx));
    EXPECT_EQ(ctx.seen, 1);
    EXPECT_EQ(Count(w, WM_USER), 0) << "taken by the filter, not dispatched";
}

TEST_F(ModalLoop, MessageBoxesCanBeObserved) {
    std::string seen;
    // The observer stands in for the box, and what it returns becomes the result of
    // NotifyMessageBox.
    SetMessageBoxObserver([&](HWND, const char* text, const char* caption, UINT) {
        seen = std::string(caption) + ": " + text;
        return 1;
    });
    EXPECT_EQ(NotifyMessageBox(0, "No more timers available", "", 0x10), 1);
    EXPECT_EQ(seen, ": No more timers available");
    // The observer holds a reference to a local string, so it must be gone before the test
    // returns. With none set, the call gives 0.
    SetMessageBoxObserver(nullptr);
    EXPECT_EQ(NotifyMessageBox(0, "x", "y", 0), 0);
}
