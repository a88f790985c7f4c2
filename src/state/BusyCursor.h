// The hourglass shown around the long computations, for the life of a BusyCursor.
//
// Long computations call each other (an update repaints the map, which rebuilds it), and each
// may ask for the hourglass: an inner one finds it shown already and leaves it so, and the
// outermost one puts back the cursor it replaced, on every path out of its scope.
#pragma once

#include "win/Types.h"

class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    HCURSOR replaced_; // the cursor shown before, the hourglass itself for an inner one
};
