// The words of hamlib's rotctld protocol that the rotctld link speaks: the set-position
// command it writes and the replies it reads. Pure functions of text, no I/O.
//
// In rotctld's default (non-extended) mode, "p\n" is answered by two lines, the azimuth and
// the elevation in degrees, or by "RPRT n" (n negative) when the rotator fails; "P az el\n"
// is answered by "RPRT n", 0 when the rotator takes the position, negative when it refuses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr size_t kRotctldMaxLine = 64;        // bytes of one reply line, without its end
constexpr double kRotctldMaxDegrees = 1000.0; // larger positions are not a rotator's

enum class RotctldQuery : uint8_t { GET_POSITION, SET_POSITION };

enum class RotctldReplyKind : uint8_t {
    INCOMPLETE, // no whole reply yet: read on
    POSITION,   // azimuth and elevation
    REPORT,     // "RPRT n"
    GARBAGE,    // not a reply to the query: the connection is out of step
};

struct RotctldReply {
    RotctldReplyKind kind;
    double azimuth;   // degrees, POSITION
    double elevation; // degrees, POSITION
    int32_t code;     // REPORT: 0 done, negative refused
    size_t length;    // bytes of `received` the reply took, line ends included
};

// Reads the reply to `query` at the start of `received`. Lines end with "\n" (a "\r" before
// it and blanks around the words are allowed); a line longer than kRotctldMaxLine, a number
// that is not finite or beyond kRotctldMaxDegrees, or any other text is GARBAGE.
RotctldReply ParseRotctldReply(std::string_view received, RotctldQuery query);

// "P az.0 el.0\n": whole degrees, written with a decimal point whatever the C locale says.
std::string FormatSetPosition(int16_t azimuth, int16_t elevation);

constexpr std::string_view kRotctldGetPosition = "p\n";
