// Maidenhead locators ("JO65hq"): a field of 20 by 10 degrees, a square of 2 by 1 degrees, and
// down to three more pairs that divide the cell by 24, 10 and 24 again.
#pragma once

// The fewest and most characters of a locator: field and square, up to the fifth pair.
constexpr int kShortestLocator = 4;
constexpr int kLongestLocator = 10;

// The centre of the cell that `text` names: letters A to R, digits, letters A to X, digits,
// letters A to X, in pairs, of either case; 4, 6, 8 or 10 characters with nothing around them.
// Returns whether `text` is such a locator; the outputs are left as they were when not.
bool LocatorCentre(const char* text, double* longitude, double* latitude);
