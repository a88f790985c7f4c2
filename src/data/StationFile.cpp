// The station file reader: the first line that reads as a name, a longitude, a latitude and a
// height ("%s %lf %lf %lf") is the station; lines starting with "#" or ";" are comments.
#include "data/StationFile.h"

#include <cstdio>
#include <cstring>

#include "model/ElementReader.h"
#include "model/Observer.h"
#include "model/OpenedFile.h"
#include "model/ValueScan.h"

namespace {

bool IsComment(const char* line) {
    return line[0] == '#' || line[0] == ';';
}

// Reads one line into `found`; returns false unless all four items read.
bool ReadStationLine(const char* line, Station* found) {
    char name[kStationLineSize];
    const char* at = ScanWord(line, name, sizeof name);
    double longitude = 0;
    double latitude = 0;
    double height = 0;
    at = ScanReal(at, &longitude);
    at = ScanReal(at, &latitude);
    at = ScanReal(at, &height);
    if (at == nullptr) return false;
    size_t length = std::strlen(name);
    if (length > static_cast<size_t>(kSatNameSize - 1)) length = kSatNameSize - 1;
    std::memcpy(found->name, name, length);
    found->name[length] = '\0';
    found->longitude = longitude;
    found->latitude = latitude;
    found->height = height;
    return true;
}

} // namespace

void LoadStationFile(const char* path) {
    station.name[0] = '\0';
    {
        const OpenedFile file(path != nullptr ? path : kStationFileName);
        if (!file) return;
        char line[kStationLineSize];
        while (ReadTextLine(line, sizeof line, file.get()) != nullptr) {
            if (!IsComment(line) && ReadStationLine(line, &station)) break;
        }
    }
    SetStation(&station);
}
