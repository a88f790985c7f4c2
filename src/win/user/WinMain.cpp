// The layer's start, which the program's main() calls: takes the layer's own options, installs
// the close signals' handler, takes the one-instance lock and calls the program's entry. The
// backend opens at the program's first call that needs it (Backend.h's DeferBackendStart):
// --help and --version are answered without a window.
//
// The options are LayerOptions.h's. A snapshot runs headless and takes no lock: it shows
// nothing and saves nothing, so it may run beside a tracker that is open.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win/Dialogs.h"
#include "win/User.h"
#include "win/backend/Backend.h"
#include "win/user/CloseSignals.h"
#include "win/user/LayerOptions.h"
#include "win/user/WindowCore.h"

namespace {

constexpr HINSTANCE kInstance{1};
constexpr HINSTANCE kOtherInstance{2};

// Puts /dev/null, opened for reading only, on each of the descriptors 0, 1 and 2 that is
// closed at start: the lock file, the close signals' pipe or a file the program opens must
// never become standard output (--help would be written into it), and a write to a closed
// standard output still fails as it would have.
void KeepStandardStreamsReserved() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", O_RDONLY); // the lowest free one: this one
        if (opened >= 0 && opened != fd) close(opened);
    }
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// The one-instance lock: a file in a folder that only this user can write to, held with flock
// for the life of the process; another instance's flock fails. The folder is
// $XDG_RUNTIME_DIR, else $XDG_STATE_HOME/pelik, else ~/.local/state/pelik (created 0700). A
// folder in which others may write (/tmp) would let another user create the file first and
// hold it, and no tracker of this user could start.
constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;

bool IsOwnPrivateFolder(int fd) {
    struct stat st {};
    return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & kOthersWrite) == 0;
}

// Creates the folders of `below` under the folder `base` (which is not made), each 0700.
std::string MakePrivateFolders(const std::string& base, const std::string& below) {
    std::string path = base;
    size_t at = 0;
    while (at < below.size()) {
        size_t slash = below.find('/', at);
        if (slash == std::string::npos) slash = below.size();
        path += '/';
        path.append(below, at, slash - at);
        mkdir(path.c_str(), kPrivateFolder);
        at = slash + 1;
    }
    return path;
}

// The lock folder, opened; -1 when there is none that only this user can write to. The
// checks are made on the open folder, so that it cannot be swapped after them.
int OpenLockFolder(std::string* path) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        const int fd = open(runtime, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 && IsOwnPrivateFolder(fd)) {
            *path = runtime;
            return fd;
        }
        if (fd >= 0) close(fd);
    }
    // The state folder is made where it is missing, the home folder never.
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    if (state && state[0] == '/') {
        std::string folder = state;
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        const size_t slash = folder.find_last_of('/');
        *path = MakePrivateFolders(slash == 0 ? std::string() : folder.substr(0, slash),
                                   folder.substr(slash + 1) + "/pelik");
    } else if (home && home[0] == '/') {
        *path = MakePrivateFolders(home, ".local/state/pelik");
    } else {
        return -1;
    }
    const int fd = open(path->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && IsOwnPrivateFolder(fd)) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

void RunWithoutLock(const std::string& why) {
    std::fprintf(stderr, "pelik: %s; running without the one-instance lock\n", why.c_str());
}

bool AnotherInstanceRuns() {
    std::string folder;
    const int folderFd = OpenLockFolder(&folder);
    if (folderFd < 0) {
        RunWithoutLock(folder.empty() ? std::string("neither XDG_RUNTIME_DIR, XDG_STATE_HOME nor "
                                                    "HOME names a folder for the lock")
                                      : "the lock folder " + folder +
                                            " cannot be made or is not this user's alone");
        return false;
    }
    const std::string name = "pelik-" + std::to_string(getuid()) + ".lock";
    const int fd = openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    const int openError = errno;
    close(folderFd);
    const std::string path = folder + "/" + name;
    if (fd < 0) {
        RunWithoutLock("cannot open the lock file " + path + ": " + std::strerror(openError));
        return false;
    }
    // A lock file of another user's (left by root, say) is not this user's lock.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        close(fd);
        RunWithoutLock("the lock file " + path + " is not this user's own");
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return false; // held until the process ends
    const int lockError = errno;
    close(fd);
    if (lockError == EWOULDBLOCK) return true;
    RunWithoutLock("cannot lock " + path + ": " + std::strerror(lockError));
    return false;
}

std::string CommandLine(const std::vector<const char*>& rest) {
    std::string line;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (i > 1) line += ' ';
        line += rest[i];
    }
    return line;
}

// The screen a --size client area needs: on a host-framed screen the main window fills it
// below the host's title bar, so only the menu bar is added; on the headless screen the main
// window has its own frame, and the screen is at least the default size.
void SizeScreenForClient(LayerOptions* o, bool hostFramed) {
    if (o->screenGiven || o->clientWidth <= 0) return;
    RECT frame = {0, 0, static_cast<int16_t>(o->clientWidth),
                  static_cast<int16_t>(o->clientHeight)};
    if (hostFramed) {
        o->width = o->clientWidth;
        o->height = o->clientHeight + GetSystemMetrics(SM_CYMENU);
        return;
    }
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, TRUE);
    o->width = std::max(o->width, frame.right - frame.left);
    o->height = std::max(o->height, frame.bottom - frame.top);
}

// What RunWinMain leaves for the deferred start: the options, read once.
LayerOptions& Options() {
    static LayerOptions options;
    return options;
}

const char* ProgramName() {
    const LayerOptions& o = Options();
    const char* path = o.rest.empty() ? "pelik" : o.rest[0];
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// A headless run has nobody to answer a box: its text goes to standard error and the run goes
// on as if the box's first button (OK, or Yes) had been chosen, so that what the program was
// asked to do after it (a snapshot's options) still happens.
int AnswerBoxOnStandardError(HWND, const char* text, const char*, UINT style) {
    std::fprintf(stderr, "%s: %s\n", ProgramName(), text ? text : "");
    const UINT type = style & MB_TYPEMASK;
    return type == MB_YESNO || type == MB_YESNOCANCEL ? IDYES : IDOK;
}

// Opens the backend the options ask for; a start that cannot open one ends the program as
// RunWinMain would have, with status 1.
bool StartChosenBackend() {
    LayerOptions& o = Options();
    bool headless =
        o.backend == "headless" || o.snapshot || (o.backend.empty() && !DisplayAvailable());
    bool started = false;
    if (!headless) {
        LayerOptions sized = o;
        SizeScreenForClient(&sized, SdlBackend()->hostsMainWindow);
        started = StartBackend(SdlBackend(), sized.width, sized.height);
        // A display that was named but cannot be reached is an error, not a reason to run
        // without a window: the user would see nothing and be told nothing.
        if (!started) {
            const char* display = std::getenv("DISPLAY");
            if (!display || !*display) display = std::getenv("WAYLAND_DISPLAY");
            std::fprintf(stderr, "%s: cannot open a window on the display %s\n", o.rest[0],
                         display && *display ? display : "(none named)");
            std::exit(1);
        }
    }
    if (!started) {
        SizeScreenForClient(&o, HeadlessBackend()->hostsMainWindow);
        started = StartBackend(HeadlessBackend(), o.width, o.height);
        if (started) SetMessageBoxObserver(AnswerBoxOnStandardError);
    }
    if (!started) {
        std::fprintf(stderr, "%s: cannot open a screen of %dx%d\n", o.rest[0], o.width, o.height);
        std::exit(1);
    }
    return true;
}

} // namespace

int RunWinMain(int argc, char** argv, ProgramEntry entry) {
    KeepStandardStreamsReserved();
    LayerOptions& o = Options();
    o = ParseLayerOptions(argc, argv);
    if (!o.ok) {
        std::fprintf(stderr, "usage: %s [--scale N] [--backend sdl|headless] [--screen WxH] ...\n",
                     argc > 0 ? argv[0] : "pelik");
        return 2;
    }
    SetLayerArguments(static_cast<int>(o.rest.size()), o.rest.data());
    SetSdlScale(o.scale);
    InstallCloseSignals();
    DeferBackendStart(StartChosenBackend);
    HINSTANCE previous = (!o.snapshot && AnotherInstanceRuns()) ? kOtherInstance : HINSTANCE{};
    std::string line = CommandLine(o.rest);
    int status = entry(kInstance, previous, line.c_str(), SW_SHOWNORMAL);
    const Backend* b = CurrentBackend();
    if (b && b->shutdown) b->shutdown();
    return status;
}
