// What the controls and the dialog manager keep about a window beside the core's own record:
// a button's check, an edit's text, a list box's items, a dialog's procedure.
//
// Each window has at most one record of each type, made on first use and freed by the core
// with the window itself (after WM_NCDESTROY, or when the layer restarts). A handle that
// names a window again later therefore starts with no record, whatever its last window kept,
// and nothing outlives its window when a procedure never sees WM_NCDESTROY.
#pragma once

#include <cstddef>
#include <memory>

#include "win/Types.h"

// A record as the core holds it; the typed calls below wrap the program's own type in one.
struct WindowSlotData {
    virtual ~WindowSlotData() = default;
};
using WindowSlotKey = const void*;

// The window's record under `key`; nullptr when it has none or no window has the handle.
WindowSlotData* FindWindowSlot(HWND window, WindowSlotKey key);
// Gives the window `data` under `key`, in place of any record there (which is freed);
// nullptr (and `data` freed) when no window has the handle.
WindowSlotData* PutWindowSlot(HWND window, WindowSlotKey key,
                              std::unique_ptr<WindowSlotData> data);

// How many records all windows hold together: what a check that nothing outlives its window
// counts.
std::size_t LiveWindowSlots();

namespace window_slot {

template <typename T>
struct Holder final : WindowSlotData {
    T value{};
};

// One key per record type: the address of this type's own variable.
template <typename T>
inline constexpr char kKey = 0;

template <typename T>
WindowSlotKey KeyOf() {
    return &kKey<T>;
}

// What a call about a handle that names no window gets: a blank record of no window, so
// that a procedure still running after its window went writes where nothing reads it.
template <typename T>
T& Nowhere() {
    static T blank;
    blank = T{};
    return blank;
}

} // namespace window_slot

// The window's T; nullptr when it has none (or there is no such window).
template <typename T>
T* FindSlot(HWND window) {
    auto* held = static_cast<window_slot::Holder<T>*>(
        FindWindowSlot(window, window_slot::KeyOf<T>()));
    return held == nullptr ? nullptr : &held->value;
}

// A fresh T for the window, in place of the one it had (at the same address).
template <typename T>
T& ResetSlot(HWND window) {
    if (T* found = FindSlot<T>(window)) {
        *found = T{};
        return *found;
    }
    auto* held = static_cast<window_slot::Holder<T>*>(PutWindowSlot(
        window, window_slot::KeyOf<T>(), std::make_unique<window_slot::Holder<T>>()));
    return held == nullptr ? window_slot::Nowhere<T>() : held->value;
}

// The window's T, made fresh when it has none yet.
template <typename T>
T& SlotOf(HWND window) {
    if (T* found = FindSlot<T>(window)) return *found;
    return ResetSlot<T>(window);
}
