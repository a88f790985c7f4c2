// The profile's INI text: finding a value and editing one while every other line (sections,
// keys, comments, blank lines, line ends) stays as it was. Pure functions on strings; the file
// itself is ProfileFile.cpp's.
//
// A line "[name]" opens a section; "key=value" lines belong to the last section opened; lines
// starting with ";" or "#" are comments. Names match without regard to case; keys and values
// are trimmed of blanks, and a value in double quotes loses them.
#pragma once

#include <string>
#include <vector>

bool ProfileFind(const std::string& text, const char* section, const char* key, std::string* value);
// The keys of a section, in file order.
std::vector<std::string> ProfileKeys(const std::string& text, const char* section);
// The text with key set to value (a null value deletes the key; a null key deletes the section).
std::string ProfileEdit(const std::string& text, const char* section, const char* key,
                        const char* value);
// Whether the names and value can be written without breaking the file's structure.
bool ProfileWritable(const char* section, const char* key, const char* value);
