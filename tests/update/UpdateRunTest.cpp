// A whole update against the local source server: what each source's line says, what the
// element file holds before and after, and that nothing the user had is lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "SourceServer.h"
#include "update/SourceElements.h"
#include "update/UpdateRun.h"

namespace {

// Seconds since 1970, handed to each run as its present time, so that ages and waits come out the
// same whatever the real clock says.
constexpr int64_t kNow = 1798700000; // 2026-12-31

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

class UpdateRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server = LocalSourceServer();
        ASSERT_NE(server, nullptr);
        std::string pattern = ::testing::TempDir() + "/update-XXXXXX";
        // mkdtemp fills in the X's in place, so the folder name is taken from pattern only
        // afterwards. Each test gets a new folder and so finds no element file from another.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    // Tests call this several times on one folder and move now forward to stand for a later run.
    // The timeout of 2 seconds keeps /slow short and shows up in its reason text.
    UpdateReport Run(std::vector<std::string> sources, int64_t now = kNow, bool force = false) {
        UpdateOptions options;
        options.folder = folder;
        options.sources = std::move(sources);
        options.caFile = server->caFile;
        options.now = now;
        options.force = force;
        options.timeoutSeconds = 2;
        return RunUpdate(options);
    }
    std::string Elements() const { return Read(folder + "/pelik.sat"); }
    std::vector<OmmElements> Records() const { return ReadSourceContent(Elements()).records; }

    const SourceServer* server = nullptr;
    std::string folder;
};

TEST_F(UpdateRunTest, AFirstUpdateWritesTheElementFileAndLeavesTheServerAloneAfterwards) {
    const std::string url = server->Https("/data.csv");
    UpdateReport first = Run({url});
    // One line for the source and a last one for the file written. The assertion is fatal because
    // the lines are indexed next.
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(first.lines[0], url + ": 1 satellite, oldest epoch 2026-12-30");
    EXPECT_EQ(first.lines[1], "1 satellite in " + folder + "/pelik.sat");
    EXPECT_TRUE(first.allUsable);
    std::vector<OmmElements> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_STREQ(records[0].name, "ISS (ZARYA)");
    EXPECT_EQ(records[0].catalogNumber, 25544);
    const std::string written = Elements();

    // Within two hours the source is not asked again; forced, it answers "not modified".
    UpdateReport soon = Run({url}, kNow + 600);
    // The 600 seconds added to kNow are the 10 minutes in the text. A source skipped this way
    // still counts as usable.
    EXPECT_EQ(soon.lines[0], url + ": fetched 10 minutes ago, not fetched again (--force fetches)");
    EXPECT_TRUE(soon.allUsable);
    // 700 seconds is also inside the two hours, so only force makes this run ask the server.
    UpdateReport forced = Run({url}, kNow + 700, true);
    EXPECT_EQ(forced.lines[0], url + ": not changed since the last fetch");
    EXPECT_TRUE(forced.allUsable);
    EXPECT_EQ(Elements(), written);
}

TEST_F(UpdateRunTest, SourcesInEveryFormatMergeToTheNewestEpochPerSatellite) {
    // The CSV has satellite 25544 with an epoch of 2026-12-30, as the first test shows, and the
    // JSON has it a day later; one record must remain, with the later epoch.
    UpdateReport report =
        Run({server->Http("/data.csv"), server->Http("/data.json"), server->Http("/data.xml")});
    EXPECT_TRUE(report.allUsable);
    std::vector<OmmElements> records = Records();
    ASSERT_EQ(records.size(), 2u);
    // The checks by index rely on the order of the records in the file: 25544 comes before
    // 270000001.
    EXPECT_EQ(records[0].catalogNumber, 25544);
    EXPECT_EQ(OmmEpochText(records[0].epoch), "2026-12-31T06:00:00.000000"); // the JSON's
    EXPECT_EQ(records[1].catalogNumber, 270000001);
    EXPECT_STREQ(records[1].name, "LATER SAT");
}

TEST_F(UpdateRunTest, ABadAnswerLosesNothing) {
    const std::string good = server->Http("/data.csv");
    // A good run first, so that there is an element file which a bad answer could spoil.
    ASSERT_TRUE(Run({good}).allUsable);
    const std::string before = Elements();
    struct Case {
        std::string url;
        const char* reason;
    };
    const Case cases[] = {
        {server->Http("/missing"), "not found (HTTP 404)"},
        {server->Http("/error"), "server error (HTTP 500)"},
        {server->Http("/busy"), "too many requests (HTTP 429)"},
        {server->Http("/html"), "an HTML page, not data"},
        {server->Http("/truncated"), "the answer was cut short"},
        {server->Http("/slow"), "no answer within 2 s"},
        {server->Http("/header-only.csv"), "no satellites in it"},
        {server->Https("/to-http"), "redirected to a protocol other than HTTPS"},
    };
    for (const Case& c : cases) {
        // The good source comes first, so lines[1] belongs to the bad one. The time is the same in
        // each pass, and from the second pass on the good source has only just been fetched; force
        // has it asked again all the same.
        UpdateReport report = Run({good, c.url}, kNow + 10000, true);
        EXPECT_FALSE(report.allUsable) << c.url;
        ASSERT_GE(report.lines.size(), 2u);
        // The line ends with the reason alone: these sources have never given data, so nothing is
        // said of kept data as it is for /flaky below.
        EXPECT_EQ(report.lines[1], c.url + ": " + c.reason);
        EXPECT_EQ(Elements(), before) << c.url;
    }
}

TEST_F(UpdateRunTest, ASourceThatFailsKeepsItsLastGoodData) {
    const std::string flaky = server->Http("/flaky");
    ASSERT_TRUE(Run({flaky}).allUsable);
    // 10000 seconds is past the two hours (7200), so the source is asked again without force, and
    // this time the server answers with an error.
    UpdateReport broken = Run({flaky}, kNow + 10000);
    EXPECT_FALSE(broken.allUsable);
    EXPECT_EQ(broken.lines[0], flaky + ": server error (HTTP 500); its last good data is kept");
    // No other source is in this run, so the record can only come from the data kept from the
    // first one.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(OmmEpochText(Records()[0].epoch), "2026-12-31T06:00:00.000000");
}

TEST_F(UpdateRunTest, AServerThatAsksToWaitIsLeftAlone) {
    const std::string busy = server->Http("/busy");
    EXPECT_FALSE(Run({busy}).allUsable);
    // /busy asks for a wait of 120 seconds; 60 have passed, so 60 remain, the "1 minute more" in
    // the line. Force does not override a wait the server asked for, though it does override the
    // two hours.
    UpdateReport later = Run({busy}, kNow + 60, true);
    EXPECT_EQ(later.lines[0], busy + ": the server asked to be left alone for 1 minute more");
    EXPECT_FALSE(later.allUsable);
}

TEST_F(UpdateRunTest, AnElementFileOfTheUsersIsNeverReplaced) {
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the update looks at it.
    std::ofstream(folder + "/pelik.sat") << "Satellite: MINE\n";
    UpdateReport report = Run({server->Http("/data.csv")});
    EXPECT_EQ(Elements(), "Satellite: MINE\n");
    // The report names the file really written, so a caller should load writtenPath and not assume
    // pelik.sat.
    EXPECT_EQ(report.writtenPath, folder + "/pelik-update.csv");
    EXPECT_EQ(report.lines[1], "pelik.sat is not one pelik-update wrote: the elements are in " +
                                   folder + "/pelik-update.csv");
    EXPECT_EQ(ReadSourceContent(Read(folder + "/pelik-update.csv")).records.size(), 1u);
}

TEST_F(UpdateRunTest, TheExamplesCopiedAtTheFirstStartAreReplaced) {
    const std::string example = folder + "/example.sat";
    std::ofstream(example) << "Satellite: EXAMPLE\n";
    // The same text as the example file, which the options name below; in the test above, a
    // pelik.sat with a text of its own and no example named is kept.
    std::ofstream(folder + "/pelik.sat") << "Satellite: EXAMPLE\n";
    // Filled in by hand because Run has no parameter for the example file. No CA file is set,
    // which is enough for a plain HTTP source.
    UpdateOptions options;
    options.folder = folder;
    options.sources = {server->Http("/data.csv")};
    options.now = kNow;
    options.exampleElementFile = example;
    UpdateReport report = RunUpdate(options);
    EXPECT_EQ(report.writtenPath, folder + "/pelik.sat");
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(UpdateRunTest, TransmittersAreKeptBesideTheElements) {
    const std::string url = server->Http("/transmitters");
    UpdateReport report = Run({server->Http("/data.csv"), url});
    EXPECT_TRUE(report.allUsable);
    EXPECT_EQ(report.lines[1], url + ": 1 transmitter");
    EXPECT_NE(Read(folder + "/transmitters.json").find("\"downlink_low\""), std::string::npos);
    // The transmitter source adds no element record: the one here is from the CSV.
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_FALSE(Exists(folder + "/pelik-update.csv"));
}

TEST(OmmCsvTextTest, NamesAreQuotedWhereTheyMustBeAndNumbersReadBack) {
    OmmElements record;
    StartOmmRecord(&record);
    std::snprintf(record.name, sizeof record.name, "%s", "A \"B\", C");
    record.catalogNumber = 123456789;
    // Microseconds since 1970: kNow's second plus 123456, which is why the text below ends in
    // 20.123456.
    record.epoch = 1798700000123456LL;
    record.meanMotion = 15.50103472;
    record.eccentricity = 0.0004763;
    const std::string text = OmmCsvText({record});
    // The name holds quotes and a comma, so the field is wrapped in quotes and each inner quote is
    // doubled: A "B", C becomes "A ""B"", C".
    EXPECT_NE(text.find("\"A \"\"B\"\", C\","), std::string::npos) << text;
    EXPECT_NE(text.find(",123456789,"), std::string::npos);
    // Ten significant digits must survive; the usual six of a C++ stream would leave 15.501 and
    // shift the orbit.
    EXPECT_NE(text.find("15.50103472"), std::string::npos);
    EXPECT_EQ(OmmEpochText(record.epoch), "2026-12-31T06:53:20.123456");
}

} // namespace
