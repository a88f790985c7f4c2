// The embedded map data assets: the five names, the record format, and the shape of each
// (polylines, points, extents) against the sizes the tracker's map resources have.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mapdata/MapRecords.h"

namespace {

TEST(MapDataAssets, AreTheFiveResourcesInOrder) {
    int count = 0;
    const MapDataAsset* assets = MapDataAssets(&count);
    ASSERT_EQ(count, 5);
    const char* expected[] = {"WorldMapLow", "WorldMapMedium", "peu", "pan", "pus"};
    for (int i = 0; i < count; ++i) {
        EXPECT_STREQ(assets[i].name, expected[i]);
        ASSERT_NE(assets[i].data, nullptr) << expected[i];
        // The records are read in place as 16-bit words.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(assets[i].data) % 2, 0u) << expected[i];
    }
}

TEST(MapDataAssets, EveryAssetParsesAndEndsInAZeroCount) {
    int count = 0;
    const MapDataAsset* assets = MapDataAssets(&count);
    for (int i = 0; i < count; ++i) {
        MapShape s = ShapeOf(assets[i]);
        EXPECT_TRUE(s.wellFormed) << assets[i].name;
        // Nothing follows the ending 0: the generator writes no padding.
        EXPECT_EQ(s.bytesRead, assets[i].size) << assets[i].name;
        EXPECT_EQ(s.bytesRead, 2u + 2u * static_cast<uint32_t>(s.polylines) +
                                   4u * static_cast<uint32_t>(s.points))
            << assets[i].name;
    }
}

// Expected shapes: the tracker's resources have (polylines, points, x range, y range)
// WorldMapLow 60, 773, -1800..1895, -780..836; WorldMapMedium 208, 8128, -1800..1800,
// -855..836; peu 55, 1340, -86..313, 372..700; pan 18, 2377, -1410..-671, 72..697;
// pus 58, 15759, -1246..-670, 251..493. Ours come from other source data, so the counts
// are held to within a factor of about 1.5 and the extents to a few degrees. "pus" also
// carries the shores and borders of Canada and Mexico up to the edge of its view, and its
// borders are open lines rather than one closed outline per state, so it has more
// polylines.
struct ShapeRow {
    const char* name;
    int minPolylines, maxPolylines;
    int minPoints, maxPoints;
    int minX0, maxX0, minX1, maxX1; // west and east extent limits, map units
    int minY0, maxY0, minY1, maxY1; // south and north extent limits, map units
    const char* why;
};

const ShapeRow kShapes[] = {
    {"WorldMapLow", 40, 90, 515, 1160, -1800, -1790, 1780, 1900, -900, -700, 800, 860,
     "world coast and the big lakes, very coarse"},
    {"WorldMapMedium", 139, 312, 5400, 12200, -1800, -1790, 1790, 1800, -900, -750, 800, 860,
     "world coast and lakes"},
    {"peu", 37, 83, 890, 2010, -150, -60, 280, 360, 330, 400, 680, 720, "European coast detail"},
    {"pan", 12, 27, 1580, 3570, -1450, -1380, -690, -640, 40, 110, 660, 720,
     "North American coast detail"},
    {"pus", 39, 100, 10500, 23600, -1260, -1240, -670, -640, 240, 260, 490, 510,
     "the U.S.A. with the shores and borders around it"},
};

TEST(MapDataAssets, ShapesMatchTheMapResources) {
    for (const ShapeRow& row : kShapes) {
        SCOPED_TRACE(std::string(row.name) + ": " + row.why);
        const MapDataAsset* a = FindAsset(row.name);
        ASSERT_NE(a, nullptr);
        MapShape s = ShapeOf(*a);
        ASSERT_TRUE(s.wellFormed);
        EXPECT_GE(s.polylines, row.minPolylines);
        EXPECT_LE(s.polylines, row.maxPolylines);
        EXPECT_GE(s.points, row.minPoints);
        EXPECT_LE(s.points, row.maxPoints);
        EXPECT_GE(s.minX, row.minX0);
        EXPECT_LE(s.minX, row.maxX0);
        EXPECT_GE(s.maxX, row.minX1);
        EXPECT_LE(s.maxX, row.maxX1);
        EXPECT_GE(s.minY, row.minY0);
        EXPECT_LE(s.minY, row.maxY0);
        EXPECT_GE(s.maxY, row.minY1);
        EXPECT_LE(s.maxY, row.maxY1);
    }
}

TEST(MapDataAssets, PointsAreInMapUnits) {
    int count = 0;
    const MapDataAsset* assets = MapDataAssets(&count);
    for (int i = 0; i < count; ++i) {
        for (const auto& line : ReadPolylines(assets[i])) {
            for (const MapPoint& p : line) {
                // Tenths of a degree: a little past the date line is allowed (the world
                // view has a margin there), nothing past the poles.
                ASSERT_LE(p.x < 0 ? -p.x : p.x, 1900) << assets[i].name;
                ASSERT_LE(p.y < 0 ? -p.y : p.y, 900) << assets[i].name;
            }
        }
    }
}

TEST(MapDataAssets, PolylinesRepeatNoPointAndDrawSomething) {
    int count = 0;
    const MapDataAsset* assets = MapDataAssets(&count);
    for (int i = 0; i < count; ++i) {
        for (const auto& line : ReadPolylines(assets[i])) {
            ASSERT_GE(line.size(), 2u) << assets[i].name;
            for (size_t k = 1; k < line.size(); ++k) {
                ASSERT_FALSE(line[k].x == line[k - 1].x && line[k].y == line[k - 1].y)
                    << assets[i].name << " repeats a point";
            }
        }
    }
}

} // namespace
