// Fuzzes the station file reader against the station's ranges. Any file either gives a
// station with a terminated, one-word name and coordinates within their ranges, or names no
// station (only the name emptied), or is refused with a line and a reason and leaves the
// station exactly as it was. A station read is written back as a station line and that line
// must read as exactly the same station. The input's text is also read as one station number,
// which when it reads is finite and shown with digits that read back as the same value.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "InputFile.h"
#include "data/StationFile.h"
#include "data/StationKeep.h"
#include "data/StationValues.h"
#include "model/Observer.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "station_reader: %s\n", what);
        std::abort();
    }
}

bool Within(double value, double lowest, double highest) {
    return value >= lowest && value <= highest;
}

bool Same(const Station& a, const Station& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The station before each load: a place no file in range can name by chance.
Station OldStation() {
    Station old{};
    std::strcpy(old.name, "OLD");
    old.longitude = 1.25;
    old.latitude = -2.5;
    old.height = 3.75;
    return old;
}

void CheckRead(const Station& read) {
    const std::size_t length = strnlen(read.name, sizeof read.name);
    Check(length > 0 && length < sizeof read.name, "station name empty or not terminated");
    for (std::size_t i = 0; i < length; ++i)
        Check(read.name[i] != ' ' && read.name[i] != '\t' && read.name[i] != '\n',
              "station name of more than one word");
    Check(Within(read.longitude, -180, 180), "longitude outside -180 to 180");
    Check(Within(read.latitude, kLowestLatitude, kHighestLatitude), "latitude out of range");
    Check(Within(read.height, kLowestHeight, kHighestHeight), "height out of range");
    // Written back as the station line, it reads as itself.
    std::string problem;
    if (!CanKeepStation(read, &problem)) return;
    const std::string line = StationLineFor(read) + "\n";
    Station again{};
    StationProblem why;
    Check(
        ReadStationFile(WriteInputFile(reinterpret_cast<const uint8_t*>(line.data()), line.size()),
                        &again, &why) == StationFileResult::kRead,
        "a station line written does not read");
    Check(Same(again, read), "a station line written reads as another station");
}

void CheckNumber(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    double value = 0;
    if (!ReadStationNumber(text.c_str(), &value)) return;
    Check(std::isfinite(value), "a number read is not finite");
    double back = 0;
    Check(ReadStationNumber(StationNumberText(value).c_str(), &back),
          "a number shown does not read");
    Check(std::memcmp(&back, &value, sizeof back) == 0, "a number shown reads as another");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Station old = OldStation();
    station = old;
    StationProblem problem;
    const StationFileResult result = LoadStationFile(WriteInputFile(data, size), &problem);
    switch (result) {
    case StationFileResult::kRead: {
        const Station read = station;
        CheckRead(read);
        break;
    }
    case StationFileResult::kEmpty:
        Check(station.name[0] == '\0', "a file without a station line kept the name");
        Check(station.longitude == old.longitude && station.latitude == old.latitude &&
                  station.height == old.height,
              "a file without a station line moved the station");
        break;
    case StationFileResult::kRefused:
        Check(Same(station, old), "a refused file changed the station");
        Check(problem.line > 0 && !problem.what.empty(), "a refusal without its line or reason");
        break;
    case StationFileResult::kMissing: Check(false, "the input file is missing"); break;
    }
    CheckNumber(data, size);
    return 0;
}
