// Fuzzes the hamlib answer parser: the received bytes are read answer after answer, as the
// links do, for a command answered by a report only, by one value (rigctld's "f") and by two
// (rotctld's "p"). An answer never takes more bytes than were received, a complete one takes
// at least one, its values lie within it and are never empty, and a number read from a value
// is finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tracking/HamlibReply.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "hamlib_answer: %s\n", what);
        std::abort();
    }
}

void ReadAnswers(std::string_view received, int valueLines) {
    while (!received.empty()) {
        const HamlibAnswer answer = ParseHamlibAnswer(received, valueLines);
        if (answer.kind == HamlibAnswerKind::INCOMPLETE || answer.kind == HamlibAnswerKind::GARBAGE)
            return;
        Check(answer.length > 0, "a complete answer of no bytes");
        Check(answer.length <= received.size(), "an answer longer than the bytes received");
        if (answer.kind == HamlibAnswerKind::VALUES) {
            Check(valueLines > 0, "values in answer to a command answered by a report");
            for (int index = 0; index < valueLines; ++index) {
                const std::string_view value = answer.values[index];
                Check(!value.empty() && value.size() <= kHamlibMaxLine, "a value out of bounds");
                Check(value.data() >= received.data() &&
                          value.data() + value.size() <= received.data() + answer.length,
                      "a value outside its answer");
                double number = 0;
                if (ReadNumber(value, &number)) Check(std::isfinite(number), "a number not finite");
            }
        }
        received.remove_prefix(answer.length);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    for (int valueLines = 0; valueLines <= kHamlibMaxValues; ++valueLines)
        ReadAnswers(received, valueLines);
    (void)QuoteAnswer(received);
    return 0;
}
