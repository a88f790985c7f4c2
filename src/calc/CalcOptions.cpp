// The command line of pelik-calc. Options take their value as the next argument or after
// "=" ("--sat FILE", "--sat=FILE"); "--" ends the options, so that a negative TIME can follow.
#include "calc/CalcOptions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

const char kCalcUsage[] =
    "usage: pelik-calc [--sat FILE] [--mod FILE] [--qth FILE] [--rx MHZ] [--model NAME]\n"
    "                  [--dump] [TIME...]\n"
    "\n"
    "Computes what the tracker shows for every satellite of the element file, for each TIME\n"
    "in turn (seconds since 1970 UTC, or YYYY-MM-DDTHH:MM:SSZ; the current time if none).\n"
    "One line per satellite and time, fields separated by tabs:\n"
    "  t name orbitNumber phase latitude longitude radius azimuth elevation range doppler\n"
    "\n"
    "  --sat FILE   element file or file of two-line sets (default pelik.sat)\n"
    "  --mod FILE   mode file (default pelik.mod; a missing default is no error)\n"
    "  --qth FILE   station file (default pelik.qth; a missing default is no error)\n"
    "  --rx MHZ     receive frequency for the Doppler shift (default 145.9)\n"
    "  --model NAME the model of two-line sets: sgp4 (SGP4/SDP4, the default) or kepler\n"
    "               (the tracker's own, on the elements ELCONV writes for them)\n"
    "  --dump       print the station, the satellites and their modes as read, and stop;\n"
    "               each satellite of a two-line file is followed by a line naming its model\n"
    "  --help       print this text\n";

namespace {

bool ParseFrequency(const char* text, double* frequency) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !std::isfinite(value)) return false;
    *frequency = value;
    return true;
}

// An argument that looks like a time rather than an option: a sign followed by a digit.
bool IsNegativeNumber(const char* text) {
    return text[0] == '-' && text[1] >= '0' && text[1] <= '9';
}

} // namespace

bool ParseCalcOptions(int argc, const char* const* argv, CalcOptions* options, std::string* error) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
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
        if (argument == "--dump") {
            options->dump = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            options->help = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::string* path = name == "--sat"   ? &options->satPath
                            : name == "--mod" ? &options->modPath
                            : name == "--qth" ? &options->qthPath
                                              : nullptr;
        if (path == nullptr && name != "--rx" && name != "--model") {
            *error = "pelik-calc: unknown option '" + argument + "'";
            return false;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            *error = "pelik-calc: the option '" + name + "' needs a value";
            return false;
        }
        if (path != nullptr) {
            *path = value;
            if (path == &options->modPath) options->modGiven = true;
            if (path == &options->qthPath) options->qthGiven = true;
        } else if (name == "--model") {
            if (value != "sgp4" && value != "kepler") {
                *error = "pelik-calc: the model '" + value + "' is neither sgp4 nor kepler";
                return false;
            }
            options->keplerModel = value == "kepler";
        } else if (!ParseFrequency(value.c_str(), &options->receiveFrequency)) {
            *error = "pelik-calc: the receive frequency '" + value + "' is no number of MHz";
            return false;
        }
    }
    return true;
}
