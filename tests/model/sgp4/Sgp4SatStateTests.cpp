// The tracker's satellite state from SGP4 through the propagator seam: the same figures as the
// Earth-fixed functions give, the Doppler shift right from the first update in the units and
// sign of the tracker's own (from the change of the range), and no position where SGP4 fails.
#include <gtest/gtest.h>

#include <cmath>

#include "model/Observer.h"
#include "model/SatPosition.h"
#include "model/sgp4/EarthFixed.h"
#include "model/sgp4/Sgp4.h"
#include "model/sgp4/TwoLineReader.h"

namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// A low polar satellite; and a sub-orbital rocket body that falls within the hour.
const char* const kLow1 = "1 43017U 17073E   26139.91866711 -.00000036  00000-0  11606-4 0  9991";
const char* const kLow2 = "2 43017  97.6914 110.4120 0010544 145.5430 214.6474 14.84563812  8286";
const char* const kFalling1 =
    "1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534";
const char* const kFalling2 =
    "2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708";

SatRecord Sgp4Satellite(const char* line1, const char* line2, Sgp4Elements* elements) {
    TwoLineElements set;
    EXPECT_EQ(ParseTwoLines(line1, 69, line2, 69, &set, nullptr), TLS_SET);
    Sgp4ElementsOfTwoLineSet(&set, elements);
    SatRecord sat = {};
    sat.elements.maxPhase = kDefaultMaxPhase;
    sat.elements.epochRev = set.revolutionNumber;
    sat.elements.meanMotion = set.meanMotion;
    sat.elements.epochTime =
        static_cast<int32_t>(std::lround((elements->epochDay + elements->epochFraction) * 86400.0));
    EXPECT_EQ(UseSgp4(&sat, elements), SGP4_OK);
    return sat;
}

class Sgp4SatState : public testing::Test {
  protected:
    void SetUp() override { SetStation(&home); }
    void TearDown() override { SetStation(nullptr); }
    Station home = {"HOME", 45.25, 10.5, 120};
};

TEST_F(Sgp4SatState, GivesTheEarthFixedFiguresAndDopplerAtOnce) {
    Sgp4Elements elements;
    SatRecord sat = Sgp4Satellite(kLow1, kLow2, &elements);
    int32_t epoch = sat.elements.epochTime;
    for (int32_t t : {epoch, epoch + 3000, epoch + 86400 * 2 + 77}) {
        ComputeRecordView(&sat, t);
        Sgp4Record copy = sat.sgp4;
        double r[3], v[3], fixed[3], fixedVelocity[3];
        ASSERT_EQ(Sgp4Propagate(&copy, Sgp4MinutesSinceEpoch(&copy, t), r, v), SGP4_OK);
        TemeToEarthFixed(r, v, MeanSiderealTimeAt(t), fixed, fixedVelocity);
        GeodeticPoint point;
        GeodeticOfEarthFixed(fixed, &point);
        GroundSite site;
        GroundSiteAt(home.latitude, home.longitude, home.height, &site);
        LookAngles look;
        LookAnglesOf(&site, fixed, fixedVelocity, &look);
        EXPECT_DOUBLE_EQ(sat.state.latitude, point.latitude / kDeg);
        EXPECT_DOUBLE_EQ(sat.state.longitude, point.longitude / kDeg);
        EXPECT_DOUBLE_EQ(sat.state.radius, std::hypot(fixed[0], fixed[1], fixed[2]));
        EXPECT_DOUBLE_EQ(SatHeight(&sat), point.height) << "geodetic, for the info strip";
        EXPECT_DOUBLE_EQ(sat.state.azimuth, look.azimuth / kDeg);
        EXPECT_DOUBLE_EQ(sat.state.elevation, look.elevation / kDeg);
        EXPECT_DOUBLE_EQ(sat.state.range, look.range);

        // The tracker's Doppler: the fall of the range per second at the reference frequency
        // over the speed of light, in kHz, from a second either side.
        SatRecord before = sat;
        SatRecord after = sat;
        ComputeRecordView(&before, t - 1);
        ComputeRecordView(&after, t + 1);
        double fall = (before.state.range - after.state.range) / 2.0; // km/s
        double expected = receiveFrequency * fall * 1000.0 / 299792.5;
        EXPECT_NEAR(sat.state.doppler, expected, 1e-4) << "at " << t;
        EXPECT_NE(sat.state.doppler, 0.0);
    }
}

TEST_F(Sgp4SatState, AFallenSatelliteHasNoPositionLikeAnUnplacedOrbit) {
    Sgp4Elements elements;
    SatRecord sat = Sgp4Satellite(kFalling1, kFalling2, &elements);
    int32_t t = sat.elements.epochTime + 3600;
    ComputeRecordView(&sat, t);
    EXPECT_TRUE(std::isnan(sat.state.latitude));
    EXPECT_TRUE(std::isnan(sat.state.longitude));
    EXPECT_TRUE(std::isnan(sat.state.radius));
    EXPECT_TRUE(std::isnan(sat.state.elevation));
    EXPECT_EQ(sat.state.doppler, 0.0);
    EXPECT_EQ(sat.state.orbitNumber, sat.elements.epochRev);
    EXPECT_EQ(sat.state.phase, 0);
    EXPECT_STREQ(SatModelName(&sat), "sgp4");
}

TEST_F(Sgp4SatState, EachStationIsSeenFromItsOwnSite) {
    // Stations in turn, and the station moved in place along each of its values: every view
    // is the one a station that has seen nothing yet gives, to the bit.
    Sgp4Elements elements;
    const SatRecord start = Sgp4Satellite(kLow1, kLow2, &elements);
    const int32_t t = start.elements.epochTime + 3000;
    Station hilltop = {"HILLTOP", -33.9, 151.2, 40};
    struct Step {
        Station* observer;
        double Station::*value; // changed in place before the view, when given
        double to;
    };
    const Step steps[] = {
        {&home, nullptr, 0},
        {&hilltop, nullptr, 0},
        {&home, nullptr, 0},
        {&home, &Station::longitude, -70.0},
        {&home, &Station::latitude, 12.0},
        {&home, &Station::height, 2500.0},
        {&hilltop, nullptr, 0},
    };
    for (const Step& step : steps) {
        if (step.value != nullptr) step.observer->*step.value = step.to;
        SetStation(step.observer);
        SatRecord sat = start;
        ComputeRecordView(&sat, t);
        const Station fresh = {"", step.observer->latitude, step.observer->longitude,
                               step.observer->height};
        SetStation(&fresh);
        SatRecord afresh = start;
        ComputeRecordView(&afresh, t);
        EXPECT_EQ(sat.state.azimuth, afresh.state.azimuth) << step.observer->name;
        EXPECT_EQ(sat.state.elevation, afresh.state.elevation) << step.observer->name;
        EXPECT_EQ(sat.state.range, afresh.state.range) << step.observer->name;
    }
}

} // namespace
