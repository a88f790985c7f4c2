// The soak's satellite set: 50 plausible satellites in the element file format, a mode file
// for some of them and a default set that shows them all.
#pragma once

#include <string>

constexpr int kSoakSatellites = 50;

// Element blocks of kSoakSatellites satellites with epochs in December 2026: low orbits of many
// inclinations (most of them), a few high elliptical ones and a few geostationary ones. Named
// SOAK-00 to SOAK-49.
std::string SoakElements();
// SoakElements and one satellite more, EXTRA, in a low orbit: with the default set it is the
// one not shown, the map being full.
std::string SoakElementsAndExtra();
// Mode tables for every third satellite, some with a shorter phase count.
std::string SoakModes();
// "SOAK-00;SOAK-01;...;SOAK-49;"
std::string SoakDefaultSet();
// The name of satellite `index`.
std::string SoakName(int index);
// Element blocks of `count` low satellites named ZZ-FILL-0000 and on, which sort after the
// soak's, to fill the map up to what it shows at once; and their names as a default set.
std::string FillerElements(int count);
std::string FillerNames(int count);
