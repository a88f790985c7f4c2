// Names and catalog numbers through the loader: an element file keeps names of up to 64
// characters and catalog numbers of up to nine, a two-line file its name lines of up to 24.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SatelliteFile.h"
#include "support/TempFiles.h"

namespace {

// Writes the text to a temporary file and runs the loader over it, gathering each record in the
// order the sink gets it. The check on the loader's result does not end the test, so a failed read
// still returns what was gathered; callers therefore assert the count before they index.
std::vector<SatRecord> Load(const std::string& text, SatFileReport* report) {
    TempPath file(text);
    std::vector<SatRecord> records;
    // The lambda captures nothing, so the vector has to come in through the context pointer. It
    // stores a copy of the record and keeps no pointer to it.
    auto sink = [](void* context, const SatRecord* record) {
        static_cast<std::vector<SatRecord>*>(context)->push_back(*record);
        return true;
    };
    EXPECT_TRUE(ReadSatelliteFile(file.c_str(), 1000, sink, &records, report));
    return records;
}

// 64 characters, none of them repeated where a cut would show.
const std::string k64 = "STARLINK-31999 (VERY LONG TEST NAME OF SIXTY-FOUR CHARACTERS..X)";

} // namespace

TEST(SatelliteNames, ElementFileKeepsWholeNamesAndNineDigitNumbers) {
    // The rows below take this constant as exactly the longest name kept. With another length, "64
    // characters whole" and "a longer name keeps 64" would test something else.
    ASSERT_EQ(k64.size(), 64u);
    const struct {
        std::string nameText;
        const char* catalogText;
        std::string name;
        const char* catalogNumber;
        const char* why;
    } rows[] = {
        {"GPS BIIR-11 (PRN 19)", "28474", "GPS BIIR-11 (PRN 19)", "28474",
         "20 characters, once cut to 19"},
        {"  " + k64 + "  ", "100000", k64, "100000", "64 characters whole, trimmed"},
        {k64 + "XYZ", "270000001", k64, "270000001", "a longer name keeps 64"},
        {"LEMUR-2-LIU-POU-CHU-X", "1234567890", "LEMUR-2-LIU-POU-CHU-X", "123456789",
         "a tenth digit is more than the record holds"},
    };
    // All rows go into one file, a blank line after each block, so record i has to belong to row
    // i. This also shows that a cut name or number does not disturb the block after it.
    std::string text;
    for (const auto& row : rows)
        text += "Satellite: " + row.nameText + "\r\nCatalog number: " + row.catalogText +
                "\r\nMean motion: 15.0\r\n\r\n";
    SatFileReport report;
    const std::vector<SatRecord> records = Load(text, &report);
    ASSERT_EQ(records.size(), std::size(rows));
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The expected name is a std::string, so this compares text. The catalog numbers are C
        // strings on both sides and need the STREQ form, as plain equality would compare
        // addresses.
        EXPECT_EQ(records[i].elements.name, rows[i].name) << rows[i].why;
        EXPECT_STREQ(records[i].elements.catalogNumber, rows[i].catalogNumber) << rows[i].why;
    }
}

TEST(SatelliteNames, TwoLineNameLinesKeep24Characters) {
    const std::string line1 =
        "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\r\n"
        "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n";
    const std::string line2 =
        "1 38654U 12052B   26345.10000000 -.00000135  00000-0  00000-0 0  1236\r\n"
        "2 38654  63.4210 211.8042 6985123 270.1543  12.3456  2.00612345102342\r\n";
    // Three sets: a bare name line, one led by "0 ", and one with no name line. The "0 " does not
    // count towards the limit: the 26 characters from NAVSTAR to ABCDE lose their last two. The
    // first set's element lines come again at the end and still make a record of their own.
    const std::string text =
        "GPS BIIR-11 (PRN 19)\r\n" + line1 + "0 NAVSTAR 43 (USA 132) ABCDE\r\n" + line2 + line1;
    SatFileReport report;
    const std::vector<SatRecord> records = Load(text, &report);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_STREQ(records[0].elements.name, "GPS BIIR-11 (PRN 19)") << "20 characters whole";
    EXPECT_STREQ(records[1].elements.name, "NAVSTAR 43 (USA 132) ABC")
        << "a name line is cut to its first 24 characters, not refused";
    EXPECT_STREQ(records[2].elements.name, "61234") << "without a name line, its catalog number";
    EXPECT_STREQ(records[1].elements.catalogNumber, "38654");
    EXPECT_EQ(report.skipped, 0);
}
