/*
 * Reads a fetched body into records and writes records out again as OMM CSV. ReadSourceContent
 * decides from the text whether it holds transmitters, OMM or two-line sets; both kinds of
 * elements end up as OmmElements in one SourceContent, with the unusable ones counted.
 * NewestPerSatellite then merges several contents into one list, which OmmCsvText turns into a
 * file. Epochs are whole microseconds since 1970 throughout, so they compare exactly.
 */
#include "update/SourceElements.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <unordered_map>

#include "data/TransmitterModes.h"
#include "model/TwoLineFields.h"
#include "model/sgp4/TwoLineReader.h"
#include "model/omm/OmmReader.h"

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;
constexpr int64_t kMicrosecondsPerDay = 86400LL * kMicrosecondsPerSecond;

// Receives each record from ReadOmmText, with the SourceContent as its context. A record with a
// problem is only counted, and the result is true for it as well.
bool TakeRecord(void* context, const OmmElements* record, const OmmPlace* place) {
    auto* content = static_cast<SourceContent*>(context);
    if (place->problem == nullptr)
        content->records.push_back(*record);
    else
        ++content->skipped;
    return true;
}

// Days from 1970 to 1 January of `year`.
int64_t DaysTo(int32_t year) {
    // Negative for years before 1970; 1971 gives 365.
    const std::chrono::sys_days first = std::chrono::year{year} / std::chrono::January / 1;
    return first.time_since_epoch().count();
}

// The record of a two-line set: its fields as OMM names them, the epoch to the microsecond
// its day fraction gives.
OmmElements RecordOfTwoLines(const TwoLineElements& set) {
    OmmElements record;
    StartOmmRecord(&record);
    // A set without a name line is named by its catalogue number as text. A name too long for the
    // record is cut, leaving room for the NUL.
    const char* name = set.name[0] != '\0' ? set.name : set.catalogText;
    const size_t length = std::min(std::strlen(name), sizeof record.name - 1);
    std::memcpy(record.name, name, length);
    record.name[length] = '\0';
    // "98067A" is "1998-067A": the two-digit year as line 1 counts it.
    if (std::strlen(set.designator) >= 5) {
        // Two-digit years below 57 belong to the 2000s and the rest to the 1900s, as the first
        // satellite flew in 1957: 56 is 2056 and 57 is 1957. A designator of fewer than five
        // characters leaves objectId as StartOmmRecord set it.
        const int year = (set.designator[0] - '0') * 10 + (set.designator[1] - '0');
        std::snprintf(record.objectId, sizeof record.objectId, "%d-%s",
                      year < 57 ? 2000 + year : 1900 + year, set.designator + 2);
    }
    record.catalogNumber = set.catalogNumber;
    // Day 1.0 is the start of 1 January, hence the subtraction: 1.5 gives 43200000000
    // microseconds, which is noon. Only the time within the year passes through a double, where
    // whole microseconds are still exact; the 0.5 added below rounds to the nearest one.
    const double dayMicroseconds = (set.epochDay - 1.0) * static_cast<double>(kMicrosecondsPerDay);
    record.epoch =
        DaysTo(set.epochYear) * kMicrosecondsPerDay + static_cast<int64_t>(dayMicroseconds + 0.5);
    record.meanMotion = set.meanMotion;
    record.eccentricity = set.eccentricity;
    record.inclination = set.inclination;
    record.raOfNode = set.raOfNode;
    record.argOfPerigee = set.argOfPerigee;
    record.meanAnomaly = set.meanAnomaly;
    record.bstar = set.bstar;
    record.meanMotionDot = set.meanMotionDot;
    record.meanMotionDdot = set.meanMotionDotDot;
    record.elementSetNumber = set.elementSetNumber;
    record.revAtEpoch = set.revolutionNumber;
    record.ephemerisType = set.ephemerisType;
    // A blank classification becomes U, unclassified, so that the CSV column is never a space.
    record.classification = set.classification == ' ' ? 'U' : set.classification;
    return record;
}

// Two-line sets through the tracker's own reader, named as it names them.
void ReadTwoLineSets(const std::string& text, SourceContent* content) {
    // The cursor holds the position between calls, while `set` and `problem` are reused for each;
    // RecordOfTwoLines therefore copies what it needs. Any status other than TLS_SET and TLS_END
    // counts as one skipped set.
    TwoLineCursor cursor;
    StartTwoLineText(&cursor, text.data(), text.size());
    TwoLineElements set;
    TwoLineProblem problem;
    for (TwoLineStatus status; (status = NextTwoLineSet(&cursor, &set, &problem)) != TLS_END;) {
        if (status == TLS_SET)
            content->records.push_back(RecordOfTwoLines(set));
        else
            ++content->skipped;
    }
}

// std::to_chars writes the shortest text that reads back as the same double and ignores the
// locale, so the decimal sign is always a point. 32 characters are enough for any double.
void AppendNumber(std::string* out, double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out->append(text, result.ptr);
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: A "B" becomes "A ""B""".
void AppendField(std::string* out, const char* text) {
    const bool quote = std::strpbrk(text, ",\"\r\n") != nullptr;
    if (!quote) {
        out->append(text);
        return;
    }
    out->push_back('"');
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '"') out->push_back('"');
        out->push_back(*c);
    }
    out->push_back('"');
}

} // namespace

// Takes the body by value because ReadOmmText is given a pointer to it.
SourceContent ReadSourceContent(std::string body) {
    SourceContent content;
    const OmmFormat format = WhichOmmFormat(body.data(), body.size());
    // A transmitter list is also JSON, so it is told from elements by a key it has and one it
    // lacks. If it cannot be read, `kind` keeps its default.
    if (format == OMM_JSON && body.find("\"downlink_low\"") != std::string::npos &&
        body.find("\"MEAN_MOTION\"") == std::string::npos) {
        if (ReadTransmitterList(body, nullptr, &content.transmitters))
            content.kind = SourceKind::Transmitters;
        return content;
    }
    if (format != OMM_NOT_OMM)
        ReadOmmText(format, &body, TakeRecord, &content);
    else
        ReadTwoLineSets(body, &content);
    // Set only when at least one record was usable; a body whose sets were all skipped does not
    // count as elements.
    if (!content.records.empty()) content.kind = SourceKind::Elements;
    return content;
}

// Satellites keep the order in which they were first met, and a newer record takes the place of
// the older one. With equal epochs the first stays, so earlier sources win ties. The pointers must
// not be null.
std::vector<OmmElements> NewestPerSatellite(const std::vector<const SourceContent*>& sources) {
    std::vector<OmmElements> merged;
    // Maps a catalogue number to an index in `merged`, which stays valid when the vector grows, as
    // a pointer would not.
    std::unordered_map<int32_t, size_t> where;
    for (const SourceContent* source : sources) {
        for (const OmmElements& record : source->records) {
            auto [at, added] = where.emplace(record.catalogNumber, merged.size());
            if (added)
                merged.push_back(record);
            else if (record.epoch > merged[at->second].epoch)
                merged[at->second] = record;
        }
    }
    return merged;
}

std::string OmmEpochText(int64_t microseconds) {
    int64_t seconds = microseconds / kMicrosecondsPerSecond;
    int64_t fraction = microseconds % kMicrosecondsPerSecond;
    // Division cuts toward zero, so a time before 1970 is moved to the second below: -1 gives
    // second -1 and fraction 999999, not a negative fraction.
    if (fraction < 0) {
        fraction += kMicrosecondsPerSecond;
        --seconds;
    }
    const time_t whole = static_cast<time_t>(seconds);
    std::tm parts{};
    // Gives UTC whatever the local time zone, and fills a buffer of its own rather than a shared
    // one.
    gmtime_r(&whole, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06lld", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<long long>(fraction));
    return text;
}

// The columns are written in the order the heading names them, so a change to one needs the same
// change to the other. Lines end in CR LF, the usual form for CSV.
std::string OmmCsvText(const std::vector<OmmElements>& records) {
    std::string out =
        "OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
        "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS_TYPE,CLASSIFICATION_TYPE,NORAD_CAT_ID,"
        "ELEMENT_SET_NO,REV_AT_EPOCH,BSTAR,MEAN_MOTION_DOT,MEAN_MOTION_DDOT\r\n";
    // 160 bytes is an estimate for one row that saves repeated growth; longer rows still fit,
    // since the string grows when needed.
    out.reserve(out.size() + records.size() * 160);
    for (const OmmElements& r : records) {
        AppendField(&out, r.name);
        out.push_back(',');
        AppendField(&out, r.objectId);
        out.push_back(',');
        out += OmmEpochText(r.epoch);
        for (double value : {r.meanMotion, r.eccentricity, r.inclination, r.raOfNode,
                             r.argOfPerigee, r.meanAnomaly}) {
            out.push_back(',');
            AppendNumber(&out, value);
        }
        out.push_back(',');
        out += std::to_string(r.ephemerisType);
        out.push_back(',');
        // Appended as a character, unlike the numbers around it.
        out.push_back(r.classification);
        out.push_back(',');
        out += std::to_string(r.catalogNumber);
        out.push_back(',');
        out += std::to_string(r.elementSetNumber);
        out.push_back(',');
        out += std::to_string(r.revAtEpoch);
        for (double value : {r.bstar, r.meanMotionDot, r.meanMotionDdot}) {
            out.push_back(',');
            AppendNumber(&out, value);
        }
        out += "\r\n";
    }
    return out;
}
