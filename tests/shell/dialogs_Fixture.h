// The tracker's dialogs driven as a person would: a command opens the dialog, then a script
// of steps clicks, types and presses keys while the dialog's modal loop waits for input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TrackerFixture.h"
#include "support/IdleScript.h"

class DialogsTest : public TrackerTest {
  protected:
    // Runs `steps` one by one whenever a loop is idle; a loop still waiting once they are
    // used up fails the test.
    void Script(std::vector<std::function<void()>> steps);
    // A command chosen from the menu, with the script run in its dialog. Returns whether
    // every step ran.
    bool ChooseWithScript(int command, std::vector<std::function<void()>> steps);

    // The dialog (the active window) and its controls.
    static HWND Dialog();
    static HWND Item(int id);
    static std::string ItemText(int id);
    static bool Checked(int id);
    // A click in the middle of a control, or on a list box item.
    static void Click(int id);
    static void ClickListItem(int id, int item, WPARAM modifiers = 0);
    static void DoubleClickListItem(int id, int item);
    // Replaces the text of an edit as a person would: click into it, select it all, type.
    static void TypeInto(int id, const char* text);
    static void Press(int virtualKey, WPARAM modifiers = 0);
    // The items of a list box and whether each is selected.
    static std::vector<std::string> ListItems(int id);
    static std::vector<bool> ListSelection(int id);
    // Writes a picture of `window` into the screenshot folder of the build.
    static void Shoot(HWND window, const char* name);

    // Whether every step of the script ran.
    bool ScriptDone() const { return script.Done(); }

  private:
    IdleScript script;
};
