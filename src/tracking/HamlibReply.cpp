/*
 * Recognises one answer at the start of the bytes received so far, and renders numbers and quoted
 * replies as text. ParseHamlibAnswer pulls lines through NextLine, tries the first as a report
 * with ReadReport and takes the others as values. Nothing is kept between calls, so a caller may
 * parse its growing buffer again after each receive.
 */
#include "tracking/HamlibReply.h"

#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view kReportWord = "RPRT";
constexpr size_t kQuotedCharacters = 40;
constexpr double kTenthsPerDegree = 10.0;
constexpr int64_t kTenths = 10;

enum class LineResult : uint8_t { LINE, INCOMPLETE, TOO_LONG };

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The line starting at `from`, trimmed; `next` is where the one after it starts.
LineResult NextLine(std::string_view received, size_t from, std::string_view* line, size_t* next) {
    const std::string_view rest = received.substr(from);
    const size_t end = rest.find('\n');
    // With kHamlibMaxLine at 64, 65 bytes without a line end may still be a full line and its
    // "\r"; 66 cannot, so waiting for more is pointless.
    if (end == std::string_view::npos) // + 1: room for a "\r" still waiting for its "\n"
        return rest.size() > kHamlibMaxLine + 1 ? LineResult::TOO_LONG : LineResult::INCOMPLETE;
    const size_t content = end > 0 && rest[end - 1] == '\r' ? end - 1 : end;
    if (content > kHamlibMaxLine) return LineResult::TOO_LONG;
    *line = TrimBlanks(rest.substr(0, end));
    *next = from + end + 1;
    return LineResult::LINE;
}

bool ReadReport(std::string_view line, int32_t* code) {
    // The length test comes first: a bare RPRT is 4 bytes, so line[4] would lie past its end.
    if (line.size() <= kReportWord.size() || line.substr(0, kReportWord.size()) != kReportWord ||
        !IsBlank(line[kReportWord.size()]))
        return false; // "RPRT", a blank, the code
    const std::string_view word = TrimBlanks(line.substr(kReportWord.size()));
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, *code);
    return !word.empty() && error == std::errc() && stop == end;
}

HamlibAnswer Answer(HamlibAnswerKind kind) {
    return HamlibAnswer{kind, 0, {}, 0};
}

} // namespace

HamlibAnswer ParseHamlibAnswer(std::string_view received, int valueLines) {
    HamlibAnswer answer = Answer(HamlibAnswerKind::VALUES);
    size_t next = 0;
    // Runs once even for a command without values, since its report still has to be read; any
    // other line then fails the index test below.
    for (int index = 0; index < (valueLines < 1 ? 1 : valueLines); ++index) {
        std::string_view line;
        const LineResult result = NextLine(received, next, &line, &next);
        if (result == LineResult::TOO_LONG) return Answer(HamlibAnswerKind::GARBAGE);
        if (result == LineResult::INCOMPLETE) return Answer(HamlibAnswerKind::INCOMPLETE);
        // Only the first line may be a report. A refused two-line query thus ends after one line:
        // "RPRT -1\n" gives code -1 and length 8.
        if (index == 0 && ReadReport(line, &answer.code)) {
            answer.kind = HamlibAnswerKind::REPORT;
            answer.length = next;
            return answer;
        }
        if (index >= valueLines || index >= kHamlibMaxValues || line.empty())
            return Answer(HamlibAnswerKind::GARBAGE);
        answer.values[index] = line;
    }
    answer.length = next;
    return answer;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string QuoteAnswer(std::string_view received) {
    std::string text = "\"";
    for (size_t i = 0; i < received.size() && i < kQuotedCharacters; ++i) {
        const char c = received[i];
        if (c == '\n' && i + 1 == received.size()) break;
        text += c >= ' ' && c <= '~' ? c : '?';
    }
    if (received.size() > kQuotedCharacters) text += "...";
    return text + "\"";
}

bool ReadNumber(std::string_view word, double* value) {
    const char* end = word.data() + word.size();
    double number = 0;
    const auto [stop, error] = std::from_chars(word.data(), end, number);
    // from_chars accepts inf and nan, hence the finite test; on failure the caller's value stays
    // as it was.
    if (word.empty() || error != std::errc() || stop != end || !std::isfinite(number)) return false;
    *value = number;
    return true;
}

// The callers' degrees lie within a few turns, so the rounded tenths fit an int64_t easily.
std::string FormatTenths(double degrees) {
    // Rounding comes before the sign is taken, so -0.04 becomes 0 tenths and prints 0.0, while
    // -0.5 becomes -5, magnitude 5, and prints -0.5.
    const int64_t tenths = std::llround(degrees * kTenthsPerDegree);
    const int64_t magnitude = tenths < 0 ? -tenths : tenths;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / kTenths) + "." + std::to_string(magnitude % kTenths);
    return text;
}
