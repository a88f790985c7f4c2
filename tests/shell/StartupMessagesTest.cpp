// What start-up says of its pelik.sat: a file that is there and cannot be used is named with
// its reason, and every start-up box comes once the start options are applied, on the main
// window painted with them; a snapshot of a file that cannot be used exits 1.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TrackerFixture.h"
#include "data/SatelliteSet.h"
#include "shell/StartOptions.h"
#include "shell/Startup.h"
#include "model/TimeBase.h"
#include "state/AppState.h"
#include "support/TempFiles.h"
#include "win/Windows.h"
#include "win/user/Hooks.h"

namespace {

// What was so when a box opened.
struct BoxMoment {
    std::string text;
    bool mainWindowVisible = false;
    int32_t clock = 0;
};
std::vector<BoxMoment> moments;

void WatchBoxes() {
    moments.clear();
    SetMessageBoxObserver([](HWND, const char* text, const char*, UINT) {
        moments.push_back({text, IsWindowVisible(app.mainWindow) != 0,
                           ClockToSeconds(&programClock.brokenDown)});
        return IDOK;
    });
}

void MakeDirectory(const std::string& directory) {
    std::filesystem::remove(directory + "/pelik.sat");
    std::filesystem::create_directory(directory + "/pelik.sat");
}
void MakeFifo(const std::string& directory) {
    std::filesystem::remove(directory + "/pelik.sat");
    ASSERT_EQ(mkfifo((directory + "/pelik.sat").c_str(), 0644), 0);
}
void MakeHuge(const std::string& directory) {
    ASSERT_EQ(truncate((directory + "/pelik.sat").c_str(), 133L * 1024 * 1024), 0); // sparse
}
void RemoveIt(const std::string& directory) {
    std::filesystem::remove(directory + "/pelik.sat");
}

StartOptions Options(std::vector<const char*> args) {
    args.insert(args.begin(), "pelik");
    StartOptions options;
    std::FILE* sink = std::tmpfile();
    EXPECT_EQ(ParseStartOptions(&options, static_cast<int>(args.size()), args.data(), sink, sink),
              kOptionsOk);
    std::fclose(sink);
    return options;
}

std::string Read(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr)
        text += buffer;
    return text;
}

} // namespace

// Starts on a pelik.sat that `make` makes unusable; the one box of the start-up.
class UnusableStartTest : public TrackerTest {
  protected:
    void ExpectStartupBox(void (*make)(const std::string&), const char* message) {
        prepare = make;
        ASSERT_TRUE(Start());
        EXPECT_EQ(SatCount(), 0);
        EXPECT_TRUE(app.satFileFailed);
        ASSERT_EQ(MessageBoxLog().size(), 1u) << message;
        EXPECT_EQ(MessageBoxLog()[0].text, message);
        EXPECT_EQ(MessageBoxLog()[0].caption, "PELIK: Error");
        EXPECT_EQ(MessageBoxLog()[0].owner, app.mainWindow);
    }
};

TEST_F(UnusableStartTest, ADirectory) {
    ExpectStartupBox(MakeDirectory,
                     "Can't read pelik.sat: it is a directory - PELIK runs without satellites.");
}

TEST_F(UnusableStartTest, AFifoWithoutWaitingForAWriter) {
    ExpectStartupBox(MakeFifo, "Can't read pelik.sat: it is not a regular file - PELIK runs "
                               "without satellites.");
}

TEST_F(UnusableStartTest, AFileOverTheSizeLimit) {
    ExpectStartupBox(MakeHuge, "pelik.sat is too large: a satellite file holds at most 128 MB - "
                               "PELIK runs without satellites.");
}

// No pelik.sat at all is a start without satellites, not a fault.
TEST_F(TrackerTest, NoPelikSatIsNoFault) {
    prepare = RemoveIt;
    ASSERT_TRUE(Start());
    EXPECT_FALSE(app.satFileFailed);
    for (const MessageBoxInfo& box : MessageBoxLog())
        EXPECT_EQ(box.text.find("pelik.sat"), std::string::npos) << box.text;
}

// The boxes of the load wait for the start options: the map under them shows the --time given,
// and the main window is up.
TEST_F(TrackerTest, StartupBoxesComeOnceTheStartOptionsAreApplied) {
    elements.clear();
    for (int i = 0; i < kMaxSatellites + 3; ++i)
        elements += "Satellite: S" + std::to_string(i) + "\nMean motion: 15.0\n\n";
    showStartupMessages = false;
    WatchBoxes();
    ASSERT_TRUE(Start());
    WatchBoxes(); // Start answers boxes itself; the test watches from here on
    EXPECT_TRUE(moments.empty()) << "no box during start-up: " << moments[0].text;
    std::FILE* err = std::tmpfile();
    const StartOptions options = Options({"--time", "2027-01-01T00:00:00Z"});
    // Under the box the map is painted at the time given.
    ASSERT_EQ(ApplyStartOptions(&options, err), kKeepRunning);
    EXPECT_TRUE(moments.empty()) << "no box while the options are applied";
    PostStartupMessages();
    Pump();
    ASSERT_EQ(moments.size(), 1u);
    const std::string limit = std::to_string(kMaxSatellites);
    EXPECT_EQ(moments[0].text, "pelik.sat holds more than " + limit + " satellites - the first " +
                                   limit + " are loaded, 3 left out.");
    EXPECT_TRUE(moments[0].mainWindowVisible);
    EXPECT_EQ(MessageBoxLog().back().caption, "PELIK") << "satellites left out are no error";
    EXPECT_EQ(moments[0].clock, 1798761600) << "the --time is in force under the box";
    std::fclose(err);
    SetMessageBoxObserver({});
}

TEST_F(TrackerTest, ASnapshotOfAPelikSatThatCannotBeUsedExitsOne) {
    prepare = MakeDirectory;
    const std::string picture = directory + "/snapshot.png";
    const StartOptions options = Options({"--snapshot", picture.c_str()});
    showState = StartShowState(&options, SW_SHOWNORMAL);
    showStartupMessages = false;
    ASSERT_TRUE(Start());
    std::FILE* err = std::tmpfile();
    EXPECT_EQ(ApplyStartOptions(&options, err), 1);
    EXPECT_EQ(Read(err), "pelik: Can't read pelik.sat: it is a directory - PELIK runs without "
                         "satellites.\n");
    std::fclose(err);
    EXPECT_FALSE(std::filesystem::exists(picture));
    EXPECT_FALSE(IsWindow(app.mainWindow));
}

// File, Load of a file that cannot be used says why, and the set stays as it was.
TEST_F(TrackerTest, LoadingAFileThatCannotBeUsedNamesTheReason) {
    ASSERT_TRUE(Start());
    const int before = SatCount();
    ASSERT_GT(before, 0);
    WriteTextFile(directory + "/big.sat", "");
    ASSERT_EQ(truncate((directory + "/big.sat").c_str(), 133L * 1024 * 1024), 0); // sparse
    const struct {
        const char* path;
        const char* message;
    } rows[] = {
        {"big.sat", "big.sat is too large: a satellite file holds at most 128 MB - the satellites "
                    "loaded before are kept."},
        {".", "Can't read .: it is a directory - the satellites loaded before are kept."},
    };
    for (const auto& row : rows) {
        ClearMessageBoxLog();
        EXPECT_EQ(ReloadSatelliteFile(row.path), 0) << row.path;
        Pump();
        ASSERT_EQ(MessageBoxLog().size(), 1u) << row.path;
        EXPECT_EQ(MessageBoxLog()[0].text, row.message);
        EXPECT_EQ(SatCount(), before) << row.path;
    }
}
