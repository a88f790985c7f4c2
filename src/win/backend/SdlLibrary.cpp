#include "win/backend/SdlLibrary.h"

#include <dlfcn.h>

namespace {

// The sonames of the runtime packages (libsdl2-2.0-0, libx11-6) that the package depends on.
constexpr const char* kSdlName = "libSDL2-2.0.so.0";
constexpr const char* kX11Name = "libX11.so.6";

template <typename Pointer> bool Find(void* library, const char* name, Pointer* out) {
    *out = reinterpret_cast<Pointer>(dlsym(library, name));
    return *out != nullptr;
}

bool Load(SdlLibrary* api) {
    void* sdl = dlopen(kSdlName, RTLD_NOW | RTLD_LOCAL);
    void* x11 = sdl ? dlopen(kX11Name, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!x11) return false;
    bool ok = true;
#define PELIK_FIND_SDL(name) ok = Find(sdl, #name, &api->name) && ok;
#define PELIK_FIND_X11(name) ok = Find(x11, #name, &api->name) && ok;
    PELIK_SDL_FUNCTIONS(PELIK_FIND_SDL)
    PELIK_X11_FUNCTIONS(PELIK_FIND_X11)
#undef PELIK_FIND_SDL
#undef PELIK_FIND_X11
    // The libraries stay loaded for the life of the process: SDL keeps threads and handlers.
    return ok;
}

} // namespace

const SdlLibrary* LoadSdlLibrary() {
    static SdlLibrary api;
    static const bool loaded = Load(&api);
    return loaded ? &api : nullptr;
}
