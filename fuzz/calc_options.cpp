// Fuzzes pelik-calc's command line: ParseCalcOptions on the input split into arguments at
// its NUL bytes, and ParseTimeArgument on each argument and on a time the input gives.
//
// A command line that reads has every number in its range (--rx above 0 and at most
// 1000000 MHz, --days above 0 and at most 366, --min-elevation above -90 and below 90), no
// more times than arguments and one at most with --passes; one that does not gives a message.
// A TIME that reads is a 32-bit time: plain digits read as strtoll reads them, an ISO date
// is exactly the text that the C library's gmtime writes for its seconds; and every 32-bit
// time written by gmtime reads back as itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "calc/CalcOptions.h"

namespace {

constexpr size_t kMaxArguments = 64;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "calc_options: %s\n", what);
        std::abort();
    }
}

// The time as gmtime writes it: YYYY-MM-DDTHH:MM:SSZ.
std::string IsoText(int64_t seconds) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm broken {};
    Check(gmtime_r(&t, &broken) != nullptr, "gmtime fails on a 32-bit time");
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", broken.tm_year + 1900,
                  broken.tm_mon + 1, broken.tm_mday, broken.tm_hour, broken.tm_min, broken.tm_sec);
    return text;
}

bool IsPlainInteger(const std::string& text) {
    size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (at == text.size()) return false;
    for (; at < text.size(); ++at)
        if (text[at] < '0' || text[at] > '9') return false;
    return true;
}

void CheckTimeArgument(const std::string& text) {
    int32_t seconds = 0;
    if (!ParseTimeArgument(text.c_str(), &seconds)) return;
    if (IsPlainInteger(text)) {
        Check(std::strtoll(text.c_str(), nullptr, 10) == seconds, "digits read otherwise");
    } else {
        Check(IsoText(seconds) == text, "an ISO time that is not the text of its seconds");
    }
}

void CheckOptions(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"pelik-calc"};
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    CalcOptions options;
    std::string error;
    if (!ParseCalcOptions(static_cast<int>(argv.size()), argv.data(), &options, &error)) {
        Check(error.rfind("pelik-calc: ", 0) == 0, "a refusal without its message");
        return;
    }
    Check(error.empty(), "a message for a command line that reads");
    const double rx = options.receiveFrequency;
    Check(std::isfinite(rx) && rx > 0 && rx <= kMaxReceiveFrequency, "--rx out of its range");
    Check(std::isfinite(options.days) && options.days > 0 && options.days <= kMaxPassDays,
          "--days out of its range");
    Check(std::isfinite(options.minElevation) && options.minElevation > -90 &&
              options.minElevation < 90,
          "--min-elevation out of its range");
    Check(options.times.size() <= arguments.size(), "more times than arguments");
    Check(!options.passes || options.times.size() <= 1, "--passes with more than one TIME");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Every 32-bit time, written by gmtime, reads back as itself.
    const int32_t time = input.ConsumeIntegral<int32_t>();
    int32_t back = 0;
    Check(ParseTimeArgument(IsoText(time).c_str(), &back) && back == time,
          "a 32-bit time written by gmtime does not read back");

    // The rest: arguments separated by NUL bytes.
    const std::string rest = input.ConsumeRemainingBytesAsString();
    std::vector<std::string> arguments;
    size_t start = 0;
    while (start <= rest.size() && arguments.size() < kMaxArguments) {
        const size_t end = std::min(rest.find('\0', start), rest.size());
        arguments.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& argument : arguments)
        CheckTimeArgument(argument);
    CheckOptions(arguments);
    return 0;
}
