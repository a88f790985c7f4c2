// Creating and destroying windows.
//
// CreateWindow makes the record, places it on top of its siblings, sends WM_CREATE (with a
// CREATESTRUCT) and shows the window if WS_VISIBLE was asked for; WM_CREATE returning -1 undoes
// it all. DestroyWindow goes in this order: owned windows go first, then the window is
// taken off the screen, WM_DESTROY reaches it and then each child (parent before children),
// and the records are freed children first. A window procedure may destroy windows while this
// goes on, so every step looks its window up again.
#include <algorithm>

#include "win/backend/Backend.h"
#include "win/user/WindowCore.h"

namespace {

// Handles are taken round-robin over the whole 16-bit range, so that a handle kept after its
// window went finds no other window for a long while; the table grows as the handles climb,
// so that a program with a few windows keeps a small one.
HWND TakeWindowHandle() {
    constexpr size_t kFirstTableSize = 64;
    LayerState& s = Layer();
    HWND h = s.lastHandle;
    for (size_t tries = 0; tries < kWindowHandleLimit; ++tries) {
        h = static_cast<HWND>(h + 1u);
        if (h < 2) continue;
        if (h >= s.windows.size())
            s.windows.resize(std::min(
                kWindowHandleLimit,
                std::max({kFirstTableSize, s.windows.size() * 2, static_cast<size_t>(h) + 1})));
        if (!s.windows[h]) {
            s.lastHandle = h;
            return h;
        }
    }
    return 0;
}

bool IsOverlapped(DWORD style) {
    return (style & (WS_CHILD | WS_POPUP)) == 0;
}

bool HostFramedWindowExists() {
    for (const auto& w : Layer().windows)
        if (w && w->hostFramed) return true;
    return false;
}

// Where a window goes when its creator leaves the choice to the layer: overlapped windows fill
// the screen, anything else starts at the origin.
void PlaceByDefault(WindowRec& w, int x, int y, int width, int height) {
    const LayerState& s = Layer();
    bool overlapped = IsOverlapped(w.style);
    w.x = x == CW_USEDEFAULT ? 0 : x;
    w.y = (x == CW_USEDEFAULT || y == CW_USEDEFAULT) ? 0 : y;
    if (width == CW_USEDEFAULT) {
        w.width = overlapped ? s.screen.width - w.x : 0;
        w.height = overlapped ? s.screen.height - w.y : 0;
    } else {
        w.width = std::max(0, width);
        w.height = height == CW_USEDEFAULT ? 0 : std::max(0, height);
    }
    if (w.hostFramed) {
        w.x = 0;
        w.y = 0;
        w.width = s.screen.width;
        w.height = s.screen.height;
    }
}

void FreeWindow(HWND h) {
    LayerState& s = Layer();
    WindowRec* w = FindWindowRec(h);
    if (!w) return;
    ReleaseWindowDCs(h);
    KillTimersOf(h);
    PurgeMessagesFor(h);
    DirtyWindow(*w);
    auto& siblings = SiblingsOf(*w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), h), siblings.end());
    ++s.treeChanges;
    HMENU menu = IsTopLevel(*w) ? w->menu : HMENU{};
    s.windows[h].reset();
    if (menu && CurrentMenuHooks().destroyMenu) CurrentMenuHooks().destroyMenu(menu);
}

void DestroyTree(HWND h) {
    WindowRec* w = FindWindowRec(h);
    if (!w || w->dying) return;
    w->dying = true;
    WindowGoing(h);
    SendMessage(h, WM_DESTROY, 0, 0);
    w = FindWindowRec(h);
    if (!w) return;
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        const WindowRec* cw = FindWindowRec(c);
        if (cw && !cw->dying && cw->parent == h) DestroyTree(c);
    }
    SendMessage(h, WM_NCDESTROY, 0, 0);
    FreeWindow(h);
}

// The host's own frame shows the window's title and its class's icon.
void ShowOnHost(const WindowRec& w, const WindowClassRec& cls) {
    const Backend* b = Layer().backend;
    if (b->showAlone) b->showAlone(nullptr);
    if (b->setTitle) b->setTitle(w.text.c_str());
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    if (b->setIcon && IconImage(cls.info.hIcon, &width, &height, &argb))
        b->setIcon(argb.data(), width, height);
}

} // namespace

void ShowAloneOnHost(const RECT* place) {
    const LayerState& s = Layer();
    if (!s.backend || !s.backend->showAlone || !s.backend->hostsMainWindow) return;
    if (place != nullptr && HostFramedWindowExists()) return;
    s.backend->showAlone(place);
}

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y,
                  int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    LayerState& s = Layer();
    int classIndex = FindClassIndex(className);
    if (classIndex < 0 && CurrentMenuHooks().registerControlClasses != nullptr) {
        CurrentMenuHooks().registerControlClasses();
        classIndex = FindClassIndex(className);
    }
    if (classIndex < 0) return 0;
    bool child = (style & WS_CHILD) != 0;
    if (child && !FindWindowRec(parent)) return 0;
    if (parent && !FindWindowRec(parent)) return 0;
    HWND h = TakeWindowHandle();
    if (h == 0) return 0;

    const WindowClassRec& cls = s.classes[static_cast<size_t>(classIndex)];
    auto rec = std::make_unique<WindowRec>();
    WindowRec& w = *rec;
    w.handle = h;
    w.classIndex = classIndex;
    w.proc = cls.info.lpfnWndProc;
    w.style = style & ~WS_VISIBLE;
    w.instance = instance;
    w.text = windowName ? windowName : "";
    w.extra.assign(static_cast<size_t>(cls.info.cbWndExtra), 0);
    if (child) {
        w.parent = parent;
        w.id = menu;
    } else {
        w.owner = TopLevelOf(parent);
        w.hostFramed = s.backend && s.backend->hostsMainWindow && IsOverlapped(style) &&
                       !HostFramedWindowExists();
        w.menu = menu;
        if (!w.menu && cls.hasMenuName && CurrentMenuHooks().loadMenu)
            w.menu = CurrentMenuHooks().loadMenu(instance, cls.menuName.c_str());
        w.hasMenuBar = w.menu != 0 || cls.hasMenuName;
    }
    PlaceByDefault(w, x, y, width, height);
    ResizeWindowSurface(w, w.width, w.height);
    w.invalid = true;
    w.invalidBox = PixelRect{0, 0, ClientWidth(w), ClientHeight(w)};
    w.erase = true;
    w.serial = ++s.windowsCreated;
    NoteToPaint(w);
    s.windows[h] = std::move(rec);
    auto& siblings = SiblingsOf(*s.windows[h]);
    siblings.insert(siblings.begin(), h);
    ++s.treeChanges;
    if (s.windows[h]->hostFramed) {
        ShowOnHost(*s.windows[h], cls);
    } else if (!child && s.backend && s.backend->hostsMainWindow && s.backend->setTitle &&
               !HostFramedWindowExists()) {
        // A box that shows before any main window (a start-up that is refused) stands alone
        // in the host's window, which then carries the box's caption (and is sized to it,
        // ShowAloneOnHost).
        s.backend->setTitle(s.windows[h]->text.c_str());
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    const WindowRec& placed = *s.windows[h];
    cs.x = Clamp16(placed.x);
    cs.y = Clamp16(placed.y);
    cs.cx = Clamp16(placed.width);
    cs.cy = Clamp16(placed.height);
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    if (SendMessage(h, WM_CREATE, 0, PointerToLParam(&cs)) == -1) {
        DestroyWindow(h);
        return 0;
    }
    if (!FindWindowRec(h)) return 0;
    if (style & WS_VISIBLE) ShowWindow(h, child ? SW_SHOWNA : SW_SHOW);
    return FindWindowRec(h) ? h : HWND{};
}

BOOL DestroyWindow(HWND window) {
    LayerState& s = Layer();
    WindowRec* w = FindWindowRec(window);
    if (!w) return FALSE;
    if (w->dying) return TRUE;

    std::vector<HWND> owned;
    for (HWND t : s.topLevels) {
        const WindowRec* o = FindWindowRec(t);
        if (o && o->owner == window) owned.push_back(t);
    }
    for (HWND o : owned)
        DestroyWindow(o);

    w = FindWindowRec(window);
    if (!w || w->dying) return TRUE;
    bool wasActive = s.active == window;
    HWND owner = w->owner;
    if (w->style & WS_VISIBLE) {
        DirtyWindow(*w);
        w->style &= ~WS_VISIBLE;
    }
    DestroyTree(window);
    if (wasActive && s.active == 0) {
        HWND next = NextActiveWindow(owner);
        if (next) ActivateWindow(next, WA_ACTIVE);
    }
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return FindWindowRec(window) ? TRUE : FALSE;
}
