// A file replaced whole or not at all: what a failed step leaves, and the error it gives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/TempFiles.h"
#include "win/kernel/FileReplace.h"

namespace fs = std::filesystem;

namespace {

// Counts only what lies directly in the folder: a subfolder is one entry, whatever it holds.
int EntriesIn(const fs::path& dir) {
    int entries = 0;
    for (const auto& e : fs::directory_iterator(dir))
        (void)e, ++entries;
    return entries;
}

// Each test works in a temporary directory of its own, which is what lets the tests expect exact
// entry counts.
class FileReplace : public ::testing::Test {
  protected:
    void SetUp() override { dir = fs::path(MakeTempDirectory("pelik-replace")); }
    // remove_all deletes symbolic links without following them, so the looping links made below do
    // no harm here.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FileReplace, TheNewTextTakesThePlaceWithTheModeGiven) {
    const fs::path file = dir / "station.qth";
    WriteTextFile(file, "old line\n");
    ASSERT_EQ(ReplaceFileText(file, "new line\n", 0640), 0);
    EXPECT_EQ(ReadTextFile(file), "new line\n");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits, with set-id and
    // sticky among them.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // This count has to come before created.ini is made, which would be a second entry.
    EXPECT_EQ(EntriesIn(dir), 1) << "no temporary file stays";
    ASSERT_EQ(ReplaceFileText(dir / "created.ini", "", 0644), 0) << "an empty file, created";
    EXPECT_EQ(ReadTextFile(dir / "created.ini"), "");
}

TEST_F(FileReplace, AFailedStepGivesItsErrorAndLeavesNothingBehind) {
    fs::create_directory(dir / "folder");
    // The file inside shows that the refused rename left the folder's contents alone.
    WriteTextFile(dir / "folder" / "keep", "kept");
    const struct {
        fs::path target;
        int error;
        const char* why;
    } rows[] = {
        {dir / "folder", EISDIR, "a folder in the file's place: the rename is refused"},
        {dir / "missing" / "pelik.ini", ENOENT, "no folder to hold the temporary file"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ReplaceFileText(row.target, "text", 0644), row.error) << row.why;
        // The one entry is the folder itself, so a leftover temporary file or a newly made
        // "missing" folder would raise the count to 2.
        EXPECT_EQ(EntriesIn(dir), 1) << row.why;
        EXPECT_EQ(ReadTextFile(dir / "folder" / "keep"), "kept") << row.why;
    }
}

TEST_F(FileReplace, TheTargetIsTheEndOfTheChainOfLinks) {
    fs::create_directory(dir / "sub");
    fs::create_symlink("sub/next", dir / "first"); // relative to the folder of the link
    fs::create_symlink("../real.ini", dir / "sub" / "next");
    // A link may be made before its target exists, which is how the two can point at each other.
    fs::create_symlink(dir / "loop-b", dir / "loop-a");
    fs::create_symlink(dir / "loop-a", dir / "loop-b");
    const std::string base = dir.string() + "/";
    // The first link leads to sub/next, whose own text is taken from the folder sub and gives
    // sub/../real.ini. The result is compared as text, so the ".." has to stay as it is.
    EXPECT_EQ(WriteTarget(base + "first"), base + "sub/../real.ini")
        << "dangling: the file to make";
    // A path that is no link comes back unchanged, even though no such file exists.
    EXPECT_EQ(WriteTarget(base + "plain.ini"), base + "plain.ini");
    EXPECT_EQ(WriteTarget(base + "loop-a"), "") << "a chain that does not end";
}

} // namespace
