// Fuzzes the OMM CSV reader with any text, every record checked (OmmCheck.h), and checks that
// the line ends do not matter: the same text with CR LF in place of every LF gives the same
// records.
#include <cstdint>

#include "OmmCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace omm_fuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto csv = [](std::string* t, OmmSink sink, void* context) { ReadOmmCsv(*t, sink, context); };
    const Reading plain = ReadWith(csv, text);
    if (text.find('\r') == std::string::npos) {
        std::string crlf;
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        Check(SameRecords(plain, ReadWith(csv, crlf)), "CR LF line ends change the records");
    }
    return 0;
}
