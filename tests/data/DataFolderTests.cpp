// Which folder the program works in, and the first start that fills the user's folder with
// the examples without ever replacing a file of the user's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "data/DataFolder.h"

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so the tests
// compare against non-empty text.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An existing file is truncated first. The temporary stream closes at the end of the statement, so
// the text is in the file before the next call looks for it.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// True for folders as well as files, so it also tells whether the user's folder was made.
bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Each test gets its own root with a home, a working directory and an examples folder. The choice
// under test depends on the current directory, HOME and XDG_DATA_HOME, which belong to the whole
// process, so these tests cannot run in parallel threads.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "/data-folder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // getcwd returns a path free of symbolic links. The root is resolved the same way, or a
        // linked temp folder would make `work` differ from the same folder's reported path.
        char* resolved = realpath(pattern.c_str(), nullptr);
        ASSERT_NE(resolved, nullptr);
        root = resolved;
        std::free(resolved);
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        previous = buffer;
        home = root + "/home";
        work = root + "/work";
        examples = root + "/examples";
        mkdir(home.c_str(), 0700);
        mkdir(work.c_str(), 0700);
        mkdir(examples.c_str(), 0700);
        Write(examples + "/pelik.sat", "example elements\n");
        Write(examples + "/pelik.mod", "example modes\n");
        Write(examples + "/pelik.qth", "example station\n");
        ASSERT_EQ(chdir(work.c_str()), 0);
        setenv("HOME", home.c_str(), 1);
        // A value inherited from the environment would lead the tests out of the scratch home.
        unsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        // The process steps out before the tree is deleted; otherwise the next SetUp would call
        // getcwd in a folder that is gone.
        if (chdir(previous.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << previous;
        std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string root, previous, home, work, examples;
};

TEST_F(DataFolderTest, AWorkingDirectoryWithAnElementFileIsKept) {
    Write(work + "/pelik.sat", "mine\n");
    DataFolderChoice choice = ChooseDataFolder(examples);
    EXPECT_EQ(choice.path, work);
    EXPECT_TRUE(choice.workingDirectory);
    EXPECT_FALSE(choice.examplesCopied);
    // Choosing the working directory must not even create the user's folder.
    EXPECT_FALSE(Exists(home + "/.local/share/pelik"));
}

TEST_F(DataFolderTest, TheFirstStartFillsTheUsersFolderOnce) {
    DataFolderChoice first = ChooseDataFolder(examples);
    const std::string own = home + "/.local/share/pelik";
    EXPECT_EQ(first.path, own);
    EXPECT_FALSE(first.workingDirectory);
    EXPECT_TRUE(first.examplesCopied) << first.problem;
    EXPECT_EQ(Read(own + "/pelik.sat"), "example elements\n");
    EXPECT_EQ(Read(own + "/pelik.qth"), "example station\n");
    struct stat info;
    ASSERT_EQ(stat(own.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the folder is open to its
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // The user changes the elements: the next start keeps them.
    Write(own + "/pelik.sat", "updated\n");
    // The working directory still has no pelik.sat, so the choice falls on the user's folder
    // again, now already filled.
    DataFolderChoice second = ChooseDataFolder(examples);
    EXPECT_EQ(second.path, own);
    EXPECT_FALSE(second.examplesCopied);
    EXPECT_EQ(Read(own + "/pelik.sat"), "updated\n");
}

TEST_F(DataFolderTest, XdgDataHomeNamesTheFolderWhenAbsolute) {
    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    EXPECT_EQ(ChooseDataFolder(examples).path, root + "/xdg/pelik");
    // A relative value is passed over and the folder under HOME is used instead.
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(UserDataFolder(), home + "/.local/share/pelik");
}

TEST_F(DataFolderTest, AFileOfTheUsersIsNeverReplaced) {
    const std::string own = home + "/.local/share/pelik";
    std::string problem;
    ASSERT_EQ(system(("mkdir -p '" + own + "'").c_str()), 0);
    Write(own + "/pelik.qth", "my station\n");
    // Copying is decided file by file: the existing station file stays, the missing element file
    // is filled in, and keeping a file still counts as success.
    EXPECT_TRUE(CopyExamplesInto(examples, own, &problem)) << problem;
    EXPECT_EQ(Read(own + "/pelik.qth"), "my station\n");
    EXPECT_EQ(Read(own + "/pelik.sat"), "example elements\n");
    EXPECT_FALSE(Exists(own + "/nasa.dat")); // not among these examples: nothing to copy
}

TEST_F(DataFolderTest, MissingExamplesAreSaid) {
    DataFolderChoice choice = ChooseDataFolder(root + "/none");
    EXPECT_FALSE(choice.examplesCopied);
    EXPECT_NE(choice.problem.find("no pelik.sat"), std::string::npos) << choice.problem;
    // An empty examples path has its own message, distinct from a folder that lacks pelik.sat.
    DataFolderChoice nothing = ChooseDataFolder("");
    EXPECT_EQ(nothing.problem, "no examples are installed");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeLeavesTheWorkingDirectory) {
    // With a plain file at .local no folder can be made beneath it, so the choice falls back to
    // the working directory although that holds no pelik.sat.
    Write(home + "/.local", "a file where the folder would be\n");
    DataFolderChoice choice = ChooseDataFolder(examples);
    EXPECT_EQ(choice.path, work);
    EXPECT_TRUE(choice.workingDirectory);
    EXPECT_NE(choice.problem.find("is not a folder"), std::string::npos) << choice.problem;
}

TEST(ExamplesFolderTest, TheSourceTreesExamplesServeABuildTreeRun) {
    const std::string found = ExamplesFolder();
    // Checked first because an empty result would turn the next path into /pelik.sat at the file
    // system's root.
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(Exists(found + "/pelik.sat"));
}

} // namespace
