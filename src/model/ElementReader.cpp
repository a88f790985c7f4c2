// The element file reader: one labelled block per satellite.
//
// Start reading at ReadElementBlock. A block is a "Satellite:" line with the name, then field
// lines, then an end line (shorter than 8 characters with its LF, an empty line as a rule) or
// the end of the file: a hand-edited file often lacks the empty line after its last block.
// The field labels are a table tried in order; the first that matches takes the line.
#include "model/ElementReader.h"

#include <charconv>
#include <cstring>

#include "model/Propagation.h"
#include "model/ValueScan.h"

namespace {

constexpr const char* kSatelliteLabel = "Satellite:";

// A line shorter than this, its LF counted, ends a block.
constexpr size_t kEndLineLength = 8;

enum class Field {
    Satellite,
    CatalogNumber,
    EpochTime,
    ElementSetNumber,
    Inclination,
    RaOfNode,
    Eccentricity,
    ArgOfPerigee,
    MeanAnomaly,
    MeanMotion,
    DecayRate,
    EpochRev,
    SemiMajorAxis,
    Beacon,
};

struct FieldLabel {
    const char* label;
    Field field;
};

// In the order in which the labels are tried.
const FieldLabel kFieldLabels[] = {
    {kSatelliteLabel, Field::Satellite},        {"Catalog Number:", Field::CatalogNumber},
    {"Epoch Time:", Field::EpochTime},          {"Element Set:", Field::ElementSetNumber},
    {"Inclination:", Field::Inclination},       {"RA of Node:", Field::RaOfNode},
    {"Eccentricity:", Field::Eccentricity},     {"Arg of Perigee:", Field::ArgOfPerigee},
    {"Mean Anomaly:", Field::MeanAnomaly},      {"Mean Motion:", Field::MeanMotion},
    {"Decay Rate:", Field::DecayRate},          {"Epoch Rev:", Field::EpochRev},
    {"Semi Major Axis:", Field::SemiMajorAxis}, {"Beacon:", Field::Beacon},
};

void SetDefaults(ElementSet* elements) {
    elements->catalogNumber[0] = '\0';
    elements->elementSet[0] = '\0';
    elements->epochRev = 0;
    elements->epochTime = -1;
    elements->inclination = 0;
    elements->raOfNode = 0;
    elements->eccentricity = 0;
    elements->argOfPerigee = 0;
    elements->meanAnomaly = 0;
    elements->meanMotion = 0;
    elements->decayRate = 0;
    elements->semiMajorAxis = 0;
    elements->maxPhase = kDefaultMaxPhase;
    elements->modeCount = 0;
    elements->modeTable = 0;
}

// Reads an angle in degrees into `radians`; a value that does not read leaves it as it was.
void ScanAngle(const char* value, double* radians) {
    double degrees = 0;
    if (ScanReal(value, &degrees)) *radians = degrees * kDegToRad;
}

// Stores the value of one field. A value that does not read leaves the field as it was.
void StoreField(ElementSet* elements, Field field, const char* value) {
    switch (field) {
    case Field::Satellite: break;
    case Field::CatalogNumber: ScanWord(value, elements->catalogNumber, kCatalogNumberSize); break;
    case Field::EpochTime: elements->epochTime = ParseEpoch(value); break;
    case Field::ElementSetNumber: ScanWord(value, elements->elementSet, kElementSetSize); break;
    case Field::Inclination: ScanAngle(value, &elements->inclination); break;
    case Field::RaOfNode: ScanAngle(value, &elements->raOfNode); break;
    case Field::Eccentricity: ScanReal(value, &elements->eccentricity); break;
    case Field::ArgOfPerigee: ScanAngle(value, &elements->argOfPerigee); break;
    case Field::MeanAnomaly: ScanAngle(value, &elements->meanAnomaly); break;
    case Field::MeanMotion: ScanReal(value, &elements->meanMotion); break;
    case Field::DecayRate: ScanReal(value, &elements->decayRate); break;
    case Field::EpochRev: ScanInteger(value, &elements->epochRev); break;
    case Field::SemiMajorAxis: ScanReal(value, &elements->semiMajorAxis); break;
    case Field::Beacon: ScanReal(value, &elements->beacon); break;
    }
}

// A number's text field as its "%ld" line gives it: the word of its digits, cut to the field.
void TakeNumberWord(int32_t value, char* word, int size) {
    char digits[16];
    char* end = std::to_chars(digits, digits + sizeof digits - 1, value).ptr;
    *end = '\0';
    ScanWord(digits, word, size);
}

void ReadFieldLine(ElementSet* elements, char* line) {
    size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') line[length - 1] = '\0';
    for (const FieldLabel& entry : kFieldLabels) {
        if (const char* value = MatchLabel(entry.label, line)) {
            StoreField(elements, entry.field, value);
            return;
        }
    }
}

// Where the lines come from: an open file, or a text in memory.
struct LineSource {
    std::FILE* file;
    const char* text;
    size_t length;
    size_t* position;
};

char* NextLine(const LineSource& source, char* buffer, int size) {
    if (source.file != nullptr) return ReadTextLine(buffer, size, source.file);
    return ReadTextLineAt(buffer, size, source.text, source.length, source.position);
}

bool ReadFailed(const LineSource& source) {
    return source.file != nullptr && std::ferror(source.file) != 0;
}

int ReadElementFields(const LineSource& source, ElementSet* elements) {
    char line[kElementLineSize];
    const char* name = nullptr;
    while (name == nullptr) {
        if (NextLine(source, line, sizeof line) == nullptr) return -1;
        name = MatchLabel(kSatelliteLabel, line);
    }
    TakeSatName(elements->name, name);
    SetDefaults(elements);
    for (;;) {
        if (NextLine(source, line, sizeof line) == nullptr) return ReadFailed(source) ? -1 : 0;
        if (std::strlen(line) < kEndLineLength) return 1;
        ReadFieldLine(elements, line);
    }
}

} // namespace

int ReadElementBlock(std::FILE* file, ElementSet* elements) {
    const int result = ReadElementFields(LineSource{file, nullptr, 0, nullptr}, elements);
    InitOrbitConstants(elements);
    return result;
}

int ReadElementBlockAt(const char* text, size_t length, size_t* position, ElementSet* elements) {
    const int result = ReadElementFields(LineSource{nullptr, text, length, position}, elements);
    InitOrbitConstants(elements);
    return result;
}

void StoreElementNumbers(const char* name, const ElementFileNumbers& numbers,
                         ElementSet* elements) {
    TakeSatName(elements->name, name);
    SetDefaults(elements);
    TakeNumberWord(numbers.catalogNumber, elements->catalogNumber, kCatalogNumberSize);
    TakeNumberWord(numbers.elementSet, elements->elementSet, kElementSetSize);
    elements->epochTime = EpochOfDayNumber(numbers.epoch);
    elements->inclination = numbers.inclination * kDegToRad;
    elements->raOfNode = numbers.raOfNode * kDegToRad;
    elements->eccentricity = numbers.eccentricity;
    elements->argOfPerigee = numbers.argOfPerigee * kDegToRad;
    elements->meanAnomaly = numbers.meanAnomaly * kDegToRad;
    elements->meanMotion = numbers.meanMotion;
    elements->decayRate = numbers.decayRate;
    elements->epochRev = numbers.epochRev;
    InitOrbitConstants(elements);
}
