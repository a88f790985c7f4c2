// The tracker's start in its data folder (data/DataFolder.h): the folder is chosen before
// anything reads a file and becomes the working directory, so that pelik.sat, pelik.mod and
// pelik.qth are read and written there.
#pragma once

#include <string>
#include <vector>

#include "data/DataFolder.h"

// Chooses the data folder and makes it the working directory. The arguments that name a file
// to write (--snapshot FILE) are given back whole first, so that a relative one still means the
// directory the program was started in. Returns the arguments to run with.
std::vector<std::string> EnterDataFolder(int argc, char** argv);

// The folder chosen by EnterDataFolder; an empty path when the program was started without it
// (the tests that run the tracker in their own directory).
const DataFolderChoice& DataFolderInUse();

// The folder the files are read in: the one chosen, else the working directory.
std::string DataFolderPath();
