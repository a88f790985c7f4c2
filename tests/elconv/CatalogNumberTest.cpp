// Catalog numbers of line 1, plain and in the Alpha-5 form.
#include <gtest/gtest.h>

#include <cstdint>

#include "elconv/CatalogNumber.h"

namespace {

// One input and its expected result. In rows with taken 0 the number is just a filler that the
// test does not compare.
struct CatalogRow {
    const char* text;
    std::size_t taken; // 0: no catalog number
    int32_t number;
    const char* why;
};

// The letter rows sit on both sides of each gap in the alphabet, where a plain offset from A would
// go wrong: H is 17 and J is 18, not 19, so J0000 gives 180000. The rows with six digits, two
// digits and none check where a plain number stops.
const CatalogRow kCatalogRows[] = {
    {"25544U", 5, 25544, "plain five digits, the classification after them"},
    {"00005U", 5, 5, "leading zeros are dropped"},
    {"99999U", 5, 99999, "the largest plain number"},
    {"A0000U", 5, 100000, "A is the first Alpha-5 letter, 10 ten-thousands"},
    {"H9999U", 5, 179999, "H is 17, the last letter before the gap of I"},
    {"J0000U", 5, 180000, "J follows H because I is left out"},
    {"P0001U", 5, 230001, "P follows N because O is left out"},
    {"T0002U", 5, 270002, "T is 27: 27 ten-thousands and 0002"},
    {"Z9999U", 5, 339999, "the largest Alpha-5 number"},
    {"I0002U", 0, 0, "I is no Alpha-5 letter: it looks like a 1"},
    {"O0002U", 0, 0, "O is no Alpha-5 letter: it looks like a 0"},
    {"t0002U", 0, 0, "small letters are not Alpha-5"},
    {"T002 U", 0, 0, "a letter needs all four digits after it"},
    {"123456", 5, 12345, "a plain number takes at most the field's five characters"},
    {"42U", 2, 42, "a short plain number ends at the first non-digit"},
    {"U", 0, 0, "no digit at all"},
    {"", 0, 0, "the end of the line"},
};

TEST(CatalogNumber, DecodesPlainAndAlpha5Numbers) {
    for (const CatalogRow& row : kCatalogRows) {
        // No row expects -7, so finding it afterwards shows that the decoder left the output
        // alone; a start value of 0 could not be told from a stored 0.
        int32_t number = -7;
        const std::size_t taken = DecodeCatalogNumber(row.text, &number);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the message
        // names the row by its text and reason.
        EXPECT_EQ(taken, row.taken) << '"' << row.text << "\": " << row.why;
        if (row.taken > 0)
            EXPECT_EQ(number, row.number) << '"' << row.text << "\": " << row.why;
        else
            EXPECT_EQ(number, -7) << '"' << row.text << "\": no number is stored";
    }
}

} // namespace
