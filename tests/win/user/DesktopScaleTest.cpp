// The sdl window's scale from the desktop's settings, and its fit on the display.
#include <gtest/gtest.h>

#include "win/backend/DesktopScale.h"

// A null string or a dpi of 0 stands for a setting that is not there, and the choice then falls to
// the next source in the order of the test's name.
TEST(DesktopScale, TheDesktopsOwnSettingComesFirstThenXftDpiThenTheMonitor) {
    struct Row {
        const char* gdkScale;
        const char* resources;
        float monitorDpi;
        int scale;
        const char* why;
    };
    // A dpi becomes a scale by dividing by 96 and rounding to the nearest whole number: 120 / 96
    // is 1.25 and gives 1, 144 / 96 is 1.5 and gives 2, and 288 / 96 gives 3. A source that is
    // present but can't be read as a number counts as absent and does not end the search.
    const Row rows[] = {
        {nullptr, nullptr, 0, 1, "nothing known: the layer's own pixels"},
        {nullptr, nullptr, 96, 1, "a 96 dpi monitor"},
        {nullptr, nullptr, 192, 2, "a 192 dpi monitor (Xvfb -dpi 192)"},
        {nullptr, nullptr, 120, 1, "125 % rounds down: the text stays whole pixels"},
        {nullptr, nullptr, 144, 2, "150 % rounds up"},
        {nullptr, nullptr, 1000, 4, "held at the largest scale"},
        {nullptr, "Xft.dpi:\t192\n", 96, 2, "Xft.dpi over the monitor"},
        {nullptr, "Xcursor.size:\t24\nXft.dpi: 288\nXft.hinting:\t1\n", 96, 3,
         "Xft.dpi among other resources"},
        {nullptr, "Xft.dpiX:\t192\nXft.dpi:\tnone\n", 192, 2, "no readable Xft.dpi: the monitor"},
        {"2", "Xft.dpi:\t96\n", 96, 2, "GDK_SCALE over everything"},
        {"1", nullptr, 192, 1, "GDK_SCALE=1 keeps a high-dpi monitor at 1"},
        {"9", nullptr, 0, 4, "GDK_SCALE held at the largest scale"},
        {"1.5", "Xft.dpi:\t192\n", 0, 2, "a GDK_SCALE that is no whole number is passed over"},
        {"", nullptr, 192, 2, "an empty GDK_SCALE is passed over"},
    };
    for (const Row& r : rows) {
        // A new object for each row keeps a setting of one row from reaching the next.
        DesktopSettings desktop;
        desktop.gdkScale = r.gdkScale;
        desktop.xResources = r.resources;
        desktop.monitorDpi = r.monitorDpi;
        // The 4 is the largest scale allowed: 1000 dpi would come to about 10 and a GDK_SCALE of 9
        // to 9, and both are held at 4.
        EXPECT_EQ(DesktopScale(desktop, 4), r.scale) << r.why;
    }
}

// The width and height are in pixels before scaling, so what must fit is each side times the
// scale. Here the scale gives way first, and a side is cut only when even scale 1 is too large.
TEST(DesktopScale, TheWindowFitsTheUsableAreaAtAScaleThenAtASize) {
    struct Row {
        int scale, width, height, usableWidth, usableHeight;
        WindowFit fit;
        const char* why;
    };
    // In the third row 600 * 3 is 1800, over 1280, while 600 * 2 by 400 * 2 is 1200 by 800 and
    // fits, so the scale stops at 2. In the fifth row scale 1 still leaves 2000 over 1280, so the
    // width is cut and the height of 300 stays.
    const Row rows[] = {
        {2, 560, 440, 1280, 1024, {2, 560, 440}, "fits at the scale asked for"},
        {2, 1024, 788, 1280, 1024, {1, 1024, 788}, "too large at 2: scale 1"},
        {3, 600, 400, 1280, 1000, {2, 600, 400}, "3 is too large, 2 fits"},
        {1, 2000, 1500, 1280, 1000, {1, 1280, 1000}, "too large at 1: the screen is cut"},
        {2, 2000, 300, 1280, 1000, {1, 1280, 300}, "only the side that is too long"},
        {2, 1024, 788, 0, 0, {2, 1024, 788}, "no usable area known: as asked"},
    };
    for (const Row& r : rows) {
        const WindowFit fit = FitWindow(r.scale, r.width, r.height, r.usableWidth, r.usableHeight);
        EXPECT_EQ(fit.scale, r.fit.scale) << r.why;
        EXPECT_EQ(fit.width, r.fit.width) << r.why;
        EXPECT_EQ(fit.height, r.fit.height) << r.why;
    }
}

TEST(DesktopScale, AScaleTheUserGaveIsKeptAndTheScreenMadeSmaller) {
    struct Row {
        int scale, width, height, usableWidth, usableHeight;
        WindowFit fit;
        const char* why;
    };
    // The longest side allowed is the usable side divided by the scale, rounded down: 1280 / 3
    // gives 426 and 1000 / 3 gives 333, which cover 1278 by 999. With a usable side of 2 at scale
    // 4 the division gives 0, which is raised to 1 so that the window is never empty.
    const Row rows[] = {
        {2, 560, 440, 1280, 1024, {2, 560, 440}, "fits at the scale given"},
        {2, 1024, 788, 1280, 1024, {2, 640, 512}, "too large at 2: both sides shorter"},
        {2, 1024, 400, 1280, 1000, {2, 640, 400}, "only the side that is too long"},
        {3, 1024, 788, 1280, 1000, {3, 426, 333}, "whole pixels at 3: the rest stays free"},
        {4, 1024, 788, 2, 2, {4, 1, 1}, "an area smaller than one pixel still gives one"},
        {2, 1024, 788, 0, 0, {2, 1024, 788}, "no usable area known: as asked"},
    };
    for (const Row& r : rows) {
        // ScaleChoice::user turns the order round: 1024 by 788 at 2 drops to scale 1 without it,
        // and here keeps 2 and shrinks to 640 by 512.
        const WindowFit fit =
            FitWindow(r.scale, r.width, r.height, r.usableWidth, r.usableHeight, ScaleChoice::user);
        EXPECT_EQ(fit.scale, r.fit.scale) << r.why;
        EXPECT_EQ(fit.width, r.fit.width) << r.why;
        EXPECT_EQ(fit.height, r.fit.height) << r.why;
    }
}
