// What a satellite file is, told from the whole of it; the last element block without its
// empty line; and the files that cannot be used, each refused with its reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/SatelliteFile.h"
#include "support/TempFiles.h"

namespace {

const char* const kOsprey =
    "OSPREY-2\r\n"
    "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\r\n"
    "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n";
const char* const kHeron =
    "HERON-3\r\n"
    "1 38654U 12052B   26345.10000000 -.00000135  00000-0  00000-0 0  1236\r\n"
    "2 38654  63.4210 211.8042 6985123 270.1543  12.3456  2.00612345102342\r\n";
// A set whose line 1 lacks its last column.
const char* const kShortSet =
    "STUB-1\r\n"
    "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  412\r\n"
    "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n";

struct Loaded {
    bool read = false;
    SatFileReport report = {};
    std::vector<SatRecord> records;
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SatRecord& r : records)
            names.emplace_back(r.elements.name);
        return names;
    }
};

Loaded LoadPath(const std::string& path) {
    Loaded loaded;
    auto sink = [](void* context, const SatRecord* record) {
        static_cast<std::vector<SatRecord>*>(context)->push_back(*record);
        return true;
    };
    loaded.read = ReadSatelliteFile(path.c_str(), 500, sink, &loaded.records, &loaded.report);
    return loaded;
}

Loaded Load(const std::string& text) {
    const TempPath file(text);
    return LoadPath(file.path);
}

const std::vector<std::string> kBoth = {"OSPREY-2", "HERON-3"};

// A two-line file is one wherever its sets begin: whatever stands before them is passed over,
// and what looks like a set and does not read is named, the first set as any other.
TEST(SatelliteFileKind, WhatComesBeforeTheSetsDoesNotMakeATwoLineFileAnother) {
    const std::string sets = std::string(kOsprey) + kHeron;
    const struct {
        std::string before;
        int skipped;
        const char* why;
    } rows[] = {
        {"\r\n", 0, "a blank line"},
        {std::string(2000, '\n'), 0, "2000 blank lines"},
        {std::string(1500, ' ') + "\n", 0, "a line of 1500 blanks"},
        {kShortSet, 1, "a first set whose line 1 has 68 columns"},
        {"# from the weekly bulletin\r\n", 1, "a lone comment line"},
        {"STUB-2\r\n1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\t\r\n"
         "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n",
         1, "a first set whose line 1 ends in a tab"},
    };
    for (const auto& row : rows) {
        const Loaded loaded = Load(row.before + sets);
        EXPECT_TRUE(loaded.read) << row.why;
        EXPECT_TRUE(loaded.report.twoLine) << row.why;
        EXPECT_EQ(loaded.Names(), kBoth) << row.why;
        EXPECT_EQ(loaded.report.skipped, row.skipped) << row.why;
    }
}

// The first set that does not read is named as it would be anywhere else in the file.
TEST(SatelliteFileKind, ABadFirstSetIsNamedAsABadSecondSet) {
    const Loaded first = Load(std::string(kShortSet) + kOsprey + kHeron);
    const Loaded second = Load(std::string(kOsprey) + kShortSet + kHeron);
    ASSERT_EQ(first.report.skipped, 1);
    ASSERT_EQ(second.report.skipped, 1);
    EXPECT_STREQ(first.report.firstSkippedName, "STUB-1");
    EXPECT_STREQ(first.report.firstSkippedName, second.report.firstSkippedName);
    EXPECT_STREQ(first.report.firstSkippedField, second.report.firstSkippedField);
    EXPECT_EQ(first.report.firstSkippedLine, 2);
    EXPECT_EQ(second.report.firstSkippedLine, 5);
    EXPECT_EQ(first.Names(), second.Names());
}

// An element file stays one whatever stands between its blocks, two-line sets too; a file that
// holds neither kind gives nothing and names no set.
TEST(SatelliteFileKind, AnElementFileIsOneWhereverItsBlocksBegin) {
    const std::string blocks = "Satellite: ALPHA\nMean motion: 15.0\n\nSatellite: BRAVO\n\n";
    for (const std::string& before :
         {std::string(3000, '\n'), std::string(kOsprey), std::string("1 \n2 \n"),
          std::string("# comment\n")}) {
        const Loaded loaded = Load(before + blocks);
        EXPECT_FALSE(loaded.report.twoLine);
        EXPECT_EQ(loaded.Names(), (std::vector<std::string>{"ALPHA", "BRAVO"}));
        EXPECT_EQ(loaded.report.skipped, 0);
    }
    const Loaded neither = Load("no satellites here\njust words\n");
    EXPECT_TRUE(neither.read);
    EXPECT_TRUE(neither.records.empty());
    EXPECT_EQ(neither.report.skipped, 0);
}

// The element reader takes a long line in pieces of 99 characters, each a line of its own: a
// label in a later piece starts a block, and the file is an element file for the kind too.
TEST(SatelliteFileKind, ALabelInALongLinesLaterPieceMakesAnElementFile) {
    const std::string text = std::string(150, '\xff') + "Satellite: LONG\n\n";
    for (const std::string& before : {std::string(), std::string(kShortSet)}) {
        const Loaded loaded = Load(before + text);
        EXPECT_FALSE(loaded.report.twoLine);
        EXPECT_EQ(loaded.Names(), std::vector<std::string>{"LONG"});
    }
}

// A hand-edited file often ends right after the last field of its last block.
TEST(SatelliteFileKind, TheLastBlockWithoutItsEmptyLineIsLoaded) {
    for (const char* end : {"Mean motion: 15.0\r\n", "Mean motion: 15.0", ""}) {
        const Loaded loaded =
            Load(std::string("Satellite: ALPHA\r\nMean motion: 14.0\r\n\r\nSatellite: BRAVO\r\n") +
                 end);
        EXPECT_TRUE(loaded.read);
        ASSERT_EQ(loaded.Names(), (std::vector<std::string>{"ALPHA", "BRAVO"})) << end;
        EXPECT_EQ(loaded.records[1].elements.meanMotion, end[0] != '\0' ? 15.0 : 0.0) << end;
    }
}

// A file that cannot be used gives nothing to the sink and says why, without waiting.
TEST(SatelliteFileKind, AFileThatCannotBeUsedIsRefusedWithItsReason) {
    TempDirectory directory;
    const std::string large = directory.File("large.sat");
    // Sparse: a 133 MB file that takes no room on the disk.
    {
        const int fd = open(large.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 133L * 1024 * 1024), 0);
        close(fd);
    }
    const std::string fifo = directory.File("fifo.sat");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        SatFileProblem problem;
        std::string message;
    } rows[] = {
        {large, SFP_TOO_LARGE,
         large + " is too large: a satellite file holds at most 128 MB"},
        {directory.path(), SFP_DIRECTORY, "Can't read " + directory.path() + ": it is a directory"},
        {fifo, SFP_NOT_A_FILE, "Can't read " + fifo + ": it is not a regular file"},
        {directory.File("missing.sat"), SFP_CANNOT_OPEN,
         "Can't read " + directory.File("missing.sat") + ": No such file or directory"},
    };
    for (const auto& row : rows) {
        const Loaded loaded = LoadPath(row.path);
        EXPECT_FALSE(loaded.read) << row.path;
        EXPECT_TRUE(loaded.records.empty()) << row.path;
        EXPECT_EQ(loaded.report.problem, row.problem) << row.path;
        char text[600];
        ASSERT_TRUE(FormatSatFileProblem(&loaded.report, row.path.c_str(), text, sizeof text));
        EXPECT_EQ(text, row.message);
    }
    const Loaded good = Load(kOsprey);
    char text[100];
    EXPECT_FALSE(FormatSatFileProblem(&good.report, "pelik.sat", text, sizeof text));
}

TEST(SatelliteFileKind, AFileWithoutReadPermissionIsNamedSo) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const TempPath file(kOsprey);
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    const Loaded loaded = LoadPath(file.path);
    EXPECT_FALSE(loaded.read);
    char text[600];
    ASSERT_TRUE(FormatSatFileProblem(&loaded.report, "pelik.sat", text, sizeof text));
    EXPECT_STREQ(text, "Can't read pelik.sat: Permission denied");
}

// A file at the limit is read; one byte more is too large.
TEST(SatelliteFileKind, TheSizeLimitIsAHundredAndTwentyEightMegabytes) {
    const std::string blocks = std::string(kOsprey);
    const long limit = kSatelliteFileLimitMb * 1024L * 1024L;
    for (long size : {limit, limit + 1}) {
        std::string text = blocks;
        text.resize(static_cast<size_t>(size), '\n');
        const Loaded loaded = Load(text);
        EXPECT_EQ(loaded.read, size == limit) << size;
        EXPECT_EQ(loaded.records.size(), size == limit ? 1u : 0u) << size;
    }
}

} // namespace
