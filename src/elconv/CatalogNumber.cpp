// Decoding of the catalog number of line 1, plain or in the Alpha-5 form.
#include "elconv/CatalogNumber.h"

#include <cstring>

namespace {

// The Alpha-5 letters in order of their value: A stands for 10, Z for 33. I and O are left
// out so that they cannot be mistaken for 1 and 0.
constexpr char kAlpha5Letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int32_t kAlpha5FirstValue = 10;
constexpr int32_t kAlpha5Scale = 10000; // the letter counts ten-thousands
constexpr std::size_t kAlpha5Digits = 4;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::size_t DecodeCatalogNumber(const char* text, int32_t* number) {
    const char* letter = text[0] == '\0' ? nullptr : std::strchr(kAlpha5Letters, text[0]);
    if (letter != nullptr) {
        // A letter must be followed by all four digits: "T2" is no catalog number.
        int32_t low = 0;
        for (std::size_t i = 1; i <= kAlpha5Digits; ++i) {
            if (!IsDigit(text[i])) return 0;
            low = low * 10 + (text[i] - '0');
        }
        const auto high = static_cast<int32_t>(letter - kAlpha5Letters) + kAlpha5FirstValue;
        *number = high * kAlpha5Scale + low;
        return kAlpha5Digits + 1;
    }
    // A plain number, as "%5ld" reads it: the digits within the field's width.
    std::size_t taken = 0;
    int32_t value = 0;
    while (taken < kCatalogWidth && IsDigit(text[taken])) {
        value = value * 10 + (text[taken] - '0');
        ++taken;
    }
    if (taken == 0) return 0;
    *number = value;
    return taken;
}
