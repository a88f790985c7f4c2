// The fetch through libcurl's easy interface, one transfer at a time.
#include "update/HttpFetch.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <mutex>

#include "version/Version.h"

namespace {

// libcurl's global set-up is not thread-safe; it is done once, before the first transfer.
void InitCurlOnce() {
    // A caller arriving while another is still inside the set-up waits for it to finish.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the libcurl callbacks share. Both pointers borrow from Fetch, so they must stay valid until
// curl_easy_perform returns. tooLarge records why TakeBody stopped, since libcurl itself reports
// only a write error.
struct Transfer {
    const FetchRequest* request;
    FetchResult* result;
    bool tooLarge = false;
};

// Called for each piece of the body, after libcurl has undone any compression, so the limit
// applies to the decoded size. It is checked before appending: a body of exactly bodyLimit bytes
// passes, and the one that would exceed it is never stored.
size_t TakeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string& body = transfer->result->body;
    if (static_cast<int64_t>(body.size() + bytes) > transfer->request->bodyLimit) {
        transfer->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    body.append(data, bytes);
    return bytes;
}

// Cuts white space from both ends, which for a header includes the CR and LF that libcurl leaves
// on the line. A value of nothing but white space comes back empty.
std::string Trimmed(const char* data, size_t length) {
    size_t start = 0;
    while (start < length && std::isspace(static_cast<unsigned char>(data[start])))
        ++start;
    size_t end = length;
    while (end > start && std::isspace(static_cast<unsigned char>(data[end - 1])))
        --end;
    return std::string(data + start, end - start);
}

// Keeps the headers the next request and the retry need. A redirect's headers come first and
// are replaced by the final answer's, which starts with a new status line.
size_t TakeHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    FetchResult& result = *transfer->result;
    // libcurl passes header lines without a closing NUL, so the length is tested before the
    // comparison, and memchr with a count is used below.
    if (bytes >= 5 && std::strncmp(data, "HTTP/", 5) == 0) {
        result.etag.clear();
        result.lastModified.clear();
        result.retryAfter = -1;
        return bytes;
    }
    // Only the first colon divides the line, so the colons in an HTTP date stay in the value. The
    // blank line that ends the headers has no colon and is passed over.
    const char* colon = static_cast<const char*>(std::memchr(data, ':', bytes));
    if (colon == nullptr) return bytes;
    const std::string name(data, static_cast<size_t>(colon - data));
    const std::string value = Trimmed(colon + 1, bytes - static_cast<size_t>(colon + 1 - data));
    // Header names are compared without regard to case, because HTTP/2 sends them in lower case.
    auto is = [&](const char* wanted) { return strcasecmp(name.c_str(), wanted) == 0; };
    if (is("ETag"))
        result.etag = value;
    else if (is("Last-Modified"))
        result.lastModified = value;
    else if (is("Retry-After"))
        result.retryAfter = RetryAfterSeconds(value, static_cast<int64_t>(std::time(nullptr)));
    // Anything other than the full byte count would make libcurl abort the transfer, so headers of
    // no interest return it too.
    return bytes;
}

// A result other than 0 makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
// TransferReason reports as cancelled. The flag is seen the next time libcurl calls here, not at
// the instant it is set.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    const std::atomic<bool>* cancel = transfer->request->cancel;
    return cancel != nullptr && cancel->load() ? 1 : 0;
}

std::string StatusReason(long status) {
    switch (status) {
    case 404: return "not found (HTTP 404)";
    case 429: return "too many requests (HTTP 429)";
    case 500: return "server error (HTTP 500)";
    case 503: return "service unavailable (HTTP 503)";
    default: return "HTTP " + std::to_string(status);
    }
}

// 67108864 gives "more than 64 MB", while 1500000 is not a whole number of megabytes and is given
// in bytes.
std::string LimitText(int64_t limit) {
    constexpr int64_t kMegabyte = 1024 * 1024;
    if (limit >= kMegabyte && limit % kMegabyte == 0)
        return "more than " + std::to_string(limit / kMegabyte) + " MB";
    return "more than " + std::to_string(limit) + " bytes";
}

// The order matters: the size test comes before libcurl's own detail text, which would otherwise
// describe TakeBody's stop as a failed write. The detail is preferred to curl_easy_strerror
// because it is about this transfer.
std::string TransferReason(CURLcode code, const Transfer& transfer, const char* detail) {
    if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return LimitText(transfer.request->bodyLimit);
    if (code == CURLE_OPERATION_TIMEDOUT)
        return "no answer within " + std::to_string(transfer.request->timeoutSeconds) + " s";
    if (code == CURLE_PARTIAL_FILE) return "the answer was cut short";
    if (code == CURLE_UNSUPPORTED_PROTOCOL) return "redirected to a protocol other than HTTPS";
    if (detail != nullptr && detail[0] != '\0') return detail;
    return curl_easy_strerror(code);
}

} // namespace

// "120" gives 120; an HTTP date 90 seconds after `now` gives 90, and one already past gives 0,
// which means no wait, unlike -1.
long RetryAfterSeconds(const std::string& value, int64_t now) {
    if (value.empty()) return -1;
    bool digits = true;
    for (char c : value)
        if (!std::isdigit(static_cast<unsigned char>(c))) digits = false;
    if (digits) {
        // Nine digits, at most 999999999, fit even a 32-bit long, so std::stol cannot throw here.
        if (value.size() > 9) return -1; // beyond any wait worth keeping
        return std::stol(value);
    }
    const time_t when = curl_getdate(value.c_str(), nullptr);
    if (when < 0) return -1;
    const int64_t wait = static_cast<int64_t>(when) - now;
    return wait > 0 ? static_cast<long>(wait) : 0;
}

// Catches a server that answers 200 with a page for people. A tag counts only at the very start,
// after an optional byte order mark and white space, so markup further into the data does no harm.
bool LooksLikeHtml(const std::string& body) {
    size_t at = 0;
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3; // a UTF-8 byte order mark
    while (at < body.size() && std::isspace(static_cast<unsigned char>(body[at])))
        ++at;
    auto opens = [&](const char* tag) {
        const size_t n = std::strlen(tag);
        // `at` never passes the end of the body, so the subtraction cannot wrap round.
        return body.size() - at >= n && strncasecmp(body.c_str() + at, tag, n) == 0;
    };
    return opens("<!doctype html") || opens("<html") || opens("<head") || opens("<body");
}

// Runs one transfer on a handle of its own and blocks until it ends. The callbacks fill `result`
// along the way; afterwards the checks run from the transfer itself to the status and then the
// content, and each failing one clears what was received of the body.
FetchResult Fetch(const FetchRequest& request) {
    InitCurlOnce();
    FetchResult result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        result.reason = "cannot start a transfer";
        return result;
    }
    Transfer transfer{&request, &result};
    // Starts empty so that TransferReason can tell whether libcurl wrote anything. It must outlive
    // the handle that points to it.
    char detail[CURL_ERROR_SIZE] = {};
    const std::string agent = std::string("PELIK/") + PELIK_VERSION + " (pelik-update)";
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    // Keeps libcurl from using signals for its timeouts, which would be unsound in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A source named by https must not be downgraded, and none is sent to plain HTTP on the
    // server's word.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // This limit covers the whole transfer, body included, so a slow but steady download can also
    // run into it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.timeoutSeconds);
    // Refuses an answer whose announced length is too large before its body is read; TakeBody
    // handles those that announce none or grow when decoded.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.bodyLimit));
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, ""); // whatever libcurl can decode
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, TakeHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // libcurl calls the progress function only when this is 0; without it a cancel would go
    // unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_slist* headers = nullptr;
    // With either header the server may answer 304 and send no body. libcurl does not copy the
    // list, so it is freed only after the transfer.
    if (!request.etag.empty())
        headers = curl_slist_append(headers, ("If-None-Match: " + request.etag).c_str());
    if (!request.lastModified.empty())
        headers =
            curl_slist_append(headers, ("If-Modified-Since: " + request.lastModified).c_str());
    if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    // Must be read before the handle is cleaned up. It stays 0 when no answer came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // An HTTP error status is not an error to libcurl with these options, so the status is checked
    // separately below.
    if (code != CURLE_OK) {
        result.outcome = FetchOutcome::Failed;
        result.reason = TransferReason(code, transfer, detail);
        result.body.clear();
        return result;
    }
    if (result.status == 304) {
        result.outcome = FetchOutcome::NotModified;
        result.body.clear();
        return result;
    }
    if (result.status != 200) {
        result.outcome = FetchOutcome::Failed;
        result.reason = StatusReason(result.status);
        if (result.status >= 300 && result.status < 400)
            result.reason = "redirected to a protocol other than HTTPS";
        result.body.clear();
        return result;
    }
    // Tested only for a 200, since other statuses have already been given their own reason.
    if (LooksLikeHtml(result.body)) {
        result.outcome = FetchOutcome::Failed;
        result.reason = "an HTML page, not data";
        result.body.clear();
        return result;
    }
    if (result.body.empty()) {
        result.outcome = FetchOutcome::Failed;
        result.reason = "an empty answer";
        return result;
    }
    result.outcome = FetchOutcome::Fetched;
    return result;
}
