// Where a rotator with end stops starts a pass: passes over north both ways, on rotators
// stopping at north, at south, and turning past north.
#include "tracking/PassPlan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pass headings lie within one turn, while the stops and the start may lie outside it. From 380
// the westward pass runs 380, 370, 360, 350, 340, all within 0 to 450; from 20 it would have to go
// on to -20, below the stop.
TEST(PassPlan, StartsWhereTheWholePassStaysWithinTheStops) {
    const std::vector<double> clockwise = {340, 350, 359, 5, 20};    // over north, eastward
    const std::vector<double> anticlockwise = {20, 10, 0, 350, 340}; // over north, westward
    const std::vector<double> south = {160, 175, 185, 200};          // over south
    // `from` is where the antenna stands. With {30, 40, 50} and stops at 0 and 450, both 30 and
    // 390 will do; from 400 the second is 10 away and the first 370.
    const struct {
        std::vector<double> pass;
        double low, high, from;
        bool found;
        double start;
        const char* why;
    } rows[] = {
        {clockwise, 0, 450, 0, true, 340, "the overlap takes it on past 360"},
        {anticlockwise, 0, 450, 0, true, 380, "started in the overlap, it comes back past 360"},
        {anticlockwise, -180, 180, 0, true, 20, "a rotator stopping at south: no stop on the way"},
        {clockwise, -180, 180, 0, true, -20, "likewise eastward, from -20"},
        {south, -180, 180, 0, false, 0, "over the south stop without overlap: no start will do"},
        {south, 0, 360, 0, true, 160, "the same pass on a rotator stopping at north"},
        {clockwise, 0, 360, 0, false, 0, "over the north stop without overlap"},
        {{100, 120, 140}, 0, 450, 400, true, 100, "one start only: 460 is past the stop"},
        {{30, 40, 50}, 0, 450, 400, true, 390, "two starts: the one nearer the antenna"},
        {{30, 40, 50}, 0, 450, 0, true, 30, "two starts: the one nearer the antenna"},
    };
    for (const auto& row : rows) {
        double start = 0;
        ASSERT_EQ(
            PlanPassStart(row.pass.data(), row.pass.size(), row.low, row.high, row.from, &start),
            row.found)
            << row.why;
        // Without a start the output has no promised value, so it is not compared.
        if (row.found) {
            EXPECT_DOUBLE_EQ(start, row.start) << row.why;
        }
    }
    double start = 0;
    // A null pointer goes with the count 0 here: an empty pass must be refused.
    EXPECT_FALSE(PlanPassStart(nullptr, 0, 0, 450, 0, &start)) << "no pass";
}

} // namespace
