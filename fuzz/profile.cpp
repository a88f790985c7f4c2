// Fuzzes the profile's INI text: finding values and keys in any text, and editing it. The
// input gives a section, a key and a value, then the text. An edit that ProfileWritable allows
// must be read back (blanks around the value and one pair of double quotes dropped, as every
// value is read) and must leave the section's other keys as they were.
#include <fuzzer/FuzzedDataProvider.h>
#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "win/kernel/ProfileText.h"

#include "ProfileValue.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "profile: %s\n", what);
        std::abort();
    }
}

// Names match without regard to case and to blanks around them.
bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(TrimmedOfBlanks(a).c_str(), TrimmedOfBlanks(b).c_str()) == 0;
}

void CheckEdit(const std::string& text, const std::string& section, const std::string& key,
               const std::string& value) {
    if (!ProfileWritable(section.c_str(), key.c_str(), value.c_str())) return;
    // The profile file refuses a text with a NUL byte, so no such text reaches an edit; its
    // keys could not be named by a C string either.
    if (text.find('\0') != std::string::npos) return;
    const std::string edited = ProfileEdit(text, section.c_str(), key.c_str(), value.c_str());
    std::string got;
    Check(ProfileFind(edited, section.c_str(), key.c_str(), &got), "written key not found");
    Check(got == ReadBack(value), "written value read back otherwise");
    // The first few other keys: each look-up reads the whole text again.
    constexpr int kOtherKeysChecked = 8;
    int checked = 0;
    for (const std::string& other : ProfileKeys(text, section.c_str())) {
        if (SameName(other, key)) continue;
        if (++checked > kOtherKeysChecked) break;
        std::string before, after;
        ProfileFind(text, section.c_str(), other.c_str(), &before);
        Check(ProfileFind(edited, section.c_str(), other.c_str(), &after),
              "another key of the section lost");
        Check(before == after, "another key of the section changed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // The names and the value are C strings: what follows a NUL in them is not theirs.
    const std::string section = input.ConsumeRandomLengthString(24).c_str();
    const std::string key = input.ConsumeRandomLengthString(24).c_str();
    const std::string value = input.ConsumeRandomLengthString(64).c_str();
    const std::string text = input.ConsumeRemainingBytesAsString();

    std::string found;
    ProfileFind(text, section.c_str(), key.c_str(), &found);
    ProfileFind(text, "PELIK", "Rotator", &found);
    ProfileKeys(text, section.c_str());
    CheckEdit(text, section, key, value);
    ProfileEdit(text, section.c_str(), key.c_str(), nullptr);
    ProfileEdit(text, section.c_str(), nullptr, nullptr);
    return 0;
}
