// The satellite set: the satellites of one element file as satellite windows of the map, and
// the default set of shown satellites kept in the user's profile.
#pragma once

// The element file of the working directory.
constexpr const char* kSatelliteFileName = "pelik.sat";

// Room for the profile's default set, the NUL included.
constexpr int kDefaultSetSize = 2500;

// Start-up: prepares the satellite windows' drawing aids, loads pelik.sat and pelik.mod and
// shows the default set. Returns 1.
int InitSatelliteSet();

// Replaces the whole set by the satellites of the element file at `path`, all hidden.
void LoadSatelliteFile(const char* path);

// Shows the message of the last load, if it left sets out (a load before the main window is
// shown posts WM_SAT_FILE_NOTICE for it, so that it comes once the window is up).
void ShowSatFileNotice();

// Takes the message of the last load, if any, so that it is not shown; empty when none. For a
// run without anyone to answer a box (a snapshot), which writes it out instead.
const char* TakeSatFileNotice();

// Writes the names of the shown satellites, each followed by ";", as the default set.
void SaveDefaultSet();

// Shows the loaded satellites that the profile's default set names.
void RestoreDefaultSet();

// Destroys every satellite window with its record and frees the drawing aids.
void FreeSatelliteSet();
