// The window core's own records: classes, windows, the layer-wide state, and the helpers that
// every file of the core shares. Nothing outside src/win/user and src/win/backend includes it.
//
// Start reading at Layer(): one record holds every window, the z-order lists, the queue of
// posted messages, the input waiting to become messages, the timers and the screen. Windows
// are found by handle through FindWindowRec; code that calls a window procedure looks the
// window up again afterwards, because the procedure may have destroyed it.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "win/User.h"
#include "win/backend/Backend.h"
#include "win/gdi/PixelRect.h"
#include "win/gdi/Surface.h"
#include "win/user/Hooks.h"
#include "win/user/WindowSlots.h"

PixelRect FromRect(const RECT& r);
RECT ToRect(const PixelRect& b); // clamped to the 16-bit range

struct WindowClassRec {
    std::string name;
    std::string menuName; // empty when the class has no menu
    bool hasMenuName = false;
    WNDCLASS info{}; // lpszMenuName and lpszClassName point into the strings above
};

// The space a window's frame, caption and menu bar take at each side.
struct Insets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int captionHeight = 0; // rows of the caption bar within top, 0 for none
    int menuTop = 0;       // first row of the menu bar, window coordinates
    int menuHeight = 0;    // 0 for none
};

struct WindowRec {
    HWND handle = 0;
    int classIndex = 0;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    HWND parent = 0;            // child windows
    HWND owner = 0;             // popups and overlapped windows
    std::vector<HWND> children; // z-order, top first
    int x = 0, y = 0;           // parent client coordinates (children) or screen
    int width = 0, height = 0;  // of the whole window, pixels
    WORD id = 0;                // child id (the CreateWindow menu argument of a child)
    HMENU menu = 0;             // top-level windows
    bool hasMenuBar = false;
    HINSTANCE instance = 0;
    std::string text;
    std::vector<uint8_t> extra;
    // The window's pixels, colour: window-wide rows from the top, as many as have been drawn
    // on (a DC's area reaches them); the rows below are white, as a new window is.
    Surface surface;

    bool invalid = false; // the client area has an invalid part
    PixelRect invalidBox; // client coordinates
    bool erase = false;   // the invalid part is to be erased first
    bool frameDirty = true;
    bool iconic = false;
    bool dying = false;
    bool placed = false; // WM_SIZE and WM_MOVE were sent at least once
    bool hostFramed = false;
    bool listedToPaint = false; // in LayerState::toPaint
    int liveDCs = 0;
    // The window's place among its siblings when last looked at (SiblingIndex), and the
    // number of windows created before it: what finds windows in pre-order without a walk.
    size_t siblingIndex = 0;
    uint64_t serial = 0;
    // The controls' and dialog manager's records of this window (WindowSlots.h), one per
    // key; they go with the record.
    std::vector<std::pair<WindowSlotKey, std::unique_ptr<WindowSlotData>>> slots;
};

struct PostedMessage {
    MSG msg;
};

// Input that has reached the core but not yet become a message.
struct PendingInput {
    InputEvent event;
    DWORD time = 0;
};

// Input already turned into a message (when a filtered peek had to look at it).
struct InputMessage {
    MSG msg;
    WPARAM modifiers = 0;
    int keyDown = 0; // the virtual key it sets (>0) or releases (<0), for GetKeyState
};

struct TimerRec {
    HWND window = 0;
    UINT id = 0;
    UINT interval = 0; // ms
    uint64_t due = 0;  // ms on the layer's clock
    TIMERPROC proc = nullptr;
    bool used = false;
};

// A window DC handed out by GetDC, GetWindowDC or BeginPaint.
enum class DCKind : uint8_t { Client, Paint, Window, Frame, Screen };
struct WindowDC {
    HDC dc = 0;
    HWND window = 0;
    DCKind kind = DCKind::Client;
    PixelRect area; // window coordinates it may draw on
};

struct DragState {
    HWND window = 0;          // 0 when no window is being dragged by its caption
    int grabX = 0, grabY = 0; // the grab point relative to the window's top left
};

struct ClickState {
    HWND window = 0;
    int button = 0;
    int x = 0, y = 0;
    DWORD time = 0;
    bool armed = false; // the next down may make a double click
};

// Window handles are 16-bit.
constexpr size_t kWindowHandleLimit = 65536;

struct LayerState {
    const Backend* backend = nullptr;
    std::vector<WindowClassRec> classes;
    std::vector<std::unique_ptr<WindowRec>> windows; // by handle, grown as handles are taken
    HWND lastHandle{1};
    std::vector<HWND> topLevels; // z-order, top first
    // Every visible window that may need WM_PAINT or its frame painted (an invalid area or a
    // dirty frame), some of them perhaps no longer or hidden since: the paint search looks at
    // these, not at every window of the tree. A hidden window leaves the list and comes back
    // when it is shown (NoteShownToPaint).
    std::vector<HWND> toPaint;
    uint64_t windowsCreated = 0;
    // Counts of the changes that can alter which window is painted next: a sibling list
    // changed (a window made, destroyed or restacked), a window invalidated. A paint of many
    // windows in tree order takes their order once and looks again only after such a change.
    uint64_t treeChanges = 0;
    uint64_t paintNotes = 0;

    std::deque<PostedMessage> posted;
    size_t queueLimit = 4096;
    bool quitPosted = false;
    int quitCode = 0;
    // Counts every post, so that a loop about to wait sees that routing input or painting a
    // frame on the way posted something (a host window's close posts WM_CLOSE).
    uint64_t postCount = 0;

    std::deque<PendingInput> rawInput;
    std::deque<InputMessage> inputMessages;

    std::vector<TimerRec> timers = std::vector<TimerRec>(kTimerLimit);
    UINT nextThreadTimerId = 0x100;

    std::vector<WindowDC> dcs;

    HWND focus = 0, capture = 0, active = 0;
    WPARAM modifiers = 0; // of the input message being handled
    WPARAM buttons = 0;   // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON held now
    uint8_t keysDown[256] = {};
    DWORD messageTime = 0;
    int cursorX = 0, cursorY = 0;
    DragState drag;
    ClickState click;

    HCURSOR cursor = 0;
    unsigned beeps = 0;

    // The screen's size, and its pixels when the core keeps them itself; with `direct` they
    // are the backend's (Backend::screenPixels), rows of `directPitch` values, and `screen`
    // holds none. Screen DCs then draw on `noScreen`, which has no pixels either: the layer's
    // own screen DCs only measure.
    Surface screen;
    uint32_t* direct = nullptr;
    size_t directPitch = 0; // values
    Surface noScreen;
    std::vector<PixelRect> dirty;     // screen areas to compose again
    std::vector<PixelRect> presented; // composed since the backend last showed the screen
    uint64_t lastPresentMs = 0;
};

LayerState& Layer();
// Clears every window, class, timer, queued message and piece of input state.
void ResetLayer();

WindowRec* FindWindowRec(HWND window);
int FindClassIndex(const char* name); // -1 when no class has the name
const WindowClassRec* ClassOf(const WindowRec& w);
bool IsTopLevel(const WindowRec& w);
// The sibling list the window stands in (its parent's children, or the top-level list).
std::vector<HWND>& SiblingsOf(const WindowRec& w);
HWND TopLevelOf(HWND window);
// Every descendant in pre-order, z-order top first at each level.
void CollectDescendants(HWND window, std::vector<HWND>& out);

// Geometry (WindowGeometry.cpp).
Insets InsetsOf(const WindowRec& w);
PixelRect ClientBoxInWindow(const WindowRec& w); // the client area in window coordinates
int ClientWidth(const WindowRec& w);
int ClientHeight(const WindowRec& w);
void WindowScreenOrigin(const WindowRec& w, int* x, int* y);
void ClientScreenOrigin(const WindowRec& w, int* x, int* y);
PixelRect WindowScreenBox(const WindowRec& w);
// Visible on the screen: it and every ancestor shown, no ancestor minimized.
bool ReallyVisible(const WindowRec& w);
bool ReallyEnabled(const WindowRec& w);

// Surfaces and the screen (Compose.cpp).
void ResizeWindowSurface(WindowRec& w, int width, int height);
// Gives the surface its first `rows` rows (at most the window's height), new ones white.
void EnsureSurfaceRows(WindowRec& w, int rows);
void DirtyScreen(const PixelRect& screenBox);
void DirtyWindow(const WindowRec& w); // its whole area on the screen
void ComposeScreen();                 // brings the screen up to date
// Gives the screen the size: the backend's pixels when it offers them, else the core's own
// (filled with `fill`); the whole screen is to be composed.
void AttachScreen(int width, int height, uint32_t fill);
uint32_t* ScreenRow(int y);
void PresentScreen(bool force); // composes and shows it, at most every few ms unless forced

// Painting (Paint.cpp).
// Puts the window on the list of those to look at for painting, after its area was
// invalidated or its frame marked dirty.
void NoteToPaint(WindowRec& w);
// The same for the window and each of its descendants that has something to paint, once it
// may have become visible (shown, restored, its style changed): the list leaves out windows
// that cannot be seen.
void NoteShownToPaint(WindowRec& w);
void InvalidateClientBox(WindowRec& w, const PixelRect& box, bool erase);
void ReleaseWindowDCs(HWND window); // when a window goes
void RetargetWindowDCs(WindowRec& w);
// The first window (pre-order) that needs WM_PAINT or a frame, among `within` and descendants
// (0: every window); 0 when none.
HWND FindWindowToPaint(HWND within);
void PaintFrameNow(HWND window);

// A window DC that reaches only the rows the non-client area spans (Paint.cpp).
HDC GetFrameDC(HWND window);

// Non-client handling (NonClient.cpp).
void PaintNonClient(HWND window);
LRESULT NonClientHitTest(HWND window, int screenX, int screenY);
void BeginCaptionDrag(HWND window, int screenX, int screenY);

// Focus and activation (Focus.cpp).
void ActivateWindow(HWND window, WPARAM how);
void WindowGoing(HWND window); // focus, capture, activation and drag leave a dying window
void RaiseWithOwned(HWND window);
HWND NextActiveWindow(HWND owner);

// Messages (MessageQueue.cpp, Input.cpp, Timers.cpp).
void PurgeMessagesFor(HWND window);
void KillTimersOf(HWND window);
bool TakeInputMessage(MSG* out, HWND window, UINT first, UINT last, bool remove);
bool TakeTimerMessage(MSG* out, HWND window, UINT first, UINT last, bool remove);
int64_t MsUntilNextTimer(); // -1 when no timer runs
uint64_t NowMs();
TIMERPROC TimerProcOf(HWND window, UINT id);
void HandleResize(int width, int height);

// An icon resource as 32-bit pixels with alpha (0xAARRGGBB), for a host window's icon
// (Resources.cpp); false for no such icon.
bool IconImage(HICON icon, int* width, int* height, std::vector<uint32_t>* argb);

// The arguments LayerArguments gives (Arguments.cpp), set by the layer's start (RunWinMain).
void SetLayerArguments(int count, const char* const* values);

// The menu seam (MenuSeam.cpp).
const MenuHooks& CurrentMenuHooks();

// Sends WM_SIZE and WM_MOVE for the window's present place (the first time it is shown, and
// after every change).
void SendMoveAndSize(HWND window, bool moved, bool sized);
