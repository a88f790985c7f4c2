// The conversion loop of ELCONV: every set of an open nasa.dat is checked, echoed and written
// to an open kepler.dat. Main.cpp opens the two files; tests call ConvertElements on their own
// streams.
#pragma once

#include <cstdio>

// Exit status after a message, as the program reports it: -1, which the system sees as 255.
constexpr int kConvertFailed = -1;
// Exit status when every set was read to the end but one or more were skipped for a field
// that is no finite number or that the element file's line cannot hold.
constexpr int kConvertSkipped = 1;

// What a run read and wrote: the sets begun (name lines read) and the sets written.
struct ConversionCount {
    long sets;
    long written;
};

// Converts every set of `in` into `out`, echoing each name line and printing the messages to
// `messages`; a set that is skipped is named on `errors`. Returns 0 when every set was
// converted, kConvertSkipped when one or more were skipped, kConvertFailed after a message
// that ends the conversion (the sets before it are written); `count`, when given, tells how
// many sets there were and were written. A line longer than 99 characters, its line end
// included, ends the conversion with its number. Does not close the streams.
int ConvertElements(std::FILE* in, std::FILE* out, std::FILE* messages, std::FILE* errors,
                    ConversionCount* count = nullptr);
