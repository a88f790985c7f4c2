// The satellite windows: one small child window of the map per loaded satellite, holding the
// satellite's id in the catalogue (model/SatCatalogue.h), showing its icon and name at its
// sub-satellite point and carrying the selection.
//
// Start reading at SATWNDPROC, then UpdateSat (what every advance does for a satellite).
#pragma once

#include <cstdint>

#include "model/SatCatalogue.h"
#include "model/SatRecord.h"
#include "win/Types.h"

// The window's extra bytes: a 32-bit id and a 16-bit word.
constexpr int kSatIdLong = 0;    // byte offset: the SatId of the satellite shown, kNoSat none
constexpr int kSatFlagsWord = 4; // byte offset: the SAT_ flags
constexpr int kSatWindowExtraBytes = 6;

// satFlags bits.
constexpr uint16_t SAT_SHOWN = 1;    // shown on the map: updated and repositioned
constexpr uint16_t SAT_SELECTED = 2; // the selected satellite
constexpr uint16_t SAT_VISIBLE = 4;  // above the station's horizon at the last update

// Window procedure of the class appName + "Sat".
LRESULT SATWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends the message in the low word of `lParam` (with zero parameters) to `window` if it is a
// shown satellite. Always continues the enumeration.
BOOL ENUMSATWND(HWND window, LPARAM lParam);

// The window's satFlags.
uint16_t SatFlags(HWND window);

// The satellite `window` shows, kNoSat for none.
SatId SatIdOf(HWND window);

// The window of app.satWindows that shows the satellite `id`, or 0.
HWND SatIcon(SatId id);

// With `id` given, makes sure slot `slot` of app.satWindows holds a window (a new hidden one
// titled `name` showing the satellite `id` if it was empty); with kNoSat, makes sure it is
// empty, removing its satellite from the catalogue.
void SetSatWindow(int slot, SatId id, const char* name);

// Makes the satellite of `window` (0 for none) the selected satellite, deselecting the one
// before.
void SelectSat(HWND window);

// Drops every loaded satellite's range sample, so that the next update starts the Doppler
// afresh: a range kept from another station would give a false shift.
void RestartDopplerSampling();

// Recomputes the satellite for the program time, shows it and moves its icon.
void UpdateSat(HWND window);

// Sets the record's iconPos to the point of the satellite of `window` in map-window pixels.
void PlaceSat(HWND window);

// Sets `record`'s iconPos to the satellite's point in map units. Returns true, or false when
// the record has no position that the map can show (undefined elements); iconPos is then left.
bool SatMapPoint(SatRecord* record);

// Moves the window so that its picture is centred on iconPos.
void MoveSatWindow(HWND window);
