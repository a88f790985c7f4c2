// The layer's command-line options: taken out of the arguments, the rest left in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/user/LayerOptions.h"

TEST(LayerOptions, TakesItsOwnAndLeavesTheProgramsArguments) {
    struct Row {
        // The vector has no null after its last argument, so the parser must stop at argc: in the
        // row that ends with a bare --scale, the value would lie beyond the end.
        std::vector<const char*> argv;
        bool ok;
        int scale, width, height;
        const char* backend;
        bool snapshot;
        std::vector<std::string> rest;
        const char* why;
    };
    // A scale of 0 means that none was given, and 1024 x 768 is the size without --screen. In the
    // failing rows the option and its bad value are still taken out of the rest, and scale and
    // size keep their defaults, while an unknown backend's name is kept as it was given.
    // --snapshot is the one option that is both noted and left in place.
    const Row rows[] = {
        {{"pelik"}, true, 0, 1024, 768, "", false, {"pelik"}, "defaults"},
        {{"pelik", "--scale", "2", "x.sat"},
         true,
         2,
         1024,
         768,
         "",
         false,
         {"pelik", "x.sat"},
         "a separate value"},
        {{"pelik", "--screen=800x600", "--backend=headless"},
         true,
         0,
         800,
         600,
         "headless",
         false,
         {"pelik"},
         "joined values"},
        {{"pelik", "-v", "--snapshot", "out.png"},
         true,
         0,
         1024,
         768,
         "",
         true,
         {"pelik", "-v", "--snapshot", "out.png"},
         "--snapshot stays for the program"},
        {{"pelik", "--scale", "zero"}, false, 0, 1024, 768, "", false, {"pelik"}, "not a number"},
        {{"pelik", "--screen", "800"}, false, 0, 1024, 768, "", false, {"pelik"}, "no height"},
        {{"pelik", "--backend", "x11"},
         false,
         0,
         1024,
         768,
         "x11",
         false,
         {"pelik"},
         "unknown backend"},
        {{"pelik", "--scale"}, false, 0, 1024, 768, "", false, {"pelik"}, "missing value"},
        {{"pelik", "--scaled"},
         true,
         0,
         1024,
         768,
         "",
         false,
         {"pelik", "--scaled"},
         "only the exact name is the option"},
    };
    for (const Row& r : rows) {
        LayerOptions o = ParseLayerOptions(static_cast<int>(r.argv.size()), r.argv.data());
        EXPECT_EQ(o.ok, r.ok) << r.why;
        EXPECT_EQ(o.scale, r.scale) << r.why;
        EXPECT_EQ(o.width, r.width) << r.why;
        EXPECT_EQ(o.height, r.height) << r.why;
        EXPECT_EQ(o.backend, r.backend) << r.why;
        EXPECT_EQ(o.snapshot, r.snapshot) << r.why;
        // Both sides are compared as strings, so the text counts and not the pointers, and a wrong
        // order fails as well as a wrong argument.
        EXPECT_EQ(std::vector<std::string>(o.rest.begin(), o.rest.end()), r.rest) << r.why;
    }
}
