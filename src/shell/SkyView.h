// The sky view: a small captioned window owned by the main window with the polar chart of the
// station's sky as it is now on the program clock. Every shown satellite above the horizon
// stands at its place with its name, the selected one with the path of its current or next
// pass, and the Sun and the Moon when they are up. It is repainted at every update of the
// satellites, so it follows the clock in real time and in simulation alike, and it reopens
// where it was last left.
//
// Start reading at ShowSkyView, then SKYVIEWWNDPROC and PaintSkyView in SkyView.cpp.
#pragma once

#include <cstddef>

#include "win/Types.h"

// The window's procedure; ShowSkyView opens (1) or closes (0) the window; SkyViewWindow is the
// open window or 0; RefreshSkyView repaints it if it is open.
LRESULT SKYVIEWWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void ShowSkyView(int on);
HWND SkyViewWindow();
void RefreshSkyView();

// Characters of a satellite's name in the chart: a longer name shows its first characters
// and "...", so that names stay beside their satellites in a crowded sky.
constexpr std::size_t kSkyNameColumns = 12;

// Writes `name` as the chart labels it into `text` (room for `size` characters).
void FormatSkyName(char* text, std::size_t size, const char* name);

// Where the window first opens, screen pixels, and its client area's side, pixels.
constexpr POINT kSkyViewStartPosition = {80, 80};
constexpr int kSkyViewSide = 280;
