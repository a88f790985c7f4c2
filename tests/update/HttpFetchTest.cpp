// Fetching a source from a local HTTP and HTTPS server that answers as real servers sometimes
// do: each answer that is not the data comes back as a failure with its reason and no body.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SourceServer.h"
#include "update/HttpFetch.h"

namespace {

// Each test asks one shared server process, so the paths and the answers expected here must match
// what its script serves.
class HttpFetchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server = LocalSourceServer();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use server
        // without a null check.
        ASSERT_NE(server, nullptr);
    }
    FetchRequest Request(const std::string& url) const {
        FetchRequest request;
        request.url = url;
        // Set for plain HTTP requests too, because a redirect can lead on to HTTPS, where the
        // server's own certificate has to be accepted.
        request.caFile = server->caFile;
        return request;
    }
    const SourceServer* server = nullptr;
};

TEST_F(HttpFetchTest, DataComesWithWhatTheNextRequestNeeds) {
    for (const std::string& url : {server->Http("/data.csv"), server->Https("/data.csv")}) {
        FetchResult result = Fetch(Request(url));
        EXPECT_EQ(result.outcome, FetchOutcome::Fetched) << url << ": " << result.reason;
        EXPECT_EQ(result.status, 200);
        // rfind with position 0 can match only at the start, so this is a prefix test: 0 when the
        // body begins with the text, npos otherwise.
        EXPECT_EQ(result.body.rfind("OBJECT_NAME,", 0), 0u);
        EXPECT_EQ(result.etag, "\"v1\"");
        EXPECT_EQ(result.lastModified, "Wed, 30 Dec 2026 12:00:00 GMT");
    }
}

TEST_F(HttpFetchTest, AnUnchangedSourceAnswersNotModified) {
    // The tag and the date are tried in separate requests, one over HTTPS and one over HTTP, so
    // each must be enough by itself to get "not modified".
    FetchRequest byTag = Request(server->Https("/data.csv"));
    byTag.etag = "\"v1\"";
    EXPECT_EQ(Fetch(byTag).outcome, FetchOutcome::NotModified);
    FetchRequest byDate = Request(server->Http("/data.csv"));
    byDate.lastModified = "Wed, 30 Dec 2026 12:00:00 GMT";
    FetchResult result = Fetch(byDate);
    EXPECT_EQ(result.outcome, FetchOutcome::NotModified);
    EXPECT_TRUE(result.body.empty());
    FetchRequest stale = Request(server->Http("/data.csv"));
    // A tag other than the server's "v1" must bring the data again, not "not modified".
    stale.etag = "\"v0\"";
    EXPECT_EQ(Fetch(stale).outcome, FetchOutcome::Fetched);
}

TEST_F(HttpFetchTest, TheProgramNamesItself) {
    FetchResult result = Fetch(Request(server->Http("/agent")));
    EXPECT_EQ(result.body.rfind("PELIK/", 0), 0u) << result.body;
}

TEST_F(HttpFetchTest, AnswersThatAreNotDataFailWithTheirReason) {
    struct Case {
        std::string path;
        long timeout;
        int64_t limit;
        const char* reason;
        // The least wait in seconds the result must carry; -1 means the answer asks for no wait,
        // and then the result must hold exactly -1.
        long retryAfterAtLeast;
    };
    // The last two rows change one setting each, and the reason repeats its value: a timeout of 1
    // gives "within 1 s", a limit of 100000 gives "more than 100000 bytes".
    const Case cases[] = {
        {"/missing", 30, kFetchBodyLimit, "not found (HTTP 404)", -1},
        {"/error", 30, kFetchBodyLimit, "server error (HTTP 500)", -1},
        {"/busy", 30, kFetchBodyLimit, "too many requests (HTTP 429)", 120},
        {"/unavailable", 30, kFetchBodyLimit, "service unavailable (HTTP 503)", 100000},
        {"/html", 30, kFetchBodyLimit, "an HTML page, not data", -1},
        {"/truncated", 30, kFetchBodyLimit, "the answer was cut short", -1},
        {"/slow", 1, kFetchBodyLimit, "no answer within 1 s", -1},
        {"/big", 30, 100000, "more than 100000 bytes", -1},
    };
    for (const Case& c : cases) {
        FetchRequest request = Request(server->Http(c.path));
        request.timeoutSeconds = c.timeout;
        request.bodyLimit = c.limit;
        FetchResult result = Fetch(request);
        EXPECT_EQ(result.outcome, FetchOutcome::Failed) << c.path;
        EXPECT_EQ(result.reason, c.reason) << c.path;
        EXPECT_TRUE(result.body.empty()) << c.path;
        if (c.retryAfterAtLeast >= 0)
            EXPECT_GE(result.retryAfter, c.retryAfterAtLeast) << c.path;
        else
            EXPECT_EQ(result.retryAfter, -1) << c.path;
    }
}

TEST_F(HttpFetchTest, RedirectsAreFollowedOnlyToHttps) {
    FetchResult up = Fetch(Request(server->Http("/to-https")));
    EXPECT_EQ(up.outcome, FetchOutcome::Fetched) << up.reason;
    // The step down from HTTPS fails even though the server behind it is the same local one.
    FetchResult down = Fetch(Request(server->Https("/to-http")));
    EXPECT_EQ(down.outcome, FetchOutcome::Failed);
    EXPECT_EQ(down.reason, "redirected to a protocol other than HTTPS");
}

TEST_F(HttpFetchTest, AServerNotTrustedIsRefused) {
    FetchRequest request = Request(server->Https("/data.csv"));
    // The same URL is fetched in the first test with the right CA file, so this path alone makes
    // the difference.
    request.caFile = "/nonexistent-ca.pem";
    FetchResult result = Fetch(request);
    EXPECT_EQ(result.outcome, FetchOutcome::Failed);
    EXPECT_FALSE(result.reason.empty());
}

TEST_F(HttpFetchTest, ACancelledFetchEndsAtOnce) {
    // Atomic because the stopper thread writes it while Fetch runs on this one, and declared first
    // so that it outlives both.
    std::atomic<bool> cancel{false};
    FetchRequest request = Request(server->Http("/slow"));
    request.cancel = &cancel;
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    FetchResult result = Fetch(request);
    // Joined before the checks: destroying a thread that is still joinable ends the program.
    stopper.join();
    EXPECT_EQ(result.outcome, FetchOutcome::Failed);
    // The exact reason tells a cancel from a timeout, which would read "no answer within ...".
    EXPECT_EQ(result.reason, "cancelled");
}

TEST(RetryAfterTest, SecondsOrADate) {
    EXPECT_EQ(RetryAfterSeconds("120", 0), 120);
    // The date is 120 seconds after the epoch and the second argument is the present time: 120 -
    // 60 = 60.
    EXPECT_EQ(RetryAfterSeconds("Thu, 01 Jan 1970 00:02:00 GMT", 60), 60);
    // A date already past gives 0, no wait left, which stays distinct from the -1 for a value that
    // can't be used.
    EXPECT_EQ(RetryAfterSeconds("Thu, 01 Jan 1970 00:02:00 GMT", 600), 0);
    EXPECT_EQ(RetryAfterSeconds("soon", 0), -1);
    EXPECT_EQ(RetryAfterSeconds("", 0), -1);
    // The number would fit in 64 bits, yet a wait this long is turned down like unreadable text.
    EXPECT_EQ(RetryAfterSeconds("99999999999999", 0), -1);
}

TEST(LooksLikeHtmlTest, PagesAreToldFromData) {
    // A byte order mark, leading spaces and capital letters must not hide the page.
    EXPECT_TRUE(LooksLikeHtml("\xEF\xBB\xBF  <!DOCTYPE HTML><html>"));
    EXPECT_TRUE(LooksLikeHtml("\n<html lang=en>"));
    EXPECT_FALSE(LooksLikeHtml("OBJECT_NAME,OBJECT_ID\n"));
    // XML data opens with an angle bracket too, so that character alone does not decide.
    EXPECT_FALSE(LooksLikeHtml("<?xml version=\"1.0\"?><ndm>"));
    EXPECT_FALSE(LooksLikeHtml("[{\"OBJECT_NAME\":\"ISS\"}]"));
}

} // namespace
