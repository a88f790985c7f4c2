// Dialog units: a quarter of the system font's average character width across, an eighth
// of its character height down. The conversion rounds down, so that items laid edge to
// edge in dialog units never overlap by a pixel rounded up.
#include "win/dlg/Controls.h"
#include "win/dlg/DialogTable.h"

using namespace dlg;

BaseUnits dlg::DialogBaseUnits() {
    FontCell cell = SystemFontCell();
    return {cell.width, cell.height};
}

int dlg::DialogUnitsToPixelsX(int units) {
    return units * DialogBaseUnits().x / 4;
}
int dlg::DialogUnitsToPixelsY(int units) {
    return units * DialogBaseUnits().y / 8;
}

void MapDialogRect(HWND, RECT* rect) {
    if (rect == nullptr) return;
    *rect = MakeRect(DialogUnitsToPixelsX(rect->left), DialogUnitsToPixelsY(rect->top),
                     DialogUnitsToPixelsX(rect->right), DialogUnitsToPixelsY(rect->bottom));
}

DWORD GetDialogBaseUnits() {
    BaseUnits units = DialogBaseUnits();
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y)));
}
