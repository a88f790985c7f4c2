// The elconv program run end to end in a scratch directory: its files, standard output and
// exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestFiles.h"

namespace {

class ElconvProgram : public testing::Test {
  protected:
    void SetUp() override {
        dir = MakeTempDirectory("elconv-test");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs elconv in the scratch directory; returns its exit status, stdout in `output`.
    int Run() {
        const std::string command = "cd '" + dir + "' && '" ELCONV_PROGRAM "' >stdout.txt 2>&1";
        const int status = std::system(command.c_str());
        output = ReadTextFile(dir + "/stdout.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string dir;
    std::string output;
};

TEST_F(ElconvProgram, ConvertsNasaDatIntoKeplerDat) {
    WriteTextFile(dir + "/nasa.dat", ReadTextFile(ELCONV_TEST_DATA "/sets.nasa"));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), ReadTextFile(ELCONV_TEST_DATA "/sets.kepler"));
    EXPECT_EQ(output, "OSPREY-2                \nHERON-3 \nSMALL-1\nBIG-CAT\n");
}

TEST_F(ElconvProgram, ReplacesAnOlderKeplerDat) {
    WriteTextFile(dir + "/kepler.dat", std::string(5000, 'x'));
    WriteTextFile(dir + "/nasa.dat", "");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir + "/kepler.dat"));
    EXPECT_EQ(ReadTextFile(dir + "/kepler.dat"), "");
    EXPECT_EQ(output, "");
}

TEST_F(ElconvProgram, MissingNasaDat) {
    EXPECT_EQ(Run(), 255);
    EXPECT_EQ(output, "\"nasa.dat\" not found\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/kepler.dat"));
}

TEST_F(ElconvProgram, KeplerDatThatCannotBeWritten) {
    WriteTextFile(dir + "/nasa.dat", ReadTextFile(ELCONV_TEST_DATA "/sets.nasa"));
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
    EXPECT_EQ(kepler.rfind("Satellite:      OSPREY-2", 0), 0u);
    EXPECT_EQ(kepler.find("BROKEN"), std::string::npos);
}

TEST_F(ElconvProgram, ConvertsTheExampleData) {
    WriteTextFile(dir + "/nasa.dat", ReadTextFile(PELIK_EXAMPLES "/nasa.dat"));
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(output, "OSPREY-2\nLARK-7\nHERON-3\nWREN-5\nTERN-9\nPETREL-1\n");
}

} // namespace
