// Fuzzes the station file reader: any file leaves a station with a terminated name of at
// most 19 characters, without a fault.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "InputFile.h"
#include "data/StationFile.h"
#include "model/Observer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadStationFile(WriteInputFile(data, size));
    if (std::memchr(station.name, '\0', sizeof station.name) == nullptr) {
        std::fprintf(stderr, "station_reader: station name not terminated\n");
        std::abort();
    }
    return 0;
}
