// The sea fill on the embedded map data: for every map choice and resolution, the assets the
// tracker draws for it are drawn with the frame, and filled from the seeds of the
// resolution's table. Every seed inside the view must lie in water (on a white pixel), and
// the fill must not reach points well inside the land. The generator in tools/mapdata runs
// the full check against the source shorelines; this keeps the committed data honest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdata/MapPicture.h"

namespace {

struct Seed {
    int x, y; // map units
    const char* water;
};

// The tracker's two seed tables (each ends with the pair 0, 0, which is no seed).
const Seed kSeedsLow[] = {
    {0, 600, "North Sea"},
    {200, 350, "Mediterranean"},
    {200, 600, "Baltic"},
    {325, 450, "Black Sea"},
    {510, 280, "Persian Gulf"},
    {520, 388, "Caspian Sea"},
    {392, 195, "Red Sea"},
    {380, 654, "White Sea"},
    {-870, 425, "Lake Michigan"},
    {-880, 480, "Lake Superior"},
    {-775, 300, "Atlantic off Florida"},
    {-900, 280, "Gulf of Mexico"},
    {-1140, 300, "Gulf of California"},
    {-1170, 300, "Pacific off Baja California"},
};
const Seed kSeedsMedium[] = {
    {0, 600, "North Sea"},        {200, 350, "Mediterranean"},   {200, 600, "Baltic"},
    {325, 450, "Black Sea"},      {510, 280, "Persian Gulf"},    {520, 388, "Caspian Sea"},
    {392, 195, "Red Sea"},        {380, 654, "White Sea"},       {-875, 425, "Lake Michigan"},
    {-880, 480, "Lake Superior"}, {-900, 280, "Gulf of Mexico"},
};

// Points well inside the land, a degree or more from any coast or lake shore.
const Seed kLand[] = {
    {-980, 385, "Kansas"},         {-890, 400, "Illinois"},   {-895, 445, "Wisconsin"},
    {-847, 430, "Lower Michigan"}, {-990, 315, "Texas"},      {-815, 280, "Florida"},
    {-1060, 290, "Chihuahua"},     {-840, 490, "Ontario"},    {-720, 470, "Quebec"},
    {-1100, 600, "Saskatchewan"},  {-1500, 650, "Alaska"},    {-600, -100, "Brazil"},
    {150, 230, "Sahara"},          {450, 240, "Arabia"},      {550, 320, "Iran"},
    {1000, 600, "Siberia"},        {1340, -250, "Australia"}, {100, 510, "Germany"},
    {-40, 400, "Spain"},           {20, 470, "France"},       {200, 520, "Poland"},
    {320, 490, "Ukraine"},         {350, 390, "Turkey"},      {450, 600, "Russia"},
    {150, 630, "Sweden"},          {260, 630, "Finland"},
};

// One point inside every state of the U.S.A. map and inside its neighbours' land in the
// view, checked at medium resolution. "pus" divides the land by its borders, so a leak from
// the Gulf or a lake is caught by the point of the state or province it runs into.
const Seed kStates[] = {
    {-868, 328, "Alabama"},
    {-1117, 343, "Arizona"},
    {-924, 349, "Arkansas"},
    {-1195, 372, "California"},
    {-1055, 390, "Colorado"},
    {-727, 416, "Connecticut"},
    {-755, 390, "Delaware"},
    {-817, 286, "Florida"},
    {-834, 327, "Georgia"},
    {-1146, 444, "Idaho"},
    {-892, 400, "Illinois"},
    {-863, 399, "Indiana"},
    {-935, 421, "Iowa"},
    {-984, 385, "Kansas"},
    {-853, 375, "Kentucky"},
    {-920, 310, "Louisiana"},
    {-692, 454, "Maine"},
    {-773, 395, "Maryland"},
    {-720, 423, "Massachusetts"},
    {-847, 435, "Michigan"},
    {-875, 462, "Upper Michigan"},
    {-943, 463, "Minnesota"},
    {-897, 327, "Mississippi"},
    {-925, 384, "Missouri"},
    {-1096, 470, "Montana"},
    {-998, 415, "Nebraska"},
    {-1166, 393, "Nevada"},
    {-716, 437, "New Hampshire"},
    {-746, 401, "New Jersey"},
    {-1061, 344, "New Mexico"},
    {-755, 429, "New York"},
    {-794, 356, "North Carolina"},
    {-1005, 474, "North Dakota"},
    {-828, 403, "Ohio"},
    {-975, 356, "Oklahoma"},
    {-1205, 439, "Oregon"},
    {-776, 409, "Pennsylvania"},
    {-716, 417, "Rhode Island"},
    {-809, 339, "South Carolina"},
    {-1002, 444, "South Dakota"},
    {-863, 358, "Tennessee"},
    {-993, 315, "Texas"},
    {-1117, 393, "Utah"},
    {-727, 440, "Vermont"},
    {-788, 375, "Virginia"},
    {-1204, 474, "Washington"},
    {-806, 386, "West Virginia"},
    {-898, 446, "Wisconsin"},
    {-1075, 430, "Wyoming"},
    {-860, 495, "Ontario"},
    {-812, 430, "Southern Ontario"},
    {-720, 470, "Quebec"},
    {-665, 465, "New Brunswick"},
    {-1200, 496, "British Columbia"},
    {-1120, 497, "Alberta"},
    {-1060, 497, "Saskatchewan"},
    {-980, 497, "Manitoba"},
    {-1105, 295, "Sonora"},
    {-1060, 285, "Chihuahua"},
    {-1020, 275, "Coahuila"},
    {-1000, 260, "Nuevo Leon"},
    {-1155, 310, "Baja California"},
};

struct Case {
    const char* map;
    MapView view;
    bool medium;
    std::vector<const char*> assets; // drawn, in order
};

const Case kCases[] = {
    {"World", {-1850, 950, 3800, 1900}, false, {"WorldMapLow"}},
    {"Europe", {-250, 720, 600, 380}, false, {"WorldMapLow"}},
    {"North America", {-1700, 750, 1200, 600}, false, {"WorldMapLow"}},
    {"U.S.A.", {-1250, 500, 600, 250}, false, {"WorldMapLow"}},
    {"World", {-1850, 950, 3800, 1900}, true, {"WorldMapMedium"}},
    {"Europe", {-250, 720, 600, 380}, true, {"WorldMapMedium", "peu"}},
    {"North America", {-1700, 750, 1200, 600}, true, {"WorldMapMedium", "pan"}},
    {"U.S.A.", {-1250, 500, 600, 250}, true, {"pus"}},
};

struct Size {
    int w, h;
};
const Size kSizes[] = {{760, 380}, {1024, 512}};

TEST(MapFill, SeedsLieInWaterAndTheFillStaysOffTheLand) {
    for (const Case& c : kCases) {
        for (const Size& size : kSizes) {
            std::string where = std::string(c.medium ? "medium " : "low ") + c.map + " " +
                                std::to_string(size.w) + "x" + std::to_string(size.h);
            SCOPED_TRACE(where);
            MapPicture picture(c.view, size.w, size.h);
            for (const char* name : c.assets) {
                const MapDataAsset* asset = FindAsset(name);
                ASSERT_NE(asset, nullptr) << name;
                picture.DrawAsset(*asset);
            }
            picture.DrawFrame();
            auto fillFrom = [&](const Seed& seed) {
                int px = picture.PixelX(seed.x), py = picture.PixelY(seed.y);
                if (!picture.Inside(px, py)) return;
                EXPECT_FALSE(picture.IsBlack(px, py)) << seed.water << " seed on a line";
                picture.Fill(px, py);
            };
            if (c.medium) {
                for (const Seed& seed : kSeedsMedium)
                    fillFrom(seed);
            } else {
                for (const Seed& seed : kSeedsLow)
                    fillFrom(seed);
            }
            auto stayOff = [&](const Seed& land) {
                int px = picture.PixelX(land.x), py = picture.PixelY(land.y);
                if (!picture.Inside(px, py)) return;
                EXPECT_FALSE(picture.IsFilled(px, py)) << "the fill reaches " << land.water;
            };
            for (const Seed& land : kLand)
                stayOff(land);
            // The coarse world map has no room for the small coastal states.
            if (c.medium) {
                for (const Seed& land : kStates)
                    stayOff(land);
            }
        }
    }
}

TEST(MapFill, LakeSeedsFillTheirLakeOnly) {
    // Drawn alone in its view, "pus" must close the Great Lakes against Canada: the fill
    // from the Lake Superior seed stays small and leaves the land on both shores white.
    MapPicture picture({-1250, 500, 600, 250}, 760, 380);
    const MapDataAsset* pus = FindAsset("pus");
    ASSERT_NE(pus, nullptr);
    picture.DrawAsset(*pus);
    picture.DrawFrame();
    int lake = picture.Fill(picture.PixelX(-880), picture.PixelY(480));
    EXPECT_GT(lake, 100);
    EXPECT_LT(lake, 760 * 380 / 50) << "the Lake Superior fill spreads over the land";
    int gulf = picture.Fill(picture.PixelX(-900), picture.PixelY(280));
    EXPECT_GT(gulf, lake) << "the Gulf of Mexico is the larger water";
    EXPECT_LT(gulf, 760 * 380 / 4) << "the Gulf of Mexico fill spreads over Mexico or the U.S.A.";
}

} // namespace
