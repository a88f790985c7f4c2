// The main window procedure and the layout of its two children.
#include "shell/MainWindow.h"

#include "data/SatelliteSet.h"
#include "display/InfoWindow.h"
#include "display/MapWindow.h"
#include "display/SatWindow.h"
#include "shell/Advance.h"
#include "shell/Alerts.h"
#include "shell/ClockWindow.h"
#include "shell/Commands.h"
#include "shell/ShellState.h"
#include "shell/SkyView.h"
#include "state/AppState.h"
#include "state/BusyCursor.h"
#include "state/ProgramMessages.h"
#include "tracking/RadioControl.h"
#include "tracking/TrackDialog.h"
#include "win/Windows.h"

namespace {

// Puts the check marks on the display choices in force.
void CheckDisplayChoices(HWND window) {
    const HMENU menu = GetMenu(window);
    CheckMenuItem(menu, static_cast<UINT>(app.mapChoice), MF_CHECKED);
    CheckMenuItem(menu, static_cast<UINT>(app.mapStyle), MF_CHECKED);
    CheckMenuItem(menu, static_cast<UINT>(app.mapResolution), MF_CHECKED);
    CheckMenuItem(menu, IDM_NIGHT, app.showNight ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, IDM_FOOTPRINTS, app.showFootprints ? MF_CHECKED : MF_UNCHECKED);
}

void ResizeMain(WPARAM sizeType, LPARAM lParam) {
    if (sizeType == SIZEICONIC) return;
    shellState.clientSize = SIZE{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                                 static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
    // A size that comes while the main window is being created finds no children yet; the
    // start-up lays them out once they exist.
    if (app.mapWindow == 0 || app.infoWindow == 0) return;
    LayoutChildren();
}

// One advance, telling the user when the next tick could not be armed.
void AdvanceAndReport() {
    if (Advance() == AdvanceResult::NoTimer)
        MessageBox(0, "No more timers available", nullptr, MB_ICONHAND);
}

void TimerTick(WPARAM id) {
    if (id == TIMER_RADIO) PollRadio();
    if (id != TIMER_ADVANCE) return;
    StopAdvanceTimer();
    AdvanceAndReport();
}

// Sends `message` to every shown satellite window, in the map's child order.
void FanOutToSatellites(UINT message) {
    EnumChildWindows(app.mapWindow, app.enumSatProc, static_cast<LPARAM>(message));
}

void FanOutUpdate() {
    RefreshClock();
    const bool moves = MapPictureMoves();
    {
        const BusyCursor busy;
        if (moves) ShowWindow(app.mapWindow, SW_HIDE);
        UpdateShownSats();
        if (moves) InvalidateRect(app.mapWindow, nullptr, FALSE);
    }
    if (moves) ShowWindow(app.mapWindow, SW_SHOWNA);
    TuneRadio();
    // A satellite's window tells the tracking dialog of its updates; the Sun and the Moon
    // have none, so the main window does.
    if (TrackFollowsBody()) PostMessage(app.trackDialog, WM_SAT_UPDATE, 0, 0);
    InvalidateInfo();
    RefreshSkyView();
    CheckAlerts();
}

void FanOutReposition() {
    const BusyCursor busy;
    FanOutToSatellites(WM_SAT_REPOSITION);
}

void DestroyMain() {
    ShutdownRadio();
    FreeSatelliteSet();
    ReleaseDrawingObjects();
    PostQuitMessage(0);
}

} // namespace

LRESULT MAINWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: CheckDisplayChoices(window); return 0;
    // The map and the info strip cover the client area: nothing of it shows, so nothing is
    // drawn there (and the window layer keeps no pixels for it).
    case WM_PAINT: ValidateRect(window, nullptr); return 0;
    case WM_SIZE: ResizeMain(wParam, lParam); return 0;
    case WM_COMMAND: DoCommand(window, wParam); return 0;
    case WM_TIMER: TimerTick(wParam); return 0;
    case WM_DESTROY: DestroyMain(); return 0;
    case WM_SAT_UPDATE: FanOutUpdate(); return 0;
    case WM_SAT_REPOSITION: FanOutReposition(); return 0;
    case WM_ADVANCE: AdvanceAndReport(); return 0;
    case WM_SAT_FILE_NOTICE: ShowSatFileNotice(); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

void LayoutChildren() {
    app.mapResized = true;
    ShowWindow(app.mapWindow, SW_HIDE);
    const int mapHeight = shellState.clientSize.cy - shellState.infoHeight;
    app.mapSize =
        SIZE{shellState.clientSize.cx, static_cast<int16_t>(mapHeight < 0 ? 0 : mapHeight)};
    ReportMapBitmap(MakeMapBitmap());
    SetWindowPos(app.mapWindow, 0, 0, 0, app.mapSize.cx, app.mapSize.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(app.infoWindow, 0, 0, app.mapSize.cy, shellState.clientSize.cx,
                 shellState.infoHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessage(app.mainWindow, WM_SAT_REPOSITION, 0, 0);
    ShowWindow(app.mapWindow, SW_SHOWNA);
    InvalidateRect(app.mapWindow, nullptr, FALSE);
    UpdateWindow(app.mapWindow);
    InvalidateRect(app.infoWindow, nullptr, TRUE);
    UpdateWindow(app.infoWindow);
    KeepClockOnTheMap();
}

MapBitmapResult MakeMapBitmap() {
    if (app.mapBitmap != 0) {
        SelectObject(app.memoryDC, shellState.placeholderBitmap);
        const bool deleted = DeleteObject(app.mapBitmap) != 0;
        app.mapBitmap = 0;
        if (!deleted) return MapBitmapResult::NotDeleted;
    }
    app.mapBitmap = CreateBitmap(app.mapSize.cx, app.mapSize.cy, 1, 1, nullptr);
    if (app.mapBitmap == 0) {
        GlobalCompact(0xFFFFFFFF);
        app.mapBitmap = CreateBitmap(app.mapSize.cx, app.mapSize.cy, 1, 1, nullptr);
    }
    if (app.mapBitmap == 0) return MapBitmapResult::NoMemory;
    SelectObject(app.memoryDC, app.mapBitmap);
    return MapBitmapResult::Made;
}

void ReportMapBitmap(MapBitmapResult result) {
    switch (result) {
    case MapBitmapResult::Made: return;
    case MapBitmapResult::NotDeleted:
        // The old picture is still held: the program cannot go on drawing the map.
        MessageBox(app.mainWindow, "Can't delete Bitmap", "PELIK Error!", MB_ICONEXCLAMATION);
        PostMessage(app.mainWindow, WM_CLOSE, 0, 0);
        return;
    case MapBitmapResult::NoMemory:
        MessageBox(app.mainWindow, shellState.msgNoMapMemory, "PELIK Error!", MB_ICONEXCLAMATION);
        return;
    }
}

void ReleaseDrawingObjects() {
    ReleaseMapBase();
    ReleaseHollowPictures();
    SelectObject(app.memoryDC, GetStockObject(SYSTEM_FONT));
    SelectObject(app.memoryDC, GetStockObject(NULL_BRUSH));
    // The memory DC gives its bitmap back when it is deleted, so both can go.
    DeleteDC(app.memoryDC);
    app.memoryDC = 0;
    if (app.mapBitmap != 0) DeleteObject(app.mapBitmap);
    app.mapBitmap = 0;
    app.textFont = 0;
    DeleteObject(shellState.placeholderBitmap);
    shellState.placeholderBitmap = 0;
}

void RedrawMap() {
    app.mapDirty = true;
    InvalidateRect(app.mapWindow, nullptr, FALSE);
}
