// The folder the tracker and its tools keep their files in: the current directory when it
// holds an element file (every setup made before the per-user folder existed keeps working),
// else the user's own data folder, $XDG_DATA_HOME/pelik (~/.local/share/pelik), which the
// first start fills with the installed examples.
#pragma once

#include <string>

struct DataFolderChoice {
    std::string path;              // the folder, absolute; empty when none could be had
    bool workingDirectory = false; // the current directory, which holds pelik.sat
    bool examplesCopied = false;   // the examples were copied into it: the first start
    std::string problem;           // why the user's data folder could not be made or filled
};

// The data folder as the program starts: the current directory when it holds pelik.sat;
// else the user's data folder, made when missing, the examples copied into it when it holds no
// pelik.sat. `examples` is where the examples are (ExamplesFolder()).
DataFolderChoice ChooseDataFolder(const std::string& examples);

// The folder a tool that writes the element file works in (pelik-update): the current
// directory when it holds pelik.sat, else the user's data folder, made when missing but not
// filled with examples. Empty when neither can be had.
std::string ElementFolder();

// The user's data folder: $XDG_DATA_HOME/pelik when that is an absolute path, else
// $HOME/.local/share/pelik; empty when neither can be told.
std::string UserDataFolder();

// Where the installed examples are: share/pelik/examples beside the program's bin folder (so
// an install under any prefix finds its own), else the examples of the source tree the program
// was built from (a run from the build tree); empty when neither holds pelik.sat.
std::string ExamplesFolder();

// Copies the example files that `folder` does not hold yet (pelik.sat, pelik.mod, pelik.qth,
// nasa.dat) from `examples`; a file the folder has is never replaced. False with the reason
// when pelik.sat could not be put there.
bool CopyExamplesInto(const std::string& examples, const std::string& folder, std::string* problem);
