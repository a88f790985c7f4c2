// The window system's KERNEL services (besides movable memory, which is Memory.h): the layer's
// clock, profile strings, resources, procedure instances and the program's arguments.
//
// Resources are not linked into an executable file here: the program's resource files
// register them at start-up with the Register* calls below, and the loading calls that the
// program makes (FindResource, LoadString, LoadBitmap, ...) find them.
// Registered data is kept in place (the caller's data must live as long as the program) and
// is handed out in place, never copied. Names are matched case-insensitively; a name made by
// MAKEINTRESOURCE(id), or written "#id", is a number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "win/Types.h"

// Resource names and types that are numbers travel as small pointer values, below any real
// string's address, so that one argument carries either.
inline const char* MAKEINTRESOURCE(int id) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<uint16_t>(id)));
}
inline bool IS_INTRESOURCE(const char* name) {
    return reinterpret_cast<uintptr_t>(name) <= 0xFFFF;
}

inline const char* const RT_CURSOR = MAKEINTRESOURCE(1);
inline const char* const RT_BITMAP = MAKEINTRESOURCE(2);
inline const char* const RT_ICON = MAKEINTRESOURCE(3);
inline const char* const RT_MENU = MAKEINTRESOURCE(4);
inline const char* const RT_DIALOG = MAKEINTRESOURCE(5);
inline const char* const RT_STRING = MAKEINTRESOURCE(6);
inline const char* const RT_ACCELERATOR = MAKEINTRESOURCE(9);

inline const char* const IDC_ARROW = MAKEINTRESOURCE(32512);
inline const char* const IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const char* const IDC_WAIT = MAKEINTRESOURCE(32514);
inline const char* const IDC_CROSS = MAKEINTRESOURCE(32515);
inline const char* const IDI_APPLICATION = MAKEINTRESOURCE(32512);

// The layer's clock: milliseconds since the layer started (virtual on the headless backend).
DWORD GetTickCount();
DWORD GetCurrentTime();
// Seconds since 1970-01-01 00:00 UTC on the layer's clock: the real time on the sdl backend,
// the virtual clock on the headless one. The program's own time() reads this.
int64_t LayerTime();
// The same in milliseconds, for what follows the present moment closer than to the second.
int64_t LayerTimeMs();

// Profile strings of the user's INI file ($PELIK_PROFILE, else
// $XDG_CONFIG_HOME/pelik/pelik.ini, else ~/.config/pelik/pelik.ini).
// GetProfileString copies the value (or the default) cut to size - 1 characters and returns
// the number copied (size - 1 for a value that was cut, or that fills the buffer exactly);
// with a null key it lists the section's keys, each ended by a NUL.
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size);
int GetProfileInt(const char* section, const char* key, int defaultValue);
// Writes key=value; a null value deletes the key, a null key the whole section. The file is
// replaced atomically; FALSE (and the old file whole) when it cannot be written, or when the
// new text would be larger than the 1 MiB that a read takes.
BOOL WriteProfileString(const char* section, const char* key, const char* value);
// The file that the two calls use.
const char* ProfilePath();

// Registration of the program's resources.
void RegisterStringResource(UINT id, const char* text);
// A monochrome bitmap in CreateBitmap's layout: rows from the top, each padded to a whole
// number of 16-bit words, the leftmost pixel in the high bit, 1 for white.
void RegisterBitmapResource(const char* name, int width, int height, const uint8_t* bits);
// An icon: two monochrome masks in the bitmap layout. Drawn as (screen AND andBits) XOR
// xorBits.
void RegisterIconResource(const char* name, int width, int height, const uint8_t* andBits,
                          const uint8_t* xorBits);
void RegisterCustomResource(const char* name, const char* type, const void* data, DWORD size);
// Menus, accelerator tables and dialog templates, which the dialog manager interprets.
void RegisterTemplateResource(const char* type, const char* name, const void* data);
const void* FindTemplateResource(const char* type, const char* name);

// The resource calls of the program's loading code. LockResource returns the registered data
// in place.
HRSRC FindResource(HINSTANCE instance, const char* name, const char* type);
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
const void* LockResource(HGLOBAL resource);
BOOL UnlockResource(HGLOBAL resource);
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE instance, HRSRC resource);
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);
HICON LoadIcon(HINSTANCE instance, const char* name);
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
HCURSOR LoadCursor(HINSTANCE instance, const char* name);

// A procedure instance is the procedure itself on this platform (no data segment to load), so
// it keeps the procedure's own type and is called or handed on without a cast.
template <class Procedure>
requires std::is_function_v<std::remove_pointer_t<Procedure>>
constexpr Procedure MakeProcInstance(Procedure procedure, HINSTANCE) {
    return procedure;
}
template <class Procedure>
requires std::is_function_v<std::remove_pointer_t<Procedure>>
constexpr void FreeProcInstance(Procedure) {}

// The command-line arguments left after the layer took its own options (argv[0] first).
int LayerArgumentCount();
const char* const* LayerArguments();
