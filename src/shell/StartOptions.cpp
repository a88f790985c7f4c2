// Reading and applying the scripted start options.
#include "shell/StartOptions.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "data/SatLookup.h"
#include "data/SatelliteSet.h"
#include "display/SatWindow.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/Advance.h"
#include "shell/AppState.h"
#include "shell/ProgramMessages.h"
#include "shell/Startup.h"
#include "version/Version.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

namespace {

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
    "  --scale N         pixel scale of the window, 1 to 8 (default: the desktop's,\n"
    "                    from GDK_SCALE, Xft.dpi or the screen's DPI; smaller when\n"
    "                    the window would not fit the display)\n"
    "  --backend NAME    sdl (a window) or headless (default: sdl when there is a\n"
    "                    display, else headless)\n"
    "  --screen WxH      size of the screen the windows live on, pixels (default\n"
    "                    1024x768, or what --size needs)\n";

struct Word {
    const char* text;
    int command;
};

constexpr Word kMaps[] = {
    {"world", IDM_WORLD}, {"europe", IDM_EUROPE}, {"namerica", IDM_NAMERICA}, {"usa", IDM_USA}};
constexpr Word kStyles[] = {{"simple", IDM_SIMPLE}, {"filled", IDM_FILLED}};
constexpr Word kResolutions[] = {{"low", IDM_LORES}, {"medium", IDM_MEDRES}};

template <std::size_t N> int LookUpWord(const Word (&words)[N], const char* text) {
    for (const Word& word : words)
        if (std::strcmp(word.text, text) == 0) return word.command;
    return 0;
}

// A decimal number of at most 18 digits with an optional sign, whole text.
bool ParseInteger(const char* text, int64_t* value) {
    const char* p = text;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    if (*p == '\0') return false;
    int64_t result = 0;
    int digits = 0;
    for (; *p != '\0'; ++p) {
        if (*p < '0' || *p > '9' || ++digits > 18) return false;
        result = result * 10 + (*p - '0');
    }
    *value = negative ? -result : result;
    return true;
}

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

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool IsLeap(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool ParseCalendarTime(const char* text, int64_t* seconds) {
    if (std::strlen(text) != 20) return false;
    const char* pattern = "dddd-dd-ddTdd:dd:ddZ";
    for (int i = 0; i < 20; ++i) {
        if (pattern[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != pattern[i])
            return false;
    }
    auto field = [text](int at, int length) {
        int64_t value = 0;
        for (int i = 0; i < length; ++i)
            value = value * 10 + (text[at + i] - '0');
        return value;
    };
    const int64_t year = field(0, 4), month = field(5, 2), day = field(8, 2);
    const int64_t hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
    constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return false;
    const int64_t monthDays = kMonthDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    if (day > monthDays) return false;
    *seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

bool NeedsValue(int i, int argc, const char* option, std::FILE* err) {
    if (i + 1 < argc) return true;
    std::fprintf(err, "pelik: %s needs a value\n", option);
    return false;
}

int BadValue(const char* option, const char* value, std::FILE* err) {
    std::fprintf(err, "pelik: bad value for %s: %s\n", option, value);
    return kOptionsError;
}

// Pumps every waiting message through the program's own loop handling, paints included.
void ProcessWaitingMessages() {
    MSG message;
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        HandleLoopMessage(&message);
    }
}

void ResizeClient(int width, int height) {
    RECT frame = {0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)};
    const DWORD style = static_cast<DWORD>(GetWindowLong(app.mainWindow, GWL_STYLE));
    AdjustWindowRect(&frame, style, TRUE);
    SetWindowPos(app.mainWindow, 0, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// As the step dialog's OK with real time off and the date and time of `seconds`.
bool StartSimulationAt(int64_t seconds) {
    app.realTime = 0;
    if (!ClockSetTo(seconds)) return false;
    PostMessage(app.mainWindow, WM_SAT_UPDATE, 0, 0);
    return true;
}

// Shows the satellite as the selection dialog would, then clicks it.
bool SelectByName(const char* name) {
    const HWND window = FindSatWindow(name);
    if (window == 0) return false;
    if ((SatFlags(window) & SAT_SHOWN) == 0) {
        UpdateSat(window);
        ShowWindow(window, SW_SHOWNA);
        ++app.shownCount;
    }
    SendMessage(window, WM_LBUTTONDOWN, 0, 0);
    return true;
}

void Command(int id) {
    SendMessage(app.mainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// The main window's client area as the screen shows it: the map with its satellites and the
// info strip, composed by the window system.
bool WriteClientPng(const char* path, std::FILE* err) {
    SetWindowPos(app.mainWindow, 0, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ProcessWaitingMessages();
    RECT client;
    GetClientRect(app.mainWindow, &client);
    POINT corner = {0, 0};
    ClientToScreen(app.mainWindow, &corner);
    const RECT area = {corner.x, corner.y, static_cast<int16_t>(corner.x + client.right),
                       static_cast<int16_t>(corner.y + client.bottom)};
    const Surface& screen = HeadlessScreen();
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

int WriteSnapshot(const char* path, std::FILE* err) {
    ProcessWaitingMessages();
    const bool written = WriteClientPng(path, err);
    DestroyWindow(app.mainWindow);
    ProcessWaitingMessages();
    return written ? 0 : 1;
}

} // namespace

bool ParseStartTime(const char* text, int64_t* seconds) {
    return ParseInteger(text, seconds) || ParseCalendarTime(text, seconds);
}

int ParseStartOptions(StartOptions* options, int argc, const char* const* argv, std::FILE* out,
                      std::FILE* err) {
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        auto is = [option](const char* name) { return std::strcmp(option, name) == 0; };
        if (is("--help") || is("-h")) {
            std::fputs(kUsage, out);
            return kOptionsHelp;
        }
        if (is("--version")) {
            std::fputs("pelik " PELIK_VERSION "\n", out);
            return kOptionsHelp;
        }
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
            const char* value = argv[++i];
            if (is("--size")) {
                if (!ParseSize(value, &options->width, &options->height))
                    return BadValue(option, value, err);
            } else if (is("--time")) {
                if (!ParseStartTime(value, &options->time)) return BadValue(option, value, err);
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
                if (options->selectCount == kMaxSelections) return BadValue(option, value, err);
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

int ApplyStartOptions(const StartOptions* options, std::FILE* err) {
    // A snapshot run has nobody to answer a message box: what the load reported goes to err.
    if (options->snapshot != nullptr) {
        const char* notice = TakeSatFileNotice();
        if (notice[0] != '\0') std::fprintf(err, "pelik: %s\n", notice);
    }
    if (options->width > 0) ResizeClient(options->width, options->height);
    if (options->mapCommand != 0) Command(options->mapCommand);
    if (options->styleCommand != 0) Command(options->styleCommand);
    if (options->resolutionCommand != 0) Command(options->resolutionCommand);
    ProcessWaitingMessages();
    if (options->hasTime && !StartSimulationAt(options->time)) {
        std::fprintf(err, "pelik: the time %lld is outside the clock's range (1901 to 2038)\n",
                     static_cast<long long>(options->time));
        DestroyWindow(app.mainWindow);
        ProcessWaitingMessages();
        return kOptionsError;
    }
    ProcessWaitingMessages();
    for (int i = 0; i < options->selectCount; ++i) {
        if (!SelectByName(options->select[i])) {
            std::fprintf(err, "pelik: no satellite named %s is loaded\n", options->select[i]);
            DestroyWindow(app.mainWindow);
            ProcessWaitingMessages();
            return kOptionsError;
        }
    }
    if (options->step) SendMessage(app.mainWindow, WM_ADVANCE, 0, 0);
    if (options->rangeCircle) Command(IDM_RANGE_CIRCLE);
    ProcessWaitingMessages();
    if (options->orbit) Command(IDM_ORBIT);
    if (options->snapshot != nullptr) return WriteSnapshot(options->snapshot, err);
    return kKeepRunning;
}
