/*
 * Keeps a register port in memory: reads answer from the port's fields or script, writes update
 * the fields, and both append to one list, so the order across registers is kept.
 */
#include "tracking/RecordingPort.h"

namespace {

uint8_t ReadRecorded(void* self, uint8_t offset) {
    RecordingPort* port = static_cast<RecordingPort*>(self);
    uint8_t value = 0;
    if (offset == PORT_DATA) {
        value = port->data;
    } else if (offset == PORT_CONTROL) {
        value = port->control;
    } else if (offset == PORT_STATUS) {
        // Each status read uses up one script entry; past the last, the index stays put.
        value = port->nextStatus < port->statusScript.size()
                    ? port->statusScript[port->nextStatus++]
                    : port->statusAfterScript;
    }
    port->records.push_back({PortAccess::READ, offset, value});
    return value;
}

void WriteRecorded(void* self, uint8_t offset, uint8_t value) {
    RecordingPort* port = static_cast<RecordingPort*>(self);
    // A write to the status register changes no field but is still recorded.
    if (offset == PORT_DATA) port->data = value;
    if (offset == PORT_CONTROL) port->control = value;
    port->records.push_back({PortAccess::WRITE, offset, value});
}

const RotatorBackend kRecordingBackend{.readRegister = ReadRecorded,
                                       .writeRegister = WriteRecorded};

} // namespace

Rotator RecordingRotator(RecordingPort* port) {
    return Rotator{&kRecordingBackend, port};
}
