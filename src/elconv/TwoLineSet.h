// One element set as ELCONV takes it from the NASA two-line format: the name line and the
// fields of line 1 and line 2 that the tracker's element file needs. The converter reads a
// set with these functions and writes it with FormatKeplerSet (KeplerWriter.h).
//
// Start reading at Converter.cpp, which drives the reading of nasa.dat.
#pragma once

#include <cstddef>
#include <cstdint>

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

// Line 1 and line 2 checks: the line is there, has its line number in column 1 and is long
// enough to hold every field that is read from it. The line is given without its line end.
bool IsLine1Present(const char* line);
bool IsLine2Present(const char* line);

// Fill the fields of line 1 (catalog number, epoch, decay rate, element set) and of line 2
// (the angles, eccentricity, mean motion and revolution number) into the set. Each returns
// true when every field of its line read as a finite number; a field that does not read is
// set to 0, and the set is not to be written.
bool ReadLine1Fields(const char* line, TwoLineSet* set);
bool ReadLine2Fields(const char* line, TwoLineSet* set);
