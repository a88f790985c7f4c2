// What the controls and the dialog manager share: the class names, their registration, the
// system font's measures, and the small drawing steps every control uses.
#pragma once

#include "win/Dialogs.h"
#include "win/Gdi.h"
#include "win/User.h"

#include <string>

// The dialog and menu managers' own names, kept apart from the program's.
namespace dlg {

constexpr const char* kButtonClass = "button";
constexpr const char* kEditClass = "edit";
constexpr const char* kStaticClass = "static";
constexpr const char* kListBoxClass = "listbox";
constexpr const char* kScrollBarClass = "scrollbar";
constexpr const char* kDialogClass = "#32770";
constexpr const char* kMenuPopupClass = "#32768";

// Registers the control, dialog and menu popup classes unless they are there (a restart of
// the layer forgets every class, so this is asked again by each entry point).
void EnsureControlClasses();

LRESULT STATICWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT BUTTONWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EDITWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LISTBOXWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SCROLLBARWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DIALOGWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MENUPOPUPWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The system font's cell: average character width and height, pixels.
struct FontCell {
    int width;
    int height;
};
FontCell SystemFontCell();

// The window's text, and its style.
std::string WindowText(HWND window);
DWORD WindowStyle(HWND window);
// Keeps the core's copy of the window text, which GetWindowText reads, in step.
void StoreWindowText(HWND window, const std::string& text);

// Sends WM_COMMAND with the control's id and `code` to its parent.
void NotifyParent(HWND control, WORD code);

// A DC with the system font selected and black text on white, for painting and measuring.
struct PaintContext {
    HWND window;
    PAINTSTRUCT paint;
    HDC dc;
    RECT client;
};
PaintContext BeginControlPaint(HWND window);
void EndControlPaint(PaintContext& context);
// Selects the system font and black text on white, text drawn without filling its cells.
void SetControlColours(HDC dc);

// Pixel width of `text` as it stands, in the DC's font.
int TextWidth(HDC dc, const std::string& text);
// `text` as a line of at most `width` pixels: itself when it fits, else "..." and the longest
// end of it that fits with them.
std::string ShortenedAtStart(HDC dc, const std::string& text, int width);
// The text without its "&" marks, as it is shown.
std::string StripPrefixes(const std::string& text);
// The mnemonic of a control text, lower case; 0 when there is none.
char TextMnemonic(const std::string& text);

// Fills a rectangle with the stock white or black brush.
void FillWhite(HDC dc, const RECT& rect);
void FillBlack(HDC dc, const RECT& rect);
void FrameBlack(HDC dc, const RECT& rect);
RECT MakeRect(int left, int top, int right, int bottom);

// Mouse position of a mouse message, client coordinates.
POINT MousePoint(LPARAM lParam);
bool PointIn(const RECT& rect, POINT point);

} // namespace dlg
