// One element set as ELCONV takes it from the NASA two-line format: the name line and the
// fields of line 1 and line 2 that the tracker's element file needs. The converter reads a
// set with these functions and writes it with FormatKeplerSet (KeplerWriter.h).
//
// Start reading at Converter.cpp, which drives the reading of nasa.dat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/TwoLineFields.h"

// Room for one line of nasa.dat: 99 characters, the line end included, and a NUL.
constexpr std::size_t kTwoLineBufferSize = 100;

struct TwoLineSet {
    char name[kTwoLineBufferSize]; // name line as read, trailing blanks kept, line end removed
    int32_t catalogNumber;         // catalog number, Alpha-5 form decoded
    double epoch;                  // two-digit year and day of the year with its fraction
    double decayRate;              // first derivative of the mean motion, rev/day^2
    int32_t elementSet;            // element set number without its check digit
    double inclination;            // degrees
    double raOfNode;               // right ascension of the ascending node, degrees
    double eccentricity;           // no unit
    double argOfPerigee;           // degrees
    double meanAnomaly;            // degrees
    double meanMotion;             // rev/day
    int32_t epochRev;              // revolution number at epoch, without its check digit
};

// The eccentricity's seven digits stand after an assumed decimal point: the set's eccentricity
// is their number times this.
constexpr double kEccentricityScale = 0.0000001;

// Removes the line end (LF or CR LF) from a line as read; returns the remaining length.
std::size_t StripLineEnd(char* line);

// True when the line holds nothing but blanks, tabs and its line end.
bool IsBlankLine(const char* line);

// Line 1 and line 2 checks: the line is there, has its line number in column 1 and reaches
// the last field that is read from it; a line that fails ends the conversion. The line is given
// without its line end.
bool IsLine1Present(const char* line);
bool IsLine2Present(const char* line);

// Fills the fields of the set (all but the name) from line 1 and line 2, given without their
// line ends, as the tracker's two-line reader reads them (model/TwoLineFields.h): each field
// within its columns, in its range, the catalog numbers of the two lines the same; check
// digits are not asked for. Returns false when a field does not read, named in `problem`
// with its line (1 or 2); the set is then not to be written.
bool ReadTwoLineFields(const char* line1, const char* line2, TwoLineSet* set,
                       TwoLineProblem* problem);
