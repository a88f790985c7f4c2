// Reading the scripted start options.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "resources/program/CommandIds.h"
#include "shell/StartOptions.h"

namespace {

struct Parsed {
    int result;
    StartOptions options;
};

Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "pelik");
    Parsed parsed;
    std::FILE* sink = std::tmpfile();
    parsed.result =
        ParseStartOptions(&parsed.options, static_cast<int>(args.size()), args.data(), sink, sink);
    std::fclose(sink);
    return parsed;
}

} // namespace

TEST(StartOptions, ReadsEveryOption) {
    const Parsed parsed = Parse(
        {"--scale",  "2",       "--size",         "800x500", "--time", "1797724800", "--map",
         "europe",   "--style", "filled",         "--res",   "medium", "--select",   "ALPHA",
         "--select", "BRAVO",   "--range-circle", "--orbit", "--step", "--snapshot", "out.png"});
    ASSERT_EQ(parsed.result, kOptionsOk);
    const StartOptions& o = parsed.options;
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 500);
    EXPECT_TRUE(o.hasTime);
    EXPECT_EQ(o.time, 1797724800);
    EXPECT_EQ(o.mapCommand, IDM_EUROPE);
    EXPECT_EQ(o.styleCommand, IDM_FILLED);
    EXPECT_EQ(o.resolutionCommand, IDM_MEDRES);
    ASSERT_EQ(o.selectCount, 2);
    EXPECT_STREQ(o.select[0], "ALPHA");
    EXPECT_STREQ(o.select[1], "BRAVO");
    EXPECT_TRUE(o.rangeCircle);
    EXPECT_TRUE(o.orbit);
    EXPECT_TRUE(o.step);
    EXPECT_STREQ(o.snapshot, "out.png");
}

TEST(StartOptions, NoOptionsChangeNothing) {
    const Parsed parsed = Parse({});
    EXPECT_EQ(parsed.result, kOptionsOk);
    EXPECT_EQ(parsed.options.width, 0);
    EXPECT_FALSE(parsed.options.hasTime);
    EXPECT_EQ(parsed.options.snapshot, nullptr);
}

TEST(StartOptions, RefusesBadOptions) {
    const struct {
        std::vector<const char*> args;
        const char* why;
    } rows[] = {
        {{"--bogus"}, "unknown option"},
        {{"--size"}, "missing value"},
        {{"--size", "800"}, "no height"},
        {{"--size", "0x100"}, "empty width"},
        {{"--size", "800x500x2"}, "trailing text"},
        {{"--map", "mars"}, "unknown map"},
        {{"--style", "FILLED"}, "words are lower case"},
        {{"--res", "high"}, "unknown resolution"},
        {{"--time", "yesterday"}, "no time"},
        {{"--time", "2026-02-30T00:00:00Z"}, "no such day"},
        {{"--time", "2026-12-20 00:00:00"}, "not the calendar form"},
        {{"--time", "12x"}, "not a number"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Parse(row.args).result, kOptionsError) << row.why;
}

TEST(StartOptions, HelpIsAnswered) {
    EXPECT_EQ(Parse({"--help"}).result, kOptionsHelp);
}

TEST(StartOptions, TimesInBothForms) {
    const struct {
        const char* text;
        int64_t seconds;
        const char* why;
    } rows[] = {
        {"0", 0, "the epoch"},
        {"1970-01-01T00:00:00Z", 0, "the epoch as a date"},
        {"2026-12-20T00:00:00Z", 1797724800, "the fixture's time"},
        {"2000-02-29T12:30:15Z", 951827415, "a leap day"},
        {"2038-01-19T03:14:07Z", 2147483647, "the last second of the clock"},
        {"2038-01-19T03:14:08Z", 2147483648, "read, refused later by the clock"},
        {"-86400", -86400, "before 1970"},
    };
    for (const auto& row : rows) {
        int64_t seconds = -1;
        EXPECT_TRUE(ParseStartTime(row.text, &seconds)) << row.why;
        EXPECT_EQ(seconds, row.seconds) << row.why;
    }
}
