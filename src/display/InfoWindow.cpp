// Painting the info window: every paint recomputes its texts from the clock, the selection
// and a copy of the selected record; nothing is kept between paints.
#include "display/InfoWindow.h"

#include <cstring>
#include <string>

#include "display/DisplayHooks.h"
#include "display/InfoText.h"
#include "display/SatWindow.h"
#include "model/Observer.h"
#include "model/TimeBase.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

struct InfoLayout {
    int charWidth;  // pixels, maximum character width of the system font
    int lineHeight; // pixels, character height plus external leading of the system font
};

// Read again for each paint, so the layout follows whatever metrics the application state holds at
// that moment.
InfoLayout InfoLayoutNow() {
    return InfoLayout{app.systemMetrics.tmMaxCharWidth,
                      app.systemMetrics.tmHeight + app.systemMetrics.tmExternalLeading};
}

// Column and row fix only where the text starts; within the text the characters advance by the
// widths of the font selected into the device context.
void DrawInfoText(HDC dc, const InfoLayout& layout, int column, int row, const char* text) {
    TextOut(dc, column * layout.charWidth, row * layout.lineHeight, text,
            static_cast<int>(std::strlen(text)));
}

// A text of the fourth column, shortened to the room left before the window's edge.
void DrawLastColumnText(HDC dc, const InfoLayout& layout, const InfoColumns& columns, int row,
                        const char* text) {
    const std::string shown = FitInfoText(text, columns.lastRoom);
    DrawInfoText(dc, layout, columns.start[3], row, shown.c_str());
}

// Whole characters of the system font across the window.
int WindowColumns(HWND window, const InfoLayout& layout) {
    RECT client;
    GetClientRect(window, &client);
    return layout.charWidth > 0 ? client.right / layout.charWidth : 0;
}

// The strip's word for the sunlight flags of the selected satellite's icon: "" when it has no
// position.
const char* SunlightWord(uint16_t flags) {
    if ((flags & SAT_SUNLIT) != 0) return "Sunlit";
    if ((flags & SAT_ECLIPSED) != 0) return "Eclipse";
    return "";
}

void PaintInfo(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const InfoLayout layout = InfoLayoutNow();

    const HBRUSH ground = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &paint.rcPaint, ground);
    DeleteObject(ground);

    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const HGDIOBJ oldFont = SelectObject(dc, app.textFont);

    SatRecord copy;
    const SatRecord* satellite = nullptr;
    bool visible = false;
    const char* sunlight = "";
    if (app.selectedSat != kNoSat) {
        const SatRecord* record = SatRecordOf(app.selectedSat);
        if (record != nullptr) {
            std::memcpy(&copy, record, sizeof copy);
            satellite = &copy;
        }
        const HWND icon = SatIcon(app.selectedSat);
        visible = icon != 0 && (SatFlags(icon) & SAT_VISIBLE) != 0;
        sunlight = SunlightWord(icon != 0 ? SatFlags(icon) : 0);
    }
    InfoTexts texts;
    FormatInfoTexts(&texts, &programClock.brokenDown, satellite, receiveFrequency);
    int64_t receiveHz = 0;
    int64_t transmitHz = 0;
    if (RadioFrequenciesHook(&receiveHz, &transmitHz))
        ShowTunedFrequencies(&texts, receiveHz, transmitHz);
    const int width = WindowColumns(window, layout);
    const InfoColumns columns = LayOutInfoColumns(&texts, width);
    const int* at = columns.start;

    DrawInfoText(dc, layout, at[0], 1, texts.date);
    DrawInfoText(dc, layout, at[0], 2, texts.time);
    if (texts.hasSat) {
        DrawInfoText(dc, layout, at[0], 0, texts.name);
        DrawInfoText(dc, layout, at[1], 0, texts.longitude);
        DrawInfoText(dc, layout, at[1], 1, texts.latitude);
        DrawInfoText(dc, layout, at[1], 2, texts.height);
        DrawInfoText(dc, layout, at[2], 0, texts.azimuth);
        if (visible) {
            const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
            const COLORREF old =
                SetTextColor(dc, RGB(255 - GetRValue(text), GetGValue(text), GetBValue(text)));
            DrawInfoText(dc, layout, at[2], 1, texts.elevation);
            SetTextColor(dc, old);
        } else {
            DrawInfoText(dc, layout, at[2], 1, texts.elevation);
        }
        DrawInfoText(dc, layout, at[2], 2, texts.phase);
        const bool mode = texts.radio == InfoRadio::mode || texts.radio == InfoRadio::modeOnly;
        if (mode) DrawLastColumnText(dc, layout, columns, 0, texts.mode);
        int column = at[3] + (mode ? static_cast<int>(std::strlen(texts.mode)) + 1 : 0);
        // Sunlight goes on the mode's row, after the mode, and only whole.
        if (sunlight[0] != '\0' && column + static_cast<int>(std::strlen(sunlight)) <= width) {
            DrawInfoText(dc, layout, column, 0, sunlight);
            column += static_cast<int>(std::strlen(sunlight)) + 1;
        }
        // Old elements are said after them, red once they are very old.
        if (texts.age[0] != '\0') {
            const std::string shown = FitInfoText(texts.age, width - column - 1);
            const COLORREF old = texts.ageDays > kElementsVeryOldDays
                                     ? SetTextColor(dc, RGB(255, 0, 0))
                                     : GetTextColor(dc);
            DrawInfoText(dc, layout, column + 1, 0, shown.c_str());
            SetTextColor(dc, old);
        }
        const bool frequencies =
            texts.radio == InfoRadio::mode || texts.radio == InfoRadio::receive;
        if (frequencies) {
            DrawLastColumnText(dc, layout, columns, 1, texts.radioLine1);
            DrawLastColumnText(dc, layout, columns, 2, texts.radioLine2);
        }
        // A radio that tuning cannot reach is told, with the reason, beside the frequency it
        // should be on, cut to the strip's width rather than running off its edge.
        const char* radio = RadioStatusHook();
        if (radio[0] != '\0') {
            const int after = frequencies ? static_cast<int>(std::strlen(texts.radioLine2)) + 1 : 0;
            const int column = at[3] + after;
            const std::string shown = FitInfoText(radio, width - column);
            DrawInfoText(dc, layout, column, frequencies ? 2 : 1, shown.c_str());
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
}

// Fills the whole client area, where PaintInfo fills just the rectangle to be painted. The device
// context arrives with the message and is not released here.
void EraseInfo(HWND window, WPARAM dcParam) {
    const HDC dc = static_cast<HDC>(dcParam);
    RECT client;
    GetClientRect(window, &client);
    const HBRUSH ground = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(dc, &client, ground);
    DeleteObject(ground);
}

} // namespace

LRESULT INFOWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintInfo(window); return 0;
    case WM_ERASEBKGND: EraseInfo(window, wParam); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

void InvalidateInfo() {
    // The zero test matters because InvalidateRect without a window would address all windows. The
    // call only marks the area; the texts are computed when WM_PAINT arrives.
    if (app.infoWindow != 0) InvalidateRect(app.infoWindow, nullptr, TRUE);
}
