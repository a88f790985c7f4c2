// The numbers of one two-line set as the element file holds them: each rounded to the digits
// its line of the element file is written with (ELCONV's kepler.dat). ELCONV writes these
// numbers, and the tracker's own model (Model=kepler) takes a two-line set as these numbers,
// so that a set loaded from a two-line file moves exactly as the same set converted by ELCONV.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/TwoLineFields.h"

// The characters before the line end that the element file reader takes as one line; a
// longer line would be read as two, and the number on it cut.
constexpr std::size_t kElementFileLineLimit = 98;

// The element file's number lines: the label before each number takes this many columns.
constexpr std::size_t kElementFileLabelWidth = 16;

// The digits each number is written with.
constexpr int kEpochDecimals = 8;      // YYDDD.DDDDDDDD
constexpr int kAngleDecimals = 6;      // degrees, and the eccentricity
constexpr int kMeanMotionDecimals = 8; // rev/day
constexpr int kDecayRateDecimals = 8;  // rev/day^2, after the first of nine significant digits

// The eccentricity's seven digits stand after an assumed decimal point: the set's eccentricity
// is their number times this, so that the element file holds the digits the two lines show.
constexpr double kEccentricityScale = 0.0000001;

struct ElementFileNumbers {
    int32_t catalogNumber; // Alpha-5 form decoded
    double epoch;          // the year's two digits before the day of the year: 26350.41666667
    int32_t elementSet;    // element set number
    double inclination;    // deg
    double raOfNode;       // deg, right ascension of the ascending node
    double eccentricity;   // no unit
    double argOfPerigee;   // deg
    double meanAnomaly;    // deg
    double meanMotion;     // rev/day
    double decayRate;      // rev/day^2, the first derivative of the mean motion
    int32_t epochRev;      // revolutions at the epoch
};

// The numbers of `set` rounded to the element file's digits: each is the double nearest the
// decimal number that its line shows (rounded from the set's own number, ties to even, as the
// C library writes it). False, with `numbers` not to be used, when a line of the element file
// could not hold one of them within kElementFileLineLimit.
bool RoundForElementFile(const TwoLineElements& set, ElementFileNumbers* numbers);
