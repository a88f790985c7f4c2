// The listing behind DlgDirList: how a typed pattern splits, and which names it shows.
#include "TempTree.h"

#include "win/Files.h"
#include "win/dlg/DirListing.h"

#include <string>
#include <vector>

namespace {

using namespace dlg;

// Checks the split by text alone, without a directory tree. A text is cut at its last slash when a
// wildcard follows it; without any wildcard the entire text is the directory and the pattern
// becomes "*".
TEST(SplitDirSpecTest, SplitsADirectoryFromItsPattern) {
    struct Row {
        const char* text;
        bool valid;
        const char* directory;
        const char* pattern;
        const char* why;
    };
    // The root keeps its slash, since an empty directory means the current one. "sub/" keeps its
    // slash too, while the one between "sub" and "*.qth" is dropped.
    const Row rows[] = {
        {"*.sat", true, "", "*.sat", "a pattern alone lists the current directory"},
        {"sub/*.qth", true, "sub", "*.qth", "a directory part is entered first"},
        {"/*.sat", true, "/", "*.sat", "a pattern in the root"},
        {"sub", true, "sub", "*", "a name without wildcard is a directory to list"},
        {"..", true, "..", "*", "the parent"},
        {"sub/", true, "sub/", "*", "a directory with its slash"},
        {"", true, "", "*", "nothing typed lists the current directory"},
        {"s*b/*.sat", false, "", "", "a wildcard in the directory part"},
        {"a\nb/*.sat", false, "", "", "a control character"},
    };
    for (const Row& row : rows) {
        DirSpec split;
        ASSERT_EQ(SplitDirSpec(row.text, split), row.valid) << row.why;
        // A rejected text has no parts to compare; the empty strings in those rows only fill the
        // columns.
        if (!row.valid) continue;
        EXPECT_EQ(split.directory, row.directory) << row.why;
        EXPECT_EQ(split.pattern, row.pattern) << row.why;
    }
}

using DirListingTest = TempTree;

// The pattern applies to files only, so the directories appear although none ends in .sat. Names
// that begin with a dot are left out of both groups, and DDL_DRIVES adds no entry. Each group is
// in caseless order, with the parent ahead of the other directories.
TEST_F(DirListingTest, ListsMatchingFilesThenDirectories) {
    MakeFile("b.sat");
    MakeFile("A.SAT");
    MakeFile("notes.txt");
    MakeFile(".hidden.sat");
    MakeDir("zeta");
    MakeDir("Alpha");
    MakeDir(".git");
    const std::vector<std::string> withDirs = {"A.SAT", "b.sat", "[..]", "[Alpha]", "[zeta]"};
    EXPECT_EQ(ListDirectoryEntries("*.sat", DDL_DIRECTORY | DDL_DRIVES), withDirs)
        << "'*.sat' takes A.SAT too: names created in capitals stay visible";
}

TEST_F(DirListingTest, PatternCaseAndKindsAsked) {
    MakeFile("x.sat");
    MakeFile("y.SAT");
    MakeDir("sub");
    // With no flags only files are listed, and sub is missing. The '?' stands for exactly one
    // character and matches the capital A in y.SAT as well.
    EXPECT_EQ(ListDirectoryEntries("*.s?t", 0), (std::vector<std::string>{"x.sat", "y.SAT"}));
    EXPECT_EQ(ListDirectoryEntries("*", DDL_DIRECTORY | DDL_EXCLUSIVE),
              (std::vector<std::string>{"[..]", "[sub]"}))
        << "exclusive: directories only";
}

} // namespace
