// The radio settings and the tuning rule, as numbers: each frequency corrected by itself, the
// uplink the other way, to the hertz; and when a new value is worth sending.
#include "tracking/RadioDial.h"
#include "tracking/RadioTuning.h"
#include "tracking/RadioSetting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Checks, from tables of inputs and expected results, the arithmetic that leads from the settings
// text to the value sent to a radio. The text is parsed into a host, a port and a step; a Doppler
// shift becomes a ratio without a unit; the ratio moves downlink and uplink in opposite
// directions; and the step decides whether a moved value differs enough to be sent. The tests
// share no state, and each row carries a reason that is printed when it fails.
TEST(RadioSettingParse, Values) {
    const struct {
        const char *radio, *step;
        bool ok, none;
        const char* host;
        uint16_t port;
        int64_t stepHz;
        const char* why;
    } rows[] = {
        {nullptr, nullptr, true, true, "", 0, 10, "absent: no radio, the default step"},
        {" none ", "", true, true, "", 0, 10, "none"},
        {"rigctld:localhost", nullptr, true, false, "localhost", 4532, 10, "rigctld's port"},
        {"rigctld:192.168.1.9:4600", "25", true, false, "192.168.1.9", 4600, 25, "both given"},
        {"rigctld:[::1]", "1", true, false, "::1", 4532, 1, "IPv6, the finest step"},
        {"rigctld:", nullptr, false, false, "", 0, 0, "no host"},
        {"rigctld:host:0", nullptr, false, false, "", 0, 0, "port 0"},
        {"rigctld:ho st", nullptr, false, false, "", 0, 0, "a blank in the host"},
        {"rotctld:localhost", nullptr, false, false, "", 0, 0, "a rotator, not a radio"},
        {"hamlib", nullptr, false, false, "", 0, 0, "a word the program does not know"},
        {"none", "0", false, true, "", 0, 0, "a step of nothing: every tick would send"},
        {"none", "10.5", false, true, "", 0, 0, "hertz are whole"},
        {"none", "20000", false, true, "", 0, 0, "a step beyond a passband"},
    };
    for (const auto& row : rows) {
        const RadioSetting setting = ParseRadioSetting(row.radio, row.step);
        // A wrong outcome ends the test, since the other fields would then mean nothing. For a
        // refused row only the presence of an error text is checked; its none, host, port and step
        // columns are not compared.
        ASSERT_EQ(setting.ok, row.ok) << row.why << ": " << setting.error;
        if (!row.ok) {
            EXPECT_FALSE(setting.error.empty()) << row.why;
            continue;
        }
        EXPECT_EQ(setting.none, row.none) << row.why;
        EXPECT_EQ(setting.host, row.host) << row.why;
        // The port matters only when a radio is named; a setting that gives none must yield 4532.
        if (!row.none) {
            EXPECT_EQ(setting.port, row.port) << row.why;
        }
        EXPECT_EQ(setting.stepHz, row.stepHz) << row.why;
    }
    // A bad step is refused even with no radio set, and the message repeats the text as it was
    // given.
    EXPECT_EQ(ParseRadioSetting(nullptr, "abc").error,
              "RadioStep=abc: expected hertz from 1 to 10000");
}

TEST(RadioSettingParse, TheOtherKeys) {
    const struct {
        RadioKeyTexts texts;
        const char* error; // "" when good
        RadioVfo vfo = RadioVfo::SPLIT;
        int64_t cycleMs = 0, timeoutMs = 0, downLo = 0, upLo = 0, offset = 0;
        bool onTx = false;
    } rows[] = {
        {{}, "", RadioVfo::SPLIT, 1000, 1500, 0, 0, 0, false},
        {{"duplex", "200", "3", "116", "0", "-120", "1"}, "", RadioVfo::DUPLEX, 200, 3000,
         116000000, 0, -120, true},
        {{"simplex", "10000", "0.5", nullptr, "1268.0", nullptr, "0"}, "", RadioVfo::SIMPLEX,
         10000, 500, 0, 1268000000, 0, false},
        {{"rx", nullptr, "10", nullptr, nullptr, "1000000", nullptr}, "", RadioVfo::RX, 1000,
         10000, 0, 0, 1000000, false},
        {{"vfob"}, "RadioVfo=vfob: expected split, duplex, simplex or rx"},
        {{nullptr, "100"}, "RadioCycle=100: expected milliseconds from 200 to 10000"},
        {{nullptr, nullptr, "0.4"}, "RadioTimeout=0.4: expected seconds from 0.5 to 10"},
        {{nullptr, nullptr, "11"}, "RadioTimeout=11: expected seconds from 0.5 to 10"},
        {{nullptr, nullptr, nullptr, "-1"}, "RadioDownLO=-1: expected MHz from 0 to 1000000"},
        {{nullptr, nullptr, nullptr, nullptr, nullptr, "2.5"},
         "RadioOffset=2.5: expected hertz from -1000000 to 1000000"},
        {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "yes"},
         "RadioTuneOnTx=yes: expected 0 or 1"},
    };
    for (const auto& row : rows) {
        RadioSetting setting = ParseRadioSetting("rigctld:localhost", nullptr);
        ParseRadioKeys(row.texts, &setting);
        EXPECT_EQ(setting.error, row.error);
        EXPECT_EQ(setting.ok, row.error[0] == '\0') << row.error;
        if (!setting.ok) continue;
        EXPECT_EQ(setting.vfo, row.vfo);
        EXPECT_EQ(setting.cycleMs, row.cycleMs);
        EXPECT_EQ(setting.timeoutMs, row.timeoutMs);
        EXPECT_EQ(setting.downLoHz, row.downLo);
        EXPECT_EQ(setting.upLoHz, row.upLo);
        EXPECT_EQ(setting.offsetHz, row.offset);
        EXPECT_EQ(setting.tuneOnTx, row.onTx);
    }
}

// The dial is the operator's from the first reading beyond the threshold; it is let go after a
// second without change, however long the turning took, and readings within the threshold of
// what was set (a radio's rounding) are no turn.
TEST(RadioDialWatch, TurnHoldsUntilTheDialIsStill) {
    constexpr int64_t kMs = 1000000;
    const struct {
        int64_t atMs, heard;
        DialEvent event;
    } readings[] = {
        {0, 145950015, DialEvent::NONE},     // 15 Hz off: the radio's own rounding
        {500, 145951000, DialEvent::TURNING}, // turned
        {1000, 145953000, DialEvent::TURNING},
        {1500, 145955000, DialEvent::TURNING},
        {2400, 145955000, DialEvent::TURNING}, // still for 0.9 s
        {2500, 145955000, DialEvent::LET_GO},  // and for the whole second
        {3000, 145955000, DialEvent::TURNING}, // against the old setting: a turn again
    };
    DialWatch dial;
    for (const auto& reading : readings)
        EXPECT_EQ(WatchDial(&dial, reading.heard, 145950000, 20, reading.atMs * kMs),
                  reading.event)
            << "at " << reading.atMs << " ms";
    DialWatch fresh;
    EXPECT_EQ(WatchDial(&fresh, 145955000, 0, 20, 0), DialEvent::NONE) << "nothing set yet";
    EXPECT_EQ(WatchDial(&fresh, 145950250, 145950000, 300, 0), DialEvent::NONE)
        << "a channel's threshold";
}

// 7.5 km/s toward the station, about the most a low satellite comes nearer: the ratio is
// 7.5 / 299792.5, and each frequency moves by itself times that.
TEST(RadioTuningRule, EachFrequencyByItsOwnCorrection) {
    const double ratio = 7.5 / 299792.5;
    const struct {
        double downlinkMHz, uplinkMHz, ratio;
        int64_t receiveHz;
        bool transmits;
        int64_t transmitHz;
        const char* why;
    } rows[] = {
        {437.8, 145.99, ratio, 437810953, true, 145986348, "approaching: down higher, up lower"},
        {437.8, 145.99, -ratio, 437789047, true, 145993652, "receding: the other way"},
        {437.8, 145.99, 0, 437800000, true, 145990000, "no motion: the dial values"},
        {145.9, 0, ratio, 145903650, false, 0, "no uplink: receive only"},
        {0, 435.35, ratio, 0, true, 435339109, "no downlink: transmit only"},
    };
    for (const auto& row : rows) {
        // 437.8 MHz times 2.50173e-5 is 10952.57 Hz, so receive must round up to 437810953;
        // cutting off the fraction would give 437810952. The uplink goes down by 3652.3 Hz to
        // 145986347.7, rounded to 145986348.
        const RadioTuning tuning = TuneFor(row.downlinkMHz, row.uplinkMHz, row.ratio);
        EXPECT_EQ(tuning.receiveHz, row.receiveHz) << row.why;
        EXPECT_EQ(tuning.transmits, row.transmits) << row.why;
        if (row.transmits) {
            EXPECT_EQ(tuning.transmitHz, row.transmitHz) << row.why;
        }
    }
}

// The program's Doppler is in kHz at a reference frequency: 10.952 kHz at 437.8 + 145.99 MHz
// is the ratio 1.876e-5. Without a reference there is no ratio to take.
TEST(RadioTuningRule, RatioFromTheDopplerShift) {
    // The shift is in kHz and the reference in MHz, so the divisor is 583.79 times 1000.
    EXPECT_NEAR(RangeRateRatio(10.952, 583.79), 10.952 / 583790.0, 1e-15);
    EXPECT_EQ(RangeRateRatio(3.0, 0), 0);
    EXPECT_EQ(RangeRateRatio(3.0, -1), 0);
    // NaN compares unequal to everything, so this fails if a NaN shift reaches the result.
    EXPECT_EQ(RangeRateRatio(NAN, 145.9), 0);
}

// The distance counts in both directions, and reaching the step exactly is enough. Force lowers
// the threshold to any difference at all, but does not send an equal value again.
TEST(RadioTuningRule, WhenAValueIsSent) {
    const struct {
        int64_t sent, wanted, step;
        bool force, due;
        const char* why;
    } rows[] = {
        {145900000, 145900009, 10, false, false, "9 Hz on a 10 Hz step"},
        {145900000, 145900010, 10, false, true, "a whole step"},
        {145900000, 145899990, 10, false, true, "a whole step down"},
        {145900000, 145900003, 10, true, true, "forced: any change"},
        {145900000, 145900000, 10, true, false, "forced, but nothing changed"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(TuningDue(row.sent, row.wanted, row.step, row.force), row.due) << row.why;
}

} // namespace
