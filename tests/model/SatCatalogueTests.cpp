// The catalogue of the loaded satellites: ids, order, the records' addresses, the mode tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "model/ModelState.h"
#include "model/SatCatalogue.h"
#include "win/Memory.h"

namespace {

// Exercises the satellite catalogue through its public calls: small helpers build records, which
// the tests add, then look up by id, by position and by name, and remove. The catalogue belongs to
// the whole process, so the fixture empties it after each test and every test starts from a count
// of zero. Emptying does not start the ids anew, so the tests compare ids with one another and not
// with fixed numbers.
SatRecord Named(const char* name) {
    SatRecord record = {};
    // The copy stops at kSatNameSize - 1 characters and the record starts zeroed, so a longer name
    // is cut and still followed by a zero byte.
    std::strncpy(record.elements.name, name, kSatNameSize - 1);
    record.elements.maxPhase = kDefaultMaxPhase;
    return record;
}

// A record whose mode table is a fresh movable block.
SatRecord WithModes(const char* name) {
    SatRecord record = Named(name);
    // The handle goes to the catalogue with the record, and removal frees the block there. A test
    // must therefore neither free it nor add the same record twice.
    record.elements.modeTable = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(ModeEntry));
    record.elements.modeCount = 1;
    return record;
}

class SatCatalogue : public testing::Test {
  protected:
    // Runs after a failed ASSERT too, so satellites left by a test that stopped early do not reach
    // the next one.
    void TearDown() override { ClearCatalogue(); }
};

TEST_F(SatCatalogue, KeepsTheOrderOfAdditionAndFindsEachById) {
    const SatId a = AddSatellite(Named("A"));
    const SatId b = AddSatellite(Named("B"));
    const SatId c = AddSatellite(Named("C"));
    ASSERT_NE(a, kNoSat);
    EXPECT_EQ(SatCount(), 3);
    EXPECT_EQ(SatAt(0), a);
    EXPECT_EQ(SatAt(1), b);
    EXPECT_EQ(SatAt(2), c);
    EXPECT_EQ(SatAt(3), kNoSat);
    EXPECT_EQ(SatAt(-1), kNoSat);
    EXPECT_STREQ(SatRecordOf(b)->elements.name, "B");
    EXPECT_EQ(SatRecordOf(kNoSat), nullptr);

    RemoveSatellite(b);
    EXPECT_EQ(SatCount(), 2);
    EXPECT_EQ(SatAt(0), a);
    EXPECT_EQ(SatAt(1), c) << "the others keep their order";
    EXPECT_EQ(SatRecordOf(b), nullptr);
    RemoveSatellite(b); // twice, or an id never given: nothing happens
    RemoveSatellite(c + 1000);
    EXPECT_EQ(SatCount(), 2);
}

// Three loads of two names and one addition after the reset give seven ids, and all 21 pairs must
// differ. An id kept from an earlier load can then never name a satellite of a later one.
TEST_F(SatCatalogue, AnIdIsNeverGivenTwiceInARun) {
    std::vector<SatId> given;
    for (int load = 0; load < 3; ++load) {
        for (const char* name : {"ALPHA", "BRAVO"})
            given.push_back(AddSatellite(Named(name)));
        ClearCatalogue(); // as a new element file is loaded
    }
    ResetModelState(); // as the program starts anew in the same process
    given.push_back(AddSatellite(Named("ALPHA")));
    for (std::size_t i = 0; i < given.size(); ++i) {
        for (std::size_t j = i + 1; j < given.size(); ++j)
            EXPECT_NE(given[i], given[j]) << i << " and " << j;
    }
    // Leaves out the last id, the one whose satellite is still loaded.
    for (std::size_t i = 0; i + 1 < given.size(); ++i)
        EXPECT_EQ(SatRecordOf(given[i]), nullptr) << "an id of a set since unloaded names none";
    // ALPHA was added four times in all; the name must lead to the one still loaded.
    EXPECT_EQ(FindSat("ALPHA"), given.back());
}

// Callers may hold a record's pointer while the catalogue grows and shrinks, so neither may move a
// record.
TEST_F(SatCatalogue, ARecordStaysWhereItIsWhileOthersComeAndGo) {
    const SatId first = AddSatellite(Named("FIRST"));
    SatRecord* record = SatRecordOf(first);
    record->state.azimuth = 123.5;
    std::vector<SatId> others;
    for (int i = 0; i < 1000; ++i)
        others.push_back(AddSatellite(Named("OTHER")));
    // Removes the even indexes, 500 of the 1000, which leaves 500 and FIRST: the 501 expected
    // below.
    for (std::size_t i = 0; i < others.size(); i += 2)
        RemoveSatellite(others[i]);
    EXPECT_EQ(SatRecordOf(first), record);
    EXPECT_EQ(record->state.azimuth, 123.5);
    EXPECT_EQ(SatCount(), 501);
}

// Records are kept in blocks: across several blocks, with places freed by removals taken by
// later additions, every satellite keeps its address and its own record.
TEST_F(SatCatalogue, RecordsAcrossBlocksAndFreedPlacesStayApart) {
    std::vector<SatId> ids;
    std::vector<SatRecord*> places;
    char name[40];
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(name, sizeof name, "SAT-%d", i);
        ids.push_back(AddSatellite(Named(name)));
        places.push_back(SatRecordOf(ids.back()));
        // The index serves as a mark on each record. Whole numbers this small are exact in a
        // double, so the check below can ask for equality.
        places.back()->state.azimuth = i;
    }
    // Indexes 0, 3, up to 2997 go: 1000 removed and 2000 left.
    for (std::size_t i = 0; i < ids.size(); i += 3)
        RemoveSatellite(ids[i]);
    std::vector<SatId> later;
    // More additions than the 1000 freed places, so at least 500 records need places elsewhere.
    for (int i = 0; i < 1500; ++i) {
        std::snprintf(name, sizeof name, "LATER-%d", i);
        later.push_back(AddSatellite(Named(name)));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i % 3 == 0) {
            EXPECT_EQ(SatRecordOf(ids[i]), nullptr);
            continue;
        }
        std::snprintf(name, sizeof name, "SAT-%zu", i);
        // The address is checked before the record is read through it; a mismatch ends the test.
        ASSERT_EQ(SatRecordOf(ids[i]), places[i]);
        EXPECT_STREQ(places[i]->elements.name, name);
        EXPECT_EQ(places[i]->state.azimuth, static_cast<double>(i));
    }
    for (std::size_t i = 0; i < later.size(); ++i) {
        std::snprintf(name, sizeof name, "LATER-%zu", i);
        const SatRecord* record = SatRecordOf(later[i]);
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->elements.name, name);
        EXPECT_EQ(record->state.azimuth, 0.0) << "nothing of the record removed before stays";
    }
    EXPECT_EQ(SatCount(), 2000 + 1500);
    EXPECT_EQ(SatAt(0), ids[1]) << "the order of addition, not of the places";
    EXPECT_EQ(SatAt(SatCount() - 1), later.back());
}

TEST_F(SatCatalogue, ModeTablesGoWithTheirSatellites) {
    // Counts are taken relative to this one, as other code in the process may hold blocks of its
    // own.
    const int blocksBefore = GlobalAllocatedBlocks();
    const SatId a = AddSatellite(WithModes("A"));
    AddSatellite(WithModes("B"));
    // Has no mode table, so it adds nothing to the two blocks expected.
    AddSatellite(Named("C"));
    EXPECT_EQ(GlobalAllocatedBlocks(), blocksBefore + 2);
    RemoveSatellite(a);
    EXPECT_EQ(GlobalAllocatedBlocks(), blocksBefore + 1);
    ClearCatalogue();
    EXPECT_EQ(GlobalAllocatedBlocks(), blocksBefore);
    EXPECT_EQ(SatCount(), 0);
    AddSatellite(WithModes("D"));
    ResetModelState();
    EXPECT_EQ(GlobalAllocatedBlocks(), blocksBefore) << "the program's reset frees them too";
}

} // namespace
