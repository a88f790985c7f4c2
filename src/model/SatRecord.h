// One satellite: its element set with the mode data and the values computed for the last
// update.
//
// The records of the loaded satellites live in the catalogue (SatCatalogue.h), which names each
// by its id. Angles are radians in the element set and degrees in the state.
#pragma once

#include <cstdint>

#include "model/sgp4/Sgp4.h"
#include "win/Types.h"

// Sizes of the text fields, the terminating NUL included.
constexpr int kSatNameSize = 65;       // at most 64 characters: names are kept whole
constexpr int kCatalogNumberSize = 10; // at most 9 characters: catalog numbers pass 99999
constexpr int kElementSetSize = 6;     // at most 5 characters
constexpr int kModeNameSize = 12;      // at most 11 characters
constexpr int kRadioModeSize = 12;     // at most 11 characters: hamlib's mode names are shorter
constexpr uint16_t kDefaultMaxPhase = 256;

// ModeEntry::kind: which sum or difference of the two frequencies the Doppler uses.
constexpr int16_t MODE_KIND_PLAIN = 0; // no mark: uplink + downlink
constexpr int16_t MODE_KIND_R = 1;     // "R" mark: inverting, downlink minus uplink
constexpr int16_t MODE_KIND_F = 2;     // "F" mark: uplink + downlink
constexpr int16_t MODE_KIND_OFF = 3;   // "Off": transponder off, both frequencies 0

// One transponder mode, active in a range of orbit phase.
struct ModeEntry {
    char name[kModeNameSize]; // mode name
    uint16_t phaseFrom;       // phase units, first of the range
    uint16_t phaseTo;         // phase units, last of the range, inclusive; below phaseFrom
                              // the range runs through the end of the orbit
    double uplink;            // MHz, 0 when the mode line gives none
    double downlink;          // MHz, 0 when the mode line gives none
    int16_t kind;             // MODE_KIND_*
    // A linear transponder's passbands, MHz (uplink and downlink then hold their centres);
    // all 0 for a channel, whose single frequencies are all there is.
    double uplinkLow = 0;
    double uplinkHigh = 0;
    double downlinkLow = 0;
    double downlinkHigh = 0;
    char radioMode[kRadioModeSize] = {}; // the radio's mode, as hamlib names it ("USB"), or ""
    double toneHz = 0;                   // the CTCSS tone the uplink needs, Hz; 0 none
};

// Whether the mode is a linear transponder (a downlink passband) rather than a channel.
inline bool IsLinearMode(const ModeEntry& mode) {
    return mode.downlinkHigh > mode.downlinkLow;
}

// What the propagation needs of an orbit that depends only on the mean motion at the epoch,
// the eccentricity and the inclination: the secular rates and a few factors. Computed once by
// InitOrbitConstants (model/Propagation.h) when the elements are stored, with the three values
// they were computed from.
struct OrbitConstants {
    double meanMotion;    // rev/day, the ElementSet::meanMotion they were computed from
    double eccentricity;  // no unit, the ElementSet::eccentricity they were computed from
    double inclination;   // rad, the ElementSet::inclination they were computed from
    double oneMinusE2;    // no unit, 1 - e^2
    double nodeRate;      // rad/day, turning of the node (subtracted)
    double perigeeRate;   // rad/day, turning of the perigee
    double sinI;          // no unit, sin of the inclination
    double anomalyFactor; // no unit, sqrt((1 + e) / (1 - e))
    double axisAtEpoch;   // km, the semi-major axis for the mean motion at the epoch
};

// The Keplerian elements as the element file gives them, the mode data of the mode file, and
// the orbit's constants computed from them.
struct ElementSet {
    char name[kSatNameSize];                // satellite name, trimmed
    char catalogNumber[kCatalogNumberSize]; // catalog number as text
    char elementSet[kElementSetSize];       // element set number as text
    int32_t epochRev;                       // revolutions at the epoch
    int32_t epochTime;                      // s since 1970-01-01 00:00 UTC; -1 none
    double inclination;                     // rad
    double raOfNode;                        // rad, right ascension of the node at the epoch
    double eccentricity;                    // no unit
    double argOfPerigee;                    // rad, at the epoch
    double meanAnomaly;                     // rad, at the epoch
    double meanMotion;                      // rev/day, at the epoch
    double decayRate;                       // rev/day^2, change of the mean motion
    double semiMajorAxis;                   // km, as the file gives it; not computed with
    double beacon;                          // MHz, as the file gives it; not computed with
    uint16_t maxPhase;                      // phase units in one orbit
    uint16_t modeCount;                     // entries in modeTable
    HGLOBAL modeTable;                      // movable block of ModeEntry, or 0
    OrbitConstants orbit;                   // from meanMotion, eccentricity, inclination
};

// Values computed for the last update (Propagation.h, then Observer.h).
struct SatState {
    int32_t orbitNumber;    // revolutions
    double latitude;        // deg, north positive; NaN when the elements give no position
    double longitude;       // deg, east positive, above -180 and at most 180; NaN likewise
    double radius;          // km from the Earth's centre; NaN likewise
    int16_t phase;          // phase units, 0 to maxPhase - 1
    double azimuth;         // deg, 0 to 360 from north through east
    double elevation;       // deg above the station's horizon
    double range;           // km, slant range from the station
    double lastSampleTime;  // s since 1970 UTC of the kept range sample; 0 none yet
    double lastSampleRange; // km, slant range at lastSampleTime
    double doppler;         // kHz at the reference frequency, positive while approaching
    double height;          // km above the WGS-84 ellipsoid, for SGP4 satellites only
};

// SatRecord::model: which propagator places the satellite.
constexpr uint8_t SAT_MODEL_KEPLER = 0; // the tracker's own, on `elements`
constexpr uint8_t SAT_MODEL_SGP4 = 1;   // SGP4/SDP4 on `sgp4`, for a two-line set

struct SatRecord {
    ElementSet elements;
    SatState state;
    uint8_t model;   // SAT_MODEL_*
    Sgp4Record sgp4; // initialised once when the set is loaded, for SAT_MODEL_SGP4
};
