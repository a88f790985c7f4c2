// The program-wide state: what more than one folder of the program reads or writes, and so
// the record through which the shell, the displays, the file readers and the tracking dialog
// talk to each other: the main windows, the selection and the satellite windows, the display
// choices, the drawing resources the map and the icons share, the string-table texts more than
// one folder shows, the tracking dialog and its followed satellite, and the satellite files'
// notice.
//
// What one folder alone keeps is that folder's own record (state/ProgramParts.h): the shell's
// clock stepping, dialogs and layout in shell/ShellState.h, the map window's kept picture and
// overlay points in display/DisplayState.h, the tracking dialog's in its TrackState, the
// radio's in its RadioState. The program clock (`programClock`), the station (`station`) and
// the receive frequency (`receiveFrequency`) belong to the satellite model: see
// model/TimeBase.h and model/Observer.h.
//
// Every part reads and writes the fields directly, on the one thread of the message loop.
// ResetProgramState puts all of it back as the program starts: a new program-wide variable
// belongs in this record only when more than one folder uses it; else in its folder's record,
// where that reset reaches it too.
#pragma once

#include <cstdint>

#include "model/SatCatalogue.h"
#include "model/SatRecord.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "win/Types.h"

// Whole published catalogues load from one file (CelesTrak's active group holds about 12,000,
// the whole public catalogue some 60,000): a load takes up to 200,000 satellites, a few
// hundred MB of records at most. The map shows at most 1,000 at once, which keeps a step's
// icons cheap and the map readable.
constexpr int kMaxSatellites = 200000;
constexpr int kMaxShownSatellites = 1000;
constexpr int kAppTextSize = 50; // string-table texts, the NUL included
constexpr int kNoticeSize = 1024; // the messages of a satellite load, the NUL included

// The display choices (mapChoice, mapStyle, mapResolution) are the ids of their menu items,
// IDM_WORLD to IDM_MEDRES (resources/program/CommandIds.h): a choice and its item are one
// number.

struct AppState {
    // Windows.
    HWND mainWindow = 0;                  // the main (frame) window
    HWND mapWindow = 0;                   // the map child window
    HWND infoWindow = 0;                  // the info child window
    HWND trackDialog = 0;                 // the tracking dialog while it is open
    SatId selectedSat = kNoSat;           // the selected satellite, kNoSat none
    SatId shownSats[kMaxShownSatellites] = {}; // the shown set, rising ids (state/ShownSet.h)
    int16_t shownCount = 0;                    // satellites in shownSats

    // Display choices and map cache control.
    int16_t mapChoice = IDM_WORLD;     // menu id of the map shown
    int16_t mapStyle = IDM_SIMPLE;     // menu id of the map style
    int16_t mapResolution = IDM_LORES; // menu id of the world map's resolution
    bool showRangeCircle = false;      // the range circle is drawn
    bool showNight = false;            // the night side, the Sun and the Moon are drawn
    bool showTwilight = false;         // the night side has its civil twilight band
    bool showFootprints = false;       // every shown satellite's range circle is drawn
    bool drawOrbit = false;            // draw the orbit into the next rebuild
    bool mapDirty = false;             // the map picture is stale
    bool mapResized = false;           // the map window was laid out anew

    // Program clock control: the shell steps the clock, the tracking dialog follows the
    // antenna between steps in real time.
    int16_t realTime = 1;     // flag: each advance follows the system clock
    uint16_t stepMinutes = 0; // min, minutes part of the step
    uint16_t stepSeconds = 5; // s, seconds part of the step
    int16_t running = 0;      // flag: continuous running is in progress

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
    WNDENUMPROC enumSatProc = nullptr; // ENUMSATWND
    DLGPROC trackDialogProc = nullptr; // TRACKDLG

    // Texts of the string table, loaded at start.
    char appName[kAppTextSize] = {};        // string 1, "PELIK"
    char msgBadFileName[kAppTextSize] = {}; // string 4
    char msgNotFound[kAppTextSize] = {};    // string 5
    char msgTracking[kAppTextSize] = {};    // string 7

    // The satellite windows.
    bool notifyTrackOnSelect = false; // a double click asked to tell the tracking dialog
    bool clickSelecting = false;      // a click is changing the selection

    // The tracking dialog, program-wide; the rest of its state is the tracking folder's own.
    SatId trackedSat = kNoSat; // the satellite followed; kNoSat in manual mode

    // The satellite files.
    uint8_t twoLineModel = SAT_MODEL_SGP4; // SAT_MODEL_*: the model two-line sets get; the
                                           // tracker's own with `Model=kepler` in the profile
    char satFileNotice[kNoticeSize] = {};  // the message of the last load still to be
                                           // shown, empty when there is none
    bool satFileFailed = false;            // the last load's file could not be used
};

// The one program state.
extern AppState app;

// Puts every program-wide variable back as the program starts: this record, the parts'
// records (ProgramParts.h) and the model's (clock, station, receive frequency, time source,
// the catalogue of the loaded satellites). Tests call it between runs of the program.
void ResetProgramState();

// Copies `templateText` into `result` (room for `resultSize` characters, the NUL included) with
// `text` (nothing when null) in place of the first "%%"; further "%%" pairs stay. Returns 1 if
// a "%%" was found, 0 if not (the result is then a plain copy). A result that does not fit is
// cut, and always ends with a NUL when resultSize is above 0.
int FillPlaceholder(const char* templateText, const char* text, char* result, int resultSize);
