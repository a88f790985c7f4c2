// The program-wide state: the one record through which the shell, the displays, the file
// readers and the tracking dialog talk to each other.
//
// Every part reads and writes the fields directly, on the one thread of the message loop. The
// program clock (`programClock`), the station (`station`) and the receive frequency
// (`receiveFrequency`) are program-wide too, but belong to the satellite model: see
// model/TimeBase.h and model/Observer.h.
#pragma once

#include <cstdint>

#include "win/Types.h"

// Today's two-line files hold far more satellites than the map can show: up to 500 load from
// one file, and at most 50 are shown at once.
constexpr int kMaxSatellites = 500;
constexpr int kMaxShownSatellites = 50;
constexpr int kAppTextSize = 50; // string-table texts, the NUL included

// Menu command ids that are also the values of the display choices.
constexpr int16_t kMapWorld = 257;
constexpr int16_t kMapEurope = 258;
constexpr int16_t kMapNorthAmerica = 259;
constexpr int16_t kMapUsa = 260;
constexpr int16_t kMapStyleSimple = 272;
constexpr int16_t kMapStyleFilled = 273;
constexpr int16_t kMapResolutionLow = 288;
constexpr int16_t kMapResolutionMedium = 289;

struct AppState {
    // Windows.
    HWND mainWindow = 0;                  // the main (frame) window
    HWND mapWindow = 0;                   // the map child window
    HWND infoWindow = 0;                  // the info child window
    HWND trackDialog = 0;                 // the tracking dialog while it is open
    HWND selectedSat = 0;                 // the selected Sat window, 0 none
    HWND satWindows[kMaxSatellites] = {}; // Sat windows in element-file order, then 0
    int16_t satCount = 0;                 // satellites loaded, 0 to kMaxSatellites
    int16_t shownCount = 0;               // satellites shown on the map

    // Display choices and map cache control.
    int16_t mapChoice = kMapWorld;             // menu id of the map shown
    int16_t mapStyle = kMapStyleSimple;        // menu id of the map style
    int16_t mapResolution = kMapResolutionLow; // menu id of the world map's resolution
    int16_t showRangeCircle = 0;               // flag: the range circle is drawn
    int16_t drawOrbit = 0;                     // flag: draw the orbit into the next rebuild
    int16_t mapDirty = 0;                      // flag: the map picture is stale
    int16_t mapResized = 0;                    // flag: the map window was laid out anew

    // Program clock control.
    int16_t realTime = 1;     // flag: each advance follows the system clock
    int16_t automatic = 1;    // flag: Step! starts continuous running
    uint16_t stepMinutes = 0; // min, minutes part of the step
    uint16_t stepSeconds = 5; // s, seconds part of the step
    int16_t running = 0;      // flag: continuous running is in progress
    int16_t clockShown = 0;   // flag: the clock window exists

    // Drawing resources.
    HINSTANCE instance = 0;          // the program's instance
    HFONT textFont = 0;              // stock OEM fixed font for map, labels and info
    TEXTMETRIC systemMetrics = {};   // the map window's system font, pixels
    TEXTMETRIC textFontMetrics = {}; // textFont, pixels
    HDC memoryDC = 0;                // memory DC holding mapBitmap, textFont selected
    HBITMAP mapBitmap = 0;           // monochrome map picture of mapSize, 0 if none
    SIZE mapSize = {0, 0};           // pixels, map window client area
    HBITMAP satVisibleBitmap = 0;    // bitmap "SatVisible"
    HBITMAP satNotVisibleBitmap = 0; // bitmap "SatNotVisible"
    HDC iconDC = 0;                  // memory DC the satellite bitmaps are copied from
    SIZE iconSize = {0, 0};          // pixels, size of satVisibleBitmap
    SIZE charExtent = {0, 0};        // pixels, extent of "+" in textFont

    // Procedure instances, made once at start.
    FARPROC enumSatProc = nullptr;       // ENUMSATWND
    FARPROC aboutProc = nullptr;         // ABOUT
    FARPROC stepDialogProc = nullptr;    // CHANGE_OPT_STEP
    FARPROC stationDialogProc = nullptr; // SETQTH
    FARPROC selectDialogProc = nullptr;  // SELSATDLG
    FARPROC recFreqDialogProc = nullptr; // RECFREQDLG
    FARPROC trackDialogProc = nullptr;   // TRACKDLG

    // Texts of the string table, loaded at start.
    char appName[kAppTextSize] = {};        // string 1, "PELIK"
    char titleTemplate[kAppTextSize] = {};  // string 2
    char msgNoMemory[kAppTextSize] = {};    // string 3
    char msgBadFileName[kAppTextSize] = {}; // string 4
    char msgNotFound[kAppTextSize] = {};    // string 5
    char msgCreateError[kAppTextSize] = {}; // string 6
    char msgTracking[kAppTextSize] = {};    // string 7
    char msgNoMapMemory[kAppTextSize] = {}; // string 9
};

// The one program state.
extern AppState app;

// Copies `templateText` into `result` (room for `resultSize` characters, the NUL included) with
// `text` (nothing when null) in place of the first "%%"; further "%%" pairs stay. Returns 1 if
// a "%%" was found, 0 if not (the result is then a plain copy). A result that does not fit is
// cut, and always ends with a NUL when resultSize is above 0.
int FillPlaceholder(const char* templateText, const char* text, char* result, int resultSize);
