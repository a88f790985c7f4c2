// Accelerator tables: loading a registered table and turning key messages into commands.
//
// A character entry matches WM_CHAR (and with FALT, WM_SYSCHAR) with its character code:
// Ctrl+W arrives as the character 23, so the table names the code, not the keys. A
// virtual-key entry matches WM_KEYDOWN (with FALT, WM_SYSKEYDOWN) with that key when Shift,
// Ctrl and Alt are down exactly as its flags say.
#include "win/Kernel.h"
#include "win/User.h"
#include "win/dlg/MenuTable.h"

#include <vector>

using namespace dlg;

namespace {

std::vector<const AcceleratorTemplate*>& Tables() {
    static std::vector<const AcceleratorTemplate*> tables;
    return tables;
}

const AcceleratorTemplate* FindTable(HACCEL table) {
    if (table == 0 || table > Tables().size()) return nullptr;
    return Tables()[table - 1];
}

bool Down(int key) {
    return GetKeyState(key) < 0;
}

bool ModifiersMatch(BYTE flags) {
    return Down(VK_SHIFT) == ((flags & FSHIFT) != 0) &&
           Down(VK_CONTROL) == ((flags & FCONTROL) != 0) && Down(VK_MENU) == ((flags & FALT) != 0);
}

bool Matches(const ACCEL& entry, const MSG& msg) {
    bool alt = (entry.fVirt & FALT) != 0;
    if ((entry.fVirt & FVIRTKEY) != 0) {
        UINT wanted = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        if (msg.message != wanted && !(alt && msg.message == WM_KEYDOWN)) return false;
        return msg.wParam == entry.key && ModifiersMatch(entry.fVirt);
    }
    UINT wanted = alt ? WM_SYSCHAR : WM_CHAR;
    return msg.message == wanted && msg.wParam == entry.key;
}

} // namespace

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
    InstallMenuHooks();
    const void* data = FindTemplateResource(RT_ACCELERATOR, name);
    if (data == nullptr) return 0;
    const AcceleratorTemplate* table = static_cast<const AcceleratorTemplate*>(data);
    std::vector<const AcceleratorTemplate*>& tables = Tables();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (tables[i] == table) return static_cast<HACCEL>(i + 1);
    }
    constexpr std::size_t kMaxTables = 0xFFFF;
    if (tables.size() >= kMaxTables) return 0;
    tables.push_back(table);
    return static_cast<HACCEL>(tables.size());
}

int TranslateAccelerator(HWND window, HACCEL table, const MSG* msg) {
    const AcceleratorTemplate* accelerators = FindTable(table);
    if (accelerators == nullptr || msg == nullptr || !IsWindow(window)) return 0;
    for (std::size_t i = 0; i < accelerators->count; ++i) {
        const ACCEL& entry = accelerators->entries[i];
        if (!Matches(entry, *msg)) continue;
        if (!IsWindowEnabled(window)) return 0;
        if (IsCommandUnavailable(GetMenu(window), entry.cmd)) return 1;
        SendMessage(window, WM_COMMAND, entry.cmd, MAKELONG(0, 1));
        return 1;
    }
    return 0;
}
