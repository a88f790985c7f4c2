// hamlib's answers as the links read them, whole, partial and nonsensical; the numbers in
// them; and the tenths the rotator is sent.
#include "tracking/HamlibReply.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawnp takes the environment as an argument, and POSIX leaves the declaration of this
// variable to the program.
extern char** environ;

namespace {

using Kind = HamlibAnswerKind;

// One case of the table: the bytes received so far, the number of value lines the question calls
// for, and the answer wanted. Only the fields that belong to `kind` are compared; the other rows
// fill them with empty texts and zeros.
struct AnswerRow {
    std::string text;
    int valueLines;
    Kind kind;
    const char* first;  // VALUES: the first line as read
    const char* second; // VALUES with two lines: the second
    int32_t code;       // REPORT
    size_t length;      // VALUES and REPORT
    const char* why;
};

// Puts a readable word into the failure message of the table test. The switch has no default, so a
// compiler can warn when a kind is added; the return after it serves values outside the
// enumeration.
const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::INCOMPLETE: return "INCOMPLETE";
    case Kind::VALUES: return "VALUES";
    case Kind::REPORT: return "REPORT";
    case Kind::GARBAGE: return "GARBAGE";
    }
    return "?";
}

// 2 value lines: rotctld's "p"; 1: rigctld's "f"; 0: a command answered by a report only.
TEST(HamlibAnswer, Table) {
    // Ten bytes over the bound. A line this long must be rejected even before its LF arrives, or a
    // peer that never ends its line would be waited for without limit.
    const std::string longLine(kHamlibMaxLine + 10, '1');
    // The length counts the bytes the answer takes up, line ends included: "180.00\n" is 7 and
    // "45.50\n" is 6, hence 13. In the second row it stops at 10, which leaves "RPRT 0\n"
    // unconsumed for the next reading.
    const AnswerRow rows[] = {
        {"180.00\n45.50\n", 2, Kind::VALUES, "180.00", "45.50", 0, 13, "rotctld's usual answer"},
        {"1.20\n1.20\nRPRT 0\n", 2, Kind::VALUES, "1.20", "1.20", 0, 10, "more after it"},
        {"-12.5\r\n0\r\n", 2, Kind::VALUES, "-12.5", "0", 0, 10, "CR LF line ends"},
        {"  359.9 \n\t90\n", 2, Kind::VALUES, "359.9", "90", 0, 13, "blanks around"},
        {"145900123\n", 1, Kind::VALUES, "145900123", "", 0, 10, "rigctld's frequency"},
        {"RPRT -8\n", 2, Kind::REPORT, "", "", -8, 8, "rotator failed"},
        {"RPRT 0\n", 0, Kind::REPORT, "", "", 0, 7, "command taken"},
        {"RPRT -1\n", 0, Kind::REPORT, "", "", -1, 8, "command refused"},
        {"RPRT   -2  \r\n", 0, Kind::REPORT, "", "", -2, 13, "blanks in the report"},
        {"RPRT -11\n", 1, Kind::REPORT, "", "", -11, 9, "a query refused"},
        {"", 2, Kind::INCOMPLETE, "", "", 0, 0, "nothing yet"},
        {"180.0", 2, Kind::INCOMPLETE, "", "", 0, 0, "half a line"},
        {"180.0\n", 2, Kind::INCOMPLETE, "", "", 0, 0, "one line of two"},
        {"180.0\n45", 2, Kind::INCOMPLETE, "", "", 0, 0, "the second line unfinished"},
        {"RPRT", 0, Kind::INCOMPLETE, "", "", 0, 0, "a report unfinished"},
        {"180.0\n", 0, Kind::GARBAGE, "", "", 0, 0, "a value where a report was asked"},
        {"hello\n", 0, Kind::GARBAGE, "", "", 0, 0, "text where a report was asked"},
        {"\n3\n", 2, Kind::GARBAGE, "", "", 0, 0, "an empty line"},
        {"3\n\n", 2, Kind::GARBAGE, "", "", 0, 0, "an empty second line"},
        {"RPRT\n", 0, Kind::GARBAGE, "", "", 0, 0, "a report without its code"},
        {"RPRT0\n", 0, Kind::GARBAGE, "", "", 0, 0, "no blank after RPRT"},
        {"RPRT0 \n", 0, Kind::GARBAGE, "", "", 0, 0, "a blank, but after the code"},
        {"RPRTS 0\n", 0, Kind::GARBAGE, "", "", 0, 0, "another word"},
        {"RPRT 1x\n", 0, Kind::GARBAGE, "", "", 0, 0, "code not a number"},
        {"RPRT 99999999999\n", 0, Kind::GARBAGE, "", "", 0, 0, "code out of range"},
        {"rprt 0\n", 0, Kind::GARBAGE, "", "", 0, 0, "lower case"},
        {longLine, 2, Kind::GARBAGE, "", "", 0, 0, "a long line without end"},
        {longLine + "\n3\n", 2, Kind::GARBAGE, "", "", 0, 0, "a long line with an end"},
        {"3\n" + longLine, 2, Kind::GARBAGE, "", "", 0, 0, "a long second line"},
    };
    for (const AnswerRow& row : rows) {
        const HamlibAnswer answer = ParseHamlibAnswer(row.text, row.valueLines);
        // A wrong kind ends the test here, since the fields compared below have a meaning only for
        // the right one.
        ASSERT_EQ(answer.kind, row.kind)
            << row.why << ": got " << KindName(answer.kind) << ", wanted " << KindName(row.kind);
        if (row.kind == Kind::VALUES) {
            EXPECT_EQ(answer.values[0], row.first) << row.why;
            // With one value line the second value is not looked at.
            if (row.valueLines == 2) {
                EXPECT_EQ(answer.values[1], row.second) << row.why;
            }
        }
        if (row.kind == Kind::REPORT) {
            EXPECT_EQ(answer.code, row.code) << row.why;
        }
        // For INCOMPLETE and GARBAGE no length is promised, so none is checked.
        if (row.kind == Kind::VALUES || row.kind == Kind::REPORT) {
            EXPECT_EQ(answer.length, row.length) << row.why;
        }
    }
}

TEST(HamlibAnswer, Numbers) {
    // The word is a std::string so that it can carry a NUL: the row built with length 3 holds '1',
    // '2' and the NUL, where a plain literal would end after "12" and read as a good number.
    struct Row {
        std::string word;
        bool reads;
        double value;
        const char* why;
    } rows[] = {
        {"180.00", true, 180, "rotctld's degrees"},
        {"-0.5", true, -0.5, "below zero"},
        {"1e2", true, 100, "exponent form"},
        {"435100456", true, 435100456, "rigctld's hertz"},
        {"12,5", false, 0, "a decimal comma"},
        {"12.5deg", false, 0, "a unit after the number"},
        {"+12.5", false, 0, "hamlib writes no plus sign"},
        {"nan", false, 0, "not a number"},
        {"inf", false, 0, "infinite"},
        {"1e999", false, 0, "beyond a double"},
        {std::string("12\0", 3), false, 0, "a NUL byte"},
        {"", false, 0, "nothing"},
    };
    for (const Row& row : rows) {
        // Set afresh for each row, so that a value left by an earlier row cannot pass for this
        // one's.
        double value = 0;
        EXPECT_EQ(ReadNumber(row.word, &value), row.reads) << row.why;
        if (row.reads) {
            EXPECT_DOUBLE_EQ(value, row.value) << row.why;
        }
    }
}

// A line may be kHamlibMaxLine long and no longer.
TEST(HamlibAnswer, LineLengthBound) {
    // Blanks fill the line up to exactly kHamlibMaxLine bytes, which shows that the bound applies
    // to the raw line, before the blanks around the number are dropped.
    const std::string longest = std::string(kHamlibMaxLine - 3, ' ') + "1.5";
    EXPECT_EQ(ParseHamlibAnswer(longest + "\n2\n", 2).kind, Kind::VALUES);
    // The CR belongs to the line end and does not count toward the bound.
    EXPECT_EQ(ParseHamlibAnswer(longest + "\r\n2\n", 2).kind, Kind::VALUES);
    // One blank more, with the same number behind it, is too long.
    EXPECT_EQ(ParseHamlibAnswer(" " + longest + "\n2\n", 2).kind, Kind::GARBAGE);
}

// Every prefix of a good answer is INCOMPLETE until the whole of it has come.
TEST(HamlibAnswer, PrefixesOfAGoodAnswerWaitForTheRest) {
    const std::string whole = "271.33\n-0.50\n";
    // The whole text is left out, as it is complete. The telling prefixes are 7 bytes, where the
    // first line is finished but the second has not begun, and 12 bytes, where only the last LF is
    // missing.
    for (size_t n = 0; n < whole.size(); ++n)
        EXPECT_EQ(ParseHamlibAnswer(whole.substr(0, n), 2).kind, Kind::INCOMPLETE) << n << " bytes";
}

// Tenths rounded to the nearest, never cut toward zero: 167.96 is 168.0, not 167.9.
TEST(HamlibAnswer, Tenths) {
    // The rows also pin down three edges. A small negative value that rounds to zero loses its
    // sign (-0.04 gives "0.0"), a tie goes away from zero (449.25 gives "449.3"), and 359.99
    // becomes "360.0" without wrapping to 0.
    struct Row {
        double degrees;
        const char* text;
    } rows[] = {
        {0, "0.0"},      {167.96, "168.0"},  {167.94, "167.9"}, {359.99, "360.0"},  {-0.04, "0.0"},
        {-0.06, "-0.1"}, {-179.5, "-179.5"}, {449.25, "449.3"}, {45.05001, "45.1"}, {90, "90.0"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FormatTenths(row.degrees), row.text) << row.degrees;
}

// The operator is told what came, readably and briefly.
TEST(HamlibAnswer, QuotedAnswers) {
    // The line end is dropped from the quotation.
    EXPECT_EQ(QuoteAnswer("hello\n"), "\"hello\"");
    // The explicit length of 6 keeps the NUL and what follows it in the string; the tab and the
    // NUL each show as a question mark.
    EXPECT_EQ(QuoteAnswer(std::string("a\tb\0c\n", 6)), "\"a?b?c\"");
    // A long answer is cut after 40 characters, and the dots tell that there was more.
    EXPECT_EQ(QuoteAnswer(std::string(1000, 'x')), "\"" + std::string(40, 'x') + "...\"");
}

// A decimal-comma locale for the test: an installed one, or one built with localedef (package
// locales) into a private directory. Empty when neither works.
std::string UseCommaLocale(std::string* built) {
    // Systems differ in which locales they have and how they spell them. The first name that
    // setlocale accepts is already in force when the function returns.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name)) return name;
    char directory[] = "/tmp/pelik-locale-XXXXXX";
    // `built` is still empty on this return, which tells the caller that there is no directory to
    // delete. Once it is set it stays set, even if localedef fails.
    if (!mkdtemp(directory)) return {};
    *built = directory;
    // A name with a slash makes localedef write to that path and not to the system's locale
    // archive; the last part is the name setlocale asks for below.
    const std::string target = *built + "/de_DE.UTF-8";
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    pid_t pid = -1;
    int status = -1;
    // The order matters: waitpid has a child to wait for only when the spawn returned 0, and the
    // exit status can be read only after a normal exit.
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char* const*>(argv),
                     environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    // Must come before setlocale, which looks for locales under LOCPATH.
    setenv("LOCPATH", built->c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") ? "de_DE.UTF-8" : "";
}

// The numbers written and read do not depend on the C locale: under a decimal comma, where
// printf would write "12,0", nothing changes.
TEST(HamlibAnswer, LocaleDoesNotMatter) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale call may overwrite the text the pointer refers to.
    const std::string saved = previous ? previous : "C";
    std::string built;
    const std::string comma = UseCommaLocale(&built);
    char printed[16];
    // A control taken while the locale is in force: it proves at the end that printf really wrote
    // a comma during the checks.
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    EXPECT_EQ(FormatTenths(12.25), "12.3");
    double value = 0;
    EXPECT_TRUE(ReadNumber("12.25", &value));
    EXPECT_DOUBLE_EQ(value, 12.25);
    EXPECT_FALSE(ReadNumber("12,25", &value));
    // Put back before the skip and the last check, so that later tests in this process run under
    // the locale they expect.
    std::setlocale(LC_ALL, saved.c_str());
    if (!built.empty()) {
        unsetenv("LOCPATH");
        std::filesystem::remove_all(built);
    }
    // The checks above have run in any case; the skip only reports that they ran without a decimal
    // comma.
    if (comma.empty()) GTEST_SKIP() << "no decimal-comma locale to be had; checked in C only";
    EXPECT_STREQ(printed, "1,5") << comma << " is not a decimal-comma locale";
}

} // namespace
