// The simulated interface: its registers, and two axes that turn towards their latched
// targets. Motion is computed lazily, on each register access, from the clock.
#include "tracking/SimRotator.h"

#include "tracking/RotatorPort.h"

#include <new>

namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;
constexpr uint32_t kAzimuthSpan = 359;   // degrees over the 255 byte steps of the azimuth
constexpr uint32_t kElevationSpan = 180; // degrees over the 255 byte steps of the elevation
constexpr uint32_t kByteSteps = 255;

// Progress is counted in exact integers: a byte step of an axis spanning S degrees is S/255
// degrees, so at R degrees per second one millisecond earns R * 255 units of which one step
// costs S * 1000.
struct SimAxis {
    uint8_t position;  // byte the axis stands at
    uint8_t target;    // byte last latched for it
    uint64_t progress; // units earned towards the next step
    uint64_t perMs;    // units earned per millisecond
    uint64_t perStep;  // units one byte step costs
};

struct SimRotator {
    RotatorClock clock;
    uint32_t lastTick; // clock reading at the last access, ms
    uint8_t data;      // data register
    uint8_t control;   // control register
    SimAxis axes[2];   // azimuth, elevation
};

SimAxis MakeAxis(uint8_t start, uint32_t rate, uint32_t span) {
    return SimAxis{start, start, 0, uint64_t{rate} * kByteSteps,
                   uint64_t{span} * kMillisecondsPerSecond};
}

void TurnAxis(SimAxis* axis, uint32_t elapsed) {
    if (axis->position == axis->target) {
        axis->progress = 0; // standing still earns nothing towards the next move
        return;
    }
    axis->progress += uint64_t{elapsed} * axis->perMs;
    const uint64_t steps = axis->progress / axis->perStep;
    axis->progress %= axis->perStep;
    const int distance = axis->target - axis->position;
    const uint64_t away = static_cast<uint64_t>(distance < 0 ? -distance : distance);
    if (steps >= away) {
        axis->position = axis->target;
        axis->progress = 0;
    } else {
        const int step = static_cast<int>(steps);
        axis->position =
            static_cast<uint8_t>(distance < 0 ? axis->position - step : axis->position + step);
    }
}

// Unsigned subtraction gives the elapsed time across a wrap of the 32-bit clock.
void Advance(SimRotator* sim) {
    if (!sim->clock) return;
    const uint32_t now = sim->clock();
    const uint32_t elapsed = now - sim->lastTick;
    sim->lastTick = now;
    TurnAxis(&sim->axes[0], elapsed);
    TurnAxis(&sim->axes[1], elapsed);
}

SimAxis* SelectedAxis(SimRotator* sim) {
    return &sim->axes[(sim->control & CONTROL_ELEVATION) ? 1 : 0];
}

uint8_t ReadSim(void* self, uint8_t offset) {
    SimRotator* sim = static_cast<SimRotator*>(self);
    Advance(sim);
    if (offset == PORT_DATA) return sim->data;
    if (offset == PORT_CONTROL) return sim->control;
    if (offset != PORT_STATUS) return 0;
    const SimAxis* axis = SelectedAxis(sim);
    uint8_t status = STATUS_CONNECTED;
    if (axis->position == axis->target) status = static_cast<uint8_t>(status | STATUS_AT_TARGET);
    return status;
}

// The strobe latches on its rising edge, with the axis selected at that moment.
void WriteSim(void* self, uint8_t offset, uint8_t value) {
    SimRotator* sim = static_cast<SimRotator*>(self);
    Advance(sim);
    if (offset == PORT_DATA) {
        sim->data = value;
    } else if (offset == PORT_CONTROL) {
        const bool rising = (value & CONTROL_STROBE) && !(sim->control & CONTROL_STROBE);
        sim->control = value;
        if (rising) SelectedAxis(sim)->target = sim->data;
    }
}

// Degrees of a byte of `axis` on the interface's scales.
double AxisDegrees(int16_t axis, uint8_t position) {
    return axis == AXIS_AZIMUTH ? ByteToAzimuth(position) : ByteToElevation(position);
}

// Where an axis stands and the target latched for it, in degrees of the byte scales: what a
// person trying the dialog wants to see, though a printer-port interface cannot tell it.
bool StandingSim(void* self, int16_t axis, double* degrees) {
    SimRotator* sim = static_cast<SimRotator*>(self);
    if (axis != AXIS_AZIMUTH && axis != AXIS_ELEVATION) return false;
    Advance(sim);
    *degrees = AxisDegrees(axis, sim->axes[axis].position);
    return true;
}

bool TargetSim(void* self, int16_t axis, double* degrees) {
    const SimRotator* sim = static_cast<const SimRotator*>(self);
    if (axis != AXIS_AZIMUTH && axis != AXIS_ELEVATION) return false;
    *degrees = AxisDegrees(axis, sim->axes[axis].target);
    return true;
}

void CloseSim(void* self) {
    delete static_cast<SimRotator*>(self);
}

const RotatorBackend kSimBackend{.readRegister = ReadSim,
                                 .writeRegister = WriteSim,
                                 .readAxis = StandingSim,
                                 .targetAxis = TargetSim,
                                 .close = CloseSim};

} // namespace

Rotator OpenSimRotator(RotatorClock clock) {
    SimRotator* sim = new (std::nothrow)
        SimRotator{clock,
                   clock ? clock() : 0u,
                   0,
                   0,
                   {MakeAxis(kSimAzimuthStart, kSimAzimuthRate, kAzimuthSpan),
                    MakeAxis(kSimElevationStart, kSimElevationRate, kElevationSpan)}};
    if (!sim) return Rotator{nullptr, nullptr};
    return Rotator{&kSimBackend, sim};
}
