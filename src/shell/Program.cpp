// The tracker's executable: it chooses its data folder, then the window layer's start
// (win_main) sets up the backend and runs the tracker's entry, WinMain (Startup.cpp).
#include <string>
#include <vector>

#include "shell/DataFolderStart.h"
#include "shell/Startup.h"
#include "win/User.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments = EnterDataFolder(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return RunWinMain(static_cast<int>(arguments.size()), pointers.data(), WinMain);
}
