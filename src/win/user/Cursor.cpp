// Cursors and the beep. The layer knows the four system cursors only; the backend shows them.
#include "win/Kernel.h"
#include "win/user/WindowCore.h"

namespace {

// Cursor handles are 1 + the backend's shape number.
constexpr int kShapeArrow = 0;
constexpr int kShapeWait = 1;
constexpr int kShapeBeam = 2;
constexpr int kShapeCross = 3;

HCURSOR CursorOfShape(int shape) {
    return static_cast<HCURSOR>(shape + 1);
}

} // namespace

HCURSOR LoadCursor(HINSTANCE, const char* name) {
    if (!IS_INTRESOURCE(name)) return 0;
    if (name == IDC_ARROW) return CursorOfShape(kShapeArrow);
    if (name == IDC_WAIT) return CursorOfShape(kShapeWait);
    if (name == IDC_IBEAM) return CursorOfShape(kShapeBeam);
    if (name == IDC_CROSS) return CursorOfShape(kShapeCross);
    return 0;
}

HCURSOR SetCursor(HCURSOR cursor) {
    LayerState& s = Layer();
    HCURSOR old = s.cursor;
    s.cursor = cursor;
    if (cursor == old || !s.backend || !s.backend->setCursor) return old;
    // No cursor of the program's own (the state before the first SetCursor, which a busy
    // cursor put up at start-up hands back) is the windows' arrow: otherwise the hourglass
    // would stay over an idle window, and the X server would keep redrawing it.
    if (cursor == 0)
        s.backend->setCursor(kShapeArrow);
    else if (cursor >= 1 && cursor <= CursorOfShape(kShapeCross))
        s.backend->setCursor(cursor - 1);
    return old;
}

HCURSOR GetCursor() {
    return Layer().cursor;
}

void MessageBeep(UINT) {
    Layer().beeps++;
}
unsigned MessageBeepCount() {
    return Layer().beeps;
}
