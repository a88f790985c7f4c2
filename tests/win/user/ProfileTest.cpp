// The profile: reading with defaults and caseless names, writes that keep every other line,
// atomic replacement, and a file that cannot be written (or read) left whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFiles.h"
#include "win/Kernel.h"
#include "win/kernel/ProfileText.h"

namespace fs = std::filesystem;

// Gives each test a directory of its own and points PELIK_PROFILE at a file in it. That file does
// not exist until a test writes it, and some tests put a link, a FIFO or a read-only file in its
// place.
class Profile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempDirectory("pelik-profile");
        path = dir / "pelik.ini";
        // The variable is how the functions under test find the file. Tests that change it need
        // not restore it, as TearDown unsets it and the next SetUp sets it again.
        setenv("PELIK_PROFILE", path.c_str(), 1);
    }
    void TearDown() override {
        // A test may stop early with its directory still unwritable, and its files could then not
        // be removed.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
        unsetenv("PELIK_PROFILE");
    }
    void Write(const std::string& text) { WriteTextFile(path, text); }
    std::string Read() { return ReadTextFile(path); }
    // The default "none" tells a missing key from one with an empty value. Values longer than 63
    // characters would be cut by the buffer.
    std::string Get(const char* section, const char* key, const char* def = "none") {
        char buffer[64];
        GetProfileString(section, key, def, buffer, sizeof buffer);
        return buffer;
    }
    fs::path dir, path;
};

TEST_F(Profile, ReadsCaselessNamesAndGivesDefaults) {
    // The blanks around the first '=' are not part of the name or the value.
    Write(
        "; the user's own notes\n[PELIK]\nMap = EFM\nSatDefault=AO-10;UO-11;\n[Other]\nMap=WSL\n");
    EXPECT_EQ(Get("pelik", "map"), "EFM");
    EXPECT_EQ(Get("PELIK", "SATDEFAULT"), "AO-10;UO-11;");
    EXPECT_EQ(Get("Other", "Map"), "WSL");
    EXPECT_EQ(Get("PELIK", "Missing", "dflt"), "dflt");
    EXPECT_EQ(Get("NoSection", "Map", ""), "");
    char tiny[3];
    // Room for three characters holds two and the terminating NUL. The result counts the two
    // without the NUL, and "EFM" is cut to "EF".
    EXPECT_EQ(GetProfileString("PELIK", "Map", "", tiny, sizeof tiny), 2);
    EXPECT_STREQ(tiny, "EF");
}

TEST_F(Profile, AWriteKeepsEveryOtherSectionKeyAndComment) {
    const std::string before =
        "; the user's own notes\r\n[Other]\r\nkeep=1\r\n\r\n[PELIK]\r\nMap=EFM\r\n"
        "SatDefault=old;\r\n; trailing comment\r\n";
    Write(before);
    // The names differ from the file's in case only. The existing line is found and keeps its
    // spelling, and the CR LF line ends and the comment stay as they were.
    ASSERT_TRUE(WriteProfileString("pelik", "satdefault", "AO-10;"));
    EXPECT_EQ(Read(), "; the user's own notes\r\n[Other]\r\nkeep=1\r\n\r\n[PELIK]\r\nMap=EFM\r\n"
                      "SatDefault=AO-10;\r\n; trailing comment\r\n");
    ASSERT_TRUE(WriteProfileString("PELIK", "New", "x"));
    EXPECT_EQ(Get("PELIK", "New"), "x");
    EXPECT_EQ(Get("Other", "keep"), "1");
    // A null value removes the key, so the read falls back on the default.
    ASSERT_TRUE(WriteProfileString("PELIK", "Map", nullptr));
    EXPECT_EQ(Get("PELIK", "Map"), "none");
    EXPECT_NE(Read().find("; trailing comment"), std::string::npos);
}

TEST_F(Profile, AWriteCreatesTheFileAndItsSection) {
    // An empty value is stored as such, unlike a null one, and reads back as "" and not as the
    // default.
    ASSERT_TRUE(WriteProfileString("PELIK", "SatDefault", ""));
    EXPECT_EQ(Read(), "[PELIK]\nSatDefault=\n");
    EXPECT_EQ(Get("PELIK", "SatDefault"), "");
}

TEST_F(Profile, AnUnwritableDirectoryLeavesTheOldFileWhole) {
    if (geteuid() == 0) {
        // root writes anywhere; a file that is in the way of the temporary file does it.
        Write("[PELIK]\nMap=EFM\n");
        fs::create_directories(dir / "blocked");
        // The name now stands for a directory, which cannot be replaced by a file even by root.
        setenv("PELIK_PROFILE", (dir / "blocked").c_str(), 1);
        EXPECT_FALSE(WriteProfileString("PELIK", "Map", "WSL"));
        setenv("PELIK_PROFILE", path.c_str(), 1);
        EXPECT_EQ(Read(), "[PELIK]\nMap=EFM\n");
        return;
    }
    Write("[PELIK]\nMap=EFM\n");
    // Without write permission on the directory no new file can be made beside the old one. The
    // write must fail before it touches the old contents.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteProfileString("PELIK", "Map", "WSL"));
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(Read(), "[PELIK]\nMap=EFM\n");
}

TEST_F(Profile, TheReplacementIsAtomicAndLeavesNoTemporaryFile) {
    Write("[PELIK]\nMap=EFM\n");
    fs::path link = dir / "linked.ini";
    fs::create_symlink(path, link);
    // The profile is now reached through the link, while Read still opens the real file and so
    // shows whether the target was changed.
    setenv("PELIK_PROFILE", link.c_str(), 1);
    ASSERT_TRUE(WriteProfileString("PELIK", "Map", "WSL"));
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays, its target is replaced";
    EXPECT_EQ(Read(), "[PELIK]\nMap=WSL\n");
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir))
        (void)e, ++files;
    // The profile and the link; a temporary file left behind would make three.
    EXPECT_EQ(files, 2);
}

TEST_F(Profile, AWriteGoesThroughLinksEvenDanglingOnes) {
    // Each row makes the profile's name and says which file the write must land in; the
    // links stay links.
    const struct {
        void (*make)(const fs::path& dir);
        const char* written; // relative to dir
        const char* why;
    } rows[] = {
        {[](const fs::path& d) { fs::create_symlink("target.ini", d / "pelik.ini"); }, "target.ini",
         "a dangling relative link: its target is created"},
        {[](const fs::path& d) {
             // Only the directory is made, not the file in it, so the link has no target until the
             // write.
             fs::create_directory(d / "real");
             fs::create_symlink(d / "real" / "kept.ini", d / "pelik.ini");
         },
         "real/kept.ini", "a dangling absolute link"},
        {[](const fs::path& d) {
             fs::create_symlink("second.ini", d / "pelik.ini");
             fs::create_symlink("target.ini", d / "second.ini");
             std::ofstream(d / "target.ini") << "[Other]\nkey=value\n";
         },
         "target.ini", "a chain of two links to an existing file"},
    };
    for (const auto& row : rows) {
        // Starts each row from an empty directory, or the links of the row before would be in the
        // way.
        fs::remove_all(dir);
        fs::create_directories(dir);
        row.make(dir);
        // Has to be read before the write, after which the file exists in every row. It selects
        // the expected text: an existing file keeps its section and gets a blank line before the
        // new one.
        const bool existed = fs::exists(dir / row.written);
        ASSERT_TRUE(WriteProfileString("PELIK", "Map", "WSL")) << row.why;
        EXPECT_TRUE(fs::is_symlink(path)) << row.why;
        EXPECT_EQ(ReadTextFile(dir / row.written),
                  existed ? "[Other]\nkey=value\n\n[PELIK]\nMap=WSL\n" : "[PELIK]\nMap=WSL\n")
            << row.why;
    }

    fs::remove_all(dir);
    fs::create_directories(dir);
    // Following this link leads back to itself, so there is no file to land in. The write must
    // give up and leave the link alone.
    fs::create_symlink("pelik.ini", path);
    EXPECT_FALSE(WriteProfileString("PELIK", "Map", "WSL")) << "a link to itself";
    EXPECT_TRUE(fs::is_symlink(path));
}

TEST_F(Profile, AProfileMadeReadOnlyIsNotReplaced) {
    // The mode bits decide, so that this holds for root too, whom the system lets write.
    for (const bool linked : {false, true}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The real file is the profile itself in the first round and the target of a link in the
        // second. The mode that counts is that of the real file.
        const fs::path file = linked ? dir / "target.ini" : path;
        std::ofstream(file) << "[PELIK]\nMap=EFM\n";
        if (linked) fs::create_symlink("target.ini", path);
        ASSERT_EQ(chmod(file.c_str(), 0444), 0);
        EXPECT_FALSE(WriteProfileString("PELIK", "Map", "WSL")) << "linked " << linked;
        EXPECT_EQ(Read(), "[PELIK]\nMap=EFM\n") << "linked " << linked;
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        // The mask drops the file type and keeps the permission bits, which a replacement by a new
        // file could have changed.
        EXPECT_EQ(st.st_mode & 07777, 0444u);
        EXPECT_EQ(Get("PELIK", "Map"), "EFM") << "it is still read";
    }
    // After the last round the name is a link; chmod follows it and changes the target's mode.
    chmod(path.c_str(), 0644);
    ASSERT_TRUE(WriteProfileString("PELIK", "Map", "WSL")) << "writable again";
}

TEST_F(Profile, BinaryHugeOrMissingProfilesGiveDefaults) {
    EXPECT_EQ(Get("PELIK", "Map", "d"), "d") << "missing";
    // The length is given because the text contains a NUL, at which a plain C string would end: 16
    // characters of profile and 3 binary ones make 19.
    Write(std::string("[PELIK]\nMap=EFM\n\0\x01\x02", 19));
    EXPECT_EQ(Get("PELIK", "Map", "d"), "d") << "binary";
    EXPECT_FALSE(WriteProfileString("PELIK", "Map", "x")) << "not overwritten";
    // Two MiB of semicolons form one long comment and the key before it is well formed, so only
    // the size can be the reason for the default.
    Write("[PELIK]\nMap=EFM\n" + std::string(2u << 20, ';'));
    EXPECT_EQ(Get("PELIK", "Map", "d"), "d") << "huge";
}

TEST_F(Profile, AFifoInThePlaceOfTheProfileGivesDefaultsWithoutWaiting) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    alarm(20); // a read that waits for a writer would hang here; end the test instead
    EXPECT_EQ(Get("PELIK", "Map", "d"), "d");
    EXPECT_FALSE(WriteProfileString("PELIK", "Map", "x")) << "not replaced";
    alarm(0);
    struct stat st {};
    // lstat looks at the name itself and shows that the FIFO was not swapped for a regular file.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(Profile, ValuesThatWouldBreakTheFileAreRefused) {
    Write("[PELIK]\nMap=EFM\n");
    // Written as it stands, this value would start a section of its own. In the next two rows a
    // '=' would end the key too early and a ']' the section name.
    EXPECT_FALSE(WriteProfileString("PELIK", "Map", "EFM\n[Evil]"));
    EXPECT_FALSE(WriteProfileString("PELIK", "a=b", "x"));
    EXPECT_FALSE(WriteProfileString("PE]LIK", "Map", "x"));
    EXPECT_EQ(Read(), "[PELIK]\nMap=EFM\n");
}

TEST(ProfileText, EditsAndLookups) {
    struct Row {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
        const char* why;
    };
    // The edits work on text alone, with no file involved. A null key drops the section's header
    // with its lines, and a last line without an end gets one before another is added.
    const Row rows[] = {
        {"", "S", "k", "v", "[S]\nk=v\n", "an empty file gets the section"},
        {"[S]\nk=1\n", "s", "K", "2", "[S]\nk=2\n", "the existing spelling stays"},
        {"[S]\na=1\n\n[T]\nb=2\n", "S", "c", "3", "[S]\na=1\nc=3\n\n[T]\nb=2\n",
         "a new key goes after the section's last key"},
        {"[S]\na=1\n[T]\nb=2\n", "S", nullptr, nullptr, "[T]\nb=2\n",
         "a null key removes the section"},
        {"[S]\na=1", "S", "b", "2", "[S]\na=1\nb=2\n", "a last line without its end"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ProfileEdit(r.before, r.section, r.key, r.value), r.after) << r.why;
    std::string v;
    // The blanks around the name and the value go first, then the pair of quotes.
    EXPECT_TRUE(ProfileFind("[S]\n k = \"quoted value\" \n", "S", "k", &v));
    EXPECT_EQ(v, "quoted value");
    EXPECT_FALSE(ProfileFind("[S]\n;k=1\n", "S", "k", &v)) << "comments are no keys";
}

TEST(ProfileText, ALastLineEndingInACarriageReturnKeepsItsValueThroughAnEdit) {
    // The last line has the CR of a CR LF but no LF: its value is the same before an edit of
    // another key and after it, when the edit has given the line its full end.
    const std::string text = "[S]\r\na=1\r\nb=Europe\r";
    std::string before, after;
    EXPECT_TRUE(ProfileFind(text, "S", "b", &before));
    EXPECT_EQ(before, "Europe");
    const std::string edited = ProfileEdit(text, "S", "c", "3");
    // The old last line keeps its own CR and gets a full CR LF after it, hence two CRs. The new
    // line ends in CR LF like the others in the file.
    EXPECT_EQ(edited, "[S]\r\na=1\r\nb=Europe\r\r\nc=3\r\n");
    // Both CRs have to be trimmed from the value here, or it would differ from the one read before
    // the edit.
    EXPECT_TRUE(ProfileFind(edited, "S", "b", &after));
    EXPECT_EQ(after, "Europe");
}

TEST(ProfileText, NamesWithBlanksAroundThemAreFoundAsWritten) {
    // The file's names are read trimmed; a caller's name with blanks is the same name, so a
    // write replaces the key instead of adding another line that is never found.
    std::string v;
    // The blank before the name is ignored in the search, and the existing line keeps its spelling
    // without it.
    const std::string edited = ProfileEdit("[S]\nk=1\n", "S", " k", "2");
    EXPECT_EQ(edited, "[S]\nk=2\n");
    EXPECT_TRUE(ProfileFind(edited, "S", " k", &v));
    EXPECT_EQ(v, "2");
    const std::string created = ProfileEdit("", " T ", "a", "1");
    EXPECT_TRUE(ProfileFind(created, "T", "a", &v));
    EXPECT_TRUE(ProfileFind(created, " T ", "a", &v));
    // The section was created with its blanks as written. It is matched by its trimmed name, so
    // the second edit changes the key in place and adds no second section.
    EXPECT_EQ(ProfileEdit(created, " T ", "a", "2"), "[ T ]\na=2\n");
}
