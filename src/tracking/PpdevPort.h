// A real printer port through Linux's ppdev driver: profile setting "Rotator=ppdev:/dev/parport0".
// No root is needed where the user may open the device (commonly the "lp" group).
#pragma once

#include "tracking/RotatorBackend.h"

#include <string>

// Opens and claims the port at `path`. On failure returns a Rotator with no back end and puts
// the reason in `reason` ("no such device", "permission denied", "not a printer port", ...).
// Closing the Rotator releases the port and closes the device.
Rotator OpenPpdevPort(const std::string& path, std::string* reason);
