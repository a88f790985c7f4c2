// Invalid areas, WM_PAINT and the DCs of windows.
//
// A window's invalid area is one rectangle in client coordinates: invalidations merge into
// their bounding box, so a window that is invalidated many times is painted once. BeginPaint
// takes the area (validating it), paints the frame if it changed, erases through
// WM_ERASEBKGND when that was asked, and returns a DC clipped to the area. DCs draw straight
// into the window's backing surface; releasing one marks its area for composition.
#include <algorithm>

#include "win/Gdi.h"
#include "win/gdi/GdiInternal.h"
#include "win/gdi/PlainPaths.h"
#include "win/user/WindowCore.h"

namespace {

PixelRect WholeClient(const WindowRec& w) {
    return PixelRect{0, 0, ClientWidth(w), ClientHeight(w)};
}

// Nothing of the client area is left to paint, nor to erase.
void ValidateAll(WindowRec& w) {
    w.invalid = false;
    w.erase = false;
    w.invalidBox = PixelRect{};
}

// DCs of these kinds have the window's top left corner as their origin, the others the client
// area's.
bool FromWindowCorner(DCKind kind) {
    return kind == DCKind::Window || kind == DCKind::Frame;
}

bool HasFrame(const WindowRec& w) {
    Insets in = InsetsOf(w);
    return in.left || in.top || in.right || in.bottom;
}

// The surface area a DC of the given kind may draw on.
PixelRect DCArea(const WindowRec& w, DCKind kind, const PixelRect& paintBox) {
    PixelRect client = ClientBoxInWindow(w);
    switch (kind) {
    case DCKind::Client: return client;
    case DCKind::Paint: return Intersect(Offset(paintBox, client.left, client.top), client);
    case DCKind::Window: return PixelRect{0, 0, w.width, w.height};
    case DCKind::Frame: {
        // A frame with a bottom edge reaches every row; a menu bar or caption alone (a window
        // the host frames) only the rows above the client area.
        const Insets in = InsetsOf(w);
        return PixelRect{0, 0, w.width, in.bottom > 0 ? w.height : client.top};
    }
    case DCKind::Screen: return PixelRect{};
    }
    return PixelRect{};
}

HDC MakeWindowDC(HWND window, DCKind kind, const PixelRect& paintBox) {
    LayerState& s = Layer();
    if (window == 0) {
        PixelRect all{0, 0, s.screen.width, s.screen.height};
        HDC dc = CreateSurfaceDC(s.direct ? &s.noScreen : &s.screen, 0, 0, ToRect(all));
        if (dc) s.dcs.push_back(WindowDC{dc, 0, DCKind::Screen, all});
        return dc;
    }
    WindowRec* w = FindWindowRec(window);
    if (!w) return 0;
    PixelRect area = DCArea(*w, kind, paintBox);
    PixelRect client = ClientBoxInWindow(*w);
    const bool windowOrigin = FromWindowCorner(kind);
    int originX = windowOrigin ? 0 : client.left;
    int originY = windowOrigin ? 0 : client.top;
    EnsureSurfaceRows(*w, area.bottom);
    HDC dc = CreateSurfaceDC(&w->surface, originX, originY, ToRect(area));
    if (!dc) return 0;
    s.dcs.push_back(WindowDC{dc, window, kind, area});
    w->liveDCs++;
    return dc;
}

// Removes what `rect` covers from the invalid area, as far as the rest stays one rectangle.
void SubtractFromInvalid(WindowRec& w, const PixelRect& rect) {
    PixelRect& inv = w.invalidBox;
    PixelRect cut = Intersect(inv, rect);
    if (cut.Empty()) return;
    bool spansX = cut.left == inv.left && cut.right == inv.right;
    bool spansY = cut.top == inv.top && cut.bottom == inv.bottom;
    if (spansX && spansY) {
        ValidateAll(w);
    } else if (spansX && cut.top == inv.top) {
        inv.top = cut.bottom;
    } else if (spansX && cut.bottom == inv.bottom) {
        inv.bottom = cut.top;
    } else if (spansY && cut.left == inv.left) {
        inv.left = cut.right;
    } else if (spansY && cut.right == inv.right) {
        inv.right = cut.left;
    }
}

bool NeedsPaint(WindowRec& w) {
    if (!ReallyVisible(w)) return false;
    if (w.frameDirty && !HasFrame(w)) w.frameDirty = false;
    return w.invalid || w.frameDirty;
}

HWND FirstToPaint(HWND window) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return 0;
    if (NeedsPaint(*w)) return window;
    if (!ReallyVisible(*w)) return 0;
    for (HWND c : w->children)
        if (HWND found = FirstToPaint(c)) return found;
    return 0;
}

// A window's place in the pre-order of the whole tree (top-level windows in z-order, each
// followed by its descendants): its sibling positions from the top-level window down. Two
// places compare as the pre-order does: an ancestor's place is a prefix of its descendants'.
constexpr int kMaxDepth = 32;
struct TreePlace {
    int depth = 0;
    size_t index[kMaxDepth] = {};
};

bool Before(const TreePlace& a, const TreePlace& b) {
    const int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i)
        if (a.index[i] != b.index[i]) return a.index[i] < b.index[i];
    return a.depth < b.depth;
}

// The window's position in its sibling list, kept in the record and found again (for the
// whole list) when the list has changed since.
bool SiblingIndex(WindowRec& w, size_t* index) {
    std::vector<HWND>& siblings = SiblingsOf(w);
    if (w.siblingIndex < siblings.size() && siblings[w.siblingIndex] == w.handle) {
        *index = w.siblingIndex;
        return true;
    }
    bool found = false;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (WindowRec* sibling = FindWindowRec(siblings[i])) sibling->siblingIndex = i;
        if (siblings[i] == w.handle) found = true;
    }
    *index = w.siblingIndex;
    return found;
}

enum class Placed : uint8_t { yes, outsideTree, tooDeep };

Placed PlaceOf(HWND window, TreePlace* place) {
    size_t reversed[kMaxDepth];
    int depth = 0;
    WindowRec* w = FindWindowRec(window);
    while (w) {
        if (depth == kMaxDepth) return Placed::tooDeep;
        if (!SiblingIndex(*w, &reversed[depth])) return Placed::outsideTree;
        ++depth;
        if (IsTopLevel(*w)) break;
        w = FindWindowRec(w->parent);
    }
    if (!w) return Placed::outsideTree;
    place->depth = depth;
    for (int i = 0; i < depth; ++i)
        place->index[i] = reversed[depth - 1 - i];
    return Placed::yes;
}

bool WithinTree(HWND within, HWND window) {
    return within == 0 || window == within || IsChild(within, window);
}

// Drops the windows that need nothing any more, or cannot be seen, from the list.
void PruneToPaint() {
    LayerState& s = Layer();
    size_t kept = 0;
    for (HWND h : s.toPaint) {
        WindowRec* w = FindWindowRec(h);
        if (!w || !w->listedToPaint) continue;
        if ((!w->invalid && !w->frameDirty) || !ReallyVisible(*w)) {
            w->listedToPaint = false;
            continue;
        }
        s.toPaint[kept++] = h;
    }
    s.toPaint.resize(kept);
}

// Whether the listed window `h` is one to paint among `within` and its descendants (0: every
// window), placed after `after` (if given) and made before the window numbered
// `createdBefore`; its place in `place`. `ok` goes false where the list cannot answer (a tree
// too deep) and the walk has to.
bool ListedCandidate(HWND h, HWND within, const TreePlace* after, uint64_t createdBefore,
                     TreePlace* place, bool* ok) {
    WindowRec* w = FindWindowRec(h);
    if (!w || w->serial >= createdBefore || !WithinTree(within, h) || !NeedsPaint(*w)) return false;
    const Placed placed = PlaceOf(h, place);
    if (placed == Placed::tooDeep) *ok = false;
    if (placed != Placed::yes) return false;
    return !after || Before(*after, *place);
}

// The first window in pre-order that needs painting of those ListedCandidate takes: what the
// walk of the tree finds, from the list.
HWND FirstListedToPaint(HWND within, const TreePlace* after, uint64_t createdBefore,
                        TreePlace* place, bool* ok) {
    PruneToPaint();
    *ok = true;
    HWND best = 0;
    TreePlace bestPlace;
    for (HWND h : Layer().toPaint) {
        TreePlace p;
        if (!ListedCandidate(h, within, after, createdBefore, &p, ok)) continue;
        if (best && !Before(p, bestPlace)) continue;
        best = h;
        bestPlace = p;
    }
    if (best && place) *place = bestPlace;
    return best;
}

struct ListedWindow {
    HWND handle;
    TreePlace place;
};

// Every window FirstListedToPaint could give, in the order it would give them.
void ListedToPaint(HWND within, const TreePlace* after, uint64_t createdBefore,
                   std::vector<ListedWindow>* order, bool* ok) {
    PruneToPaint();
    *ok = true;
    for (HWND h : Layer().toPaint) {
        TreePlace p;
        if (ListedCandidate(h, within, after, createdBefore, &p, ok))
            order->push_back(ListedWindow{h, p});
    }
    std::sort(order->begin(), order->end(), [](const ListedWindow& a, const ListedWindow& b) {
        return Before(a.place, b.place);
    });
}

} // namespace

void NoteToPaint(WindowRec& w) {
    ++Layer().paintNotes;
    if (w.listedToPaint) return;
    w.listedToPaint = true;
    Layer().toPaint.push_back(w.handle);
}

void NoteShownToPaint(WindowRec& w) {
    if (w.invalid || w.frameDirty) NoteToPaint(w);
    std::vector<HWND> below;
    CollectDescendants(w.handle, below);
    for (HWND h : below)
        if (WindowRec* d = FindWindowRec(h); d && (d->invalid || d->frameDirty)) NoteToPaint(*d);
}

void InvalidateClientBox(WindowRec& w, const PixelRect& box, bool erase) {
    PixelRect part = Intersect(box, WholeClient(w));
    if (part.Empty()) return;
    w.invalidBox = w.invalid ? Union(w.invalidBox, part) : part;
    w.invalid = true;
    if (erase) w.erase = true;
    NoteToPaint(w);
}

void InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    if (window == 0) {
        for (auto& w : Layer().windows)
            if (w) {
                InvalidateClientBox(*w, WholeClient(*w), erase != FALSE);
                w->frameDirty = true;
                NoteToPaint(*w);
            }
        return;
    }
    WindowRec* w = FindWindowRec(window);
    if (!w) return;
    InvalidateClientBox(*w, rect ? FromRect(*rect) : WholeClient(*w), erase != FALSE);
}

void ValidateRect(HWND window, const RECT* rect) {
    WindowRec* w = FindWindowRec(window);
    if (!w || !w->invalid) return;
    if (!rect) {
        // The whole area, also what an invalidation left outside a client area that has
        // since shrunk.
        ValidateAll(*w);
        return;
    }
    SubtractFromInvalid(*w, FromRect(*rect));
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase) {
    WindowRec* w = FindWindowRec(window);
    bool any = w && w->invalid;
    if (rect) *rect = any ? ToRect(w->invalidBox) : RECT{0, 0, 0, 0};
    if (any && erase && w->erase) {
        HDC dc = GetDC(window);
        if (dc) {
            RECT clip = ToRect(w->invalidBox);
            IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
            if (SendMessage(window, WM_ERASEBKGND, dc, 0))
                if (WindowRec* again = FindWindowRec(window)) again->erase = false;
            ReleaseDC(window, dc);
        }
    }
    return any ? TRUE : FALSE;
}

void PaintFrameNow(HWND window) {
    WindowRec* w = FindWindowRec(window);
    if (!w) return;
    w->frameDirty = false;
    if (HasFrame(*w)) SendMessage(window, WM_NCPAINT, 0, 0);
}

HWND FindWindowToPaint(HWND within) {
    if (!PlainPaths()) {
        bool ok = true;
        HWND found = FirstListedToPaint(within, nullptr, UINT64_MAX, nullptr, &ok);
        if (ok) return found;
    }
    if (within) return FirstToPaint(within);
    std::vector<HWND> tops = Layer().topLevels;
    for (HWND t : tops)
        if (HWND found = FirstToPaint(t)) return found;
    return 0;
}

namespace {

void PaintNow(HWND h) {
    WindowRec* p = FindWindowRec(h);
    if (!p || !NeedsPaint(*p)) return;
    if (p->invalid)
        SendMessage(h, WM_PAINT, 0, 0);
    else
        PaintFrameNow(h);
}

// The window and its descendants that need it painted in pre-order, found from the list of
// windows to paint: those created meanwhile are left for later, as a walk of the tree taken
// at the start leaves them. False when the list cannot answer.
bool UpdateFromList(HWND window) {
    const uint64_t createdBefore = Layer().windowsCreated + 1;
    TreePlace last;
    bool first = true;
    while (true) {
        // The windows to paint after the last one painted, in tree order as it stands now. A
        // paint that changes the tree or invalidates a window ends the run, and the order is
        // taken again: the windows are painted in the order the walk would find them.
        bool ok = true;
        std::vector<ListedWindow> order;
        ListedToPaint(window, first ? nullptr : &last, createdBefore, &order, &ok);
        if (!ok) return false; // the walk paints what is left
        if (order.empty()) return true;
        const LayerState& s = Layer();
        const uint64_t tree = s.treeChanges;
        const uint64_t notes = s.paintNotes;
        for (const ListedWindow& next : order) {
            WindowRec* w = FindWindowRec(next.handle);
            if (!w || !NeedsPaint(*w)) continue; // painted by one before it
            first = false;
            last = next.place;
            PaintNow(next.handle);
            if (s.treeChanges != tree || s.paintNotes != notes) break;
        }
    }
}

} // namespace

void UpdateWindow(HWND window) {
    WindowRec* w = FindWindowRec(window);
    if (!w || !ReallyVisible(*w)) return;
    if (!PlainPaths() && UpdateFromList(window)) return;
    std::vector<HWND> order{window};
    CollectDescendants(window, order);
    for (HWND h : order) {
        WindowRec* p = FindWindowRec(h);
        if (!p || !NeedsPaint(*p)) continue;
        if (p->invalid)
            SendMessage(h, WM_PAINT, 0, 0);
        else
            PaintFrameNow(h);
    }
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    WindowRec* w = FindWindowRec(window);
    if (!w || !paint) return 0;
    if (w->frameDirty) {
        PaintFrameNow(window);
        if (!(w = FindWindowRec(window))) return 0;
    }
    PixelRect rect = w->invalid ? Intersect(w->invalidBox, WholeClient(*w)) : PixelRect{};
    bool erase = w->invalid && w->erase;
    ValidateAll(*w);
    HDC dc = MakeWindowDC(window, DCKind::Paint, rect);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = ToRect(rect);
    if (dc && erase && !SendMessage(window, WM_ERASEBKGND, dc, 0)) paint->fErase = TRUE;
    return dc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint) ReleaseDC(window, paint->hdc);
}

HDC GetDC(HWND window) {
    return MakeWindowDC(window, DCKind::Client, PixelRect{});
}
HDC GetWindowDC(HWND window) {
    return MakeWindowDC(window, DCKind::Window, PixelRect{});
}
HDC GetFrameDC(HWND window) {
    return MakeWindowDC(window, DCKind::Frame, PixelRect{});
}

int ReleaseDC(HWND, HDC dc) {
    LayerState& s = Layer();
    auto it = std::find_if(s.dcs.begin(), s.dcs.end(),
                           [dc](const WindowDC& d) { return d.dc == dc && dc != 0; });
    if (it == s.dcs.end()) return 0;
    WindowDC d = *it;
    s.dcs.erase(it);
    DestroySurfaceDC(d.dc);
    if (WindowRec* w = FindWindowRec(d.window)) {
        w->liveDCs--;
        int x = 0, y = 0;
        WindowScreenOrigin(*w, &x, &y);
        if (ReallyVisible(*w)) DirtyScreen(Offset(d.area, x, y));
    } else if (d.kind == DCKind::Screen) {
        DirtyScreen(d.area);
    }
    return 1;
}

void ReleaseWindowDCs(HWND window) {
    LayerState& s = Layer();
    std::vector<WindowDC> keep;
    for (const WindowDC& d : s.dcs) {
        if (window == 0 || d.window == window)
            DestroySurfaceDC(d.dc);
        else
            keep.push_back(d);
    }
    s.dcs = std::move(keep);
}

void RetargetWindowDCs(WindowRec& w) {
    for (WindowDC& d : Layer().dcs) {
        if (d.window != w.handle) continue;
        PixelRect client = ClientBoxInWindow(w);
        PixelRect area =
            d.kind == DCKind::Paint ? Intersect(d.area, client) : DCArea(w, d.kind, PixelRect{});
        d.area = area;
        EnsureSurfaceRows(w, area.bottom);
        SetSurfaceDCClip(d.dc, ToRect(area));
        if (!FromWindowCorner(d.kind)) SetSurfaceDCOrigin(d.dc, client.left, client.top);
    }
}
