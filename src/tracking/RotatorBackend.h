// What stands behind the rotator port's axis operations: a small table of hooks, the way a
// video driver is a table of hooks under SDL. A missing hook is legal.
//
// Two kinds of back end fill it:
//   - register back ends (the simulated interface, a ppdev printer port, the recording port of
//     the tests) give byte access to the interface's three registers; the rotator port puts
//     the register protocol's axis back end over them (RegisterAxes.h);
//   - axis back ends (a rotctld network rotator, and that one) know axes and degrees and take
//     the axis operations directly.
// A Rotator with no back end at all is "none": nothing connected.
#pragma once

#include <cstddef>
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

// What an axis back end tells of one axis.
enum class AxisFlag : uint8_t {
    PRESENT, // connected and answering
    MANUAL,  // the rotator does not follow commands
    READY,   // stands at (within a degree of) the commanded position
};

struct RotatorBackend {
    // Register back ends. One that knows where its axes stand and what they were latched to
    // (the simulated interface) may also fill readAxis and targetAxis below.
    uint8_t (*readRegister)(void* self, uint8_t offset) = nullptr;
    void (*writeRegister)(void* self, uint8_t offset, uint8_t value) = nullptr;

    // Axis back ends. None of these waits: `poll` does what the connection allows now and is
    // called from a timer; `moveAxis` takes a target (1: within the rotator's reach, 0: not),
    // in `degrees` for an interface that takes them as they are and in `whole` degrees for one
    // on a byte scale of whole degrees, and `send` commands the targets taken, when they moved
    // far enough or `force` says so; the others tell what the last answers said.
    void (*poll)(void* self) = nullptr;
    bool (*axisFlag)(void* self, int16_t axis, AxisFlag flag) = nullptr;
    int16_t (*moveAxis)(void* self, int16_t axis, double degrees, int16_t whole) = nullptr;
    void (*send)(void* self, bool force) = nullptr;
    // Where the axis stands in whole degrees (azimuth 0 to 359, elevation 0 to 180), or -1;
    // without it, readAxis's degrees cut toward zero. Asked only of an axis that is present.
    int16_t (*findAxis)(void* self, int16_t axis) = nullptr;
    bool (*readAxis)(void* self, int16_t axis, double* degrees) = nullptr;   // false: not known
    bool (*targetAxis)(void* self, int16_t axis, double* degrees) = nullptr; // the command, as sent
    const char* (*fault)(void* self) = nullptr;    // why it does not follow; none: ""
    int16_t (*topElevation)(void* self) = nullptr; // degrees the elevation axis reaches; none: 180
    // The coming pass's azimuths (degrees, in order), for a rotator with end stops to start it
    // where it can follow the whole of it; false when no start keeps the whole pass within the
    // stops. Optional.
    bool (*planPass)(void* self, const double* azimuths, size_t count) = nullptr;
    // The azimuth end stops (degrees); false or missing: none known.
    bool (*azimuthStops)(void* self, double* low, double* high) = nullptr;
    // Degrees a target moves before it is sent; missing: every target is commanded as given.
    double (*threshold)(void* self) = nullptr;

    // Releases whatever the back end holds (device, socket, memory).
    void (*close)(void* self) = nullptr;
};

// An open interface: a back end and its state. Plain data, copied freely; closed once.
struct Rotator {
    const RotatorBackend* backend; // nullptr: no rotator
    void* self;
};
