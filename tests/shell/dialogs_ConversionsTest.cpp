// The dialogs' conversions on their own: the step dialog's typed dates, the file dialog's
// default pattern and the clock's line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/FileOpenDialog.h"
#include "model/TimeBase.h"
#include "shell/ClockWindow.h"
#include "shell/StepDialog.h"

// The rows fix the borders between the forms: 26 is below 70 and gains 100, giving 126; 126 is
// taken as it stands; 2026 has four digits and loses 1900, giving 126 again.
TEST(StepDialogYears, AreTakenInThreeForms) {
    struct Row {
        UINT typed;
        // Signed, because a four-digit year before 1900 comes out negative, as 1000 gives -900.
        // Refusing such a year is left to TypedClockSeconds.
        int32_t expected;
        const char* why;
    };
    const Row rows[] = {
        {126, 126, "years since 1900, as the dialog shows them"},
        {89, 89, "1989, the same in both forms"},
        {70, 70, "1970, the first two-digit year of the 1900s"},
        {99, 99, "1999"},
        {26, 126, "two digits below 70 are in the 2000s"},
        {0, 100, "2000"},
        {2026, 126, "four digits"},
        {1989, 89, "four digits in the 1900s"},
        {1000, -900, "the first four-digit year"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(YearsSince1900(row.typed), row.expected) << row.why;
}

// The typed fields run day, month from 1, year, hour, minute, second. 3 May 1989 12:00:00 is 19 *
// 365 + 5 leap days + 120 + 2 = 7062 days, and 7062 * 86400 + 43200 = 610200000.
TEST(StepDialogTimes, GiveTheClockSecondsOrRefuse) {
    struct Row {
        TypedTime typed;
        // Added after the date is converted, and the range is checked on both sides of it. One
        // second past the 32-bit limit with -3600 is refused, although the sum, 2147480048, would
        // fit again.
        int32_t offset;
        bool accepted;
        int32_t expected; // s, when accepted
        const char* why;
    };
    const Row rows[] = {
        {{1, 1, 70, 0, 0, 0}, 0, true, 0, "the start of 1970"},
        {{1, 3, 72, 0, 0, 0}, 0, true, 68256000, "the leap day of 1972 counted"},
        {{31, 12, 89, 23, 59, 59}, 0, true, 631151999, "the last second of 1989"},
        {{3, 5, 1989, 12, 0, 0}, 0, true, 610200000, "four digits"},
        {{29, 2, 2000, 12, 0, 0}, 0, true, 951825600, "2000 is a leap year"},
        {{29, 2, 104, 23, 59, 59}, 0, true, 1078099199, "the leap day of 2004, its last second"},
        {{20, 12, 26, 10, 75, 0}, 0, false, 0, "no 75th minute"},
        {{20, 12, 26, 10, 60, 0}, 0, false, 0, "no 60th minute"},
        {{20, 12, 26, 10, 0, 60}, 0, false, 0, "no 60th second: the clock keeps none"},
        {{20, 12, 26, 24, 0, 0}, 0, false, 0, "no hour 24"},
        {{20, 12, 26, 25, 61, 61}, 0, false, 0, "25:61:61"},
        {{31, 4, 126, 0, 0, 0}, 0, false, 0, "no 31 April"},
        {{30, 2, 126, 0, 0, 0}, 0, false, 0, "no 30 February"},
        {{29, 2, 126, 0, 0, 0}, 0, false, 0, "2026 is no leap year"},
        {{3, 5, 89, 12, 0, 0}, -3600, true, 610200000 - 3600, "the offset is added"},
        {{19, 1, 138, 3, 14, 7}, 0, true, 2147483647, "the last second of 32-bit time"},
        {{19, 1, 138, 3, 14, 8}, 0, false, 0, "one second later"},
        {{19, 1, 138, 3, 14, 7}, 3600, false, 0, "the offset takes it out of range"},
        {{19, 1, 138, 3, 14, 8}, -3600, false, 0, "the computing time out of range"},
        {{1, 0, 126, 0, 0, 0}, 0, false, 0, "month 0"},
        {{1, 13, 126, 0, 0, 0}, 0, false, 0, "month 13"},
        {{0, 1, 126, 0, 0, 0}, 0, false, 0, "day 0"},
        {{32, 1, 126, 0, 0, 0}, 0, false, 0, "day 32"},
        {{31, 12, 69, 0, 0, 0}, 0, false, 0, "69 is 2069"},
        {{31, 12, 1969, 0, 0, 0}, 0, false, 0, "before 1970"},
        {{1, 1, 65535, 0, 0, 0}, 0, false, 0, "the largest number the field reads"},
    };
    for (const Row& row : rows) {
        // A value no accepted row expects, so the second check below also proves that a refused
        // date leaves the caller's variable untouched.
        int32_t seconds = -1;
        EXPECT_EQ(TypedClockSeconds(row.typed, row.offset, &seconds), row.accepted) << row.why;
        EXPECT_EQ(seconds, row.accepted ? row.expected : -1) << row.why;
    }
}

// The typed conversion has to give the same seconds as the program's own ClockToSeconds, across
// leap days, a year's last second and the last second of 32-bit time.
TEST(StepDialogTimes, AgreeWithTheProgramClock) {
    const BrokenDownTime times[] = {
        {0, 0, 0, 1, 0, 70},  {59, 59, 23, 31, 11, 99}, {30, 45, 6, 29, 1, 104},
        {0, 0, 12, 3, 4, 89}, {7, 14, 3, 19, 0, 138},
    };
    for (const BrokenDownTime& time : times) {
        // The broken-down month counts from 0 and the typed one from 1. The years, 70 to 138, are
        // in the range that is taken as years since 1900, so they pass unchanged.
        const TypedTime typed = {UINT(time.day),  UINT(time.month + 1), UINT(time.year),
                                 UINT(time.hour), UINT(time.minute),    UINT(time.second)};
        int32_t seconds = 0;
        ASSERT_TRUE(TypedClockSeconds(typed, 0, &seconds)) << time.year << "-" << time.month;
        EXPECT_EQ(seconds, ClockToSeconds(&time)) << time.year << "-" << time.month;
    }
}

TEST(FileDialogPattern, CompletesDirectoriesAndFiles) {
    struct Row {
        const char* name;
        PatternMode mode;
        const char* expected;
        const char* why;
    };
    const Row rows[] = {
        {"sub", PatternMode::directory, "sub/*.sat", "a directory becomes its listing"},
        {"..", PatternMode::directory, "../*.sat", "the parent"},
        {"sub/", PatternMode::directory, "sub/*.sat", "a name ending in the separator"},
        {"*.qth", PatternMode::directory, "*.qth", "the user's own pattern stays"},
        {"a/b?.sat", PatternMode::directory, "a/b?.sat", "a pattern after a directory"},
        {"x.sat", PatternMode::directory, "x.sat/*.sat", "a file is tried as a directory"},
        {"new", PatternMode::file, "new.sat", "the default extension added"},
        {"new.txt", PatternMode::file, "new.txt", "an extension of its own"},
        {"dir.d/new", PatternMode::file, "dir.d/new.sat", "only the last part counts"},
        {"..", PatternMode::file, "../*.sat", "the parent is a pattern in file mode too"},
        {"sub/", PatternMode::file, "sub/*.sat", "so is a directory"},
    };
    for (const Row& row : rows) {
        // The completion is written into the same buffer, so each row starts from a fresh copy of
        // its name in an array of the full working size.
        char name[kWorkingNameSize];
        std::strcpy(name, row.name);
        ApplyDefaultPattern(name, kWorkingNameSize, "/*.sat", row.mode);
        EXPECT_STREQ(name, row.expected) << row.why;
    }
}

// File mode takes the extension from the first pattern of the list, while directory mode appends
// the list as a whole. When the result does not fit, the call returns false.
TEST(FileDialogPattern, TakesSeveralPatternsAndRefusesWhatDoesNotFit) {
    char name[kWorkingNameSize];
    std::strcpy(name, "new");
    EXPECT_TRUE(ApplyDefaultPattern(name, kWorkingNameSize, "/*.sat;*.tle", PatternMode::file));
    EXPECT_STREQ(name, "new.sat") << "the first pattern's extension";
    std::strcpy(name, "sub");
    EXPECT_TRUE(
        ApplyDefaultPattern(name, kWorkingNameSize, "/*.sat;*.tle", PatternMode::directory));
    EXPECT_STREQ(name, "sub/*.sat;*.tle");

    // A name that fills the working name: a cut completion could name another file.
    const std::string typed(kWorkingNameSize - 3, 'a');
    std::strcpy(name, typed.c_str());
    EXPECT_FALSE(ApplyDefaultPattern(name, kWorkingNameSize, "/*.qth", PatternMode::directory));
    // Copied again, so that this case does not depend on what the refused call left in the buffer.
    std::strcpy(name, typed.c_str());
    EXPECT_FALSE(ApplyDefaultPattern(name, kWorkingNameSize, "/*.qth", PatternMode::file));
    // Two characters shorter, the name is kWorkingNameSize - 5 long; with ".qth" and the
    // terminator it fills the buffer to the last byte, the longest that must be accepted.
    std::strcpy(name, typed.c_str() + 2);
    EXPECT_TRUE(ApplyDefaultPattern(name, kWorkingNameSize, "/*.qth", PatternMode::file))
        << "four characters fit the room of a working name";
}

// Without a separator the whole name is the last part; with one at the end the last part is empty.
// A wildcard in a directory name, as in "s*b/x.sat", does not make the name a pattern.
TEST(FileDialogPattern, LastPartIsAfterTheLastSeparator) {
    EXPECT_STREQ(LastPart("a/b/c.sat"), "c.sat");
    EXPECT_STREQ(LastPart("c.sat"), "c.sat");
    EXPECT_STREQ(LastPart("sub/"), "");
    EXPECT_TRUE(LastPartHasWildcard("sub/*.sat"));
    EXPECT_FALSE(LastPartHasWildcard("s*b/x.sat"));
}

// The rows give no weekday, so it has to be worked out from the date. A time that cannot keep the
// fixed layout, such as year 8100 + 1900 = 10000, becomes a line of question marks.
TEST(ClockText, NamesTheWeekdayAndMonthInEnglish) {
    struct Row {
        BrokenDownTime time;
        const char* expected;
    };
    const Row rows[] = {
        {{0, 0, 12, 3, 4, 89}, "Wed May 03 12:00:00 1989"},
        {{0, 0, 0, 1, 0, 70}, "Thu Jan 01 00:00:00 1970"},
        {{59, 59, 23, 29, 1, 100}, "Tue Feb 29 23:59:59 2000"},
        {{7, 14, 3, 19, 0, 138}, "Tue Jan 19 03:14:07 2038"},
        {{0, 0, 0, 20, 11, 126}, "Sun Dec 20 00:00:00 2026"},
        {{0, 0, 0, 1, 0, 8100}, "??? ??? ?? ??:??:?? ????"},  // year 10000: five digits
        {{0, 0, 100, 1, 0, 126}, "??? ??? ?? ??:??:?? ????"}, // an hour of three digits
    };
    for (const Row& row : rows) {
        char text[kClockTextLength + 1];
        FormatClockText(row.time, text, sizeof text);
        EXPECT_STREQ(text, row.expected);
        // The placeholder line has the same length too, which matters to code that draws
        // kClockTextLength characters without measuring the text.
        EXPECT_EQ(std::strlen(text), std::size_t(kClockTextLength));
    }
}
