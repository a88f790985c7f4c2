// The tracker started with its profile at a path of the test's choosing, so that the profile
// can be something that is no usable file: unreadable, binary, huge, a directory, a device.
#pragma once

#include <string>

#include "TrackerFixture.h"

class ProfileSafetyTest : public TrackerTest {
  protected:
    // Writes the element, mode and station files, points $PELIK_PROFILE at `profilePath`
    // (which the test has prepared) and starts the tracker as Start does. Returns whether the
    // start-up succeeded.
    bool StartWithProfileAt(const std::string& profilePath);

    // Whether the tracker shows the built-in start: the world map, simple, at low
    // resolution, with their check marks, and no satellite shown.
    void ExpectBuiltInDefaults(const std::string& why);

    // The bytes of a file, or "" when it cannot be read.
    static std::string FileBytes(const std::string& path);
    static void WriteBytes(const std::string& path, const std::string& bytes);
};
