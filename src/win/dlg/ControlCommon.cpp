// Shared steps of the controls: class registration, the system font, notifications, and
// the drawing of framed areas and of text with "&" mnemonics.
#include "win/dlg/Controls.h"

#include "win/Kernel.h"

#include <vector>

using namespace dlg;

namespace {

// One row of the class table. The style holds only the bits special to that class;
// EnsureControlClasses adds CS_GLOBALCLASS to each of them.
struct ClassEntry {
    const char* name;
    WNDPROC procedure;
    UINT style;
};

constexpr ClassEntry kClasses[] = {
    {kStaticClass, STATICWNDPROC, 0},
    {kButtonClass, BUTTONWNDPROC, CS_DBLCLKS},
    {kEditClass, EDITWNDPROC, CS_DBLCLKS},
    {kListBoxClass, LISTBOXWNDPROC, CS_DBLCLKS},
    {kScrollBarClass, SCROLLBARWNDPROC, CS_DBLCLKS},
    {kDialogClass, DIALOGWNDPROC, 0},
    {kMenuPopupClass, MENUPOPUPWNDPROC, CS_SAVEBITS},
};

constexpr int kMaxWindowText = 4096; // longest control text read back, characters

} // namespace

// Repeated calls are cheap and do no harm: a class that GetClassInfo finds is skipped, so only the
// absent ones are registered.
void dlg::EnsureControlClasses() {
    for (const ClassEntry& entry : kClasses) {
        WNDCLASS existing;
        if (GetClassInfo(0, entry.name, &existing)) continue;
        WNDCLASS wc = {};
        // The class is registered without an instance, so CS_GLOBALCLASS is what lets windows made
        // with another instance handle find it.
        wc.style = entry.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = entry.procedure;
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = 0; // every control paints its whole client area itself
        wc.lpszClassName = entry.name;
        RegisterClass(&wc);
    }
}

// Measures on the screen DC, which is shared, so the old font goes back in before the DC is
// released.
FontCell dlg::SystemFontCell() {
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics = {};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    FontCell cell{metrics.tmAveCharWidth, metrics.tmHeight};
    // A font always has a cell; these guard the divisions of the unit conversions.
    if (cell.width <= 0) cell.width = 8;
    if (cell.height <= 0) cell.height = 16;
    return cell;
}

// Text beyond kMaxWindowText is cut at its end. The result is built from the count GetWindowText
// reports, not from the length asked for, so no padding zeros end up in the string.
std::string dlg::WindowText(HWND window) {
    int length = GetWindowTextLength(window);
    if (length <= 0) return std::string();
    if (length > kMaxWindowText) length = kMaxWindowText;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    int got = GetWindowText(window, buffer.data(), length + 1);
    if (got < 0) got = 0;
    return std::string(buffer.data(), static_cast<std::size_t>(got));
}

DWORD dlg::WindowStyle(HWND window) {
    return static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
}

// Goes straight to DefWindowProc instead of sending WM_SETTEXT, so a control can call this while
// handling that message without entering its own procedure again.
void dlg::StoreWindowText(HWND window, const std::string& text) {
    DefWindowProc(window, WM_SETTEXT, 0, PointerToLParam(text.c_str()));
}

// The message is sent, not posted: the parent has finished with it on return and may even have
// destroyed the control. The LPARAM has the control in its low word and the code in its high word.
void dlg::NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent == 0) return;
    WORD id = static_cast<WORD>(GetWindowWord(control, GWW_ID));
    SendMessage(parent, WM_COMMAND, id, MAKELONG(control, code));
}

void dlg::SetControlColours(HDC dc) {
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
}

// Pair each call with EndControlPaint on the same context, which carries the PAINTSTRUCT that
// EndPaint needs.
PaintContext dlg::BeginControlPaint(HWND window) {
    PaintContext context{};
    context.window = window;
    context.dc = BeginPaint(window, &context.paint);
    GetClientRect(window, &context.client);
    SetControlColours(context.dc);
    return context;
}

void dlg::EndControlPaint(PaintContext& context) {
    EndPaint(context.window, &context.paint);
}

// An "&" is dropped and the character after it copied as it is, so "&File" gives "File" and "A&&B"
// gives "A&B". A lone "&" at the very end stays.
std::string dlg::StripPrefixes(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// The first single "&" decides: "Save && E&xit" gives 'x'. A trailing "&" marks nothing, and only
// A to Z are lowered.
char dlg::TextMnemonic(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') {
            unsigned char c = static_cast<unsigned char>(text[i + 1]);
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        // Step over the second "&" of a pair, or it would be taken as the mark of the character
        // after it.
        ++i;
    }
    return 0;
}

// With room for the dots and three characters, "README" becomes "...DME". When not even one
// character fits, the dots are returned alone, even if they are wider than `width`.
std::string dlg::ShortenedAtStart(HDC dc, const std::string& text, int width) {
    if (TextWidth(dc, text) <= width) return text;
    static const std::string kEllipsis = "...";
    // The end grows from nothing until one more character would not fit.
    std::size_t kept = 0;
    while (kept < text.size() &&
           TextWidth(dc, kEllipsis + text.substr(text.size() - kept - 1)) <= width)
        ++kept;
    return kEllipsis + text.substr(text.size() - kept);
}

// GetTextExtent packs the width in the low word and the height in the high word.
int dlg::TextWidth(HDC dc, const std::string& text) {
    if (text.empty()) return 0;
    return LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
}

// Coordinates are 16 bits wide. Clamping pins a value that is too large to the edge, so 40000
// becomes 32767 and does not wrap round to -25536.
RECT dlg::MakeRect(int left, int top, int right, int bottom) {
    auto clamp = [](int v) {
        return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
    };
    return RECT{clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

void dlg::FillWhite(HDC dc, const RECT& rect) {
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

void dlg::FillBlack(HDC dc, const RECT& rect) {
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void dlg::FrameBlack(HDC dc, const RECT& rect) {
    FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

POINT dlg::MousePoint(LPARAM lParam) {
    return MAKEPOINT(lParam);
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so of two
// rectangles that share an edge only one claims a point on it.
bool dlg::PointIn(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}
