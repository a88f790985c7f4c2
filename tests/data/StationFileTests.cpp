// The station file reader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "data/StationFile.h"
#include "model/Observer.h"
#include "model/Propagation.h"
#include "state/AppState.h"
#include "support/TempFiles.h"

namespace {

// The reader fills the program-wide `station`, so the state is reset on both sides of each test;
// otherwise a station read here would carry over into the next test.
class StationFile : public testing::Test {
  protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
    // The temporary file lives until the return, after the reader has finished with it. Tests that
    // look only at the result leave the problem pointer null.
    StationFileResult Load(const std::string& content, StationProblem* problem = nullptr) {
        TempPath file(content);
        return LoadStationFile(file.c_str(), problem);
    }
};

TEST_F(StationFile, NameLongitudeLatitudeHeight) {
    EXPECT_EQ(Load("# my station\nHOME 10.5 45.25 120\n"), StationFileResult::kRead);
    EXPECT_STREQ(station.name, "HOME");
    EXPECT_EQ(station.longitude, 10.5) << "longitude comes first";
    EXPECT_EQ(station.latitude, 45.25);
    EXPECT_EQ(station.height, 120);
}

TEST_F(StationFile, TakesTheFirstLineThatIsNoCommentAndNotBlank) {
    // The longitude column shows which line was taken and how it was split. For 350 it also shows
    // the turn into -180 to 180: 350 - 360 = -10. These values are exact in a double, so they are
    // compared without a tolerance.
    const struct {
        std::string content;
        const char* name;
        double longitude;
        const char* why;
    } rows[] = {
        {"; comment\n\n  \t\nGOOD 3 4 5\n", "GOOD", 3, "comments and blank lines are passed over"},
        {"#\n # 1 2 3\nLATER 4 5 6\n", "#", 1, "a blank before # makes no comment"},
        {"FIRST 1 2 3\nSECOND 4 5 6\n", "FIRST", 1, "only the first station line counts"},
        {"CRLF 7 8 9\r\n", "CRLF", 7, "CR LF line ends"},
        {"END 7 8 9", "END", 7, "a last line without its end"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234 1 2 3\n", "ABCDEFGHIJKLMNOPQRS", 1,
         "a 30-character name keeps 19"},
        {"TABS\t1\t2\t3\n", "TABS", 1, "tabs separate like blanks"},
        {"X 1e1 2 3 and more\n", "X", 10, "what follows the height is not read"},
        {"EAST 350 2 3\n", "EAST", -10, "a longitude counted east all the way round"},
        {"# " + std::string(200, 'c') + "\nLONG 1 2 3\n", "LONG", 1, "a comment of any length"},
        {std::string(70, 'N') + " 1 2 3\n", "NNNNNNNNNNNNNNNNNNN", 1, "a line of 76 characters"},
    };
    for (const auto& row : rows) {
        // Cleared for each row, so that a value left by the row before cannot pass for one just
        // read.
        station = Station{};
        EXPECT_EQ(Load(row.content), StationFileResult::kRead) << row.why;
        EXPECT_STREQ(station.name, row.name) << row.why;
        EXPECT_EQ(station.longitude, row.longitude) << row.why;
    }
}

// A station line that does not read leaves the station as it was, with the line and what is
// wrong with it; none of these may place the station at 0, 0 or anywhere else.
TEST_F(StationFile, AStationLineThatDoesNotReadIsRefusedAndTheStationKept) {
    const struct {
        std::string content;
        long line;
        const char* what;
    } rows[] = {
        {"HILLTOP 16,6 49,1 237\n", 1, "the longitude \"16,6\" is not a number"},
        {"# home\nHILLTOP 16.6 49.1\n", 2, "the height is missing"},
        {"HILLTOP\n", 1, "the longitude is missing"},
        {"HILLTOP abc 49.1 237\n", 1, "the longitude \"abc\" is not a number"},
        {"HILLTOP 16.6 95 237\n", 1, "the latitude 95 is outside -90 to 90"},
        {"HILLTOP 400 49.1 237\n", 1, "the longitude 400 is outside -180 to 360"},
        {"HILLTOP 16.6 49.1 -99,999,999 m\n", 1, "the height \"-99,999,999\" is not a number"},
        {"HILLTOP 16.6 49.1 -99999999\n", 1, "the height -99999999 is outside -500 to 10000"},
        {"HILLTOP 0x10 49.1 237\n", 1, "the longitude \"0x10\" is not a number"},
        {"NAN nan 2 3\n", 1, "the longitude \"nan\" is not a number"},
        {"INF 1 inf 3\n", 1, "the latitude \"inf\" is not a number"},
        {"\n\nHALF 1 2\nGOOD 3 4 5\n", 3, "the height is missing"},
        {std::string(76, 'L') + " 1 2 3\nNEXT 4 5 6\n", 1, "the line is longer than 78 characters"},
        {std::string("NUL 1 2\0 3\n", 12), 1, "the line holds a NUL character"},
    };
    for (const auto& row : rows) {
        // The old values are neither zero nor equal to what the rows hold, so a partial store
        // shows. In "16.6 95 237", for example, the longitude is good and only the latitude fails,
        // yet the longitude must still be 1 afterwards.
        station = Station{};
        std::strcpy(station.name, "OLD");
        station.longitude = 1;
        station.latitude = 2;
        station.height = 3;
        StationProblem problem;
        EXPECT_EQ(Load(row.content, &problem), StationFileResult::kRefused) << row.content;
        EXPECT_EQ(problem.line, row.line) << row.content;
        // rfind from position 0 tests for a prefix: the message has to begin with the given words
        // and may go on after them.
        EXPECT_EQ(problem.what.rfind(row.what, 0), 0u) << problem.what;
        EXPECT_STREQ(station.name, "OLD") << row.content;
        EXPECT_EQ(station.longitude, 1) << row.content;
        EXPECT_EQ(station.latitude, 2) << row.content;
        EXPECT_EQ(station.height, 3) << row.content;
    }
    EXPECT_EQ(StationProblemText("home.qth", {2, "the height is missing"}),
              "home.qth, line 2: the height is missing");
}

// A file without a station line has a result of its own, neither read nor refused. The name
// becomes empty while the coordinates stay, so an empty name does not mean that the position was
// cleared too.
TEST_F(StationFile, AFileWithoutAStationLineEmptiesTheNameOnly) {
    for (const char* content : {"", "# only a comment\n\n \t\r\n"}) {
        std::strcpy(station.name, "OLD");
        station.longitude = 1;
        station.latitude = 2;
        station.height = 3;
        StationProblem problem;
        EXPECT_EQ(Load(content, &problem), StationFileResult::kEmpty) << content;
        // The problem text is filled in for this result as well, not just for a refusal.
        EXPECT_EQ(problem.what.rfind("there is no station line", 0), 0u) << problem.what;
        EXPECT_STREQ(station.name, "") << content;
        EXPECT_EQ(station.longitude, 1) << content;
        EXPECT_EQ(station.latitude, 2) << content;
        EXPECT_EQ(station.height, 3) << content;
    }
}

TEST_F(StationFile, AFileThatIsNotThereOrNoFileIsToldApart) {
    std::strcpy(station.name, "OLD");
    StationProblem problem;
    // A missing file leaves even the name alone, unlike an empty one.
    EXPECT_EQ(LoadStationFile("/nonexistent/pelik.qth", &problem), StationFileResult::kMissing);
    EXPECT_STREQ(station.name, "OLD");
    TempDirectory folder;
    EXPECT_EQ(LoadStationFile(folder.path().c_str(), &problem), StationFileResult::kRefused);
    EXPECT_EQ(problem.line, 0);
    EXPECT_NE(problem.what.find("cannot be read"), std::string::npos) << problem.what;
    EXPECT_EQ(StationProblemText(folder.path().c_str(), problem).rfind(folder.path() + ": ", 0),
              0u);
    EXPECT_STREQ(station.name, "OLD");
}

TEST_F(StationFile, TheStationReadBecomesTheObserver) {
    // The observer is first put at 0, 0. If loading filled in `station` but did not pass it on to
    // the observer, the view below would still be taken from there.
    Station elsewhere = {};
    SetStation(&elsewhere);
    ASSERT_EQ(Load("HIGH 20 45 0\n"), StationFileResult::kRead);
    // A satellite straight above the station read is at 90 degrees elevation; seen from
    // `elsewhere` it would be far lower.
    ElementSet e = {};
    e.meanMotion = 14;
    e.maxPhase = 256;
    SatState s = {};
    // This has to run before the three assignments, since it fills in the state they then
    // overwrite with a known place. Latitude 45 and longitude 20 match the line "HIGH 20 45 0",
    // where the longitude stands first.
    ComputeSatPosition(e, 0, &s);
    s.latitude = 45;
    s.longitude = 20;
    s.radius = 7200;
    ComputeObserverView(e, 0, &s);
    EXPECT_NEAR(s.elevation, 90, 1e-9);
}

} // namespace
