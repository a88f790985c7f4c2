// The menu object: a list of entries, each an item with a command, a popup, or a separator.
//
// Menus live in a table of the layer; a handle is the slot number plus one, so 0 is none.
// Popups are menus of their own, owned by the entry that holds them: destroying a menu
// destroys its popups. A template becomes menus depth first (LoadMenuIndirect).
#include "win/dlg/MenuTable.h"

#include "win/Kernel.h"

#include <cctype>
#include <cstring>
#include <string>

using namespace dlg;

namespace {

// Either bit makes a command unavailable; EnableMenuItem replaces both together.
constexpr UINT kStateMask = MF_GRAYED | MF_DISABLED;
// The highest handle is then 0xFFFF, which fits the 16 bits that MakeEntry keeps of a popup's
// handle.
constexpr std::size_t kMaxMenus = 0xFFFF;

// The records move when the vector grows, so a MenuRecord pointer must not be kept across NewMenu.
std::vector<MenuRecord>& Menus() {
    static std::vector<MenuRecord> menus;
    return menus;
}

// The first free slot is taken before the table grows, so the handle of a destroyed menu can later
// name a new one. Returns 0 when the table is full.
HMENU NewMenu() {
    std::vector<MenuRecord>& menus = Menus();
    for (std::size_t i = 0; i < menus.size(); ++i) {
        if (!menus[i].inUse) {
            menus[i] = MenuRecord{true, {}};
            return static_cast<HMENU>(i + 1);
        }
    }
    if (menus.size() >= kMaxMenus) return 0;
    menus.push_back(MenuRecord{true, {}});
    return static_cast<HMENU>(menus.size());
}

// MF_BYPOSITION says how an item is looked up and is no property of the entry, so it is not
// stored. MF_POPUP decides whether the number is a menu handle or a command; a separator takes
// neither command nor text.
MenuEntry MakeEntry(UINT flags, UINT idOrPopup, const char* text) {
    MenuEntry entry;
    entry.flags = flags & ~(MF_BYPOSITION | MF_HILITE);
    if ((flags & MF_POPUP) != 0) {
        entry.popup = static_cast<HMENU>(idOrPopup & 0xFFFF);
    } else if ((flags & MF_SEPARATOR) == 0) {
        entry.id = static_cast<WORD>(idOrPopup & 0xFFFF);
    }
    if ((flags & MF_SEPARATOR) == 0 && text != nullptr) entry.text = text;
    return entry;
}

// Searches depth first in entry order, so the first of several entries with the same command wins.
// The place returned names the menu that directly holds the entry, which may be a popup far below
// `menu`. Popup entries never match by themselves.
MenuPlace FindByCommand(HMENU menu, UINT id, int depth) {
    MenuRecord* record = FindMenu(menu);
    // A popup that holds itself somewhere below would loop; menus are not nested that deep.
    constexpr int kMaxDepth = 16;
    if (record == nullptr || depth > kMaxDepth) return {};
    for (std::size_t i = 0; i < record->entries.size(); ++i) {
        const MenuEntry& entry = record->entries[i];
        if ((entry.flags & MF_POPUP) != 0) {
            MenuPlace inner = FindByCommand(entry.popup, id, depth + 1);
            if (inner.menu != nullptr) return inner;
        } else if ((entry.flags & MF_SEPARATOR) == 0 && entry.id == id) {
            return {record, i};
        }
    }
    return {};
}

// The menu takes its slot before its popups are built. Past the depth limit a popup is still made
// but stays empty, and with a full table the result is 0, which the parent stores as a handle that
// FindMenu does not resolve.
HMENU BuildMenu(const MenuItemTemplate* items, std::size_t count, int depth) {
    constexpr int kMaxDepth = 16;
    HMENU menu = NewMenu();
    if (menu == 0 || depth > kMaxDepth) return menu;
    for (std::size_t i = 0; i < count; ++i) {
        const MenuItemTemplate& item = items[i];
        UINT idOrPopup = item.id;
        if ((item.flags & MF_POPUP) != 0) idOrPopup = BuildMenu(item.items, item.count, depth + 1);
        // The table may have grown while the popup was built: look the record up again.
        FindMenu(menu)->entries.push_back(MakeEntry(item.flags, idOrPopup, item.text));
    }
    return menu;
}

} // namespace

// Gives null for 0, for a handle past the table and for a freed slot. The pointer holds only until
// a new menu is made.
MenuRecord* dlg::FindMenu(HMENU menu) {
    std::vector<MenuRecord>& menus = Menus();
    if (menu == 0 || menu > menus.size() || !menus[menu - 1].inUse) return nullptr;
    return &menus[menu - 1];
}

// A position counts only in `menu` itself, while a command is also sought in its popups. A popup
// entry can therefore be reached by position only.
MenuPlace dlg::FindMenuItem(HMENU menu, UINT item, UINT flags) {
    if ((flags & MF_BYPOSITION) != 0) {
        MenuRecord* record = FindMenu(menu);
        if (record == nullptr || item >= record->entries.size()) return {};
        return {record, item};
    }
    return FindByCommand(menu, item & 0xFFFF, 0);
}

// Without a tab, find gives npos and substr returns the whole text; "Open\tCtrl+O" gives "Open".
std::string dlg::MenuLabel(const std::string& text) {
    return text.substr(0, text.find('\t'));
}

std::string dlg::MenuAccelLabel(const std::string& text) {
    std::size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// A doubled ampersand stands for the character itself and is skipped as a pair: "R&&D &Tools"
// gives 't'. An ampersand at the very end has nothing after it and is not looked at. Returns 0 for
// no mnemonic.
char dlg::MenuMnemonic(const std::string& text) {
    std::string label = MenuLabel(text);
    for (std::size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&') continue;
        if (label[i + 1] != '&') {
            return static_cast<char>(std::tolower(static_cast<unsigned char>(label[i + 1])));
        }
        ++i;
    }
    return 0;
}

bool dlg::IsCommandUnavailable(HMENU menu, WORD id) {
    MenuRecord* record = FindMenu(menu);
    if (record == nullptr) return false;
    for (const MenuEntry& entry : record->entries) {
        if ((entry.flags & MF_POPUP) != 0) {
            // The popup is searched first because false from the recursive call could mean either
            // an available command or one that is not there.
            if (FindByCommand(entry.popup, id, 0).menu == nullptr) continue;
            return IsCommandUnavailable(entry.popup, id);
        }
        if ((entry.flags & MF_SEPARATOR) == 0 && entry.id == id) {
            return (entry.flags & kStateMask) != 0;
        }
    }
    return false;
}

HMENU CreateMenu() {
    return NewMenu();
}
// The table does not tell bars from popups: a menu becomes a popup when an entry with MF_POPUP
// holds its handle.
HMENU CreatePopupMenu() {
    return NewMenu();
}

HMENU LoadMenuIndirect(const MenuTemplate* menu) {
    if (menu == nullptr) return 0;
    return BuildMenu(menu->items, menu->count, 0);
}

// Each call builds new menus, even for a name loaded before. The hooks are installed before the
// name is checked, so a null name installs them too.
HMENU LoadMenu(HINSTANCE, const char* name) {
    InstallMenuHooks();
    if (name == nullptr) return 0;
    const void* data = FindTemplateResource(RT_MENU, name);
    return LoadMenuIndirect(static_cast<const MenuTemplate*>(data));
}

BOOL DestroyMenu(HMENU menu) {
    MenuRecord* record = FindMenu(menu);
    if (record == nullptr) return FALSE;
    // The entries are taken out and the slot freed before the popups are destroyed, so a popup
    // that leads back here finds no menu and the recursion ends.
    std::vector<MenuEntry> entries = std::move(record->entries);
    record->inUse = false;
    record->entries.clear();
    for (const MenuEntry& entry : entries) {
        if ((entry.flags & MF_POPUP) != 0) DestroyMenu(entry.popup);
    }
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    return FindMenu(menu) != nullptr ? TRUE : FALSE;
}

HMENU GetSubMenu(HMENU menu, int position) {
    MenuRecord* record = FindMenu(menu);
    if (record == nullptr || position < 0) return 0;
    std::size_t index = static_cast<std::size_t>(position);
    if (index >= record->entries.size()) return 0;
    const MenuEntry& entry = record->entries[index];
    return (entry.flags & MF_POPUP) != 0 ? entry.popup : HMENU{};
}

// -1 sets an unknown menu apart from an empty one, which gives 0; GetMenuState relies on it.
int GetMenuItemCount(HMENU menu) {
    MenuRecord* record = FindMenu(menu);
    return record == nullptr ? -1 : static_cast<int>(record->entries.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    MenuRecord* record = FindMenu(menu);
    if (record == nullptr || position < 0) return 0xFFFF;
    std::size_t index = static_cast<std::size_t>(position);
    if (index >= record->entries.size()) return 0xFFFF;
    const MenuEntry& entry = record->entries[index];
    return (entry.flags & MF_POPUP) != 0 ? 0xFFFF : entry.id;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
    MenuPlace place = FindMenuItem(menu, item, flags);
    if (buffer == nullptr || size <= 0) return 0;
    // Emptied before the result of the search is tested, so a missing item leaves an empty string.
    // Longer texts are cut: "Open" with size 4 gives "Ope" and returns 3.
    buffer[0] = '\0';
    if (place.menu == nullptr) return 0;
    const std::string& text = place.menu->entries[place.index].text;
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, const char* text) {
    MenuRecord* record = FindMenu(menu);
    if (record == nullptr) return FALSE;
    record->entries.push_back(MakeEntry(flags, idOrPopup, text));
    return TRUE;
}

// `flags` serves twice: MF_BYPOSITION says how to read `before`, the rest describes the new entry.
BOOL InsertMenu(HMENU menu, UINT before, UINT flags, UINT idOrPopup, const char* text) {
    MenuEntry entry = MakeEntry(flags, idOrPopup, text);
    if ((flags & MF_BYPOSITION) != 0) {
        MenuRecord* record = FindMenu(menu);
        if (record == nullptr) return FALSE;
        // A position past the end appends: 9 in a menu of 3 entries becomes 3.
        std::size_t at = std::min(static_cast<std::size_t>(before), record->entries.size());
        record->entries.insert(record->entries.begin() + static_cast<std::ptrdiff_t>(at), entry);
        return TRUE;
    }
    // By command, the new entry goes into whichever menu holds the command found, not necessarily
    // `menu`.
    MenuPlace place = FindMenuItem(menu, before, flags);
    if (place.menu == nullptr) return FALSE;
    place.menu->entries.insert(
        place.menu->entries.begin() + static_cast<std::ptrdiff_t>(place.index), entry);
    return TRUE;
}

// Only the entry goes; a popup it held stays in the table and its handle remains valid, unlike
// with DeleteMenu.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) {
    MenuPlace place = FindMenuItem(menu, item, flags);
    if (place.menu == nullptr) return FALSE;
    place.menu->entries.erase(place.menu->entries.begin() +
                              static_cast<std::ptrdiff_t>(place.index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) {
    MenuPlace place = FindMenuItem(menu, item, flags);
    if (place.menu == nullptr) return FALSE;
    // Copied because the erase in RemoveMenu shifts the entries, and the popup's handle is still
    // needed afterwards.
    MenuEntry entry = place.menu->entries[place.index];
    RemoveMenu(menu, item, flags);
    if ((entry.flags & MF_POPUP) != 0) DestroyMenu(entry.popup);
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT idOrPopup, const char* text) {
    MenuPlace place = FindMenuItem(menu, item, flags);
    if (place.menu == nullptr) return FALSE;
    // The whole entry is replaced, so a check mark or grayed state not given again in `flags` is
    // lost, and so is the text when `text` is null.
    place.menu->entries[place.index] = MakeEntry(flags, idOrPopup, text);
    return TRUE;
}

// Only the MF_CHECKED bit of `flags` counts besides the lookup, and the other states stay. Returns
// the earlier bit.
UINT CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuPlace place = FindMenuItem(menu, item, flags);
    if (place.menu == nullptr) return MENU_NOT_FOUND;
    UINT& state = place.menu->entries[place.index].flags;
    UINT before = state & MF_CHECKED;
    state = (state & ~MF_CHECKED) | (flags & MF_CHECKED);
    return before;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuPlace place = FindMenuItem(menu, item, flags);
    if (place.menu == nullptr) return MENU_NOT_FOUND;
    UINT& state = place.menu->entries[place.index].flags;
    UINT before = state & kStateMask;
    // Both bits are cleared before the new ones are set, so MF_ENABLED, which is 0, makes a grayed
    // or disabled item available again.
    state = (state & ~kStateMask) | (flags & kStateMask);
    return before;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuPlace place = FindMenuItem(menu, item, flags);
    if (place.menu == nullptr) return MENU_NOT_FOUND;
    const MenuEntry& entry = place.menu->entries[place.index];
    if ((entry.flags & MF_POPUP) != 0) {
        int count = GetMenuItemCount(entry.popup);
        UINT items = count < 0 ? 0 : static_cast<UINT>(count & 0xFF);
        // A popup reports its item count in the high byte: 3 items with only MF_POPUP (0x10) set
        // give 0x0310. The count keeps 8 bits, and a popup no longer in the table counts as 0.
        return (items << 8) | (entry.flags & 0xFF);
    }
    return entry.flags;
}
