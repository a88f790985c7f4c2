/*
 * Reads the notes of earlier runs, then takes each source in turn through one of three paths: left
 * alone at the server's request, taken from the cache because it is recent, or fetched. A usable
 * fetch replaces the cached body first and the note after it, while a failed one falls back on
 * what the cache held. The contents that hold elements are then merged and written to the element
 * file, or beside it when that file is not recognised as replaceable. The notes carry the state
 * between runs, so they are saved last, once the loop and the element file have changed them.
 */
#include "update/UpdateRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unordered_set>

#include "update/HttpFetch.h"
#include "update/SourceElements.h"
#include "win/kernel/FileReplace.h"

// The extern declaration in the header gives this array external linkage; a const at namespace
// scope would otherwise be private to its translation unit.
const char* const kDefaultSources[2] = {
    "https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=csv",
    "https://db.satnogs.org/api/transmitters/?format=json",
};

namespace {

constexpr const char* kCacheFolder = "cache";

// What the notes keep of one source.
struct SourceNote {
    int64_t fetched = 0;   // s since 1970 UTC of the last usable answer, 0 none
    std::string etag;      // of that answer
    std::string modified;  // its Last-Modified
    int64_t waitUntil = 0; // s since 1970 UTC the server asked to be left alone until
};

struct Notes {
    std::map<std::string, SourceNote> sources;
    std::string writtenDigest; // of the element file as it was last written, empty none
};

// FNV-1a: a digest to tell a file from the one written, and a name for a source's cache.
uint64_t Digest(const std::string& bytes) {
    // Results outlive the run: they name the cache files and stand in the notes. Changing the
    // arithmetic would orphan the existing caches and make an element file written earlier look
    // like the user's own.
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string Hex(uint64_t value) {
    // Sixteen zero-padded digits and the NUL, so every digest has the same width: 255 gives
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

bool ReadWhole(const std::string& path, std::string* text) {
    // Binary, because the bytes are compared with generated text and digested; `text` stays
    // untouched when the file cannot be opened.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    *text = bytes.str();
    return true;
}

// Replaces `path` with `bytes` whole or not at all, through any symbolic link to it.
bool WriteReplacing(const std::string& path, const std::string& bytes, std::string* problem) {
    const std::string target = WriteTarget(path);
    // An empty target means the links could not be resolved, and it is reported as ELOOP so that
    // both failures share the message below.
    const int error = target.empty() ? ELOOP : ReplaceFileText(target, bytes, 0644);
    if (error == 0) return true;
    *problem = "cannot write " + path + " (" + std::strerror(error) + ")";
    return false;
}

// A notes file that cannot be opened gives empty notes, as on a first run. Lines of any other
// shape, the "#" heading among them, are passed over.
Notes ReadNotes(const std::string& path) {
    Notes notes;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream parts(line);
        std::string field;
        while (std::getline(parts, field, '\t'))
            fields.push_back(field);
        // An empty ETag or date still counts as a field between its tabs. The wait time stands
        // last and is always a number, so a line written by NotesText splits into six even when
        // both are empty.
        if (fields.size() == 6 && fields[0] == "source") {
            SourceNote note;
            note.fetched = std::strtoll(fields[2].c_str(), nullptr, 10);
            note.etag = fields[3];
            note.modified = fields[4];
            note.waitUntil = std::strtoll(fields[5].c_str(), nullptr, 10);
            notes.sources[fields[1]] = note;
        } else if (fields.size() == 2 && fields[0] == "wrote") {
            notes.writtenDigest = fields[1];
        }
    }
    return notes;
}

std::string NotesText(const Notes& notes) {
    std::string text = "# pelik-update's notes: each source's last answer and the element file it "
                       "wrote\n";
    for (const auto& [url, note] : notes.sources)
        text += "source\t" + url + "\t" + std::to_string(note.fetched) + "\t" + note.etag + "\t" +
                note.modified + "\t" + std::to_string(note.waitUntil) + "\n";
    if (!notes.writtenDigest.empty()) text += "wrote\t" + notes.writtenDigest + "\n";
    return text;
}

std::string CachePath(const std::string& folder, const std::string& url) {
    // The URL is digested because its slashes cannot stand in a file name. The name does not
    // depend on the source's place in the list, so reordering the sources keeps their caches.
    return folder + "/" + kCacheFolder + "/source-" + Hex(Digest(url));
}

std::string Count(size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

std::string DateText(int64_t microseconds) {
    return OmmEpochText(microseconds).substr(0, 10);
}

// "312 satellites, 4 new, 2 gone, oldest epoch 2026-12-28" against the source's last answer.
std::string ElementsLine(const SourceContent& now, const SourceContent* before) {
    std::string line = Count(now.records.size(), "satellite");
    if (before != nullptr) {
        // Compared by catalogue number: with 1, 2, 3 before and 2, 3, 4, 5 now, the line says 2
        // new, 1 gone.
        std::unordered_set<int32_t> old, fresh;
        for (const OmmElements& r : before->records)
            old.insert(r.catalogNumber);
        int added = 0, gone = 0;
        for (const OmmElements& r : now.records) {
            fresh.insert(r.catalogNumber);
            if (old.count(r.catalogNumber) == 0) ++added;
        }
        for (int32_t number : old)
            if (fresh.count(number) == 0) ++gone;
        line += ", " + std::to_string(added) + " new, " + std::to_string(gone) + " gone";
    }
    // The starting value survives only when there are no records, and then no date is printed.
    int64_t oldest = INT64_MAX;
    for (const OmmElements& r : now.records)
        oldest = std::min(oldest, r.epoch);
    if (!now.records.empty()) line += ", oldest epoch " + DateText(oldest);
    if (now.skipped > 0) line += ", " + std::to_string(now.skipped) + " that did not read left out";
    return line;
}

std::string Minutes(int64_t seconds) {
    if (seconds < 60) return "less than a minute";
    // Rounds up, so a wait is not understated: 60 seconds give 1 minute, 61 give 2 minutes.
    return Count(static_cast<size_t>((seconds + 59) / 60), "minute");
}

} // namespace

std::vector<std::string> SourcesOf(const char* profileValue) {
    std::vector<std::string> sources;
    std::string current;
    // The closing NUL is handled as a separator before the loop ends, so the last URL is stored
    // too. In "a; b" the blank after the semicolon finds `current` empty and adds nothing.
    for (const char* c = profileValue != nullptr ? profileValue : "";; ++c) {
        if (*c == '\0' || *c == ';' || *c == ' ' || *c == '\t') {
            if (!current.empty()) sources.push_back(current);
            current.clear();
            if (*c == '\0') break;
        } else {
            current.push_back(*c);
        }
    }
    if (sources.empty())
        for (const char* url : kDefaultSources)
            sources.emplace_back(url);
    return sources;
}

UpdateReport RunUpdate(const UpdateOptions& options) {
    UpdateReport report;
    const std::string notesPath = options.folder + "/" + kUpdateNotesFile;
    Notes notes = ReadNotes(notesPath);
    // The result is not checked, since from the second run on the folder is normally there
    // already.
    mkdir((options.folder + "/" + kCacheFolder).c_str(), 0700);

    // Sized once, before the loop: `elementSources` keeps pointers into this vector, and growing
    // it would leave them dangling.
    std::vector<SourceContent> contents(options.sources.size());
    std::vector<const SourceContent*> elementSources;
    for (size_t i = 0; i < options.sources.size(); ++i) {
        const std::string& url = options.sources[i];
        if (options.progress) options.progress(i, url);
        // A source not seen before gets an empty note here, with a fetch time of 0. The reference
        // stays valid because map entries do not move.
        SourceNote& note = notes.sources[url];
        const std::string cachePath = CachePath(options.folder, url);
        std::string cached;
        const bool haveCache = ReadWhole(cachePath, &cached);
        SourceContent before;
        if (haveCache) before = ReadSourceContent(cached);
        SourceContent& content = contents[i];
        std::string line = url + ": ";
        bool usable = false;

        // Tested before `force`, so forcing a fetch does not override the server's request.
        if (note.waitUntil > options.now) {
            line += "the server asked to be left alone for " +
                    Minutes(note.waitUntil - options.now) + " more";
            content = before;
        } else if (!options.force && haveCache &&
                   options.now - note.fetched < kSourceRefetchSeconds &&
                   note.fetched <= options.now) {
            // A source fetched at 1000 is left alone at 8199 and fetched again at 8200. A fetch
            // time later than now, as after the clock was set back, does not count as recent; its
            // negative age would otherwise hold off fetching until the clock caught up.
            line += "fetched " + Minutes(options.now - note.fetched) +
                    " ago, not fetched again (--force fetches)";
            content = before;
            usable = true;
        } else {
            FetchRequest request;
            request.url = url;
            // The validators go out only when the cached body can be read, because a "not
            // modified" answer would otherwise leave nothing to use.
            if (haveCache) {
                request.etag = note.etag;
                request.lastModified = note.modified;
            }
            request.caFile = options.caFile;
            request.timeoutSeconds = options.timeoutSeconds;
            request.cancel = options.cancel;
            FetchResult fetched = Fetch(request);
            if (fetched.outcome == FetchOutcome::NotModified) {
                // Restarts the two hours; the ETag and date stay, as they still describe the
                // cached body.
                note.fetched = options.now;
                line += "not changed since the last fetch";
                content = before;
                usable = true;
            } else if (fetched.outcome == FetchOutcome::Fetched) {
                // The reader takes its own copy, so `fetched.body` is still intact for the cache.
                SourceContent fresh = ReadSourceContent(fetched.body);
                if (fresh.kind == SourceKind::Unknown) {
                    // Neither cache nor note changes, so an error page cannot displace good data
                    // and the next run may ask again.
                    line += "no satellites in it";
                    content = before;
                } else {
                    std::string problem;
                    // Must succeed before the note takes the new ETag. Otherwise a later "not
                    // modified" would vouch for a body that was never stored.
                    if (!WriteReplacing(cachePath, fetched.body, &problem)) {
                        line += problem;
                        content = before;
                    } else {
                        line += fresh.kind == SourceKind::Transmitters
                                    ? Count(static_cast<size_t>(fresh.transmitters), "transmitter")
                                    : ElementsLine(fresh, haveCache ? &before : nullptr);
                        if (fresh.kind == SourceKind::Transmitters &&
                            !WriteReplacing(options.folder + "/" + kTransmitterFile, fetched.body,
                                            &problem))
                            line += "; " + problem;
                        note.fetched = options.now;
                        note.etag = fetched.etag;
                        note.modified = fetched.lastModified;
                        // Moved only after the report line has taken its counts from `fresh`.
                        content = std::move(fresh);
                        usable = true;
                    }
                }
            } else {
                line += fetched.reason;
                // Without a retry time the old value stays, which has already passed or this
                // branch would not be reached.
                if (fetched.retryAfter > 0) note.waitUntil = options.now + fetched.retryAfter;
                content = before;
            }
        }
        if (!usable) {
            report.allUsable = false;
            if (!content.records.empty()) line += "; its last good data is kept";
        }
        report.lines.push_back(line);
        // Not tied to `usable`: a source that failed today still contributes its cached elements
        // to the merge.
        if (content.kind == SourceKind::Elements) elementSources.push_back(&content);
    }

    const std::vector<OmmElements> merged = NewestPerSatellite(elementSources);
    // With nothing to merge, the existing element file is left as it is.
    if (!merged.empty()) {
        const std::string text = OmmCsvText(merged);
        const std::string elementPath = options.folder + "/" + kUpdateElementFile;
        std::string current;
        const bool exists = ReadWhole(elementPath, &current);
        std::string target = elementPath;
        std::string example;
        const bool isExample = !options.exampleElementFile.empty() &&
                               ReadWhole(options.exampleElementFile, &example) &&
                               example == current;
        // With no digest noted, an existing file never matches and counts as the user's, unless it
        // equals the example byte for byte.
        if (exists && !isExample && Hex(Digest(current)) != notes.writtenDigest) {
            target = options.folder + "/" + kUpdateSideFile;
            report.lines.push_back(std::string(kUpdateElementFile) +
                                   " is not one pelik-update wrote: the elements are in " + target);
        }
        std::string problem;
        // Identical text is not rewritten, and `elementsWritten` stays false.
        if (target == elementPath && exists && current == text) {
            report.lines.push_back(Count(merged.size(), "satellite") + " in " + target +
                                   ", as before");
        } else if (WriteReplacing(target, text, &problem)) {
            report.elementsWritten = true;
            report.writtenPath = target;
            // Only the element file's digest is noted; after a write to the side file the earlier
            // digest stays.
            if (target == elementPath) {
                notes.writtenDigest = Hex(Digest(text));
                report.lines.push_back(Count(merged.size(), "satellite") + " in " + target);
            }
        } else {
            report.lines.push_back(problem);
            report.allUsable = false;
        }
    }
    std::string problem;
    if (!WriteReplacing(notesPath, NotesText(notes), &problem)) report.lines.push_back(problem);
    return report;
}
