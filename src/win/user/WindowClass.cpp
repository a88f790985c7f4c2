// Window classes: registration and lookup by name. Names match without regard to case, so
// that "Static" and "static" name the same class. Classes with CS_GLOBALCLASS (the
// control classes of the dialog manager) survive a restart of the layer.
#include <strings.h>

#include <cstring>

#include "win/user/WindowCore.h"

int FindClassIndex(const char* name) {
    if (!name) return -1;
    const auto& classes = Layer().classes;
    for (size_t i = 0; i < classes.size(); ++i)
        if (strcasecmp(classes[i].name.c_str(), name) == 0) return static_cast<int>(i);
    return -1;
}

BOOL RegisterClass(const WNDCLASS* windowClass) {
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return FALSE;
    if (windowClass->lpszClassName[0] == '\0' || windowClass->cbWndExtra < 0) return FALSE;
    EnsureBackend();
    if (FindClassIndex(windowClass->lpszClassName) >= 0) return FALSE;
    WindowClassRec rec;
    rec.name = windowClass->lpszClassName;
    if (windowClass->lpszMenuName) {
        rec.hasMenuName = true;
        rec.menuName = windowClass->lpszMenuName;
    }
    rec.info = *windowClass;
    rec.info.lpszMenuName = nullptr;
    rec.info.lpszClassName = nullptr;
    Layer().classes.push_back(std::move(rec));
    return TRUE;
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
    int index = FindClassIndex(className);
    if (index < 0) return FALSE;
    LayerState& s = Layer();
    for (const auto& w : s.windows)
        if (w && w->classIndex == index) return FALSE;
    // Classes stay in place (windows refer to them by index); an unregistered one gets a name
    // no lookup matches.
    s.classes[static_cast<size_t>(index)].name.clear();
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, const char* className, WNDCLASS* out) {
    int index = FindClassIndex(className);
    if (index < 0 || !out) return FALSE;
    const WindowClassRec& rec = Layer().classes[static_cast<size_t>(index)];
    *out = rec.info;
    out->lpszClassName = rec.name.c_str();
    out->lpszMenuName = rec.hasMenuName ? rec.menuName.c_str() : nullptr;
    return TRUE;
}

int GetClassName(HWND window, char* buffer, int size) {
    const WindowRec* w = FindWindowRec(window);
    const WindowClassRec* c = w ? ClassOf(*w) : nullptr;
    if (!c || !buffer || size <= 0) return 0;
    size_t n = std::min(c->name.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, c->name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
