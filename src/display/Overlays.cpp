// The display state that the overlays share with the map's paint (MapWindow.cpp): where the
// last orbit track ended and when, and where the station is in pixels.
#include "display/Overlays.h"
