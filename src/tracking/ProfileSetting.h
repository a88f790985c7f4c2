// Reading the rotator's and the radio's settings from the profile (section "PELIK").
#pragma once

#include <string>

// The value of `key` in the section, or `fallback` when the key is absent. Values longer
// than kProfileSettingSize - 1 characters are cut there.
std::string ProfileSetting(const char* key, const char* fallback = "");

constexpr int kProfileSettingSize = 256; // a setting's value, the NUL included
