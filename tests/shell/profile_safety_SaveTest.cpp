// "S&ave as default set" when the profile cannot be written: the old file stays whole, byte
// for byte, and a message box names the file. A write that works says nothing.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "profile_safety_Fixture.h"
#include "resources/program/CommandIds.h"
#include "state/AppState.h"
#include "win/Memory.h"
#include "win/Windows.h"
#include "win/user/Hooks.h"

namespace {

// The old profile: a default set, another section and a comment, all of which must survive.
const std::string kOldProfile = "; the user's own notes\n"
                                "[PELIK]\n"
                                "SatDefault=CHARLIE;\n"
                                "Map=WSL\n"
                                "\n"
                                "[Other]\n"
                                "key=value\n";

} // namespace

class ProfileSaveTest : public ProfileSafetyTest {
  protected:
    // Starts with the old profile at `path`, shows ALPHA and BRAVO and records every message
    // box with the number of memory blocks locked when it opened.
    void StartShowingTwo(const std::string& path) {
        ASSERT_TRUE(StartWithProfileAt(path));
        for (const char* name : {"CHARLIE", "ALPHA", "BRAVO"})
            HideSat(name);
        ShowSat("ALPHA");
        ShowSat("BRAVO");
        SetMessageBoxObserver([this](HWND, const char*, const char*, UINT) {
            lockedAtBox = GlobalLockedBlocks();
            return IDOK;
        });
        ClearMessageBoxLog();
    }

    // The one box of a failed save, naming `path`.
    void ExpectTheSaveErrorBox(const std::string& path, const char* why) {
        ASSERT_EQ(MessageBoxLog().size(), 1u) << why;
        const MessageBoxInfo& box = MessageBoxLog().front();
        EXPECT_EQ(box.caption, "PELIK: Error") << why;
        EXPECT_EQ(box.text, "Can't save the default set to " + path) << why;
        EXPECT_EQ(box.style & MB_ICONMASK, MB_ICONEXCLAMATION) << why;
        EXPECT_EQ(box.owner, app.mainWindow) << why;
        EXPECT_EQ(lockedAtBox, 0) << why << ": no block stays locked while the box waits";
        EXPECT_TRUE(IsWindow(app.mainWindow)) << why << ": the tracker goes on";
        EXPECT_EQ(app.shownCount, 2) << why << ": the selection is kept";
    }

    int lockedAtBox = -1;
};

TEST_F(ProfileSaveTest, AWritableProfileIsSavedWithoutABox) {
    const std::string path = directory + "/pelik.ini";
    WriteBytes(path, kOldProfile);
    StartShowingTwo(path);
    Choose(IDM_SAVE_DEFAULT);
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(FileBytes(path), "; the user's own notes\n"
                               "[PELIK]\n"
                               "SatDefault=ALPHA;BRAVO;\n"
                               "Map=WSL\n"
                               "\n"
                               "[Other]\n"
                               "key=value\n");
}

TEST_F(ProfileSaveTest, AFullDiskKeepsTheOldFileWhole) {
    // A file size limit below the new text imitates a full disk: the write of the new text
    // fails part way (EFBIG), as it would with ENOSPC.
    const std::string path = directory + "/pelik.ini";
    WriteBytes(path, kOldProfile);
    StartShowingTwo(path);
    rlimit old = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    tight.rlim_cur = 16; // bytes
    const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    Choose(IDM_SAVE_DEFAULT);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(FileBytes(path), kOldProfile);
    ExpectTheSaveErrorBox(path, "full disk");
    // No half-written temporary file is left beside the profile.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        files += entry.path().filename().string().starts_with("pelik.ini") ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(ProfileSaveTest, DevFullAsTheProfilesTargetIsRefused) {
    // The profile is a link to the full device; the write must not put a file in the device's
    // place. Where it can, the test makes a device of its own like /dev/full (major 1, minor 7)
    // in its directory, so that a faulty write run as root could only replace that one.
    std::string device = directory + "/full";
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        if (geteuid() == 0)
            GTEST_SKIP() << "no device of its own, and as root a faulty write would replace "
                            "/dev/full itself";
        device = "/dev/full";
    }
    const std::string path = directory + "/pelik.ini";
    std::filesystem::create_symlink(device, path);
    StartShowingTwo(path);
    Choose(IDM_SAVE_DEFAULT);
    ExpectTheSaveErrorBox(path, "the full device");
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(std::filesystem::is_character_file(device)) << device;
}

TEST_F(ProfileSaveTest, AProfileThatIsNoTextIsNotReplaced) {
    // A file the tracker could not read as a profile may still be the user's: it is kept.
    const std::string path = directory + "/pelik.ini";
    const std::string binary = kOldProfile + std::string(1, '\0') + "\x01\x02\xff";
    WriteBytes(path, binary);
    StartShowingTwo(path);
    Choose(IDM_SAVE_DEFAULT);
    EXPECT_EQ(FileBytes(path), binary);
    ExpectTheSaveErrorBox(path, "binary profile");
}

TEST_F(ProfileSaveTest, AReadOnlyProfileIsNotReplaced) {
    // The folder is writable, so the rename would succeed: the file's own mode must stop it.
    const std::string path = directory + "/pelik.ini";
    WriteBytes(path, kOldProfile);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    StartShowingTwo(path);
    Choose(IDM_SAVE_DEFAULT);
    EXPECT_EQ(FileBytes(path), kOldProfile);
    ExpectTheSaveErrorBox(path, "read-only profile");
    chmod(path.c_str(), 0644);
}

TEST_F(ProfileSaveTest, ADirectoryWithoutWritePermissionKeepsTheOldFileWhole) {
    const std::string folder = directory + "/readonly";
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/pelik.ini";
    WriteBytes(path, kOldProfile);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    if (access(folder.c_str(), W_OK) == 0) {
        chmod(folder.c_str(), 0755);
        GTEST_SKIP() << "this user writes into directories without write permission (root); "
                        "the full-disk test covers the failed write";
    }
    StartShowingTwo(path);
    Choose(IDM_SAVE_DEFAULT);
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(FileBytes(path), kOldProfile);
    ExpectTheSaveErrorBox(path, "read-only directory");
}

TEST_F(ProfileSaveTest, ASaveThatWouldOutgrowTheReadLimitIsRefused) {
    // The new default set is 4 characters longer than the old one ("ALPHA;BRAVO;" for
    // "CHARLIE;"). Notes of the user's fill the profile up to the 1 MiB a start reads: a
    // profile that grew past it would be ignored whole at the next start.
    constexpr std::size_t kLargestProfile = std::size_t{1} << 20; // bytes a start reads at most
    constexpr std::size_t kGrowth = 4;
    const struct {
        std::size_t sizeAfterSave;
        bool saved;
        const char* why;
    } rows[] = {
        {kLargestProfile, true, "exactly the largest profile a start reads"},
        {kLargestProfile + 1, false, "one byte more than a start reads"},
        {kLargestProfile + kGrowth, false, "a full profile that the save would grow"},
    };
    for (const auto& row : rows) {
        const std::size_t before = row.sizeAfterSave - kGrowth;
        const std::string head = kOldProfile + "[Notes]\n";
        std::string notes;
        const std::string line = "; the user's notes, kept" + std::string(1000, '.') + "\n";
        while (head.size() + notes.size() + line.size() + 2 < before)
            notes += line;
        notes += ';';
        notes.append(before - head.size() - notes.size() - 1, 'n');
        notes += '\n';
        const std::string old = head + notes;
        ASSERT_EQ(old.size(), before) << row.why;
        const std::string path = directory + "/pelik.ini";
        WriteBytes(path, old);
        StartShowingTwo(path);
        Choose(IDM_SAVE_DEFAULT);
        if (row.saved) {
            EXPECT_TRUE(MessageBoxLog().empty()) << row.why;
            EXPECT_EQ(FileBytes(path).size(), row.sizeAfterSave) << row.why;
            char value[64] = {};
            GetProfileString("PELIK", "SatDefault", "", value, sizeof value);
            EXPECT_STREQ(value, "ALPHA;BRAVO;") << row.why << ": the saved profile reads back";
        } else {
            EXPECT_TRUE(FileBytes(path) == old) << row.why << ": the old file is kept";
            ExpectTheSaveErrorBox(path, row.why);
        }
        TearDown();
        SetUp();
    }
}
