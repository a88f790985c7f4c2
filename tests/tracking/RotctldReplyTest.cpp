// rotctld's replies as the link reads them, whole, partial and nonsensical; and the
// set-position command it writes.
#include "tracking/RotctldReply.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// Byte strings go into ParseRotctldReply together with the query they answer, and the kind that
// comes back says whether to wait for more, take a position or a report, or give the peer up as
// talking nonsense. FormatSetPosition is checked the other way, from numbers to text. The last
// test repeats a little of both under a decimal-comma locale, which it finds or builds through
// UseCommaLocale; environ is there for the process that builds it. Locale and LOCPATH belong to
// the whole process, so that test puts them back before it can skip.
extern char** environ;

namespace {

using Kind = RotctldReplyKind;
using Query = RotctldQuery;

struct ReplyRow {
    // A std::string and not a char pointer, because one row holds a NUL byte in its middle and
    // needs its length given: 6 bytes for "12", NUL, line end, "3", line end.
    std::string text;
    Query query;
    Kind kind;
    double azimuth, elevation; // POSITION
    int32_t code;              // REPORT
    // Counts the bytes the reply takes up, line ends included, so that what follows can be left
    // for the next reply: "1.20\n1.20\nRPRT 0\n" gives 5 + 5 = 10, and the report stays unread.
    size_t length;             // POSITION and REPORT
    const char* why;
};

const char* KindName(Kind kind) {
    // Without a default label, compilers that warn about unhandled enumerators point here when a
    // kind is added. The "?" below is left for a value outside the enumeration.
    switch (kind) {
    case Kind::INCOMPLETE: return "INCOMPLETE";
    case Kind::POSITION: return "POSITION";
    case Kind::REPORT: return "REPORT";
    case Kind::GARBAGE: return "GARBAGE";
    }
    return "?";
}

TEST(RotctldReply, Table) {
    const Query get = Query::GET_POSITION, set = Query::SET_POSITION;
    // Ten bytes past the bound. Without a line end it must already be GARBAGE, where the short
    // "180.0" is INCOMPLETE; otherwise a peer that never ends its line would be waited for while
    // the text grows.
    const std::string longLine(kRotctldMaxLine + 10, '1');
    // The query matters in one direction only: a report is accepted where a position was asked,
    // since that is how rotctld tells of an error, but a number where a report was asked is
    // GARBAGE.
    const ReplyRow rows[] = {
        {"180.00\n45.50\n", get, Kind::POSITION, 180, 45.5, 0, 13, "rotctld's usual answer"},
        {"1.20\n1.20\nRPRT 0\n", get, Kind::POSITION, 1.2, 1.2, 0, 10, "more after it"},
        {"-12.5\r\n0\r\n", get, Kind::POSITION, -12.5, 0, 0, 10, "CR LF line ends"},
        {"  359.9 \n\t90\n", get, Kind::POSITION, 359.9, 90, 0, 13, "blanks around"},
        {"1e2\n5\n", get, Kind::POSITION, 100, 5, 0, 6, "exponent form"},
        {"RPRT -8\n", get, Kind::REPORT, 0, 0, -8, 8, "rotator failed"},
        {"RPRT 0\n", set, Kind::REPORT, 0, 0, 0, 7, "position taken"},
        {"RPRT -1\n", set, Kind::REPORT, 0, 0, -1, 8, "position refused"},
        {"RPRT   -2  \r\n", set, Kind::REPORT, 0, 0, -2, 13, "blanks in the report"},
        {"", get, Kind::INCOMPLETE, 0, 0, 0, 0, "nothing yet"},
        {"180.0", get, Kind::INCOMPLETE, 0, 0, 0, 0, "half a line"},
        {"180.0\n", get, Kind::INCOMPLETE, 0, 0, 0, 0, "one line of two"},
        {"180.0\n45", get, Kind::INCOMPLETE, 0, 0, 0, 0, "the second line unfinished"},
        {"RPRT", set, Kind::INCOMPLETE, 0, 0, 0, 0, "a report unfinished"},
        {"RPRT 0\n", get, Kind::REPORT, 0, 0, 0, 7, "a report where a position was asked"},
        {"180.0\n", set, Kind::GARBAGE, 0, 0, 0, 0, "a number where a report was asked"},
        {"hello\n", get, Kind::GARBAGE, 0, 0, 0, 0, "text"},
        {"12,5\n3\n", get, Kind::GARBAGE, 0, 0, 0, 0, "a decimal comma"},
        {"12.5deg\n3\n", get, Kind::GARBAGE, 0, 0, 0, 0, "a unit after the number"},
        {"12.5\nnorth\n", get, Kind::GARBAGE, 0, 0, 0, 0, "the second line text"},
        {"+12.5\n3\n", get, Kind::GARBAGE, 0, 0, 0, 0, "rotctld writes no plus sign"},
        {"nan\n3\n", get, Kind::GARBAGE, 0, 0, 0, 0, "not a number"},
        {"inf\n3\n", get, Kind::GARBAGE, 0, 0, 0, 0, "infinite"},
        {"1e300\n3\n", get, Kind::GARBAGE, 0, 0, 0, 0, "far beyond any rotator"},
        {"1001\n3\n", get, Kind::GARBAGE, 0, 0, 0, 0, "beyond the bound"},
        {"3\n-1000.5\n", get, Kind::GARBAGE, 0, 0, 0, 0, "beyond the bound below"},
        {"\n3\n", get, Kind::GARBAGE, 0, 0, 0, 0, "an empty line"},
        {std::string("12\0\n3\n", 6), get, Kind::GARBAGE, 0, 0, 0, 0, "a NUL byte"},
        {"RPRT\n", set, Kind::GARBAGE, 0, 0, 0, 0, "a report without its code"},
        {"RPRT0\n", set, Kind::GARBAGE, 0, 0, 0, 0, "no blank after RPRT"},
        {"RPRT0 \n", set, Kind::GARBAGE, 0, 0, 0, 0, "a blank, but after the code"},
        {"RPRTS 0\n", set, Kind::GARBAGE, 0, 0, 0, 0, "another word"},
        {"RPRT 1x\n", set, Kind::GARBAGE, 0, 0, 0, 0, "code not a number"},
        {"RPRT 99999999999\n", set, Kind::GARBAGE, 0, 0, 0, 0, "code out of range"},
        {"rprt 0\n", set, Kind::GARBAGE, 0, 0, 0, 0, "lower case"},
        {longLine, get, Kind::GARBAGE, 0, 0, 0, 0, "a long line without end"},
        {longLine + "\n3\n", get, Kind::GARBAGE, 0, 0, 0, 0, "a long line with an end"},
        {"3\n" + longLine, get, Kind::GARBAGE, 0, 0, 0, 0, "a long second line"},
    };
    for (const ReplyRow& row : rows) {
        const RotctldReply reply = ParseRotctldReply(row.text, row.query);
        // Fatal, because the fields below have a meaning only for the right kind.
        ASSERT_EQ(reply.kind, row.kind)
            << row.why << ": got " << KindName(reply.kind) << ", wanted " << KindName(row.kind);
        if (row.kind == Kind::POSITION) {
            EXPECT_DOUBLE_EQ(reply.azimuth, row.azimuth) << row.why;
            EXPECT_DOUBLE_EQ(reply.elevation, row.elevation) << row.why;
        }
        if (row.kind == Kind::REPORT) {
            EXPECT_EQ(reply.code, row.code) << row.why;
        }
        // For INCOMPLETE and GARBAGE the zeros in the table are fillers, and no length is
        // compared.
        if (row.kind == Kind::POSITION || row.kind == Kind::REPORT) {
            EXPECT_EQ(reply.length, row.length) << row.why;
        }
    }
}

// A line may be kRotctldMaxLine long and no longer.
TEST(RotctldReply, LineLengthBound) {
    // Blanks fill the line up to exactly kRotctldMaxLine with the three characters of "1.5" at its
    // end. The number stays valid, so length alone decides the outcome.
    const std::string longest = std::string(kRotctldMaxLine - 3, ' ') + "1.5";
    EXPECT_EQ(ParseRotctldReply(longest + "\n2\n", RotctldQuery::GET_POSITION).kind,
              Kind::POSITION);
    // The CR belongs to the line end and does not count: the line is one byte over the bound with
    // it, and still accepted.
    EXPECT_EQ(ParseRotctldReply(longest + "\r\n2\n", RotctldQuery::GET_POSITION).kind,
              Kind::POSITION);
    // One more blank makes the line itself too long, so blanks count although they are skipped
    // when the number is read.
    EXPECT_EQ(ParseRotctldReply(" " + longest + "\n2\n", RotctldQuery::GET_POSITION).kind,
              Kind::GARBAGE);
}

// Every prefix of a good reply is INCOMPLETE until the whole of it has come.
TEST(RotctldReply, PrefixesOfAGoodReplyWaitForTheRest) {
    const std::string whole = "271.33\n-0.50\n";
    // The reply has 7 + 6 = 13 bytes, so n runs from 0 to 12. At 12 only the last line end is
    // missing: "-0.50" already reads as a number, but more digits could follow, so it must wait.
    for (size_t n = 0; n < whole.size(); ++n)
        EXPECT_EQ(ParseRotctldReply(whole.substr(0, n), RotctldQuery::GET_POSITION).kind,
                  Kind::INCOMPLETE)
            << n << " bytes";
}

TEST(RotctldReply, SetPositionCommand) {
    struct Row {
        // Whole degrees, which must still be written with one decimal. The extreme row shows that
        // the formatter neither clips nor wraps: keeping to the rotator's range is not its task.
        int16_t azimuth, elevation;
        const char* text;
    } rows[] = {
        {0, 0, "P 0.0 0.0\n"},
        {359, 90, "P 359.0 90.0\n"},
        {123, 147, "P 123.0 147.0\n"},
        {-5, -3, "P -5.0 -3.0\n"},
        {INT16_MIN, INT16_MAX, "P -32768.0 32767.0\n"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FormatSetPosition(row.azimuth, row.elevation), row.text);
}

// A decimal-comma locale for the test: an installed one, or one built with localedef (package
// locales) into a private directory. Empty when neither works.
std::string UseCommaLocale(std::string* built) {
    // A successful setlocale leaves that locale in force, so the first name that works is both the
    // answer and the active locale, and the caller has to restore the old one.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_ALL, name)) return name;
    *built = MakeTempDirectory("pelik-locale");
    if (built->empty()) return {};
    // The slash in the name makes localedef write to this path instead of the system's locale
    // archive.
    const std::string target = *built + "/de_DE.UTF-8";
    const char* argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    pid_t pid = -1;
    int status = -1;
    // The order of the conditions matters: waitpid runs only if the spawn worked, and status is
    // read only once the child has been reaped. A non-zero exit counts as failure; the directory
    // then remains named in *built for the caller to remove.
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char* const*>(argv),
                     environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    // The C library looks for locales under LOCPATH, so it has to be set before setlocale is tried
    // with the new name.
    setenv("LOCPATH", built->c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") ? "de_DE.UTF-8" : "";
}

// The command and the replies do not depend on the C locale: under a decimal comma, where
// printf would write "12,0", nothing changes.
TEST(RotctldReply, LocaleDoesNotMatter) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because later setlocale calls may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous ? previous : "C";
    std::string built;
    const std::string comma = UseCommaLocale(&built);
    char printed[16];
    // Printed while the locale is active and compared at the end: it proves that the decimal point
    // really changed, without which the checks here would show nothing.
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    EXPECT_EQ(FormatSetPosition(12, 34), "P 12.0 34.0\n");
    // A locale-dependent strtod would stop at the point and read 12 from "12.25", so the fraction
    // is what makes this check tell.
    const RotctldReply reply = ParseRotctldReply("12.25\n34.5\n", RotctldQuery::GET_POSITION);
    EXPECT_EQ(reply.kind, Kind::POSITION);
    EXPECT_DOUBLE_EQ(reply.azimuth, 12.25);
    // Restored ahead of the skip below, which returns from the test.
    std::setlocale(LC_ALL, saved.c_str());
    if (!built.empty()) {
        unsetenv("LOCPATH");
        RemoveTree(built);
    }
    if (comma.empty()) GTEST_SKIP() << "no decimal-comma locale to be had; checked in C only";
    EXPECT_STREQ(printed, "1,5") << comma << " is not a decimal-comma locale";
}

} // namespace
