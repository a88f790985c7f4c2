// Clicks, typing and readings of the controls of dialogs on the headless backend.
#include "support/DialogDriving.h"

#include <filesystem>

#include "win/Windows.h"
#include "win/backend/Headless.h"

POINT CentreOf(HWND window) {
    RECT box;
    // The box is in screen coordinates, as HeadlessClick takes them, so no conversion is needed;
    // edges at 100 and 181 give 140, halves being dropped.
    GetWindowRect(window, &box);
    return POINT{static_cast<int16_t>((box.left + box.right) / 2),
                 static_cast<int16_t>((box.top + box.bottom) / 2)};
}

void ClickCentre(HWND window, WPARAM modifiers) {
    const POINT centre = CentreOf(window);
    HeadlessClick(centre.x, centre.y, 1, modifiers);
}

POINT ListItemPoint(HWND list, int item) {
    // Items are one line of the system font high.
    const HDC dc = GetDC(0);
    // The font is selected only to be measured; the old one goes back before the DC is released.
    const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics = {};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    const int height = metrics.tmHeight;
    const auto top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    POINT point = {8, static_cast<int16_t>((item - top) * height + height / 2)};
    // Up to here the point is relative to the list's client area, while clicks need screen
    // coordinates.
    ClientToScreen(list, &point);
    return point;
}

void TypeOver(HWND edit, const char* text) {
    ClickCentre(edit);
    TypeOverAll(text);
}

void TypeOverAll(const char* text) {
    HeadlessKey(VK_HOME);
    HeadlessKey(VK_END, MK_SHIFT);
    // Typing nothing would leave the selected text standing, so an empty text needs the Delete
    // key.
    if (text[0] == '\0')
        HeadlessKey(VK_DELETE);
    else
        HeadlessText(text);
}

std::string WindowString(HWND window) {
    // Longer texts come back cut to 255 characters, the last byte being the terminator.
    char text[256] = "";
    GetWindowText(window, text, sizeof text);
    return text;
}

std::string ItemString(HWND dialog, int id) {
    char text[256] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

bool ItemChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

std::vector<std::string> ListStrings(HWND list) {
    std::vector<std::string> items;
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256];
        GetListBoxText(list, i, text, sizeof text);
        items.push_back(text);
    }
    return items;
}

std::vector<bool> ListSelected(HWND list) {
    std::vector<bool> selected;
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // LB_GETSEL answers with a negative value on an error, which the comparison reads as not
    // selected.
    for (int i = 0; i < count; ++i)
        selected.push_back(SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0);
    return selected;
}

bool ShootWindow(HWND window, const std::string& folder, const char* name) {
    std::filesystem::create_directories(folder);
    RECT box;
    GetWindowRect(window, &box);
    return WriteScreenAreaPng(box, (folder + "/" + name).c_str());
}
