/*
 * Splits the command line in one pass into the layer's own options and the arguments left for the
 * program. ValueOf recognizes an option and moves the index past a value in the next argument, so
 * that value does not end up in `rest`. A bad value clears `ok` but does not stop the pass. `rest`
 * holds pointers from argv, which must outlive the result.
 */
#include "win/user/LayerOptions.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxScale = 8;
constexpr int kMaxScreenSide = 16384; // pixels

// Writes `*out` only on success, so a default survives a bad value. The whole string must be a
// number: "2a" fails because strtol stops before its end.
bool ParseInt(const char* s, int low, int high, int* out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end != '\0' || v < low || v > high) return false;
    *out = static_cast<int>(v);
    return true;
}

bool ParseSize(const char* s, int* w, int* h) {
    const char* x = s ? std::strchr(s, 'x') : nullptr;
    if (!x) return false;
    // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails on its second
    // part.
    std::string first(s, x);
    int width = 0, height = 0;
    if (!ParseInt(first.c_str(), 1, kMaxScreenSide, &width) ||
        !ParseInt(x + 1, 1, kMaxScreenSide, &height))
        return false;
    *w = width;
    *h = height;
    return true;
}

// The value of "--name value" or "--name=value"; advances i past it. `*matched` tells
// whether the argument was this option at all (a missing value is then an error).
const char* ValueOf(int argc, const char* const* argv, int* i, const char* name, bool* matched) {
    size_t n = std::strlen(name);
    const char* arg = argv[*i];
    *matched = false;
    // The name must end here or be followed by '=', so "--scaled" is not taken for "--scale".
    if (std::strncmp(arg, name, n) != 0 || (arg[n] != '=' && arg[n] != '\0')) return nullptr;
    *matched = true;
    if (arg[n] == '=') return arg + n + 1;
    if (*i + 1 < argc) return argv[++*i];
    return nullptr;
}

} // namespace

LayerOptions ParseLayerOptions(int argc, const char* const* argv) {
    LayerOptions o;
    if (argc > 0) o.rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        bool matched = false;
        // The condition tests `matched`, not the pointer, so an option whose value is missing
        // still lands here and fails in ParseInt.
        if (const char* v = ValueOf(argc, argv, &i, "--scale", &matched); matched) {
            // The parse stands before `&& o.ok`, so it still runs after an earlier option has
            // failed.
            o.ok = ParseInt(v, 1, kMaxScale, &o.scale) && o.ok;
        } else if (const char* b = ValueOf(argc, argv, &i, "--backend", &matched); matched) {
            o.backend = b ? b : "";
            o.ok = (o.backend == "sdl" || o.backend == "headless") && o.ok;
        } else if (const char* s = ValueOf(argc, argv, &i, "--screen", &matched); matched) {
            o.ok = ParseSize(s, &o.width, &o.height) && o.ok;
            o.screenGiven = true;
        } else {
            if (std::strcmp(arg, "--snapshot") == 0 || std::strncmp(arg, "--snapshot=", 11) == 0)
                o.snapshot = true;
            // The program reads --size and says what is wrong with a bad one.
            if (std::strcmp(arg, "--size") == 0 && i + 1 < argc &&
                !ParseSize(argv[i + 1], &o.clientWidth, &o.clientHeight))
                o.clientWidth = o.clientHeight = 0;
            o.rest.push_back(arg);
        }
    }
    return o;
}
