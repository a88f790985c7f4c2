// Fuzzes the OMM KVN reader with any text, every record checked (OmmCheck.h), and checks that
// comment lines cost nothing: the text with a comment line after each version line gives the
// same records.
#include <cstdint>

#include "OmmCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace omm_fuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto kvn = [](std::string* t, OmmSink sink, void* context) { ReadOmmKvn(*t, sink, context); };
    const Reading plain = ReadWith(kvn, text);
    std::string commented;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        commented.append(text, start, end - start);
        if (text.compare(start, 14, "CCSDS_OMM_VERS") == 0 && text[end - 1] == '\n')
            commented += "COMMENT = a note\n";
        start = end;
    }
    Check(SameRecords(plain, ReadWith(kvn, commented)), "a comment line changes the records");
    return 0;
}
