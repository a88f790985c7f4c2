// pelik-calc on whole catalogues: every satellite of a large file loaded, names and catalog
// numbers printed whole, and the passes computed on several threads exactly as on one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CalcRun.h"
#include "model/SatRecord.h"

namespace {

// Runs the calculator on files written into a work directory that SetUp makes for each test and
// TearDown removes, and checks the printed text after splitting it with Lines and Fields. SetUp
// also writes the station file, so a test has only to add its satellites before its first run. Two
// tests write element blocks to pelik.sat, which is read without being named. The thread test
// instead names a two-line file from MakeTwoLineSets, whose lines end in CheckDigit's digit, and
// holds each output against that of a single thread.
class CalcCatalogue : public testing::Test {
  protected:
    void SetUp() override {
        dir = MakeWorkDirectory("");
        // The fields are name, longitude, latitude and height, in that order: 16.6068 is degrees
        // east, 49.1951 degrees north.
        WriteTextFile(dir + "/pelik.qth", "HILLTOP 16.6068 49.1951 237\n");
    }
    void TearDown() override { RemoveWorkDirectory(dir); }

    std::string dir;
};

// The check digit of a two-line set's line: its digits added, a minus sign counting 1.
char CheckDigit(const std::string& line) {
    int sum = 0;
    for (char c : line) {
        if (c >= '0' && c <= '9') sum += c - '0';
        if (c == '-') sum += 1;
    }
    // Only the last digit of the sum is kept: "1 00012U 26001A" adds up to 13 and gives '3'.
    // Letters, blanks and points add nothing.
    return static_cast<char>('0' + sum % 10);
}

// `count` two-line sets spread over the orbits of a catalogue: low ones of every inclination
// and height, navigation, geostationary and Molniya orbits (SDP4's two resonances), every
// node and anomaly, epochs on the days before 2026-12-20. The same count gives the same sets.
std::string MakeTwoLineSets(int count) {
    uint64_t seed = 0x9E3779B97F4A7C15u;
    auto next = [&seed](double from, double to) {
        // The unsigned product wraps at 64 bits, which the language defines, so the sequence is
        // repeatable.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // The upper 53 bits fill a double's mantissa exactly; times 2^-53 they give a fraction
        // from 0 up to, but not including, 1.
        return from + (to - from) * static_cast<double>(seed >> 11) * 0x1p-53;
    };
    std::string sets;
    for (int n = 1; n <= count; ++n) {
        // These three are drawn even for sets whose case below replaces them. Adding or removing a
        // draw shifts the sequence and so changes the sets that follow.
        double inclination = next(0, 110);
        double eccentricity = next(0, 0.02);
        double meanMotion = next(13, 15.9);
        // Remainders 0 to 6 stay low orbits, so 400 sets hold 280 low ones and 40 of each other
        // kind.
        switch (n % 10) {
        case 7: meanMotion = next(1.9, 2.3); break;        // navigation
        case 8: meanMotion = next(0.99, 1.01); break;      // geostationary
        case 9: eccentricity = next(0.6, 0.74);            // Molniya
                meanMotion = next(2.0, 2.1);
                inclination = next(60, 65);
                break;
        default: break;
        }
        char line1[80];
        char line2[80];
        // The format fills 68 columns, which puts the check digit in column 69. This holds while n
        // has at most five digits. Days 350 to 354 are 16 December to the start of 20 December
        // 2026.
        std::snprintf(line1, sizeof line1,
                      "1 %05dU 26001A   26%012.8f  .00000000  00000-0  %05d-4 0  999", n,
                      next(350, 354), static_cast<int>(next(0, 99999)));
        // Eccentricity is written as seven digits with the decimal point implied: 0.01234567
        // becomes 0123456.
        std::snprintf(line2, sizeof line2, "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d", n,
                      inclination, next(0, 360), static_cast<int>(eccentricity * 1e7),
                      next(0, 360), next(0, 360), meanMotion, static_cast<int>(next(1, 9999)));
        std::string first = line1;
        std::string second = line2;
        sets += "SET-" + std::to_string(n) + "\n" + first + CheckDigit(first) + "\n" + second +
                CheckDigit(second) + "\n";
    }
    return sets;
}

TEST_F(CalcCatalogue, AWholeCatalogueIsLoaded) {
    // Once only the first 500 sets of a file were loaded.
    constexpr int kCount = 100000;
    std::string sets;
    sets.reserve(kCount * 80u);
    for (int i = 0; i < kCount; ++i) {
        // Name and number both follow i, so the last block must come out as SAT-99999 with
        // 100000000 + 99999 = 100099999. The empty line ends a block.
        sets += "Satellite: SAT-" + std::to_string(i) + "\r\nCatalog number: " +
                std::to_string(100000000 + i) +
                "\r\nEpoch time: 26100.0\r\nMean motion: 14.0\r\nInclination: 98.0\r\n\r\n";
    }
    WriteTextFile(dir + "/pelik.sat", sets);
    const CalcRun dump = RunCalc(dir, {"--dump"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.err, "");
    const std::vector<std::string> lines = Lines(dump.out);
    ASSERT_EQ(lines.size(), kCount + 1u) << "the station and every set";
    EXPECT_EQ(Fields(lines.back()).at(1), "SAT-99999");
    EXPECT_EQ(Fields(lines.back()).at(2), "100099999");

    const CalcRun positions = RunCalc(dir, {"1797800000"});
    ASSERT_EQ(positions.status, 0) << positions.err;
    const std::vector<std::string> rows = Lines(positions.out);
    // Positions have no station line, so one time gives exactly one row per satellite, one line
    // fewer than the dump.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(Fields(rows.back()).at(1), "SAT-99999");
}

TEST_F(CalcCatalogue, NamesAndNineDigitCatalogNumbersArePrintedWhole) {
    // The longest name a record keeps, with a nine-digit catalog number, in a low orbit that
    // passes over the station every few hours.
    std::string name = "WHOLE-NAME-";
    // The letters change with the position, so a shortened or shifted name cannot compare equal.
    // The loop leaves room for the closing Z and for the terminating zero.
    while (name.size() < static_cast<std::size_t>(kSatNameSize - 2))
        name += static_cast<char>('A' + name.size() % 26);
    name += 'Z';
    ASSERT_EQ(name.size(), static_cast<std::size_t>(kSatNameSize - 1));
    WriteTextFile(dir + "/pelik.sat", "Satellite: " + name +
                                          "\nCatalog number: 987654321\nEpoch time: 26350.0\n"
                                          "Mean motion: 15.2\nInclination: 97.5\n"
                                          "Eccentricity: 0.001\n\n");
    const CalcRun dump = RunCalc(dir, {"--dump"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const std::vector<std::string> lines = Lines(dump.out);
    ASSERT_EQ(lines.size(), 2u) << dump.out;
    EXPECT_EQ(Fields(lines[1]).at(1), name);
    EXPECT_EQ(Fields(lines[1]).at(2), "987654321");

    const CalcRun positions = RunCalc(dir, {"1797800000", "1797800010"});
    ASSERT_EQ(positions.status, 0) << positions.err;
    for (const std::string& line : Lines(positions.out))
        EXPECT_EQ(Fields(line).at(1), name) << line;

    const CalcRun passes = RunCalc(dir, {"--passes", "1797800000"});
    ASSERT_EQ(passes.status, 0) << passes.err;
    // Without this check an empty output would pass the loop below unnoticed.
    ASSERT_FALSE(Lines(passes.out).empty()) << "a day of a low polar orbit has passes";
    // A pass line begins with the name, while dump and position lines have it in their second
    // field.
    for (const std::string& line : Lines(passes.out))
        EXPECT_EQ(Fields(line).at(0), name) << line;
}

TEST_F(CalcCatalogue, PassesOnManyThreadsAreThoseOfOne) {
    WriteTextFile(dir + "/sets.tle", MakeTwoLineSets(400));
    for (const char* model : {"sgp4", "kepler"}) {
        const std::vector<std::string> common = {"--sat",  "sets.tle", "--model",
                                                 model,    "--passes", "2026-12-20T00:00:00Z"};
        // The list is taken by value, so putting the common arguments in front leaves the caller's
        // list alone.
        auto run = [&](std::vector<std::string> more) {
            more.insert(more.begin(), common.begin(), common.end());
            return RunCalc(dir, more);
        };
        const CalcRun one = run({"--threads", "1"});
        ASSERT_EQ(one.status, 0) << model << ": " << one.err;
        EXPECT_EQ(one.err, "") << model;
        const std::vector<std::string> lines = Lines(one.out);
        ASSERT_GT(lines.size(), 1000u) << model << ": a day of 400 satellites over the station";
        // Lower than every real time, so the first line passes the order check. Equal AOS times
        // are allowed.
        double aos = -1e300;
        for (const std::string& line : lines) {
            const std::vector<std::string> fields = Fields(line);
            ASSERT_EQ(fields.size(), 8u) << line;
            const double next = std::strtod(fields[1].c_str(), nullptr);
            EXPECT_LE(aos, next) << model << ": in AOS order: " << line;
            aos = next;
        }
        // Both spellings of the option are used, and 400 satellites do not divide evenly among 7
        // threads. The empty list leaves the option out.
        for (const std::vector<std::string>& threads :
             {std::vector<std::string>{"--threads", "2"}, {"--threads=7"}, {"--threads", "64"},
              {}}) {
            const CalcRun many = run(threads);
            ASSERT_EQ(many.status, 0) << model << ": " << many.err;
            // Compared as a truth value, so a mismatch does not print two outputs of over a
            // thousand lines each. Passes with equal AOS must also keep their order.
            EXPECT_TRUE(many.out == one.out)
                << model << " " << (threads.empty() ? "a thread per processor" : threads.back())
                << ": the same lines, byte for byte, as one thread's";
        }
    }
}

} // namespace
