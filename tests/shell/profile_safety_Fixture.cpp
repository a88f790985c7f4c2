/*
 * Starts the tracker in the test's directory with the profile at a given path, then checks the
 * state it came up in. The data files, the environment variable and the headless clock are all set
 * before StartTracker runs. The checks afterwards compare the program's variables, its menu marks
 * and its windows. Files are read and written in binary, so tests can compare them byte for byte.
 */
#include "profile_safety_Fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "resources/program/CommandIds.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "state/AppState.h"
#include "win/Windows.h"
#include "win/backend/Headless.h"
#include "win/user/Hooks.h"

namespace {

bool Checked(int command) {
    return (GetMenuState(GetMenu(app.mainWindow), static_cast<UINT>(command), MF_BYCOMMAND) &
            MF_CHECKED) != 0;
}

} // namespace

bool ProfileSafetyTest::StartWithProfileAt(const std::string& profilePath) {
    WriteBytes(directory + "/pelik.sat", elements);
    WriteBytes(directory + "/pelik.mod", modes);
    WriteBytes(directory + "/pelik.qth", station);
    setenv("PELIK_PROFILE", profilePath.c_str(), 1);
    std::filesystem::current_path(directory);

    HeadlessStart(1024, 768);
    HeadlessSetEpoch(epoch);
    // Cleared before the start, so that any box logged afterwards belongs to this start. The
    // observer answers each one with OK.
    ClearMessageBoxLog();
    SetMessageBoxObserver([](HWND, const char*, const char*, UINT) { return IDOK; });
    started = StartTracker(HINSTANCE(1), 0, SW_SHOWNORMAL) != 0;
    // Messages are pumped only after a successful start, before the test looks at windows.
    if (started) Pump();
    return started;
}

void ProfileSafetyTest::ExpectBuiltInDefaults(const std::string& why) {
    EXPECT_EQ(app.mapChoice, IDM_WORLD) << why;
    EXPECT_EQ(app.mapStyle, IDM_SIMPLE) << why;
    EXPECT_EQ(app.mapResolution, IDM_LORES) << why;
    // The menu marks are checked apart from the variables, since one could be right without the
    // other.
    EXPECT_TRUE(Checked(IDM_WORLD)) << why;
    EXPECT_TRUE(Checked(IDM_SIMPLE)) << why;
    EXPECT_TRUE(Checked(IDM_LORES)) << why;
    EXPECT_FALSE(Checked(IDM_EUROPE)) << why;
    EXPECT_EQ(app.shownCount, 0) << why << ": no default set";
    EXPECT_FALSE(IsWindowVisible(Sat("ALPHA"))) << why;
    EXPECT_FALSE(IsWindowVisible(Sat("BRAVO"))) << why;
    EXPECT_EQ(SatCount(), 4) << why << ": the element file is read all the same";
    EXPECT_TRUE(IsWindowVisible(app.mainWindow)) << why;
    EXPECT_TRUE(MessageBoxLog().empty()) << why << ": the start says nothing";
}

std::string ProfileSafetyTest::FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ProfileSafetyTest::WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}
