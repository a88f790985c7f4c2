// The program state's start values and the placeholder of the string-table texts.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/AppState.h"

namespace {

// A fresh object is checked as well as the global one, so the start values are tested apart from
// anything that has touched app.
TEST(AppState, StartsInRealTimeWithTheWorldMapAndNothingLoaded) {
    const AppState fresh;
    EXPECT_EQ(fresh.realTime, 1);
    EXPECT_EQ(fresh.automatic, 1);
    EXPECT_EQ(fresh.stepMinutes, 0);
    EXPECT_EQ(fresh.stepSeconds, 5);
    EXPECT_EQ(fresh.running, 0) << "nothing moves until Step!";
    EXPECT_EQ(fresh.mapChoice, 257);
    EXPECT_EQ(fresh.mapStyle, 272);
    EXPECT_EQ(fresh.mapResolution, 288);
    EXPECT_EQ(fresh.showRangeCircle, 0);
    EXPECT_EQ(fresh.satCount, 0);
    EXPECT_EQ(fresh.shownCount, 0);
    EXPECT_EQ(fresh.selectedSat, 0);
    for (HWND window : fresh.satWindows)
        EXPECT_EQ(window, 0);
    // app is shared by the whole process, so this holds only while nothing has changed it before
    // this test.
    EXPECT_EQ(app.mapChoice, 257) << "the one instance starts the same way";
    EXPECT_EQ(app.realTime, 1);
}

struct PlaceholderRow {
    const char* templateText;
    const char* text;
    const char* expected;
    int found;
    const char* why;
};

// Each row gives the template, the text, the expected result and the return value, which is 1 when
// a pair was found and 0 for a plain copy.
TEST(FillPlaceholder, PutsTheTextInPlaceOfTheFirstPair) {
    const PlaceholderRow rows[] = {
        {"PELIK - Satellite Tracking%%", "", "PELIK - Satellite Tracking", 1,
         "the title with an empty text"},
        {"PELIK - Satellite Tracking%%", nullptr, "PELIK - Satellite Tracking", 1,
         "no text at all"},
        {"Tracking %%", "AO-10", "Tracking AO-10", 1, "the tracking caption"},
        {"%% is not a valid filename.", "x:y", "x:y is not a valid filename.", 1, "at the start"},
        {"Not enough memory !", "ignored", "Not enough memory !", 0, "no pair: a plain copy"},
        {"%%-%%", "A", "A-%%", 1, "further pairs stay"},
        {"100% sure %%", "X", "100% sure X", 1, "a single % is copied"},
        {"%%%", "X", "X%", 1, "three: the first two are the pair"},
        {"", "X", "", 0, "an empty template"},
    };
    for (const PlaceholderRow& row : rows) {
        char result[100];
        // The buffer starts full of '?', so a result that was not written or not ended shows up in
        // the comparison.
        std::memset(result, '?', sizeof result);
        EXPECT_EQ(FillPlaceholder(row.templateText, row.text, result, sizeof result), row.found)
            << row.why;
        EXPECT_STREQ(result, row.expected) << row.why;
    }
}

TEST(FillPlaceholder, CutsAResultThatDoesNotFit) {
    char result[12];
    std::memset(result, '?', sizeof result);
    // Twelve bytes hold 11 characters and the terminator. The pair comes after 15 characters,
    // beyond the cut, and is still reported as found.
    EXPECT_EQ(FillPlaceholder("Error creating %%", "/a/very/long/path", result, sizeof result), 1);
    EXPECT_STREQ(result, "Error creat");
    char one[1] = {'?'};
    // A buffer of one byte has room for the terminator alone.
    EXPECT_EQ(FillPlaceholder("abc", "x", one, 1), 0);
    EXPECT_EQ(one[0], '\0');
    // A null buffer is accepted whatever size is given with it, and the return value is 0.
    EXPECT_EQ(FillPlaceholder("abc", "x", nullptr, 10), 0);
}

} // namespace
