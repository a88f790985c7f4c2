/*
 * Makes file arguments absolute and then moves the process into the data folder, in that order
 * because a relative name can only be resolved while the starting directory is still known. The
 * choice stays in one static record, which the two getters read later. If the move fails, the
 * record falls back to the starting directory and the program runs on there.
 */
#include "shell/DataFolderStart.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Chosen once as the executable starts, before the program's first run.
DataFolderChoice dataFolderInUse;

// From "/work", "a.bmp" becomes "/work/a.bmp"; an absolute or empty path, or an empty directory,
// leaves it unchanged.
std::string Whole(const std::string& path, const std::string& directory) {
    if (path.empty() || path[0] == '/' || directory.empty()) return path;
    return directory + "/" + path;
}

} // namespace

std::vector<std::string> EnterDataFolder(int argc, char** argv) {
    char buffer[PATH_MAX];
    const std::string started = getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
    std::vector<std::string> arguments;
    bool onlyAsking = false; // --help and --version read and write no file
    for (int i = 0; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ||
            std::strcmp(argv[i], "--version") == 0)
            onlyAsking = true;
        // Taking the name along with its option keeps a file called "--help" from counting as a
        // request for help.
        if (std::strcmp(argv[i], "--snapshot") == 0 && i + 1 < argc)
            arguments.push_back(Whole(argv[++i], started));
    }
    if (onlyAsking) return arguments;
    dataFolderInUse = ChooseDataFolder(ExamplesFolder());
    if (!dataFolderInUse.problem.empty())
        std::fprintf(stderr, "pelik: %s\n", dataFolderInUse.problem.c_str());
    if (!dataFolderInUse.workingDirectory && chdir(dataFolderInUse.path.c_str()) != 0) {
        std::fprintf(stderr, "pelik: cannot work in %s\n", dataFolderInUse.path.c_str());
        dataFolderInUse.path = started;
        dataFolderInUse.workingDirectory = true;
        dataFolderInUse.examplesCopied = false;
    }
    return arguments;
}

const DataFolderChoice& DataFolderInUse() {
    return dataFolderInUse;
}

std::string DataFolderPath() {
    if (!dataFolderInUse.path.empty()) return dataFolderInUse.path;
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : ".";
}
