// The clock window (class appName + "Clock", CLOCKWNDPROC): opened and closed by ShowClock,
// repainted by RefreshClock at the start of every update of the satellites, so that it
// shows the time for which they are being computed.
#include "shell/ClockWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "shell/ShellState.h"
#include "state/AppState.h"
#include "state/ClassNames.h"
#include "win/Windows.h"

namespace {

constexpr const char* kClockTitle = "UTC";
constexpr DWORD kClockStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION;
constexpr int kBaseYear = 1900;
constexpr int kMonths = 12;
constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[kMonths] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kUnknownName = "???";
// Shown for a time whose fields do not fit the clock's text (a year past 9999, an hour of
// 100): a cut-off text would show a wrong time.
constexpr char kUnknownText[] = "??? ??? ?? ??:??:?? ????";
static_assert(sizeof kUnknownText == kClockTextLength + 1);

void OpenClock() {
    if (shellState.clockWindow != 0) return;
    char className[kClassNameSize];
    MakeClassName(className, "Clock");
    const int width = kClockTextLength * app.systemMetrics.tmMaxCharWidth + 1;
    const int height = GetSystemMetrics(SM_CYCAPTION) + app.systemMetrics.tmHeight;
    shellState.clockWindow = CreateWindow(className, kClockTitle, kClockStyle,
                                          shellState.clockPosition.x, shellState.clockPosition.y,
                                          width, height, app.mainWindow, 0, app.instance, nullptr);
    KeepClockOnTheMap();
}

void CloseClock() {
    if (shellState.clockWindow != 0) DestroyWindow(shellState.clockWindow);
    shellState.clockWindow = 0;
}

// The message gives the client area's new top-left corner on the screen; the window's own
// corner lies a border to the left of it and a caption above, so the next opening is taken
// from the window's rectangle, which puts the window exactly where it is now.
LRESULT ClockMoved(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    shellState.clockPosition = POINT{box.left, box.top};
    return 0;
}

LRESULT PaintClock(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    char text[kClockTextLength + 1];
    FormatClockText(programClock.brokenDown, text, sizeof text);
    TextOut(dc, 0, 0, text, kClockTextLength);
    EndPaint(window, &paint);
    return 0;
}

// The clock is destroyed with its owner too; it is then no longer open.
LRESULT ClockDestroyed(HWND window) {
    if (window == shellState.clockWindow) {
        shellState.clockWindow = 0;
        shellState.clockShown = 0;
    }
    return 0;
}

} // namespace

void FormatClockText(const BrokenDownTime& time, char* buffer, int size) {
    using namespace std::chrono;
    if (buffer == nullptr || size <= 0) return;
    const int fullYear = time.year + kBaseYear;
    const bool knownMonth = time.month >= 0 && time.month < kMonths;
    const char* monthName = knownMonth ? kMonthNames[time.month] : kUnknownName;
    const char* dayName = kUnknownName;
    if (knownMonth) {
        const sys_days first = year{fullYear} / month{static_cast<unsigned>(time.month + 1)} / 1;
        const weekday day{first + days{time.day - 1}};
        dayName = kDayNames[day.c_encoding()];
    }
    const int written =
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s %s %02d %02d:%02d:%02d %04d",
                      dayName, monthName, time.day, time.hour, time.minute, time.second, fullYear);
    if (written != kClockTextLength)
        std::snprintf(buffer, static_cast<std::size_t>(size), "%s", kUnknownText);
}

void ShowClock(int on) {
    if (on)
        OpenClock();
    else
        CloseClock();
    shellState.clockShown = shellState.clockWindow != 0 ? 1 : 0;
}

void RefreshClock() {
    if (shellState.clockWindow == 0) return;
    InvalidateRect(shellState.clockWindow, nullptr, FALSE);
    UpdateWindow(shellState.clockWindow);
}

void KeepClockOnTheMap() {
    if (shellState.clockWindow == 0 || app.mapWindow == 0) return;
    RECT map;
    GetWindowRect(app.mapWindow, &map);
    RECT box;
    GetWindowRect(shellState.clockWindow, &box);
    // Pushed back from the right and bottom first, so that on a map smaller than the clock
    // its caption stays at the map's top left, where it can still be dragged.
    const int x =
        std::max<int>(map.left, std::min<int>(box.left, map.right - (box.right - box.left)));
    const int y =
        std::max<int>(map.top, std::min<int>(box.top, map.bottom - (box.bottom - box.top)));
    if (x == box.left && y == box.top) return;
    SetWindowPos(shellState.clockWindow, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CLOCKWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOVE: return ClockMoved(window);
    case WM_PAINT: return PaintClock(window);
    case WM_DESTROY: return ClockDestroyed(window);
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
