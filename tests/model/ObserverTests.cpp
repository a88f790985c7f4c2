// The view from the station (azimuth, elevation, range) and the Doppler shift.
#include <gtest/gtest.h>

#include <cmath>

#include "ModeTable.h"
#include "Satellites.h"
#include "model/ModelState.h"
#include "model/Observer.h"
#include "model/Propagation.h"

namespace {

constexpr double kLightFactor = 3.3356404846685625e-06; // s/km

class ObserverView : public testing::Test {
  protected:
    void SetUp() override {
        home = Station{};
        SetStation(&home);
        elements = LowOrbitSatellite();
        state = SatState{};
        receiveFrequency = kDefaultReceiveFrequency;
    }
    void TearDown() override {
        if (elements.modeTable != 0) FreeModes(&elements);
        ResetModelState();
    }

    // Puts the satellite at a point and computes the view for time t.
    void ViewAt(double latitude, double longitude, double radius, int32_t t = 700000000) {
        ComputeSatPosition(elements, t, &state);
        state.latitude = latitude;
        state.longitude = longitude;
        state.radius = radius;
        ComputeObserverView(elements, t, &state);
    }

    // Propagates and computes the view for time t.
    void UpdateAt(int32_t t) {
        LatitudeTerms latitude;
        ComputeSatPositionAt(elements, t, &state, &latitude);
        ComputeObserverView(elements, t, &state, &latitude);
    }

    Station home;
    ElementSet elements;
    SatState state;
};

TEST_F(ObserverView, AzimuthOfTheFourDirections) {
    const struct {
        double stationLat, stationLon, satLat, satLon; // deg
        double azimuth;                                // deg
        const char* why;
    } rows[] = {
        {45, 10, 60, 10, 0, "on the meridian to the north"},
        {45, 10, 20, 10, 180, "on the meridian to the south"},
        {0, 0, 0, 10, 90, "due east of an equatorial station"},
        {0, 0, 0, -10, 270, "due west of an equatorial station"},
        {0, 175, 0, -175, 90, "east across the date line"},
        {0, -175, 0, 175, 270, "west across the date line"},
    };
    for (const auto& row : rows) {
        home.latitude = row.stationLat;
        home.longitude = row.stationLon;
        ViewAt(row.satLat, row.satLon, 7200);
        // acos loses digits next to 0 and 180 degrees: a few millionths of a degree.
        EXPECT_NEAR(state.azimuth, row.azimuth, 1e-5) << row.why;
    }
}

TEST_F(ObserverView, ElevationAndRangeOfASatelliteOverTheHorizon) {
    // Straight overhead the formulas divide by zero: the view is north at 90 degrees, and
    // the range is the height above the station.
    home.latitude = 0;
    home.longitude = 0;
    ViewAt(0, 0, 7200);
    EXPECT_EQ(state.azimuth, 0);
    EXPECT_NEAR(state.elevation, 90, 1e-9);
    EXPECT_NEAR(state.range, 7200 - 6378.16, 1e-6);
    // The antipode lies straight below.
    ViewAt(0, 180, 7200);
    EXPECT_NEAR(state.elevation, -90, 1e-9);
    EXPECT_NEAR(state.range, 7200 + 6378.16, 1e-6);
    // Far away, low: at the station's horizon when cos c = R / r.
    double horizonAngle = std::acos(6378.16 / 7200) / kDegToRad;
    ViewAt(0, horizonAngle, 7200);
    EXPECT_NEAR(state.elevation, 0, 1e-6);
    ViewAt(0, horizonAngle + 1, 7200);
    EXPECT_LT(state.elevation, 0);
}

TEST_F(ObserverView, StationHeightAndFlatteningRaiseTheStation) {
    home.latitude = 0;
    home.height = 1000; // m
    ViewAt(0, 0, 7200);
    EXPECT_NEAR(state.range, 7200 - 6378.16 - 1, 1e-6);
    home.height = 0;
    home.latitude = 90;
    ViewAt(90, 0, 7200);
    double polarRadius = 6378.16 * (0.9983235540653814 - 0.0016764459346186086);
    EXPECT_NEAR(state.range, 7200 - polarRadius, 1e-3) << "km, the Earth is flatter at a pole";
    EXPECT_TRUE(std::isfinite(state.azimuth)) << "a station at a pole still gets a direction";
}

TEST_F(ObserverView, DopplerStartsAtZeroAndFollowsTheRangeRate) {
    UpdateAt(700000000);
    EXPECT_EQ(state.doppler, 0) << "the first update has no earlier sample";
    double firstRange = state.range;
    UpdateAt(700000005);
    double rate = (firstRange - state.range) * 1000 / 5; // m/s, positive approaching
    EXPECT_DOUBLE_EQ(state.doppler, 145.9 * rate * kLightFactor);
    EXPECT_NE(state.doppler, 0);
    double kept = state.doppler;
    UpdateAt(700000005);
    EXPECT_EQ(state.doppler, kept) << "a second update at the same time keeps the value";
    EXPECT_EQ(state.lastSampleTime, 700000005.0);
}

TEST_F(ObserverView, DopplerApproachingIsPositive) {
    // Put the satellite on the horizon and nearer each second: the range falls.
    ViewAt(0, 30, 7200, 1000);
    ViewAt(0, 29, 7200, 1001);
    EXPECT_GT(state.doppler, 0);
    ViewAt(0, 30, 7200, 1002);
    EXPECT_LT(state.doppler, 0);
}

TEST_F(ObserverView, ReferenceFrequencyComesFromTheActiveMode) {
    const struct {
        ModeEntry mode;
        double frequency; // MHz the Doppler is computed for
        const char* why;
    } rows[] = {
        // An inverting transponder moves the operator's echo by (downlink - uplink) v/c: with
        // the uplink above, an approaching satellite brings the echo lower.
        {Mode("B", 0, 255, 435.1, 145.9, MODE_KIND_R), 145.9 - 435.1, "R, uplink above: negative"},
        {Mode("B", 0, 255, 145.9, 435.1, MODE_KIND_R), 435.1 - 145.9, "R, uplink below: positive"},
        {Mode("JL", 0, 255, 145.9, 435.8, MODE_KIND_PLAIN), 145.9 + 435.8, "no mark: the sum"},
        {Mode("L", 0, 255, 1269.0, 435.0, MODE_KIND_F), 1269.0 + 435.0, "F: the sum"},
        {Mode("D", 0, 255, 0, 145.825, MODE_KIND_PLAIN), 145.825, "downlink only"},
        {Mode("Off", 0, 255, 0, 0, MODE_KIND_OFF), 0, "Off: 0, not the receive frequency"},
        {Mode("S", 300, 400, 2401, 435, MODE_KIND_PLAIN), 145.9, "no mode at the phase"},
    };
    for (const auto& row : rows) {
        elements = LowOrbitSatellite();
        SetModes(&elements, {row.mode});
        state = SatState{};
        ViewAt(0, 30, 7200, 1000);
        double firstRange = state.range;
        ViewAt(0, 29, 7200, 1010);
        double rate = (firstRange - state.range) * 1000 / 10;
        EXPECT_DOUBLE_EQ(state.doppler, row.frequency * rate * kLightFactor) << row.why;
        FreeModes(&elements);
    }
    receiveFrequency = 29.4;
    state = SatState{};
    ViewAt(0, 30, 7200, 1000);
    double firstRange = state.range;
    ViewAt(0, 29, 7200, 1010);
    EXPECT_DOUBLE_EQ(state.doppler, 29.4 * (firstRange - state.range) * 100 * kLightFactor)
        << "no mode table: the receive frequency";
}

TEST_F(ObserverView, TimeSetBackStillGivesTheQuotient) {
    ViewAt(0, 30, 7200, 2000);
    double firstRange = state.range;
    ViewAt(0, 29, 7200, 1990);
    double rate = (firstRange - state.range) * 1000 / -10.0;
    EXPECT_DOUBLE_EQ(state.doppler, 145.9 * rate * kLightFactor);
}

TEST_F(ObserverView, NoPositionGivesNoViewAndNoSample) {
    UpdateAt(700000000);
    elements.meanMotion = 0;
    UpdateAt(700000010);
    EXPECT_TRUE(std::isnan(state.azimuth));
    EXPECT_TRUE(std::isnan(state.elevation));
    EXPECT_TRUE(std::isnan(state.range));
    EXPECT_EQ(state.doppler, 0);
    EXPECT_EQ(state.lastSampleTime, 0) << "the next good update starts afresh";
    elements.meanMotion = 14.2;
    UpdateAt(700000020);
    EXPECT_EQ(state.doppler, 0);
}

} // namespace

namespace {

TEST_F(ObserverView, StationChangedInPlaceIsSeenAtOnce) {
    // The model keeps terms of the station between updates; they follow its values.
    home.latitude = 45;
    ViewAt(45, 0, 7200);
    EXPECT_NEAR(state.elevation, 90, 1e-9);
    home.latitude = 10; // changed without a new SetStation
    ViewAt(45, 0, 7200);
    double fromTen = state.elevation;
    EXPECT_LT(fromTen, 60);
    home.height = 3000;
    ViewAt(45, 0, 7200);
    EXPECT_NE(state.elevation, fromTen);
}

} // namespace

namespace {

TEST_F(ObserverView, LatitudeTermsFollowTheStateNotTheLastPropagation) {
    // The propagation hands the sine and cosine of its latitude on to the view; a state that
    // holds another point (here one set by hand after another satellite's propagation) gets
    // the view of its own point.
    home.latitude = 45.25;
    home.longitude = 10.5;
    UpdateAt(700000000);
    SatState propagated = state;
    ElementSet other = LowOrbitSatellite();
    other.inclination = 51.6 * kDegToRad;
    other.meanAnomaly = 10 * kDegToRad;
    state = SatState{};
    LatitudeTerms otherLatitude;
    ComputeSatPositionAt(other, 700000000, &state, &otherLatitude);
    ASSERT_NE(state.latitude, propagated.latitude);
    state.latitude = propagated.latitude;
    state.longitude = propagated.longitude;
    state.radius = propagated.radius;
    ComputeObserverView(other, 700000000, &state, &otherLatitude);
    EXPECT_EQ(state.azimuth, propagated.azimuth) << "the same point seen either way";
    EXPECT_EQ(state.elevation, propagated.elevation);
    EXPECT_EQ(state.range, propagated.range);
}

} // namespace
