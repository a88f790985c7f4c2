// Writing one set in the tracker's element file format. The labels and number formats are
// the converter's own; only the line end differs from a plain text write, since the element
// file's lines end in CR LF on every platform.
#include "elconv/KeplerWriter.h"

#include <cstdarg>
#include <cstdio>

namespace {

__attribute__((format(printf, 2, 3))) void AppendFormat(std::string* text, const char* format,
                                                        ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        const std::size_t start = text->size();
        text->resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text->data() + start, static_cast<std::size_t>(length) + 1, format, again);
        text->resize(start + static_cast<std::size_t>(length));
    }
    va_end(again);
}

} // namespace

std::string FormatKeplerSet(const char* name, const ElementFileNumbers& set) {
    std::string text;
    AppendFormat(&text, "Satellite:      %s\r\n", name);
    AppendFormat(&text, "Catalog number: %ld\r\n", static_cast<long>(set.catalogNumber));
    AppendFormat(&text, "Epoch time:     %14.8lf\r\n", set.epoch);
    AppendFormat(&text, "Element set:    %ld\r\n", static_cast<long>(set.elementSet));
    AppendFormat(&text, "Inclination:    %lf deg\r\n", set.inclination);
    AppendFormat(&text, "RA of node:     %lf deg\r\n", set.raOfNode);
    AppendFormat(&text, "Eccentricity:   %lf\r\n", set.eccentricity);
    AppendFormat(&text, "Arg of perigee: %lf deg\r\n", set.argOfPerigee);
    AppendFormat(&text, "Mean anomaly:   %lf deg\r\n", set.meanAnomaly);
    AppendFormat(&text, "Mean motion:    %-12.8lf rev/day\r\n", set.meanMotion);
    AppendFormat(&text, "Decay rate:     %11.8le rev/day^2\r\n", set.decayRate);
    AppendFormat(&text, "Epoch rev:      %ld\r\n", static_cast<long>(set.epochRev));
    text += "\r\n";
    return text;
}
