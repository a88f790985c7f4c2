// Scoped owners of a DC's drawing state: what a drawing step changes on a DC it was given is
// put back on every path out of the step's scope.
//
// ScopedSelect selects one object (a pen, a brush, a font, a bitmap) and selects the one it
// replaced back; SavedDc keeps the whole state (SaveDC) and brings it back (RestoreDC). An
// object created for the step is deleted after the owner that selected it has ended.
#pragma once

#include "win/Gdi.h"

class ScopedSelect {
  public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelect() {
        if (previous_ != 0) SelectObject(dc_, previous_);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_; // 0 when the selection failed: nothing to put back
};

class SavedDc {
  public:
    explicit SavedDc(HDC dc) : dc_(dc), level_(SaveDC(dc)) {}
    ~SavedDc() {
        if (level_ != 0) RestoreDC(dc_, level_);
    }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

  private:
    HDC dc_;
    int level_; // 0 when the state could not be saved
};
