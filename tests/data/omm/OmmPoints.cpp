// Prints where the tracker places every satellite of a satellite file under SGP4, for the
// comparison with python3-sgp4 (omm_vs_sgp4.py): the file goes through the loader as the
// tracker's File menu reads it.
//
// Usage: omm_points FILE OFFSET...
// Each output line, fields separated by blanks: the satellite's place in the file (from 0),
// its catalog number, the index of the offset, the time (s since 1970 UTC: the epoch rounded
// to the second, plus the offset), the TEME position (km), then as the tracker shows it the
// latitude and longitude (deg), the height (km), azimuth and elevation (deg) and range (km)
// from the station at 48.2 N, 16.4 E, 200 m. A time SGP4 cannot propagate to gives "nan".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/SatelliteFile.h"
#include "model/Observer.h"
#include "model/SatPosition.h"

namespace {

bool Keep(void* context, const SatRecord* record) {
    static_cast<std::vector<SatRecord>*>(context)->push_back(*record);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: omm_points FILE OFFSET...\n");
        return 2;
    }
    const Station site = {"TEST", 48.2, 16.4, 200.0};
    SetStation(&site);
    std::vector<SatRecord> records;
    SatFileReport report;
    if (!ReadSatelliteFile(argv[1], 1000000, Keep, &records, &report)) {
        std::fprintf(stderr, "omm_points: %s not read\n", argv[1]);
        return 1;
    }
    char skipped[256];
    if (FormatSkippedSets(&report, skipped, sizeof skipped)) std::fprintf(stderr, "%s\n", skipped);
    for (size_t i = 0; i < records.size(); ++i) {
        SatRecord& sat = records[i];
        if (sat.model != SAT_MODEL_SGP4) return 1;
        const Sgp4Elements& e = sat.sgp4.elements;
        const double epoch = std::round((e.epochDay + e.epochFraction) * 86400.0);
        for (int k = 2; k < argc; ++k) {
            const double t = epoch + std::atof(argv[k]);
            double r[3] = {NAN, NAN, NAN};
            double v[3];
            Sgp4Propagate(&sat.sgp4, Sgp4MinutesSinceEpoch(&sat.sgp4, t), r, v);
            ComputeRecordViewAt(&sat, t, false);
            const SatState& s = sat.state;
            std::printf("%zu %s %d %.0f %.9f %.9f %.9f %.12f %.12f %.9f %.12f %.12f %.9f\n", i,
                        sat.elements.catalogNumber, k - 2, t, r[0], r[1], r[2], s.latitude,
                        s.longitude, s.height, s.azimuth, s.elevation, s.range);
        }
    }
    return 0;
}
