// The satellite windows (icons): one small child window of the map per shown satellite
// (state/ShownSet.h), holding the satellite's id in the catalogue (model/SatCatalogue.h) and
// the point of its icon, showing its picture and name at its sub-satellite point and carrying
// the selection. A hidden satellite has no window: the map makes and destroys them as the
// shown set changes (SyncSatIcons).
//
// Start reading at SATWNDPROC, then UpdateSat (what every advance does for a satellite).
#pragma once

#include <cstdint>

#include "model/SatCatalogue.h"
#include "model/SatRecord.h"
#include "win/Types.h"

// The window's extra bytes: a 32-bit id and three 16-bit words.
constexpr int kSatIdLong = 0;     // byte offset: the SatId of the satellite shown, kNoSat none
constexpr int kSatFlagsWord = 4;  // byte offset: the SAT_ flags
constexpr int kSatPointXWord = 6; // byte offset: map-window pixels, x of the satellite's point
constexpr int kSatPointYWord = 8; // byte offset: map-window pixels, y of the satellite's point
constexpr int kSatWindowExtraBytes = 10;

// satFlags bits.
constexpr uint16_t SAT_SHOWN = 1;    // shown on the map: updated and repositioned
constexpr uint16_t SAT_SELECTED = 2; // the selected satellite
constexpr uint16_t SAT_VISIBLE = 4;  // above the station's horizon at the last update
// Sunlight at the last update; neither for a satellite without a position. Any part of the
// Sun's disc seen past the Earth counts as sunlit, so a satellite in the penumbra is sunlit:
// it still shines, and an eclipse is the Sun gone wholly.
constexpr uint16_t SAT_SUNLIT = 8;
constexpr uint16_t SAT_ECLIPSED = 16;

// Window procedure of the class appName + "Sat".
LRESULT SATWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends the message in the low word of `lParam` (with zero parameters) to `window` if it is a
// shown satellite. Always continues the enumeration.
BOOL ENUMSATWND(HWND window, LPARAM lParam);

// The window's satFlags.
uint16_t SatFlags(HWND window);

// The satellite `window` shows, kNoSat for none.
SatId SatIdOf(HWND window);

// The icon of the satellite `id`, or 0 when it is not shown.
HWND SatIcon(SatId id);

// Makes the icons match the shown set: an icon, computed for the program time and placed,
// for each shown satellite that has none, stacked among the others in the catalogue's order
// (a later satellite above an earlier one, the selected above all); the icons of the
// satellites that left the set are destroyed, the selection with them. A satellite that left
// the catalogue is no longer followed by the tracking dialog. A shown id whose record or
// window is missing leaves the set. Returns false when a window could not be made.
bool SyncSatIcons();

// Makes the satellite of `window` (0 for none) the selected satellite, deselecting the one
// before.
void SelectSat(HWND window);

// Drops every loaded satellite's range sample, so that the next update starts the Doppler
// afresh: a range kept from another station would give a false shift.
void RestartDopplerSampling();

// Recomputes the satellite for the program time, shows it and moves its icon.
void UpdateSat(HWND window);

// What WM_SAT_UPDATE does for each shown satellite (an advance): every one recomputed and its
// icon moved, then the map and the icons painted once, and the tracking dialog told when the
// selected satellite moved.
void UpdateShownSats();

// Has every icon painted anew: for a change of how the icons are drawn (the hollow icons of
// the night side).
void InvalidateSatIcons();

// Lets go of the kept outlines of the pictures of satellites in the Earth's shadow; they are
// made again when one is next painted. Before iconDC is deleted.
void ReleaseHollowPictures();

// Sets the icon's point to that of its satellite in map-window pixels.
void PlaceSat(HWND window);

// The icon's point, map-window pixels, as PlaceSat set it last.
POINT SatIconPoint(HWND window);

// Sets `point` to the satellite's point in map units. Returns true, or false when the record
// has no position that the map can show (undefined elements); `point` is then left.
bool SatMapPoint(const SatRecord& record, POINT* point);

// Moves the window so that its picture is centred on its point.
void MoveSatWindow(HWND window);
