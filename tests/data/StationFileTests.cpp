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

// The reader fills the global `station`, so the state is reset on both sides of a test and no
// values carry over.
class StationFile : public testing::Test {
  protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
    void Load(const std::string& content) {
        TempPath file(content);
        LoadStationFile(file.c_str());
    }
};

// The three numbers differ, so a swapped pair would show. The comment line before them is passed
// over.
TEST_F(StationFile, NameLongitudeLatitudeHeight) {
    Load("# my station\nHOME 10.5 45.25 120\n");
    EXPECT_STREQ(station.name, "HOME");
    EXPECT_EQ(station.longitude, 10.5) << "longitude comes first";
    EXPECT_EQ(station.latitude, 45.25);
    EXPECT_EQ(station.height, 120);
}

TEST_F(StationFile, TakesTheFirstValidLine) {
    // Each row names the line that must win; the longitude confirms that the numbers come from the
    // same line as the name.
    const struct {
        const char* content;
        const char* name;
        double longitude;
        const char* why;
    } rows[] = {
        {"; comment\n\nHALF 1 2\nGOOD 3 4 5\n", "GOOD", 3,
         "comment, empty line and a line of a name and two numbers are passed over"},
        {"#\n # 1 2 3\nLATER 4 5 6\n", "#", 1, "a blank before # makes no comment"},
        {"FIRST 1 2 3\nSECOND 4 5 6\n", "FIRST", 1, "only the first valid line counts"},
        {"CRLF 7 8 9\r\n", "CRLF", 7, "CR LF line ends"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234 1 2 3\n", "ABCDEFGHIJKLMNOPQRS", 1,
         "a 30-character name keeps 19"},
        {"TABS\t1\t2\t3\n", "TABS", 1, "tabs separate like blanks"},
        {"X 1e1 2 3 and more\n", "X", 10, "the rest of the line is not read"},
        {"NAN nan 2 3\nINF 1 inf 3\nLOW 1 2 -inf\nNANS -nan(1) 2 3\nGOOD 4 5 6\n", "GOOD", 4,
         "a line whose numbers are not all finite is passed over"},
    };
    for (const auto& row : rows) {
        // Emptied for each row because a load without a valid line leaves the numbers alone, and
        // an earlier row's longitude could then pass for this one's.
        station = Station{};
        Load(row.content);
        EXPECT_STREQ(station.name, row.name) << row.why;
        EXPECT_EQ(station.longitude, row.longitude) << row.why;
    }
}

// A failed load clears the name but keeps the three numbers, whether the file is empty, has no
// usable line or does not exist. The old values are set again before each load, since the previous
// one has emptied the name.
TEST_F(StationFile, NoValidLineEmptiesTheNameOnly) {
    const char* const contents[] = {"", "# only a comment\n", "NAME 1 2\n", "NAME one two three\n"};
    for (const char* content : contents) {
        std::strcpy(station.name, "OLD");
        station.longitude = 1;
        station.latitude = 2;
        station.height = 3;
        Load(content);
        EXPECT_STREQ(station.name, "") << content;
        EXPECT_EQ(station.longitude, 1) << content;
        EXPECT_EQ(station.latitude, 2) << content;
        EXPECT_EQ(station.height, 3) << content;
    }
    std::strcpy(station.name, "OLD");
    LoadStationFile("/nonexistent/pelik.qth");
    EXPECT_STREQ(station.name, "") << "a missing file";
    EXPECT_EQ(station.longitude, 1);
}

TEST_F(StationFile, LongLineIsReadInPieces) {
    // 79 characters and the line end fit the reader; a longer line goes on as a second piece,
    // which is not a station line of its own here.
    std::string name(70, 'N');
    // 70 letters and the six characters after them make 76, which fits in one piece; only the name
    // is then cut, to 19.
    Load(name + " 1 2 3\nNEXT 4 5 6\n");
    EXPECT_STREQ(station.name, std::string(19, 'N').c_str());
    EXPECT_EQ(station.longitude, 1);
    // Here the line has 82 characters and is split near its end, so neither piece holds a name and
    // three numbers, and the reader goes on to NEXT.
    Load(std::string(76, 'L') + " 1 2 3\nNEXT 4 5 6\n");
    EXPECT_STREQ(station.name, "NEXT") << "cut after 79 characters, the line has no numbers";
}

// Loading must do more than fill `station`: the observer set beforehand, at longitude and latitude
// 0, has to give way to the station read, without a call to SetStation by the test.
TEST_F(StationFile, TheStationReadBecomesTheObserver) {
    Station elsewhere = {};
    SetStation(&elsewhere);
    Load("HIGH 20 45 0\n");
    // A satellite straight above the station read is at 90 degrees elevation; seen from
    // `elsewhere` it would be far lower.
    ElementSet e = {};
    e.meanMotion = 14;
    e.maxPhase = 256;
    SatState s = {};
    SetCurrentSat(&e);
    // Comes before the assignments below, as it would overwrite them. It also makes `s` the state
    // that ComputeObserverView, which takes no argument, works on.
    ComputeSatPosition(&s, 0);
    // The same latitude and longitude as HIGH put the satellite in its zenith, whatever the orbit
    // gave.
    s.latitude = 45;
    s.longitude = 20;
    s.radius = 7200;
    ComputeObserverView();
    EXPECT_NEAR(s.elevation, 90, 1e-9);
}

} // namespace
