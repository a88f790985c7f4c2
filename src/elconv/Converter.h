// The conversion loop of ELCONV: every set of an open nasa.dat is checked, echoed and written
// to an open kepler.dat. Main.cpp opens the two files; tests call ConvertElements on their own
// streams.
#pragma once

#include <cstdio>

// Exit status after a message, as the program reports it: -1, which the system sees as 255.
constexpr int kConvertFailed = -1;

// Converts every set of `in` into `out`, echoing each name line and printing the messages to
// `messages`. Returns 0 when every set was converted, kConvertFailed after a message (the
// sets before the faulty one are written). Does not close the streams.
int ConvertElements(std::FILE* in, std::FILE* out, std::FILE* messages);
