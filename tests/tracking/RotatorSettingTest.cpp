// The "Rotator" setting: parsing its value, and what opening each interface answers when it
// cannot be had.
#include "tracking/RotatorSetting.h"
#include "support/TempFiles.h"
#include "tracking/RotatorPort.h"

#include "PeerHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// One input and what must come of parsing it. When ok is false only the rejection and its message
// are checked, so the columns after it are filler. When ok is true every one of them counts,
// including those the kind has no use for.
struct SettingRow {
    const char* value; // nullptr: the key is absent
    bool ok;
    RotatorKind kind;
    const char* device;
    const char* host;
    uint16_t port;
    const char* why;
};

// A row that is turned down must also say so with a message starting "bad syntax", and an accepted
// row must leave the message empty, so a caller can rely on either sign.
TEST(RotatorSettingParse, Values) {
    using K = RotatorKind;
    // The refused ports cover different slips: 65536 cut to 16 bits would become 0, 99999999999
    // does not fit 32 bits either, and "45x" starts with a usable number, so the whole text after
    // the colon has to be a number from 1 to 65535.
    const SettingRow rows[] = {
        {nullptr, true, K::NONE, "", "", 0, "absent means none"},
        {"", true, K::NONE, "", "", 0, "empty means none"},
        {"none", true, K::NONE, "", "", 0, "none"},
        {"  sim\t", true, K::SIM, "", "", 0, "blanks around are ignored"},
        {"sim", true, K::SIM, "", "", 0, "the simulated interface"},
        {"ppdev:/dev/parport0", true, K::PPDEV, "/dev/parport0", "", 0, "a ppdev port"},
        {"ppdev:/dev/parports/1", true, K::PPDEV, "/dev/parports/1", "", 0, "devfs-style path"},
        {"rotctld:localhost", true, K::ROTCTLD, "", "localhost", 4533, "default port"},
        {"rotctld:127.0.0.1:4533", true, K::ROTCTLD, "", "127.0.0.1", 4533, "address and port"},
        {"rotctld:rot-1.example.org:1", true, K::ROTCTLD, "", "rot-1.example.org", 1, "name"},
        {"rotctld:[::1]:4600", true, K::ROTCTLD, "", "::1", 4600, "IPv6 in brackets"},
        {"rotctld:[::1]", true, K::ROTCTLD, "", "::1", 4533, "IPv6, default port"},
        {"rotctld:host:65535", true, K::ROTCTLD, "", "host", 65535, "the highest port"},
        {"Sim", false, K::NONE, "", "", 0, "words are lower case"},
        {"simulated", false, K::NONE, "", "", 0, "unknown word"},
        {"ppdev:", false, K::NONE, "", "", 0, "no device"},
        {"ppdev", false, K::NONE, "", "", 0, "no colon, no device"},
        {"rotctld", false, K::NONE, "", "", 0, "no host"},
        {"rotctld:", false, K::NONE, "", "", 0, "empty host"},
        {"rotctld::4533", false, K::NONE, "", "", 0, "empty host before the port"},
        {"rotctld:localhost:", false, K::NONE, "", "", 0, "empty port"},
        {"rotctld:localhost:0", false, K::NONE, "", "", 0, "port 0"},
        {"rotctld:localhost:65536", false, K::NONE, "", "", 0, "port too large"},
        {"rotctld:localhost:99999999999", false, K::NONE, "", "", 0, "port far too large"},
        {"rotctld:localhost:-1", false, K::NONE, "", "", 0, "negative port"},
        {"rotctld:localhost:45x", false, K::NONE, "", "", 0, "port not a number"},
        {"rotctld:a:1:2", false, K::NONE, "", "", 0, "two colons"},
        {"rotctld:::1", false, K::NONE, "", "", 0, "IPv6 without brackets"},
        {"rotctld:[::1", false, K::NONE, "", "", 0, "no closing bracket"},
        {"rotctld:[::1]4533", false, K::NONE, "", "", 0, "no colon after the bracket"},
        {"rotctld:[]", false, K::NONE, "", "", 0, "empty brackets"},
        {"rotctld:ho st", false, K::NONE, "", "", 0, "blank in the host"},
        {"rotctld:host;rm -rf", false, K::NONE, "", "", 0, "shell text in the host"},
    };
    for (const SettingRow& row : rows) {
        // A std::string must not be built from a null pointer, so the absent key gets a label of
        // its own for the messages.
        const std::string shown = row.value ? row.value : "(absent)";
        // The raw pointer goes in, not the label, so that the parser itself meets the null of an
        // absent key.
        const RotatorSetting setting = ParseRotatorSetting(row.value);
        ASSERT_EQ(setting.ok, row.ok) << shown << ": " << row.why << " (" << setting.error << ")";
        if (!row.ok) {
            // rfind with start position 0 can match only at the beginning, so this is a prefix
            // test; what follows the prefix is left free.
            EXPECT_EQ(setting.error.rfind("bad syntax", 0), 0u) << shown << ": " << setting.error;
            continue;
        }
        EXPECT_TRUE(setting.error.empty()) << shown;
        EXPECT_EQ(setting.config.kind, row.kind) << shown << ": " << row.why;
        EXPECT_EQ(setting.config.device, row.device) << shown << ": " << row.why;
        EXPECT_EQ(setting.config.host, row.host) << shown << ": " << row.why;
        // A rotctld value without a port must come out as 4533, while the kinds that use no port
        // must leave 0 here.
        EXPECT_EQ(setting.config.port, row.port) << shown << ": " << row.why;
    }
}

// Opens a value that parses but whose interface cannot be had, and returns the reason given. The
// parse is checked first, so that a syntax error is not mistaken for a failed open. EXPECT is used
// because the ASSERT macros return without a value and so do not compile in a function that
// returns a string.
std::string OpenFails(const char* value) {
    const RotatorSetting setting = ParseRotatorSetting(value);
    EXPECT_TRUE(setting.ok) << value;
    std::string reason;
    const Rotator rotator = OpenRotator(setting.config, nullptr, &reason);
    EXPECT_EQ(rotator.backend, nullptr) << value;
    return reason;
}

// For "none" a null backend is the proper result, so only the empty reason tells it from a failed
// open. For "sim" a backend must be there.
TEST(RotatorSettingOpen, NoneAndSimOpen) {
    std::string reason;
    EXPECT_EQ(OpenRotator(ParseRotatorSetting("none").config, nullptr, &reason).backend, nullptr);
    EXPECT_TRUE(reason.empty());
    const Rotator sim = OpenRotator(ParseRotatorSetting("sim").config, nullptr, &reason);
    // Fatal, so a null backend is never put to use below.
    ASSERT_NE(sim.backend, nullptr) << reason;
    UseRotator(sim);
    // The status call takes no rotator: it reports on the one UseRotator has just put in place. A
    // mismatch does not end the test, so the shutdown still runs and later tests do not inherit
    // the simulated rotator.
    EXPECT_STREQ(AntennaStatusText(), "Az: Ready\nEl: Ready");
    ShutdownRotator();
}

// Three ways to fail: a path that does not exist, a character device of another sort, and a plain
// file. The last two do exist, so the answer has to come from what they are.
TEST(RotatorSettingOpen, PpdevReasons) {
    EXPECT_EQ(OpenFails("ppdev:/dev/parport-that-is-not-there"), "no such device");
    EXPECT_EQ(OpenFails("ppdev:/dev/null"), "not a printer port");

    const TempDirectory directory("pelik-ppdev");
    ASSERT_FALSE(directory.path().empty());
    const std::string file = directory.File("parport0");
    // An empty plain file named like a real port, so the name alone must not pass. Mode 0600 gives
    // its owner reading and writing, which keeps a refused permission from being the reason
    // instead.
    const int fd = open(file.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(OpenFails(("ppdev:" + file).c_str()), "not a printer port");
}

// The reach settings: absent means the defaults; a value that cannot be used names its key.
TEST(RotatorLimitsParse, Values) {
    // A null pointer is an absent key. The four numbers are compared only where ok is true; in the
    // refused rows they are filler.
    const struct {
        const char *azimuth, *elevation, *threshold;
        bool ok;
        double low, high, top, step;
        const char* why;
    } rows[] = {
        {nullptr, nullptr, nullptr, true, 0, 360, 90, 1, "all absent: the defaults"},
        {"", " ", "", true, 0, 360, 90, 1, "empty: the defaults"},
        {"-180-180", "180", "0.5", true, -180, 180, 180, 0.5, "stops at north, over the zenith"},
        {" 0-450 ", "90", "2", true, 0, 450, 90, 2, "an overlap rotator, blanks around"},
        {"-90.5-270", nullptr, "30", true, -90.5, 270, 90, 30, "fractions, the largest step"},
        {"360-0", nullptr, nullptr, false, 0, 0, 0, 0, "the stops the wrong way round"},
        {"0-0", nullptr, nullptr, false, 0, 0, 0, 0, "no range"},
        {"0-1000", nullptr, nullptr, false, 0, 0, 0, 0, "beyond two turns"},
        {"0 to 360", nullptr, nullptr, false, 0, 0, 0, 0, "words"},
        {"360", nullptr, nullptr, false, 0, 0, 0, 0, "one number"},
        {nullptr, "45", nullptr, false, 0, 0, 0, 0, "neither 90 nor 180"},
        {nullptr, "90,0", nullptr, false, 0, 0, 0, 0, "a decimal comma"},
        {nullptr, nullptr, "0", false, 0, 0, 0, 0, "no threshold: every tick would send"},
        {nullptr, nullptr, "45", false, 0, 0, 0, 0, "a threshold beyond any use"},
    };
    for (const auto& row : rows) {
        // Fresh for each row, so a default that was not filled in cannot be hidden by a value from
        // the row before.
        RotatorLimits limits;
        std::string error;
        ASSERT_EQ(ParseRotatorLimits(row.azimuth, row.elevation, row.threshold, &limits, &error),
                  row.ok)
            << row.why << ": " << error;
        if (!row.ok) {
            // Only the start common to the three keys is checked here; one full message is
            // compared after the loop.
            EXPECT_EQ(error.rfind("Rotator", 0), 0u) << row.why << ": " << error;
            continue;
        }
        // Exact comparison of doubles is sound here, because the expected values are whole numbers
        // or halves, which binary holds exactly.
        EXPECT_EQ(limits.azimuthLow, row.low) << row.why;
        EXPECT_EQ(limits.azimuthHigh, row.high) << row.why;
        EXPECT_EQ(limits.topElevation, row.top) << row.why;
        EXPECT_EQ(limits.threshold, row.step) << row.why;
    }
    RotatorLimits limits;
    std::string error;
    // The range is good and the threshold absent, so the elevation is the only thing to complain
    // of. The message must quote both the key and the value as given.
    ParseRotatorLimits("0-360", "45", nullptr, &limits, &error);
    EXPECT_EQ(error, "RotatorElevation=45: expected 90 or 180");
}

// The answer deadline: absent or empty, 1.5 s; from half a second to ten.
TEST(RotatorTimeoutParse, Values) {
    // Both ends, 0.5 and 10, are accepted. "1,5" must not pass as the 1 before its comma, and
    // "nan" needs care because it compares false with either bound.
    const struct {
        const char* value;
        bool ok;
        double seconds;
    } rows[] = {
        {nullptr, true, 1.5}, {"", true, 1.5},   {"3", true, 3},     {" 0.5 ", true, 0.5},
        {"10", true, 10},     {"0.4", false, 0}, {"10.5", false, 0}, {"1,5", false, 0},
        {"nan", false, 0},    {"-2", false, 0},
    };
    for (const auto& row : rows) {
        const std::string shown = row.value ? row.value : "(absent)";
        RotatorLimits limits;
        std::string error;
        ASSERT_EQ(ParseRotatorTimeout(row.value, &limits, &error), row.ok) << shown << error;
        if (row.ok)
            EXPECT_EQ(limits.answerSeconds, row.seconds) << shown;
        else
            EXPECT_EQ(error.rfind("RotatorTimeout=", 0), 0u) << shown << ": " << error;
    }
}

// The park position and how far away a pass is waited for parked.
TEST(RotatorIdleParse, Values) {
    // ok and parks are separate: an absent park position is valid and simply means no parking. The
    // wait is given in minutes and expected in seconds, so "30" becomes 1800 and "1440", the
    // longest, 86400.
    const struct {
        const char *park, *after;
        bool ok, parks;
        double azimuth, elevation;
        int32_t afterS;
        const char* why;
    } rows[] = {
        {nullptr, nullptr, true, false, 0, 0, 900, "absent: no park, 15 minutes"},
        {"", " ", true, false, 0, 0, 900, "empty: likewise"},
        {"180,0", nullptr, true, true, 180, 0, 900, "south at the horizon"},
        {" 90.5 , 45 ", "30", true, true, 90.5, 45, 1800, "blanks and tenths, half an hour"},
        {"0,180", "1", true, true, 0, 180, 60, "over the zenith, a minute"},
        {"360,90", "1440", true, true, 360, 90, 86400, "the ends"},
        {"180", nullptr, false, false, 0, 0, 0, "no elevation"},
        {"180;0", nullptr, false, false, 0, 0, 0, "not a comma"},
        {"-5,0", nullptr, false, false, 0, 0, 0, "below north"},
        {"180,-1", nullptr, false, false, 0, 0, 0, "below the horizon"},
        {"180,181", nullptr, false, false, 0, 0, 0, "past the far horizon"},
        {"a,b", nullptr, false, false, 0, 0, 0, "words"},
        {nullptr, "0", false, false, 0, 0, 0, "no minutes"},
        {nullptr, "1441", false, false, 0, 0, 0, "more than a day"},
        {nullptr, "ten", false, false, 0, 0, 0, "a word"},
    };
    for (const auto& row : rows) {
        RotatorIdle idle;
        std::string error;
        ASSERT_EQ(ParseRotatorIdle(row.park, row.after, &idle, &error), row.ok)
            << row.why << ": " << error;
        if (!row.ok) {
            // Errors about the position and about the wait must both start this way.
            EXPECT_EQ(error.rfind("RotatorPark", 0), 0u) << row.why << ": " << error;
            continue;
        }
        EXPECT_EQ(idle.park, row.parks) << row.why;
        EXPECT_EQ(idle.parkAzimuth, row.azimuth) << row.why;
        EXPECT_EQ(idle.parkElevation, row.elevation) << row.why;
        // Checked without a park position too: the default of 900 s is filled in either way.
        EXPECT_EQ(idle.parkAfterS, row.afterS) << row.why;
    }
}

} // namespace
