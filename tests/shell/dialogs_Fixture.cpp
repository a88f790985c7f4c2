#include "dialogs_Fixture.h"

#include <filesystem>

#include "shell/AppState.h"
#include "shell/ClockWindow.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

void DialogsTest::SetUp() {
    TrackerTest::SetUp();
}

void DialogsTest::TearDown() {
    TrackerTest::TearDown();
}

void DialogsTest::Script(std::vector<std::function<void()>> steps) {
    pending = std::move(steps);
    next = 0;
    scriptDone = pending.empty();
    HeadlessSetIdleHook([this] {
        if (next >= pending.size()) {
            ADD_FAILURE() << "a loop is still waiting after the last step";
            return false;
        }
        pending[next++]();
        scriptDone = next == pending.size();
        return true;
    });
}

bool DialogsTest::ChooseWithScript(int command, std::vector<std::function<void()>> steps) {
    Script(std::move(steps));
    Choose(command);
    HeadlessSetIdleHook({});
    return scriptDone;
}

HWND DialogsTest::Dialog() {
    return GetActiveWindow();
}

HWND DialogsTest::Item(int id) {
    return GetDlgItem(Dialog(), id);
}

std::string DialogsTest::ItemText(int id) {
    char text[256];
    GetDlgItemText(Dialog(), id, text, sizeof text);
    return text;
}

bool DialogsTest::Checked(int id) {
    return IsDlgButtonChecked(Dialog(), id) == BST_CHECKED;
}

namespace {

POINT CentreOf(HWND window) {
    RECT box;
    GetWindowRect(window, &box);
    return POINT{static_cast<int16_t>((box.left + box.right) / 2),
                 static_cast<int16_t>((box.top + box.bottom) / 2)};
}

// The screen point in the middle of a list box's item, which must be in view.
POINT ListItemPoint(HWND list, int item) {
    // Items are one line of the system font high.
    const HDC dc = GetDC(0);
    const HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC metrics = {};
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    const int height = metrics.tmHeight;
    const auto top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    POINT point = {8, static_cast<int16_t>((item - top) * height + height / 2)};
    ClientToScreen(list, &point);
    return point;
}

} // namespace

void DialogsTest::Click(int id) {
    const POINT centre = CentreOf(Item(id));
    HeadlessClick(centre.x, centre.y);
}

void DialogsTest::ClickListItem(int id, int item, WPARAM modifiers) {
    const POINT point = ListItemPoint(Item(id), item);
    HeadlessClick(point.x, point.y, 1, modifiers);
}

void DialogsTest::DoubleClickListItem(int id, int item) {
    const POINT point = ListItemPoint(Item(id), item);
    HeadlessDoubleClick(point.x, point.y);
}

void DialogsTest::TypeInto(int id, const char* text) {
    Click(id);
    HeadlessKey(VK_HOME);
    HeadlessKey(VK_END, MK_SHIFT);
    if (text[0] == '\0')
        HeadlessKey(VK_DELETE);
    else
        HeadlessText(text);
}

void DialogsTest::Press(int virtualKey, WPARAM modifiers) {
    HeadlessKey(virtualKey, modifiers);
}

std::vector<std::string> DialogsTest::ListItems(int id) {
    const HWND list = Item(id);
    std::vector<std::string> items;
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[256];
        GetListBoxText(list, i, text, sizeof text);
        items.push_back(text);
    }
    return items;
}

std::vector<bool> DialogsTest::ListSelection(int id) {
    const HWND list = Item(id);
    std::vector<bool> selected;
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        selected.push_back(SendMessage(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0);
    return selected;
}

void DialogsTest::Shoot(HWND window, const char* name) {
    std::filesystem::create_directories(PELIK_DIALOG_SHOTS);
    const std::string path = std::string(PELIK_DIALOG_SHOTS) + "/" + name;
    // The window as the screen shows it, its controls included.
    RECT box;
    GetWindowRect(window, &box);
    EXPECT_TRUE(WriteScreenAreaPng(box, path.c_str())) << path;
}
