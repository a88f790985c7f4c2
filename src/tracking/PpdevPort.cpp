// Register access through ppdev. ppdev hands over the register contents, not the line levels:
// PPRSTATUS is the raw status register (bit 7 already the inverse of the BUSY pin, as on any
// PC port), and PPRCONTROL/PPWCONTROL the control register (bits 0 and 3, STROBE and
// SELECT IN, inverted at their pins by the port hardware). The rotator interface was built
// for exactly that register view, so the bytes pass through unchanged in both directions.
// Only control bits 0 to 3 exist for ppdev; the protocol touches no other.
#include "tracking/PpdevPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <new>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "tracking/Descriptor.h"

namespace {

struct PpdevPort {
    Descriptor fd; // the device, claimed
};

uint8_t ReadPpdev(void* self, uint8_t offset) {
    const int fd = static_cast<PpdevPort*>(self)->fd.get();
    unsigned char value = 0;
    int request = PPRDATA;
    if (offset == PORT_STATUS) request = PPRSTATUS;
    if (offset == PORT_CONTROL) request = PPRCONTROL;
    // A failed read answers 0: no rotator connected, nothing at target.
    if (ioctl(fd, request, &value) != 0) return 0;
    return value;
}

void WritePpdev(void* self, uint8_t offset, uint8_t value) {
    const int fd = static_cast<PpdevPort*>(self)->fd.get();
    unsigned char byte = value;
    if (offset == PORT_DATA) ioctl(fd, PPWDATA, &byte);
    if (offset == PORT_CONTROL) ioctl(fd, PPWCONTROL, &byte);
    // The status register is read-only.
}

void ClosePpdev(void* self) {
    PpdevPort* port = static_cast<PpdevPort*>(self);
    ioctl(port->fd.get(), PPRELEASE);
    delete port;
}

const RotatorBackend kPpdevBackend{
    .readRegister = ReadPpdev, .writeRegister = WritePpdev, .close = ClosePpdev};

std::string OpenFailure(int error) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return "no such device";
    case EACCES:
    case EPERM: return "permission denied";
    case EBUSY: return "device busy";
    default: return std::strerror(error);
    }
}

std::string ClaimFailure(int error) {
    switch (error) {
    case ENOTTY:
    case EINVAL: return "not a printer port";
    case ENXIO:
    case ENODEV: return "no such device";
    case EBUSY: return "printer port in use";
    default: return std::string("cannot claim the printer port: ") + std::strerror(error);
    }
}

} // namespace

// O_NONBLOCK keeps a path that names something other than a device from blocking the open;
// ppdev itself ignores it for register access.
Rotator OpenPpdevPort(const std::string& path, std::string* reason) {
    Descriptor fd(open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.open()) {
        *reason = OpenFailure(errno);
        return Rotator{nullptr, nullptr};
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        *reason = "not a printer port";
        return Rotator{nullptr, nullptr};
    }
    if (ioctl(fd.get(), PPCLAIM) != 0) {
        *reason = ClaimFailure(errno);
        return Rotator{nullptr, nullptr};
    }
    int forward = 0; // data lines driven by the port, not read from the interface
    ioctl(fd.get(), PPDATADIR, &forward);
    PpdevPort* port = new (std::nothrow) PpdevPort{};
    if (!port) {
        ioctl(fd.get(), PPRELEASE);
        *reason = "out of memory";
        return Rotator{nullptr, nullptr};
    }
    port->fd = std::move(fd);
    return Rotator{&kPpdevBackend, port};
}
