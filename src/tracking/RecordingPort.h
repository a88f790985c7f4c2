// A register back end that records every access in order and answers the status register
// from a script, for tests of the register protocol (and of whatever drives it).
#pragma once

#include "tracking/RotatorBackend.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum class PortAccess : uint8_t { READ, WRITE };

struct PortRecord {
    PortAccess access;
    uint8_t offset; // PORT_DATA, PORT_STATUS or PORT_CONTROL
    uint8_t value;  // the byte read or written
    bool operator==(const PortRecord&) const = default;
};

struct RecordingPort {
    std::vector<PortRecord> records;
    std::vector<uint8_t> statusScript; // answers of successive status reads
    size_t nextStatus = 0;             // index of the next answer in statusScript
    uint8_t statusAfterScript = 0;     // the answer once the script is used up
    uint8_t data = 0;                  // answers data reads; the last byte written
    uint8_t control = 0;               // answers control reads; the last byte written
};

// A Rotator over `port`. The port stays the caller's: closing the Rotator leaves it alone.
Rotator RecordingRotator(RecordingPort* port);
