/*
 * Looks up and replaces single spots in a tab-separated text file, holding nothing in memory
 * between calls. Loading and keeping both read through ReadLines and match lines by the prefix
 * KeyOf builds, so they must agree on that key. Keeping rewrites the whole file by way of a
 * temporary one.
 */
#include "tracking/RadioSpots.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kMostFileBytes = 1 << 20; // some ten thousand spots; more is not this file
constexpr double kMostOffsetHz = 1e9;      // no passband is wider

// An oversized file gives no lines at all rather than a cut-off list. Blank lines are dropped and
// a closing carriage return is removed, so either line ending parses alike.
std::vector<std::string> ReadLines(const char* path) {
    std::vector<std::string> lines;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return lines;
    std::string text;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && text.size() <= kMostFileBytes)
        text.append(chunk, got);
    std::fclose(file);
    if (text.size() > kMostFileBytes) return lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

// The closing tab stops a mode from matching a longer one: the key for "A" ends in "\tA\t", which
// a line for "AB" does not contain there.
std::string KeyOf(const std::string& satellite, const std::string& mode) {
    return satellite + "\t" + mode + "\t";
}

bool Storable(const std::string& name) {
    return name.find_first_of("\t\r\n") == std::string::npos;
}

// strtod leaves `*end` at `text` when it finds no number, and it accepts "nan" and "inf", which
// the finite test turns away.
bool ReadOffset(const char* text, char** end, double* value) {
    *value = std::strtod(text, end);
    return *end != text && std::isfinite(*value) && std::fabs(*value) <= kMostOffsetHz;
}

} // namespace

bool LoadRadioSpot(const char* path, const std::string& satellite, const std::string& mode,
                   RadioSpot* spot) {
    const std::string key = KeyOf(satellite, mode);
    for (const std::string& line : ReadLines(path)) {
        if (line.compare(0, key.size(), key) != 0) continue;
        RadioSpot read{};
        // The first line with the key decides: if its numbers are damaged the search ends and
        // `*spot` stays untouched.
        char* at = const_cast<char*>(line.c_str() + key.size());
        if (!ReadOffset(at, &at, &read.offset) || *at++ != '\t') return false;
        if (!ReadOffset(at, &at, &read.rxFine) || *at++ != '\t') return false;
        if (!ReadOffset(at, &at, &read.txFine) || *at != '\0') return false;
        *spot = read;
        return true;
    }
    return false;
}

bool KeepRadioSpot(const char* path, const std::string& satellite, const std::string& mode,
                   const RadioSpot& spot) {
    if (!Storable(satellite) || !Storable(mode)) return false;
    const std::string key = KeyOf(satellite, mode);
    std::string text;
    // Every line with this key is left out and the new one goes last, so the key ends up with one
    // line.
    for (const std::string& line : ReadLines(path))
        if (line.compare(0, key.size(), key) != 0) text += line + "\r\n";
    char values[96];
    std::snprintf(values, sizeof values, "%.1f\t%.1f\t%.1f\r\n", spot.offset, spot.rxFine,
                  spot.txFine);
    text += key + values;
    // Written beside and renamed over the old one, so a failed write leaves the old spots.
    const std::string temporary = std::string(path) + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The close comes first so that it happens even after a short write; its result counts because
    // buffered bytes may reach the disk only then.
    if (std::fclose(file) != 0 || !written) {
        std::remove(temporary.c_str());
        return false;
    }
    return std::rename(temporary.c_str(), path) == 0;
}
