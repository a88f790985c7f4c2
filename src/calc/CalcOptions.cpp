// The command line of pelik-calc. Options take their value as the next argument or after
// "=" ("--sat FILE", "--sat=FILE"); "--" ends the options, so that a negative TIME can follow.
#include "calc/CalcOptions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Turns the argument list into a filled CalcOptions, or into one error message at the first
// argument that fails. ParseCalcOptions walks the arguments once: times are collected in order,
// plain switches set a flag, and every other option is matched by name before its value is
// fetched. Number options go through a table holding their target field and range, so one routine
// checks and stores them. Rules that involve several options are tested after the walk, because
// the options may come in any order.
const char kCalcUsage[] =
    "usage: pelik-calc [--sat FILE] [--mod FILE] [--qth FILE] [--rx MHZ] [--model NAME]\n"
    "                  [--dump] [TIME...]\n"
    "       pelik-calc --passes [--days N] [--min-elevation DEG] [--threads N] [--sat FILE]\n"
    "                  [--qth FILE] [--model NAME] [TIME]\n"
    "\n"
    "Computes what the tracker shows for every satellite of the element file, for each TIME\n"
    "in turn (seconds since 1970 UTC, or YYYY-MM-DDTHH:MM:SSZ; the current time if none).\n"
    "One line per satellite and time, fields separated by tabs:\n"
    "  t name orbitNumber phase latitude longitude radius azimuth elevation range doppler\n"
    "\n"
    "  --sat FILE   element file or file of two-line sets (default pelik.sat); the whole file\n"
    "               is loaded, however many satellites it holds\n"
    "  --mod FILE   mode file (default pelik.mod; a missing default is no error)\n"
    "  --qth FILE   station file (default pelik.qth; a missing default is no error)\n"
    "  --rx MHZ     receive frequency for the Doppler shift, above 0 and at most 1000000\n"
    "               (default 145.9)\n"
    "  --model NAME the model of two-line sets: sgp4 (SGP4/SDP4, the default) or kepler\n"
    "               (the tracker's own, on the elements ELCONV writes for them)\n"
    "  --dump       print the station, the satellites and their modes as read, and stop;\n"
    "               each satellite of a two-line file is followed by a line naming its model\n"
    "  --passes     print every pass above the minimum elevation at some moment from TIME\n"
    "               to TIME + N days, sorted by AOS, one line each, fields separated by tabs:\n"
    "                 name aos aosAzimuth culmination maxElevation culminationAzimuth\n"
    "                 los losAzimuth\n"
    "               (times in seconds since 1970 UTC, angles in degrees; a pass always in\n"
    "               view gives the window's start and end)\n"
    "  --days N     days of passes, above 0 and at most 366 (default 1)\n"
    "  --min-elevation DEG  minimum elevation of the passes, above -90 and below 90\n"
    "               (default 0)\n"
    "  --threads N  threads that compute the passes, 1 to 1024 (default one per processor;\n"
    "               the passes are the same for any number)\n"
    "  --help       print this text\n"
    "  --version    print the version\n";

namespace {

// Succeeds when strtod consumes the whole text: "12x" stops at the x and an empty text moves
// nothing, so both are refused. The finite test turns away "inf", "nan" and overflows such as
// "1e999". `number` is written on success only.
bool ParseNumber(const char* text, double* number) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value)) return false;
    *number = value;
    return true;
}

// The value of an option that takes a number: where it goes, its range and its message.
struct NumberOption {
    const char* name;
    // A pointer to member, so one constant table can serve whichever CalcOptions object is passed
    // in.
    double CalcOptions::*field;
    double above; // the value must be above this
    double upTo;  // and at most this
    // False makes the upper bound exclusive; the lower bound is exclusive for every entry.
    bool upToIncluded;
    const char* what; // for the message: "the <what> '<value>' ..."
    const char* range;
};

// The range texts spell the limits out as words, so a changed constant needs its text here, and in
// the usage, changed with it.
const NumberOption kNumberOptions[] = {
    {"--rx", &CalcOptions::receiveFrequency, 0, kMaxReceiveFrequency, true, "receive frequency",
     "is no frequency above 0 and at most 1000000 MHz"},
    {"--days", &CalcOptions::days, 0, kMaxPassDays, true, "number of days",
     "is no number of days above 0 and at most 366"},
    {"--min-elevation", &CalcOptions::minElevation, -90, 90, false, "minimum elevation",
     "is no elevation above -90 and below 90 degrees"},
};

const NumberOption* FindNumberOption(const std::string& name) {
    for (const NumberOption& option : kNumberOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// Stores the value only once it has passed the range, so a refused one leaves the field as it was.
bool ParseNumberOption(const NumberOption& option, const std::string& value, CalcOptions* options,
                       std::string* error) {
    double number = 0;
    // With `--days`, 366 fits and 0 does not; with `--min-elevation`, 90 is refused because its
    // upper bound is not included.
    bool fits = ParseNumber(value.c_str(), &number) && number > option.above &&
                (option.upToIncluded ? number <= option.upTo : number < option.upTo);
    if (!fits) {
        *error = std::string("pelik-calc: the ") + option.what + " '" + value + "' " + option.range;
        return false;
    }
    options->*option.field = number;
    return true;
}

// An argument that looks like a time rather than an option: a sign followed by a digit.
bool IsNegativeNumber(const char* text) {
    // A lone "-" is no number: its second character is the terminating NUL, which fails the digit
    // test. "-.5" is not taken as one either.
    return text[0] == '-' && text[1] >= '0' && text[1] <= '9';
}

// --threads: a whole number of threads.
bool ParseThreads(const std::string& value, CalcOptions* options, std::string* error) {
    // Read as a floating-point number and then required to be whole, so "8", "8.0" and "1e1" pass
    // while "2.5" does not. The range test comes before the cast, which keeps the conversion to
    // int defined.
    double number = 0;
    if (!ParseNumber(value.c_str(), &number) || number < 1 || number > kMaxPassThreads ||
        number != std::floor(number)) {
        *error = "pelik-calc: the number of threads '" + value +
                 "' is no whole number from 1 to " + std::to_string(kMaxPassThreads);
        return false;
    }
    options->threads = static_cast<int>(number);
    return true;
}

} // namespace

// On failure `options` keeps whatever was stored before the bad argument, so it should be used
// only after a true return. A repeated option overwrites its earlier value, while times add up.
bool ParseCalcOptions(int argc, const char* const* argv, CalcOptions* options, std::string* error) {
    bool optionsEnded = false;
    // These flags record that an option was present, which its value cannot tell: `--days 1`
    // equals the default.
    bool daysGiven = false;
    bool minElevationGiven = false;
    bool threadsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Tested before any option name, so "-3600" is a time even without "--" before it, and
        // after "--" even "--dump" is read as a time.
        if (optionsEnded || argument.empty() || argument[0] != '-' || IsNegativeNumber(argv[i])) {
            int32_t seconds = 0;
            if (!ParseTimeArgument(argv[i], &seconds)) {
                *error = "pelik-calc: the time '" + argument +
                         "' does not read (seconds since 1970 or YYYY-MM-DDTHH:MM:SSZ)";
                return false;
            }
            options->times.push_back(seconds);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--passes") {
            options->passes = true;
            continue;
        }
        if (argument == "--dump") {
            options->dump = true;
            continue;
        }
        // Parsing goes on after this, so a later bad argument still makes the whole call fail.
        if (argument == "--help" || argument == "-h") {
            options->help = true;
            continue;
        }
        if (argument == "--version") {
            options->version = true;
            continue;
        }
        // Splits at the first "=", so "--sat=a=b" names the file "a=b". Without one, `find` gives
        // npos and `substr` returns the whole argument.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::string* path = name == "--sat"   ? &options->satPath
                            : name == "--mod" ? &options->modPath
                            : name == "--qth" ? &options->qthPath
                                              : nullptr;
        const NumberOption* number = FindNumberOption(name);
        // Checked before a value is fetched, so an unknown last option is reported as unknown and
        // not as lacking a value. A switch with a value, such as "--dump=1", also ends here.
        if (path == nullptr && number == nullptr && name != "--model" && name != "--threads") {
            *error = "pelik-calc: unknown option '" + argument + "'";
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, so `--min-elevation -5` works;
            // the increment keeps the loop from reading it again.
            value = argv[++i];
        } else {
            *error = "pelik-calc: the option '" + name + "' needs a value";
            return false;
        }
        if (path != nullptr) {
            *path = value;
            // Set even when the given name equals the default, since a named file must be read
            // while a missing default is allowed.
            if (path == &options->modPath) options->modGiven = true;
            if (path == &options->qthPath) options->qthGiven = true;
        } else if (name == "--model") {
            if (value != "sgp4" && value != "kepler") {
                *error = "pelik-calc: the model '" + value + "' is neither sgp4 nor kepler";
                return false;
            }
            options->keplerModel = value == "kepler";
        } else if (name == "--threads") {
            if (!ParseThreads(value, options, error)) return false;
            // `number` cannot be null in the branch below: the unknown-option test let through
            // only paths, table entries, `--model` and `--threads`, and the others are handled
            // first.
            threadsGiven = true;
        } else if (!ParseNumberOption(*number, value, options, error)) {
            return false;
        }
        if (name == "--days") daysGiven = true;
        if (name == "--min-elevation") minElevationGiven = true;
    }
    // Waits until the loop is done so that `--days 3 --passes` is accepted. With several such
    // options, the message names one in a fixed order, not in the order typed.
    if ((daysGiven || minElevationGiven || threadsGiven) && !options->passes) {
        *error = std::string("pelik-calc: '") +
                 (daysGiven ? "--days" : minElevationGiven ? "--min-elevation" : "--threads") +
                 "' goes with '--passes'";
        return false;
    }
    if (options->passes && options->times.size() > 1) {
        *error = "pelik-calc: '--passes' takes one TIME, the start of its window";
        return false;
    }
    return true;
}
