// The per-window records of the controls and the dialog manager, kept in the window record
// so that they are freed with it.
#include "win/user/WindowSlots.h"

#include <utility>

#include "win/user/WindowCore.h"

WindowSlotData* FindWindowSlot(HWND window, WindowSlotKey key) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return nullptr;
    for (auto& [slotKey, data] : w->slots)
        if (slotKey == key) return data.get();
    return nullptr;
}

WindowSlotData* PutWindowSlot(HWND window, WindowSlotKey key,
                              std::unique_ptr<WindowSlotData> data) {
    WindowRec* w = FindWindowRec(window);
    if (!w || !data) return nullptr;
    for (auto& [slotKey, held] : w->slots) {
        if (slotKey != key) continue;
        held = std::move(data);
        return held.get();
    }
    w->slots.emplace_back(key, std::move(data));
    return w->slots.back().second.get();
}

std::size_t LiveWindowSlots() {
    std::size_t count = 0;
    for (const auto& w : Layer().windows)
        if (w) count += w->slots.size();
    return count;
}
