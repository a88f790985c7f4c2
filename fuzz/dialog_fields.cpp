// Fuzzes the dialogs' number fields: the step dialog's step, date and time (ReadStepEntry) and
// the receive-frequency dialog's own frequency (ReadOwnFrequency). Whatever text is typed, a
// value is either taken within its range or refused with a message naming a field that is
// wrong; every decision and every value taken is checked against an independent reading of
// the same texts (the C library's calendar and number conversions).
//
// The input's first byte picks the time-zone offset and whether Real Time is set; the rest
// is split at newlines into the eight fields of the step dialog in their order, then the own
// frequency. An edit holds no NUL, so each text ends at its first.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "resources/program/DialogIds.h"
#include "shell/DialogFields.h"

namespace {

constexpr int32_t kOffsets[] = {0, 3600, -3600, -43200, 50400, 1, -1, 7 * 3600 + 1800};
constexpr int kFields = 8;
constexpr int kIds[kFields] = {IDC_STEP_MINUTES, IDC_STEP_SECONDS, IDC_DAY,    IDC_MONTH,
                               IDC_YEAR,         IDC_HOUR,         IDC_MINUTE, IDC_SECOND};

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "dialog_fields: %s (\"%s\")\n", what, text.c_str());
    std::abort();
}

void Check(bool condition, const char* what, const std::string& text) {
    if (!condition) Fail(what, text);
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The field as a number: digits alone once the blanks around them are gone; a number too
// large for 64 bits reads as the largest, which every range refuses alike.
bool Number(const std::string& text, unsigned long long* value) {
    const std::string digits = Trimmed(text);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    *value = std::strtoull(digits.c_str(), nullptr, 10);
    if (errno == ERANGE) *value = std::numeric_limits<unsigned long long>::max();
    return true;
}

int FullYear(unsigned long long typed) {
    if (typed < 70) return static_cast<int>(typed) + 2000;
    if (typed < 1000) return static_cast<int>(typed) + 1900;
    return typed > 100000 ? 100000 : static_cast<int>(typed);
}

int DaysIn(int month, int year) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

void CheckStep(const std::vector<std::string>& field, bool realTime, int32_t offset) {
    const std::string all = field[0] + "|" + field[1] + "|" + field[2] + "|" + field[3] + "|" +
                            field[4] + "|" + field[5] + "|" + field[6] + "|" + field[7];
    unsigned long long value[kFields] = {};
    bool read[kFields];
    for (int i = 0; i < kFields; ++i)
        read[i] = Number(field[static_cast<std::size_t>(i)], &value[i]);
    std::set<int> wrong;
    const auto range = [&](int i, unsigned long long low, unsigned long long high) {
        if (!read[i] || value[i] < low || value[i] > high) wrong.insert(kIds[i]);
    };
    range(0, 0, 65535);
    range(1, 0, 65535);
    long long seconds = 0;
    if (!realTime) {
        range(3, 1, 12);
        const int year = read[4] ? FullYear(value[4]) : 0;
        if (!read[4] || year < 1970 || year > 2038) wrong.insert(IDC_YEAR);
        range(2, 1, 31);
        if (!wrong.count(IDC_MONTH) && !wrong.count(IDC_YEAR) && !wrong.count(IDC_DAY) &&
            value[2] > static_cast<unsigned long long>(DaysIn(static_cast<int>(value[3]), year)))
            wrong.insert(IDC_DAY);
        range(5, 0, 23);
        range(6, 0, 59);
        range(7, 0, 59);
        if (wrong.empty()) {
            std::tm moment = {};
            moment.tm_year = year - 1900;
            moment.tm_mon = static_cast<int>(value[3]) - 1;
            moment.tm_mday = static_cast<int>(value[2]);
            moment.tm_hour = static_cast<int>(value[5]);
            moment.tm_min = static_cast<int>(value[6]);
            moment.tm_sec = static_cast<int>(value[7]);
            seconds = static_cast<long long>(timegm(&moment));
            const long long most = std::numeric_limits<int32_t>::max();
            if (seconds > most || seconds + offset > most) wrong.insert(IDC_YEAR);
        }
    }
    StepEntry entry;
    entry.clockSeconds = 12345;
    FieldRefusal refusal;
    const bool taken = ReadStepEntry(
        {field[0], field[1], field[2], field[3], field[4], field[5], field[6], field[7]}, realTime,
        offset, &entry, &refusal);
    Check(taken == wrong.empty(), taken ? "a wrong entry was taken" : "a good entry was refused",
          all);
    if (!taken) {
        Check(!refusal.message.empty(), "a refusal without a message", all);
        Check(wrong.count(refusal.field) == 1, "the refusal names a field that is right", all);
        Check(entry.clockSeconds == 12345 && entry.stepMinutes == 0, "a refusal changed the entry",
              all);
        return;
    }
    Check(entry.stepMinutes == value[0] && entry.stepSeconds == value[1], "another step taken",
          all);
    if (realTime)
        Check(entry.clockSeconds == 12345, "a date read with Real Time set", all);
    else
        Check(entry.clockSeconds == seconds + offset, "another moment taken", all);
}

void CheckFrequency(const std::string& text) {
    const std::string number = Trimmed(text);
    const std::size_t point = number.find('.');
    const std::string whole = number.substr(0, point);
    const std::string decimals = point == std::string::npos ? "" : number.substr(point + 1);
    const bool form = !whole.empty() &&
                      whole.find_first_not_of("0123456789") == std::string::npos &&
                      decimals.find_first_not_of("0123456789") == std::string::npos;
    const bool fewDecimals = decimals.size() <= 3;
    long long kHz = 0;
    if (form && fewDecimals) {
        const double mhz = std::strtod(number.c_str(), nullptr);
        kHz = mhz > 1e9 ? 1000000000000LL : std::llround(mhz * 1000);
    }
    const bool valid = form && fewDecimals && kHz > 0 && kHz <= 32767000;
    double mhz = -1;
    std::string why;
    const bool taken = ReadOwnFrequency(text.c_str(), &mhz, &why);
    Check(taken == valid, taken ? "a wrong frequency was taken" : "a good frequency was refused",
          text);
    if (!taken) {
        Check(!why.empty(), "a refusal without a message", text);
        if (form && !fewDecimals)
            Check(why == "At most three decimals (kHz)", "the decimals not named", text);
        Check(mhz == -1, "a refusal gave a frequency", text);
        return;
    }
    Check(std::llround(mhz * 1000) == kHz, "another frequency taken", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool realTime = (data[0] & 0x80) != 0;
    const int32_t offset = kOffsets[data[0] & 0x07];
    std::vector<std::string> texts;
    std::string text;
    for (size_t i = 1; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n' && texts.size() < kFields) {
            texts.push_back(text);
            text.clear();
        } else {
            text += c;
        }
    }
    texts.push_back(text);
    texts.resize(kFields + 1);
    for (std::string& t : texts)
        t = t.substr(0, t.find('\0'));
    CheckStep(texts, realTime, offset);
    CheckFrequency(texts[kFields]);
    return 0;
}
