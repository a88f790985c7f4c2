// Printing the loaded data and the computed positions.
#include "calc/CalcReport.h"

#include <algorithm>
#include <vector>

#include "calc/SatTable.h"
#include "calc/StandardOutput.h"
#include "model/ModelPasses.h"
#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/SatCatalogue.h"
#include "model/SatPosition.h"
#include "win/Memory.h"

namespace {

bool PrintModes(std::FILE* out, const ElementSet& elements) {
    if (elements.modeCount == 0 || elements.modeTable == 0) return true;
    const BlockLock<const ModeEntry> modes(elements.modeTable);
    if (!modes) return true;
    for (uint16_t i = 0; i < elements.modeCount; ++i) {
        const ModeEntry& mode = modes[i];
        std::fprintf(out, "mode\t%s\t%u\t%u\t%.17g\t%.17g\t%d\n", mode.name,
                     static_cast<unsigned>(mode.phaseFrom), static_cast<unsigned>(mode.phaseTo),
                     mode.uplink, mode.downlink, static_cast<int>(mode.kind));
        if (!OutputStillWorks(out)) return false;
    }
    return true;
}

} // namespace

bool PrintDump(std::FILE* out) {
    std::fprintf(out, "station\t%s\t%.17g\t%.17g\t%.17g\n", station.name, station.latitude,
                 station.longitude, station.height);
    if (!OutputStillWorks(out)) return false;
    for (int index = 0; index < SatCount(); ++index) {
        SatRecord* record = SatRecordOf(SatAt(index));
        if (record == nullptr) continue;
        const ElementSet& e = record->elements;
        std::fprintf(out,
                     "sat\t%s\t%s\t%s\t%ld\t%ld\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g"
                     "\t%.17g\t%u\t%u\n",
                     e.name, e.catalogNumber, e.elementSet, static_cast<long>(e.epochRev),
                     static_cast<long>(e.epochTime), e.inclination, e.raOfNode, e.eccentricity,
                     e.argOfPerigee, e.meanAnomaly, e.meanMotion, e.decayRate, e.semiMajorAxis,
                     static_cast<unsigned>(e.maxPhase), static_cast<unsigned>(e.modeCount));
        if (satTableTwoLine) std::fprintf(out, "model\t%s\n", SatModelName(record));
        if (!OutputStillWorks(out) || !PrintModes(out, e)) return false;
    }
    return true;
}

bool PrintPositions(std::FILE* out, int32_t t) {
    for (int index = 0; index < SatCount(); ++index) {
        SatRecord* record = SatRecordOf(SatAt(index));
        if (record == nullptr) continue;
        ComputeRecordView(record, t);
        const SatState& s = record->state;
        std::fprintf(out, "%ld\t%s\t%ld\t%d\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\n",
                     static_cast<long>(t), record->elements.name, static_cast<long>(s.orbitNumber),
                     static_cast<int>(s.phase), s.latitude, s.longitude, s.radius, s.azimuth,
                     s.elevation, s.range, s.doppler);
        if (!OutputStillWorks(out)) return false;
    }
    return true;
}

bool PrintPasses(std::FILE* out, int32_t start, double days, double minElevation) {
    struct NamedPass {
        SatId sat;
        Pass pass;
    };
    std::vector<NamedPass> all;
    std::vector<Pass> passes;
    for (int index = 0; index < SatCount(); ++index) {
        const SatId sat = SatAt(index);
        const SatRecord* record = SatRecordOf(sat);
        if (record == nullptr) continue;
        passes.clear();
        FindRecordPasses(record, start, start + days * kSecondsPerDay, minElevation, &passes);
        for (const Pass& pass : passes)
            all.push_back({sat, pass});
    }
    std::stable_sort(all.begin(), all.end(), [](const NamedPass& a, const NamedPass& b) {
        return a.pass.aosTime < b.pass.aosTime;
    });
    for (const NamedPass& named : all) {
        const SatRecord* record = SatRecordOf(named.sat);
        if (record == nullptr) continue;
        const Pass& p = named.pass;
        std::fprintf(out, "%s\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\t%.17g\n",
                     record->elements.name, p.aosTime, p.aosAzimuth, p.culminationTime,
                     p.maxElevation, p.culminationAzimuth, p.losTime, p.losAzimuth);
        if (!OutputStillWorks(out)) return false;
    }
    return true;
}
