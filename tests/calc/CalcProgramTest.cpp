// pelik-calc run end to end: what it reads (--dump), the positions of a satellite at a time
// whose values follow by hand from its elements, the Doppler of successive times on the
// example data, and the command-line errors.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "state/AppState.h"

#include "CalcRun.h"

namespace {

// The satellite model's constants.
constexpr double kDegToRad = 0.017453292522222223;
constexpr double kTwoPi = 6.283185308;
constexpr double kPi = 3.141592654;
constexpr double kEarthRadius = 6378.16;                      // km
constexpr double kSecondsPerLightKm = 3.3356404846685625e-06; // s/km

// KNOWN-1 of the fixture: its epoch 26100.0 is 10 April 2026 00:00:00 UTC.
constexpr int32_t kKnownEpoch = 1775779200;

class CalcProgram : public testing::Test {
  protected:
    void TearDown() override { RemoveWorkDirectory(dir); }

    // Runs on a copy of `from` and returns the run.
    CalcRun RunIn(const std::string& from, const std::vector<std::string>& arguments) {
        if (dir.empty()) dir = MakeWorkDirectory(from);
        return RunCalc(dir, arguments);
    }

    std::string dir;
};

struct Position {
    int32_t t;        // s since 1970 UTC
    std::string name; // satellite name
    long orbitNumber; // revolutions
    int phase;        // phase units
    double latitude;  // deg
    double longitude; // deg
    double radius;    // km
    double azimuth;   // deg
    double elevation; // deg
    double range;     // km
    double doppler;   // kHz
};

std::vector<Position> ReadPositions(const std::string& out) {
    std::vector<Position> positions;
    for (const std::string& line : Lines(out)) {
        const std::vector<std::string> f = Fields(line);
        EXPECT_EQ(f.size(), 11u) << line;
        if (f.size() != 11) continue;
        positions.push_back(
            {static_cast<int32_t>(std::atol(f[0].c_str())), f[1], std::atol(f[2].c_str()),
             std::atoi(f[3].c_str()), std::atof(f[4].c_str()), std::atof(f[5].c_str()),
             std::atof(f[6].c_str()), std::atof(f[7].c_str()), std::atof(f[8].c_str()),
             std::atof(f[9].c_str()), std::atof(f[10].c_str())});
    }
    return positions;
}

TEST_F(CalcProgram, DumpShowsWhatWasRead) {
    const CalcRun run = RunIn(CALC_TEST_DATA, {"--dump"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Angles as stored, in radians: degrees times 0.017453292522222223. DEMO-2's name loses
    // its blanks, its catalog number keeps its zeros as text, its maximum phase comes from
    // the mode file; the "Off" range runs through the end of the orbit.
    EXPECT_EQ(run.out,
              "station\tTESTQTH\t50.5\t14.25\t300\n"
              "sat\tKNOWN-1\t12345\t7\t500\t1775779200\t0.78539816350000002\t1.7453292522222223"
              "\t0.10000000000000001\t0\t0\t12\t0\t0\t256\t0\n"
              "sat\tDEMO-2\t00042\t88\t31234\t1775714400\t1.7139133256822223\t0.35779249670555557"
              "\t0.0011999999999999999\t2.0943951026666667\t4.1887902053333335\t14.5"
              "\t2.5000000000000001e-05\t7100.5\t100\t2\n"
              "mode\tV\t10\t60\t145.90000000000001\t435.10000000000002\t1\n"
              "mode\tOff\t61\t9\t0\t0\t3\n");
}

TEST_F(CalcProgram, MissingDefaultModeAndStationFilesAreNoError) {
    dir = MakeWorkDirectory(CALC_TEST_DATA);
    std::remove((dir + "/pelik.mod").c_str());
    std::remove((dir + "/pelik.qth").c_str());
    const CalcRun run = RunIn(CALC_TEST_DATA, {"--dump"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "station\t\t0\t0\t0") << "no station: all zero, empty name";
    EXPECT_EQ(Fields(lines[2]).at(14), "256") << "DEMO-2 keeps the default maximum phase";
    EXPECT_EQ(Fields(lines[2]).at(15), "0") << "and has no modes";
}

TEST_F(CalcProgram, AStationThatDoesNotReadIsAnErrorNotZeroZero) {
    // Each of these once gave figures for a station at 0/0 (or at 16 degrees east for the
    // hexadecimal longitude) with status 0.
    dir = MakeWorkDirectory(CALC_TEST_DATA);
    const struct {
        const char* content;
        const char* message;
    } rows[] = {
        {"HILLTOP 16,6 49,1 237\n", ", line 1: the longitude \"16,6\" is not a number"},
        {"# no height\nHILLTOP 16.6 49.1\n",
         ", line 2: the height is missing (a station line is NAME longitude latitude height)"},
        {"HILLTOP abc 49.1 237\n", ", line 1: the longitude \"abc\" is not a number"},
        {"HILLTOP 16.6 95 237\n", ", line 1: the latitude 95 is outside -90 to 90"},
        {"HILLTOP 400 49.1 237\n", ", line 1: the longitude 400 is outside -180 to 360"},
        {"HILLTOP 16.6 49.1 -99,999,999\n", ", line 1: the height \"-99,999,999\" is not a number"},
        {"HILLTOP 16.6 49.1 -99999999\n",
         ", line 1: the height -99999999 is outside -500 to 10000"},
        {"HILLTOP 0x10 49.1 237\n", ", line 1: the longitude \"0x10\" is not a number"},
        {"# nothing but a comment\n",
         ": there is no station line (NAME longitude latitude height) in it"},
    };
    for (const auto& row : rows) {
        WriteTextFile(dir + "/bad.qth", row.content);
        const CalcRun run = RunIn(CALC_TEST_DATA, {"--qth", "bad.qth", "0"});
        EXPECT_EQ(run.status, 2) << row.content;
        EXPECT_EQ(run.out, "") << row.content;
        EXPECT_EQ(run.err, std::string("pelik-calc: cannot read the station file 'bad.qth'") +
                               row.message + "\n");
        // The working directory's own file may be missing, but not wrong.
        WriteTextFile(dir + "/pelik.qth", row.content);
        const CalcRun byDefault = RunIn(CALC_TEST_DATA, {"0"});
        const bool empty = std::string(row.content).rfind("#", 0) == 0 &&
                           std::string(row.content).find("HILLTOP") == std::string::npos;
        EXPECT_EQ(byDefault.status, empty ? 0 : 2) << row.content;
    }
    WriteTextFile(dir + "/good.qth", "HILLTOP 350 49.1951 237\n");
    const CalcRun run = RunIn(CALC_TEST_DATA, {"--qth", "good.qth", "--dump"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).at(0), "station\tHILLTOP\t49.195099999999996\t-10\t237")
        << "350 degrees east is 10 west";
}

TEST_F(CalcProgram, DumpShowsACatalogNumberOfSixDigitsWhole) {
    dir = MakeWorkDirectory(CALC_TEST_DATA);
    WriteTextFile(dir + "/big.sat", "Satellite: BIG-CAT\nCatalog number: 270002\n"
                                    "Mean motion: 15\nEpoch time: 26120.5\n\n");
    const CalcRun run = RunIn(CALC_TEST_DATA, {"--dump", "--sat", "big.sat"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(Fields(lines[1]).at(2), "270002");
}

TEST_F(CalcProgram, FilesThatGiveNothingAreErrors) {
    // A file named on the command line that cannot be read, and an element file without a
    // satellite, would give figures for a station at 0/0/0 or no figures at all: each is
    // named on standard error with status 2, and nothing is printed.
    dir = MakeWorkDirectory(CALC_TEST_DATA);
    WriteTextFile(dir + "/empty.sat", "");
    WriteTextFile(dir + "/comments.sat", "; no satellite here\n\n");
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(truncate((dir + "/huge.sat").c_str(), 0), -1) << "not there yet";
    WriteTextFile(dir + "/huge.sat", "");
    ASSERT_EQ(truncate((dir + "/huge.sat").c_str(), 133L * 1024 * 1024), 0); // sparse
    const struct {
        std::vector<std::string> arguments;
        const char* message;
        const char* why;
    } rows[] = {
        {{"--qth", "none.qth"}, "cannot read the station file 'none.qth'", "a missing --qth"},
        {{"--mod", "none.mod"}, "cannot read the mode file 'none.mod'", "a missing --mod"},
        {{"--qth", "pipe"}, "cannot read the station file 'pipe'", "a FIFO, read without waiting"},
        {{"--mod", "."}, "cannot read the mode file '.'", "a directory"},
        {{"--sat", "pipe"},
         "cannot read the element file 'pipe': it is not a regular file",
         "a FIFO as element file"},
        {{"--sat", "/dev/zero"},
         "cannot read the element file '/dev/zero': it is not a regular file",
         "an endless device"},
        {{"--sat", "huge.sat"},
         "the element file 'huge.sat' is too large: a satellite file holds at most 128 MB",
         "133 MB"},
        {{"--sat", "empty.sat"}, "the element file 'empty.sat' gives no satellites", "empty"},
        {{"--sat", "comments.sat"},
         "the element file 'comments.sat' gives no satellites",
         "a file without a satellite block"},
    };
    alarm(20); // a reader that waits on the FIFO fails the test rather than hanging it
    for (const auto& row : rows) {
        std::vector<std::string> arguments = row.arguments;
        arguments.push_back("0");
        const CalcRun run = RunIn(CALC_TEST_DATA, arguments);
        EXPECT_EQ(run.status, 2) << row.why;
        EXPECT_EQ(run.out, "") << row.why;
        EXPECT_EQ(run.err, std::string("pelik-calc: ") + row.message + "\n") << row.why;
    }
    alarm(0);
}

// Greenwich sidereal angle, radians, as the propagation takes it.
double SiderealAngle(int32_t t) {
    return kTwoPi * (static_cast<double>(t) / 86400 * 1.0027379093 + 0.27601916);
}

// An angle in radians brought into the range above -pi and up to pi by whole turns, taken
// at once (fmod is exact) rather than one by one, which would add up rounding errors.
double Normalized(double angle) {
    angle = std::fmod(angle, kTwoPi);
    if (angle > kPi) angle -= kTwoPi;
    if (angle <= -kPi) angle += kTwoPi;
    return angle;
}

TEST_F(CalcProgram, PositionAtTheEpochFollowsFromTheElements) {
    // At its epoch KNOWN-1 (mean anomaly 0, argument of perigee 0) stands at perigee over its
    // ascending node: latitude 0, longitude the node minus the sidereal angle, radius
    // a (1 - e) with a from its mean motion. A station 10 degrees east of that point on the
    // equator sees it due west.
    const double longitude = Normalized(100 * kDegToRad - SiderealAngle(kKnownEpoch)) / kDegToRad;
    const double axis = 331.25 * std::exp(2.0 / 3.0 * std::log(1440.0 / 12.0)); // km
    const double radius = axis * (1 - 0.1);
    dir = MakeWorkDirectory(CALC_TEST_DATA);
    char qth[80];
    std::snprintf(qth, sizeof qth, "EAST %.12f 0 0\r\n", longitude + 10);
    WriteTextFile(dir + "/east.qth", qth);
    const CalcRun run = RunCalc(dir, {"--qth", "east.qth", std::to_string(kKnownEpoch)});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Position> positions = ReadPositions(run.out);
    ASSERT_EQ(positions.size(), 2u) << run.out;
    const Position& p = positions[0];
    EXPECT_EQ(p.t, kKnownEpoch);
    EXPECT_EQ(p.name, "KNOWN-1");
    EXPECT_EQ(p.orbitNumber, 500) << "the epoch revolution at mean anomaly 0";
    EXPECT_EQ(p.phase, 0) << "phase 0 at perigee";
    EXPECT_NEAR(p.latitude, 0, 1e-9);
    EXPECT_NEAR(p.longitude, longitude, 1e-9);
    EXPECT_NEAR(p.radius, radius, 1e-6);
    EXPECT_NEAR(p.azimuth, 270, 1e-6) << "due west of an equatorial station";
    const double c = 10 * kDegToRad; // the great-circle angle to the station
    EXPECT_NEAR(p.elevation,
                std::atan((radius * std::cos(c) - kEarthRadius) / (radius * std::sin(c))) /
                    kDegToRad,
                1e-6);
    EXPECT_NEAR(p.range,
                std::sqrt(radius * radius - 2 * radius * kEarthRadius * std::cos(c) +
                          kEarthRadius * kEarthRadius),
                1e-6);
    EXPECT_EQ(p.doppler, 0) << "no Doppler at a satellite's first update";
    EXPECT_EQ(positions[1].name, "DEMO-2");
}

// The Doppler reference of a satellite at a phase: its first matching mode, else --rx.
double ReferenceFrequency(const std::vector<std::vector<std::string>>& modes, int phase,
                          int maxPhase, double rx) {
    for (const std::vector<std::string>& mode : modes) {
        const int from = std::atoi(mode[2].c_str());
        const int to = std::atoi(mode[3].c_str());
        const bool inside = from <= to ? from <= phase && phase <= to
                                       : (phase >= from && phase < maxPhase) || phase <= to;
        if (!inside) continue;
        const double up = std::atof(mode[4].c_str());
        const double down = std::atof(mode[5].c_str());
        // An inverting transponder's echo moves by (downlink - uplink) v/c, signed.
        return mode[6] == "1" ? down - up : up + down;
    }
    return rx;
}

TEST_F(CalcProgram, DopplerOfTheSecondTimeIsTheMeanRangeRate) {
    // On the example data, every satellite's Doppler at the second time is the reference
    // frequency times the range rate between the two times: the active mode's sum, or its
    // difference for an "R" mode, 0 in an "Off" range, the receive frequency without a mode.
    const std::string t1 = "2026-12-20T03:00:00Z";
    const std::string t2 = "2026-12-20T03:00:20Z";
    const CalcRun dump = RunIn(PELIK_EXAMPLES, {"--dump", "--rx", "437.5"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const CalcRun run = RunCalc(dir, {"--rx", "437.5", t1, t2});
    ASSERT_EQ(run.status, 0) << run.err;

    std::vector<std::vector<std::vector<std::string>>> modes;
    std::vector<int> maxPhases;
    for (const std::string& line : Lines(dump.out)) {
        const std::vector<std::string> f = Fields(line);
        if (f[0] == "sat") {
            modes.emplace_back();
            maxPhases.push_back(std::atoi(f.at(14).c_str()));
        }
        if (f[0] == "mode") modes.back().push_back(f);
    }
    const std::vector<Position> positions = ReadPositions(run.out);
    const std::size_t count = modes.size();
    ASSERT_GE(count, 5u);
    ASSERT_EQ(positions.size(), 2 * count) << "one line per satellite and time";
    int kinds = 0; // which kinds of reference this data reached
    for (std::size_t i = 0; i < count; ++i) {
        const Position& first = positions[i];
        const Position& second = positions[count + i];
        SCOPED_TRACE(second.name);
        EXPECT_EQ(first.name, second.name) << "the same order at every time";
        EXPECT_EQ(first.t, 1797735600);
        EXPECT_EQ(second.t, 1797735620);
        EXPECT_EQ(first.doppler, 0) << "first update";
        const double f = ReferenceFrequency(modes[i], second.phase, maxPhases[i], 437.5);
        kinds |= modes[i].empty() ? 1 : f == 0 ? 2 : 4;
        const double rate = (first.range - second.range) * 1000 / 20; // m/s, approaching
        EXPECT_NEAR(second.doppler, f * rate * kSecondsPerLightKm, 1e-9 + 1e-9 * std::fabs(f));
        EXPECT_GE(second.phase, 0);
        EXPECT_LT(second.phase, maxPhases[i]);
        EXPECT_GT(second.longitude, -180);
        EXPECT_LE(second.longitude, 180);
        EXPECT_GE(second.azimuth, 0);
        EXPECT_LE(second.azimuth, 360);
        EXPECT_GT(second.radius, kEarthRadius) << "every example satellite is above the Earth";
    }
    EXPECT_EQ(kinds, 7) << "the examples show a mode, an Off range and the receive frequency";
}

TEST_F(CalcProgram, NoTimeMeansNow) {
    const auto before = static_cast<long>(std::time(nullptr));
    const CalcRun run = RunIn(PELIK_EXAMPLES, {});
    const auto after = static_cast<long>(std::time(nullptr));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Position> positions = ReadPositions(run.out);
    ASSERT_FALSE(positions.empty());
    for (const Position& p : positions) {
        EXPECT_GE(p.t, before);
        EXPECT_LE(p.t, after);
    }
}

// A hand-edited pelik.sat whose last block has no empty line after it loses no satellite.
TEST_F(CalcProgram, TheLastBlockWithoutItsEmptyLineIsDumped) {
    const CalcRun whole = RunIn(PELIK_EXAMPLES, {"--dump"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    std::string text = ReadTextFile(dir + "/pelik.sat");
    ASSERT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
    for (std::size_t cut : {2u, 4u}) {
        WriteTextFile(dir + "/pelik.sat", text.substr(0, text.size() - cut));
        const CalcRun run = RunCalc(dir, {"--dump"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, whole.out) << cut << " bytes cut";
    }
}

// The example two-line file: placed by SGP4/SDP4, or with --model kepler exactly as the element
// file ELCONV writes from it; --dump names each satellite's model.
TEST_F(CalcProgram, TwoLineFilesByEitherModel) {
    dir = MakeWorkDirectory(PELIK_EXAMPLES);
    const std::string convert = "cd '" + dir + "' && '" ELCONV_PROGRAM "' > /dev/null";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    const std::vector<std::string> times = {"1797400000", "1797400005", "1797900000"};
    auto run = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), times.begin(), times.end());
        const CalcRun r = RunCalc(dir, arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.out;
    };
    const std::string converted = run({"--sat", "kepler.dat"});
    EXPECT_EQ(run({"--sat", "nasa.dat", "--model", "kepler"}), converted);

    const std::vector<Position> kepler = ReadPositions(converted);
    const std::vector<Position> sgp4 = ReadPositions(run({"--sat", "nasa.dat"}));
    ASSERT_EQ(sgp4.size(), kepler.size());
    for (size_t i = 0; i < sgp4.size(); ++i) {
        EXPECT_EQ(sgp4[i].name, kepler[i].name);
        EXPECT_EQ(sgp4[i].orbitNumber, kepler[i].orbitNumber) << "counted alike";
        EXPECT_EQ(sgp4[i].phase, kepler[i].phase) << "counted alike";
        EXPECT_NE(sgp4[i].latitude, kepler[i].latitude) << "but placed by another model";
        EXPECT_TRUE(std::isfinite(sgp4[i].latitude)) << sgp4[i].name;
    }

    for (const char* model : {"sgp4", "kepler"}) {
        const CalcRun dump = RunCalc(dir, {"--sat", "nasa.dat", "--model", model, "--dump"});
        const std::vector<std::string> lines = Lines(dump.out);
        int satellites = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("sat\t", 0) != 0) continue;
            ++satellites;
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1], std::string("model\t") + model);
        }
        EXPECT_EQ(satellites, 6);
    }
    const CalcRun dump = RunCalc(dir, {"--sat", "kepler.dat", "--dump"});
    EXPECT_EQ(dump.out.find("model\t"), std::string::npos) << "an element file's dump is as before";
}

TEST_F(CalcProgram, HelpPrintsTheUsage) {
    const CalcRun run = RunIn(CALC_TEST_DATA, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: pelik-calc [--sat FILE]", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(CalcProgram, UnusableCommandLinesGiveStatusTwo) {
    const struct {
        std::vector<std::string> arguments;
        const char* messagePart;
    } rows[] = {
        {{"--sat", "missing.sat"}, "cannot read the element file 'missing.sat'"},
        {{"--sat", "."}, "cannot read the element file '.'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--qth"}, "'--qth' needs a value"},
        {{"--rx", "fast"}, "receive frequency 'fast'"},
        {{"--rx", "1.7e308"}, "receive frequency '1.7e308'"},
        {{"1797735600", "tomorrow"}, "the time 'tomorrow' does not read"},
        {{"2026-02-30T00:00:00Z"}, "the time '2026-02-30T00:00:00Z' does not read"},
        {{"--passes", "--days", "11.5x"}, "number of days '11.5x'"},
        {{"--passes", "--min-elevation", "95"}, "minimum elevation '95'"},
    };
    dir = MakeWorkDirectory(CALC_TEST_DATA);
    for (const auto& row : rows) {
        const CalcRun run = RunCalc(dir, row.arguments);
        EXPECT_EQ(run.status, 2) << row.messagePart;
        EXPECT_EQ(run.out, "") << row.messagePart << ": nothing on standard output";
        EXPECT_NE(run.err.find(row.messagePart), std::string::npos) << run.err;
    }
}

// A pass line of --passes.
struct PrintedPass {
    std::string name;
    double aos, aosAzimuth, culmination, maxElevation, culminationAzimuth, los, losAzimuth;
};

std::vector<PrintedPass> ReadPasses(const std::string& out) {
    std::vector<PrintedPass> passes;
    for (const std::string& line : Lines(out)) {
        const std::vector<std::string> f = Fields(line);
        EXPECT_EQ(f.size(), 8u) << line;
        if (f.size() != 8) continue;
        passes.push_back({f[0], std::strtod(f[1].c_str(), nullptr),
                          std::strtod(f[2].c_str(), nullptr), std::strtod(f[3].c_str(), nullptr),
                          std::strtod(f[4].c_str(), nullptr), std::strtod(f[5].c_str(), nullptr),
                          std::strtod(f[6].c_str(), nullptr), std::strtod(f[7].c_str(), nullptr)});
    }
    return passes;
}

// The elevation of `name` at `t` as the position output gives it.
double ElevationAt(const std::string& dir, const std::string& name, double t) {
    char time[32];
    std::snprintf(time, sizeof time, "%.0f", std::round(t));
    for (const std::string& line : Lines(RunCalc(dir, {time}).out)) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() == 11 && f[1] == name) return std::strtod(f[8].c_str(), nullptr);
    }
    return NAN;
}

TEST_F(CalcProgram, PassesOfTheExamplesInAosOrder) {
    const int32_t start = 1797724800; // 2026-12-20T00:00:00Z, days after the examples' epochs
    const CalcRun passes = RunIn(PELIK_EXAMPLES, {"--passes", "--days", "2", "--min-elevation", "5",
                                                  "2026-12-20T00:00:00Z"});
    ASSERT_EQ(passes.status, 0) << passes.err;
    std::vector<PrintedPass> list = ReadPasses(passes.out);
    ASSERT_GE(list.size(), 10u) << "the low examples come over the station several times a day";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PrintedPass& p = list[i];
        if (i > 0) {
            EXPECT_LE(list[i - 1].aos, p.aos) << "sorted by AOS";
        }
        EXPECT_LE(p.aos, p.culmination) << p.name;
        EXPECT_LE(p.culmination, p.los) << p.name;
        EXPECT_GE(p.maxElevation, 5) << p.name;
        EXPECT_GT(p.los, start) << p.name << ": above the minimum within the window";
        EXPECT_LT(p.aos, start + 2 * 86400) << p.name;
        for (double azimuth : {p.aosAzimuth, p.culminationAzimuth, p.losAzimuth}) {
            EXPECT_GE(azimuth, 0) << p.name;
            EXPECT_LE(azimuth, 360) << p.name;
        }
        if (std::find(names.begin(), names.end(), p.name) == names.end()) names.push_back(p.name);
    }
    EXPECT_GE(names.size(), 3u) << "passes of several satellites merged";
    // The positions output agrees: above the minimum at the culmination's whole second, below
    // it a minute before the AOS.
    const PrintedPass& first = list[list.size() / 2];
    EXPECT_NEAR(ElevationAt(dir, first.name, first.culmination), first.maxElevation, 0.5);
    EXPECT_LT(ElevationAt(dir, first.name, first.aos - 60), 5);
}

TEST_F(CalcProgram, PassesOfASatelliteAlwaysInViewSpanTheWindow) {
    // A geostationary satellite on the station's meridian (50.5 N, 14.25 E), its elements
    // chosen so that its point lies at 14.25 E at the epoch, 10 April 2026 00:00:00 UTC.
    dir = MakeWorkDirectory(CALC_TEST_DATA);
    const std::string sat = "Satellite:      GEO-1\n"
                            "Catalog number: 99001\n"
                            "Epoch time:     26100.00000000\n"
                            "Element set:    1\n"
                            "Inclination:    0.0500 deg\n"
                            "RA of node:     RAAN deg\n"
                            "Eccentricity:   0.0001000\n"
                            "Arg of perigee: 0.0000 deg\n"
                            "Mean anomaly:   0.0000 deg\n"
                            "Mean motion:    1.00273791 rev/day\n"
                            "Decay rate:     0.00000000e+00 rev/day^2\n"
                            "Epoch rev:      100\n\n";
    std::string zero = sat;
    zero.replace(zero.find("RAAN"), 4, "0.0000");
    WriteTextFile(dir + "/pelik.sat", zero);
    const std::vector<std::string> f = Fields(Lines(RunCalc(dir, {"1775779200"}).out).at(0));
    ASSERT_EQ(f.size(), 11u);
    double raan = 14.25 - std::strtod(f[5].c_str(), nullptr); // deg, moves the point onto 14.25
    if (raan < 0) raan += 360;
    char raanText[32];
    std::snprintf(raanText, sizeof raanText, "%.4f", raan);
    std::string placed = sat;
    placed.replace(placed.find("RAAN"), 4, raanText);
    WriteTextFile(dir + "/pelik.sat", placed);

    const CalcRun run = RunCalc(dir, {"--passes", "--days", "3", "1775779200"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<PrintedPass> list = ReadPasses(run.out);
    ASSERT_EQ(list.size(), 1u) << run.out;
    EXPECT_EQ(list[0].name, "GEO-1");
    EXPECT_EQ(list[0].aos, 1775779200) << "the window's start";
    EXPECT_EQ(list[0].los, 1775779200 + 3 * 86400) << "the window's end";
    EXPECT_NEAR(list[0].maxElevation, 32.2, 0.3) << "deg, a geostationary point from 50.5 N";
}

} // namespace
