// The tracker's executable: the window layer's start (win_main) sets up the backend and runs
// the tracker's entry, WinMain (Startup.cpp).
#include "shell/Startup.h"
#include "win/User.h"

int main(int argc, char** argv) {
    return RunWinMain(argc, argv, WinMain);
}
