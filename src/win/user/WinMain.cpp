// The layer's main(): takes the layer's own options, opens the backend, takes the
// one-instance lock and calls the program's WinMain.
//
// Options (removed before the program sees its arguments):
//   --scale N              integer scale of the sdl screen (default from the display's DPI)
//   --backend sdl|headless (default sdl when a display can be opened, else headless)
//   --screen WxH           screen size (default 1024x768)
// A --snapshot option anywhere chooses headless and is left for the program.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win/backend/Backend.h"
#include "win/user/WindowCore.h"

namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;
constexpr HINSTANCE kInstance = 1;
constexpr HINSTANCE kOtherInstance = 2;

struct Options {
    int scale = 0;
    std::string backend; // empty: choose
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool snapshot = false;
    bool ok = true;
    std::vector<const char*> rest;
};

bool ParseInt(const char* s, int low, int high, int* out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    *out = static_cast<int>(v);
    return true;
}

bool ParseSize(const char* s, int* w, int* h) {
    const char* x = s ? std::strchr(s, 'x') : nullptr;
    if (!x) return false;
    std::string first(s, x);
    return ParseInt(first.c_str(), 1, 16384, w) && ParseInt(x + 1, 1, 16384, h);
}

// The value of "--name value" or "--name=value"; advances i past it.
const char* ValueOf(int argc, char** argv, int* i, const char* name) {
    size_t n = std::strlen(name);
    const char* arg = argv[*i];
    if (std::strncmp(arg, name, n) != 0) return nullptr;
    if (arg[n] == '=') return arg + n + 1;
    if (arg[n] == '\0' && *i + 1 < argc) return argv[++*i];
    return nullptr;
}

Options Parse(int argc, char** argv) {
    Options o;
    if (argc > 0) o.rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (const char* v = ValueOf(argc, argv, &i, "--scale")) {
            o.ok = o.ok && ParseInt(v, 1, 8, &o.scale);
        } else if (const char* b = ValueOf(argc, argv, &i, "--backend")) {
            o.backend = b;
            o.ok = o.ok && (o.backend == "sdl" || o.backend == "headless");
        } else if (const char* s = ValueOf(argc, argv, &i, "--screen")) {
            o.ok = o.ok && ParseSize(s, &o.width, &o.height);
        } else {
            if (std::strcmp(arg, "--snapshot") == 0 || std::strncmp(arg, "--snapshot=", 11) == 0)
                o.snapshot = true;
            o.rest.push_back(arg);
        }
    }
    return o;
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Holds the lock file open for the life of the process; another instance's flock fails.
bool AnotherInstanceRuns() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (!dir || !*dir) dir = std::getenv("TMPDIR");
    if (!dir || !*dir) dir = "/tmp";
    std::string path = std::string(dir) + "/pelik-" + std::to_string(getuid()) + ".lock";
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false; // no lock can be had: let the program run
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return false;
    close(fd);
    return true;
}

std::string CommandLine(const std::vector<const char*>& rest) {
    std::string line;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (i > 1) line += ' ';
        line += rest[i];
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    Options o = Parse(argc, argv);
    if (!o.ok) {
        std::fprintf(stderr, "usage: %s [--scale N] [--backend sdl|headless] [--screen WxH] ...\n",
                     argc > 0 ? argv[0] : "pelik");
        return 2;
    }
    SetLayerArguments(static_cast<int>(o.rest.size()), o.rest.data());
    bool headless =
        o.backend == "headless" || o.snapshot || (o.backend.empty() && !DisplayAvailable());
    SetSdlScale(o.scale);
    bool started = false;
    if (!headless) {
        started = StartBackend(SdlBackend(), o.width, o.height);
        if (!started && o.backend == "sdl") {
            std::fprintf(stderr, "%s: cannot open a window on the display\n", o.rest[0]);
            return 1;
        }
    }
    if (!started) started = StartBackend(HeadlessBackend(), o.width, o.height);
    if (!started) return 1;
    HINSTANCE previous = AnotherInstanceRuns() ? kOtherInstance : 0;
    std::string line = CommandLine(o.rest);
    int status = WinMain(kInstance, previous, line.c_str(), SW_SHOWNORMAL);
    const Backend* b = CurrentBackend();
    if (b && b->shutdown) b->shutdown();
    return status;
}
