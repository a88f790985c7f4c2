// What the backend is asked to show: the few boxes that changed, not the box around them all.
// Fifty icons spread over the map would otherwise show nearly the whole map on every tick.
#include <gtest/gtest.h>

#include <vector>

#include "win/Windows.h"
#include "win/backend/Backend.h"
#include "win/backend/Headless.h"

namespace {

std::vector<RECT> shown;

void RecordPresent(const Surface&, const RECT* dirty, int count) {
    shown.assign(dirty, dirty + count);
}
uint64_t StillMs() {
    return 0;
}

const Backend kRecorder = [] {
    Backend b;
    b.name = "recorder";
    b.present = RecordPresent;
    b.showsEveryPicture = true;
    b.nowMs = StillMs;
    return b;
}();

int64_t Area(const RECT& r) {
    return int64_t{r.right - r.left} * (r.bottom - r.top);
}

} // namespace

TEST(PresentBoxes, TwoSmallChangesFarApartAreShownApart) {
    ASSERT_TRUE(StartBackend(&kRecorder, 400, 300));
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "PresentBoxes";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND a =
        CreateWindow("PresentBoxes", "", WS_POPUP | WS_VISIBLE, 10, 10, 8, 8, 0, 0, 0, nullptr);
    HWND b =
        CreateWindow("PresentBoxes", "", WS_POPUP | WS_VISIBLE, 350, 250, 8, 8, 0, 0, 0, nullptr);
    PresentNow();
    shown.clear();

    // Both move a little: each old and new place is shown, and nothing between them.
    SetWindowPos(a, 0, 12, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(b, 0, 352, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PresentNow();
    ASSERT_EQ(shown.size(), 2u) << "one box for each window's old and new place";
    int64_t total = 0;
    for (const RECT& r : shown)
        total += Area(r);
    EXPECT_LE(total, 2 * 10 * 8) << "the two places, not the screen between them";
    const RECT near = shown[0].left < shown[1].left ? shown[0] : shown[1];
    EXPECT_EQ(near.left, 10);
    EXPECT_EQ(near.right, 20);
    HeadlessStart();
}
