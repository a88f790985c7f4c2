// The tracker's own window messages, all above WM_USER. Their parameters are 0 unless said.
#pragma once

#include "win/Types.h"

constexpr UINT WM_SAT_UPDATE = 1025;      // recompute for the program time
constexpr UINT WM_SAT_REPOSITION = 1026;  // place the icons anew for the map shown
constexpr UINT WM_ADVANCE = 1027;         // one advance of the program clock
constexpr UINT WM_SAT_SELECT = 1028;      // lParam: the SatId now selected, kNoSat none
constexpr UINT WM_SAT_DESELECT = 1029;    // wParam: the window selected next, 0 none
constexpr UINT WM_SAT_FILE_NOTICE = 1030; // show what the last satellite file load reported
constexpr UINT WM_SAT_SHOWN_CHANGED = 1031; // to the map: the shown set changed (state/ShownSet.h)
constexpr UINT WM_SAT_SELECT_SHOWN = 1032;  // to the map: lParam, the SatId of a shown satellite
                                            // to select

// The main window's advance timer.
constexpr UINT TIMER_ADVANCE = 1;
