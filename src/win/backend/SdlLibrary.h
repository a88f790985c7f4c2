// SDL and the X client library, loaded when the sdl backend opens rather than when the program
// starts: a headless run (a snapshot, --help) then maps none of the fifty-odd libraries that
// Debian's SDL pulls in (X, sound, D-Bus), which would cost it some ten milliseconds and a few
// hundred page faults before it does anything.
//
// Each function the backend calls is a pointer of the same name and type in the table.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#define PELIK_SDL_FUNCTIONS(F)                                                                     \
    F(SDL_CreateRGBSurfaceWithFormatFrom)                                                          \
    F(SDL_CreateSystemCursor)                                                                      \
    F(SDL_CreateWindow)                                                                            \
    F(SDL_DestroyWindow)                                                                           \
    F(SDL_FreeCursor)                                                                              \
    F(SDL_FreeSurface)                                                                             \
    F(SDL_GetCurrentVideoDriver)                                                                   \
    F(SDL_GetDisplayDPI)                                                                           \
    F(SDL_GetDisplayUsableBounds)                                                                  \
    F(SDL_GetModState)                                                                             \
    F(SDL_GetTicks64)                                                                              \
    F(SDL_GetWindowBordersSize)                                                                    \
    F(SDL_GetWindowPosition)                                                                       \
    F(SDL_GetWindowSize)                                                                           \
    F(SDL_GetWindowSurface)                                                                        \
    F(SDL_GetWindowWMInfo)                                                                         \
    F(SDL_InitSubSystem)                                                                           \
    F(SDL_LockSurface)                                                                             \
    F(SDL_MapRGB)                                                                                  \
    F(SDL_PollEvent)                                                                               \
    F(SDL_QuitSubSystem)                                                                           \
    F(SDL_SetCursor)                                                                               \
    F(SDL_SetHint)                                                                                 \
    F(SDL_SetWindowIcon)                                                                           \
    F(SDL_SetWindowPosition)                                                                       \
    F(SDL_SetWindowSize)                                                                           \
    F(SDL_SetWindowTitle)                                                                          \
    F(SDL_StartTextInput)                                                                          \
    F(SDL_UnlockSurface)                                                                           \
    F(SDL_UpdateWindowSurfaceRects)                                                                \
    F(SDL_WaitEventTimeout)

#define PELIK_X11_FUNCTIONS(F) F(XOpenDisplay) F(XResourceManagerString) F(XCloseDisplay)

struct SdlLibrary {
#define PELIK_POINTER(name) decltype(&::name) name = nullptr;
    PELIK_SDL_FUNCTIONS(PELIK_POINTER)
    PELIK_X11_FUNCTIONS(PELIK_POINTER)
#undef PELIK_POINTER
};

// Loads both libraries and every function the first time; null when one is missing (the
// backend then cannot open, and the program runs headless).
const SdlLibrary* LoadSdlLibrary();
