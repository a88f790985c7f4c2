// Scroll bar controls: every scroll code reaches the parent with the position and the bar,
// by mouse and by keyboard, over a range that goes below zero.
#include "LayerFixture.h"

#include <vector>

namespace {

// A dialog with one vertical and one horizontal bar records the scroll messages it receives, and
// the tests compare that record with the input they gave. The simulated mouse or key input goes
// into the queue, the pump lets the bar turn it into messages to its parent, and SCROLLDLG appends
// them to scrolls. The dialog never moves a bar in response, so positions change only when a test
// sets them. A test clears the record before input whose messages it wants to see alone.
constexpr int kElevationBar = 1282;
constexpr int kAzimuthBar = 1283;

// One scroll message with its parameters unpacked.
struct Scroll {
    UINT message;
    WORD code;
    int16_t position;
    HWND bar;
};
// Kept outside the fixture because the dialog procedure is a plain function with no access to it.
std::vector<Scroll> scrolls;

BOOL SCROLLDLG(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        // The low word of lParam holds the position and the high word the bar. The cast to 16
        // signed bits restores values below zero: -20 travels as 65516.
        scrolls.push_back({message, wParam,
                           static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                           static_cast<HWND>(HIWORD(static_cast<DWORD>(lParam)))});
        return TRUE;
    }
    return FALSE;
}

constexpr DialogItemTemplate kItems[] = {
    {"scrollbar", "", kElevationBar, 96, 15, 7, 66, SBS_VERT},
    {"scrollbar", "", kAzimuthBar, 5, 74, 84, 7, SBS_HORZ | WS_TABSTOP},
};
constexpr DialogTemplate kDialog =
    DialogOf(WS_POPUP | WS_CAPTION | WS_SYSMENU, 41, 42, 115, 134, "Tracking ", kItems);

class ScrollBarTest : public LayerTest {
  protected:
    void SetUp() override {
        LayerTest::SetUp();
        // The record outlives the fixture, so messages of an earlier test are dropped here.
        scrolls.clear();
        dialog = CreateDialogIndirect(0, &kDialog, owner, SCROLLDLG);
        ShowWindow(dialog, SW_SHOW);
        bar = GetDlgItem(dialog, kAzimuthBar);
        // The range comes before the position, which is kept within it. Position 0 lies midway
        // between -20 and 20, so the thumb starts in the middle of the shaft.
        SetScrollRange(bar, SB_CTL, -20, 20, FALSE);
        SetScrollPos(bar, SB_CTL, 0, TRUE);
        HeadlessPump();
        // Screen coordinates, as the simulated mouse uses them, taken after the dialog has been
        // shown.
        GetWindowRect(bar, &frame);
    }
    int Height() const { return frame.bottom - frame.top; }
    int MidY() const { return (frame.top + frame.bottom) / 2; }
    HWND dialog = 0;
    HWND bar = 0;
    RECT frame{};
};

TEST_F(ScrollBarTest, ArrowsAndPageAreasSendTheirCodesThenEndScroll) {
    struct Row {
        int x;
        WORD code;
        const char* why;
    };
    const int h = Height();
    // The arrows are as long as the bar is high: half a height in from an end is the middle of an
    // arrow, and a height plus 3 is just inside the shaft.
    const Row rows[] = {
        {frame.left + h / 2, SB_LINEUP, "the left arrow"},
        {frame.right - h / 2, SB_LINEDOWN, "the right arrow"},
        {frame.left + h + 3, SB_PAGEUP, "the shaft left of the thumb"},
        {frame.right - h - 3, SB_PAGEDOWN, "the shaft right of the thumb"},
    };
    for (const Row& row : rows) {
        scrolls.clear();
        HeadlessClick(row.x, MidY());
        HeadlessPump();
        // One click gives exactly two messages, the code and then the end of scrolling.
        ASSERT_EQ(scrolls.size(), 2u) << row.why;
        EXPECT_EQ(scrolls[0].code, row.code) << row.why;
        EXPECT_EQ(scrolls[0].message, WM_HSCROLL) << row.why;
        EXPECT_EQ(scrolls[0].bar, bar) << "the bar travels in HIWORD(lParam): " << row.why;
        EXPECT_EQ(scrolls[1].code, SB_ENDSCROLL) << row.why;
    }
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeats) {
    HeadlessMouseDown(frame.left + Height() / 2, MidY());
    HeadlessPump();
    // The button stays down while simulated time passes. After the 400 ms delay, 600 ms remain,
    // room for about 12 repeats at 50 ms, so more than 5 leaves a wide margin.
    HeadlessRunFor(1000);
    HeadlessMouseUp(frame.left + Height() / 2, MidY());
    HeadlessPump();
    int lineUps = 0;
    for (const Scroll& s : scrolls)
        lineUps += s.code == SB_LINEUP;
    EXPECT_GT(lineUps, 5) << "400 ms delay, then every 50 ms";
    EXPECT_EQ(scrolls.back().code, SB_ENDSCROLL);
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndEndsAtItsPosition) {
    // With position 0 in a range of -20 to 20, the middle of the bar is on the thumb.
    int thumbX = (frame.left + frame.right) / 2;
    HeadlessMouseDown(thumbX, MidY());
    HeadlessMouseMove(frame.right - Height(), MidY());
    HeadlessMouseUp(frame.right - Height(), MidY());
    HeadlessPump();
    ASSERT_GE(scrolls.size(), 3u);
    // Counted from the end, since the number of tracking messages before the release is not fixed.
    EXPECT_EQ(scrolls[scrolls.size() - 3].code, SB_THUMBTRACK);
    EXPECT_EQ(scrolls[scrolls.size() - 2].code, SB_THUMBPOSITION);
    EXPECT_EQ(scrolls[scrolls.size() - 2].position, 20) << "dragged to the right end";
    EXPECT_EQ(scrolls.back().code, SB_ENDSCROLL);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "the parent moves the position, not the bar";
}

TEST_F(ScrollBarTest, KeysOfAFocusedBar) {
    // Keys go to the window with the focus, so the bar needs it before the first one.
    SetFocus(bar);
    struct Row {
        int key;
        WORD code;
    };
    const Row rows[] = {{VK_HOME, SB_TOP},       {VK_END, SB_BOTTOM},   {VK_LEFT, SB_LINEUP},
                        {VK_RIGHT, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}};
    for (const Row& row : rows) {
        scrolls.clear();
        HeadlessKey(row.key);
        HeadlessPump();
        ASSERT_FALSE(scrolls.empty()) << "key " << row.key;
        // Just the first message is compared; what follows it is left open.
        EXPECT_EQ(scrolls.front().code, row.code) << "key " << row.key;
    }
}

TEST_F(ScrollBarTest, TheVerticalBarSendsVScroll) {
    HWND vertical = GetDlgItem(dialog, kElevationBar);
    RECT r;
    GetWindowRect(vertical, &r);
    // Two pixels above the lower edge is inside the bottom arrow.
    HeadlessClick((r.left + r.right) / 2, r.bottom - 2);
    HeadlessPump();
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.front().message, WM_VSCROLL);
    EXPECT_EQ(scrolls.front().code, SB_LINEDOWN);
    EXPECT_EQ(scrolls.front().bar, vertical);
}

TEST_F(ScrollBarTest, PositionsStayWithinANegativeRange) {
    int low = 0;
    int high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    EXPECT_EQ(low, -20);
    EXPECT_EQ(high, 20);
    // The call returns the position before the change, 0, while -25 is raised to the lower limit
    // of -20.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, -25, TRUE), 0) << "the old position";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), -20) << "kept within the range";
    // The new range no longer contains -20, so the position moves up to 0.
    SetScrollRange(bar, SB_CTL, 0, 359, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
    SetScrollPos(bar, SB_CTL, 355, TRUE);
    // The arrow reports 355 and not 356: the bar sends where it stands, and the step is the
    // parent's to make.
    HeadlessClick(frame.right - Height() / 2, MidY());
    HeadlessPump();
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls.front().position, 355) << "the current position goes with the code";
}

} // namespace
