// What stands behind the rotator port's axis operations: a small table of hooks, the way a
// video driver is a table of hooks under SDL. A missing hook is legal.
//
// Two kinds of back end fill it:
//   - register back ends (the simulated interface, a ppdev printer port, the recording port of
//     the tests) give byte access to the interface's three registers and leave the protocol
//     of the axis operations (RotatorPort.cpp) to drive them;
//   - axis back ends (a rotctld network rotator) know axes and degrees themselves and take the
//     axis operations directly.
// A Rotator with no back end at all is "none": nothing connected.
#pragma once

#include <cstdint>

// Register offsets from the port base.
constexpr uint8_t PORT_DATA = 0;
constexpr uint8_t PORT_STATUS = 1;
constexpr uint8_t PORT_CONTROL = 2;

// Status register bits, as the program reads them.
constexpr uint8_t STATUS_CONNECTED = 0x80; // a rotator is connected on the selected axis
constexpr uint8_t STATUS_AT_TARGET = 0x10; // the selected axis stands at the latched byte
constexpr uint8_t STATUS_MANUAL = 0x08;    // the selected axis is under manual control

// Control register bits; every other bit is written back as it was read.
constexpr uint8_t CONTROL_ELEVATION = 0x08; // set selects elevation, clear azimuth
constexpr uint8_t CONTROL_STROBE = 0x01;    // pulsed set then clear to latch the data byte

// The program's clock for back ends that simulate motion: milliseconds, wrapping at 2^32 like
// the window layer's message times.
using RotatorClock = uint32_t (*)();

// One axis as an axis back end last saw it.
struct AxisState {
    bool present; // connected and answering
    bool manual;  // the rotator does not follow commands
    bool ready;   // stands at (within a degree of) the commanded position
};

struct RotatorBackend {
    // Register back ends.
    uint8_t (*readRegister)(void* self, uint8_t offset);
    void (*writeRegister)(void* self, uint8_t offset, uint8_t value);

    // Axis back ends. `poll` asks the rotator where it stands, first reconnecting when asked
    // to and the connection is down; the others use what the last answer told, except
    // `moveAxis`, which commands, and `readAxis`, which asks afresh.
    void (*poll)(void* self, bool reconnect);
    AxisState (*axisState)(void* self, int16_t axis);
    int16_t (*moveAxis)(void* self, int16_t axis, int16_t degrees); // 1 when followed
    int16_t (*readAxis)(void* self, int16_t axis);                  // degrees, or -1

    // Releases whatever the back end holds (device, socket, memory).
    void (*close)(void* self);
};

// An open interface: a back end and its state. Plain data, copied freely; closed once.
struct Rotator {
    const RotatorBackend* backend; // nullptr: no rotator
    void* self;
};
