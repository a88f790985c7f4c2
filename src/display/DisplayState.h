// What the map window alone keeps between its rebuilds: the picture of the map's unchanging
// part and the points the overlays drew last. A part's record (state/ProgramParts.h):
// ResetProgramState puts it back as the program starts.
#pragma once

#include <cstdint>

#include "model/TimeBase.h"
#include "state/ProgramParts.h"
#include "win/Types.h"

// The kept picture of the map's unchanging part, and what it was drawn for.
struct MapBase {
    HDC dc = 0;
    HBITMAP bitmap = 0; // monochrome, of `size`
    HGDIOBJ previous = 0;
    bool valid = false;
    int16_t choice = 0;     // menu id of the map it shows
    int16_t style = 0;      // menu id of its style
    int16_t resolution = 0; // menu id of its resolution
    SIZE size = {0, 0};     // pixels
};

// The map with its night side, the Sun and the Moon, kept for the program minute it shows.
struct NightPicture {
    MapBase picture;       // the map base with the night laid over it
    int64_t minute = 0;    // NightMinute of the program time it was drawn for
    bool twilight = false; // drawn with the twilight band
};

struct DisplayState {
    MapBase mapBase;                  // the map's unchanging part, kept between rebuilds
    NightPicture night;               // the map base by day and night, kept for a minute
    POINT orbitEndPoint = {0, 0};     // end of the last orbit track: map units when the track
                                      // sets it, map-window pixels after the map's rebuild
    BrokenDownTime orbitEndTime = {}; // UTC, one step after the last point of that track
    POINT stationPoint = {0, 0};      // map-window pixels of the station, set at every rebuild
    int16_t lastTrackX = 0;           // map units, the previous point given to CrossesDateLine
};

inline constexpr DisplayState& displayState = programPart<DisplayState>.value;
