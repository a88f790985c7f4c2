// The layer's own command-line options, taken out of the program's arguments by RunWinMain:
//   --scale N              integer scale of the sdl screen (default from the display's DPI)
//   --backend sdl|headless (default sdl when a display can be opened, else headless)
//   --screen WxH           screen size (default 1024x768, or what --size needs)
// Each also as --name=value. A --snapshot option anywhere chooses headless and stays in the
// arguments, for the program; so does --size WxH, the client size the program will ask of its
// main window, which the screen is made large enough for when --screen is not given.
#pragma once

#include <string>
#include <vector>

struct LayerOptions {
    int scale = 0;       // 0: from the display's DPI
    std::string backend; // "sdl", "headless", or empty to choose
    int width = 1024;    // pixels
    int height = 768;    // pixels
    bool screenGiven = false;
    int clientWidth = 0;  // pixels of --size, 0 without it
    int clientHeight = 0; // pixels
    bool snapshot = false;
    bool ok = true;                // every layer option was well formed
    std::vector<const char*> rest; // argv[0] and the program's own arguments
};

LayerOptions ParseLayerOptions(int argc, const char* const* argv);
