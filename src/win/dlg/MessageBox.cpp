// Message boxes: a small modal dialog with an icon, the text and a row of buttons.
//
// The box is laid out in pixels from the text's size before it is made (BoxLayout), then run
// by the dialog manager like any modal dialog, so the owner is disabled and the keyboard of
// dialogs applies: Enter for the default button, Tab between the buttons, the mnemonics of
// "&Yes" and "&No". Escape sends IDCANCEL, which the box turns into the answer that stands
// for "no change": Cancel, else No, else OK. A test's observer (win/user/Hooks.h) sees each
// box first and may answer it at once; every box is logged with its answer.
#include "win/dlg/Controls.h"
#include "win/dlg/DialogTable.h"
#include "win/user/Hooks.h"
#include "win/user/WindowSlots.h"

#include <algorithm>
#include <cstdlib>

using namespace dlg;

namespace {

constexpr int kIconSize = 32;   // pixels, square
constexpr int kMarginUnits = 8; // dialog units around the parts of the box
constexpr int kButtonWidthUnits = 40;
constexpr int kButtonHeightUnits = 14;
constexpr int kButtonGapUnits = 6;
constexpr int kTextWidthDivisor = 3; // text lines wrap at two thirds of the screen width
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_LEFT;

struct ButtonSpec {
    int id;
    const char* text;
};

struct PlacedButton {
    int id;
    const char* text;
    RECT place; // client pixels
    bool isDefault;
};

struct BoxLayout {
    std::string text;
    UINT style = 0;
    RECT window{};   // screen pixels
    RECT textArea{}; // client pixels
    POINT icon{};    // client pixels of the icon's top left
    bool hasIcon = false;
    std::vector<PlacedButton> buttons;
};

std::vector<MessageBoxInfo>& Log() {
    static std::vector<MessageBoxInfo> log;
    return log;
}

std::vector<ButtonSpec> ButtonsOf(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    default: return {{IDOK, "OK"}};
    }
}

// The answer Escape and the close box give.
int EscapeAnswer(UINT style) {
    std::vector<ButtonSpec> buttons = ButtonsOf(style);
    for (int wanted : {IDCANCEL, IDNO, IDOK}) {
        for (const ButtonSpec& b : buttons) {
            if (b.id == wanted) return wanted;
        }
    }
    return IDOK;
}

DWORD BoxStyle() {
    return WS_POPUP | WS_CAPTION | WS_SYSMENU;
}

BoxLayout LayOut(const std::string& text, UINT style) {
    BoxLayout layout;
    layout.text = text;
    layout.style = style;
    layout.hasIcon = (style & MB_ICONMASK) != 0;
    int margin = DialogUnitsToPixelsX(kMarginUnits);
    int buttonWidth = DialogUnitsToPixelsX(kButtonWidthUnits);
    int buttonHeight = DialogUnitsToPixelsY(kButtonHeightUnits);
    int gap = DialogUnitsToPixelsX(kButtonGapUnits);

    HDC dc = GetDC(0);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT measured = MakeRect(0, 0, GetSystemMetrics(SM_CXSCREEN) * 2 / kTextWidthDivisor, 0);
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &measured, kTextFormat | DT_CALCRECT);
    std::vector<ButtonSpec> specs = ButtonsOf(style);
    for (const ButtonSpec& button : specs) {
        buttonWidth = std::max(buttonWidth, TextWidth(dc, StripPrefixes(button.text)) + margin);
    }
    ReleaseDC(0, dc);

    int textWidth = measured.right - measured.left;
    int textHeight = std::max<int>(measured.bottom - measured.top, SystemFontCell().height);
    int iconPart = layout.hasIcon ? kIconSize + margin : 0;
    int count = static_cast<int>(specs.size());
    int buttonsWidth = count * buttonWidth + (count - 1) * gap;
    int contentWidth = std::max(iconPart + textWidth, buttonsWidth);
    int contentHeight = std::max(layout.hasIcon ? kIconSize : 0, textHeight);
    int clientWidth = contentWidth + 2 * margin;
    int clientHeight = margin + contentHeight + margin + buttonHeight + margin;

    layout.icon = POINT{static_cast<int16_t>(margin),
                        static_cast<int16_t>(margin + (contentHeight - kIconSize) / 2)};
    int textTop = margin + (contentHeight - textHeight) / 2;
    layout.textArea =
        MakeRect(margin + iconPart, textTop, margin + iconPart + textWidth, textTop + textHeight);
    int left = (clientWidth - buttonsWidth) / 2;
    int top = margin + contentHeight + margin;
    UINT defaultIndex = (style & MB_DEFMASK) >> 8;
    for (int i = 0; i < count; ++i) {
        int x = left + i * (buttonWidth + gap);
        layout.buttons.push_back(
            {specs[static_cast<std::size_t>(i)].id, specs[static_cast<std::size_t>(i)].text,
             MakeRect(x, top, x + buttonWidth, top + buttonHeight),
             static_cast<UINT>(i) == (defaultIndex < specs.size() ? defaultIndex : 0)});
    }

    RECT frame = MakeRect(0, 0, clientWidth, clientHeight);
    AdjustWindowRect(&frame, BoxStyle(), FALSE);
    int w = frame.right - frame.left;
    int h = frame.bottom - frame.top;
    int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - w) / 2);
    int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - h) / 2);
    layout.window = MakeRect(x, y, x + w, y + h);
    return layout;
}

// The layout a shown box was made from; it lives on the stack of the MessageBox call that
// runs the box.
struct ShownBox {
    const BoxLayout* layout = nullptr;
};

const BoxLayout* LayoutOf(HWND box) {
    const ShownBox* shown = FindSlot<ShownBox>(box);
    return shown == nullptr ? nullptr : shown->layout;
}

void CreateButtons(HWND box, const BoxLayout& layout) {
    HWND focus = 0;
    for (const PlacedButton& b : layout.buttons) {
        DWORD style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | (b.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = CreateWindow(kButtonClass, b.text, style, b.place.left, b.place.top,
                                   b.place.right - b.place.left, b.place.bottom - b.place.top, box,
                                   static_cast<HMENU>(b.id), 0, nullptr);
        if (button == 0) continue;
        if (DialogState* state = FindDialog(box)) state->controls.push_back(button);
        if (b.isDefault) focus = button;
    }
    if (focus != 0) SetFocus(focus);
}

BOOL InitBox(HWND box, LPARAM lParam) {
    BoxLayout* layout = static_cast<BoxLayout*>(LParamToPointer(lParam));
    if (layout == nullptr) return FALSE;
    ResetSlot<ShownBox>(box).layout = layout;
    const RECT& w = layout->window;
    MoveWindow(box, w.left, w.top, w.right - w.left, w.bottom - w.top, FALSE);
    CreateButtons(box, *layout);
    return FALSE; // the focus is on the default button already
}

// The stop, exclamation, question and information icons, drawn as simple monochrome figures
// in a 32 x 32 square, black and white like the rest of the box.
void PaintIcon(HDC dc, POINT at, UINT icon) {
    const int c = kIconSize / 2;
    auto inCircle = [&](int x, int y, int r) {
        int dx = 2 * x - (kIconSize - 1);
        int dy = 2 * y - (kIconSize - 1);
        return dx * dx + dy * dy < 4 * r * r;
    };
    const char* sign = icon == MB_ICONQUESTION ? "?" : icon == MB_ICONASTERISK ? "i" : "!";
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            bool black;
            if (icon == MB_ICONHAND) {
                black = inCircle(x, y, c);
            } else if (icon == MB_ICONEXCLAMATION) {
                // A triangle standing on its base, outlined two pixels wide.
                int half = y / 2;
                int inner = (y - 5) / 2;
                bool inside = std::abs(x - c) <= half && y < kIconSize - 1;
                bool within = y >= 5 && std::abs(x - c) <= inner && y < kIconSize - 3;
                black = inside && !within;
            } else {
                black = inCircle(x, y, c) && !inCircle(x, y, c - 2);
            }
            if (black) SetPixel(dc, at.x + x, at.y + y, RGB(0, 0, 0));
        }
    }
    if (icon == MB_ICONHAND) {
        // The stop sign: a white bar across the black disc.
        RECT bar = MakeRect(at.x + 6, at.y + c - 3, at.x + kIconSize - 6, at.y + c + 3);
        FillWhite(dc, bar);
        return;
    }
    RECT signArea = MakeRect(at.x, at.y + (icon == MB_ICONEXCLAMATION ? 6 : 0), at.x + kIconSize,
                             at.y + kIconSize);
    DrawText(dc, sign, 1, &signArea, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

BOOL PaintBox(HWND box) {
    const BoxLayout* shown = LayoutOf(box);
    if (shown == nullptr) return FALSE;
    const BoxLayout& layout = *shown;
    PaintContext c = BeginControlPaint(box);
    FillWhite(c.dc, c.client);
    if (layout.hasIcon) PaintIcon(c.dc, layout.icon, layout.style & MB_ICONMASK);
    RECT area = layout.textArea;
    DrawText(c.dc, layout.text.c_str(), static_cast<int>(layout.text.size()), &area, kTextFormat);
    EndControlPaint(c);
    return TRUE;
}

BOOL BoxCommand(HWND box, WPARAM id) {
    const BoxLayout* layout = LayoutOf(box);
    if (layout == nullptr) return FALSE;
    int answer = static_cast<int>(id);
    if (answer == IDCANCEL) answer = EscapeAnswer(layout->style);
    for (const PlacedButton& b : layout->buttons) {
        if (b.id == answer) {
            EndDialog(box, answer);
            return TRUE;
        }
    }
    return TRUE;
}

BOOL MESSAGEBOXPROC(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return InitBox(box, lParam);
    case WM_PAINT: return PaintBox(box);
    case WM_COMMAND: return BoxCommand(box, wParam);
    default: return FALSE;
    }
}

} // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    std::string body = text != nullptr ? text : "";
    std::string title = caption != nullptr ? caption : kMessageBoxDefaultCaption;
    Log().push_back({owner, body, title, style, 0});
    std::size_t entry = Log().size() - 1;
    int answer = NotifyMessageBox(owner, body.c_str(), title.c_str(), style);
    if (answer == 0) {
        EnsureControlClasses();
        BoxLayout layout = LayOut(body, style);
        const DialogTemplate empty = {BoxStyle(), 0, 0, 0, 0, title.c_str(), nullptr, 0};
        // A box without an owner may come before any main window (a start-up that is refused);
        // the host's window shows it alone until the main window comes, so that a program that
        // ends after the box never flashes the whole screen.
        if (owner == 0) ShowAloneOnHost(&layout.window);
        answer = DialogBoxIndirectParam(0, &empty, owner, MESSAGEBOXPROC, PointerToLParam(&layout));
        if (answer < 0) answer = 0;
    }
    Log()[entry].result = answer;
    return answer;
}

const std::vector<MessageBoxInfo>& MessageBoxLog() {
    return Log();
}
void ClearMessageBoxLog() {
    Log().clear();
}
