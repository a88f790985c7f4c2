// One satellite of an Orbit Mean-Elements Message (OMM), whatever its format: the fields that
// SGP4 and the element set need, each read from the text of its value, and what of them did
// not read.
//
// Every reader (CSV, JSON, XML, KVN) finds a record's keys and values its own way and hands
// each pair to StoreOmmField; OmmRecordProblem then says whether the record is whole. The
// keys are those CelesTrak and Space-Track publish (OBJECT_NAME, EPOCH, MEAN_MOTION, ...);
// any other key is passed over.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/SatRecord.h"

constexpr int kOmmObjectIdSize = 16;                    // "1998-067A", at most 15 characters kept
constexpr int32_t kOmmLargestCatalogNumber = 999999999; // nine digits

enum OmmField : uint8_t {
    OMM_OBJECT_NAME,
    OMM_OBJECT_ID,
    OMM_EPOCH,
    OMM_MEAN_MOTION,
    OMM_ECCENTRICITY,
    OMM_INCLINATION,
    OMM_RA_OF_ASC_NODE,
    OMM_ARG_OF_PERICENTER,
    OMM_MEAN_ANOMALY,
    OMM_EPHEMERIS_TYPE,
    OMM_CLASSIFICATION_TYPE,
    OMM_NORAD_CAT_ID,
    OMM_ELEMENT_SET_NO,
    OMM_REV_AT_EPOCH,
    OMM_BSTAR,
    OMM_MEAN_MOTION_DOT,
    OMM_MEAN_MOTION_DDOT,
    OMM_MEAN_ELEMENT_THEORY,
    OMM_FIELD_COUNT,
    OMM_OTHER = 0xff, // a key the tracker has no use for
};

// The record as far as its fields have been read.
struct OmmElements {
    char name[kSatNameSize];         // OBJECT_NAME trimmed, cut to what a record holds
    char objectId[kOmmObjectIdSize]; // OBJECT_ID, the international designator
    int32_t catalogNumber;           // NORAD_CAT_ID, 0 to 999999999
    int64_t epoch;                   // us since 1970-01-01 00:00 UTC, to the digit given
    double meanMotion;               // rev/day
    double eccentricity;             // no unit
    double inclination;              // deg
    double raOfNode;                 // deg, right ascension of the ascending node
    double argOfPerigee;             // deg
    double meanAnomaly;              // deg
    double bstar;                    // 1/earth radii, the drag term
    double meanMotionDot;            // rev/day^2, half the first derivative, as in line 1
    double meanMotionDdot;           // rev/day^3, a sixth of the second derivative
    int32_t elementSetNumber;        // ELEMENT_SET_NO, 0 to 9999 as line 1 holds it
    int32_t revAtEpoch;              // revolutions at the epoch
    int16_t ephemerisType;           // 0 for SGP4 sets
    char classification;             // 'U', 'C' or 'S'
    uint32_t given;                  // a bit (1 << OmmField) for each field whose value read
    const char* badField;            // the first field whose value did not read, or null
};

// The field a key names (exactly, as the formats write them), or OMM_OTHER.
OmmField OmmFieldNamed(const char* key, size_t length);

// An empty record: nothing given, the classification 'U'.
void StartOmmRecord(OmmElements* record);

// Stores the value of one field, read from its text (blanks around it are passed over; an
// empty value counts as not given). A value that does not read makes `badField` name the
// field, if no other did before. The last value of a field given twice holds.
void StoreOmmField(OmmElements* record, OmmField field, const char* value, size_t length);

// Stores a value that a reader has as a number already (JSON's numbers), as StoreOmmField
// stores the number's text: a real number for a count must be whole, a number for the epoch
// does not read.
void StoreOmmNumber(OmmElements* record, OmmField field, double value);
void StoreOmmInteger(OmmElements* record, OmmField field, int64_t value);

// Marks a field as given a value that does not read, as an object in place of a number.
void NoteBadOmmField(OmmElements* record, OmmField field);

// Why the record cannot be loaded: the field whose value did not read, or one that SGP4 or the
// element set needs and the record lacks, e.g. "MEAN_MOTION missing". Null when it can be.
const char* OmmRecordProblem(const OmmElements* record);

// The epoch text of an OMM, "2020-10-13T04:52:48.472320" (or with the day of the year,
// "2020-287T04:52:48.472320"; a final "Z" allowed), as microseconds since 1970 UTC, rounded
// to the microsecond when more digits are given. False for a text that is not such a time.
bool ParseOmmEpoch(const char* text, size_t length, int64_t* microseconds);
