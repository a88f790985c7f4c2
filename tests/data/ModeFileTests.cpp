// The mode file reader, through the stand-in satellite table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SatTable.h"
#include "data/ModeFile.h"
#include "state/AppState.h"
#include "support/TempFiles.h"
#include "win/Memory.h"

namespace {

// Every test here also checks memory handling: the block count taken before the test must be
// reached again once the test satellites are cleared, and no lock may be left.
class ModeFile : public testing::Test {
  protected:
    void SetUp() override { blocksBefore = GlobalAllocatedBlocks(); }
    void TearDown() override {
        // Locks are counted while the satellites still exist, since clearing them first could hide
        // a lock the reader left on a record or mode table.
        EXPECT_EQ(GlobalLockedBlocks(), 0) << "every record and table is unlocked again";
        // The satellites' own blocks have to go before the count is compared, or they would show
        // up as leaks.
        ClearTestSatellites();
        EXPECT_EQ(GlobalAllocatedBlocks(), blocksBefore) << "no block left behind";
    }
    // The temporary file lives only for this call, so whatever the reader keeps must be in the
    // satellite table by the time it returns.
    void Load(const std::string& content) {
        TempPath file(content);
        LoadModeFile(file.c_str());
    }
    int blocksBefore = 0;
};

// The phases of the three modes adjoin and cover 0 to 255, and the empty last line closes the
// block.
const char* const kExample = "Satellite: EXAMPLE-1\n"
                             "MaxPhase: 256\n"
                             "Mode: B (0-120) U: 435.150 D: 145.950 R\n"
                             "Mode: JL (121-200) U: 145.900 D: 435.800\n"
                             "Mode: Off (201-255)\n"
                             "\n";

TEST_F(ModeFile, ReadsTheExampleFromCrLfAndLfFilesAlike) {
    // The same expectations run on both line endings, so a carriage return left at a line's end
    // would show up in a name, a mark or the block's end.
    for (const std::string& content : {std::string(kExample), WithCrLf(kExample)}) {
        SatId sat = AddTestSatellite("EXAMPLE-1");
        Load(content);
        SatRecord record = TestRecord(sat);
        ASSERT_EQ(record.elements.modeCount, 3);
        EXPECT_EQ(record.elements.maxPhase, 256);
        // The table holds exactly three entries, with no spare room behind them.
        EXPECT_EQ(GlobalSize(record.elements.modeTable), 3 * sizeof(ModeEntry));
        ModeEntry b = TestMode(sat, 0);
        EXPECT_STREQ(b.name, "B");
        EXPECT_EQ(b.phaseFrom, 0);
        EXPECT_EQ(b.phaseTo, 120);
        // Exact comparison is right here: a single frequency is stored as read, and 435.150 and
        // 435.15 are the same double.
        EXPECT_EQ(b.uplink, 435.15);
        EXPECT_EQ(b.downlink, 145.95);
        EXPECT_EQ(b.kind, MODE_KIND_R);
        ModeEntry jl = TestMode(sat, 1);
        EXPECT_STREQ(jl.name, "JL");
        EXPECT_EQ(jl.phaseFrom, 121);
        EXPECT_EQ(jl.phaseTo, 200);
        EXPECT_EQ(jl.kind, MODE_KIND_PLAIN);
        ModeEntry off = TestMode(sat, 2);
        EXPECT_STREQ(off.name, "Off");
        EXPECT_EQ(off.phaseFrom, 201);
        EXPECT_EQ(off.phaseTo, 255);
        EXPECT_EQ(off.kind, MODE_KIND_OFF);
        ClearTestSatellites();
    }
}

// One mode line and the entry it must give. A 0 in a range or frequency stands for a part the line
// does not supply or the reader does not take.
struct ModeLineRow {
    const char* line;
    const char* name;
    uint16_t from, to;
    double uplink, downlink;
    int16_t kind;
    const char* why;
};

TEST_F(ModeFile, ModeLines) {
    // The rows fix the order in which marks win: Off before R, R before F, with marks found in the
    // name as well as after the range. The 15-letter name skips F so that it stays plain. Phases
    // keep their low 16 bits, so -1 becomes 65535 and 70000 becomes 70000 - 65536 = 4464. A range
    // such as 200-20 is stored as written, not swapped.
    const ModeLineRow rows[] = {
        {"mode : A (1-2) U: 1.5 D: 2.5", "A", 1, 2, 1.5, 2.5, MODE_KIND_PLAIN,
         "lower-case label with a blank before the colon"},
        {"M O D E: A (1-2)", "A", 1, 2, 0, 0, MODE_KIND_PLAIN, "blanks between the letters"},
        {"Mode: A (1-2) u: 1.5 d: 2.5", "A", 1, 2, 0, 0, MODE_KIND_PLAIN,
         "u: and d: in small letters are not read"},
        {"Mode: RS (0-10) U: 1 D: 2", "RS", 0, 10, 1, 2, MODE_KIND_R, "an R in the name marks"},
        {"Mode: LF (0-10)", "LF", 0, 10, 0, 0, MODE_KIND_F, "an F in the name marks"},
        {"Mode: A (0-10) F R", "A", 0, 10, 0, 0, MODE_KIND_R, "R wins over F"},
        {"Mode: Off (0-10) U: 435.1 D: 145.9 R", "Off", 0, 10, 0, 0, MODE_KIND_OFF,
         "Off keeps both frequencies 0"},
        {"Mode: off (0-10) U: 1", "off", 0, 10, 1, 0, MODE_KIND_PLAIN, "Off is case-sensitive"},
        {"Mode: ABCDEGHIJKLMNOP (0-10)", "ABCDEGHIJKL", 0, 10, 0, 0, MODE_KIND_PLAIN,
         "15 characters keep 11"},
        {"Mode: D (5-9) D: 145.825", "D", 5, 9, 0, 145.825, MODE_KIND_PLAIN, "downlink only"},
        {"Mode: B U: 435", "B", 0, 0, 435, 0, MODE_KIND_PLAIN, "no range: it stays 0"},
        {"Mode: B (7-x) D: 1", "B", 7, 0, 0, 1, MODE_KIND_PLAIN, "half a range: from is kept"},
        {"Mode: W (200-20)", "W", 200, 20, 0, 0, MODE_KIND_PLAIN, "a range through the end"},
        {"Mode: B (-1-70000)", "B", 65535, 4464, 0, 0, MODE_KIND_PLAIN, "16 bits of each"},
        {"Mode: B (0-10) U:", "B", 0, 10, 0, 0, MODE_KIND_PLAIN, "no number after U:"},
    };
    for (const ModeLineRow& row : rows) {
        SatId sat = AddTestSatellite("S");
        // The empty line closes the block, so each row is a complete block of one mode.
        Load(std::string("Satellite: S\n") + row.line + "\n\n");
        // Fatal on failure, because the checks below need entry 0 to exist.
        ASSERT_EQ(TestRecord(sat).elements.modeCount, 1) << row.why;
        ModeEntry mode = TestMode(sat, 0);
        EXPECT_STREQ(mode.name, row.name) << row.why;
        EXPECT_EQ(mode.phaseFrom, row.from) << row.why;
        EXPECT_EQ(mode.phaseTo, row.to) << row.why;
        EXPECT_EQ(mode.uplink, row.uplink) << row.why;
        EXPECT_EQ(mode.downlink, row.downlink) << row.why;
        EXPECT_EQ(mode.kind, row.kind) << row.why;
        // Without this the next row's block would find the old "S" still loaded, and modes append
        // to a satellite's table rather than replace it.
        ClearTestSatellites();
    }
}

// Passbands beside single frequencies, the radio's mode and the tone: a passband's centre is
// the mode's frequency (the Doppler reference and the strip keep working on it), and a radio
// mode holding an R (CWR) is not an inverting mark.
TEST_F(ModeFile, PassbandsRadioModeAndTone) {
    // Zero edges mean a single frequency, an empty radio mode means none was given, and tone 0
    // means no tone was accepted.
    const struct {
        const char* line;
        double uplink, upLow, upHigh, downlink, downLow, downHigh;
        const char* radioMode;
        double tone;
        int16_t kind;
        const char* why;
    } rows[] = {
        {"Mode: B (0-255) U: 435.030-435.050 D: 145.950-145.970 R M: USB", 435.04, 435.03, 435.05,
         145.96, 145.95, 145.97, "USB", 0, MODE_KIND_R, "a linear inverting transponder"},
        {"Mode: FM (0-255) U: 145.990 D: 437.800 M: FM T: 67.0", 145.99, 0, 0, 437.8, 0, 0, "FM",
         67.0, MODE_KIND_F, "a channel with its tone; FM's F is the F mark, as before"},
        {"Mode: A (0-255) U: 145.9 D: 29.4 M: CWR", 145.9, 0, 0, 29.4, 0, 0, "CWR", 0,
         MODE_KIND_PLAIN, "the radio mode's R does not invert"},
        {"Mode: A (0-255) D: 145.97-145.95", 0, 0, 0, 145.97, 0, 0, "", 0, MODE_KIND_PLAIN,
         "edges the wrong way round: the first value alone"},
        {"Mode: A (0-255) U: 435.1 D: 145.9 T: 5000", 435.1, 0, 0, 145.9, 0, 0, "", 0,
         MODE_KIND_PLAIN, "no tone of 5 kHz"},
    };
    for (const auto& row : rows) {
        SatId sat = AddTestSatellite("S");
        Load(std::string("Satellite: S\n") + row.line + "\n\n");
        ASSERT_EQ(TestRecord(sat).elements.modeCount, 1) << row.why;
        const ModeEntry mode = TestMode(sat, 0);
        // The centre is computed, (435.030 + 435.050) / 2 = 435.04, and may differ from the
        // literal in the last bits. The edges are stored as read and are compared exactly.
        EXPECT_NEAR(mode.uplink, row.uplink, 1e-9) << row.why;
        EXPECT_EQ(mode.uplinkLow, row.upLow) << row.why;
        EXPECT_EQ(mode.uplinkHigh, row.upHigh) << row.why;
        EXPECT_NEAR(mode.downlink, row.downlink, 1e-9) << row.why;
        EXPECT_EQ(mode.downlinkLow, row.downLow) << row.why;
        EXPECT_EQ(mode.downlinkHigh, row.downHigh) << row.why;
        EXPECT_STREQ(mode.radioMode, row.radioMode) << row.why;
        EXPECT_EQ(mode.toneHz, row.tone) << row.why;
        EXPECT_EQ(mode.kind, row.kind) << row.why;
        // A mode counts as linear when its downlink has a passband; in these rows that is the
        // first one only. The reversed edges of the fourth row leave both at 0, so it is not
        // linear.
        EXPECT_EQ(IsLinearMode(mode), row.downHigh > 0) << row.why;
        ClearTestSatellites();
    }
}

// Length ends a block, not blankness: "abc" closes the first one just as three blanks close the
// second. Mode B, MaxPhase 100 and mode D then stand outside any block and are dropped, while C
// joins A in the same satellite's table.
TEST_F(ModeFile, ShortLineEndsTheBlock) {
    SatId sat = AddTestSatellite("S");
    Load("Satellite: S\nMode: A (0-9)\nabc\nMode: B (10-19)\nMaxPhase: 100\n"
         "Satellite: S\nMode: C (20-29)\n   \nMode: D (30-39)\n");
    SatRecord record = TestRecord(sat);
    ASSERT_EQ(record.elements.modeCount, 2) << "B and D lie after short lines";
    EXPECT_STREQ(TestMode(sat, 0).name, "A");
    EXPECT_STREQ(TestMode(sat, 1).name, "C");
    // 256 is the value a test satellite starts with.
    EXPECT_EQ(record.elements.maxPhase, 256) << "outside a block, MaxPhase is ignored";
}

// Inside an open block a new Satellite line does not switch satellites, so both modes land on
// FIRST and SECOND never gets a table.
TEST_F(ModeFile, TwoBlocksWithoutAnEmptyLineGoToTheFirstSatellite) {
    SatId first = AddTestSatellite("FIRST");
    SatId second = AddTestSatellite("SECOND");
    Load("Satellite: FIRST\nMode: A (0-9)\nSatellite: SECOND\nMode: B (10-19)\n\n");
    EXPECT_EQ(TestRecord(first).elements.modeCount, 2);
    EXPECT_EQ(TestRecord(second).elements.modeCount, 0);
    EXPECT_EQ(TestRecord(second).elements.modeTable, 0);
}

TEST_F(ModeFile, SecondBlockAppendsAndReplacesMaxPhase) {
    SatId sat = AddTestSatellite("S");
    // MaxPhase goes from 128 to 200 across the blocks, and "none" then leaves 200 in place. The
    // modes of the second block are added after those of the first.
    Load("Satellite: S\nMaxPhase: 128\nMode: A (0-9)\n\n"
         "Satellite: S\nMaxPhase: 200\nMode: B (10-19)\nMaxPhase: none\n\n");
    SatRecord record = TestRecord(sat);
    EXPECT_EQ(record.elements.modeCount, 2);
    EXPECT_STREQ(TestMode(sat, 1).name, "B");
    EXPECT_EQ(record.elements.maxPhase, 200) << "a later value replaces; one that does not "
                                                "read keeps it";
}

TEST_F(ModeFile, SatellitesNotLoadedAndNotNamedCauseNothing) {
    SatId named = AddTestSatellite("KNOWN");
    SatId unnamed = AddTestSatellite("QUIET");
    // The lines of the unknown block are passed over without reaching a loaded satellite, and
    // reading goes on with the next block.
    Load("Satellite: UNKNOWN\nMaxPhase: 10\nMode: X (0-9)\n\n"
         "Satellite: KNOWN\nMode: A (0-9)\n\n");
    EXPECT_EQ(TestRecord(named).elements.modeCount, 1);
    SatRecord quiet = TestRecord(unnamed);
    EXPECT_EQ(quiet.elements.modeCount, 0);
    EXPECT_EQ(quiet.elements.modeTable, 0);
    EXPECT_EQ(quiet.elements.maxPhase, 256);
}

// A block names its satellite whole; one of exactly 19 characters, as mode files were written
// when names were cut to 19, also names the first satellite whose longer name starts with it.
TEST_F(ModeFile, BlocksNameWholeNamesAndNineteenCharactersStandForLongerOnes) {
    // Exactly 64 characters long. Its first 63 are loaded as a rival name below, so a comparison
    // that stopped one character early would pick the wrong satellite.
    const std::string k64 = "STARLINK-31999 (VERY LONG TEST NAME OF SIXTY-FOUR CHARACTERS..X)";
    const struct {
        std::vector<std::string> loaded;
        std::string block;
        int gets; // index into loaded of the satellite that gets the mode, -1 none
        const char* why;
    } rows[] = {
        {{"GPS BIIR-11 (PRN 1", "GPS BIIR-11 (PRN 19)"},
         "  GPS BIIR-11 (PRN 19)  ",
         1,
         "a whole name of 20 characters, trimmed"},
        {{k64.substr(0, 63), k64}, k64, 1, "64 characters"},
        {{"ABCDEFGHIJKLMNOPQRST"},
         "ABCDEFGHIJKLMNOPQRSTUVWXY",
         -1,
         "a longer block does not name a shorter satellite"},
        {{"GPS BIIR-11 (PRN 1", "GPS BIIR-11 (PRN 19)"},
         "GPS BIIR-11 (PRN 19",
         1,
         "19 characters name the longer satellite, not the shorter one"},
        {{"X", k64}, k64.substr(0, 19), 1, "19 characters of a 64-character name"},
        {{"GPS BIIR-11 (PRN 19)", "GPS BIIR-11 (PRN 19"},
         "GPS BIIR-11 (PRN 19",
         1,
         "the satellite of exactly that name comes first"},
        {{"GPS BIIR-11 (PRN 19A", "GPS BIIR-11 (PRN 19B"},
         "GPS BIIR-11 (PRN 19",
         0,
         "of two longer names, the first loaded"},
        {{"GPS BIIR-11 (PRN 20)", "GPS BIIR-11 (PRN 1"},
         "GPS BIIR-11 (PRN 19",
         -1,
         "19 characters match no different or shorter name"},
        {{"GPS BIIR-11 (PRN 19)"}, "GPS BIIR-11 (PRN 19)X", -1, "20 characters are no prefix"},
        {{"GPS BIIR-11 (PRN 19)"}, "GPS BIIR-11 (PRN ", -1, "nor are 17"},
    };
    for (const auto& row : rows) {
        std::vector<SatId> sats;
        for (const std::string& name : row.loaded)
            sats.push_back(AddTestSatellite(name.c_str()));
        Load("Satellite: " + row.block + "\nMode: A (0-9)\n\n");
        for (std::size_t i = 0; i < sats.size(); ++i) {
            // The comparison on the right gives 1 for the satellite that should get the mode and 0
            // for the others. With gets at -1 no index matches, so all must stay empty. The index
            // is cast to int so that -1 is compared as a signed number.
            EXPECT_EQ(TestRecord(sats[i]).elements.modeCount, static_cast<int>(i) == row.gets)
                << row.why << ": " << row.loaded[i];
        }
        ClearTestSatellites();
    }
}

// Each call reads on from where the last one stopped, so the calls must follow the order of the
// blocks in the file.
TEST_F(ModeFile, ReadModeBlockReportsEachOutcome) {
    AddTestSatellite("S");
    TempPath path("Satellite: NOBODY\nMode: X (0-1)\n\nSatellite: S\nMode: A (0-9)\n\n"
                  "Satellite: S\nMode: B (0-9)\n");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadModeBlock(file), 0) << "a satellite that is not loaded";
    EXPECT_EQ(ReadModeBlock(file), 1) << "a block ended by a short line";
    // -1 tells that the file ended, not that nothing was read: mode B was already added, which is
    // why the count at the end is 2.
    EXPECT_EQ(ReadModeBlock(file), -1) << "the file ends inside the block";
    EXPECT_EQ(ReadModeBlock(file), -1) << "and stays at its end";
    std::fclose(file);
    EXPECT_EQ(TestRecord(SatAt(0)).elements.modeCount, 2) << "a cut block is kept";
}

TEST_F(ModeFile, MissingFileChangesNothing) {
    SatId sat = AddTestSatellite("S");
    // A path that cannot be opened and a null path both return quietly, leaving the satellite with
    // its starting values.
    LoadModeFile("/nonexistent/pelik.mod");
    LoadModeFile(nullptr);
    EXPECT_EQ(TestRecord(sat).elements.modeCount, 0);
    EXPECT_EQ(TestRecord(sat).elements.maxPhase, 256);
}

// 300 entries are more than an 8-bit count could hold. The size must match the count exactly after
// every growth step has run, the last line of the file must be the last entry, and TearDown finds
// any outgrown table that was not freed.
TEST_F(ModeFile, ManyModesGrowTheTableOneEntryAtATime) {
    SatId sat = AddTestSatellite("S");
    std::string content = "Satellite: S\n";
    for (int i = 0; i < 300; ++i)
        content += "Mode: M" + std::to_string(i) + " (0-1)\n";
    Load(content + "\n");
    SatRecord record = TestRecord(sat);
    ASSERT_EQ(record.elements.modeCount, 300);
    EXPECT_EQ(GlobalSize(record.elements.modeTable), 300 * sizeof(ModeEntry));
    EXPECT_STREQ(TestMode(sat, 299).name, "M299");
}

} // namespace
