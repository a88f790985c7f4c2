// Creation and destruction: WM_CREATE with its CREATESTRUCT, failing creation, and the
// destruction order: owned windows first, so that none outlives its owner, then the parent
// before its children.
#include "LayerFixture.h"

#include <algorithm>

using Lifecycle = LayerTest;

TEST_F(Lifecycle, CreateSendsCreateAndPlacesTheWindow) {
    // The arguments are position and size, while GetWindowRect gives edges: right is 10 + 30 = 40
    // and bottom is 20 + 40 = 60.
    HWND w = CreateWindow(kClass, "T", WS_POPUP, 10, 20, 30, 40, 0, 0, 0, nullptr);
    ASSERT_NE(w, 0);
    EXPECT_EQ(MessagesOf(w).front(), WM_CREATE);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 40);
    EXPECT_EQ(r.bottom, 60);
}

namespace {
// Refuses creation by answering WM_CREATE with -1. Before that it adds one to the int passed as
// the creation parameter, so the test can tell that the message arrived and how often. The null
// checks allow creation without such a parameter.
LRESULT RefusingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_CREATE) {
        const CREATESTRUCT* cs = CreateStructOf(lp);
        if (cs && cs->lpCreateParams) *static_cast<int*>(cs->lpCreateParams) += 1;
        return -1;
    }
    return DefWindowProc(w, m, wp, lp);
}
} // namespace

TEST_F(Lifecycle, CreateFailsWhenCreateReturnsMinusOne) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RefusingProc;
    wc.lpszClassName = "Refusing";
    ASSERT_TRUE(RegisterClass(&wc));
    int calls = 0;
    // The lower-case name finds the class registered as "Refusing", so the 0 below comes from the
    // refusal and not from a failed lookup.
    HWND w = CreateWindow("refusing", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, &calls);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(calls, 1) << "WM_CREATE saw lpCreateParams";
    // These two fail for reasons of their own: the class is unknown, or WS_CHILD is set with no
    // parent.
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(CreateWindow(kClass, "", WS_CHILD, 0, 0, 1, 1, 0, 0, 0, nullptr), 0)
        << "a child needs a parent";
}

TEST_F(Lifecycle, DestroyGoesOwnedFirstThenParentBeforeChildren) {
    HWND main = Make(WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, main, 1);
    HWND grandchild = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, child, 2);
    HWND owned = Make(WS_POPUP | WS_CAPTION, 0, 0, 50, 50, main);
    // Without WS_CHILD the window passed as parent becomes the owner, so this popup is not among
    // the main window's children.
    ASSERT_EQ(GetWindow(owned, GW_OWNER), main);
    // Focus and capture are put on windows about to be destroyed, to check that neither is left
    // pointing at a dead handle.
    SetFocus(grandchild);
    SetCapture(child);
    ClearLog();

    EXPECT_TRUE(DestroyWindow(main));

    std::vector<HWND> order;
    for (const Received& r : log)
        if (r.message == WM_DESTROY) order.push_back(r.window);
    // The owned popup goes first, then each parent before its child, so a window handling
    // WM_DESTROY can still reach its children.
    EXPECT_EQ(order, (std::vector<HWND>{owned, main, child, grandchild}));
    for (HWND w : {main, child, grandchild, owned})
        EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetCapture(), 0);
}

// Destroys windows from inside the destruction of their ancestor. Because the parent hears
// WM_DESTROY first, the three small windows still exist when the handler runs. The handler refers
// to sats in place, so the vector must live until DestroyWindow returns.
TEST_F(Lifecycle, ChildrenDestroyedDuringTheParentsDestroyAreGoneAtOnce) {
    HWND main = Make(WS_POPUP, 0, 0, 300, 200);
    HWND map = Make(WS_CHILD, 0, 0, 100, 100, main, 1);
    std::vector<HWND> sats;
    for (int i = 0; i < 3; ++i)
        sats.push_back(Make(WS_CHILD, i, 0, 5, 5, map, 10 + i));
    // The program frees its satellite windows in the main window's WM_DESTROY.
    handlers[main] = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_DESTROY)
            for (HWND s : sats) {
                DestroyWindow(s);
                EXPECT_FALSE(IsWindow(s));
            }
        // Returning false leaves the message to the usual handling after the handler's own work.
        return false;
    };
    DestroyWindow(main);
    EXPECT_FALSE(IsWindow(map));
    // Exactly one each: when the outer destruction reaches map, it must not come upon the already
    // destroyed windows again.
    for (HWND s : sats)
        EXPECT_EQ(Count(s, WM_DESTROY), 1);
}

TEST_F(Lifecycle, MessagesAndTimersOfADestroyedWindowNeverArrive) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    // One message is waiting in the queue and one timer is running when the window goes.
    PostMessage(w, WM_USER, 0, 0);
    SetTimer(w, 1, 10);
    DestroyWindow(w);
    // A new window right after the destruction would expose a reused handle, which could receive
    // what was meant for the old window.
    HWND other = Make(WS_POPUP, 0, 0, 10, 10);
    ClearLog();
    // Ten intervals of the 10 ms timer, so a timer that had survived would show.
    HeadlessRunFor(100);
    EXPECT_EQ(Count(0, WM_USER), 0);
    EXPECT_EQ(Count(0, WM_TIMER), 0);
    EXPECT_NE(other, w) << "handles are not handed out again at once";
}

TEST_F(Lifecycle, ShowWindowReportsTheStateAndMinimizeSendsSizeIconic) {
    HWND w = Make(WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    // The result is the earlier visibility, not success: FALSE here because the window was made
    // hidden, TRUE below because it is already shown.
    EXPECT_FALSE(ShowWindow(w, SW_SHOWNORMAL));
    EXPECT_TRUE(IsWindowVisible(w));
    EXPECT_EQ(GetActiveWindow(), w);
    ClearLog();
    EXPECT_TRUE(ShowWindow(w, SW_SHOWMINIMIZED));
    ASSERT_EQ(Count(w, WM_SIZE), 1);
    // The count alone does not tell which kind of size change it was, so the log is searched for
    // the wParam.
    for (const Received& r : log) {
        if (r.message == WM_SIZE) {
            EXPECT_EQ(r.wParam, SIZEICONIC);
        }
    }
    ClearLog();
    ShowWindow(w, SW_SHOWNORMAL);
    ASSERT_EQ(Count(w, WM_SIZE), 1);
    for (const Received& r : log) {
        if (r.message == WM_SIZE) {
            EXPECT_EQ(r.wParam, SIZENORMAL);
        }
    }
    ClearLog();
    // The window is already visible, so showing it again must not send a notice. Hiding it below
    // is a real change and sends one.
    ShowWindow(w, SW_SHOWNA);
    EXPECT_EQ(Count(w, WM_SHOWWINDOW), 0) << "no change, no WM_SHOWWINDOW";
    ShowWindow(w, SW_HIDE);
    ASSERT_EQ(Count(w, WM_SHOWWINDOW), 1);
    EXPECT_FALSE(IsWindowVisible(w));
}

TEST_F(Lifecycle, VisibleOnlyWhenEveryAncestorIs) {
    HWND main = Make(WS_POPUP, 0, 0, 100, 100);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, 1);
    // The child carries WS_VISIBLE but its parent is hidden. Once the parent is shown, the child
    // counts as visible without a call of its own.
    EXPECT_FALSE(IsWindowVisible(child));
    ShowWindow(main, SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(IsChild(main, child));
    EXPECT_EQ(GetParent(child), main);
}

TEST_F(Lifecycle, TextWordsAndLongs) {
    HWND w = Make(WS_POPUP | WS_CAPTION, 0, 0, 100, 50, 0, 0, kClass, "first");
    SetWindowText(w, "PELIK - Satellite Tracking");
    char buffer[8];
    // Eight bytes take seven characters and the terminator. The length asked for below is that of
    // the full title, 26, whatever the buffer size.
    EXPECT_EQ(GetWindowText(w, buffer, sizeof buffer), 7);
    EXPECT_STREQ(buffer, "PELIK -");
    EXPECT_EQ(GetWindowTextLength(w), 26);

    // The setters return the previous value, and 0 shows that the extra bytes start out cleared.
    EXPECT_EQ(SetWindowWord(w, 0, 0x1234), 0);
    EXPECT_EQ(SetWindowWord(w, 2, 0xABCD), 0);
    EXPECT_EQ(GetWindowWord(w, 0), 0x1234);
    // The word at offset 0 is the low half and the word at offset 2 the high half of the same
    // long.
    EXPECT_EQ(GetWindowLong(w, 0), static_cast<LONG>(0xABCD1234));
    // A word at offset 7 would need bytes 7 and 8, but the last extra byte is number 7. Such a
    // read gives 0.
    EXPECT_EQ(GetWindowWord(w, 7), 0) << "beyond the 8 extra bytes";
    HWND child = Make(WS_CHILD, 0, 0, 1, 1, w, 77);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 77);
    EXPECT_EQ(GetWindowLong(child, GWL_STYLE) & WS_CHILD, static_cast<LONG>(WS_CHILD));
}

namespace {
int subclassCalls = 0;
LONG previousProc = 0;
// Counts WM_USER and passes every message on to the procedure it replaced. previousProc must
// therefore be set before a message reaches this function.
LRESULT Subclass(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_USER) ++subclassCalls;
    return CallWindowProc(WndProcFromLong(previousProc), w, m, wp, lp);
}
} // namespace

TEST_F(Lifecycle, SubclassingThroughTheWindowProcedureLong) {
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    // SetWindowLong returns the old procedure in the form that WndProcFromLong turns back into a
    // callable one. It is stored before the message below is sent.
    previousProc = SetWindowLong(w, GWL_WNDPROC, WndProcToLong(Subclass));
    ASSERT_NE(previousProc, 0);
    SendMessage(w, WM_USER, 0, 0);
    EXPECT_EQ(subclassCalls, 1);
    EXPECT_EQ(Count(w, WM_USER), 1) << "the old procedure still gets it";
}
