// Fetching one source of elements or transmitters over HTTP or HTTPS, politely: a conditional
// request from what the last fetch gave, a User-Agent naming the program, a time limit, a
// size limit, redirects only to HTTPS, and every answer that is not the data itself (an
// error status, an HTML page, a body cut short) told apart from it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// A body larger than this is refused: the largest catalogue in any format is far below it,
// and a server that sends more is not sending elements.
constexpr int64_t kFetchBodyLimit = 64LL * 1024 * 1024;
// A source that does not answer within this many seconds is given up.
constexpr long kFetchTimeoutSeconds = 30;

struct FetchRequest {
    std::string url;
    std::string etag;         // the ETag of the last fetch, or empty
    std::string lastModified; // the Last-Modified of the last fetch, or empty
    std::string caFile;       // a CA certificate file to trust instead of the system's, or empty
    long timeoutSeconds = kFetchTimeoutSeconds;
    int64_t bodyLimit = kFetchBodyLimit;
    // Set from another thread to give up the fetch; the result then says it was cancelled.
    const std::atomic<bool>* cancel = nullptr;
};

enum class FetchOutcome : uint8_t {
    Fetched,     // a 200 with a body: `body` holds it
    NotModified, // a 304: what the last fetch gave still holds
    Failed,      // anything else: `reason` says what
};

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::Failed;
    long status = 0;          // the HTTP status, 0 when no answer came
    std::string body;         // the data, for Fetched
    std::string etag;         // the answer's ETag, or empty
    std::string lastModified; // the answer's Last-Modified, or empty
    long retryAfter = -1;     // s the server asked to wait (429 and 503), -1 when it did not
    std::string reason;       // why it failed, in a few words for the user
};

// Fetches `request.url`. Never throws; every failure comes back as Failed with its reason.
FetchResult Fetch(const FetchRequest& request);

// The seconds a Retry-After header's value asks for at `now` (s since 1970 UTC): its delay
// in seconds, or the time until its HTTP date; -1 when it is neither.
long RetryAfterSeconds(const std::string& value, int64_t now);

// Whether a body is an HTML page rather than data: its first characters open an HTML
// document.
bool LooksLikeHtml(const std::string& body);
