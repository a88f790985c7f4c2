// Sunlight on the satellites: the shadow test on states of known geometry, the hollow icon of a
// satellite in the Earth's shadow, and the strip's "Sunlit" or "Eclipse".
#include "TrackerFixture.h"

#include <cmath>
#include <cstring>

#include "display/SatWindow.h"
#include "model/SatCatalogue.h"
#include "model/Sunlight.h"
#include "model/TimeBase.h"
#include "resources/program/CommandIds.h"
#include "shell/ShellState.h"
#include "state/AppState.h"
#include "win/Windows.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

uint32_t Pixel(const Surface& surface, int x, int y) {
    return surface.pixels[static_cast<size_t>(y * surface.width + x)] & 0xFFFFFF;
}

SatState StateAt(double latitude, double longitude, double radius) {
    SatState state = {};
    state.latitude = latitude;
    state.longitude = longitude;
    state.radius = radius;
    return state;
}

} // namespace

TEST(SunlightTest, TheShadowBehindTheEarth) {
    const SunOverEarth sun{{10.0, 40.0}, 1.496e8};
    struct Row {
        SatState state;
        double fraction;
        const char* why;
    };
    const Row rows[] = {
        {StateAt(10, 40, 7000), 1.0, "over the sub-solar point"},
        {StateAt(-10, -140, 7000), 0.0, "over the antisolar point, 600 km up: the umbra"},
        {StateAt(-10, -140, 42164), 0.0, "geostationary height behind the Earth: still umbra"},
        {StateAt(80, -140, 7000), 1.0, "behind the Earth but past its edge: sunlit"},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(StateSunlitFraction(row.state, sun), row.fraction, 1e-9) << row.why;
    // Between the two the penumbra: some of the Sun's disc.
    const double edge = std::acos(6378.16 / 7000.0) * 180 / 3.141592653589793;
    bool partial = false;
    for (double a = 80; a < 100; a += 0.01) {
        const double f = StateSunlitFraction(StateAt(-10 + (90 - edge) + a - 90, -140, 7000), sun);
        partial = partial || (f > 0 && f < 1);
    }
    EXPECT_TRUE(partial) << "a penumbra between sunlight and the umbra";
    EXPECT_LT(StateSunlitFraction(StateAt(NAN, 0, 7000), sun), 0) << "no position, no answer";
}

class SunlitIconTest : public TrackerTest {
  protected:
    void SetUp() override {
        TrackerTest::SetUp();
        profile = "[PELIK]\nSatDefault=ALPHA;\n";
    }
    // Steps the program clock a minute at a time, up to a day, until `done` holds.
    template <typename Done> bool StepUntil(Done done) {
        app.realTime = 0;
        shellState.automatic = 0;
        app.stepMinutes = 1;
        app.stepSeconds = 0;
        for (int minute = 0; minute < 24 * 60; ++minute) {
            if (done()) return true;
            Choose(IDM_STEP);
        }
        return done();
    }
    bool Eclipsed() { return (SatFlags(Sat("ALPHA")) & SAT_ECLIPSED) != 0; }
    bool Sunlit() { return (SatFlags(Sat("ALPHA")) & SAT_SUNLIT) != 0; }
    // Black pixels of the icon's picture area, and whether its middle is black.
    int PictureBlack(bool* middleBlack) {
        const Surface icon = WindowSurfaceCopy(Sat("ALPHA"), true);
        int black = 0;
        for (int y = 0; y <= app.charExtent.cy && y < icon.height; ++y)
            for (int x = 0; x <= app.charExtent.cx; ++x)
                if (Pixel(icon, x, y) != kWhite) ++black;
        *middleBlack = Pixel(icon, app.charExtent.cx / 2, app.charExtent.cy / 2) != kWhite;
        return black;
    }
};

// ALPHA, in a low orbit, goes through the Earth's shadow on every revolution: in it its icon
// is the outline of its picture, and out of it again the picture itself.
TEST_F(SunlitIconTest, ASatelliteInTheUmbraIsDrawnHollow) {
    night = true;
    ASSERT_TRUE(Start());
    ASSERT_TRUE(StepUntil([&] { return Sunlit(); }));
    Pump();
    bool middle = false;
    const int solid = PictureBlack(&middle);
    ASSERT_TRUE(StepUntil([&] { return Eclipsed(); }));
    // The flag agrees with the shadow as the model has it.
    const SatRecord* alpha = SatRecordOf(SatIdOf(Sat("ALPHA")));
    EXPECT_EQ(StateSunlitFraction(alpha->state, SunOverEarthAt(ClockTime())), 0.0);
    Pump();
    const bool solidMiddle = (SatFlags(Sat("ALPHA")) & SAT_VISIBLE) != 0;
    bool hollowMiddle = true;
    const int hollow = PictureBlack(&hollowMiddle);
    EXPECT_GT(hollow, 0) << "an outline is drawn";
    EXPECT_NE(hollow, solid);
    if (solidMiddle) {
        EXPECT_FALSE(hollowMiddle) << "the plus sign's middle is hollow";
    }

    // Without the night side the icons are the usual pictures.
    Choose(IDM_NIGHT);
    Pump();
    bool plainMiddle = false;
    const int plain = PictureBlack(&plainMiddle);
    EXPECT_NE(plain, hollow);
}
