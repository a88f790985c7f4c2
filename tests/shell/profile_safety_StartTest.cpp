// A profile that cannot be used as one gives the built-in start: the world map, simple, at low
// resolution, and no satellite shown. The tracker starts all the same, says nothing, and
// leaves the file as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "profile_safety_Fixture.h"
#include "resources/program/CommandIds.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

// What the profile would change if it were read: the Europe map, filled, medium resolution,
// and two satellites shown.
const std::string kWouldChangeTheStart = "[PELIK]\nMap=EFM\nSatDefault=ALPHA;BRAVO;\n";

constexpr char kNulInValue[] = "[PELIK]\nMap=EFM\0\nSatDefault=ALPHA;\n";

constexpr std::size_t kLargestProfile = std::size_t{1} << 20; // bytes the tracker reads at most
constexpr off_t kSparseBytes = off_t{4} << 30;                // a sparse file of 4 GiB

std::string AllByteValues() {
    std::string bytes;
    for (int round = 0; round < 4; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<char>(value));
    return bytes;
}

} // namespace

TEST_F(ProfileSafetyTest, AControlProfileIsRead) {
    // The profile of the rows below, as a plain file: it does change the start, so that the
    // rows show the defaults because the file was refused, not because it says nothing.
    const std::string path = directory + "/pelik.ini";
    WriteBytes(path, kWouldChangeTheStart);
    ASSERT_TRUE(StartWithProfileAt(path));
    EXPECT_EQ(app.mapChoice, IDM_EUROPE);
    EXPECT_EQ(app.shownCount, 2);
}

TEST_F(ProfileSafetyTest, BinaryAndHugeProfilesGiveTheBuiltInStart) {
    struct Row {
        std::string content;
        const char* why;
    };
    const Row rows[] = {
        {kWouldChangeTheStart + std::string(1, '\0'), "a NUL byte after readable lines"},
        {std::string(kNulInValue, sizeof kNulInValue - 1), "a NUL inside a value"},
        {AllByteValues(), "every byte value, four times"},
        {kWouldChangeTheStart + std::string(kLargestProfile, ';'), "one byte over 1 MiB"},
    };
    for (const Row& row : rows) {
        const std::string path = directory + "/pelik.ini";
        WriteBytes(path, row.content);
        ASSERT_TRUE(StartWithProfileAt(path)) << row.why;
        ExpectBuiltInDefaults(row.why);
        EXPECT_EQ(FileBytes(path), row.content) << row.why << ": the file is left as it was";
        TearDown();
        SetUp();
    }
}

TEST_F(ProfileSafetyTest, ASparseFileOfFourGibibytesIsNotRead) {
    const std::string path = directory + "/pelik.ini";
    WriteBytes(path, kWouldChangeTheStart);
    ASSERT_EQ(truncate(path.c_str(), kSparseBytes), 0);
    ASSERT_TRUE(StartWithProfileAt(path));
    ExpectBuiltInDefaults("4 GiB");
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(kSparseBytes));
}

TEST_F(ProfileSafetyTest, AFileWhoseReadFailsGivesTheBuiltInStart) {
    // The process's own memory file: a regular file whose first read fails with EIO.
    ASSERT_TRUE(StartWithProfileAt("/proc/self/mem"));
    ExpectBuiltInDefaults("read error");
}

TEST_F(ProfileSafetyTest, ADirectoryInPlaceOfTheProfileGivesTheBuiltInStart) {
    const std::string path = directory + "/pelik.ini";
    std::filesystem::create_directory(path);
    ASSERT_TRUE(StartWithProfileAt(path));
    ExpectBuiltInDefaults("a directory");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(ProfileSafetyTest, AFileWithoutReadPermissionGivesTheBuiltInStart) {
    const std::string path = directory + "/pelik.ini";
    WriteBytes(path, kWouldChangeTheStart);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    if (access(path.c_str(), R_OK) == 0)
        GTEST_SKIP() << "this user reads files without read permission (root)";
    ASSERT_TRUE(StartWithProfileAt(path));
    ExpectBuiltInDefaults("mode 000");
    chmod(path.c_str(), 0600);
    EXPECT_EQ(FileBytes(path), kWouldChangeTheStart);
}

TEST_F(ProfileSafetyTest, AProfileInAPlaceThatIsNoDirectoryGivesTheBuiltInStart) {
    // The profile's directory is a plain file: every open of the profile fails with ENOTDIR.
    const std::string notADirectory = directory + "/config";
    WriteBytes(notADirectory, "not a directory\n");
    ASSERT_TRUE(StartWithProfileAt(notADirectory + "/pelik.ini"));
    ExpectBuiltInDefaults("ENOTDIR");
}

TEST_F(ProfileSafetyTest, ADefaultSetLongerThanItsFirstBufferIsReadWhole) {
    // Names of satellites that are not loaded first (a set kept from another element file),
    // then loaded ones: the value is read whole, not cut at its first 2500 characters.
    std::string names;
    for (int i = 0; names.size() < 6000; ++i) {
        names += "ELSEWHERE-";
        names += std::to_string(i);
        names += ';';
    }
    // A value of `length` characters: one long name that is not loaded, then `tail`.
    auto ofLength = [](std::size_t length, const std::string& tail) {
        std::string value(length - tail.size() - 1, 'Z');
        value += ';';
        value += tail;
        return value;
    };
    const struct {
        std::string value;
        int shown;
        const char* why;
    } rows[] = {
        {names + "ALPHA;BRAVO;", 2, "two loaded names after 6000 characters"},
        {ofLength(2499, "ALPHA;"), 1, "a value that fills the first buffer exactly"},
        {ofLength(2500, "ALPHA;"), 1, "one character more than the first buffer holds"},
        {ofLength(5000, "ALPHA;"), 1, "a value that fills the second buffer"},
    };
    for (const auto& row : rows) {
        const std::string path = directory + "/pelik.ini";
        std::string content = "[PELIK]\nSatDefault=";
        content += row.value;
        content += '\n';
        WriteBytes(path, content);
        ASSERT_TRUE(StartWithProfileAt(path)) << row.why;
        EXPECT_EQ(app.shownCount, row.shown) << row.why;
        EXPECT_TRUE(IsWindowVisible(Sat("ALPHA"))) << row.why;
        TearDown();
        SetUp();
    }
}
