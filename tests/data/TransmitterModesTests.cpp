// SatNOGS DB's transmitters as modes of the satellites the mode file gives none.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SatTable.h"
#include "data/ModeFile.h"
#include "data/TransmitterModes.h"
#include "model/SatCatalogue.h"
#include "support/TempFiles.h"
#include "win/Memory.h"

namespace {

// Two transmitters of satellite 43017 (an FM channel and a dead beacon), an inverting linear
// transponder of 99999, and one of a satellite not loaded.
const char* const kTransmitters = R"([
 {"uuid":"a","description":"FM voice","alive":true,"status":"active","mode":"FM",
  "uplink_low":145850000,"uplink_high":null,"downlink_low":435350000,"downlink_high":null,
  "invert":false,"norad_cat_id":43017},
 {"uuid":"b","description":"old beacon","alive":false,"status":"inactive","mode":"CW",
  "uplink_low":null,"uplink_high":null,"downlink_low":145840000,"downlink_high":null,
  "invert":false,"norad_cat_id":43017},
 {"uuid":"c","description":"linear","alive":true,"status":"active","mode":"USB",
  "uplink_low":435030000,"uplink_high":435050000,"downlink_low":145950000,
  "downlink_high":145970000,"invert":true,"norad_cat_id":99999},
 {"uuid":"d","description":"elsewhere","alive":true,"status":"active","mode":"FM",
  "uplink_low":null,"uplink_high":null,"downlink_low":437000000,"downlink_high":null,
  "invert":false,"norad_cat_id":11111}
])";

// The satellites added here go into a table that outlasts the test, so it is cleared afterwards;
// otherwise the next test would find them and their modes.
class TransmitterModes : public testing::Test {
  protected:
    void TearDown() override { ClearTestSatellites(); }
    // The catalog number is written into the record after the satellite is added. It ties the
    // satellite to a transmitter's norad_cat_id, so it has to be in place before the transmitters
    // are loaded.
    SatId Add(const char* name, const char* number) {
        const SatId id = AddTestSatellite(name);
        std::snprintf(SatRecordOf(id)->elements.catalogNumber, kCatalogNumberSize, "%s", number);
        return id;
    }
};

TEST_F(TransmitterModes, SatellitesWithoutModesGetTheirTransmittersAndTheModeFileWins) {
    const SatId fox = Add("FOX-1B", "43017");
    const SatId linear = Add("LINEAR-1", "99999");
    const SatId own = Add("OWN-1", "43017"); // the same number, modes of its own
    ModeEntry kept{};
    std::snprintf(kept.name, sizeof kept.name, "%s", "MINE");
    kept.phaseTo = 255;
    kept.downlink = 145.9;
    // Appended before the load, because having a mode already is what keeps OWN-1 from getting the
    // FM channel that FOX-1B gets under the same number.
    ASSERT_TRUE(AppendModeEntry(&SatRecordOf(own)->elements, kept));
    TempPath file(kTransmitters);
    // Two of the four transmitters are used, one each for FOX-1B and LINEAR-1. The inactive beacon
    // and the one for 11111, which is not loaded, do not count, nor does OWN-1.
    EXPECT_EQ(LoadTransmitterModes(file.c_str()), 2);

    // Asserted and not just expected, since the next line takes mode 0 and needs it to exist.
    ASSERT_EQ(TestRecord(fox).elements.modeCount, 1) << "the dead beacon is left out";
    const ModeEntry fm = TestMode(fox, 0);
    EXPECT_STREQ(fm.name, "FM");
    EXPECT_STREQ(fm.radioMode, "FM");
    // The file gives Hz and a mode holds MHz: 435350000 becomes 435.35.
    EXPECT_DOUBLE_EQ(fm.downlink, 435.35);
    EXPECT_DOUBLE_EQ(fm.uplink, 145.85);
    EXPECT_EQ(fm.phaseFrom, 0);
    EXPECT_EQ(fm.phaseTo, 255) << "active in every phase";
    EXPECT_EQ(fm.kind, MODE_KIND_PLAIN);
    EXPECT_FALSE(IsLinearMode(fm));

    ASSERT_EQ(TestRecord(linear).elements.modeCount, 1);
    const ModeEntry usb = TestMode(linear, 0);
    EXPECT_TRUE(IsLinearMode(usb));
    EXPECT_EQ(usb.kind, MODE_KIND_R) << "an inverting transponder";
    EXPECT_DOUBLE_EQ(usb.downlinkLow, 145.95);
    EXPECT_DOUBLE_EQ(usb.downlinkHigh, 145.97);
    // The uplink is the middle of its band: (435.03 + 435.05) / 2 = 435.04. The downlink band
    // keeps both of its edges.
    EXPECT_DOUBLE_EQ(usb.uplink, 435.04);

    ASSERT_EQ(TestRecord(own).elements.modeCount, 1);
    EXPECT_STREQ(TestMode(own, 0).name, "MINE");
}

TEST_F(TransmitterModes, AFileThatIsNotThereOrDoesNotReadGivesNone) {
    const SatId fox = Add("FOX-1B", "43017");
    EXPECT_EQ(LoadTransmitterModes("/nonexistent/transmitters.json"), 0);
    // In turn: nothing, no JSON, an object where a list belongs, a list of plain numbers, and an
    // active transmitter with no frequency. The last four name or could name a loaded satellite
    // only in part, so FOX-1B is there to show that a matching number alone gives no mode.
    for (const char* text : {"", "not json", "{\"norad_cat_id\":43017}", "[1,2,3]",
                             R"([{"alive":true,"status":"active","norad_cat_id":43017}])"}) {
        TempPath file(text);
        EXPECT_EQ(LoadTransmitterModes(file.c_str()), 0) << text;
    }
    // Checked once after all the files, so a mode added by any of them would show here.
    EXPECT_EQ(TestRecord(fox).elements.modeCount, 0);
}

} // namespace
