// The centre of a Maidenhead locator's cell.
#include "data/Locator.h"

#include <cstring>

namespace {

// What one pair of characters may be, and how many parts it divides the cell above into.
struct Pair {
    char first; // the lowest character, upper case for letters
    int parts;
};

constexpr Pair kPairs[] = {{'A', 18}, {'0', 10}, {'A', 24}, {'0', 10}, {'A', 24}};

// The index of `c` in a pair of kind `pair`, or -1.
int IndexOf(char c, const Pair& pair) {
    if (pair.first == 'A' && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const int index = c - pair.first;
    return index >= 0 && index < pair.parts ? index : -1;
}

} // namespace

bool LocatorCentre(const char* text, double* longitude, double* latitude) {
    if (text == nullptr) return false;
    const std::size_t length = std::strlen(text);
    if (length < static_cast<std::size_t>(kShortestLocator) ||
        length > static_cast<std::size_t>(kLongestLocator) || length % 2 != 0)
        return false;
    // The south-west corner, and the size of the cell named so far.
    double west = -180;
    double south = -90;
    double width = 360;
    double height = 180;
    for (std::size_t pair = 0; pair < length / 2; ++pair) {
        const Pair& kind = kPairs[pair];
        const int east = IndexOf(text[2 * pair], kind);
        const int north = IndexOf(text[2 * pair + 1], kind);
        if (east < 0 || north < 0) return false;
        width /= kind.parts;
        height /= kind.parts;
        west += east * width;
        south += north * height;
    }
    *longitude = west + width / 2;
    *latitude = south + height / 2;
    return true;
}
