// Fuzzes the station file reader: any file leaves a station with a terminated name of at
// most 19 characters and finite coordinates, without a fault. A line whose numbers are not
// all finite ("nan", "inf") is no station line, so a station is never placed nowhere.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "InputFile.h"
#include "data/StationFile.h"
#include "model/Observer.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "station_reader: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    station = Station{};
    Check(LoadStationFile(WriteInputFile(data, size)), "a regular file that reads is unread");
    Check(std::memchr(station.name, '\0', sizeof station.name) != nullptr,
          "station name not terminated");
    Check(std::isfinite(station.longitude) && std::isfinite(station.latitude) &&
              std::isfinite(station.height),
          "station coordinates not finite");
    return 0;
}
