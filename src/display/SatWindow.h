// The satellite windows: one small child window of the map per loaded satellite, owning the
// satellite's record, showing its icon and name at its sub-satellite point and carrying the
// selection.
//
// Start reading at SATWNDPROC, then UpdateSat (what every advance does for a satellite).
#pragma once

#include <cstdint>

#include "model/SatRecord.h"
#include "win/Types.h"

// The window's extra bytes: three 16-bit words.
constexpr int kSatRecordHandleWord = 0; // byte offset: handle of the SatRecord block, 0 none
constexpr int kSatFlagsWord = 2;        // byte offset: the SAT_ flags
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

// The satellite windows' way to their records (state/SatRecords.h), which the program
// registers with SetSatRecordAccess: the record block of `window` locked, or null when it has
// none; and the end of one such lock.
SatRecord* LockSatWindowRecord(HWND window);
void UnlockSatWindowRecord(HWND window);

// With `create` set, makes sure slot `slot` of app.satWindows holds a window (a new hidden one
// titled `name` if it was empty); with `create` clear, makes sure it is empty.
void SetSatWindow(int slot, bool create, const char* name);

// Makes `window` (0 for none) the selected satellite, deselecting the one before.
void SelectSat(HWND window);

// Drops every loaded satellite's range sample, so that the next update starts the Doppler
// afresh: a range kept from another station would give a false shift.
void RestartDopplerSampling();

// Recomputes the satellite for the program time, shows it and moves its icon.
void UpdateSat(HWND window);

// Sets the record's iconPos to the satellite's point in map-window pixels.
void PlaceSat(HWND window);

// Sets `record`'s iconPos to the satellite's point in map units. Returns true, or false when
// the record has no position that the map can show (undefined elements); iconPos is then left.
bool SatMapPoint(SatRecord* record);

// Moves the window so that its picture is centred on iconPos.
void MoveSatWindow(HWND window);
