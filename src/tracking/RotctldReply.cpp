// Reply parsing reads with std::from_chars, which knows no locale: rotctld writes "12.50"
// whatever the user's decimal comma.
#include "tracking/RotctldReply.h"

#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view kReportWord = "RPRT";

enum class LineResult : uint8_t { LINE, INCOMPLETE, TOO_LONG };

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The line starting at `from`, trimmed; `next` is where the one after it starts.
LineResult NextLine(std::string_view received, size_t from, std::string_view* line, size_t* next) {
    // A start equal to the received size gives an empty rest, hence INCOMPLETE; a larger one would
    // make substr throw, which `next` avoids by pointing at most one past the last byte.
    const std::string_view rest = received.substr(from);
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) // + 1: room for a "\r" still waiting for its "\n"
        return rest.size() > kRotctldMaxLine + 1 ? LineResult::TOO_LONG : LineResult::INCOMPLETE;
    // The limit counts the line without its end but before trimming: "12.50\r\n" has end 6 and
    // content 5, while blanks around the number do count.
    const size_t content = end > 0 && rest[end - 1] == '\r' ? end - 1 : end;
    if (content > kRotctldMaxLine) return LineResult::TOO_LONG;
    *line = Trim(rest.substr(0, end));
    *next = from + end + 1;
    return LineResult::LINE;
}

bool ReadDegrees(std::string_view word, double* degrees) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // Stopping short of the end rejects trailing text, so "12.5x" fails although from_chars reads
    // 12.5 from it.
    if (word.empty() || error != std::errc() || stop != end) return false;
    // from_chars also accepts "inf" and "nan"; NaN would pass the size comparison, so it needs the
    // separate test.
    if (!std::isfinite(value) || std::fabs(value) > kRotctldMaxDegrees) return false;
    *degrees = value;
    return true;
}

bool ReadReport(std::string_view line, int32_t* code) {
    if (line.size() <= kReportWord.size() || line.substr(0, kReportWord.size()) != kReportWord ||
        !IsBlank(line[kReportWord.size()]))
        return false; // "RPRT", a blank, the code
    const std::string_view word = Trim(line.substr(kReportWord.size()));
    const char* end = word.data() + word.size();
    // The code can be stored even when the result is false, as for "RPRT 5x"; the parser then
    // returns a fresh GARBAGE reply, so that value does not get out.
    const auto [stop, error] = std::from_chars(word.data(), end, *code);
    return !word.empty() && error == std::errc() && stop == end;
}

RotctldReply Reply(RotctldReplyKind kind) {
    return RotctldReply{kind, 0, 0, 0, 0};
}

} // namespace

RotctldReply ParseRotctldReply(std::string_view received, RotctldQuery query) {
    std::string_view first;
    size_t next = 0;
    const LineResult firstLine = NextLine(received, 0, &first, &next);
    if (firstLine == LineResult::TOO_LONG) return Reply(RotctldReplyKind::GARBAGE);
    if (firstLine == LineResult::INCOMPLETE) return Reply(RotctldReplyKind::INCOMPLETE);

    RotctldReply reply = Reply(RotctldReplyKind::REPORT);
    // A report answers either query, so it is tried before the query is looked at.
    if (ReadReport(first, &reply.code)) {
        reply.length = next;
        return reply;
    }
    if (query != RotctldQuery::GET_POSITION || !ReadDegrees(first, &reply.azimuth))
        return Reply(RotctldReplyKind::GARBAGE);

    std::string_view second;
    // `next` goes in by value as the start and comes back as the new end: "12.5\n45.0\n" moves it
    // from 5 to 10. If the second line is INCOMPLETE, the reply has length 0, and the next call
    // must again be given the azimuth line.
    const LineResult secondLine = NextLine(received, next, &second, &next);
    if (secondLine == LineResult::TOO_LONG) return Reply(RotctldReplyKind::GARBAGE);
    if (secondLine == LineResult::INCOMPLETE) return Reply(RotctldReplyKind::INCOMPLETE);
    if (!ReadDegrees(second, &reply.elevation)) return Reply(RotctldReplyKind::GARBAGE);
    reply.kind = RotctldReplyKind::POSITION;
    reply.length = next;
    return reply;
}

std::string FormatSetPosition(int16_t azimuth, int16_t elevation) {
    // The longest text, "P -32768.0 -32768.0\n", takes 20 characters, so the unchecked writes
    // below stay inside the buffer.
    char text[32];
    char* at = text;
    char* const end = text + sizeof text;
    *at++ = 'P';
    for (const int16_t degrees : {azimuth, elevation}) {
        *at++ = ' ';
        at = std::to_chars(at, end, degrees).ptr; // at most 6 characters
        *at++ = '.';
        *at++ = '0';
    }
    *at++ = '\n';
    return std::string(text, at);
}
