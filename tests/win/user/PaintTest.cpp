// Painting and composition: WM_PAINT only for invalid windows and once per batch of
// invalidations, erasing on request, paint DCs clipped to the invalid area, and the retained
// screen: a moved child uncovers its parent's pixels unchanged.
#include "LayerFixture.h"

namespace {

// Screen pixels are 0x00RRGGBB, while a COLORREF keeps red in its low byte: RGB(255, 0, 0) is
// 0x0000FF. Pixels are compared with these constants and drawing calls take RGB().
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;

// Meant for use while a WM_PAINT is handled. It asks for the whole client area and relies on the
// DC of BeginPaint to clip the fill to the invalid part. BeginPaint also validates the window,
// which stops further WM_PAINTs.
void FillClient(HWND w, COLORREF colour) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT r;
    GetClientRect(w, &r);
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    // The brush was passed to FillRect and not selected into the DC, so it can be deleted before
    // the DC is given back.
    DeleteObject(b);
    EndPaint(w, &ps);
}

// Fills `r` of the client area through a DC of GetDC, outside any paint.
void FillWithDC(HWND w, RECT r, COLORREF colour) {
    HDC dc = GetDC(w);
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
    ReleaseDC(w, dc);
}

} // namespace

class Paint : public LayerTest {
  protected:
    // Paints every WM_PAINT of `w` in `colour`.
    void PaintsIn(HWND w, COLORREF colour) {
        // The colour is captured by value because the handler outlives this call. A second call
        // for the same window replaces the first handler, which is how a test changes the colour.
        handlers[w] = [colour](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
            if (m != WM_PAINT) return false;
            FillClient(h, colour);
            return true;
        };
    }
};

TEST_F(Paint, OnlyInvalidWindowsAndOncePerInvalidation) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND b = Make(WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
    // Both windows are owed a first paint; it is handled here and cleared from the log, so that
    // the counts below start at zero.
    Pump();
    ClearLog();
    RECT r1{0, 0, 5, 5}, r2{10, 10, 20, 20};
    // Two separate rectangles and then the whole client area merge into one invalid region, hence
    // a single WM_PAINT.
    InvalidateRect(a, &r1, FALSE);
    InvalidateRect(a, &r2, FALSE);
    InvalidateRect(a, nullptr, FALSE);
    Pump();
    EXPECT_EQ(Count(a, WM_PAINT), 1);
    EXPECT_EQ(Count(b, WM_PAINT), 0);
    Pump();
    EXPECT_EQ(Count(a, WM_PAINT), 1) << "validated by BeginPaint";
}

TEST_F(Paint, HiddenWindowsWaitUntilShown) {
    HWND a = Make(WS_POPUP, 0, 0, 50, 50);
    Pump();
    EXPECT_EQ(Count(a, WM_PAINT), 0);
    // SW_SHOWNA shows the window without activating it. The paint it could not get while hidden
    // now falls due.
    ShowWindow(a, SW_SHOWNA);
    Pump();
    EXPECT_EQ(Count(a, WM_PAINT), 1);
}

TEST_F(Paint, EraseOnlyWhenAskedAndTheUpdateRectIsThePaintRect) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    Pump();
    ClearLog();
    RECT part{5, 6, 15, 16};
    InvalidateRect(a, &part, FALSE);
    RECT update;
    // GetUpdateRect only reports the region and does not validate it, so the same area is still
    // there for the paint below.
    EXPECT_TRUE(GetUpdateRect(a, &update, FALSE));
    EXPECT_EQ(update.left, 5);
    EXPECT_EQ(update.bottom, 16);
    RECT painted{};
    // Replaces the default painting so that rcPaint can be read between BeginPaint and EndPaint.
    handlers[a] = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m != WM_PAINT) return false;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        painted = ps.rcPaint;
        EndPaint(h, &ps);
        return true;
    };
    // UpdateWindow sends WM_PAINT directly to the window, so no pump is needed before the checks.
    UpdateWindow(a);
    EXPECT_EQ(Count(a, WM_ERASEBKGND), 0);
    EXPECT_EQ(painted.left, 5);
    // Right and bottom edges lie just outside the rectangle: columns 5 to 14 are painted.
    EXPECT_EQ(painted.right, 15);
    // TRUE asks for an erase, which BeginPaint then carries out by sending WM_ERASEBKGND.
    InvalidateRect(a, nullptr, TRUE);
    UpdateWindow(a);
    EXPECT_EQ(Count(a, WM_ERASEBKGND), 1);
    EXPECT_FALSE(GetUpdateRect(a, &update, FALSE));
}

TEST_F(Paint, ThePaintDCDrawsOnlyInTheInvalidArea) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    PaintsIn(a, RGB(0, 0, 255));
    Pump();
    EXPECT_EQ(ScreenPixel(20, 20), kBlue);
    // The new handler fills all 40 x 40 pixels with red, but only the 10 x 10 corner is invalid.
    // Blue at (20, 20) shows that the DC did the clipping.
    PaintsIn(a, RGB(255, 0, 0));
    RECT part{0, 0, 10, 10};
    InvalidateRect(a, &part, FALSE);
    Pump();
    EXPECT_EQ(ScreenPixel(5, 5), kRed);
    EXPECT_EQ(ScreenPixel(20, 20), kBlue) << "outside the invalid area";
}

TEST_F(Paint, EraseFillsWithTheClassBrush) {
    HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    FillWithDC(a, RECT{0, 0, 20, 20}, RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(3, 3), kRed);
    // No handler is set for this window, so the default handling of WM_PAINT has to erase the red.
    InvalidateRect(a, nullptr, TRUE);
    Pump();
    // GetSysColor gives a COLORREF; ColorToPixel turns it into the form of a screen pixel.
    EXPECT_EQ(ScreenPixel(3, 3), static_cast<uint32_t>(ColorToPixel(GetSysColor(COLOR_WINDOW))));
}

TEST_F(Paint, AMovedChildUncoversItsParentsPixelsWithoutARepaint) {
    HWND map = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100);
    PaintsIn(map, RGB(0, 0, 255));
    // The icon covers 10 to 17 in both directions, so (12, 12) lies inside it. The same spot is
    // (102, 52) once the icon is at (100, 50).
    HWND icon = Make(WS_CHILD | WS_VISIBLE, 10, 10, 8, 8, map, 1);
    PaintsIn(icon, RGB(255, 0, 0));
    Pump();
    EXPECT_EQ(ScreenPixel(12, 12), kRed);
    ClearLog();

    // SWP_NOREDRAW keeps the move from invalidating anything, so the right picture can come only
    // from the pixels kept for both windows. The zero width and height are ignored because of
    // SWP_NOSIZE.
    SetWindowPos(icon, 0, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(Count(map, WM_PAINT), 0) << "the parent is not asked to repaint";
    EXPECT_EQ(Count(icon, WM_PAINT), 0) << "nor the moved child";
    EXPECT_EQ(ScreenPixel(12, 12), kBlue) << "the parent's last pixels show again";
    EXPECT_EQ(ScreenPixel(102, 52), kRed) << "the child's pixels moved with it";
}

TEST_F(Paint, ChildrenAreClippedToTheirParentsClientArea) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    PaintsIn(parent, RGB(0, 0, 255));
    // The child reaches from 40 to 69 and its parent ends at 49: (45, 45) is inside both, (55, 55)
    // inside the child's rectangle alone.
    HWND child = Make(WS_CHILD | WS_VISIBLE, 40, 40, 30, 30, parent, 1);
    PaintsIn(child, RGB(255, 0, 0));
    Pump();
    EXPECT_EQ(ScreenPixel(45, 45), kRed);
    EXPECT_NE(ScreenPixel(55, 55), kRed) << "the part outside the parent is cut off";
}

TEST_F(Paint, ACaptionedPopupShowsItsTitleCentredInTheCaption) {
    HWND w = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 20, 20, 200, 60, 0, 0, kClass, "UTC");
    Pump();
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.bottom, 60 - GetSystemMetrics(SM_CYCAPTION) - 1);
    // Some title pixels differ from the caption colour near the middle of the bar, none near
    // its ends.
    uint32_t bar = ScreenPixel(30, 25);
    // The window spans x 20 to 219 with its middle at 120, so columns 100 to 139 lie around a
    // centred title. Columns 25 to 59 would hold ink if the title were set to the left.
    int inkMiddle = 0, inkEnds = 0;
    // Starts below the black frame line at y 20 and stops short of the caption's lower edge, whose
    // lines would count as ink.
    for (int y = 21; y < 20 + GetSystemMetrics(SM_CYCAPTION) - 2; ++y) {
        for (int x = 100; x < 140; ++x)
            inkMiddle += ScreenPixel(x, y) != bar;
        for (int x = 25; x < 60; ++x)
            inkEnds += ScreenPixel(x, y) != bar;
    }
    EXPECT_GT(inkMiddle, 0);
    EXPECT_EQ(inkEnds, 0);
    EXPECT_EQ(ScreenPixel(20, 20), 0u) << "the black frame line";
}

TEST_F(Paint, ScreenAndWindowPicturesAreWrittenAsPng) {
    HWND w = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 64, 48, 0, 0, kClass, "PNG");
    PaintsIn(w, RGB(255, 0, 0));
    Pump();
    std::string dir = ::testing::TempDir();
    std::string screen = dir + "/pelik-screen.png", client = dir + "/pelik-client.png";
    ASSERT_TRUE(WriteScreenPng(screen.c_str()));
    ASSERT_TRUE(WriteWindowPng(w, client.c_str(), true));
    // A handle that names no window, and below it a directory that does not exist: both give FALSE
    // and no picture.
    EXPECT_FALSE(WriteWindowPng(HWND(0x7777), client.c_str(), true));
    EXPECT_FALSE(WriteScreenPng("/nonexistent-dir/x.png"));
    for (const std::string& path : {screen, client}) {
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // 24 bytes reach to the end of the picture's size: 8 of signature, 8 of chunk length and
        // type, then 4 each for width and height.
        unsigned char head[24] = {};
        ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
        std::fclose(f);
        std::remove(path.c_str());
        EXPECT_EQ(head[1], 'P');
        EXPECT_EQ(head[2], 'N');
        EXPECT_EQ(head[3], 'G');
        // The IHDR width, big-endian at bytes 16..19.
        int width = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
        // The screen is 640 wide. The client area is 62, which is the window's 64 less a frame
        // line on each side.
        EXPECT_EQ(width, path == screen ? 640 : 62);
    }
    Surface copy = WindowSurfaceCopy(w, true);
    EXPECT_EQ(copy.width, 62);
    // The copy holds the client area alone, so its first pixel is already painted red and not part
    // of the frame.
    EXPECT_EQ(copy.pixels[0], kRed);
}

TEST_F(Paint, AClassBrushOfTheProgramsOwnErasesInItsColour) {
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    WNDCLASS wc{};
    // Starting from the fixture's class keeps its window procedure; only the brush and the name
    // differ.
    GetClassInfo(0, kClass, &wc);
    wc.hbrBackground = red;
    wc.lpszClassName = "RedBackground";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, 0, 0, "RedBackground");
    Pump();
    EXPECT_EQ(ScreenPixel(5, 5), kRed) << "brush handle " << red;
    // The window goes before the brush, because erasing it would still use the brush.
    DestroyWindow(w);
    DeleteObject(red);
}

// A window keeps pixels only for the rows that have been drawn on; the rest shows white, as a
// new window does. What was drawn survives a resize, and a row drawn on later joins it.
TEST_F(Paint, RowsNeverDrawnOnShowWhiteAndDrawnOnesSurviveAResize) {
    constexpr uint32_t kWhite = 0xFFFFFF;
    HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 40, 30);
    handlers[w] = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m != WM_PAINT) return false;
        // Validates without BeginPaint, so the background is not erased and no row gets drawn on
        // by the paint itself.
        ValidateRect(h, nullptr);
        return true;
    };
    Pump();
    EXPECT_EQ(ScreenPixel(20, 25), kWhite) << "never drawn on";

    // Draws on rows 0 to 5 only; the check at row 20 lies well below them.
    FillWithDC(w, RECT{0, 0, 40, 6}, RGB(255, 0, 0));
    Pump();
    EXPECT_EQ(ScreenPixel(5, 2), kRed);
    EXPECT_EQ(ScreenPixel(5, 20), kWhite) << "below the rows drawn on";

    // Grows the window from 40 x 30 to 60 x 50. Column 50 is new in a row that already holds
    // pixels, and row 45 is new altogether.
    SetWindowPos(w, 0, 0, 0, 60, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    EXPECT_EQ(ScreenPixel(5, 2), kRed) << "kept through the resize";
    EXPECT_EQ(ScreenPixel(50, 2), kWhite) << "a new column";
    EXPECT_EQ(ScreenPixel(5, 45), kWhite) << "a new row";

    HDC dc = GetDC(w);
    SetPixel(dc, 10, 48, RGB(0, 0, 255));
    ReleaseDC(w, dc);
    Pump();
    EXPECT_EQ(ScreenPixel(10, 48), kBlue) << "the last row, drawn on after the resize";
    EXPECT_EQ(ScreenPixel(5, 2), kRed);
    EXPECT_EQ(ScreenPixel(5, 30), kWhite) << "a row between, made white when the last one was";
}
