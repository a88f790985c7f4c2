// File, "Update elements" in the running tracker against the local source server: the fetch
// runs beside the message loop, the clock goes on stepping meanwhile, the new elements are
// loaded with the shown satellites kept, and Cancel gives the fetch up and changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "SourceServer.h"
#include "TrackerFixture.h"
#include "model/SatCatalogue.h"
#include "resources/program/CommandIds.h"
#include "shell/UpdateWindow.h"
#include "state/AppState.h"
#include "state/ShownSet.h"
#include "win/Windows.h"

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ButtonText() {
    char text[32] = {};
    GetWindowText(GetDlgItem(UpdateElementsWindow(), 1), text, sizeof text);
    return text;
}

class UpdateWindowTest : public TrackerTest {
  protected:
    void StartWith(const std::string& sources) {
        server = LocalSourceServer();
        ASSERT_NE(server, nullptr);
        profile = "[PELIK]\nSatDefault=ALPHA;\nSources=" + sources + "\n";
        ASSERT_TRUE(Start());
    }
    // Lets the fetch run, in wall time, with the loop handling messages and the virtual
    // clock moving on meanwhile. Returns whether it ended within `seconds`.
    bool RunUntilDone(int seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (UpdateUnderWay() && std::chrono::steady_clock::now() < deadline) {
            RunFor(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        RunFor(200);
        return !UpdateUnderWay();
    }
    const SourceServer* server = nullptr;
};

TEST_F(UpdateWindowTest, NewElementsAreLoadedAndTheShownSatellitesKept) {
    StartWith(LocalSourceServer()->Http("/data.csv"));
    ASSERT_NE(FindSat("ALPHA"), kNoSat);
    Choose(IDM_UPDATE_ELEMENTS);
    ASSERT_NE(UpdateElementsWindow(), HWND(0));
    EXPECT_EQ(ButtonText(), "Cancel");
    ASSERT_TRUE(RunUntilDone(20));
    EXPECT_EQ(ButtonText(), "Close");
    // The fixture's pelik.sat is a file of the user's: it stays, and the elements fetched go
    // to pelik-update.csv beside it, which is loaded in its place.
    EXPECT_NE(FindSat("ISS (ZARYA)"), kNoSat) << "the fetched elements are loaded";
    EXPECT_EQ(FindSat("ALPHA"), kNoSat);
    EXPECT_EQ(Read(directory + "/pelik.sat"), elements);
    EXPECT_EQ(Read(directory + "/pelik-update.csv").rfind("OBJECT_NAME,", 0), 0u);
    Choose(IDM_UPDATE_ELEMENTS); // a second run from the open window
    ASSERT_TRUE(RunUntilDone(20));
    SendMessage(UpdateElementsWindow(), WM_COMMAND, 1, 0);
    Pump();
    EXPECT_EQ(UpdateElementsWindow(), HWND(0)) << "Close closes the window";
}

TEST_F(UpdateWindowTest, TheClockGoesOnWhileTheSourcesAreFetched) {
    StartWith(LocalSourceServer()->Http("/slow"));
    Choose(IDM_STEP);
    const int32_t before = ClockTime();
    Choose(IDM_UPDATE_ELEMENTS);
    int32_t during = before;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (UpdateUnderWay() && std::chrono::steady_clock::now() < deadline) {
        RunFor(500);
        if (UpdateUnderWay()) during = ClockTime();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(UpdateUnderWay());
    EXPECT_GT(during, before) << "the clock stepped while the slow source was fetched";
}

TEST_F(UpdateWindowTest, CancelGivesTheFetchUpAndChangesNothing) {
    StartWith(LocalSourceServer()->Http("/slow"));
    Choose(IDM_UPDATE_ELEMENTS);
    RunFor(100);
    SendMessage(UpdateElementsWindow(), WM_COMMAND, 1, 0); // Cancel
    ASSERT_TRUE(RunUntilDone(3)) << "a cancel ends the fetch at once, not after the server";
    EXPECT_EQ(ButtonText(), "Close");
    EXPECT_NE(FindSat("ALPHA"), kNoSat) << "the satellites stay as they were";
    EXPECT_TRUE(IsShown(FindSat("ALPHA")));
}

} // namespace
