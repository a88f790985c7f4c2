// A fresh headless layer for each GUI test: a 640 x 480 screen, an owner window, and helpers
// that click and type as a person would.
#pragma once

#include "support/DialogDriving.h"
#include "support/IdleScript.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"
#include "win/user/Hooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class LayerTest : public ::testing::Test {
  public:
    std::vector<UINT> ownerCommands;     // WM_COMMAND ids the owner received
    std::vector<std::string> ownerInput; // input messages the owner received, by name

  protected:
    void SetUp() override;
    void TearDown() override;

    static void ClickOn(HWND window, WPARAM modifiers = 0) { ClickCentre(window, modifiers); }

    // Runs `steps` one by one whenever a loop is idle (the modal loop of a dialog, a message
    // box or a menu), then ends a loop that is still waiting by failing the test.
    void Script(std::vector<std::function<void()>> steps);

    HWND owner = 0; // a plain top-level window, the owner of the dialogs

  private:
    IdleScript script;
};

// The test that is running, for the owner window's procedure.
LayerTest* CurrentLayerTest();
