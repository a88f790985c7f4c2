// The sky chart's AOS and LOS labels: for any two marks on the chart, both labels stand inside
// it, clear of each other, of both marks, of the direction letters and of the present place.
#include <gtest/gtest.h>

#include "shell/SkyChart.h"

namespace {

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& box, const RECT& area) {
    return box.left >= area.left && box.top >= area.top && box.right <= area.right &&
           box.bottom <= area.bottom;
}

RECT Mark(POINT at) {
    return RECT{static_cast<int16_t>(at.x - 3), static_cast<int16_t>(at.y - 3),
                static_cast<int16_t>(at.x + 4), static_cast<int16_t>(at.y + 4)};
}

} // namespace

// The chart of the Passes window (246 pixels inside its border) with the system font's 8 by
// 16 cells and labels of eight characters: every pair of marks on a 10 degree grid at the
// horizon, low and high.
TEST(SkyChartLabels, NeverOverlapEachOtherTheMarksOrTheLetters) {
    const RECT area = {0, 0, 246, 246};
    const SIZE letter = {8, 16};
    const SIZE letters[4] = {letter, letter, letter, letter};
    RECT letterBoxes[4];
    SkyChartLetterBoxes(&area, letters, letterBoxes);
    const SIZE label = {64, 16};
    const double elevations[] = {0, 8, 40};
    int pairs = 0;
    int failures = 0;
    for (double aosEl : elevations) {
        for (int aosAz = 0; aosAz < 360; aosAz += 10) {
            const POINT aos = SkyChartPoint(&area, aosAz, aosEl);
            for (double losEl : elevations) {
                for (int losAz = 0; losAz < 360; losAz += 10) {
                    const POINT los = SkyChartPoint(&area, losAz, losEl);
                    const SkyLabelBoxes b =
                        PlaceSkyLabels(&area, letterBoxes, aos, label, los, label, nullptr);
                    bool clear =
                        Inside(b.aos, area) && Inside(b.los, area) && !Overlap(b.aos, b.los);
                    for (const RECT& box : {b.aos, b.los}) {
                        clear = clear && !Overlap(box, Mark(aos)) && !Overlap(box, Mark(los));
                        for (const RECT& letterBox : letterBoxes)
                            clear = clear && !Overlap(box, letterBox);
                    }
                    ++pairs;
                    if (!clear && ++failures <= 5) {
                        ADD_FAILURE() << "AOS az " << aosAz << " el " << aosEl << ", LOS az "
                                      << losAz << " el " << losEl;
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << pairs << " pairs";
}

TEST(SkyChartLabels, StandRightOfTheirMarksWhereThereIsRoom) {
    const RECT area = {0, 0, 246, 246};
    const SIZE letter = {8, 16};
    const SIZE letters[4] = {letter, letter, letter, letter};
    RECT letterBoxes[4];
    SkyChartLetterBoxes(&area, letters, letterBoxes);
    const SIZE label = {64, 16};
    const POINT aos = SkyChartPoint(&area, 225, 0); // low in the south-west
    const POINT los = SkyChartPoint(&area, 315, 0); // and in the north-west
    const SkyLabelBoxes b = PlaceSkyLabels(&area, letterBoxes, aos, label, los, label, nullptr);
    EXPECT_EQ(b.aos.left, aos.x + 5);
    EXPECT_EQ(b.aos.top, aos.y - 8);
    EXPECT_EQ(b.los.left, los.x + 5);
    // The present place where the AOS label would stand moves the label off it.
    const RECT present = {static_cast<int16_t>(aos.x + 20), static_cast<int16_t>(aos.y - 5),
                          static_cast<int16_t>(aos.x + 31), static_cast<int16_t>(aos.y + 6)};
    const SkyLabelBoxes moved =
        PlaceSkyLabels(&area, letterBoxes, aos, label, los, label, &present);
    EXPECT_FALSE(Overlap(moved.aos, present));
    EXPECT_TRUE(Inside(moved.aos, area));
    // An area too small for any place keeps them beside their marks rather than nowhere.
    const RECT tiny = {0, 0, 20, 20};
    SkyChartLetterBoxes(&tiny, letters, letterBoxes);
    const POINT centre = SkyChartPoint(&tiny, 0, 90);
    const SkyLabelBoxes cramped =
        PlaceSkyLabels(&tiny, letterBoxes, centre, label, centre, label, nullptr);
    EXPECT_EQ(cramped.aos.left, centre.x + 5);
}
