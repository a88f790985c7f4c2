// How large the sdl backend draws: the desktop's own scale setting, and a window that fits the
// display's usable area. Pure functions of what the desktop says, so that tests can give it.
#pragma once

struct DesktopSettings {
    const char* gdkScale = nullptr;   // $GDK_SCALE, the toolkits' integer scale
    const char* xResources = nullptr; // the X resources (RESOURCE_MANAGER), for Xft.dpi
    float monitorDpi = 0;             // the monitor's own DPI, 0 when unknown
};

// The integer scale the desktop asks for, from 1 to maxScale: GDK_SCALE when it is a whole
// number, else Xft.dpi, else the monitor's DPI, each against the 96 dpi of the layer's
// pixel sizes. A fraction rounds to the nearest whole scale (144 dpi, a desktop's 150 %, is 2).
int DesktopScale(const DesktopSettings& desktop, int maxScale);

// Xft.dpi in X resources text ("Xft.dpi:\t192" on a line of its own); 0 when not there.
float XftDpiOf(const char* resources);

struct WindowFit {
    int scale;  // the scale used
    int width;  // screen pixels, before scaling
    int height; // screen pixels, before scaling
};

// How a screen that does not fit the display at the scale is made to fit.
enum class ScaleChoice {
    desktop, // the desktop's scale, a guess: a smaller scale first, then a smaller screen
    user     // the user's own: kept, and the screen made smaller
};

// A width x height screen fitted to a usable area of usableWidth x usableHeight display
// pixels. For the desktop's scale: the largest scale up to `scale` at which it fits, and at
// scale 1 a screen too large for the area made smaller. For an explicit scale: that scale,
// with each side too long made as long as the area holds at it. A usable area of 0 x 0
// (unknown) takes what was asked.
WindowFit FitWindow(int scale, int width, int height, int usableWidth, int usableHeight,
                    ScaleChoice choice = ScaleChoice::desktop);
