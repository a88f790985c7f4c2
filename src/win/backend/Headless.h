// The headless backend: an in-memory screen, a virtual clock and scripted input, for tests and
// for snapshots. Coordinates are screen pixels; modifiers are MK_SHIFT | MK_CONTROL | MK_ALT.
//
// Nothing here waits for real time. When a message loop has nothing to do, it calls the idle
// hook, which may inject input or move the clock on; with no hook, or when the hook returns
// false, the loop reports a deadlock on stderr and GetMessage returns FALSE (as for WM_QUIT),
// so a test fails instead of hanging.
#pragma once

#include <cstdint>
#include <functional>

#include "win/Types.h"
#include "win/gdi/Surface.h"

// Starts (or restarts) the layer on the headless backend with an empty screen of the given
// size: every window, class, timer and queued message of a previous run is gone, the virtual
// clock reads 0 ms and the epoch is the real time (or the one set with HeadlessSetEpoch).
void HeadlessStart(int width = 1024, int height = 768);
void HeadlessSetEpoch(int64_t secondsSince1970);

// The virtual clock.
void HeadlessAdvance(uint32_t ms);
// Moves the clock to the next timer that is due, if any within `limitMs`; returns whether one
// was found.
bool HeadlessAdvanceToNextTimer(uint32_t limitMs = UINT32_MAX);
// Runs the message loop (dispatching everything) for `ms` of virtual time, jumping from timer
// to timer; returns false if WM_QUIT ended it early.
bool HeadlessRunFor(uint32_t ms);
// Dispatches every message that is waiting, painting included, without moving the clock;
// returns false if WM_QUIT was taken.
bool HeadlessPump();

// Scripted input; the events are queued and handled by the next message loop.
void HeadlessMouseMove(int x, int y, WPARAM modifiers = 0);
void HeadlessMouseDown(int x, int y, int button = 1, WPARAM modifiers = 0);
void HeadlessMouseUp(int x, int y, int button = 1, WPARAM modifiers = 0);
void HeadlessClick(int x, int y, int button = 1, WPARAM modifiers = 0);
void HeadlessDoubleClick(int x, int y, int button = 1, WPARAM modifiers = 0);
// A key pressed and released; TranslateMessage makes its WM_CHAR.
void HeadlessKey(int virtualKey, WPARAM modifiers = 0);
void HeadlessText(const char* text);

// Called when a loop has nothing to do; returns whether it did something (injected input,
// moved the clock). An empty function removes the hook.
void HeadlessSetIdleHook(std::function<bool()> hook);
// Called each time the layer shows the screen, with the composed screen as it is shown: what
// a person at a real display would see, picture by picture. An empty function removes it.
void HeadlessSetPresentHook(std::function<void(const Surface& screen)> hook);
// Whether a loop found nothing to do and nothing to wait for since HeadlessStart.
bool HeadlessDeadlocked();

// The composed screen, brought up to date.
const Surface& HeadlessScreen();
uint32_t ScreenPixel(int x, int y); // 0x00RRGGBB
// A copy of one window's backing surface (its client area alone if clientOnly).
Surface WindowSurfaceCopy(HWND window, bool clientOnly);
bool WriteScreenPng(const char* path);
// The area of the composed screen, in screen coordinates, children included; false when the
// area does not lie wholly on the screen or the file cannot be written.
bool WriteScreenAreaPng(RECT area, const char* path);
bool WriteWindowPng(HWND window, const char* path, bool clientOnly);
bool WriteSurfacePng(const Surface& surface, const char* path);
// The rectangle `area` of the surface (inside it), read in place.
bool WriteSurfaceAreaPng(const Surface& surface, RECT area, const char* path);
