// System colours in black and white, and the device capabilities of the two kinds
// of surface.
#include "GdiTestSupport.h"

TEST(SysColors, BlackAndWhiteLook) {
    struct Row {
        int index;
        COLORREF colour;
        const char* why;
    } rows[] = {
        {COLOR_WINDOW, RGB(255, 255, 255), "white windows"},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0), "black text"},
        {COLOR_MENU, RGB(255, 255, 255), "white menus"},
        {COLOR_MENUTEXT, RGB(0, 0, 0), "black menu text"},
        {COLOR_HIGHLIGHT, RGB(0, 0, 0), "selection inverted: black"},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255), "with white text"},
        {COLOR_ACTIVECAPTION, RGB(0, 0, 0), "black active caption"},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255), "white caption text"},
        {COLOR_WINDOWFRAME, RGB(0, 0, 0), "black frames"},
        {COLOR_BTNFACE, RGB(255, 255, 255), "white buttons"},
        {COLOR_BTNTEXT, RGB(0, 0, 0), "black button text"},
        {COLOR_BTNSHADOW, RGB(128, 128, 128), "gray shadow"},
        {COLOR_GRAYTEXT, RGB(128, 128, 128), "gray disabled text"},
        {COLOR_APPWORKSPACE, RGB(255, 255, 255), "white workspace"},
    };
    for (const Row& r : rows) {
        // A mismatch prints the row's reason, and since EXPECT_EQ does not stop the test, the rows
        // after it are still checked.
        SCOPED_TRACE(r.why);
        EXPECT_EQ(GetSysColor(r.index), r.colour);
    }
    // An index below or above the known ones gives 0, which is also RGB(0, 0, 0), so a caller
    // can't tell an unknown index from a black entry by the result.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(SysColors, DeviceCapsFollowTheSurface) {
    // The canvases differ in both sides as well as in depth, so a size taken from the wrong one
    // would show up as 7 or 5 instead of 30 or 20.
    Canvas mono(30, 20, true), colour(7, 5, false);
    EXPECT_EQ(GetDeviceCaps(mono.dc, HORZRES), 30);
    EXPECT_EQ(GetDeviceCaps(mono.dc, VERTRES), 20);
    EXPECT_EQ(GetDeviceCaps(mono.dc, BITSPIXEL), 1);
    // Colour is one plane of 24 bits, so code that multiplies BITSPIXEL by PLANES gets 24 as well.
    EXPECT_EQ(GetDeviceCaps(colour.dc, BITSPIXEL), 24);
    EXPECT_EQ(GetDeviceCaps(colour.dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(colour.dc, LOGPIXELSY), 96);
}
