// What the profile fuzzers expect a read to give back of a value they wrote.
#pragma once

#include <string>

inline std::string TrimmedOfBlanks(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// The value as a read gets it back from "key=value": blanks around it go, and so do the quotes
// of a quoted value.
inline std::string ReadBack(const std::string& value) {
    std::string v = TrimmedOfBlanks(value);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}
