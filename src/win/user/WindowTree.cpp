// Walking the window tree: parents, owners, siblings in z-order, and the enumerations.
#include <algorithm>

#include "win/user/WindowCore.h"

BOOL IsChild(HWND parent, HWND window) {
    const WindowRec* w = FindWindowRec(window);
    while (w && !IsTopLevel(*w)) {
        if (w->parent == parent) return TRUE;
        w = FindWindowRec(w->parent);
    }
    return FALSE;
}

// A top-level window has no parent of its own: GetParent gives its owner, the window it
// belongs to.
HWND GetParent(HWND window) {
    const WindowRec* w = FindWindowRec(window);
    if (!w) return 0;
    return IsTopLevel(*w) ? w->owner : w->parent;
}

HWND GetWindow(HWND window, UINT relation) {
    const WindowRec* w = FindWindowRec(window);
    if (!w) return 0;
    if (relation == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
    if (relation == GW_OWNER) return IsTopLevel(*w) ? w->owner : 0;
    const std::vector<HWND>& siblings = SiblingsOf(*w);
    auto it = std::find(siblings.begin(), siblings.end(), window);
    if (it == siblings.end()) return 0;
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return (it + 1 == siblings.end()) ? 0 : *(it + 1);
    case GW_HWNDPREV: return it == siblings.begin() ? 0 : *(it - 1);
    default: return 0;
    }
}

// Every descendant, pre-order and top first, taken before the first call: windows the callback
// destroys are skipped, windows it creates are not visited.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || !FindWindowRec(parent)) return FALSE;
    std::vector<HWND> all;
    CollectDescendants(parent, all);
    for (HWND h : all) {
        if (!FindWindowRec(h) || !IsChild(parent, h)) continue;
        if (!proc(h, lParam)) return FALSE;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    if (!proc) return FALSE;
    std::vector<HWND> all = Layer().topLevels;
    for (HWND h : all) {
        if (!FindWindowRec(h)) continue;
        if (!proc(h, lParam)) return FALSE;
    }
    return TRUE;
}
