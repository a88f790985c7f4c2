// What the tracker makes of one OMM record: the elements SGP4 starts from, taken from the
// record's exact epoch and numbers, and the two-line set it stands for, from which the element
// set of the record (its name, texts, epoch and the tracker's own model's numbers) is stored
// as for a set read from two lines.
#pragma once

#include "model/TwoLineFields.h"
#include "model/omm/OmmRecord.h"
#include "model/sgp4/Sgp4.h"

// SGP4's elements of a whole record (OmmRecordProblem gives null for it): its epoch to the
// microsecond, its angles and mean motion in radians, its drag term as given.
void Sgp4ElementsOfOmm(const OmmElements* record, Sgp4Elements* elements);

// The fields of the two-line set of a whole record, the epoch as a day of the year, and the
// name cut to what a name line holds. False for an epoch outside 1957 to 2056, which the
// two-digit year of line 1 (and so the element set) cannot hold.
bool TwoLineElementsOfOmm(const OmmElements* record, TwoLineElements* set);
