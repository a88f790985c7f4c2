// The command line of pelik-calc:
//
//     pelik-calc [--sat FILE] [--mod FILE] [--qth FILE] [--rx MHZ] [--model NAME] [--dump]
//                [TIME...]
//     pelik-calc --passes [--days N] [--min-elevation DEG] [--threads N] [the file options]
//                [TIME]
//
// TIME is seconds since 1970 UTC or YYYY-MM-DDTHH:MM:SSZ; without one the current time is
// taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/CalcPasses.h"

struct CalcOptions {
    std::string satPath = "pelik.sat"; // element file
    std::string modPath = "pelik.mod"; // mode file; a missing one is no error
    std::string qthPath = "pelik.qth"; // station file
    bool modGiven = false;             // --mod was given: its file must be read
    bool qthGiven = false;             // --qth was given: its file must be read
    double receiveFrequency = 145.9;   // MHz, the Doppler reference without an active mode;
                                       // above 0, at most kMaxReceiveFrequency
    bool keplerModel = false;          // two-line sets by the tracker's own model, not SGP4
    bool dump = false;                 // print what was read instead of positions
    bool help = false;                 // print the usage and stop
    bool version = false;              // print the version and stop
    bool passes = false;               // print the passes from the first time instead
    double days = 1;                   // days of passes, above 0 and at most kMaxPassDays
    double minElevation = 0;           // deg, of the passes, above -90 and below 90
    int threads = 0;                   // that compute the passes, 1 to kMaxPassThreads;
                                       // 0: one per processor
    std::vector<int32_t> times;        // s since 1970 UTC, in the order given; empty: now
};

// The longest span of --days: a year of passes for every satellite is already more than a
// plan needs, and it keeps the run short.
constexpr double kMaxPassDays = 366;

// The highest --rx: a terahertz is past every band a station works, and it keeps the
// Doppler shift (the frequency times the range rate) a finite number.
constexpr double kMaxReceiveFrequency = 1e6; // MHz

// The usage text that --help prints and that follows every command-line error.
extern const char kCalcUsage[];

// Reads the command line into `options`. Returns true, or false with a message in `error`
// for an unknown option, an option without its value, a value that does not read or lies out
// of its range, --days, --min-elevation or --threads without --passes, and --passes with more than one
// TIME.
bool ParseCalcOptions(int argc, const char* const* argv, CalcOptions* options, std::string* error);

// Reads a TIME argument: a decimal integer (an optional sign, then digits only) or a UTC date
// and time YYYY-MM-DDTHH:MM:SSZ with every field in its range. Returns false for anything
// else and for a time outside signed 32-bit seconds.
bool ParseTimeArgument(const char* text, int32_t* seconds);
