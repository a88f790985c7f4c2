// Catalog numbers of line 1. Numbers from 100000 on are written in the Alpha-5 form: a
// capital letter standing for the ten-thousands from 10 to 33 (A to Z without I and O, which
// look like digits), then four digits, so "T0002" is 270002.
#pragma once

#include <cstddef>
#include <cstdint>

// Width of the catalog number field of line 1, in characters.
constexpr std::size_t kCatalogWidth = 5;

// Decodes a catalog number that starts at `text`, taking at most five characters: an Alpha-5
// letter with its four digits, or a plain run of digits. Returns the number of characters
// taken and the number, or 0 when no catalog number starts there.
std::size_t DecodeCatalogNumber(const char* text, int32_t* number);
