// The station file reader: the first line that reads as a name, a longitude, a latitude and a
// height ("%s %lf %lf %lf"), all three numbers finite, is the station; lines starting with "#"
// or ";" are comments.
#include "data/StationFile.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "model/DataFile.h"
#include "model/ElementReader.h"
#include "model/Observer.h"
#include "model/ValueScan.h"

namespace {

bool IsComment(const char* line) {
    return line[0] == '#' || line[0] == ';';
}

// Reads one line into `found`; returns false unless all four items read and the three numbers
// are finite (the number scan takes "nan" and "inf", which place no station anywhere).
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
    if (!std::isfinite(longitude) || !std::isfinite(latitude) || !std::isfinite(height))
        return false;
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

bool LoadStationFile(const char* path) {
    station.name[0] = '\0';
    const OpenedFile file(path != nullptr ? path : kStationFileName);
    if (!file) return false;
    char line[kStationLineSize];
    while (ReadTextLine(line, sizeof line, file.get()) != nullptr) {
        if (!IsComment(line) && ReadStationLine(line, &station)) break;
    }
    SetStation(&station);
    return std::ferror(file.get()) == 0;
}
