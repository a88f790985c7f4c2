// Working in a menu: the loop that runs while a popup is open or the bar is entered by
// keyboard.
//
// The loop takes every mouse and key message before it is dispatched. The mouse highlights
// the bar item or popup entry under it; a press outside the bar and the popup closes the
// menu; a release over an entry chooses it. The keyboard moves along the bar (Left, Right)
// and down the popup (Up, Down), opens with Down or Enter, chooses with Enter or an entry's
// mnemonic, and steps back with Escape. Grayed or disabled entries may be highlighted but
// neither chosen nor opened. A choice is posted to the window as WM_COMMAND once the menu
// has closed.
#include "win/dlg/Controls.h"
#include "win/dlg/MenuLayout.h"
#include "win/user/Hooks.h"

using namespace dlg;

namespace {

// Either flag alone makes an entry unavailable; code that tests this mask treats grayed and
// disabled alike.
constexpr UINT kUnavailable = MF_GRAYED | MF_DISABLED;

// Looked up from the handle on every call, so callers must expect null when the handle is no menu.
MenuRecord* BarMenu() {
    return FindMenu(Tracking().bar);
}
MenuRecord* PopupMenu() {
    return FindMenu(Tracking().popup);
}

int BarCount() {
    MenuRecord* bar = BarMenu();
    return bar == nullptr ? 0 : static_cast<int>(bar->entries.size());
}

// Null for an index out of range, which includes the -1 that stands for no highlight. The pointer
// goes into the entry vector, so it must not be used after anything that may change the menu.
const MenuEntry* BarEntry(int index) {
    MenuRecord* bar = BarMenu();
    if (bar == nullptr || index < 0 || index >= static_cast<int>(bar->entries.size())) {
        return nullptr;
    }
    return &bar->entries[static_cast<std::size_t>(index)];
}

const MenuEntry* PopupEntry(int index) {
    MenuRecord* popup = PopupMenu();
    if (popup == nullptr || index < 0 || index >= static_cast<int>(popup->entries.size())) {
        return nullptr;
    }
    return &popup->entries[static_cast<std::size_t>(index)];
}

// Accepts null, so a failed lookup can be passed straight in. Popup entries pass too; callers test
// MF_POPUP themselves.
bool Available(const MenuEntry* entry) {
    return entry != nullptr && (entry->flags & (kUnavailable | MF_SEPARATOR)) == 0;
}

void RedrawBar() {
    RedrawFrame(Tracking().window);
}

// Harmless when no popup is open. barItem is kept, so the bar highlight survives; the old layout
// stays behind but is not hit-tested while popupWindow is 0.
void ClosePopup() {
    MenuTracking& t = Tracking();
    if (t.popupWindow != 0) DestroyWindow(t.popupWindow);
    t.popupWindow = 0;
    t.popupOpen = false;
    t.popup = 0;
    t.popupItem = -1;
}

// Only records the choice. Setting done ends the loop, and RunMenu posts the command after
// clearing up.
void Choose(WORD id) {
    MenuTracking& t = Tracking();
    t.chosen = id;
    t.hasChoice = true;
    t.done = true;
}

void Leave() {
    Tracking().done = true;
}

// Finds the first entry from `from` in direction `step` that is no separator, wrapping round;
// grayed entries count, since they may be highlighted. Gives -1 for a missing or empty menu or one
// of separators alone.
int FirstAvailable(int from, int step) {
    MenuRecord* popup = PopupMenu();
    if (popup == nullptr || popup->entries.empty()) return -1;
    int n = static_cast<int>(popup->entries.size());
    for (int k = 0; k < n; ++k) {
        // The remainder of a negative number is negative in C++, hence the added n: with 5
        // entries, from -1 gives -1, then 4, the last entry; from 5 gives 0.
        int i = ((from + step * k) % n + n) % n;
        if ((popup->entries[static_cast<std::size_t>(i)].flags & MF_SEPARATOR) == 0) return i;
    }
    return -1;
}

// Opens the popup of the bar item `index`, if it is an available popup.
void OpenPopup(int index, bool highlightFirst) {
    MenuTracking& t = Tracking();
    const MenuEntry* entry = BarEntry(index);
    if (entry == nullptr || (entry->flags & MF_POPUP) == 0 || (entry->flags & kUnavailable) != 0) {
        return;
    }
    // Copied before the message is sent, because the window may change its menu while handling it
    // and leave `entry` dangling.
    HMENU popup = entry->popup;
    // Sent before the layout is measured, so that entries the window changes now are measured and
    // shown as changed.
    SendMessage(t.window, WM_INITMENUPOPUP, popup, MAKELONG(static_cast<WORD>(index), 0));
    t.popup = popup;
    t.layout = LayOutPopup(popup);
    std::vector<RECT> rects = MenuBarItemRects(t.window);
    if (static_cast<std::size_t>(index) >= rects.size()) return;
    int x = rects[static_cast<std::size_t>(index)].left;
    int y = rects[static_cast<std::size_t>(index)].bottom + 1;
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // Shifts a popup left when it would run off the screen: at x 500 and 200 wide on a 640 pixel
    // screen it moves to 440. One wider than the screen starts at 0.
    if (x + t.layout.width > screenWidth) x = std::max(0, screenWidth - t.layout.width);
    t.popupWindow = CreateWindow(kMenuPopupClass, "", WS_POPUP, x, y, t.layout.width,
                                 t.layout.height, t.window, 0, 0, nullptr);
    t.popupOpen = t.popupWindow != 0;
    // Set before the window is shown, so the first painting already has the highlight.
    t.popupItem = highlightFirst ? FirstAvailable(0, 1) : -1;
    if (t.popupWindow != 0) {
        ShowWindow(t.popupWindow, SW_SHOWNOACTIVATE);
        UpdateWindow(t.popupWindow);
    }
}

// Does nothing when the item is already selected and its popup is open or not wanted. Otherwise
// the old popup goes first, as OpenPopup overwrites its handle. An item whose popup cannot be
// opened is still highlighted.
void SelectBarItem(int index, bool open, bool highlightFirst) {
    MenuTracking& t = Tracking();
    if (index == t.barItem && (t.popupOpen || !open)) return;
    ClosePopup();
    t.barItem = index;
    RedrawBar();
    if (open) OpenPopup(index, highlightFirst);
}

void HighlightPopupItem(int index) {
    MenuTracking& t = Tracking();
    if (index == t.popupItem) return;
    t.popupItem = index;
    // No erasing is needed, since the popup's painting fills its whole client area first.
    if (t.popupWindow != 0) InvalidateRect(t.popupWindow, nullptr, FALSE);
}

int BarItemAt(POINT screen) {
    std::vector<RECT> rects = MenuBarItemRects(Tracking().window);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (PointIn(rects[i], screen)) return static_cast<int>(i);
    }
    return -1;
}

bool InPopup(POINT screen) {
    MenuTracking& t = Tracking();
    if (t.popupWindow == 0) return false;
    RECT frame;
    GetWindowRect(t.popupWindow, &frame);
    return PointIn(frame, screen);
}

// The layout's rectangles are in client pixels, so the point is converted first. Gives -1 on the
// popup's frame, which no item covers.
int PopupItemAt(POINT screen) {
    MenuTracking& t = Tracking();
    if (!InPopup(screen)) return -1;
    POINT client = screen;
    ScreenToClient(t.popupWindow, &client);
    for (std::size_t i = 0; i < t.layout.items.size(); ++i) {
        if (PointIn(t.layout.items[i], client)) return static_cast<int>(i);
    }
    return -1;
}

void ChooseBarItem(int index) {
    const MenuEntry* entry = BarEntry(index);
    if (entry == nullptr) return;
    if ((entry->flags & MF_POPUP) != 0) {
        SelectBarItem(index, true, true);
    } else if (Available(entry)) {
        Choose(entry->id);
    }
}

// An unavailable entry, a separator, a nested popup or index -1 is ignored, and the menu stays
// open.
void ChoosePopupItem(int index) {
    const MenuEntry* entry = PopupEntry(index);
    if (Available(entry) && (entry->flags & MF_POPUP) == 0) Choose(entry->id);
}

void MouseMoved(POINT screen) {
    MenuTracking& t = Tracking();
    int bar = BarItemAt(screen);
    // Passing over the bar switches items only with a popup open or a button held; otherwise a bar
    // entered by keyboard keeps its highlight.
    if (bar >= 0 && bar != t.barItem && (t.popupOpen || t.buttonDown)) {
        SelectBarItem(bar, true, false);
        return;
    }
    if (InPopup(screen)) HighlightPopupItem(PopupItemAt(screen));
}

void ButtonDown(POINT screen) {
    MenuTracking& t = Tracking();
    t.buttonDown = true;
    int bar = BarItemAt(screen);
    if (bar >= 0) {
        // A second press on the open item closes the menu. If the menu was entered by keyboard,
        // the press instead turns it into a mouse menu with the popup left open, and Escape then
        // leaves at once.
        if (bar == t.barItem && t.popupOpen && !t.keyboard) {
            Leave();
            return;
        }
        t.keyboard = false;
        SelectBarItem(bar, true, false);
        return;
    }
    // A press inside the popup waits for its release, which does the choosing.
    if (!InPopup(screen)) Leave();
}

void ButtonUp(POINT screen) {
    MenuTracking& t = Tracking();
    t.buttonDown = false;
    if (InPopup(screen)) {
        ChoosePopupItem(PopupItemAt(screen));
        return;
    }
    int bar = BarItemAt(screen);
    if (bar >= 0) {
        const MenuEntry* entry = BarEntry(bar);
        // Releasing over a popup's bar item leaves the menu open, so a plain click opens it. A
        // plain entry is chosen only if it is also the highlighted one.
        if (entry != nullptr && (entry->flags & MF_POPUP) == 0) {
            if (Available(entry) && bar == t.barItem) {
                Choose(entry->id);
            } else {
                Leave();
            }
        }
        return;
    }
    Leave();
}

void MoveAlongBar(int step) {
    MenuTracking& t = Tracking();
    int n = BarCount();
    if (n == 0) return;
    int next = ((t.barItem + step) % n + n) % n;
    // Carries the popup state along: an open popup is replaced by the neighbour's, a closed one
    // stays closed. With 4 items, Left from 0 gives -1, then 3.
    SelectBarItem(next, t.popupOpen, true);
}

void KeyDown(WPARAM key) {
    MenuTracking& t = Tracking();
    switch (key) {
    case VK_ESCAPE:
        // In keyboard mode the first Escape closes only the popup and keeps the bar item; the next
        // one leaves.
        if (t.popupOpen && t.keyboard) {
            ClosePopup();
            RedrawBar();
        } else {
            Leave();
        }
        break;
    case VK_LEFT: MoveAlongBar(-1); break;
    case VK_RIGHT: MoveAlongBar(1); break;
    case VK_DOWN:
        if (!t.popupOpen) {
            OpenPopup(t.barItem, true);
        } else {
            HighlightPopupItem(FirstAvailable(t.popupItem + 1, 1));
        }
        break;
    case VK_UP:
        if (t.popupOpen) {
            // With nothing highlighted the search starts at -1, which wraps to the last entry;
            // subtracting 1 from popupItem's -1 would skip that entry.
            HighlightPopupItem(FirstAvailable(t.popupItem < 0 ? -1 : t.popupItem - 1, -1));
        }
        break;
    case VK_RETURN:
        if (t.popupOpen && t.popupItem >= 0) {
            ChoosePopupItem(t.popupItem);
        } else if (!t.popupOpen) {
            ChooseBarItem(t.barItem);
        }
        break;
    case VK_MENU:
    case VK_F10: Leave(); break;
    default: break;
    }
}

char Lower(WPARAM code) {
    return static_cast<char>(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
}

void Character(WPARAM code) {
    MenuTracking& t = Tracking();
    // Control characters and the space are dropped without a beep. Codes above 0xFF must not reach
    // the cast to char: 0x100 would become 0 and match entries without a mnemonic.
    if (code > 0xFF || code <= ' ') return;
    char wanted = Lower(code);
    if (t.popupOpen) {
        MenuRecord* popup = PopupMenu();
        for (std::size_t i = 0; popup != nullptr && i < popup->entries.size(); ++i) {
            // The first match ends the search, even if it is grayed and so only gets highlighted.
            if (MenuMnemonic(popup->entries[i].text) != wanted) continue;
            HighlightPopupItem(static_cast<int>(i));
            ChoosePopupItem(static_cast<int>(i));
            return;
        }
        MessageBeep(0);
        return;
    }
    MenuRecord* bar = BarMenu();
    for (std::size_t i = 0; bar != nullptr && i < bar->entries.size(); ++i) {
        if (MenuMnemonic(bar->entries[i].text) != wanted) continue;
        t.barItem = -1;
        ChooseBarItem(static_cast<int>(i));
        return;
    }
    MessageBeep(0);
}

// The text of the keystroke that opened the menu, arriving after it: not a mnemonic.
bool IsOpeningLetter(WPARAM code) {
    char opening = Tracking().openingLetter;
    return opening != 0 && code <= 0xFF && Lower(code) == opening;
}

bool IsMouse(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) ||
           (m >= WM_NCMOUSEMOVE && m <= WM_NCRBUTTONDBLCLK);
}

// Returns true for mouse and key messages, even those it ignores, to keep them from the windows;
// others, such as painting, get false. Positions come from msg->pt, which is in screen pixels for
// client and frame messages alike.
bool MenuFilter(MSG* msg, void*) {
    UINT m = msg->message;
    if (IsMouse(m)) {
        switch (m) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE: MouseMoved(msg->pt); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
        case WM_NCRBUTTONDOWN: ButtonDown(msg->pt); break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_NCLBUTTONUP:
        case WM_NCRBUTTONUP: ButtonUp(msg->pt); break;
        default: break;
        }
        return true;
    }
    switch (m) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Any new key press ends the wait for the opening letter's text, so typing the same letter
        // again counts as a mnemonic.
        Tracking().openingLetter = 0;
        KeyDown(msg->wParam);
        // Letters become characters for the mnemonics; the keys handled above do not.
        if (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE) TranslateMessage(msg);
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        if (IsOpeningLetter(msg->wParam)) {
            // Swallowed once only.
            Tracking().openingLetter = 0;
        } else {
            Character(msg->wParam);
        }
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR: return true;
    default: return false;
    }
}

void RunMenu() {
    MenuTracking& t = Tracking();
    // Skipped when the choice was made, or the menu given up, before the loop began, as Alt with a
    // plain bar entry's letter can do.
    if (!t.done) RunModalLoop(&t.done, MenuFilter, nullptr);
    // Must come before the state is reset, which would lose the popup's window handle. Window and
    // choice are copied out for the same reason, and the bar is redrawn after the reset so that it
    // shows no highlight.
    ClosePopup();
    HWND window = t.window;
    bool hasChoice = t.hasChoice;
    WORD chosen = t.chosen;
    t = MenuTracking{};
    RedrawFrame(window);
    if (hasChoice) PostMessage(window, WM_COMMAND, chosen, 0);
}

bool Begin(HWND window, bool keyboard) {
    MenuTracking& t = Tracking();
    // One menu at a time: a nested call is refused and leaves the running state untouched. As
    // active is set before WM_INITMENU goes out, this also holds for calls made from its handler.
    if (t.active) return false;
    HMENU bar = GetWindowMenu(window);
    if (FindMenu(bar) == nullptr) return false;
    EnsureControlClasses();
    t = MenuTracking{};
    t.active = true;
    t.window = window;
    t.bar = bar;
    t.keyboard = keyboard;
    SendMessage(window, WM_INITMENU, bar, 0);
    return true;
}

} // namespace

MenuTracking& dlg::Tracking() {
    static MenuTracking tracking;
    return tracking;
}

void dlg::TrackMenuFromMouse(HWND window, POINT screen) {
    if (!Begin(window, false)) return;
    MenuTracking& t = Tracking();
    // The press that led here is already over, so it is recorded by hand; the loop will see its
    // release.
    t.buttonDown = true;
    int bar = BarItemAt(screen);
    if (bar < 0) {
        // Clears active again; otherwise Begin would refuse every later menu.
        t = MenuTracking{};
        return;
    }
    SelectBarItem(bar, true, false);
    RunMenu();
}

void dlg::TrackMenuFromKey(HWND window, WPARAM key) {
    if (!Begin(window, true)) return;
    MenuTracking& t = Tracking();
    if (key == 0) {
        SelectBarItem(0, false, false);
    } else {
        Character(key);
        // No item was selected for the letter, so the loop is skipped and RunMenu only clears up.
        if (!t.done && t.barItem < 0) Leave();
        // Set after Character has used the key, so that only a later text message for it is
        // swallowed.
        t.openingLetter = key <= 0xFF ? Lower(key) : 0;
    }
    RunMenu();
}
