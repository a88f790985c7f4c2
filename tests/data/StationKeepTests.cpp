// Keeping a station in a station file: the station line replaced, everything else kept, the
// file replaced whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/StationFile.h"
#include "data/StationKeep.h"
#include "support/TempFiles.h"

namespace {

// The station starts zeroed and at most size - 1 characters are copied, so the name is always
// terminated and the bytes after it are zero. The read-back test compares the whole name array and
// depends on that.
Station Make(const char* name, double longitude, double latitude, double height) {
    Station s{};
    std::strncpy(s.name, name, sizeof s.name - 1);
    s.longitude = longitude;
    s.latitude = latitude;
    s.height = height;
    return s;
}

// Follows links, so it gives the mode of the file a link points to. The mask drops the file type
// bits and leaves the permissions; if stat fails, the zeroed structure gives 0.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// The names in the folder, to see that no temporary file is left.
int EntriesIn(const std::string& folder) {
    // The iterator leaves out "." and ".." and does not go down into subfolders, so a folder with
    // only the station file counts 1.
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++count;
    }
    return count;
}

TEST(StationKeep, ReplacesTheStationLineAndKeepsEveryOtherLine) {
    const Station home = Make("HILLTOP", 16.6, 49.1951, 237.5);
    // The whole first station line goes, including words after its height, and a second station
    // line stays. The new line takes over the line end of the old one: CR LF, LF, or none at all
    // for "OLD 1 2". An added line ends in LF, and a last comment without an end gets one first,
    // or the station would become part of the comment.
    const struct {
        const char* before;
        const char* after;
        const char* why;
    } rows[] = {
        {"# my station\n\nOLD 1 2 3\n# after\n",
         "# my station\n\nHILLTOP 16.6 49.1951 237.5\n# after\n", "the station line in its place"},
        {"; dos\r\nOLD 1 2 3 old words\r\nSECOND 4 5 6\r\n",
         "; dos\r\nHILLTOP 16.6 49.1951 237.5\r\nSECOND 4 5 6\r\n", "CR LF kept, the rest after"},
        {"OLD 1 2", "HILLTOP 16.6 49.1951 237.5", "a last line without its end"},
        {"OLD 16,6 49,1 237\n", "HILLTOP 16.6 49.1951 237.5\n", "a station line that did not read"},
        {"# only comments\n", "# only comments\nHILLTOP 16.6 49.1951 237.5\n",
         "none: one more line"},
        {"# no end", "# no end\nHILLTOP 16.6 49.1951 237.5\n", "none, and a last line without end"},
        {"", "HILLTOP 16.6 49.1951 237.5\n", "an empty file"},
    };
    for (const auto& row : rows) {
        // A new folder for each row, so that the entry count speaks for this row alone.
        TempDirectory folder;
        const std::string path = folder.File("pelik.qth");
        WriteTextFile(path, row.before);
        std::string problem;
        ASSERT_TRUE(KeepStation(path.c_str(), home, &problem)) << problem;
        EXPECT_EQ(ReadTextFile(path), row.after) << row.why;
        EXPECT_EQ(EntriesIn(folder.path()), 1) << "no temporary file left";
    }
}

TEST(StationKeep, TheFileReadsBackAsExactlyTheStationKept) {
    TempDirectory folder;
    const std::string path = folder.File("pelik.qth");
    // Values that a short decimal text would change: 0.1 + 0.2 is 0.30000000000000004 and not 0.3,
    // and nextafter gives the double right beside 49.1951. All three stations go to one path, so
    // the first call creates the file and the other two replace it.
    for (const Station& s :
         {Make("A", 0.1 + 0.2, std::nextafter(49.1951, 90.0), -0.0),
          Make("ABCDEFGHIJKLMNOPQR", -179.99999999999997, -89.99999999999999, 9999.999999999998),
          Make("TINY", 1e-300, -1e-300, 1e-300)}) {
        std::string problem;
        ASSERT_TRUE(KeepStation(path.c_str(), s, &problem)) << problem;
        Station back{};
        StationProblem why;
        ASSERT_EQ(ReadStationFile(path.c_str(), &back, &why), StationFileResult::kRead) << why.what;
        // The station's own values to the bit (-0 and the last digit count); the terms derived
        // from them are a cache of the views, not part of the file.
        EXPECT_EQ(std::memcmp(back.name, s.name, sizeof s.name), 0) << StationLineFor(s);
        EXPECT_EQ(std::memcmp(&back.latitude, &s.latitude, sizeof s.latitude), 0)
            << StationLineFor(s);
        EXPECT_EQ(std::memcmp(&back.longitude, &s.longitude, sizeof s.longitude), 0)
            << StationLineFor(s);
        EXPECT_EQ(std::memcmp(&back.height, &s.height, sizeof s.height), 0) << StationLineFor(s);
    }
    EXPECT_EQ(ModeOf(path), 0644u) << "a new file";
}

TEST(StationKeep, WritesThroughALinkAndKeepsTheMode) {
    TempDirectory folder;
    const std::string target = folder.File("stations/home.qth");
    WriteTextFile(target, "# mine\nOLD 1 2 3\n");
    // 0640 differs from the 0644 a new file gets, so a replacement that forgot the old mode would
    // show.
    chmod(target.c_str(), 0640);
    const std::string link = folder.File("pelik.qth");
    // A relative link target is resolved from the folder the link is in, not from the working
    // directory of the test.
    ASSERT_EQ(symlink("stations/home.qth", link.c_str()), 0);
    std::string problem;
    ASSERT_TRUE(KeepStation(link.c_str(), Make("NEW", 5, 6, 7), &problem)) << problem;
    // Renaming a new file onto the link's own path would put a regular file in its place and leave
    // the target unchanged. So the link, the target's text and the target's mode are each checked.
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays";
    EXPECT_EQ(ReadTextFile(target), "# mine\nNEW 5 6 7\n");
    EXPECT_EQ(ModeOf(target), 0640u);
}

TEST(StationKeep, WhatCannotBeKeptLeavesTheFileAsItWas) {
    TempDirectory folder;
    const std::string path = folder.File("pelik.qth");
    WriteTextFile(path, "OLD 1 2 3\n");
    // Each of these would read back as something else: "MY HOME" puts HOME where the longitude
    // belongs, an empty name makes the longitude the name, and "#HOME" turns the line into a
    // comment. In the last row, an 18-character name and three numbers of 23 characters, each
    // after a blank, come to 18 + 3 * 24 = 90.
    const struct {
        Station s;
        const char* problem;
    } rows[] = {
        {Make("MY HOME", 1, 2, 3), "is more than one word"},
        {Make("", 1, 2, 3), "needs a name"},
        {Make("#HOME", 1, 2, 3), "starts with # or ;"},
        {Make("ABCDEFGHIJKLMNOPQR", 1.2345678901234567e-300, 1.2345678901234567e-300,
              1.2345678901234567e-300),
         "longer than 78 characters"},
    };
    for (const auto& row : rows) {
        std::string problem;
        EXPECT_FALSE(KeepStation(path.c_str(), row.s, &problem));
        EXPECT_NE(problem.find(row.problem), std::string::npos) << problem;
    }
    // On POSIX a rename over a file needs a writable folder, not a writable file, so the refusal
    // has to come from a look at the file's own mode.
    chmod(path.c_str(), 0444);
    std::string problem;
    EXPECT_FALSE(KeepStation(path.c_str(), Make("NEW", 1, 2, 3), &problem));
    EXPECT_NE(problem.find("read-only"), std::string::npos) << problem;
    EXPECT_EQ(ReadTextFile(path), "OLD 1 2 3\n");
    // Counted before box.qth is created, as that folder would be a second entry.
    EXPECT_EQ(EntriesIn(folder.path()), 1);

    const std::string box = folder.File("box.qth");
    std::filesystem::create_directory(box);
    EXPECT_FALSE(KeepStation(box.c_str(), Make("NEW", 1, 2, 3), &problem));
    EXPECT_NE(problem.find("no regular file"), std::string::npos) << problem;
}

} // namespace
