// pelik-calc: the tracker's computation on the command line. It loads the element, mode and
// station files as the tracker does at start and prints, for each time given, every
// satellite's position and its view from the station; with --dump it prints what was read,
// with --passes the passes over the station from the time given.
//
// Exit status: 0; 1 when standard output cannot be written (closed, full, a pipe whose reader
// has gone); 2 for an unusable command line, an element file that cannot be read or gives no
// satellites, or a mode or station file named on the command line that cannot be read.
#include <cstdio>
#include <ctime>
#include <string>

#include "calc/CalcOptions.h"
#include "calc/CalcPasses.h"
#include "calc/CalcReport.h"
#include "calc/SatTable.h"
#include "calc/StandardOutput.h"
#include "data/ModeFile.h"
#include "data/SatelliteFile.h"
#include "data/StationFile.h"
#include "model/Observer.h"
#include "model/TimeBase.h"
#include "state/AppState.h"
#include "version/Version.h"

namespace {

constexpr int kUsageError = 2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n\n%s", message.c_str(), kCalcUsage);
    return kUsageError;
}

// What is left of a run whose lines are written: flushing them, or the write error.
int Finish() {
    return FinishOutput(stdout) ? 0 : ReportWriteError();
}

} // namespace

int main(int argc, char** argv) {
    KeepStandardStreamsReserved();
    CalcOptions options;
    std::string error;
    if (!ParseCalcOptions(argc, argv, &options, &error)) return Fail(error);
    if (options.help) {
        std::fputs(kCalcUsage, stdout);
        return Finish();
    }
    if (options.version) {
        std::puts("pelik-calc " PELIK_VERSION);
        return Finish();
    }
    if (options.times.empty()) {
        const int64_t now = CurrentTime();
        if (now < INT32_MIN || now > INT32_MAX)
            return Fail("pelik-calc: the current time lies outside the 32-bit time range");
        options.times.push_back(static_cast<int32_t>(now));
    }
    tzset();
    receiveFrequency = options.receiveFrequency;
    // Only the default station file may be missing or name no station; one that is there
    // must give a station.
    StationProblem stationProblem;
    const StationFileResult stationRead = LoadStationFile(options.qthPath.c_str(), &stationProblem);
    if (stationRead == StationFileResult::kRefused ||
        (stationRead != StationFileResult::kRead && options.qthGiven)) {
        std::string why;
        if (stationProblem.error == 0)
            why = (stationProblem.line > 0 ? ", line " + std::to_string(stationProblem.line)
                                           : std::string()) +
                  ": " + stationProblem.what;
        std::fprintf(stderr, "pelik-calc: cannot read the station file '%s'%s\n",
                     options.qthPath.c_str(), why.c_str());
        return kUsageError;
    }
    app.twoLineModel = options.keplerModel ? SAT_MODEL_KEPLER : SAT_MODEL_SGP4;
    if (!LoadSatTable(options.satPath.c_str())) return kUsageError;
    if (SatCount() == 0) {
        std::fprintf(stderr, "pelik-calc: the element file '%s' gives no satellites\n",
                     options.satPath.c_str());
        return kUsageError;
    }
    if (!LoadModeFile(options.modPath.c_str()) && options.modGiven) {
        std::fprintf(stderr, "pelik-calc: cannot read the mode file '%s'\n",
                     options.modPath.c_str());
        FreeSatTable();
        return kUsageError;
    }
    bool written = true;
    if (options.dump) {
        written = PrintDump(stdout);
    } else if (options.passes) {
        const int threads = options.threads > 0 ? options.threads : ProcessorThreads();
        written = PrintPasses(stdout, options.times.front(), options.days, options.minElevation,
                              threads);
    } else {
        // The first time whose lines cannot be written ends the run: the rest would be lost too.
        for (std::size_t i = 0; written && i < options.times.size(); ++i)
            written = PrintPositions(stdout, options.times[i]);
    }
    FreeSatTable();
    return written ? Finish() : ReportWriteError();
}
