// Menus and accelerators of the window layer.
//
// A menu is written as C++ data (MenuItemTemplate arrays, built with MenuItem, MenuPopup and
// MenuSeparator), registered under a name with the layer's resources and loaded with
// LoadMenu; or built at run time with CreateMenu and AppendMenu. A window's menu is drawn
// as the menu bar in its non-client area. Popups open by mouse (a click on the bar) and by
// keyboard (Alt or F10 enters the bar, Alt+mnemonic opens a popup at once); choosing an
// item, or a command that sits on the bar itself, sends WM_COMMAND with its id to the
// window. Grayed and disabled items and popups cannot be chosen or opened.
//
// An accelerator table is an array of ACCEL entries, registered by name and loaded with
// LoadAccelerators; TranslateAccelerator turns a matching key message into WM_COMMAND.
//
// Start reading at src/win/dlg/Menu.cpp (the menu object), then MenuBar.cpp (drawing and
// hit testing), MenuTracking.cpp (the popup loop) and Accelerators.cpp.
#pragma once

#include "win/Types.h"

#include <cstddef>

// Item flags (AppendMenu, InsertMenu, ModifyMenu, templates) and how an item is named.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;   // shown gray, cannot be chosen
constexpr UINT MF_DISABLED = 0x0002; // shown normally, cannot be chosen
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_HELP = 0x4000; // on the bar: this and the following items at its right end

// What GetMenuState, CheckMenuItem and EnableMenuItem give for an item that is not there.
constexpr UINT MENU_NOT_FOUND = 0xFFFFFFFF;

// One entry of a menu template. A popup lists its own entries.
struct MenuItemTemplate {
    UINT flags;                    // MF_ flags: MF_POPUP, MF_SEPARATOR, MF_GRAYED, ...
    WORD id;                       // command of an item; 0 for popups and separators
    const char* text;              // "&" marks the mnemonic, "\t" the accelerator label
    const MenuItemTemplate* items; // a popup's entries
    std::size_t count;             // number of them
};

// A menu bar as data: its entries, popups and commands on the bar alike.
struct MenuTemplate {
    const MenuItemTemplate* items;
    std::size_t count;
};

constexpr MenuItemTemplate MenuItem(WORD id, const char* text, UINT flags = 0) {
    return {flags & ~MF_POPUP, id, text, nullptr, 0};
}
constexpr MenuItemTemplate MenuSeparator() {
    return {MF_SEPARATOR, 0, "", nullptr, 0};
}
template <std::size_t N>
constexpr MenuItemTemplate MenuPopup(const char* text, const MenuItemTemplate (&items)[N],
                                     UINT flags = 0) {
    return {flags | MF_POPUP, 0, text, items, N};
}
template <std::size_t N> constexpr MenuTemplate MenuBarOf(const MenuItemTemplate (&items)[N]) {
    return {items, N};
}

// Templates are registered with the layer's resources, as
// RegisterTemplateResource(RT_MENU, "PELIK", &menu), and loaded by LoadMenu under that name.

// Menu objects.
HMENU CreateMenu();      // an empty menu bar
HMENU CreatePopupMenu(); // an empty popup
HMENU LoadMenu(HINSTANCE instance, const char* name);
HMENU LoadMenuIndirect(const MenuTemplate* menu);
BOOL DestroyMenu(HMENU menu); // with its popups
BOOL IsMenu(HMENU menu);
HMENU GetMenu(HWND window);
// Gives the window a menu bar (0: none) and lays out its non-client area again.
BOOL SetMenu(HWND window, HMENU menu);
void DrawMenuBar(HWND window);
HMENU GetSubMenu(HMENU menu, int position);   // 0 when the item there is no popup
int GetMenuItemCount(HMENU menu);             // -1 for a handle that is no menu
UINT GetMenuItemID(HMENU menu, int position); // 0xFFFF for a popup or nothing
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);

// Adds an item: `idOrPopup` is the command, or with MF_POPUP the popup's handle.
BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text);
// Inserts before the item `before` (by command or position as `flags` says); a position past
// the end appends.
BOOL InsertMenu(HMENU menu, UINT before, UINT flags, UINT idOrPopup, const char* text);
BOOL DeleteMenu(HMENU menu, UINT item, UINT flags); // destroys a popup it removes
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags); // keeps it
BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT idOrPopup, const char* text);

// Sets MF_CHECKED or MF_UNCHECKED; returns the earlier one, or MENU_NOT_FOUND.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags);
// Sets MF_ENABLED, MF_GRAYED or MF_DISABLED; returns the earlier one, or MENU_NOT_FOUND.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
// The item's MF_ flags; for a popup the number of its items in the high byte. MENU_NOT_FOUND
// when there is no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);

// Accelerators.
constexpr BYTE FVIRTKEY = 0x01; // `key` is a virtual key of WM_KEYDOWN, else a character code
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;   // virtual keys: Shift must be down (else up)
constexpr BYTE FCONTROL = 0x08; // virtual keys: Ctrl must be down (else up)
constexpr BYTE FALT = 0x10;     // Alt must be down (else up)

struct ACCEL {
    BYTE fVirt; // FVIRTKEY, FSHIFT, FCONTROL, FALT
    WORD key;   // character code (Ctrl+W is 23) or virtual key
    WORD cmd;   // command sent as WM_COMMAND
};

struct AcceleratorTemplate {
    const ACCEL* entries;
    std::size_t count;
};
template <std::size_t N> constexpr AcceleratorTemplate AcceleratorsOf(const ACCEL (&entries)[N]) {
    return {entries, N};
}

// Tables are registered as RegisterTemplateResource(RT_ACCELERATOR, name, &table).
HACCEL LoadAccelerators(HINSTANCE instance, const char* name);
// When `msg` is a key message that matches an entry, sends WM_COMMAND (wParam the command,
// HIWORD(lParam) 1) to `window` and returns nonzero. A command whose item in the window's
// menu is grayed or disabled, or sits in a grayed popup, is not sent, but the key is still
// taken (nonzero): the user sees that the command is not available now.
int TranslateAccelerator(HWND window, HACCEL table, const MSG* msg);
