// What pelik-calc prints: the loaded data (--dump) and the computed positions, one line per
// satellite and time, fields separated by a tab, names whole, every double with the 17
// significant digits of "%.17g". The lines are gathered and written in large blocks
// (LineBuffer.h); each returns false as soon as a block could not be written
// (StandardOutput.h keeps the reason), and prints nothing more then.
#pragma once

#include <cstdint>
#include <cstdio>

// "station" with the station, then for every satellite "sat" with its element set (its
// catalog number as text), a "model" line for a satellite of SGP4/SDP4 and for every one of a
// two-line file, and a "mode" line per entry of its mode table.
bool PrintDump(std::FILE* out);

// Updates every loaded satellite for time `t` (s since 1970 UTC) as the tracker updates a
// shown satellite, and prints its line. The Doppler of a satellite is the mean over the time
// since its previous update, 0 at its first.
bool PrintPositions(std::FILE* out, int32_t t);

// Prints every pass of every loaded satellite that is above `minElevation` degrees at some
// moment from `start` to `days` days later (the window ends at the end of the 32-bit clock at
// the latest), sorted by AOS, one line each: name, AOS, its azimuth, culmination, highest
// elevation, its azimuth, LOS, its azimuth. The satellites are shared out among `threads`
// threads (CalcPasses.h); the lines are the same for any number of them.
bool PrintPasses(std::FILE* out, int32_t start, double days, double minElevation, int threads);
