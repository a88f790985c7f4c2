// The queue's order: sent messages at once, posted ones in order and before input, input
// before paint, paint before timers; and a loop with nothing to do reports a deadlock.
#include "LayerFixture.h"

using MessageOrder = LayerTest;

// Sending calls the window procedure straight away, while posting only queues. The sent message is
// issued last here and still arrives first.
TEST_F(MessageOrder, SentMessagesRunAtOncePostedOnesInOrder) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    // The checks below compare whole lists, so anything logged while the window was made has to go
    // first.
    ClearLog();
    PostMessage(w, WM_USER + 1, 0, 0);
    PostMessage(w, WM_USER + 2, 0, 0);
    SendMessage(w, WM_USER + 3, 0, 0);
    // Taken before the pump: the two posted messages are still waiting in the queue.
    EXPECT_EQ(MessagesOf(w), std::vector<UINT>{WM_USER + 3});
    Pump();
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_USER + 3, WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageOrder, PostedThenInputThenPaintThenTimer) {
    HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Uses up the paint owed to a newly shown window, so that the WM_PAINT seen later can only
    // come from the InvalidateRect below.
    Pump();
    // From here the four sources are raised in the reverse of the order expected: timer, paint,
    // key, posted message. A queue that simply kept arrival order would fail.
    SetTimer(w, 5, 10);
    HeadlessAdvance(10);
    InvalidateRect(w, nullptr, FALSE);
    HeadlessKey('A');
    PostMessage(w, WM_USER, 0, 0);
    ClearLog();
    MSG m;
    std::vector<UINT> order;
    // Five messages are expected and six are allowed: a surplus one shows up in the comparison,
    // and one that kept coming back could not hang the test.
    for (int i = 0; i < 6 && PeekMessage(&m, 0, 0, 0, PM_REMOVE); ++i) {
        order.push_back(m.message);
        // Dispatching matters for the order too. A WM_PAINT is offered again until the window has
        // been validated, so without this the timer behind it would not be reached.
        DispatchMessage(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_KEYDOWN, WM_KEYUP, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageOrder, FiltersByWindowAndRange) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10);
    HWND b = Make(WS_POPUP, 0, 0, 10, 10);
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(0, WM_USER + 3, 0, 0);
    MSG m;
    // The message for the first window is older, but the window filter passes over it. PM_NOREMOVE
    // leaves the match in the queue, where the last GetMessage finds it again.
    ASSERT_TRUE(PeekMessage(&m, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_USER + 2u);
    // The range has the same number at both ends and so admits one message. It is taken from
    // behind two older ones, which keep their order.
    ASSERT_TRUE(PeekMessage(&m, 0, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(m.hwnd, 0) << "a thread message";
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_USER + 1u);
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_USER + 2u);
}

TEST_F(MessageOrder, QuitEndsGetMessageWithItsCode) {
    PostQuitMessage(3);
    MSG m;
    // GetMessage returns zero for WM_QUIT but still fills in the message, with the exit code in
    // wParam.
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3);
}

TEST_F(MessageOrder, AFilteredPeekLeavesTheQuitMessage) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    PostQuitMessage(0);
    MSG m;
    // One peek filters by window and range, the next by window alone, since 0, 0 means no range.
    // If either took the quit, the loop that needs it would not end.
    EXPECT_FALSE(PeekMessage(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&m, w, 0, 0, PM_REMOVE));
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0)) << "the quit is still there for the loop";
}

TEST_F(MessageOrder, NothingToDoIsReportedNotWaitedFor) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 1, 1000); // a timer that only a moving clock would make due
    MSG m;
    // The report goes to stderr; it is captured so that its text can be checked.
    testing::internal::CaptureStderr();
    // No idle hook is set, so nothing can move the clock to 1000. GetMessage returns FALSE, as it
    // does for a quit, and a message loop ends instead of hanging.
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nothing to do"), std::string::npos);
    EXPECT_TRUE(HeadlessDeadlocked());
}

TEST_F(MessageOrder, TheIdleHookMovesTheClockToTheNextTimer) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    SetTimer(w, 7, 1000);
    // The hook runs when the queue has nothing to give. Its result tells the waiting call whether
    // to look again or give up.
    HeadlessSetIdleHook([] { return HeadlessAdvanceToNextTimer(); });
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_TIMER);
    EXPECT_EQ(m.wParam, 7);
    // The clock started at 0 and jumped exactly to the due time, without any real waiting.
    EXPECT_EQ(GetTickCount(), 1000u);
}

TEST_F(MessageOrder, TranslateMessageMakesControlCodesAndKeys) {
    struct Row {
        int key;
        WPARAM modifiers;
        int expected; // WM_CHAR code, 0 for none
        const char* why;
    };
    // Control codes are the letter's code less 64: 'W' is 87, and 87 - 64 = 23. The keys are given
    // as upper-case letters, so the lower-case 'e' has to come from Shift being absent.
    const Row rows[] = {
        {'W', MK_CONTROL, 23, "Ctrl+W is the accelerator code 23"},
        {'A', MK_CONTROL, 1, "Ctrl+A is 1"},
        {'Z', MK_CONTROL, 26, "Ctrl+Z is 26"},
        {'E', 0, 'e', "a letter alone is lower case"},
        {'E', MK_SHIFT, 'E', "with Shift upper case"},
        {'5', 0, '5', "digits are themselves"},
        {VK_TAB, 0, 9, "Tab"},
        {VK_RETURN, 0, 13, "Enter"},
        {VK_ESCAPE, 0, 27, "Escape"},
        {VK_BACK, 0, 8, "Backspace"},
        {VK_LEFT, 0, 0, "cursor keys make no character"},
    };
    HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    // Keyboard input goes to the window with the focus.
    SetFocus(w);
    for (const Row& row : rows) {
        ClearLog();
        HeadlessKey(row.key, row.modifiers);
        Pump();
        // Characters are gathered whichever window got them, so one sent twice or to a second
        // window would break the count of one.
        std::vector<WPARAM> chars;
        for (const Received& r : log)
            if (r.message == WM_CHAR) chars.push_back(r.wParam);
        if (row.expected == 0) {
            EXPECT_TRUE(chars.empty()) << row.why;
        } else {
            ASSERT_EQ(chars.size(), 1u) << row.why;
            EXPECT_EQ(chars[0], row.expected) << row.why;
        }
    }
}

TEST_F(MessageOrder, GetKeyStateFollowsTheMessageBeingHandled) {
    HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(w);
    int controlDuringKey = 0;
    // The handler only looks on: returning false leaves the message to the usual handling.
    handlers[w] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_KEYDOWN) controlDuringKey = GetKeyState(VK_CONTROL);
        return false;
    };
    // The key is queued here and handled in Pump, after this call has returned. The state must
    // therefore belong to the message being handled, not to the moment of the call.
    HeadlessKey('S', MK_CONTROL);
    Pump();
    // GetKeyState returns a SHORT whose top bit means down, so a held key reads as negative.
    EXPECT_LT(controlDuringKey, 0);
    HeadlessKey('S');
    Pump();
    EXPECT_EQ(controlDuringKey, 0);
}

TEST_F(MessageOrder, AltCombinationsAreSystemKeys) {
    HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    SetFocus(w);
    ClearLog();
    // With Alt held, the key arrives as WM_SYSKEYDOWN and its character as WM_SYSCHAR, in place of
    // the plain pair.
    HeadlessKey('F', MK_ALT);
    Pump();
    EXPECT_EQ(Count(w, WM_SYSKEYDOWN), 1);
    EXPECT_EQ(Count(w, WM_SYSCHAR), 1);
    EXPECT_EQ(Count(w, WM_CHAR), 0);
}
