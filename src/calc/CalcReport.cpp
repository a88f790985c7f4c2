// Printing the loaded data and the computed positions.
#include "calc/CalcReport.h"

#include <vector>

#include "calc/CalcPasses.h"
#include "calc/LineBuffer.h"
#include "calc/SatTable.h"
#include "model/Observer.h"
#include "model/Propagation.h"
#include "model/SatCatalogue.h"
#include "model/SatPosition.h"
#include "win/Memory.h"

namespace {

// Three printers turn the loaded catalogue into tab-separated lines: the data as read, the state
// at one time, and the passes of a window. Each gathers its lines in a LineBuffer of its own and
// gives up at the first EndLine that fails. PrintDump hands its buffer on to the mode printer, so
// that mode lines follow their satellite. PrintPositions updates the catalogue's records as it
// goes, while PrintPasses works from a list of read-only pointers to them.
bool PrintModes(LineBuffer* line, const ElementSet& elements) {
    if (elements.modeCount == 0 || elements.modeTable == 0) return true;
    const BlockLock<const ModeEntry> modes(elements.modeTable);
    // False is kept for a failed write, so a table that cannot be locked gives no mode lines and
    // the dump goes on.
    if (!modes) return true;
    for (uint16_t i = 0; i < elements.modeCount; ++i) {
        const ModeEntry& mode = modes[i];
        line->Text("mode\t");
        // The size stops the copy at the end of the array when a name fills it and leaves no room
        // for a NUL.
        line->Text(mode.name, sizeof mode.name);
        line->Tab();
        line->Integer(mode.phaseFrom);
        line->Tab();
        line->Integer(mode.phaseTo);
        line->Tab();
        line->Double(mode.uplink);
        line->Tab();
        line->Double(mode.downlink);
        line->Tab();
        line->Integer(mode.kind);
        if (!line->EndLine()) return false;
    }
    return true;
}

// The loaded records in their order, for work that only reads them.
std::vector<const SatRecord*> LoadedRecords() {
    std::vector<const SatRecord*> records;
    records.reserve(static_cast<std::size_t>(SatCount()));
    for (int index = 0; index < SatCount(); ++index) {
        const SatRecord* record = SatRecordAt(index);
        // FindCatalogPasses takes no null records. Leaving them out shifts the places: if record 1
        // of 0, 1 and 2 is null, record 2 lands at place 1.
        if (record != nullptr) records.push_back(record);
    }
    return records;
}

} // namespace

bool PrintDump(std::FILE* out) {
    LineBuffer line(out);
    line.Text("station\t");
    line.Text(station.name, sizeof station.name);
    line.Tab();
    line.Double(station.latitude);
    line.Tab();
    line.Double(station.longitude);
    line.Tab();
    line.Double(station.height);
    if (!line.EndLine()) return false;
    for (int index = 0; index < SatCount(); ++index) {
        SatRecord* record = SatRecordAt(index);
        if (record == nullptr) continue;
        const ElementSet& e = record->elements;
        line.Text("sat\t");
        line.Text(e.name, sizeof e.name);
        line.Tab();
        line.Text(e.catalogNumber, sizeof e.catalogNumber);
        line.Tab();
        line.Text(e.elementSet, sizeof e.elementSet);
        line.Tab();
        line.Integer(e.epochRev);
        line.Tab();
        line.Integer(e.epochTime);
        for (double value : {e.inclination, e.raOfNode, e.eccentricity, e.argOfPerigee,
                             e.meanAnomaly, e.meanMotion, e.decayRate, e.semiMajorAxis}) {
            line.Tab();
            line.Double(value);
        }
        line.Tab();
        line.Integer(e.maxPhase);
        line.Tab();
        line.Integer(e.modeCount);
        if (!line.EndLine()) return false;
        // Every satellite that SGP4/SDP4 places says so, and so does each of a two-line file
        // placed by the tracker's own model.
        if (satTableTwoLine || record->model == SAT_MODEL_SGP4) {
            line.Text("model\t");
            line.Text(SatModelName(record));
            if (!line.EndLine()) return false;
        }
        if (!PrintModes(&line, e)) return false;
    }
    // EndLine writes only when the buffer has grown past its limit, 8 MiB by default, so a shorter
    // dump reaches the stream here alone.
    return line.Flush();
}

bool PrintPositions(std::FILE* out, int32_t t) {
    LineBuffer line(out);
    for (int index = 0; index < SatCount(); ++index) {
        SatRecord* record = SatRecordAt(index);
        if (record == nullptr) continue;
        // Must come before the state is read, and it changes the record: the order of the calls
        // for different times affects the Doppler.
        ComputeRecordView(record, t);
        const SatState& s = record->state;
        line.Integer(t);
        line.Tab();
        line.Text(record->elements.name, sizeof record->elements.name);
        line.Tab();
        line.Integer(s.orbitNumber);
        line.Tab();
        line.Integer(s.phase);
        for (double value : {s.latitude, s.longitude, s.radius, s.azimuth, s.elevation, s.range,
                             s.doppler}) {
            line.Tab();
            line.Double(value);
        }
        if (!line.EndLine()) return false;
    }
    return line.Flush();
}

bool PrintPasses(std::FILE* out, int32_t start, double days, double minElevation, int threads) {
    const std::vector<const SatRecord*> records = LoadedRecords();
    // The end is summed as a double, so it cannot wrap: 1000000000 and half a day give 1000043200.
    const std::vector<CatalogPass> passes = FindCatalogPasses(
        records, start, start + days * kSecondsPerDay, minElevation, threads);
    LineBuffer line(out);
    for (const CatalogPass& found : passes) {
        const Pass& p = found.pass;
        // The index counts places in this list, not in the catalogue, so it must be looked up
        // here.
        const SatRecord* record = records[static_cast<std::size_t>(found.index)];
        line.Text(record->elements.name, sizeof record->elements.name);
        for (double value : {p.aosTime, p.aosAzimuth, p.culminationTime, p.maxElevation,
                             p.culminationAzimuth, p.losTime, p.losAzimuth}) {
            line.Tab();
            line.Double(value);
        }
        if (!line.EndLine()) return false;
    }
    return line.Flush();
}
