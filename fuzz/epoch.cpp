// Fuzzes the epoch parser: any text gives seconds since 1970 or -1, without a fault.
#include <cstdint>
#include <string>

#include "model/ElementReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader hands the parser a NUL-terminated line; a NUL inside ends the text there.
    const std::string text(reinterpret_cast<const char*>(data), size);
    ParseEpoch(text.c_str());
    return 0;
}
