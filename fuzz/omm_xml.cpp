// Fuzzes the OMM XML reader with any text, every record checked (OmmCheck.h).
#include <cstdint>

#include "OmmCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace omm_fuzz;
    ReadWith(ReadOmmXml, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
