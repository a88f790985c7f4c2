// The satellite windows. Each window keeps the id of its satellite in the catalogue, its flags
// and its point in its extra bytes; the record is the catalogue's, found by the id at each use.
// The windows of the shown satellites are listed in the order of their ids, so that the icon
// of an id goes in at its place; each id also finds its icon directly, by a table of the ids.
#include "display/SatWindow.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "display/DisplayHooks.h"
#include "display/InfoWindow.h"
#include "display/Projection.h"
#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/SatPosition.h"
#include "model/Sunlight.h"
#include "model/TimeBase.h"
#include "state/AppState.h"
#include "state/ClassNames.h"
#include "state/ProgramMessages.h"
#include "state/ProgramParts.h"
#include "state/ShownSet.h"
#include "win/Windows.h"
#include "win/gdi/ScopedDc.h"

namespace {

constexpr int kSatTitleSize = 77;  // the title read for painting, the NUL included
constexpr int kMapHalfTurn = 1800; // map units, 180 degrees
constexpr int kMapFullTurn = 3600; // map units, 360 degrees
// Where an icon without a position is kept: far outside every map window, so that it is
// clipped away while the satellite stays in the set.
constexpr POINT kOffMapPoint = {-16000, -16000};

// The icons in the order of their satellites' ids, and each icon by its satellite's id.
struct SatIcons {
    std::vector<HWND> windows;
    std::unordered_map<SatId, HWND> byId;
};
constexpr SatIcons& satIcons = programPart<SatIcons>.value;

std::vector<HWND>::iterator IconPlace(SatId id) {
    return std::lower_bound(satIcons.windows.begin(), satIcons.windows.end(), id,
                            [](HWND window, SatId wanted) { return SatIdOf(window) < wanted; });
}

void SetSatFlags(HWND window, uint16_t flags) {
    SetWindowWord(window, kSatFlagsWord, flags);
}

// Applying it twice gives the first colour back.
COLORREF Complement(COLORREF colour) {
    return RGB(255 - GetRValue(colour), 255 - GetGValue(colour), 255 - GetBValue(colour));
}

COLORREF ComplementRed(COLORREF colour) {
    return RGB(255 - GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A peek that removes nothing: the layer gathers the host's waiting input (and a close
// signal) into its queue, so that a long update leaves the host window answering.
void YieldToOthers(HWND window) {
    MSG message;
    PeekMessage(&message, window, 0, 0, PM_NOREMOVE);
}

// ---------------------------------------------------------------------------------------------
// Messages.

void CreateSatRecord(HWND window) {
    SetWindowLong(window, kSatIdLong, static_cast<LONG>(kNoSat));
    SetSatFlags(window, 0);
}

// The icon leaves the list; its satellite stays in the catalogue.
void DestroySatRecord(HWND window) {
    auto& windows = satIcons.windows;
    const auto place = IconPlace(SatIdOf(window));
    if (place != windows.end() && *place == window)
        windows.erase(place);
    else
        windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
    const auto known = satIcons.byId.find(SatIdOf(window));
    if (known != satIcons.byId.end() && known->second == window) satIcons.byId.erase(known);
    SetWindowLong(window, kSatIdLong, static_cast<LONG>(kNoSat));
}

// Whether `window` shows the selected satellite.
bool IsSelected(HWND window) {
    return app.selectedSat != kNoSat && SatIdOf(window) == app.selectedSat;
}

// The Sun of the last update's second, for every satellite of one advance.
struct UpdateSun {
    bool valid = false;
    int32_t t = 0;      // s since 1970 UTC
    SunOverEarth sun{}; // at t
};
constexpr UpdateSun& updateSun = programPart<UpdateSun>.value;

SunOverEarth SunForUpdate(int32_t t) {
    if (!updateSun.valid || updateSun.t != t) updateSun = UpdateSun{true, t, SunOverEarthAt(t)};
    return updateSun.sun;
}

// The outlines of the two pictures at the size they are shown, made at the first paint of a
// satellite in the Earth's shadow and kept while that size lasts.
struct HollowPictures {
    HDC dc = 0;             // holds one of the two while it is copied from
    HBITMAP visible = 0;    // the outline of "SatVisible"
    HBITMAP notVisible = 0; // the outline of "SatNotVisible"
    HGDIOBJ previous = 0;   // dc's own bitmap
    SIZE size = {0, 0};     // pixels, charExtent + 1 when they were made
};
constexpr HollowPictures& hollowPictures = programPart<HollowPictures>.value;

// The picture `source` as its outline at `width` x `height`: the black of the figure grown by
// a pixel each way, less the figure itself, so that the figure shows hollow. 0 without the
// memory for it.
HBITMAP MakeHollowPicture(HBITMAP source, int width, int height) {
    const HDC figureDC = CreateCompatibleDC(app.iconDC);
    const HDC outlineDC = CreateCompatibleDC(app.iconDC);
    const HBITMAP figure = CreateBitmap(width, height, 1, 1, nullptr);
    HBITMAP outline = CreateBitmap(width, height, 1, 1, nullptr);
    if (figureDC != 0 && outlineDC != 0 && figure != 0 && outline != 0) {
        const ScopedSelect keepSource(app.iconDC, source);
        const ScopedSelect keepFigure(figureDC, figure);
        const ScopedSelect keepOutline(outlineDC, outline);
        StretchBlt(figureDC, 0, 0, width, height, app.iconDC, 0, 0, app.iconSize.cx,
                   app.iconSize.cy, SRCCOPY);
        PatBlt(outlineDC, 0, 0, width, height, WHITENESS);
        constexpr POINT kGrowth[] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const POINT& step : kGrowth)
            BitBlt(outlineDC, step.x, step.y, width, height, figureDC, 0, 0, SRCAND);
        BitBlt(outlineDC, 0, 0, width, height, figureDC, 0, 0, MERGEPAINT);
    } else if (outline != 0) {
        DeleteObject(outline);
        outline = 0;
    }
    if (figure != 0) DeleteObject(figure);
    if (figureDC != 0) DeleteDC(figureDC);
    if (outlineDC != 0) DeleteDC(outlineDC);
    return outline;
}

// The hollow pictures for the size shown now, made when there are none of it.
bool HollowPicturesReady() {
    const SIZE size{static_cast<int16_t>(app.charExtent.cx + 1),
                    static_cast<int16_t>(app.charExtent.cy + 1)};
    HollowPictures& hollow = hollowPictures;
    if (hollow.dc != 0 && hollow.size.cx == size.cx && hollow.size.cy == size.cy) return true;
    ReleaseHollowPictures();
    hollow.dc = CreateCompatibleDC(app.iconDC);
    hollow.visible = MakeHollowPicture(app.satVisibleBitmap, size.cx, size.cy);
    hollow.notVisible = MakeHollowPicture(app.satNotVisibleBitmap, size.cx, size.cy);
    if (hollow.dc == 0 || hollow.visible == 0 || hollow.notVisible == 0) {
        ReleaseHollowPictures();
        return false;
    }
    hollow.previous = SelectObject(hollow.dc, hollow.visible);
    hollow.size = size;
    return true;
}

// Draws the hollow picture of a satellite above (`visible`) or below the horizon; false,
// drawing nothing, without the memory for it.
bool DrawHollowPicture(HDC dc, bool visible) {
    if (!HollowPicturesReady()) return false;
    HollowPictures& hollow = hollowPictures;
    SelectObject(hollow.dc, visible ? hollow.visible : hollow.notVisible);
    BitBlt(dc, 0, 0, hollow.size.cx, hollow.size.cy, hollow.dc, 0, 0, SRCCOPY);
    return true;
}

void PaintSat(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const uint16_t flags = SatFlags(window);
    const bool selected = (flags & SAT_SELECTED) != 0;
    const bool visible = (flags & SAT_VISIBLE) != 0;

    const ScopedSelect font(dc, app.textFont);
    COLORREF background = GetSysColor(COLOR_WINDOW);
    if (selected) background = Complement(background);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (visible) text = ComplementRed(text);
    if (selected) text = Complement(text);
    SetBkColor(dc, background);
    SetTextColor(dc, text);

    SelectObject(app.iconDC, visible ? app.satVisibleBitmap : app.satNotVisibleBitmap);
    if (!app.showNight || (flags & SAT_ECLIPSED) == 0 || !DrawHollowPicture(dc, visible))
        StretchBlt(dc, 0, 0, app.charExtent.cx + 1, app.charExtent.cy + 1, app.iconDC, 0, 0,
                   app.iconSize.cx, app.iconSize.cy, SRCCOPY);

    char title[kSatTitleSize + 1];
    const int length = GetWindowText(window, title, kSatTitleSize);
    title[length] = ' ';
    title[length + 1] = '\0';
    SetBkMode(dc, OPAQUE);
    TextOut(dc, app.charExtent.cx, 0, title, length + 1);

    if (visible) {
        RECT client;
        GetClientRect(window, &client);
        const HBRUSH frame = CreateSolidBrush(Complement(GetSysColor(COLOR_WINDOW)));
        FrameRect(dc, &client, frame);
        DeleteObject(frame);
    }
    EndPaint(window, &paint);
}

void ShowOrHideSat(HWND window, WPARAM shown) {
    const uint16_t flags = SatFlags(window);
    if (shown != 0) {
        SetSatFlags(window, flags | SAT_SHOWN);
        return;
    }
    SetSatFlags(window, flags & ~SAT_SHOWN);
    if (IsSelected(window)) SelectSat(0);
}

void ClickSat(HWND window) {
    app.clickSelecting = true;
    SelectSat(window);
}

void DoubleClickSat(HWND window) {
    app.notifyTrackOnSelect = true;
    OpenTrackDialogHook();
    app.clickSelecting = true;
    SelectSat(window);
}

void UpdateSatMessage(HWND window) {
    UpdateSat(window);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(app.mapWindow);
    if (IsSelected(window) && app.trackDialog != 0)
        PostMessage(app.trackDialog, WM_SAT_UPDATE, 0, 0);
    YieldToOthers(window);
}

// Converts the position already in the record to pixels again without computing the orbit, which
// is enough when only the map's view or size has changed.
void RepositionSat(HWND window) {
    PlaceSat(window);
    MoveSatWindow(window);
    YieldToOthers(window);
}

void EnterSelected(HWND window) {
    SetSatFlags(window, SatFlags(window) | SAT_SELECTED);
    // On top of the other icons, so that no other satellite's name hides the selected one.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    InvalidateRect(window, nullptr, FALSE);
    app.clickSelecting = false;
    if (app.showRangeCircle) InvalidateRect(app.mapWindow, nullptr, FALSE);
    InvalidateInfo();
    if (app.notifyTrackOnSelect && app.trackDialog != 0) {
        PostMessage(app.trackDialog, WM_SAT_SELECT, 0, static_cast<LPARAM>(SatIdOf(window)));
        PostMessage(app.trackDialog, WM_SAT_UPDATE, 0, 0);
        app.notifyTrackOnSelect = false;
    }
}

// `next` is the window about to be selected, or 0. The dialog is told of an empty selection only
// when nothing follows and no click is under way; otherwise a change from one satellite to another
// would clear it in between.
void LeaveSelected(HWND window, WPARAM next) {
    SetSatFlags(window, SatFlags(window) & ~SAT_SELECTED);
    if (app.trackDialog != 0 && !app.clickSelecting && next == 0)
        PostMessage(app.trackDialog, WM_SAT_SELECT, 0, 0);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
    InvalidateInfo();
}

// The window's size: the name's text in textFont, the picture before it and 2 pixels.
SIZE SatWindowSize(const char* name) {
    // The extent packs the width in the low word and the height in the high word. A name 40 pixels
    // wide with a picture of 8 gives a window 50 wide. memoryDC must be in pixels here, or the
    // extent would come out in map units.
    const DWORD extent = GetTextExtent(app.memoryDC, name, static_cast<int>(std::strlen(name)));
    return SIZE{static_cast<int16_t>(LOWORD(extent) + app.charExtent.cx + 2),
                static_cast<int16_t>(HIWORD(extent))};
}

} // namespace

// ---------------------------------------------------------------------------------------------

LRESULT SATWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: CreateSatRecord(window); return 0;
    case WM_DESTROY: DestroySatRecord(window); return 0;
    case WM_PAINT: PaintSat(window); return 0;
    case WM_SHOWWINDOW: ShowOrHideSat(window, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: ClickSat(window); return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: DoubleClickSat(window); return 0;
    case WM_SAT_UPDATE: UpdateSatMessage(window); return 0;
    case WM_SAT_REPOSITION: RepositionSat(window); return 0;
    case WM_SAT_SELECT: EnterSelected(window); return 0;
    case WM_SAT_DESELECT: LeaveSelected(window, wParam); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

// An enumeration callback: the low word of lParam is the message to send to each shown satellite.
// A window just made by SetSatWindow is not shown yet, so it is passed over until UpdateSat has
// shown it. Returning TRUE keeps the enumeration going.
BOOL ENUMSATWND(HWND window, LPARAM lParam) {
    if ((SatFlags(window) & SAT_SHOWN) != 0)
        SendMessage(window, LOWORD(static_cast<DWORD>(lParam)), 0, 0);
    return TRUE;
}

uint16_t SatFlags(HWND window) {
    return GetWindowWord(window, kSatFlagsWord);
}

SatId SatIdOf(HWND window) {
    if (window == 0) return kNoSat;
    return static_cast<SatId>(GetWindowLong(window, kSatIdLong));
}

HWND SatIcon(SatId id) {
    if (id == kNoSat) return 0;
    const auto at = satIcons.byId.find(id);
    return at != satIcons.byId.end() ? at->second : HWND{};
}

namespace {

// A new icon for the satellite `id`, titled with its name, placed for the program time and
// stacked just below `above` (0: on top); 0 when no window can be made.
HWND MakeSatIcon(SatId id, HWND above) {
    const SatRecord* sat = SatRecordOf(id);
    if (sat == nullptr) return 0;
    char className[kClassNameSize];
    MakeClassName(className, "Sat");
    const SIZE size = SatWindowSize(sat->elements.name);
    const HWND window = CreateWindow(className, sat->elements.name, WS_CHILD, 0, 0, size.cx,
                                     size.cy, app.mapWindow, 0, app.instance, nullptr);
    if (window == 0) return 0;
    SetWindowLong(window, kSatIdLong, static_cast<LONG>(id));
    if (above != 0)
        SetWindowPos(window, above, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    UpdateSat(window);
    return window;
}

// Destroys the icons whose satellites left the shown set, the selection first.
void DestroyLeftIcons() {
    std::vector<HWND> left;
    for (const HWND window : satIcons.windows) {
        const SatId id = SatIdOf(window);
        if (!IsShown(id) || SatRecordOf(id) == nullptr) left.push_back(window);
    }
    for (const HWND window : left) {
        const SatId id = SatIdOf(window);
        if (IsSelected(window)) SelectSat(0);
        DestroyWindow(window);
        if (SatRecordOf(id) == nullptr) SatelliteClosingHook(id);
    }
}

} // namespace

// What a satellite's update message does, but for every shown satellite with the map painted
// once at the end: painting it after each icon would walk every icon each time.
void UpdateShownSats() {
    const std::vector<HWND> windows = satIcons.windows;
    bool selectedUpdated = false;
    for (const HWND window : windows) {
        if ((SatFlags(window) & SAT_SHOWN) == 0) continue;
        UpdateSat(window);
        InvalidateRect(window, nullptr, FALSE);
        selectedUpdated = selectedUpdated || IsSelected(window);
    }
    UpdateWindow(app.mapWindow);
    if (selectedUpdated && app.trackDialog != 0) PostMessage(app.trackDialog, WM_SAT_UPDATE, 0, 0);
    if (!windows.empty()) YieldToOthers(app.mapWindow);
}

void ReleaseHollowPictures() {
    HollowPictures& hollow = hollowPictures;
    if (hollow.dc != 0) {
        if (hollow.previous != 0) SelectObject(hollow.dc, hollow.previous);
        DeleteDC(hollow.dc);
    }
    if (hollow.visible != 0) DeleteObject(hollow.visible);
    if (hollow.notVisible != 0) DeleteObject(hollow.notVisible);
    hollow = HollowPictures{};
}

void InvalidateSatIcons() {
    for (const HWND window : satIcons.windows)
        InvalidateRect(window, nullptr, FALSE);
}

bool SyncSatIcons() {
    DestroyLeftIcons();
    // From the last shown satellite to the first, so that the icon of each later satellite is
    // there to stack the new one below.
    bool complete = true;
    bool made = false;
    HWND above = 0;
    for (int index = app.shownCount - 1; index >= 0; --index) {
        const SatId id = app.shownSats[index];
        HWND window = SatIcon(id);
        if (window == 0) {
            window = MakeSatIcon(id, above);
            if (window == 0) {
                // No record, or no window: the set keeps only what the map shows.
                complete = complete && SatRecordOf(id) == nullptr;
                RemoveShown(id);
                continue;
            }
            satIcons.windows.insert(IconPlace(id), window);
            satIcons.byId[id] = window;
            made = true;
        }
        above = window;
    }
    const HWND selected = SatIcon(app.selectedSat);
    if (selected != 0 && made)
        SetWindowPos(selected, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    return complete;
}

void SelectSat(HWND window) {
    const HWND before = SatIcon(app.selectedSat);
    if (before != 0) SendMessage(before, WM_SAT_DESELECT, window, 0);
    app.selectedSat = SatIdOf(window);
    if (window != 0) SendMessage(window, WM_SAT_SELECT, 0, 0);
}

void RestartDopplerSampling() {
    for (int index = 0; index < SatCount(); ++index) {
        SatRecord* sat = SatRecordAt(index);
        if (sat == nullptr) continue;
        sat->state.lastSampleTime = 0;
        sat->state.lastSampleRange = 0;
    }
}

void UpdateSat(HWND window) {
    SatRecord* sat = SatRecordOf(SatIdOf(window));
    if (sat == nullptr) return;
    const int32_t t = ClockToSeconds(&programClock.brokenDown);
    ComputeRecordView(sat, t);
    uint16_t flags = SatFlags(window);
    if (sat->state.elevation >= 0.0)
        flags |= SAT_VISIBLE;
    else
        flags &= ~SAT_VISIBLE;
    flags &= ~(SAT_SUNLIT | SAT_ECLIPSED);
    const double sunlit = StateSunlitFraction(sat->state, SunForUpdate(t));
    if (sunlit > 0.0)
        flags |= SAT_SUNLIT;
    else if (sunlit == 0.0)
        flags |= SAT_ECLIPSED;
    SetSatFlags(window, flags);
    PlaceSat(window);
    ShowWindow(window, SW_SHOWNA);
    MoveSatWindow(window);
}

bool SatMapPoint(const SatRecord& record, POINT* point) {
    // A position the elements do not define (NaN) or far off the Earth has no map point.
    int16_t x = 0;
    int16_t y = 0;
    if (!DegreesToMapUnits(record.state.longitude, &x) ||
        !DegreesToMapUnits(record.state.latitude, &y))
        return false;
    const int mapX = x > kMapHalfTurn ? x - kMapFullTurn : x;
    point->x = static_cast<int16_t>(mapX);
    point->y = y;
    return true;
}

void PlaceSat(HWND window) {
    const SatRecord* sat = SatRecordOf(SatIdOf(window));
    if (sat == nullptr) return;
    POINT point = kOffMapPoint;
    if (SatMapPoint(*sat, &point)) MapPointToPixels(&point);
    SetWindowWord(window, kSatPointXWord, static_cast<WORD>(point.x));
    SetWindowWord(window, kSatPointYWord, static_cast<WORD>(point.y));
}

POINT SatIconPoint(HWND window) {
    return POINT{static_cast<int16_t>(GetWindowWord(window, kSatPointXWord)),
                 static_cast<int16_t>(GetWindowWord(window, kSatPointYWord))};
}

void MoveSatWindow(HWND window) {
    if (SatRecordOf(SatIdOf(window)) == nullptr) return;
    const POINT point = SatIconPoint(window);
    SetWindowPos(window, 0, point.x - app.charExtent.cx / 2, point.y - app.charExtent.cy / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}
