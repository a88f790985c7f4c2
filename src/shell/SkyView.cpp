// The sky view window (class appName + "Sky", SKYVIEWWNDPROC): opened and closed by
// ShowSkyView, repainted by RefreshSkyView at every update of the satellites. What it shows is
// read at painting time from the shown set's states, which the update has just computed, so
// the view never lags the map.
#include "shell/SkyView.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/Observer.h"
#include "model/SatCatalogue.h"
#include "model/SunMoon.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/PassText.h"
#include "shell/SkyChart.h"
#include "shell/SkyPath.h"
#include "state/AppState.h"
#include "state/ClassNames.h"
#include "state/ProgramParts.h"
#include "win/Windows.h"

namespace {

constexpr const char* kSkyTitle = "Sky";
constexpr DWORD kSkyStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
constexpr const char* kEllipsis = "...";
constexpr double kRadToDeg = 57.29577951308232;
constexpr int kSatHalf = 2;    // pixels, half the side of a satellite's square
constexpr int kSunRadius = 5;  // pixels, of the Sun's ring
constexpr int kSunRay = 3;     // pixels, the length of its rays
constexpr int kMoonRadius = 5; // pixels, of the Moon's disc
constexpr int kCircleSteps = 36;
constexpr int kLabelGap = 4;  // pixels between a symbol and its name
constexpr int kTimeSize = 16; // "hh:mm:ss" and its NUL

struct SkyViewState {
    HWND window = 0;
    POINT position = kSkyViewStartPosition; // screen pixels where the window opens next
    SkyPath path;                           // the selected satellite's
};

constexpr SkyViewState& sky = programPart<SkyViewState>.value;

double ProgramTime() {
    return ClockToSeconds(&programClock.brokenDown);
}

int16_t Pixel(int value) {
    return static_cast<int16_t>(value < INT16_MIN ? INT16_MIN
                                                  : (value > INT16_MAX ? INT16_MAX : value));
}

void Circle(HDC dc, POINT centre, int radius) {
    POINT points[kCircleSteps + 1];
    for (int i = 0; i <= kCircleSteps; ++i) {
        const double angle = 2 * 3.141592653589793 * i / kCircleSteps;
        points[i] =
            POINT{Pixel(centre.x + static_cast<int>(std::lround(radius * std::sin(angle)))),
                  Pixel(centre.y - static_cast<int>(std::lround(radius * std::cos(angle))))};
    }
    Polyline(dc, points, kCircleSteps + 1);
}

// The name beside a symbol at `at`, right of it, or left of it where the right runs out of
// the area.
void Label(HDC dc, const RECT* area, POINT at, int clearance, const char* name) {
    char text[kSatNameSize];
    FormatSkyName(text, sizeof text, name);
    const int length = static_cast<int>(std::strlen(text));
    const DWORD extent = GetTextExtent(dc, text, length);
    const int width = LOWORD(extent);
    const int height = HIWORD(extent);
    int x = at.x + clearance + kLabelGap;
    if (x + width > area->right) x = at.x - clearance - kLabelGap - width;
    int y = at.y - height / 2;
    if (y < area->top) y = area->top;
    if (y + height > area->bottom) y = area->bottom - height;
    TextOut(dc, x, y, text, length);
}

// A satellite: a small filled square.
void DrawSatellite(HDC dc, POINT at) {
    const RECT box = {Pixel(at.x - kSatHalf), Pixel(at.y - kSatHalf), Pixel(at.x + kSatHalf + 1),
                      Pixel(at.y + kSatHalf + 1)};
    FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// The Sun: a ring with a dot at its centre and eight rays, its sign in the almanacs.
void DrawSun(HDC dc, POINT at) {
    Circle(dc, at, kSunRadius);
    SetPixel(dc, at.x, at.y, RGB(0, 0, 0));
    for (int i = 0; i < 8; ++i) {
        const double angle = 3.141592653589793 * i / 4;
        const double s = std::sin(angle);
        const double c = std::cos(angle);
        MoveTo(dc, at.x + static_cast<int>(std::lround((kSunRadius + 2) * s)),
               at.y - static_cast<int>(std::lround((kSunRadius + 2) * c)));
        LineTo(dc, at.x + static_cast<int>(std::lround((kSunRadius + 2 + kSunRay) * s)),
               at.y - static_cast<int>(std::lround((kSunRadius + 2 + kSunRay) * c)));
    }
}

// The Moon: a crescent, a filled disc with a white disc over it set to one side.
void DrawMoon(HDC dc, POINT at) {
    for (int r = kMoonRadius; r > 0; --r)
        Circle(dc, at, r);
    SetPixel(dc, at.x, at.y, RGB(0, 0, 0));
    const HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    const HGDIOBJ old = SelectObject(dc, white);
    const POINT shade = {Pixel(at.x + 3), at.y};
    for (int r = kMoonRadius - 1; r > 0; --r)
        Circle(dc, shade, r);
    SetPixel(dc, shade.x, shade.y, RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteObject(white);
    Circle(dc, at, kMoonRadius);
}

void DrawBodies(HDC dc, const RECT* area, double t) {
    const GroundSite& site = StationTermsOf(*CurrentStation()).site;
    const LookAngles sun = BodyLookAngles(&site, SunPlace(t), t);
    const LookAngles moon = BodyLookAngles(&site, MoonPlace(t), t);
    if (sun.elevation >= 0) {
        const POINT at = SkyChartPoint(area, sun.azimuth * kRadToDeg, sun.elevation * kRadToDeg);
        DrawSun(dc, at);
        Label(dc, area, at, kSunRadius + kSunRay + 2, "Sun");
    }
    if (moon.elevation >= 0) {
        const POINT at = SkyChartPoint(area, moon.azimuth * kRadToDeg, moon.elevation * kRadToDeg);
        DrawMoon(dc, at);
        Label(dc, area, at, kMoonRadius, "Moon");
    }
}

// Every shown satellite above the horizon where the last update put it.
void DrawSatellites(HDC dc, const RECT* area) {
    for (int i = 0; i < app.shownCount; ++i) {
        const SatRecord* record = SatRecordOf(app.shownSats[i]);
        if (record == nullptr) continue;
        const SatState& state = record->state;
        if (!std::isfinite(state.azimuth) || !(state.elevation >= 0)) continue;
        const POINT at = SkyChartPoint(area, state.azimuth, state.elevation);
        DrawSatellite(dc, at);
        Label(dc, area, at, kSatHalf, record->elements.name);
    }
}

void PaintSkyView(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT area;
    GetClientRect(window, &area);
    const double now = ProgramTime();
    UpdateSkyPath(&sky.path, app.selectedSat, now);
    SkyTrack track = {};
    const SkyTrack* shown = nullptr;
    char aos[kTimeSize];
    char los[kTimeSize];
    if (sky.path.found && sky.path.count > 0) {
        track.azimuth = sky.path.azimuth;
        track.elevation = sky.path.elevation;
        track.count = sky.path.count;
        // The times of AOS and LOS beside their marks, as the Passes window's chart has them.
        FormatPassClock(aos, sizeof aos, sky.path.pass.aosTime, TimeZoneOffset());
        FormatPassClock(los, sizeof los, sky.path.pass.losTime, TimeZoneOffset());
        track.aosLabel = aos;
        track.losLabel = los;
        // The selected satellite in its pass stands out on its path as a disc.
        const SatRecord* selected = SatRecordOf(app.selectedSat);
        if (selected != nullptr && now >= sky.path.pass.aosTime && now <= sky.path.pass.losTime &&
            selected->state.elevation >= 0) {
            track.hasPresent = true;
            track.presentAzimuth = selected->state.azimuth;
            track.presentElevation = selected->state.elevation;
        }
        shown = &track;
    }
    DrawSkyChart(dc, &area, shown);
    DrawBodies(dc, &area, now);
    DrawSatellites(dc, &area);
    EndPaint(window, &paint);
}

void RegisterSkyClass(const char* className) {
    WNDCLASS skyClass = {};
    skyClass.lpfnWndProc = SKYVIEWWNDPROC;
    skyClass.hInstance = app.instance;
    skyClass.lpszClassName = className;
    skyClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // A second registration, on a later opening, fails and leaves the first in place.
    RegisterClass(&skyClass);
}

void OpenSkyView() {
    if (sky.window != 0) return;
    char className[kClassNameSize];
    MakeClassName(className, "Sky");
    RegisterSkyClass(className);
    RECT frame = {0, 0, kSkyViewSide, kSkyViewSide};
    AdjustWindowRect(&frame, kSkyStyle, FALSE);
    sky.window = CreateWindow(className, kSkyTitle, kSkyStyle, sky.position.x, sky.position.y,
                              frame.right - frame.left, frame.bottom - frame.top, app.mainWindow, 0,
                              app.instance, nullptr);
}

void CloseSkyView() {
    if (sky.window != 0) DestroyWindow(sky.window);
    sky.window = 0;
}

// Kept from the window's rectangle, so that the next opening puts it exactly where it is.
LRESULT SkyViewMoved(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    sky.position = POINT{box.left, box.top};
    return 0;
}

// The close box closes it as the menu item does, and the item loses its check mark.
LRESULT SkyViewClosed() {
    CloseSkyView();
    CheckMenuItem(GetMenu(app.mainWindow), IDM_SKY_VIEW, MF_UNCHECKED);
    return 0;
}

// Destroyed with its owner too; it is then no longer open.
LRESULT SkyViewDestroyed(HWND window) {
    if (window == sky.window) sky.window = 0;
    return 0;
}

} // namespace

void FormatSkyName(char* text, std::size_t size, const char* name) {
    const std::size_t length = std::strlen(name);
    if (length <= kSkyNameColumns) {
        std::snprintf(text, size, "%s", name);
        return;
    }
    std::snprintf(text, size, "%.*s%s", static_cast<int>(kSkyNameColumns - std::strlen(kEllipsis)),
                  name, kEllipsis);
}

void ShowSkyView(int on) {
    if (on)
        OpenSkyView();
    else
        CloseSkyView();
}

HWND SkyViewWindow() {
    return sky.window;
}

void RefreshSkyView() {
    if (sky.window == 0) return;
    InvalidateRect(sky.window, nullptr, FALSE);
    UpdateWindow(sky.window);
}

LRESULT SKYVIEWWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOVE: return SkyViewMoved(window);
    case WM_PAINT: PaintSkyView(window); return 0;
    case WM_CLOSE: return SkyViewClosed();
    case WM_DESTROY: return SkyViewDestroyed(window);
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
