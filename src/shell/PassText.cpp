// The Passes window's texts; see PassText.h.
#include "shell/PassText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model/Calendar.h"
#include "model/SatRecord.h"
#include "model/TimeBase.h"

namespace {

constexpr long kSecondsPerHour = 3600;
constexpr const char* kEllipsis = "...";
constexpr int kFieldSize = 48;

// The clock's broken-down time at `t`: the clock counts UTC plus the zone's offset in 32 bits,
// wrapping; a time outside what it holds is taken at its nearest end.
BrokenDownTime AtClock(double t, int32_t zoneOffset) {
    // The fraction is dropped downwards, so 59.9 still reads as second 59 and -0.5 as -1. The
    // limits are applied while the value is still a double, because converting one outside the
    // integer's range is undefined; a NaN comes out of fmax as the lowest time.
    const double held = std::fmin(std::fmax(std::floor(t), double(INT32_MIN)), double(INT32_MAX));
    BrokenDownTime at;
    // The sum is made in 64 bits, since a time near either end plus the offset could overflow 32
    // bits before the wrap is applied.
    ClockFromSeconds(&at, WrapToInt32(static_cast<int64_t>(held) + zoneOffset));
    return at;
}

void FormatTimeOfDay(char* text, std::size_t size, const BrokenDownTime& at) {
    std::snprintf(text, size, "%02d:%02d:%02d", at.hour, at.minute, at.second);
}

bool SameDay(const BrokenDownTime& a, const BrokenDownTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

} // namespace

void FormatPassClock(char* text, std::size_t size, double t, int32_t zoneOffset) {
    FormatTimeOfDay(text, size, AtClock(t, zoneOffset));
}

void FormatPassSpan(char* text, std::size_t size, double seconds) {
    // Rounding comes before the choice of form, so 3599.6 s becomes 3600 and reads "1:00:00", not
    // "60:00".
    const long whole = std::lround(std::fmax(seconds, 0.0));
    if (whole >= kSecondsPerHour) {
        // For 34900 s: 34900 / 3600 gives 9 hours, 581 whole minutes leave 41 past the hour, and
        // 40 seconds remain, hence "9:41:40".
        std::snprintf(text, size, "%ld:%02ld:%02ld", whole / kSecondsPerHour, whole / 60 % 60,
                      whole % 60);
    } else {
        std::snprintf(text, size, "%02ld:%02ld", whole / 60, whole % 60);
    }
}

namespace {

// `name` in `columns` characters: whole when it fits, else its start and "...".
void FitName(char* text, std::size_t size, const char* name, std::size_t columns) {
    if (size == 0) return;
    const std::size_t length = std::strlen(name);
    const std::size_t mark = std::strlen(kEllipsis);
    // With fewer columns than the dots need, the name is cut bare, down to nothing at 0 columns.
    if (length <= columns || columns < mark) {
        std::snprintf(text, size, "%.*s", static_cast<int>(std::min(length, columns)), name);
        return;
    }
    // In 24 columns a name of 30 characters keeps its first 21, and the dots fill the other three.
    std::snprintf(text, size, "%.*s%s", static_cast<int>(columns - mark), name, kEllipsis);
}

} // namespace

void FormatPassName(char* text, std::size_t size, const char* name) {
    FitName(text, size, name, kPassNameColumn);
}

void FormatPassCountdown(char* text, std::size_t size, const char* name, bool inPass,
                         double seconds) {
    char left[kFieldSize];
    FormatPassSpan(left, sizeof left, seconds);
    char rest[kFieldSize * 2];
    // The part after the name is built first, because its length decides how much room the name
    // gets.
    std::snprintf(rest, sizeof rest, inPass ? ": in pass, LOS in %s" : ": AOS in %s", left);
    const std::size_t restLength = std::strlen(rest);
    // The lengths are unsigned, so the comparison keeps the subtraction from wrapping to a huge
    // width. ": AOS in 05:00" takes 14 of the 84 characters and leaves 70 for the name.
    const std::size_t room =
        kPassCountdownColumns > restLength ? kPassCountdownColumns - restLength : 0;
    char shownName[kSatNameSize];
    FitName(shownName, sizeof shownName, name, room);
    std::snprintf(text, size, "%s%s", shownName, rest);
}

const char* PassListHeading() {
    // Each title stands over the start of its column, Az, El and Dur. over their right end, and
    // LOS over the time of day (its date shows only for a LOS on another day).
    return "Satellite                AOS (UTC)       Az Culm.      El       LOS       Az    Dur.  "
           "Vis";
}

void FormatPassRow(char* text, std::size_t size, const char* name, const Pass& pass, bool visible,
                   int32_t zoneOffset) {
    const BrokenDownTime aos = AtClock(pass.aosTime, zoneOffset);
    const BrokenDownTime culmination = AtClock(pass.culminationTime, zoneOffset);
    const BrokenDownTime los = AtClock(pass.losTime, zoneOffset);
    char shownName[kFieldSize];
    char aosTime[kFieldSize];
    char culminationTime[kFieldSize];
    char losTime[kFieldSize];
    char losDate[kFieldSize] = "";
    char duration[kFieldSize];
    FormatPassName(shownName, sizeof shownName, name);
    FormatTimeOfDay(aosTime, sizeof aosTime, aos);
    FormatTimeOfDay(culminationTime, sizeof culminationTime, culmination);
    FormatTimeOfDay(losTime, sizeof losTime, los);
    // Both days are compared on the program's clock, after the offset, so a pass over that clock's
    // midnight gets a date. Otherwise the text stays empty and its column prints as five blanks.
    if (!SameDay(aos, los))
        std::snprintf(losDate, sizeof losDate, "%02d.%02d", los.day, los.month + 1);
    if (pass.flags == PASS_ALWAYS_VISIBLE) {
        std::snprintf(duration, sizeof duration, "always");
    } else {
        FormatPassSpan(duration, sizeof duration, pass.losTime - pass.aosTime);
    }
    // Months count from 0, hence the + 1. The widths must stay in step with PassListHeading, and
    // the three blanks in place of "Vis" keep lines equally long.
    std::snprintf(text, size, "%-24s %02d.%02d %s %3.0f %s %4.1f %5s %s %3.0f %7s  %s", shownName,
                  aos.day, aos.month + 1, aosTime, pass.aosAzimuth, culminationTime,
                  pass.maxElevation, losDate, losTime, pass.losAzimuth, duration,
                  visible ? "Vis" : "   ");
}
