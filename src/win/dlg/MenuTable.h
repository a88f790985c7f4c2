// The layer's menu objects, shared by the menu calls, the menu bar and the popup loop.
#pragma once

#include "win/Menus.h"

#include <string>
#include <vector>

// The dialog and menu managers' own names, kept apart from the program's.
namespace dlg {

struct MenuEntry {
    UINT flags = 0;   // MF_ flags, without MF_BYPOSITION
    WORD id = 0;      // command; 0 for popups and separators
    std::string text; // with "&" and "\t" as given
    HMENU popup = 0;  // the popup of an MF_POPUP entry
};

struct MenuRecord {
    bool inUse = false;
    std::vector<MenuEntry> entries;
};

// The menu behind a handle, or null for a handle that is no menu.
MenuRecord* FindMenu(HMENU menu);

// Where an item named by command or position lives: its menu and index there. By command
// the popups are searched too, depth first; the first match counts.
struct MenuPlace {
    MenuRecord* menu = nullptr;
    std::size_t index = 0;
};
MenuPlace FindMenuItem(HMENU menu, UINT item, UINT flags);

// The text before the "\t" and the accelerator label after it.
std::string MenuLabel(const std::string& text);
std::string MenuAccelLabel(const std::string& text);
// The mnemonic letter (after a single "&"), lower case; 0 when there is none.
char MenuMnemonic(const std::string& text);

// True when the entry with command `id` in `menu` or its popups is itself grayed or disabled.
// A grayed popup only keeps the user from opening it: the program grays the items whose
// keys must not act as well, so that a key may act while its popup cannot be opened.
bool IsCommandUnavailable(HMENU menu, WORD id);

// Puts the menu manager's painting and input handling into the window core's seam. Called
// by every entry point that makes or loads a menu; installing again is harmless.
void InstallMenuHooks();

} // namespace dlg
