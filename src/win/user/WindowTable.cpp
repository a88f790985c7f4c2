// The layer-wide state, the window table and the small shared helpers: rectangles, the
// tickets that carry pointers in an LPARAM and the numbers that stand for window procedures.
#include <algorithm>
#include <array>
#include <climits>

#include "win/user/WindowCore.h"

namespace {

// Handles 0 (none) and 1 (HWND_BOTTOM) are never windows.
constexpr HWND kFirstWindowHandle{2};

// Tickets: the low 16 bits name a slot, bits 16..30 the generation the slot had when the
// ticket was issued, so that a stale ticket finds a newer generation and is refused.
constexpr size_t kTicketSlots = 65536;
struct TicketTable {
    std::array<const void*, kTicketSlots> pointers{};
    std::array<uint16_t, kTicketSlots> generations{};
    size_t next = 0;
};

TicketTable& Tickets() {
    static TicketTable table;
    return table;
}

std::vector<WNDPROC>& ProcTable() {
    static std::vector<WNDPROC> procs;
    return procs;
}

} // namespace

LayerState& Layer() {
    static LayerState state;
    return state;
}

void ResetLayer() {
    LayerState& s = Layer();
    ReleaseWindowDCs(0);
    const Backend* backend = s.backend;
    std::vector<WindowClassRec> kept;
    for (auto& c : s.classes)
        if ((c.info.style & CS_GLOBALCLASS) && !c.name.empty()) kept.push_back(std::move(c));
    s = LayerState();
    s.backend = backend;
    s.classes = std::move(kept);
}

WindowRec* FindWindowRec(HWND window) {
    LayerState& s = Layer();
    if (window < kFirstWindowHandle || window >= s.windows.size()) return nullptr;
    return s.windows[window].get();
}

const WindowClassRec* ClassOf(const WindowRec& w) {
    const auto& classes = Layer().classes;
    if (w.classIndex < 0 || static_cast<size_t>(w.classIndex) >= classes.size()) return nullptr;
    return &classes[static_cast<size_t>(w.classIndex)];
}

bool IsTopLevel(const WindowRec& w) {
    return (w.style & WS_CHILD) == 0 || w.parent == 0;
}

std::vector<HWND>& SiblingsOf(const WindowRec& w) {
    if (!IsTopLevel(w)) {
        if (WindowRec* p = FindWindowRec(w.parent)) return p->children;
    }
    return Layer().topLevels;
}

HWND TopLevelOf(HWND window) {
    WindowRec* w = FindWindowRec(window);
    while (w && !IsTopLevel(*w))
        w = FindWindowRec(w->parent);
    return w ? w->handle : HWND{};
}

void CollectDescendants(HWND window, std::vector<HWND>& out) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return;
    for (HWND child : w->children) {
        out.push_back(child);
        CollectDescendants(child, out);
    }
}

PixelRect FromRect(const RECT& r) {
    return PixelRect{r.left, r.top, r.right, r.bottom};
}

RECT ToRect(const PixelRect& b) {
    return RECT{Clamp16(b.left), Clamp16(b.top), Clamp16(b.right), Clamp16(b.bottom)};
}

LPARAM PointerToLParam(const void* pointer) {
    if (!pointer) return 0;
    TicketTable& t = Tickets();
    size_t slot = t.next;
    t.next = (t.next + 1) % kTicketSlots;
    uint16_t generation = static_cast<uint16_t>((t.generations[slot] % 0x7FFF) + 1);
    t.generations[slot] = generation;
    t.pointers[slot] = pointer;
    return static_cast<LPARAM>((static_cast<uint32_t>(generation) << 16) |
                               static_cast<uint32_t>(slot));
}

void* LParamToPointer(LPARAM ticket) {
    if (ticket <= 0) return nullptr;
    uint32_t value = static_cast<uint32_t>(ticket);
    size_t slot = value & 0xFFFFu;
    uint16_t generation = static_cast<uint16_t>(value >> 16);
    TicketTable& t = Tickets();
    if (generation == 0 || t.generations[slot] != generation) return nullptr;
    // The tickets carry pointers to data the receiver may write (WM_GETTEXT's buffer); the
    // sender decides whether it may.
    return const_cast<void*>(t.pointers[slot]);
}

LONG WndProcToLong(WNDPROC proc) {
    if (!proc) return 0;
    auto& procs = ProcTable();
    auto it = std::find(procs.begin(), procs.end(), proc);
    if (it == procs.end()) it = procs.insert(procs.end(), proc);
    return static_cast<LONG>(it - procs.begin()) + 1;
}

WNDPROC WndProcFromLong(LONG value) {
    auto& procs = ProcTable();
    if (value <= 0 || static_cast<size_t>(value) > procs.size()) return nullptr;
    return procs[static_cast<size_t>(value) - 1];
}
