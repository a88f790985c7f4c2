/*
 * Drives a dialog through simulated mouse and keyboard input and reads back what its controls
 * show. Steps handed over as a script run while the dialog's loop is idle. The helpers look up the
 * active window anew at each call, so a step acts on whichever dialog is in front at that moment,
 * and a control is found by its number there.
 */
#include "dialogs_Fixture.h"

#include "state/AppState.h"
#include "support/DialogDriving.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"

void DialogsTest::Script(std::vector<std::function<void()>> steps) {
    script.Start(std::move(steps), IdleScript::WhenUsedUp::kFailTheTest);
}

bool DialogsTest::ChooseWithScript(int command, std::vector<std::function<void()>> steps) {
    // The steps have to be in place before the command, because a modal dialog holds up Choose
    // until it closes.
    Script(std::move(steps));
    Choose(command);
    script.Stop();
    return script.Done();
}

HWND DialogsTest::Dialog() {
    return GetActiveWindow();
}

HWND DialogsTest::Item(int id) {
    return GetDlgItem(Dialog(), id);
}

std::string DialogsTest::ItemText(int id) {
    return ItemString(Dialog(), id);
}

bool DialogsTest::Checked(int id) {
    return ItemChecked(Dialog(), id);
}

void DialogsTest::Click(int id) {
    ClickCentre(Item(id));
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
    TypeOver(Item(id), text);
}

void DialogsTest::Press(int virtualKey, WPARAM modifiers) {
    HeadlessKey(virtualKey, modifiers);
}

std::vector<std::string> DialogsTest::ListItems(int id) {
    return ListStrings(Item(id));
}

std::vector<bool> DialogsTest::ListSelection(int id) {
    return ListSelected(Item(id));
}

void DialogsTest::Shoot(HWND window, const char* name) {
    EXPECT_TRUE(ShootWindow(window, PELIK_DIALOG_SHOTS, name)) << name;
}
