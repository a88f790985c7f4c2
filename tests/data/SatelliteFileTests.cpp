// Loading satellite files of either kind: an element file exactly as its reader gives it, a
// two-line file into SGP4 satellites that carry ELCONV's element sets, the profile's kepler
// model giving ELCONV's results bit for bit, the sets that do not read, and the capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/SatelliteFile.h"
#include "elconv/Converter.h"
#include "model/ElementReader.h"
#include "model/Observer.h"
#include "model/SatPosition.h"
#include "state/AppState.h"
#include "support/TempFiles.h"

namespace {

// Two of the example satellites, a low one and a Molniya, with their publisher's check digits.
const char* const kTwoLineText =
    "OSPREY-2\r\n"
    "1 61234U 24101A   26350.41666667  .00012345  00000-0  21850-3 0  4126\r\n"
    "2 61234  51.6412 123.4567 0004821  85.3021 274.8934 15.52012345113425\r\n"
    "HERON-3\r\n"
    "1 38654U 12052B   26345.10000000 -.00000135  00000-0  00000-0 0  1236\r\n"
    "2 38654  63.4210 211.8042 6985123 270.1543  12.3456  2.00612345102342\r\n";

std::vector<SatRecord> Load(const std::string& path, int32_t capacity, SatFileReport* report) {
    std::vector<SatRecord> records;
    auto sink = [](void* context, const SatRecord* record) {
        static_cast<std::vector<SatRecord>*>(context)->push_back(*record);
        return true;
    };
    EXPECT_TRUE(ReadSatelliteFile(path.c_str(), capacity, sink, &records, report));
    return records;
}

// The element sets ELCONV writes for a two-line text, read by the element reader; `status`
// is what its conversion returns when every set is written.
std::vector<ElementSet> ThroughElconv(const std::string& text, int status = 0) {
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    std::FILE* out = std::tmpfile();
    std::FILE* messages = std::tmpfile();
    EXPECT_EQ(ConvertElements(in, out, messages, messages), status);
    std::rewind(out);
    std::vector<ElementSet> sets;
    ElementSet e = {};
    while (ReadElementBlock(out, &e) != -1) {
        sets.push_back(e);
        e = ElementSet{};
    }
    std::fclose(in);
    std::fclose(out);
    std::fclose(messages);
    return sets;
}

bool SameBits(const ElementSet& a, const ElementSet& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The model chosen for two-line sets is the program's, put back with the rest after a test.
struct ModelGuard {
    ~ModelGuard() { ResetProgramState(); }
};

TEST(SatelliteFile, AnElementFileReadsAsItsReaderGivesIt) {
    const std::string text = "Satellite: ALPHA\nEpoch time: 26350.0\nInclination: 50.0 deg\n"
                             "Mean motion: 15.0 rev/day\n\nSatellite: BRAVO\nEccentricity: 0.1\n\n";
    TempPath file(text);
    SatFileReport report;
    std::vector<SatRecord> records = Load(file.path, 500, &report);
    EXPECT_FALSE(report.twoLine);
    ASSERT_EQ(records.size(), 2u);
    std::FILE* direct = std::fopen(file.c_str(), "rb");
    for (const SatRecord& r : records) {
        ElementSet e = {};
        ASSERT_NE(ReadElementBlock(direct, &e), -1);
        EXPECT_TRUE(SameBits(r.elements, e)) << e.name;
        EXPECT_EQ(r.model, SAT_MODEL_KEPLER);
    }
    std::fclose(direct);
}

TEST(SatelliteFile, TwoLineSetsCarryElconvsElementsAndTheirModel) {
    ModelGuard guard;
    const std::vector<ElementSet> elconv = ThroughElconv(kTwoLineText);
    ASSERT_EQ(elconv.size(), 2u);
    TempPath file(kTwoLineText);
    for (uint8_t model : {SAT_MODEL_SGP4, SAT_MODEL_KEPLER}) {
        app.twoLineModel = model;
        SatFileReport report;
        std::vector<SatRecord> records = Load(file.path, 500, &report);
        EXPECT_TRUE(report.twoLine);
        EXPECT_EQ(report.skipped, 0);
        ASSERT_EQ(records.size(), 2u);
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_TRUE(SameBits(records[i].elements, elconv[i])) << elconv[i].name;
            EXPECT_EQ(records[i].model, model);
        }
        EXPECT_EQ(records[1].sgp4.deepSpace, model == SAT_MODEL_SGP4) << "the Molniya";
    }
}

// The first example set under `name`, `field` put in line `number` from column `column`
// (counted from 1) on, the check digits of both lines made right.
std::string ChangedSet(const char* name, int number, size_t column, const std::string& field) {
    const std::string text = kTwoLineText;
    std::string lines[2] = {text.substr(text.find("1 61234"), 69),
                            text.substr(text.find("2 61234"), 69)};
    lines[number - 1].replace(column - 1, field.size(), field);
    for (std::string& line : lines) {
        int sum = 0;
        for (size_t i = 0; i < 68; ++i) {
            if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
            if (line[i] == '-') sum += 1;
        }
        line[68] = static_cast<char>('0' + sum % 10);
    }
    return std::string(name) + "\n" + lines[0] + "\n" + lines[1] + "\n";
}

// The loader stores each set's rounded numbers without writing a block, and ELCONV writes the
// block that the element reader then reads; the element sets must be the same to the bit. The files
// hold sets of every kind (the SGP4 verification sets: deep space, high drag, blank columns; the
// examples; ELCONV's fixture, with an Alpha-5 catalog number), one set whose eccentricity's seventh
// digit is a 5, where the decimal number 0.0004825 and ELCONV's 4825 times 1e-7 are written as
// 0.000483 and 0.000482, and sets with more digits than the element file keeps, some of them
// halfway.
TEST(SatelliteFile, EachSetReadOnceGivesElconvsElementSetToTheBit) {
    ModelGuard guard;
    app.twoLineModel = SAT_MODEL_KEPLER;
    std::string halfway =
        std::string(kTwoLineText).substr(0, std::string(kTwoLineText).find("HERON"));
    halfway.replace(halfway.find("0004821"), 7, "0004825");
    halfway.replace(halfway.find("113425"), 6, "113429"); // its check digit
    const std::string texts[] = {
        ReadTextFile(PELIK_SOURCE_DIR "/tests/model/data/verification.nasa"),
        ReadTextFile(PELIK_SOURCE_DIR "/examples/nasa.dat"),
        ReadTextFile(PELIK_SOURCE_DIR "/tests/elconv/data/sets.nasa"),
        halfway,
        ChangedSet("DAY-9", 1, 21, "97.104609385") + ChangedSet("DAY-10", 1, 21, "1.0000000005") +
            ChangedSet("MOTION-HALF", 2, 53, "0.001953125") +
            ChangedSet("MOTION-9", 2, 53, "1.123456785") +
            ChangedSet("DOT-HALF", 1, 34, ".123456785") +
            ChangedSet("FRACTION-DIGITS", 1, 21, "350.99999999"),
    };
    for (const std::string& text : texts) {
        ASSERT_FALSE(text.empty());
        TempPath file(text);
        SatFileReport report;
        const std::vector<SatRecord> records = Load(file.path, 500, &report);
        const std::vector<ElementSet> elconv = ThroughElconv(text);
        // The verification sets hold one with a wrong check digit, which ELCONV does not check.
        ASSERT_EQ(records.size() + static_cast<size_t>(report.skipped), elconv.size());
        if (&text != &texts[0]) {
            EXPECT_EQ(report.skipped, 0) << text;
        }
        size_t next = 0;
        for (const SatRecord& record : records) {
            while (next < elconv.size() &&
                   std::strcmp(elconv[next].name, record.elements.name) != 0)
                ++next;
            ASSERT_LT(next, elconv.size()) << record.elements.name << " in ELCONV's order";
            EXPECT_TRUE(SameBits(record.elements, elconv[next++])) << record.elements.name;
        }
    }
}

// Under the kepler model a two-line satellite is placed as ELCONV's element set is, to the bit.
TEST(SatelliteFile, TheKeplerModelGivesElconvsResults) {
    ModelGuard guard;
    app.twoLineModel = SAT_MODEL_KEPLER;
    TempPath file(kTwoLineText);
    SatFileReport report;
    std::vector<SatRecord> records = Load(file.path, 500, &report);
    std::vector<ElementSet> elconv = ThroughElconv(kTwoLineText);
    ASSERT_EQ(records.size(), elconv.size());
    Station home = {"HOME", 49.2, 16.6, 237};
    SetStation(&home);
    for (size_t i = 0; i < records.size(); ++i) {
        SatRecord plain = {};
        plain.elements = elconv[i];
        for (int32_t t : {1797000000, 1797000005, 1797400000}) {
            ComputeRecordView(&records[i], t);
            ComputeRecordView(&plain, t);
            EXPECT_EQ(std::memcmp(&records[i].state, &plain.state, sizeof plain.state), 0)
                << elconv[i].name << " at " << t;
        }
    }
    SetStation(nullptr);
}

TEST(SatelliteFile, SetsThatDoNotReadAreCountedAndTheFirstNamed) {
    std::string text = kTwoLineText;
    // OSPREY-2's line 1 with a wrong check digit, and a name without its lines at the end.
    text.replace(text.find("0  4126"), 7, "0  4127");
    text += "LOST\r\n";
    TempPath file(text);
    SatFileReport report;
    std::vector<SatRecord> records = Load(file.path, 500, &report);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].elements.name, "HERON-3");
    EXPECT_EQ(report.skipped, 2);
    char message[200];
    ASSERT_TRUE(FormatSkippedSets(&report, message, sizeof message));
    EXPECT_STREQ(message, "Skipped 2 two-line sets; the first, OSPREY-2 at line 2: check digit");
}

TEST(SatelliteFile, SetsBeyondTheCapacityAreCountedAsLeftOut) {
    std::string blocks;
    for (int i = 0; i < 6; ++i)
        blocks += "Satellite: S" + std::to_string(i) + "\n\n";
    for (const std::string& text :
         {std::string(kTwoLineText) + kTwoLineText + kTwoLineText, blocks}) {
        TempPath file(text);
        SatFileReport report;
        std::vector<SatRecord> records = Load(file.path, 4, &report);
        EXPECT_EQ(records.size(), 4u);
        EXPECT_EQ(report.loaded, 4);
        EXPECT_EQ(report.leftOut, 2) << (report.twoLine ? "two-line sets" : "element blocks");
    }
}

TEST(SatelliteFile, ADirectoryIsNoSatelliteFile) {
    SatFileReport report;
    auto sink = [](void*, const SatRecord*) { return true; };
    EXPECT_FALSE(ReadSatelliteFile(testing::TempDir().c_str(), 500, sink, nullptr, &report));
}

} // namespace
