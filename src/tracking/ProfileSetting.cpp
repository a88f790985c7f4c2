/*
 * Fetches one setting's text from the program's profile through a fixed buffer, always within
 * kRotatorSection.
 */
#include "tracking/ProfileSetting.h"

#include "tracking/RotatorSetting.h"
#include "win/Windows.h"

std::string ProfileSetting(const char* key, const char* fallback) {
    char value[kProfileSettingSize] = "";
    GetProfileString(kRotatorSection, key, fallback, value, kProfileSettingSize);
    return value;
}
