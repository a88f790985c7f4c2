// The shared reading of OMM values: the epoch to the microsecond, and each field's value by
// the reader of its kind, which every OMM format goes through.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/omm/OmmRecord.h"

namespace {

// Expected values worked out with Python's datetime, counting microseconds from 1970.
TEST(OmmEpoch, ReadsToTheMicrosecond) {
    // Each accepted time is written as whole microseconds, so rounding shows in the last digit:
    // .4723205 s is 472320.5 microseconds and becomes 472321, while .4723204999 s is 472320.4999
    // and becomes 472320. 13 October is day 287 of 2020 because the nine months before it have 274
    // days in a leap year.
    const struct {
        const char* text;
        bool reads;
        // Counted from 1970 and signed, so half a second before 1970 is -500000. In rows that must
        // not read, the 0 only fills the column.
        int64_t microseconds;
        const char* why;
    } rows[] = {
        {"2020-10-13T04:52:48.472320", true, 1602564768472320, "CelesTrak's form"},
        {"2020-287T04:52:48.472320", true, 1602564768472320, "day of the year, 2020 a leap year"},
        {"2020-10-13T04:52:48.472320Z", true, 1602564768472320, "a final Z"},
        {" 2020-10-13T04:52:48.47232 ", true, 1602564768472320, "blanks around, five digits"},
        {"2020-10-13T04:52:48.4723205", true, 1602564768472321, "a seventh digit rounds up"},
        {"2020-10-13T04:52:48.4723204999", true, 1602564768472320, "and down"},
        {"2020-10-13T04:52:47.9999996", true, 1602564768000000, "rounding carries to the second"},
        {"2020-10-13T04:52:48", true, 1602564768000000, "no fraction"},
        {"2020-02-29T00:00:00", true, 1582934400000000, "29 February of a leap year"},
        {"2056-12-31T23:59:59.999999", true, 2745532799999999, "the last two-line year"},
        {"1969-12-31T23:59:59.5", true, -500000, "before 1970"},
        {"2019-02-29T00:00:00", false, 0, "29 February of another year"},
        {"2020-13-01T00:00:00", false, 0, "month 13"},
        {"2020-10-13T24:00:00", false, 0, "hour 24"},
        {"2020-10-13T04:60:00", false, 0, "minute 60"},
        {"2019-366T00:00:00", false, 0, "day 366 of a common year"},
        {"2020-10-13", false, 0, "no time"},
        {"2020-10-13T04:52:48.", false, 0, "a point without digits"},
        {"2020-10-13T04:52:48.47x", false, 0, "a letter in the fraction"},
        {"20-10-13T04:52:48", false, 0, "a two-digit year"},
        {"", false, 0, "empty"},
    };
    for (const auto& row : rows) {
        int64_t microseconds = 0;
        // The length is passed separately and counts blanks around the text, so the parser itself
        // has to skip them.
        EXPECT_EQ(ParseOmmEpoch(row.text, std::strlen(row.text), &microseconds), row.reads)
            << row.why;
        // After a refusal the output is not compared, so this test sets no rule for what the
        // parser leaves there.
        if (row.reads) {
            EXPECT_EQ(microseconds, row.microseconds) << row.why;
        }
    }
}

TEST(OmmField, ValuesReadByTheirKind) {
    const struct {
        OmmField field;
        const char* value;
        bool reads;
        // Compared only for the four fields picked out below the store; rows of other fields that
        // read, such as the mean anomaly of -10.5, carry 0.
        double number; // the real value, or the count
        const char* why;
    } rows[] = {
        {OMM_MEAN_MOTION, "15.5", true, 15.5, "a number"},
        {OMM_MEAN_MOTION, "+15.5", true, 15.5, "a plus sign"},
        {OMM_BSTAR, "-.22483E-4", true, -0.22483e-4, "CelesTrak's drag term"},
        {OMM_ECCENTRICITY, ".1845686", true, 0.1845686, "no leading zero"},
        {OMM_MEAN_MOTION, "nan", false, 0, "not a number"},
        {OMM_BSTAR, "inf", false, 0, "infinite"},
        {OMM_BSTAR, "1e999", false, 0, "beyond a double"},
        {OMM_MEAN_MOTION, "15,5", false, 0, "a decimal comma"},
        {OMM_MEAN_MOTION, "0x1p3", false, 0, "hexadecimal"},
        {OMM_MEAN_MOTION, "0", false, 0, "SGP4 needs a positive mean motion"},
        {OMM_ECCENTRICITY, "1.0", false, 0, "not an ellipse"},
        // Beyond what line 1 and line 2 hold SGP4 gives positions that are no numbers.
        {OMM_MEAN_MOTION, "1e241", false, 0, "a mean motion far beyond line 2's"},
        {OMM_MEAN_MOTION, "100", false, 0, "line 2 holds below 100 rev/day"},
        {OMM_BSTAR, "1e9", false, 0, "line 1's drag term has exponents up to 9"},
        {OMM_MEAN_ANOMALY, "2748934", false, 0, "an angle of many turns"},
        {OMM_MEAN_ANOMALY, "-10.5", true, 0, "a negative angle"},
        {OMM_INCLINATION, "180.5", false, 0, "beyond 180 degrees"},
        {OMM_NORAD_CAT_ID, "123456789", true, 123456789, "nine digits"},
        {OMM_NORAD_CAT_ID, "25544.0", true, 25544, "a whole number written as a real"},
        {OMM_NORAD_CAT_ID, "1234567890", false, 0, "ten digits"},
        {OMM_NORAD_CAT_ID, "-5", false, 0, "negative"},
        {OMM_ELEMENT_SET_NO, "10000", false, 0, "more than line 1's four columns"},
        {OMM_MEAN_ELEMENT_THEORY, "SGP4-XP", true, 0, "SGP4-XP sets"},
        {OMM_MEAN_ELEMENT_THEORY, "sgp4", true, 0, "in small letters"},
        {OMM_MEAN_ELEMENT_THEORY, "DSST", false, 0, "another theory"},
        {OMM_CLASSIFICATION_TYPE, "UC", false, 0, "one letter"},
    };
    for (const auto& row : rows) {
        OmmElements record;
        // Every row needs a freshly started record: a bad field stays noted through later stores,
        // so one refused row would otherwise fail the good rows after it.
        StartOmmRecord(&record);
        StoreOmmField(&record, row.field, row.value, std::strlen(row.value));
        EXPECT_EQ(record.badField == nullptr, row.reads) << row.why;
        // The field's enum value is its bit number in the given mask. A refused value must leave
        // that bit clear as well as being noted as bad, so both signs are checked against the same
        // flag.
        EXPECT_EQ((record.given & (1u << row.field)) != 0, row.reads) << row.why;
        if (!row.reads) continue;
        // All choices become double, which holds a nine-digit catalog number exactly. A field not
        // listed yields 0.0, matching the 0 in its row, so for it the bad field and the given bit
        // are the real checks.
        const double stored = row.field == OMM_NORAD_CAT_ID   ? record.catalogNumber
                              : row.field == OMM_MEAN_MOTION  ? record.meanMotion
                              : row.field == OMM_BSTAR        ? record.bstar
                              : row.field == OMM_ECCENTRICITY ? record.eccentricity
                                                              : 0.0;
        // Equality is exact: the reader must reach the same double as the compiler does for the
        // literal, with no tolerance for -.22483E-4.
        EXPECT_EQ(stored, row.number) << row.why;
    }
}

// A value that did not read is named even when a later one of the field reads; and a record
// without a field that places the satellite names the first such field.
TEST(OmmField, TheFirstProblemIsNamed) {
    OmmElements record;
    StartOmmRecord(&record);
    StoreOmmField(&record, OMM_MEAN_MOTION, "x", 1);
    StoreOmmField(&record, OMM_MEAN_MOTION, "15.5", 4);
    // This record has no epoch either, so the result also shows that a refused value is reported
    // ahead of a missing field.
    EXPECT_STREQ(OmmRecordProblem(&record), "MEAN_MOTION");
    // Starting again clears the noted bad field; otherwise MEAN_MOTION would be named here too.
    StartOmmRecord(&record);
    StoreOmmField(&record, OMM_OBJECT_NAME, "ALPHA", 5);
    // A name alone does not place the satellite. Other needed fields, such as the mean motion, are
    // absent as well, but only the first is named.
    EXPECT_STREQ(OmmRecordProblem(&record), "EPOCH missing");
    // MEAN_MOTION is the first 11 characters of this 15-character name, so a match must cover the
    // whole length and not just a common beginning.
    EXPECT_EQ(OmmFieldNamed("MEAN_MOTION_DOT", 15), OMM_MEAN_MOTION_DOT);
    EXPECT_EQ(OmmFieldNamed("MEAN_MOTION", 11), OMM_MEAN_MOTION);
    // Field names are matched by case, unlike the theory value, where sgp4 in small letters is
    // accepted.
    EXPECT_EQ(OmmFieldNamed("mean_motion", 11), OMM_OTHER);
}

} // namespace
