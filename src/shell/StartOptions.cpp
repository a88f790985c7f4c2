// Reading and applying the scripted start options.
#include "shell/StartOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/SatelliteSet.h"
#include "display/SatWindow.h"
#include "model/IsoTime.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/Advance.h"
#include "shell/MainWindow.h"
#include "shell/ShellState.h"
#include "shell/Startup.h"
#include "state/AppState.h"
#include "state/ProgramMessages.h"
#include "version/Version.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

// Turns the command line into a StartOptions and then plays it into the running program.
// ParseStartOptions only checks and stores, and stops at the first bad option. ApplyStartOptions
// needs the main window to exist; it sends commands and messages to it in a fixed order: size,
// map, time, selections, step, range circle, orbit. It pumps the queue between these groups so
// that posted messages and paints take effect before the next group. A snapshot run ends with the
// window's pixels written to a file and the window destroyed; other runs go on to the message
// loop.
constexpr int kMaxClientSide = 8192; // pixels

constexpr const char* kUsage =
    "usage: pelik [--size WxH] [--time T] [--map world|europe|namerica|usa]\n"
    "             [--style simple|filled] [--res low|medium] [--select NAME]\n"
    "             [--range-circle] [--orbit] [--step] [--snapshot FILE.png]\n"
    "             [--scale N] [--backend sdl|headless] [--screen WxH]\n"
    "\n"
    "  --size WxH        client size of the main window, pixels (default: what the\n"
    "                    screen leaves; the screen is made large enough for it)\n"
    "  --time T          start in simulation at T: seconds since 1970 UTC or\n"
    "                    YYYY-MM-DDTHH:MM:SSZ (default: real time, now)\n"
    "  --map NAME        the map shown (default: the profile's, else world)\n"
    "  --style NAME      simple or filled map (default: the profile's, else simple)\n"
    "  --res NAME        low or medium resolution of the world map (default: the\n"
    "                    profile's, else low)\n"
    "  --select NAME     show and select that satellite (may be repeated)\n"
    "  --range-circle    switch the range circle on (default off)\n"
    "  --orbit           draw the selected satellite's orbit once\n"
    "  --step            advance the clock once\n"
    "  --snapshot FILE   write the map and info strip to a PNG file and exit; runs\n"
    "                    headless, beside a tracker that is open\n"
    "  --help            this text\n"
    "  --version         print the version and exit\n"
    "\n"
    "window options:\n"
    "  --scale N         pixel scale of the window, 1 to 8, kept: the screen is made\n"
    "                    smaller when the window would not fit the display (default:\n"
    "                    the desktop's, from GDK_SCALE, Xft.dpi or the screen's DPI,\n"
    "                    made smaller when the window would not fit)\n"
    "  --backend NAME    sdl (a window) or headless (default: sdl when there is a\n"
    "                    display, else headless)\n"
    "  --screen WxH      size of the screen the windows live on, pixels (default\n"
    "                    1024x768, or what --size needs)\n"
    "\n"
    "files:\n"
    "  pelik.sat, pelik.mod and pelik.qth are read in the current directory when it\n"
    "  holds pelik.sat, else in the data folder $XDG_DATA_HOME/pelik (by default\n"
    "  ~/.local/share/pelik), which the first start fills with the examples.\n";

// A command here must not be 0, because LookUpWord returns 0 for an unknown word and StartOptions
// uses 0 for "unchanged".
struct Word {
    const char* text;
    int command;
};

constexpr Word kMaps[] = {
    {"world", IDM_WORLD}, {"europe", IDM_EUROPE}, {"namerica", IDM_NAMERICA}, {"usa", IDM_USA}};
constexpr Word kStyles[] = {{"simple", IDM_SIMPLE}, {"filled", IDM_FILLED}};
constexpr Word kResolutions[] = {{"low", IDM_LORES}, {"medium", IDM_MEDRES}};

// N is deduced from the table, so a table can grow without a count to keep in step. The match is
// exact, case included.
template <std::size_t N> int LookUpWord(const Word (&words)[N], const char* text) {
    for (const Word& word : words)
        if (std::strcmp(word.text, text) == 0) return word.command;
    return 0;
}

// A decimal number of at most 18 digits with an optional sign, whole text.
bool ParseInteger(const char* text, int64_t* value) {
    const char* p = text;
    bool negative = false;
    // Either sign is stepped over, but only '-' sets negative. A sign alone then meets the NUL and
    // is refused, as is empty text.
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    if (*p == '\0') return false;
    int64_t result = 0;
    int digits = 0;
    for (; *p != '\0'; ++p) {
        // Eighteen digits give at most 999999999999999999, below the int64_t limit of about
        // 9.2e18, so the multiplication and addition below cannot overflow. Leading zeros count
        // towards the 18.
        if (*p < '0' || *p > '9' || ++digits > 18) return false;
        result = result * 10 + (*p - '0');
    }
    *value = negative ? -result : result;
    return true;
}

// For "800x600" the first strtol stops at the 'x' and the second must stop at the NUL, so
// "800x600px" is refused. A number too large for long comes back as LONG_MAX and fails the upper
// limit. Width and height are written only when both are good.
bool ParseSize(const char* text, int* width, int* height) {
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || *end != 'x') return false;
    const char* rest = end + 1;
    const long h = std::strtol(rest, &end, 10);
    if (end == rest || *end != '\0') return false;
    if (w < 1 || h < 1 || w > kMaxClientSide || h > kMaxClientSide) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// Only the presence of a next argument is tested, not its look: "--time -1" is a valid time before
// 1970, and "--select --orbit" takes "--orbit" as the name.
bool NeedsValue(int i, int argc, const char* option, std::FILE* err) {
    if (i + 1 < argc) return true;
    std::fprintf(err, "pelik: %s needs a value\n", option);
    return false;
}

// Prints the answer to --help or --version and sees that it reached `out`.
int Answer(const char* text, std::FILE* out, std::FILE* err) {
    // Cleared so that an error left from an earlier call is not reported as the reason. EIO stands
    // in below when the write fails without setting errno.
    errno = 0;
    // fputs may only fill the buffer, so a full disk or closed pipe can first show at fflush.
    if (std::fputs(text, out) >= 0 && std::fflush(out) == 0 && std::ferror(out) == 0)
        return kOptionsHelp;
    std::fprintf(err, "pelik: write error: %s\n", std::strerror(errno != 0 ? errno : EIO));
    return kOptionsWriteError;
}

// Returns the error code so that a caller can report and leave in one statement.
int BadValue(const char* option, const char* value, std::FILE* err) {
    std::fprintf(err, "pelik: bad value for %s: %s\n", option, value);
    return kOptionsError;
}

// A snapshot's main window is never seen but for its client area: its frame, caption and menu
// bar are left undrawn (and the window layer keeps no pixels for them).
LRESULT SnapshotMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCPAINT) return 0;
    return MAINWNDPROC(window, message, wParam, lParam);
}

// Pumps every waiting message through the program's own loop handling, paints included.
void ProcessWaitingMessages() {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PeekMessage has taken WM_QUIT off the queue, so it is posted again with its exit
            // code for whoever reads the queue next. The return must follow at once, or this loop
            // would fetch its own message again without end.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        HandleLoopMessage(&message);
    }
}

void ResizeClient(int width, int height) {
    // The int16_t casts lose nothing, since ParseSize lets through no side above 8192.
    RECT frame = {0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    const DWORD style = static_cast<DWORD>(GetWindowLong(app.mainWindow, GWL_STYLE));
    // TRUE adds room for the menu bar; the frame and caption follow from the window's actual
    // style. The result is the outer size that SetWindowPos wants.
    AdjustWindowRect(&frame, style, TRUE);
    SetWindowPos(app.mainWindow, 0, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// As the step dialog's OK with real time off and the date and time of `seconds`.
bool StartSimulationAt(int64_t seconds) {
    // Real time stays off even when the clock refuses the time; the caller ends the program in
    // that case.
    app.realTime = 0;
    if (!ClockSetTo(seconds)) return false;
    // Posted, not sent: the update runs when the caller next pumps the queue, which it must do
    // before it relies on the satellites' places.
    PostMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
    return true;
}

// What became of a --select: selected, no satellite of that name, or not shown because the
// map shows as many as it can.
enum class Selection { kSelected, kUnknown, kMapFull };

// Shows the satellite `name` if it is hidden, as the selection dialog would, and clicks it; the
// map takes no more than kMaxShownSatellites.
Selection SelectByName(const char* name) {
    const SatId id = FindSat(name);
    if (id == kNoSat) return Selection::kUnknown;
    // Must come before the click, which goes to the satellite's icon window.
    if (!ShowSatellite(id)) return Selection::kMapFull;
    SendMessage(SatIcon(id), WM_LBUTTONDOWN, 0, 0);
    return Selection::kSelected;
}

void Command(int id) {
    // SendMessage returns after the window procedure has handled the command, so successive calls
    // take effect in the order they are made.
    SendMessage(app.mainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// The main window's client area as the screen shows it: the map with its satellites and the
// info strip, composed by the window system.
bool WriteClientPng(const char* path, std::FILE* err) {
    // Moving the window to the screen's top left corner gives its client area the most room to
    // fit. The queue is pumped afterwards so that paints caused by the move are done before the
    // pixels are read.
    SetWindowPos(app.mainWindow, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ProcessWaitingMessages();
    RECT client;
    GetClientRect(app.mainWindow, &client);
    POINT corner = {0, 0};
    ClientToScreen(app.mainWindow, &corner);
    // A client rectangle starts at 0,0, so its right and bottom are its width and height. With the
    // corner at 4,42 and a client area of 640 by 480, the area ends at 644,522.
    const RECT area = {corner.x, corner.y, static_cast<int16_t>(corner.x + client.right),
                       static_cast<int16_t>(corner.y + client.bottom)};
    const Surface& screen = HeadlessScreen();
    // right and bottom are exclusive, so an area that ends exactly at the screen's edge still
    // fits.
    if (corner.x < 0 || corner.y < 0 || area.right > screen.width || area.bottom > screen.height) {
        std::fprintf(err, "pelik: the window does not fit the %dx%d screen (try --screen)\n",
                     screen.width, screen.height);
        return false;
    }
    if (!WriteScreenAreaPng(area, path)) {
        std::fprintf(err, "pelik: cannot write %s\n", path);
        return false;
    }
    return true;
}

// The picture must be written before the window is destroyed. The second pump handles what the
// destruction leaves in the queue. The result is the program's exit code.
int WriteSnapshot(const char* path, std::FILE* err) {
    ProcessWaitingMessages();
    const bool written = WriteClientPng(path, err);
    DestroyWindow(app.mainWindow);
    ProcessWaitingMessages();
    return written ? 0 : 1;
}

} // namespace

// An ISO time such as 2024-05-01T00:00:00Z fails as an integer at its first inner '-', with
// `seconds` still unwritten, and goes on to ParseIsoTime.
bool ParseStartTime(const char* text, int64_t* seconds) {
    return ParseInteger(text, seconds) || ParseIsoTime(text, seconds);
}

// Options take effect in `options` as they are read, so on an error those before it are already
// stored. A repeated option overrides the earlier one, except --select, which adds to the list.
int ParseStartOptions(StartOptions* options, int argc, const char* const* argv, std::FILE* out,
                      std::FILE* err) {
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        // The whole argument must match, so "--size=800x600" is an unknown option; the value has
        // to be an argument of its own.
        auto is = [option](const char* name) { return std::strcmp(option, name) == 0; };
        if (is("--help") || is("-h")) return Answer(kUsage, out, err);
        if (is("--version")) return Answer("pelik " PELIK_VERSION "\n", out, err);
        if (is("--range-circle")) {
            options->rangeCircle = true;
        } else if (is("--orbit")) {
            options->orbit = true;
        } else if (is("--step")) {
            options->step = true;
        } else if (is("--size") || is("--time") || is("--map") || is("--style") || is("--res") ||
                   is("--select") || is("--snapshot") || is("--scale") || is("--backend") ||
                   is("--screen")) {
            if (!NeedsValue(i, argc, option, err)) return kOptionsError;
            // Stepping i here keeps the loop from reading the value as the next option.
            const char* value = argv[++i];
            if (is("--size")) {
                if (!ParseSize(value, &options->width, &options->height))
                    return BadValue(option, value, err);
            } else if (is("--time")) {
                if (!ParseStartTime(value, &options->time)) return BadValue(option, value, err);
                // A separate flag is needed because 0 is itself a valid time, the start of 1970.
                options->hasTime = true;
            } else if (is("--map")) {
                if ((options->mapCommand = LookUpWord(kMaps, value)) == 0)
                    return BadValue(option, value, err);
            } else if (is("--style")) {
                if ((options->styleCommand = LookUpWord(kStyles, value)) == 0)
                    return BadValue(option, value, err);
            } else if (is("--res")) {
                if ((options->resolutionCommand = LookUpWord(kResolutions, value)) == 0)
                    return BadValue(option, value, err);
            } else if (is("--select")) {
                // The array holds kMaxSelections names, so the 51st --select is refused before it
                // could be written past the end.
                if (options->selectCount == kMaxSelections) return BadValue(option, value, err);
                // Only the pointer is kept, here and for --snapshot, so argv must outlive the
                // options.
                options->select[options->selectCount++] = value;
            } else if (is("--snapshot")) {
                options->snapshot = value;
            }
            // --scale, --backend and --screen belong to the window system, which has read
            // them already.
        } else {
            std::fprintf(err, "pelik: unknown option %s (try --help)\n", option);
            return kOptionsError;
        }
    }
    return kOptionsOk;
}

int StartShowState(const StartOptions* options, int showState) {
    return options->snapshot != nullptr ? SW_HIDE : showState;
}

int ApplyStartOptions(const StartOptions* options, std::FILE* err) {
    // A snapshot run has nobody to answer a message box: what the load reported goes to err.
    if (options->snapshot != nullptr) {
        // Printed before the failure test below, so that the reason is on err even when the run
        // ends there.
        const std::string notice = TakeSatFileNotice();
        if (!notice.empty()) std::fprintf(err, "pelik: %s\n", notice.c_str());
        // A picture of an empty map is no snapshot of the file asked for.
        if (app.satFileFailed) {
            DestroyWindow(app.mainWindow);
            ProcessWaitingMessages();
            return kSatFileUnusable;
        }
        // Put in place before the window is first shown, so that its first frame paint is already
        // suppressed.
        SetWindowLong(app.mainWindow, GWL_WNDPROC, WndProcToLong(SnapshotMainProc));
    }
    // Testing the width is enough, as ParseSize sets both sides or neither.
    if (options->width > 0) ResizeClient(options->width, options->height);
    if (options->mapCommand != 0) Command(options->mapCommand);
    if (options->styleCommand != 0) Command(options->styleCommand);
    if (options->resolutionCommand != 0) Command(options->resolutionCommand);
    ProcessWaitingMessages();
    // The time is set before selections and the step, so --step advances from the given time and
    // not from now.
    if (options->hasTime && !StartSimulationAt(options->time)) {
        std::fprintf(err, "pelik: the time %lld is outside the clock's range (1901 to 2038)\n",
                     static_cast<long long>(options->time));
        DestroyWindow(app.mainWindow);
        ProcessWaitingMessages();
        return kOptionsError;
    }
    // Runs the WM_SAT_UPDATE that StartSimulationAt posted, before any satellite is selected.
    ProcessWaitingMessages();
    for (int i = 0; i < options->selectCount; ++i) {
        const Selection selection = SelectByName(options->select[i]);
        if (selection != Selection::kSelected) {
            if (selection == Selection::kUnknown)
                std::fprintf(err, "pelik: no satellite named %s is loaded\n", options->select[i]);
            else
                std::fprintf(err, "pelik: %s is not shown: the map shows at most %d satellites\n",
                             options->select[i], kMaxShownSatellites);
            // One failed selection ends the run, with or without a snapshot, and the names after
            // it are not tried.
            DestroyWindow(app.mainWindow);
            ProcessWaitingMessages();
            return kOptionsError;
        }
    }
    if (options->step) SendMessage(app.mainWindow, WM_ADVANCE, 0, 0);
    if (options->rangeCircle) Command(IDM_RANGE_CIRCLE);
    ProcessWaitingMessages();
    if (options->snapshot == nullptr) {
        if (options->orbit) Command(IDM_ORBIT);
        return kKeepRunning;
    }
    // The hidden window of a snapshot shows now and is painted once, with everything in force.
    // The orbit is drawn by that paint of the map, as Orbit! has it drawn by one, and the next
    // paint draws the map without it again.
    if (options->orbit) {
        // Both flags must be set before ShowWindow, since the paint that follows it is the one
        // that draws the orbit.
        app.drawOrbit = true;
        app.mapDirty = true;
    }
    ShowWindow(app.mainWindow, SW_SHOWNORMAL);
    ProcessWaitingMessages();
    if (options->orbit) {
        // Changing the flags repaints nothing by itself; they only decide what a later paint
        // draws.
        app.drawOrbit = false;
        app.mapDirty = true;
    }
    return WriteSnapshot(options->snapshot, err);
}
