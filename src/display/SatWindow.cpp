// The satellite windows. Each window keeps the handle of its movable SatRecord block and its
// flags in its extra words; every use of the record locks it for one operation and unlocks it
// before returning, so the block may move between messages.
#include "display/SatWindow.h"

#include <cstring>

#include "display/DisplayHooks.h"
#include "display/InfoWindow.h"
#include "display/Projection.h"
#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/SatPosition.h"
#include "model/TimeBase.h"
#include "state/AppState.h"
#include "state/ClassNames.h"
#include "state/ProgramMessages.h"
#include "state/SatRecords.h"
#include "win/Windows.h"
#include "win/gdi/ScopedDc.h"

namespace {

constexpr int kSatTitleSize = 77; // the title read for painting, the NUL included
constexpr int kMapHalfTurn = 1800; // map units, 180 degrees
constexpr int kMapFullTurn = 3600; // map units, 360 degrees
// Where an icon without a position is kept: far outside every map window, so that it is
// clipped away while the satellite stays in the set.
constexpr POINT kOffMapPoint = {-16000, -16000};

void SetSatFlags(HWND window, uint16_t flags) {
    SetWindowWord(window, kSatFlagsWord, flags);
}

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
    const HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(SatRecord));
    SetWindowWord(window, kSatRecordHandleWord, record);
    SetSatFlags(window, 0);
}

void DestroySatRecord(HWND window) {
    const HGLOBAL record{GetWindowWord(window, kSatRecordHandleWord)};
    if (record != 0) {
        SatRecord* sat = LockSatRecord(window);
        if (sat != nullptr && sat->elements.modeTable != 0) {
            GlobalFree(sat->elements.modeTable);
            sat->elements.modeTable = 0;
        }
        UnlockSatRecord(window);
        GlobalFree(record);
    }
    SetWindowWord(window, kSatRecordHandleWord, 0);
}

void SatDestroyed(HWND window) {
    SatelliteClosingHook(window);
    DestroySatRecord(window);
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
    if (window == app.selectedSat) SelectSat(0);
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
    if (window == app.selectedSat && app.trackDialog != 0)
        PostMessage(app.trackDialog, WM_SAT_UPDATE, 0, 0);
    YieldToOthers(window);
}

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
        PostMessage(app.trackDialog, WM_SAT_SELECT, window, 0);
        PostMessage(app.trackDialog, WM_SAT_UPDATE, 0, 0);
        app.notifyTrackOnSelect = false;
    }
}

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
    const DWORD extent = GetTextExtent(app.memoryDC, name, static_cast<int>(std::strlen(name)));
    return SIZE{static_cast<int16_t>(LOWORD(extent) + app.charExtent.cx + 2),
                static_cast<int16_t>(HIWORD(extent))};
}

} // namespace

// ---------------------------------------------------------------------------------------------

LRESULT SATWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: CreateSatRecord(window); return 0;
    case WM_DESTROY: SatDestroyed(window); return 0;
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

BOOL ENUMSATWND(HWND window, LPARAM lParam) {
    if ((SatFlags(window) & SAT_SHOWN) != 0)
        SendMessage(window, LOWORD(static_cast<DWORD>(lParam)), 0, 0);
    return TRUE;
}

uint16_t SatFlags(HWND window) {
    return GetWindowWord(window, kSatFlagsWord);
}

SatRecord* LockSatWindowRecord(HWND window) {
    const HGLOBAL record{GetWindowWord(window, kSatRecordHandleWord)};
    if (record == 0) return nullptr;
    return static_cast<SatRecord*>(GlobalLock(record));
}

void UnlockSatWindowRecord(HWND window) {
    const HGLOBAL record{GetWindowWord(window, kSatRecordHandleWord)};
    if (record != 0) GlobalUnlock(record);
}

void SetSatWindow(int slot, bool create, const char* name) {
    if (slot < 0 || slot >= kMaxSatellites) return;
    HWND& entry = app.satWindows[slot];
    if (create) {
        if (entry != 0) return;
        char className[kClassNameSize];
        MakeClassName(className, "Sat");
        const SIZE size = SatWindowSize(name);
        entry = CreateWindow(className, name, WS_CHILD, 0, 0, size.cx, size.cy, app.mapWindow, 0,
                             app.instance, nullptr);
        return;
    }
    if (entry == 0) return;
    if (entry == app.selectedSat) SelectSat(0);
    DestroyWindow(entry);
    entry = 0;
}

void SelectSat(HWND window) {
    if (app.selectedSat != 0) SendMessage(app.selectedSat, WM_SAT_DESELECT, window, 0);
    app.selectedSat = window;
    if (window != 0) SendMessage(window, WM_SAT_SELECT, 0, 0);
}

void RestartDopplerSampling() {
    for (int slot = 0; slot < app.satCount; ++slot) {
        const LockedSatRecord sat(app.satWindows[slot]);
        if (!sat) continue;
        sat->state.lastSampleTime = 0;
        sat->state.lastSampleRange = 0;
    }
}

void UpdateSat(HWND window) {
    const LockedSatRecord sat(window);
    if (!sat) return;
    ComputeRecordView(sat.get(), ClockToSeconds(&programClock.brokenDown));
    uint16_t flags = SatFlags(window);
    if (sat->state.elevation >= 0.0)
        flags |= SAT_VISIBLE;
    else
        flags &= ~SAT_VISIBLE;
    SetSatFlags(window, flags);
    PlaceSat(window);
    ShowWindow(window, SW_SHOWNA);
    MoveSatWindow(window);
}

bool SatMapPoint(SatRecord* record) {
    // A position the elements do not define (NaN) or far off the Earth has no map point.
    int16_t x = 0;
    int16_t y = 0;
    if (!DegreesToMapUnits(record->state.longitude, &x) ||
        !DegreesToMapUnits(record->state.latitude, &y))
        return false;
    const int mapX = x > kMapHalfTurn ? x - kMapFullTurn : x;
    record->iconPos.x = static_cast<int16_t>(mapX);
    record->iconPos.y = y;
    return true;
}

void PlaceSat(HWND window) {
    SatRecord* sat = LockSatRecord(window);
    if (sat == nullptr) return;
    if (SatMapPoint(sat))
        MapPointToPixels(&sat->iconPos);
    else
        sat->iconPos = kOffMapPoint;
    UnlockSatRecord(window);
}

void MoveSatWindow(HWND window) {
    SatRecord* sat = LockSatRecord(window);
    if (sat == nullptr) return;
    SetWindowPos(window, 0, sat->iconPos.x - app.charExtent.cx / 2,
                 sat->iconPos.y - app.charExtent.cy / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
    UnlockSatRecord(window);
}
