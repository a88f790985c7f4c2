// Scripted start options, for snapshots, scripts and tests:
//
//   pelik [--scale N] [--size WxH] [--time T] [--map world|europe|namerica|usa]
//         [--style simple|filled] [--res low|medium] [--select NAME] [--range-circle]
//         [--orbit] [--step] [--snapshot FILE.png]
//
// Each acts after start-up through the program's own commands, as the menu, the step dialog
// or a click would.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int kOptionsOk = 0;
constexpr int kOptionsHelp = 1;  // --help or --version was given and answered
constexpr int kOptionsError = 2; // a bad option, reported
// --help or --version could not be written to `out` (closed, full, a pipe whose reader has
// gone); "pelik: write error: REASON" went to `err`. The program exits with 1.
constexpr int kOptionsWriteError = 3;
constexpr int kSatFileUnusable = 1; // a snapshot of a pelik.sat that cannot be used

// ApplyStartOptions' result when the program goes on into its message loop.
constexpr int kKeepRunning = -1;

constexpr int kMaxSelections = 50;

struct StartOptions {
    int width = 0;                           // pixels of the main window's client area, 0 unchanged
    int height = 0;                          // pixels, 0 unchanged
    bool hasTime = false;                    // start in simulation at `time`
    int64_t time = 0;                        // s since 1970 UTC
    int mapCommand = 0;                      // command id of the map, 0 unchanged
    int styleCommand = 0;                    // command id of the style, 0 unchanged
    int resolutionCommand = 0;               // command id of the resolution, 0 unchanged
    const char* select[kMaxSelections] = {}; // satellites to show and select, in order
    int selectCount = 0;
    bool rangeCircle = false;
    bool orbit = false;
    bool step = false;
    const char* snapshot = nullptr; // PNG of the main window's client area, then exit
};

// Reads argv[1..] (argv[0] is the program). Prints the usage for --help to `out` and what is
// wrong with a bad option to `err`.
int ParseStartOptions(StartOptions* options, int argc, const char* const* argv,
                      std::FILE* out = stdout, std::FILE* err = stderr);

// Parses a time: integer seconds since 1970 UTC, or YYYY-MM-DDTHH:MM:SSZ. Returns whether it
// was one.
bool ParseStartTime(const char* text, int64_t* seconds);

// How the main window is first shown: a snapshot starts it hidden, so that nothing is painted
// until every option has taken effect, and the picture is painted once.
int StartShowState(const StartOptions* options, int showState);

// Applies the options to the running program. Returns kKeepRunning, or the exit code when
// the program is done (after a snapshot, 1 for a snapshot of a pelik.sat that cannot be used,
// or 2 for a satellite name that is not loaded).
int ApplyStartOptions(const StartOptions* options, std::FILE* err = stderr);
