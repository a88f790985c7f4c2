// The satellite set: the satellites of one element file in the model's catalogue, the shown
// set that chooses which of them the map shows (state/ShownSet.h), and the default set of
// shown satellites kept in the user's profile.
#pragma once

#include <string>
#include <vector>

#include "model/SatCatalogue.h"
#include "model/SatRecord.h"
#include "state/AppState.h"

#include "win/Types.h"

// The element file of the working directory.
constexpr const char* kSatelliteFileName = "pelik.sat";

// Room for the profile's default set, the NUL included: what a save needs (every name the map
// shows at once, each with its ";"); a longer value in the profile is read whole into a
// larger buffer.
constexpr int kDefaultSetSize = kMaxShownSatellites * kSatNameSize + 1;

// Start-up: prepares the satellite windows' drawing aids, loads pelik.sat and pelik.mod and
// shows the default set. What the load of pelik.sat reported (a file that is there and cannot
// be used, satellites left out, sets that did not read) is kept for ShowSatFileNotice, and
// app.satFileFailed says whether the file could not be used. Returns 1.
int InitSatelliteSet();

// Replaces the whole set by the satellites of the element file at `path` (at most
// kMaxSatellites; a message box says how many more the file held), none shown.
void LoadSatelliteFile(const char* path);

// Loads the element file at `path` chosen by the user. A file that gives no satellites, or
// cannot be used (too large, a directory, unreadable), is refused in a message box that says
// which and the set stays as it is (returns 0). Otherwise it replaces the
// set as LoadSatelliteFile does, reads the mode file of the working directory for it, and
// shows (and selects) again the satellites of the new set whose names were shown (and
// selected) before (returns 1).
int ReloadSatelliteFile(const char* path);

// Shows what the start-up load reported, if anything, in one box on the main window.
void ShowSatFileNotice();

// Takes the message of the last load, if any, so that it is not shown; empty when none. For a
// run without anyone to answer a box (a snapshot), which writes it out instead.
std::string TakeSatFileNotice();

// Shows the satellite `id` on the map, its place computed first, unless it is shown already or
// the map shows kMaxShownSatellites. Returns whether it is shown now.
bool ShowSatellite(SatId id);

// Takes the satellite `id` off the map (and out of the selection).
void HideSatellite(SatId id);

// Shows exactly the satellites `ids`, the first kMaxShownSatellites of them that are loaded.
void SetShownSet(const std::vector<SatId>& ids);

// Selects the shown satellite `id`; one that is not shown is not selected.
void SelectShownSat(SatId id);

// Tells the user, in a message box owned by `owner`, that `wanted` satellites were asked for
// and only the first kMaxShownSatellites are shown.
void ReportTooManyShown(HWND owner, int wanted);

// Writes the names of the shown satellites, each followed by ";", as the default set.
void SaveDefaultSet();

// Shows the loaded satellites that the profile's default set names.
void RestoreDefaultSet();

// Empties the shown set and the catalogue and frees the icons' drawing aids.
void FreeSatelliteSet();
