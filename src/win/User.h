// The window system's USER services: window classes and windows, messages and the message
// loop, input, focus and capture, painting, timers, cursors and system metrics.
//
// One thread, one queue. SendMessage calls the window procedure at once; PostMessage queues.
// GetMessage returns posted messages first, then input, then WM_PAINT for windows with an
// invalid area, then due WM_TIMERs, and otherwise waits on the backend. Every window keeps its
// own backing surface, from which the screen is composed; see user/Compose.cpp.
//
// Pointers do not fit the 32-bit LPARAM, so messages that carry one (WM_CREATE, WM_SETTEXT,
// WM_GETTEXT, ...) carry a ticket from PointerToLParam instead, which LParamToPointer turns
// back into the pointer while the message is being handled. Window procedures for
// GWL_WNDPROC are handled the same way (WndProcToLong, WndProcFromLong).
#pragma once

#include "win/Types.h"
#include "win/user/Constants.h"

struct WNDCLASS {
    UINT style;               // CS_ flags
    WNDPROC lpfnWndProc;      // the class's window procedure
    int cbClsExtra;           // bytes; kept so class records name every field, unused
    int cbWndExtra;           // bytes of extra data per window (Get/SetWindowWord by offset)
    HINSTANCE hInstance;      // the instance that registers the class
    HICON hIcon;              // drawn for the minimized window; 0 for none
    HCURSOR hCursor;          // cursor over the client area; 0 leaves the cursor alone
    HBRUSH hbrBackground;     // a brush handle, or COLOR_xxx + 1; 0 erases nothing
    const char* lpszMenuName; // menu resource of top-level windows of the class, or null
    const char* lpszClassName;
};

struct CREATESTRUCT {
    void* lpCreateParams; // CreateWindow's last argument
    HINSTANCE hInstance;
    HMENU hMenu;     // menu of a top-level window, or the id of a child
    HWND hwndParent; // parent of a child, owner of a popup
    int16_t cy;      // window height, pixels
    int16_t cx;      // window width, pixels
    int16_t y;       // top edge, parent client or screen coordinates
    int16_t x;       // left edge
    LONG style;      // WS_ flags
    const char* lpszName;
    const char* lpszClass;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // TRUE when the background still has to be erased by the painter
    RECT rcPaint; // the area to paint, client coordinates
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

using TIMERPROC = void (*)(HWND, UINT message, UINT id, DWORD time);

// Pointers carried in an LPARAM: valid for as long as the pointer itself; a ticket that was
// reused or never issued gives nullptr.
LPARAM PointerToLParam(const void* pointer);
void* LParamToPointer(LPARAM ticket);
inline const CREATESTRUCT* CreateStructOf(LPARAM lParam) {
    return static_cast<const CREATESTRUCT*>(LParamToPointer(lParam));
}
LONG WndProcToLong(WNDPROC proc);
WNDPROC WndProcFromLong(LONG value);

// Mouse coordinates of a mouse message's lParam.
inline POINT MAKEPOINT(LPARAM lParam) {
    return POINT{static_cast<int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                 static_cast<int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

// Classes and windows.
BOOL RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* out);
int GetClassName(HWND window, char* buffer, int size);
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL IsChild(HWND parent, HWND window);
HWND GetParent(HWND window);
HWND GetWindow(HWND window, UINT relation);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);

BOOL ShowWindow(HWND window, int command);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
void GetClientRect(HWND window, RECT* rect);
void GetWindowRect(HWND window, RECT* rect);
void ClientToScreen(HWND window, POINT* point);
void ScreenToClient(HWND window, POINT* point);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);

void SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);
int GetWindowTextLength(HWND window);
WORD SetWindowWord(HWND window, int index, WORD value);
WORD GetWindowWord(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);
LONG GetWindowLong(HWND window, int index);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Focus, capture, activation, enabling, hit testing.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
HWND WindowFromPoint(POINT screen);
HWND ChildWindowFromPoint(HWND parent, POINT client);
void GetCursorPos(POINT* screen);

// Painting. A window's invalid area is kept as one rectangle: invalidations are merged.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
void UpdateWindow(HWND window);
BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
int ReleaseDC(HWND window, HDC dc);

// Messages.
BOOL SetMessageQueue(int size);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT flags);
void WaitMessage();
BOOL TranslateMessage(const MSG* message);
LONG DispatchMessage(const MSG* message);
DWORD GetMessageTime();
int GetKeyState(int virtualKey);

// Timers. Intervals are 32-bit milliseconds; SetTimer returns 0 when the table is full.
constexpr int kTimerLimit = 32;
UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC proc = nullptr);
BOOL KillTimer(HWND window, UINT id);

// Cursors and beeps.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
void MessageBeep(UINT type);
unsigned MessageBeepCount(); // beeps since start-up, for tests

int GetSystemMetrics(int index);

// The program's entry (its WinMain), called by the layer's start once the backend is up.
// previousInstance is nonzero when another instance of the program holds the one-instance
// lock; the result is the process's exit status.
using ProgramEntry = int (*)(HINSTANCE instance, HINSTANCE previousInstance,
                             const char* commandLine, int showState);
// The layer's start (win_main), which the program's main() hands its arguments and its entry:
// takes the layer's own options, sets the backend up and runs `entry`. Returns the process's
// exit status.
int RunWinMain(int argc, char** argv, ProgramEntry entry);
