// The words of hamlib's network protocol (rotctld and rigctld alike, default mode) that the
// links speak: the answers they read and the numbers they write. Pure functions of text.
//
// A command is answered either by "RPRT n" (0 done, negative refused) or, for a query, by
// its values, one a line ("p" on rotctld: azimuth and elevation; "f" on rigctld: the
// frequency). Numbers are read and written without regard to the C locale: rotctld writes
// "12.50" whatever the user's decimal comma.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kHamlibMaxLine = 64; // bytes of one answer line, without its end
constexpr int kHamlibMaxValues = 2;   // value lines of the longest answer read

enum class HamlibAnswerKind : uint8_t {
    INCOMPLETE, // no whole answer yet: read on
    VALUES,     // the value lines the query expects
    REPORT,     // "RPRT n"
    GARBAGE,    // neither: the peer speaks something else
};

struct HamlibAnswer {
    HamlibAnswerKind kind;
    int32_t code;                              // REPORT: 0 done, negative refused
    std::string_view values[kHamlibMaxValues]; // VALUES: the lines, trimmed
    size_t length;                             // bytes of `received` the answer took
};

// Reads the answer at the start of `received` to a command whose answer, unless it is a
// report, is `valueLines` lines (0 to kHamlibMaxValues). Lines end with "\n" (a "\r" before
// it and blanks around the words are allowed); an empty value line or one longer than
// kHamlibMaxLine is GARBAGE. The views point into `received`.
HamlibAnswer ParseHamlibAnswer(std::string_view received, int valueLines);

// How an operator is told what a peer answered: the start of `received`, at most 40
// characters, in double quotes, with anything unprintable as "?".
std::string QuoteAnswer(std::string_view received);

// `text` without the blanks around it: spaces, tabs and line ends, as a line's "\r" or a
// value typed with a space.
std::string_view TrimBlanks(std::string_view text);

// A decimal number as the whole of `word`; false unless it reads and is finite.
bool ReadNumber(std::string_view word, double* value);

// `degrees` in tenths, rounded to the nearest: "167.9", "-0.5", "0.0".
std::string FormatTenths(double degrees);
