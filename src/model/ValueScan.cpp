// The value readers shared by the element, mode and station file readers.
#include "model/ValueScan.h"

#include <cstdlib>

namespace {

// Reads one value per call and returns the position after it, so a caller walks a line by passing
// each result on as the next text. A null passed on gives null again, so a chain can be tested
// once at its end.
const char* SkipSpace(const char* text) {
    while (IsScanSpace(*text))
        ++text;
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool IsScanSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

const char* ScanWord(const char* text, char* word, int size) {
    if (text == nullptr || size < 2) return nullptr;
    text = SkipSpace(text);
    int length = 0;
    // With size 4, "ABCDE" gives "ABC" and the return value points at "DE".
    while (text[length] != '\0' && !IsScanSpace(text[length]) && length < size - 1) {
        word[length] = text[length];
        ++length;
    }
    if (length == 0) return nullptr;
    word[length] = '\0';
    return text + length;
}

const char* ScanInteger(const char* text, int32_t* value) {
    if (text == nullptr) return nullptr;
    text = SkipSpace(text);
    const char* digits = text;
    bool negative = false;
    if (*digits == '+' || *digits == '-') {
        negative = *digits == '-';
        ++digits;
    }
    if (!IsDigit(*digits)) return nullptr;
    // Accumulated as a magnitude that stops growing past 32 bits, so no digit count overflows.
    constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
    int64_t magnitude = 0;
    while (IsDigit(*digits)) {
        // Tested before multiplying, so the magnitude stays below 2^35; further digits are still
        // consumed.
        if (magnitude <= kLimit) magnitude = magnitude * 10 + (*digits - '0');
        ++digits;
    }
    if (magnitude > kLimit) magnitude = kLimit;
    int64_t signedValue = negative ? -magnitude : magnitude;
    // The limit is 2147483648, so -2147483648 is kept while +2147483648 becomes 2147483647.
    if (signedValue > INT32_MAX) signedValue = INT32_MAX;
    *value = static_cast<int32_t>(signedValue);
    return digits;
}

const char* ScanReal(const char* text, double* value) {
    if (text == nullptr) return nullptr;
    char* end = nullptr;
    double read = std::strtod(text, &end);
    // strtod skips white space itself and sets end to text when it finds no number.
    if (end == text) return nullptr;
    *value = read;
    return end;
}
