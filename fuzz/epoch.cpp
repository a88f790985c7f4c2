// Fuzzes the epoch parser: any text gives seconds since 1970 or -1, without a fault. A time
// it gives that a two-digit year can write (1970 to 2038 within 32 bits) is written again in
// both day-of-year forms, YYDDD.HH:MM:SS and YYDDD.FFFFFFFF, and each must read back as the
// same second: the parser's calendar and its fraction are each other's inverse.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "model/ElementReader.h"

namespace {

constexpr int kSecondsPerDay = 86400;

void Check(bool condition, const char* what, const std::string& text, int32_t seconds) {
    if (!condition) {
        std::fprintf(stderr, "epoch: %s (text \"%s\", %ld s)\n", what, text.c_str(),
                     static_cast<long>(seconds));
        std::abort();
    }
}

// Writes `seconds` as the day-of-year forms the element file uses.
void CheckWrittenAgain(int32_t seconds) {
    const std::time_t t = seconds;
    std::tm utc = {};
    if (gmtime_r(&t, &utc) == nullptr) std::abort();
    const int yy = utc.tm_year % 100;
    const int day = utc.tm_yday + 1;
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02d%03d.%02d:%02d:%02d", yy, day, utc.tm_hour, utc.tm_min,
                  utc.tm_sec);
    Check(ParseEpoch(clock) == seconds, "the clock form does not read back", clock, seconds);
    // The fraction is cut toward zero when read: write the middle of the second, so that the
    // eight decimals (0.000864 s each) cannot fall into the second before.
    const int ofDay = (utc.tm_hour * 60 + utc.tm_min) * 60 + utc.tm_sec;
    char fraction[32];
    std::snprintf(fraction, sizeof fraction, "%02d%03d.%08ld", yy, day,
                  static_cast<long>((ofDay + 0.5) / kSecondsPerDay * 1e8));
    Check(ParseEpoch(fraction) == seconds, "the fraction form does not read back", fraction,
          seconds);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader hands the parser a NUL-terminated line; a NUL inside ends the text there.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int32_t seconds = ParseEpoch(text.c_str());
    // Every second from 1970 on fits two digits of the year (70 to 99, then 00 to 38).
    if (seconds >= 0) CheckWrittenAgain(seconds);
    return 0;
}
