// The elconv program run end to end in a scratch directory: its files, standard output and
// exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace {

// Each test gets its own object and so its own scratch directory. A test writes the input files,
// calls Run(), then compares the files, the texts and the status.
class ElconvProgram : public testing::Test {
  protected:
    // A fatal failure here keeps the test body from running. With an empty dir, a path such as dir
    // + "/nasa.dat" would point into the root directory.
    void SetUp() override { ASSERT_FALSE(dir.empty()); }

    // Runs elconv in the scratch directory (at most 20 s, so that a run that waits on a FIFO
    // fails); returns its exit status, stdout in `output`, stderr in `errors`.
    int Run() {
        // The program finds its files by relative name, so the shell changes into the directory
        // first, and && keeps it from running elsewhere if that fails. A run stopped by timeout
        // gives 124, which no test here expects.
        const std::string command =
            "cd '" + dir + "' && timeout 20 '" ELCONV_PROGRAM "' >stdout.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        output = ReadTextFile(dir + "/stdout.txt");
        errors = ReadTextFile(dir + "/stderr.txt");
        // Only the low eight bits of an exit status survive, so the statuses compared here lie in
        // 0 to 255. The -1 for a shell that did not exit normally cannot be mistaken for one of
        // them.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The names in the scratch directory but the run's output: a run leaves no file of its
    // own behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name != "stdout.txt" && name != "stderr.txt") names.push_back(name);
        }
        // A directory is listed in no fixed order, so the names are sorted before tests compare
        // them with a list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Must stay declared before dir: members are initialised in order of declaration, and dir
    // takes its value from scratch.
    const TempDirectory scratch{"elconv-test"}; // removed with all it holds after the test
    const std::string dir = scratch.path();
    std::string output;
    std::string errors;
};

TEST_F(ElconvProgram, ConvertsNasaDatIntoKeplerDat) {
    WriteTextFile(dir + "/nasa.dat", ReadTextFile(ELCONV_TEST_DATA "/sets.nasa"));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), ReadTextFile(ELCONV_TEST_DATA "/sets.kepler"));
    EXPECT_EQ(output, "OSPREY-2                \nHERON-3 \nSMALL-1\nBIG-CAT\n");
}

TEST_F(ElconvProgram, ReplacesAnOlderKeplerDat) {
    // 5000 bytes are more than the four converted sets take, so a write over the old file without
    // cutting it would leave x's at the end and fail the comparison.
    WriteTextFile(dir + "/kepler.dat", std::string(5000, 'x'));
    WriteTextFile(dir + "/nasa.dat", ReadTextFile(ELCONV_TEST_DATA "/sets.nasa"));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), ReadTextFile(ELCONV_TEST_DATA "/sets.kepler"));
}

TEST_F(ElconvProgram, MissingNasaDat) {
    EXPECT_EQ(Run(), 255);
    EXPECT_EQ(output, "\"nasa.dat\" not found\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/kepler.dat"));
}

TEST_F(ElconvProgram, KeplerDatThatCannotBeWritten) {
    WriteTextFile(dir + "/nasa.dat", ReadTextFile(ELCONV_TEST_DATA "/sets.nasa"));
    // A directory of that name cannot be opened for writing even by root, whom permission bits
    // might not stop, so the test works for any user.
    std::filesystem::create_directory(dir + "/kepler.dat");
    EXPECT_EQ(Run(), 255);
    EXPECT_EQ(output, "Can't write \"kepler.dat\"\n");
}

TEST_F(ElconvProgram, FaultySetLeavesTheSetsBeforeIt) {
    const std::string sets = ReadTextFile(ELCONV_TEST_DATA "/sets.nasa");
    const std::string firstSet = sets.substr(0, sets.find("HERON-3"));
    const std::string line2 = firstSet.substr(firstSet.rfind("\n2 ") + 1);
    WriteTextFile(dir + "/nasa.dat", firstSet + "BROKEN\n" + line2 + firstSet);
    EXPECT_EQ(Run(), 255);
    EXPECT_EQ(output,
              "OSPREY-2                \nBROKEN\nLine 1 not present for satellite BROKEN\n");
    const std::string kepler = ReadTextFile(dir + "/kepler.dat");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the first set.
    EXPECT_EQ(kepler.rfind("Satellite:      OSPREY-2", 0), 0u);
    EXPECT_EQ(kepler.find("BROKEN"), std::string::npos);
}

TEST_F(ElconvProgram, InputThatIsNoRegularFileLeavesKeplerDatAlone) {
    const std::string old = "Satellite: OLD\r\n\r\n";
    const struct {
        // Lambdas without captures convert to this plain function pointer, so each row can bring
        // its own way of making nasa.dat.
        void (*make)(const std::string& path);
        const char* why;
    } rows[] = {
        {[](const std::string& path) { std::filesystem::create_directory(path); }, "a directory"},
        {[](const std::string& path) { mkfifo(path.c_str(), 0600); }, "a FIFO without a writer"},
        {[](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "a link to an endless device"},
        {[](const std::string& path) { std::filesystem::create_symlink("gone", path); },
         "a dangling link"},
    };
    for (const auto& row : rows) {
        // The row before may have left a directory, which takes remove_all. A link is removed
        // itself and its target is left alone.
        std::filesystem::remove_all(dir + "/nasa.dat");
        WriteTextFile(dir + "/kepler.dat", old);
        row.make(dir + "/nasa.dat");
        // Opening a FIFO without a writer for reading would normally block, and /dev/zero has no
        // end. Either would run into the time limit and give 124 instead of 255.
        EXPECT_EQ(Run(), 255) << row.why;
        EXPECT_EQ(output, "\"nasa.dat\" not found\n") << row.why;
        EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), old) << row.why;
        EXPECT_EQ(Names(), (std::vector<std::string>{"kepler.dat", "nasa.dat"})) << row.why;
    }
}

TEST_F(ElconvProgram, KeplerDatThatIsNasaDatIsRefused) {
    const std::string sets = ReadTextFile(ELCONV_TEST_DATA "/sets.nasa");
    for (bool symbolic : {true, false}) {
        // The second pass finds the symbolic link of the first, and creating the hard link would
        // throw while that name exists. In the first pass there is nothing to remove, which is no
        // error.
        std::filesystem::remove(dir + "/kepler.dat");
        WriteTextFile(dir + "/nasa.dat", sets);
        // The link's target is relative to the folder it lies in. A hard link has no target to
        // follow: both names are equal entries for one file, so comparing resolved paths would not
        // reveal it.
        if (symbolic)
            std::filesystem::create_symlink("nasa.dat", dir + "/kepler.dat");
        else
            std::filesystem::create_hard_link(dir + "/nasa.dat", dir + "/kepler.dat");
        EXPECT_EQ(Run(), 255) << "symbolic " << symbolic;
        EXPECT_EQ(output, "Can't write \"kepler.dat\"\n");
        EXPECT_EQ(ReadTextFile(dir + "/nasa.dat"), sets) << "the input is not emptied";
    }
}

TEST_F(ElconvProgram, KeplerDatIsReplacedWhenTheRunEnds) {
    // The sets before an incomplete one are kept, the old file's permissions too, and no
    // file of the run is left beside it.
    const std::string sets = ReadTextFile(ELCONV_TEST_DATA "/sets.nasa");
    // The name without lines comes last, so the run stops with 255 although all the fixture's sets
    // are already converted and must reach kepler.dat.
    WriteTextFile(dir + "/nasa.dat", sets + "LOST-1\n");
    WriteTextFile(dir + "/kepler.dat", std::string(5000, 'x'));
    chmod((dir + "/kepler.dat").c_str(), 0640);
    EXPECT_EQ(Run(), 255);
    EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), ReadTextFile(ELCONV_TEST_DATA "/sets.kepler"));
    struct stat info;
    ASSERT_EQ(stat((dir + "/kepler.dat").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds and leaves the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"kepler.dat", "nasa.dat"}));
}

TEST_F(ElconvProgram, SkippedSetGivesStatusOne) {
    const std::string sets = ReadTextFile(ELCONV_TEST_DATA "/sets.nasa");
    const std::string bad =
        "BAD-1\n"
        "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\n"
        "2 61234      nan 123.4567 0004821  85.3021 274.8934 15.52012345113425\n";
    // The bad set comes first, so the full kepler.dat shows that the run goes on after a skip. Its
    // name is still echoed, and status 1 sets this apart from a stop, which gives 255.
    WriteTextFile(dir + "/nasa.dat", bad + sets);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), ReadTextFile(ELCONV_TEST_DATA "/sets.kepler"));
    EXPECT_EQ(output, "BAD-1\nOSPREY-2                \nHERON-3 \nSMALL-1\nBIG-CAT\n");
    EXPECT_EQ(errors, "Satellite BAD-1 skipped: no valid inclination in line 2\n");
}

TEST_F(ElconvProgram, SetsTheTrackerSkipsAreSkipped) {
    // A power of ten in the first derivative and a hexadecimal inclination once passed a scan
    // of the standard library and put a satellite 6.7e-196 km from the Earth's centre, while
    // the tracker and pelik-calc skip both sets.
    const std::string sets = ReadTextFile(ELCONV_TEST_DATA "/sets.nasa");
    const std::string bad =
        "POWER-1\n"
        "1 61234U 24101A   26350.41666667      1e300  00000-0  21850-3 0  4126\n"
        "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\n"
        "HEX-1\n"
        "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\n"
        "2 61234   0x1p6  123.4567 0004821  85.3021 274.8934 15.52012345113425\n";
    WriteTextFile(dir + "/nasa.dat", bad + sets);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), ReadTextFile(ELCONV_TEST_DATA "/sets.kepler"));
    // One message for each skipped set, in the order of the input, naming the field and its line.
    EXPECT_EQ(errors,
              "Satellite POWER-1 skipped: no valid first derivative of the mean motion in line 1\n"
              "Satellite HEX-1 skipped: no valid inclination in line 2\n");
}

TEST_F(ElconvProgram, ConvertsTheExampleData) {
    WriteTextFile(dir + "/nasa.dat", ReadTextFile(PELIK_EXAMPLES "/nasa.dat"));
    EXPECT_EQ(Run(), 0);
    // Only the status and the echoed names are checked here. Status 0 also means that none of the
    // six sets was skipped.
    EXPECT_EQ(output, "OSPREY-2\nLARK-7\nHERON-3\nWREN-5\nTERN-9\nPETREL-1\n");
}

} // namespace
