// One run of the update: every source fetched (or left alone when it was fetched less than
// two hours ago or asked to be left alone), its last good answer kept in the data folder's
// cache, and the newest elements of all of them written as the element file.
//
// What was fetched and written is noted in the data folder (pelik-update.notes): the ETag and
// the time of each source's last answer, when a server asked to be left alone until, and the
// digest of the element file as it was written, by which a file the user made in its place is
// told apart and never replaced.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A source is fetched again at most this often unless forced: the servers ask for it, and
// they publish new elements a few times a day.
constexpr int64_t kSourceRefetchSeconds = 2 * 3600;

// The sources used where the profile names none: CelesTrak's amateur satellites as OMM CSV
// and SatNOGS DB's transmitters.
extern const char* const kDefaultSources[2];

constexpr const char* kUpdateElementFile = "pelik.sat";
constexpr const char* kUpdateSideFile = "pelik-update.csv"; // beside a pelik.sat of the user's
constexpr const char* kTransmitterFile = "transmitters.json";
constexpr const char* kUpdateNotesFile = "pelik-update.notes";

struct UpdateOptions {
    std::string folder;               // the data folder
    std::vector<std::string> sources; // URLs
    bool force = false;               // fetch even a source fetched less than 2 h ago
    std::string caFile;               // a CA certificate to trust instead of the system's
    long timeoutSeconds = 30;         // per source
    int64_t now = 0;                  // s since 1970 UTC
    const std::atomic<bool>* cancel = nullptr;
    // The installed example element file: a pelik.sat that is a copy of it is no file of the
    // user's, and is replaced as one pelik-update wrote.
    std::string exampleElementFile;
    // Told, on the thread that runs the update, as each source is about to be fetched: its
    // place in `sources` and its URL.
    std::function<void(size_t index, const std::string& url)> progress;
};

// The sources a profile's Sources value names: URLs separated by blanks or ';'; the default
// sources when it names none.
std::vector<std::string> SourcesOf(const char* profileValue);

struct UpdateReport {
    std::vector<std::string> lines; // one per source, then one for the element file
    bool allUsable = true;          // every source gave data, or had given it and was left alone
    bool elementsWritten = false;   // the element file (or the side file) was written
    std::string writtenPath;        // which
};

UpdateReport RunUpdate(const UpdateOptions& options);
