// The list box's items: the LB_ messages by which the program fills, reads and selects it,
// and the scroll bar kept in step with them. These send no notifications: only what the
// user does is reported to the parent.
#include "win/dlg/ListBoxState.h"

#include "win/Files.h"
#include "win/dlg/DirListing.h"
#include "win/user/WindowSlots.h"

#include <algorithm>
#include <cctype>

namespace dlg::listbox {

namespace {

// Whole catalogues are listed; the limit only keeps a list from growing without end. The
// messages that carry a position in wParam reach the first 32,767 items; LB_ADDSTRING and
// LB_INSERTSTRING return, and LB_SETSEL takes, positions beyond, as GetListBoxText does.
constexpr int kMaxItems = 1 << 20;
// The scroll bar's positions are 16-bit.
constexpr int kMaxScrollPosition = 0x7FFF;

// `lowered` is the text lower-cased when the caller has it already (a sorted list's key).
int InsertAt(HWND window, int at, const char* text, std::string lowered = {}) {
    ListState& s = StateOf(window);
    if (Count(s) >= kMaxItems) return LB_ERRSPACE;
    at = std::clamp(at, 0, Count(s));
    ListItem item{text != nullptr ? text : "", false};
    if (lowered.empty())
        s.items.insert(at, std::move(item));
    else
        s.items.insert(at, std::move(item), std::move(lowered));
    if (s.current >= at) ++s.current;
    if (s.caret >= at && Count(s) > 1) ++s.caret;
    Redraw(window);
    return at;
}

// The pointer leads into the items vector and holds only until an item is inserted or deleted;
// null means a position out of range, -1 included.
const ListItem* ItemAt(HWND window, WPARAM wParam) {
    ListState& s = StateOf(window);
    int at = Index(wParam);
    if (at < 0 || at >= Count(s)) return nullptr;
    return &s.items[static_cast<std::size_t>(at)];
}

} // namespace

ListState& StateOf(HWND window) {
    return SlotOf<ListState>(window);
}

void ResetState(HWND window) {
    ResetSlot<ListState>(window);
}

int Count(const ListState& s) {
    return s.items.size();
}

bool IsMulti(HWND window) {
    return (WindowStyle(window) & LBS_MULTIPLESEL) != 0;
}

bool Notifies(HWND window) {
    return (WindowStyle(window) & LBS_NOTIFY) != 0;
}

// Bits above the low 16 are dropped and the rest is read as signed: 0xFFFF gives -1, 0x10002 gives
// 2.
int Index(WPARAM wParam) {
    return static_cast<int16_t>(wParam);
}

int ItemHeight() {
    return SystemFontCell().height;
}

// A row cut off at the bottom does not count: 100 pixels at 16 a line give 6.
int VisibleRows(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return std::max(1, (client.bottom - client.top) / ItemHeight());
}

std::string Lower(const std::string& text) {
    return LowerText(text);
}

// Whether the scroll bar shows, its range and position, after any change of the items.
int ScrollRangeFor(int maxTop) {
    return std::min(std::max(maxTop, 1), kMaxScrollPosition);
}

int ScrollPositionFor(int top, int maxTop) {
    if (maxTop <= kMaxScrollPosition) return top;
    return static_cast<int>(int64_t{top} * kMaxScrollPosition / maxTop);
}

int TopForScrollPosition(int position, int maxTop) {
    if (maxTop <= kMaxScrollPosition) return position;
    return static_cast<int>(int64_t{position} * maxTop / kMaxScrollPosition);
}

// Only what changed is set: a list being filled item by item changes the range each time
// but the shown state once.
void UpdateScrollBar(HWND window) {
    ListState& s = StateOf(window);
    if (s.scrollBar == 0) return;
    int rows = VisibleRows(window);
    int maxTop = std::max(0, Count(s) - rows);
    s.top = std::clamp(s.top, 0, maxTop);
    bool needed = Count(s) > rows;
    const bool shown = IsWindowVisible(s.scrollBar) != FALSE;
    if (needed != shown) ShowWindow(s.scrollBar, needed ? SW_SHOWNA : SW_HIDE);
    const int range = ScrollRangeFor(maxTop);
    int low = 0, high = 0;
    GetScrollRange(s.scrollBar, SB_CTL, &low, &high);
    if (low != 0 || high != range) SetScrollRange(s.scrollBar, SB_CTL, 0, range, FALSE);
    const int position = ScrollPositionFor(s.top, maxTop);
    if (GetScrollPos(s.scrollBar, SB_CTL) != position || low != 0 || high != range)
        SetScrollPos(s.scrollBar, SB_CTL, position, TRUE);
}

void Redraw(HWND window) {
    if (!StateOf(window).redraw) return;
    UpdateScrollBar(window);
    InvalidateRect(window, nullptr, FALSE);
}

// Moves top by the least that brings the item into view: with 4 rows and top 0, item 5 gives top
// 2. It paints nothing, so a Redraw has to follow.
void ScrollToShow(HWND window, int index) {
    ListState& s = StateOf(window);
    int rows = VisibleRows(window);
    if (index < s.top) s.top = index;
    if (index >= s.top + rows) s.top = index - rows + 1;
    if (s.top < 0) s.top = 0;
}

// A sorted list keeps the order of the lower-cased texts; an equal text goes after the ones
// already there.
LRESULT AddString(HWND window, LPARAM lParam) {
    const char* text = static_cast<const char*>(LParamToPointer(lParam));
    ListState& s = StateOf(window);
    if ((WindowStyle(window) & LBS_SORT) == 0) return InsertAt(window, Count(s), text);
    std::string lowered = Lower(text != nullptr ? text : "");
    const int at = s.items.SortedPosition(lowered);
    return InsertAt(window, at, text, std::move(lowered));
}

LRESULT InsertString(HWND window, WPARAM wParam, LPARAM lParam) {
    int at = Index(wParam);
    ListState& s = StateOf(window);
    // A negative position appends, as does the count itself; anything beyond is refused, not
    // clamped. LBS_SORT plays no part here.
    if (at < 0) at = Count(s);
    if (at > Count(s)) return LB_ERR;
    return InsertAt(window, at, static_cast<const char*>(LParamToPointer(lParam)));
}

LRESULT DeleteString(HWND window, WPARAM wParam) {
    ListState& s = StateOf(window);
    int at = Index(wParam);
    if (at < 0 || at >= Count(s)) return LB_ERR;
    s.items.erase(at);
    if (s.current == at) s.current = -1;
    if (s.current > at) --s.current;
    if (s.caret > at || s.caret >= Count(s)) s.caret = std::max(0, s.caret - 1);
    Redraw(window);
    return Count(s);
}

LRESULT ResetContent(HWND window) {
    ListState& s = StateOf(window);
    s.items.clear();
    s.top = s.caret = 0;
    s.current = -1;
    Redraw(window);
    return 0;
}

LRESULT GetText(HWND window, WPARAM wParam, LPARAM lParam) {
    const ListItem* item = ItemAt(window, wParam);
    char* buffer = static_cast<char*>(LParamToPointer(lParam));
    if (item == nullptr || buffer == nullptr) return LB_ERR;
    // The copy adds no terminator and the buffer's size is unknown here: the caller must provide
    // GetTextLen plus one bytes.
    item->text.copy(buffer, item->text.size());
    buffer[item->text.size()] = '\0';
    return static_cast<LRESULT>(item->text.size());
}

LRESULT GetTextLen(HWND window, WPARAM wParam) {
    const ListItem* item = ItemAt(window, wParam);
    return item == nullptr ? LB_ERR : static_cast<LRESULT>(item->text.size());
}

LRESULT SetSel(HWND window, WPARAM on, LPARAM lParam) {
    ListState& s = StateOf(window);
    if (!IsMulti(window)) return LB_ERR;
    // -1 (also as the 16-bit 0xFFFF) for every item, else the position, beyond 16 bits too.
    const bool all = lParam == -1 || lParam == 0xFFFF;
    int at = static_cast<int>(lParam);
    if (all) {
        s.items.ForEach([on](ListItem& item) { item.selected = on != 0; });
    } else {
        if (at < 0 || at >= Count(s)) return LB_ERR;
        s.items[static_cast<std::size_t>(at)].selected = on != 0;
    }
    Redraw(window);
    return 0;
}

LRESULT GetSel(HWND window, WPARAM wParam) {
    const ListItem* item = ItemAt(window, wParam);
    if (item == nullptr) return LB_ERR;
    if (IsMulti(window)) return item->selected ? 1 : 0;
    return Index(wParam) == StateOf(window).current ? 1 : 0;
}

LRESULT GetSelCount(HWND window) {
    if (!IsMulti(window)) return LB_ERR;
    const ListState& s = StateOf(window);
    LRESULT count = 0;
    s.items.ForEach([&count](const ListItem& item) { count += item.selected ? 1 : 0; });
    return count;
}

LRESULT GetSelItems(HWND window, WPARAM most, LPARAM lParam) {
    if (!IsMulti(window)) return LB_ERR;
    int16_t* out = static_cast<int16_t*>(LParamToPointer(lParam));
    if (out == nullptr) return LB_ERR;
    const ListState& s = StateOf(window);
    // The positions are 16-bit: selected items beyond them are not listed (GetListBoxSel
    // reaches them).
    const int reachable = std::min(Count(s), 0x8000);
    int n = 0;
    for (int i = 0; i < reachable && n < static_cast<int>(most); ++i) {
        if (s.items[static_cast<std::size_t>(i)].selected) out[n++] = static_cast<int16_t>(i);
    }
    return n;
}

LRESULT SetCurSel(HWND window, WPARAM wParam) {
    ListState& s = StateOf(window);
    if (IsMulti(window)) return LB_ERR;
    int at = Index(wParam);
    if (at < 0 || at >= Count(s)) {
        // Passing -1 is how a selection is cleared, so LB_ERR comes back although the change was
        // made.
        s.current = -1;
        Redraw(window);
        return LB_ERR;
    }
    s.current = s.caret = at;
    ScrollToShow(window, at);
    Redraw(window);
    return at;
}

LRESULT GetCurSel(HWND window) {
    const ListState& s = StateOf(window);
    // With multiple selection the caret's position is the answer, whether or not that item is
    // selected.
    if (IsMulti(window)) return Count(s) == 0 ? LB_ERR : s.caret;
    return s.current;
}

LRESULT FindString(HWND window, WPARAM wParam, LPARAM lParam) {
    const char* text = static_cast<const char*>(LParamToPointer(lParam));
    return FindPrefix(window, Index(wParam), text);
}

LRESULT FindPrefix(HWND window, int start, const char* text) {
    const ListState& s = StateOf(window);
    if (text == nullptr || Count(s) == 0) return LB_ERR;
    std::string prefix = Lower(text);
    for (int k = 1; k <= Count(s); ++k) {
        int i = ((start < 0 ? -1 : start) + k) % Count(s);
        if (Lower(s.items[static_cast<std::size_t>(i)].text).rfind(prefix, 0) == 0) return i;
    }
    return LB_ERR;
}

LRESULT SelectString(HWND window, WPARAM wParam, LPARAM lParam) {
    LRESULT found = FindString(window, wParam, lParam);
    if (found < 0) return LB_ERR;
    if (IsMulti(window)) {
        StateOf(window).items[static_cast<std::size_t>(found)].selected = true;
        Redraw(window);
        return found;
    }
    return SetCurSel(window, static_cast<WPARAM>(found));
}

LRESULT Dir(HWND window, WPARAM attributes, LPARAM lParam) {
    const char* pattern = static_cast<const char*>(LParamToPointer(lParam));
    LRESULT last = LB_ERR;
    for (const std::string& name :
         ListDirectoryEntries(pattern != nullptr ? pattern : "*", attributes)) {
        // The result is where the last name went in, which in a sorted list need not be the
        // highest position; with no names it stays LB_ERR.
        last = AddString(window, PointerToLParam(name.c_str()));
    }
    return last;
}

LRESULT SetTopIndex(HWND window, WPARAM wParam) {
    ListState& s = StateOf(window);
    int at = Index(wParam);
    // Position 0 is accepted even for an empty list. With a scroll bar, Redraw may still lower
    // top: of 10 items in 4 rows, asking for 8 shows from 6.
    if (at < 0 || at >= std::max(1, Count(s))) return LB_ERR;
    s.top = at;
    Redraw(window);
    return 0;
}

LRESULT SetCaretIndex(HWND window, WPARAM wParam) {
    ListState& s = StateOf(window);
    int at = Index(wParam);
    if (at < 0 || at >= Count(s)) return LB_ERR;
    s.caret = at;
    ScrollToShow(window, at);
    Redraw(window);
    return 0;
}

} // namespace dlg::listbox

namespace {

// The item at a position that wParam cannot carry, read from the list's record; null for a
// window that is no list box or a position that is not there.
const dlg::listbox::ListItem* FarItem(HWND list, int index) {
    const dlg::listbox::ListState* s = FindSlot<dlg::listbox::ListState>(list);
    if (s == nullptr || index < 0 || index >= s->items.size()) return nullptr;
    return &s->items[static_cast<std::size_t>(index)];
}

bool BeyondWParam(int index) {
    return index > 0x7FFF;
}

} // namespace

int GetListBoxText(HWND list, int index, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return LB_ERR;
    buffer[0] = '\0';
    if (BeyondWParam(index)) {
        const dlg::listbox::ListItem* item = FarItem(list, index);
        if (item == nullptr) return LB_ERR;
        const std::size_t n = std::min(item->text.size(), static_cast<std::size_t>(size - 1));
        item->text.copy(buffer, n);
        buffer[n] = '\0';
        return static_cast<int>(n);
    }
    LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index & 0xFFFF), 0);
    if (length < 0) return LB_ERR;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index & 0xFFFF),
                PointerToLParam(text.data()));
    std::size_t n = std::min(static_cast<std::size_t>(length), static_cast<std::size_t>(size - 1));
    text.copy(buffer, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int GetListBoxSel(HWND list, int index) {
    if (!BeyondWParam(index))
        return static_cast<int>(SendMessage(list, LB_GETSEL, static_cast<WPARAM>(index), 0));
    const dlg::listbox::ListItem* item = FarItem(list, index);
    if (item == nullptr) return LB_ERR;
    if ((GetWindowLong(list, GWL_STYLE) & LBS_MULTIPLESEL) != 0) return item->selected ? 1 : 0;
    return FindSlot<dlg::listbox::ListState>(list)->current == index ? 1 : 0;
}
