// Fuzzes the OMM JSON reader with any text, every record checked (OmmCheck.h), and checks that
// blanks between the values cost nothing: the text with a blank put after every comma outside
// strings gives the same records.
#include <cstdint>

#include "OmmCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace omm_fuzz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Reading plain = ReadWith(ReadOmmJson, text);
    std::string spaced;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        spaced += c;
        if (inString) {
            if (c == '\\' && i + 1 < text.size()) {
                spaced += text[++i];
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == ',') {
            spaced += ' ';
        }
    }
    const Reading other = ReadWith(ReadOmmJson, spaced);
    Check(SameRecords(plain, other), "blanks between values change the records");
    return 0;
}
