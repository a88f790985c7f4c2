// TIME arguments of pelik-calc: plain seconds, or an ISO 8601 UTC date and time
// (model/IsoTime.h), either within the 32 bits of a computing time.
#include <cstdlib>
#include <cstring>

#include "calc/CalcOptions.h"
#include "model/IsoTime.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool FitsTime(int64_t seconds) {
    return seconds >= INT32_MIN && seconds <= INT32_MAX;
}

bool ParseSeconds(const char* text, int32_t* seconds) {
    const char* digits = text[0] == '-' || text[0] == '+' ? text + 1 : text;
    if (*digits == '\0' || std::strlen(digits) > 12) return false;
    for (const char* at = digits; *at != '\0'; ++at)
        if (!IsDigit(*at)) return false;
    const long long value = std::strtoll(text, nullptr, 10);
    if (!FitsTime(value)) return false;
    *seconds = static_cast<int32_t>(value);
    return true;
}

// An ISO 8601 UTC date and time that fits the computing times' 32 bits.
bool ParseIsoArgument(const char* text, int32_t* seconds) {
    int64_t value = 0;
    if (!ParseIsoTime(text, &value) || !FitsTime(value)) return false;
    *seconds = static_cast<int32_t>(value);
    return true;
}

} // namespace

bool ParseTimeArgument(const char* text, int32_t* seconds) {
    return ParseSeconds(text, seconds) || ParseIsoArgument(text, seconds);
}
