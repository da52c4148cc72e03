// The vertical profile: rates, the TOC and TOD on the route, the per-leg plan, and its tracking in
// flight.
#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/control_state.h"
#include "frame/gnlu_state.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "guidance_fixture.h"

namespace guidance_test {
namespace {

double Along(double lat1, double lat2) { return std::fabs(lat2 - lat1) * 60.0; }

TEST(ProfileRate, WholeHundredsAndNeverBelowOneHundred) {
    EXPECT_EQ(ProfileRate(3.7, 260.0), 1600.0);  // 1603 + 50, to whole hundreds
    EXPECT_EQ(ProfileRate(3.2, 345.0), 1800.0);
    // A rate that rounds to nothing would divide every climb and descent distance by zero.
    EXPECT_EQ(ProfileRate(0.0, 250.0), 100.0);
    EXPECT_EQ(ProfileRate(3.0, 0.0), 100.0);
    EXPECT_EQ(ProfileRate(-3.0, 250.0), 100.0);
    EXPECT_EQ(ProfileRate(std::nan(""), 250.0), 100.0);
}

TEST_F(GuidanceTest, HeavyAircraftClimbAQuarterDegreeShallower) {
    const double saved = climb_fpa;
    climb_fpa = 3.7;
    zero_fuel_weight = 193999.0;
    EXPECT_EQ(ClimbAngle(), 3.7);
    zero_fuel_weight = 194000.0;
    EXPECT_EQ(ClimbAngle(), 3.45);
    climb_fpa = saved;
}

class ProfileTest : public GuidanceTest {
protected:
    void SetUp() override {
        GuidanceTest::SetUp();
        climb_ias = 240;
        descent_ias = 220;
        cruise_ias = 260;
        StraightRoute(6);  // 360 NM northwards
        cruise_alt = init_cruise_alt = 25000;
        At(0.0, 0.0, 0.0, 0.0);
        gnlu_scratchpad_msg.clear();
    }
};

TEST_F(ProfileTest, TopOfClimbAndDescentLieAtThePlannedDistances) {
    CalcVnavProfile(cruise_alt, 1);
    const double climb_tas = EstimateTas(240, 30000.0);
    const double climb_dist = 25000.0 / profile_vs * climb_tas / 60.0;
    EXPECT_EQ(profile_vs, ProfileRate(climb_fpa, climb_tas));
    EXPECT_EQ(toc_dist_plan, static_cast<int32_t>(climb_dist));
    EXPECT_NEAR(Along(0.0, toc_lat), climb_dist, 1e-6);
    EXPECT_EQ(toc_stpos, static_cast<int32_t>(climb_dist / 60.0));

    const double descent_tas = EstimateTas(220, 30000.0);
    const double descent_dist = 25000.0 / tod_rod * descent_tas / 60.0;
    EXPECT_NEAR(Along(6.0, tod_lat), descent_dist, 1e-6);

    // The per-leg plan: climbing through the legs to the cruise level, then descending.
    EXPECT_LT(FlightPlan[1].alt, 25000.0);
    EXPECT_EQ(std::fmod(FlightPlan[1].alt, 100.0), 0.0);
    EXPECT_EQ(FlightPlan[3].alt, 25000.0);
    EXPECT_EQ(FlightPlan[3].ias, cruise_ias);
    EXPECT_LT(FlightPlan[5].alt, 25000.0);
    EXPECT_EQ(FlightPlan[5].ias, descent_ias);
}

// A gap before the top of climb, on a route away from 0 N 0 E, where a gap's stored position
// lies: the leg after the gap is flown from the fix before it, and the top of climb lies on that
// leg, as far along it as the climb leaves.
TEST_F(ProfileTest, TheTopOfClimbAfterAGapLiesOnTheLegFromTheFixBeforeIt) {
    // Eastwards along 50 N from 10 E; a gap between W1 (30 NM on) and W3.
    ActiveRoute({{50.0, 10.0},
                 {50.0, 10.78},
                 {0.0, 0.0},
                 {50.0, 13.0},
                 {50.0, 16.0},
                 {50.0, 19.0},
                 {50.0, 22.0}});
    MakePlaceholderLeg(FlightPlan[2], kDiscoIdent);
    At(50.0, 10.0, 0.0, 0.0);
    CalcVnavProfile(cruise_alt, 1);
    const double climb_tas = EstimateTas(240, 30000.0);
    const double climb_dist = 25000.0 / profile_vs * climb_tas / 60.0;
    double first = 0.0, crs = 0.0, along = 0.0, leg_crs = 0.0, toc_crs = 0.0;
    CalcDistCourse(50.0, 10.0, 50.0, 10.78, first, crs);
    ASSERT_LT(first, climb_dist);
    CalcDistCourse(50.0, 10.78, 50.0, 13.0, along, leg_crs);
    ASSERT_GT(first + along, climb_dist);  // the climb ends on the leg after the gap
    CalcDistCourse(50.0, 10.78, toc_lat, toc_lon, along, toc_crs);
    EXPECT_NEAR(along, climb_dist - first, 0.1);
    EXPECT_NEAR(toc_crs, leg_crs, 0.1);
}

// A route that fills the plan to its last index descends over its last leg too.
TEST_F(ProfileTest, AFullPlanIsPlannedOverItsLastLeg) {
    std::vector<Point> points;
    for (int32_t i = 0; i <= kPlanMaxIndex; ++i) points.push_back({i * 0.05, 0.0});  // 3 NM legs
    ActiveRoute(points);
    ASSERT_EQ(fpln_last, kPlanMaxIndex);
    CalcVnavProfile(cruise_alt, 1);
    const double descent_tas = EstimateTas(220, 30000.0);
    const double descent_dist = 25000.0 / tod_rod * descent_tas / 60.0;
    EXPECT_NEAR(Along(kPlanMaxIndex * 0.05, tod_lat), descent_dist, 1e-6);
    // The leg before the destination is planned one leg's descent above it.
    EXPECT_GT(FlightPlan[kPlanMaxIndex - 1].alt, FlightPlan[kPlanMaxIndex].alt + 500.0);
}

// Below the restriction altitude a faster climb speed is cut to the restriction's, its Mach
// dropped; a climb speed no faster than the restriction stays the leg's, Mach with it.
TEST_F(ProfileTest, ClimbLegsBelowTheRestrictionAltitudeTakeItsSpeed) {
    std::vector<Point> points;
    for (int32_t i = 0; i <= 40; ++i) points.push_back({i * 5.0 / 60.0, 0.0});  // 5 NM legs
    for (const int32_t ias : {280, 250, 240}) {
        SCOPED_TRACE(ias);
        ActiveRoute(points);
        climb_ias = ias;
        climb_mach = 0.7;
        CalcVnavProfile(cruise_alt, 1);
        ASSERT_LT(FlightPlan[1].alt, 10000.0 - 25.0);
        EXPECT_EQ(FlightPlan[1].ias, std::min(ias, 250));
        EXPECT_EQ(FlightPlan[1].mach, ias > 250 ? 0.0 : 0.7);
    }
}

TEST_F(ProfileTest, ARouteShorterThanTheDescentLeavesTheTopOfDescentWhereItWas) {
    StraightRoute(1);  // 60 NM
    tod_lat = 12.5;
    tod_lon = 3.5;
    CalcVnavProfile(cruise_alt, 1);
    EXPECT_EQ(tod_lat, 12.5);
    EXPECT_EQ(tod_lon, 3.5);
}

// On a route of two legs whose climb ends on leg 1 the descent reaches back over leg 1: the
// descent pass plans it too.
TEST_F(ProfileTest, TheDescentPlansTheFirstLegOfAShortRoute) {
    StraightRoute(2);              // 120 NM
    At(0.0, 0.0, 300.0, 20000.0);  // the climb ends on leg 1
    CalcVnavProfile(cruise_alt, 1);
    ASSERT_EQ(toc_stpos, 0);
    const double back =
        std::trunc((FlightPlan[2].alt + 60.0 / descent_tas_est * 60.0 * tod_rod) / 100.0) * 100.0;
    ASSERT_LT(back, 25000.0);
    EXPECT_EQ(FlightPlan[1].alt, back);
    EXPECT_EQ(FlightPlan[1].ias, descent_ias);
}

// The active leg W5 and the last leg are shorter than the descent: the top of descent lies back
// from W5 along the track that reaches it. That is the active leg's own, from its FROM point,
// while the active-waypoint record is W5's (a direct leg from east of the route); while the record
// is still another leg's (a procedure put in ahead moved the active leg before the next guidance
// run), its FROM point says nothing of W5, and the track is the one from the aircraft. The record
// is the active leg's only when its TO point is W5's, in latitude and in longitude.
TEST_F(ProfileTest, ATopOfDescentShortOfTheRouteLiesBackAlongTheTrackToTheActiveLeg) {
    CalcVnavProfile(cruise_alt, 1);  // the planned rate
    const Point aircraft{4.5, -0.5};
    const Point direct_from{4.6, 0.4};
    const struct {
        const char* what;
        Point record_to, from, towards;
    } cases[] = {
        {"the record is the active leg's", {5.0, 0.0}, direct_from, direct_from},
        {"the record is still the leg before's", {4.0, 0.0}, {3.5, 0.5}, aircraft},
        {"the record is still a fix abeam W5's", {5.0, 0.6}, {4.0, 0.6}, aircraft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        toc = 0;
        stpos = 5;
        At(aircraft.lat, aircraft.lon, 300.0, 25000.0);
        ActWpt[0].FrId = kDirectIdent;
        ActWpt[0].fr_lat = c.from.lat;
        ActWpt[0].fr_lon = c.from.lon;
        ActWpt[0].to_lat = c.record_to.lat;
        ActWpt[0].to_lon = c.record_to.lon;
        CalcTodPosition(0);
        double tod_dist = 0.0, tod_crs = 0.0, dist = 0.0, crs = 0.0;
        CalcDistCourse(5.0, 0.0, tod_lat, tod_lon, tod_dist, tod_crs);
        CalcDistCourse(5.0, 0.0, c.towards.lat, c.towards.lon, dist, crs);
        EXPECT_GT(tod_dist, 5.0);
        EXPECT_NEAR(tod_crs, crs, 0.5);
    }
}

// With the last leg active the top of descent is still worked out: back from the destination.
TEST_F(ProfileTest, OnTheLastLegTheTopOfDescentIsStillPlaced) {
    CalcVnavProfile(cruise_alt, 1);
    toc = 0;
    stpos = 6;
    At(5.2, 0.0, 300.0, 25000.0);
    tod_lat = tod_lon = 45.0;
    CalcTodPosition(0);
    EXPECT_LT(tod_lat, 6.0);
    EXPECT_NEAR(tod_lon, 0.0, 1e-6);
}

TEST_F(ProfileTest, ASpeedRestrictedLegKeepsItsSpeedAndTakesThePlannedAltitude) {
    // Leg 1 lies in the climb, leg 3 (180 NM on) at the cruise level.
    FlightPlan[1].restr = FlightPlan[3].restr = 2;
    FlightPlan[1].ias = 210.0;
    FlightPlan[3].ias = 230.0;
    FlightPlan[1].alt = FlightPlan[3].alt = kNoValue;
    CalcVnavProfile(cruise_alt, 1);
    EXPECT_EQ(FlightPlan[1].ias, 210.0);
    EXPECT_GT(FlightPlan[1].alt, 0.0);
    EXPECT_LT(FlightPlan[1].alt, 25000.0);
    EXPECT_EQ(FlightPlan[3].ias, 230.0);
    EXPECT_EQ(FlightPlan[3].alt, 25000.0);
    EXPECT_EQ(FlightPlan[2].ias, cruise_ias);  // an unrestricted leg at the cruise level
}

TEST_F(ProfileTest, AModeOtherThanOneClearsTheFlagsAndPlansNoLegs) {
    toc = tod = 1;
    FlightPlan[3].alt = 1234.0;
    CalcVnavProfile(cruise_alt, 0);
    EXPECT_EQ(toc, 0);
    EXPECT_EQ(tod, 0);
    EXPECT_EQ(FlightPlan[3].alt, 1234.0);
    // Without a leg to plan over, the profile's own mode keeps the flags (the route erased in
    // the cruise is still in the cruise); another mode clears them.
    const int32_t last = fpln_last;
    fpln_last = 0;
    for (const int32_t mode : {1, 0}) {
        SCOPED_TRACE(mode);
        toc = 1;
        tod = 0;
        CalcVnavProfile(cruise_alt, mode);
        EXPECT_EQ(toc, mode == 1 ? 1 : 0);
    }
    fpln_last = last;
}

TEST_F(ProfileTest, AnAltitudeRestrictionBelowCruiseBecomesTheCrossingPoint) {
    // Also on the last leg before the destination, the legs before it planned below the cruise.
    FlightPlan[5].restr = 1;
    FlightPlan[5].alt = 11000.0;
    CalcVnavProfile(cruise_alt, 1);
    for (int32_t i = 1; i <= 4; ++i) FlightPlan[i].alt = 10000.0;
    toc_dist_plan = 1000;
    EXPECT_EQ(CalcTocPosition(0), 5);
    EXPECT_EQ(cross_at_lat, 5.0);
    EXPECT_EQ(cross_at_elev, 11000.0);
    FlightPlan[5].restr = 0;

    FlightPlan[2].restr = 1;
    FlightPlan[2].alt = 12000.0;
    CalcVnavProfile(cruise_alt, 1);
    toc_dist_plan = 1000;
    EXPECT_EQ(CalcTocPosition(0), 2);
    EXPECT_EQ(cross_at_lat, 2.0);
    EXPECT_EQ(cross_at_elev, 12000.0);
    EXPECT_EQ(toc_lat, 2.0);

    // One at or above the cruise level ends the search: the TOC comes from the climb.
    FlightPlan[2].alt = 25000.0;
    At(0.0, 0.0, 0.0, 0.0);
    const int32_t leg = CalcTocPosition(0);
    const double climb_dist =
        25000.0 / ProfileRate(ClimbAngle(), climb_tas_est) * climb_tas_est / 60.0;
    EXPECT_NEAR(Along(0.0, toc_lat), climb_dist, 1e-6);
    EXPECT_EQ(leg, static_cast<int32_t>(climb_dist / 60.0) + 1);
}

// A restriction below the cruise level caps the climb of the legs before it, also across a leg
// that has no restriction of its own.
TEST_F(ProfileTest, TheClimbBeforeARestrictionTwoLegsAheadIsCappedByIt) {
    FlightPlan[3].restr = 1;
    FlightPlan[3].alt = 10000.0;
    CalcVnavProfile(cruise_alt, 1);
    EXPECT_EQ(FlightPlan[1].alt, 10000.0);
}

// The legs between count by their planned altitudes: a restriction entered behind a leg already
// planned at the cruise level is one met on the way down, and the climb before it stands.
TEST_F(ProfileTest, ARestrictionBehindALegPlannedAtCruiseLeavesTheClimbAsPlanned) {
    CalcVnavProfile(cruise_alt, 1);
    const double climbing = FlightPlan[1].alt;
    ASSERT_LT(climbing, 25000.0);
    ASSERT_EQ(FlightPlan[2].alt, 25000.0);
    FlightPlan[3].restr = 1;
    FlightPlan[3].alt = 10000.0;
    CalcVnavProfile(cruise_alt, 1);
    EXPECT_EQ(FlightPlan[1].alt, climbing);
    EXPECT_EQ(FlightPlan[2].alt, 25000.0);
}

// A restriction on the leg where the climb ends still caps the legs planned after it on the way
// down: they are not planned back up at the cruise level.
TEST_F(ProfileTest, ARestrictionOnTheTopOfClimbLegCapsTheLegsAfterIt) {
    FlightPlan[2].restr = 1;
    FlightPlan[2].alt = 20000.0;
    CalcVnavProfile(cruise_alt, 1);
    for (int32_t i = 3; i <= 4; ++i) EXPECT_EQ(FlightPlan[i].alt, 20000.0) << "leg " << i;
}

TEST_F(ProfileTest, TocAndTodLegsAreFoundOnlyWithAnActiveLeg) {
    toc_lat = 1.5;
    tod_lat = 4.5;
    FindTocTodLegs();
    EXPECT_EQ(toc_leg, 2);
    EXPECT_EQ(tod_leg, 5);
    for (int32_t none : {kNoActiveLeg, kDirectToFixLeg}) {
        stpos = none;
        toc_leg = tod_leg = 77;
        FindTocTodLegs();
        EXPECT_EQ(toc_leg, 77);
        EXPECT_EQ(tod_leg, 77);
    }
}

TEST_F(ProfileTest, TheTopOfClimbIsDeclaredWithinFiftyFeetOfCruise) {
    CalcVnavProfile(cruise_alt, 1);
    CalcBodAndCrossAlt();
    At(0.5, 0.0, 400.0, 24940.0);
    VnavTrackingStep();
    EXPECT_EQ(toc, 0);
    At(0.5, 0.0, 400.0, 24951.0);
    VnavTrackingStep();
    EXPECT_EQ(toc, 1);
    EXPECT_EQ(init_toc, 1);
    EXPECT_EQ(gnlu_vnav_subpage, 2);
    EXPECT_EQ(desc_start_lat, tod_lat);
}

TEST_F(ProfileTest, TheTopOfDescentIsDeclaredWithinOneAndAHalfMiles) {
    CalcVnavProfile(cruise_alt, 1);
    vnav = 1;  // the descent's altitude is VNAV's to send
    toc = init_toc = 1;
    desc_start_lat = tod_lat;
    desc_start_lon = tod_lon;
    alt_window_val = 4000.0;
    const Point tod_point{tod_lat, tod_lon};
    stpos = static_cast<int32_t>(tod_lat) + 1;

    Point p = Offset(tod_point, 180.0, 1.6);
    At(p.lat, p.lon, 400.0, 25000.0);
    VnavTrackingStep();
    EXPECT_EQ(tod, 0);
    EXPECT_TRUE(Keys(kKeyApAltitudeSet).empty());

    p = Offset(tod_point, 180.0, 1.49);
    At(p.lat, p.lon, 400.0, 25000.0);
    VnavTrackingStep();
    EXPECT_EQ(tod, 1);
    EXPECT_EQ(init_tod, 1);
    EXPECT_EQ(gnlu_vnav_subpage, 3);
    const std::vector<uint32_t> sent = Keys(kKeyApAltitudeSet);
    ASSERT_FALSE(sent.empty());
    for (uint32_t a : sent) EXPECT_EQ(a, 4000u);
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "") << "the window is already set for the descent";
}

// Without VNAV the descent is not the module's to start: the TOD is declared, the window is
// not sent to the simulator's autopilot.
TEST_F(ProfileTest, WithoutVnavTheTopOfDescentSendsNoAltitude) {
    CalcVnavProfile(cruise_alt, 1);
    vnav = 0;
    toc = init_toc = 1;
    desc_start_lat = tod_lat;
    desc_start_lon = tod_lon;
    alt_window_val = 4000.0;
    stpos = static_cast<int32_t>(tod_lat) + 1;
    const Point p = Offset(Point{tod_lat, tod_lon}, 180.0, 1.49);
    At(p.lat, p.lon, 400.0, 25000.0);
    VnavTrackingStep();
    EXPECT_EQ(tod, 1);
    EXPECT_TRUE(Keys(kKeyApAltitudeSet).empty());
}

// The second top-of-descent test compares the bearing to the destination with the course from
// the TOD to it; the course is kept magnetic, so the bearing must be made magnetic too. With a
// cruise of 1,000 ft the route distances alone do not declare the TOD, so this test decides.
TEST_F(ProfileTest, TheBearingTestAtTheTopOfDescentComparesMagneticWithMagnetic) {
    struct Case {
        double variation;
        Point at;
        int32_t tod_after;
    } cases[] = {
        {25.0, {5.1, 0.0}, 1},   // 6 NM past the TOD on the route
        {-30.0, {5.1, 0.0}, 1},  //
        {0.0, {5.1, 0.0}, 1},    //
        {25.0, {5.5, 0.5}, 0},   // north-west to the destination, 45 degrees off the route
        {-30.0, {5.5, 0.5}, 0},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "variation " << c.variation << " at " << c.at.lat << ", " << c.at.lon);
        SetUp();
        cruise_alt = init_cruise_alt = 1000;
        mag_var = c.variation;
        tod_lat = 5.0;
        tod_lon = 0.0;
        tod_dist_to_dest = CalcDistToTod();
        ASSERT_NEAR(tod_dist_to_dest, 60.0, 1e-6);
        toc = 1;
        init_toc = tod = init_tod = 0;
        stpos = 6;
        At(c.at.lat, c.at.lon, 300.0, 1000.0);
        VnavTrackingStep();
        EXPECT_LT(dist_to_dest, tod_dist_to_dest);
        EXPECT_EQ(tod, c.tod_after);
    }
    mag_var = 0.0;
}

TEST_F(ProfileTest, ResetMcpWhileTheWindowStillShowsTheCruiseLevel) {
    CalcVnavProfile(cruise_alt, 1);
    toc = init_toc = 1;
    desc_start_lat = tod_lat;
    desc_start_lon = tod_lon;
    alt_window_val = 25000.0;
    stpos = static_cast<int32_t>(tod_lat) + 1;
    const Point p = Offset({tod_lat, tod_lon}, 180.0, 1.4);
    At(p.lat, p.lon, 400.0, 25000.0);
    VnavTrackingStep();
    EXPECT_EQ(tod, 1);
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "RESET MCP");
}

TEST_F(ProfileTest, AfterAWaypointDroppedInCruiseANearTopOfDescentCounts) {
    CalcVnavProfile(cruise_alt, 1);
    toc = init_toc = 1;
    desc_start_lat = tod_lat;
    desc_start_lon = tod_lon;
    stpos = static_cast<int32_t>(tod_lat) + 1;
    const Point p = Offset({tod_lat, tod_lon}, 180.0, 8.0);
    At(p.lat, p.lon, 400.0, 25000.0);
    VnavTrackingStep();
    EXPECT_EQ(tod, 0);
    cruise_overfly_flag = 1;
    VnavTrackingStep();
    EXPECT_EQ(tod, 1);
    EXPECT_EQ(cruise_overfly_flag, 0);
}

// Climbing through the altitude of the climb speed limit, VNAV lets go of the limit and flies the
// climb speed.
TEST_F(ProfileTest, AboveTheClimbLimitAltitudeTheClimbSpeedIsSet) {
    CalcVnavProfile(cruise_alt, 1);
    vnav = 1;
    toc = init_toc = tod = init_tod = 0;
    ClbAltRest = 10000.0;
    FCSRA = 1;
    At(1.0, 0.0, 300.0, 9900.0);
    VnavTrackingStep();
    EXPECT_EQ(FCSRA, 1);
    At(1.0, 0.0, 300.0, 10100.0);
    VnavTrackingStep();
    EXPECT_EQ(FCSRA, 0);
    EXPECT_EQ(vnav_last_set_spd, 240.0);
}

TEST_F(ProfileTest, TheDescentSpeedRepeatsFarFromTheWaypointAndAMachHoldGivesWay) {
    CalcVnavProfile(cruise_alt, 1);
    toc = init_toc = tod = init_tod = 1;
    vnav = 1;
    ap_mach_hold = 0.0;
    stpos = 6;
    // A leg without a planned altitude: the VNAV target speed sends nothing of its own.
    FlightPlan[6].alt = -999.0;
    At(5.0, 0.0, 400.0, 20000.0);
    wpt_dist = 60.0;
    VnavTrackingStep();
    VnavTrackingStep();
    EXPECT_EQ(Keys(kKeyApAirspeedSet), (std::vector<uint32_t>{220u, 220u}));
    host.ClearKeyEvents();
    wpt_dist = 30.0;
    VnavTrackingStep();
    EXPECT_TRUE(Keys(kKeyApAirspeedSet).empty());
    // Past the top of descent a Mach hold still engaged gives way to the airspeed hold.
    ap_mach_hold = 1.0;
    wpt_dist = 60.0;
    VnavTrackingStep();
    EXPECT_EQ(Keys(kKeyApMachHoldRelease).size(), 1u);
    EXPECT_EQ(Keys(kKeyApAirspeedHoldOn).size(), 1u);
    EXPECT_TRUE(Keys(kKeyApAirspeedSet).empty());
}

// The descent speed limit is set ahead of its altitude: within 500 ft of it and less than 20 NM
// from reaching it at the present descent (400 ft at 1500 ft/min and 300 kt: 1.3 NM), not only
// once below it.
TEST_F(ProfileTest, TheDescentSpeedLimitIsSetAheadOfItsAltitude) {
    CalcVnavProfile(cruise_alt, 1);
    toc = init_toc = tod = init_tod = 1;
    vnav = 1;
    stpos = 6;
    FlightPlan[6].alt = -999.0;
    DescAltRest = 10000.0;
    DescSpdRest = 250.0;
    ap_spdbug = 280.0;
    At(5.0, 0.0, 300.0, 10400.0);
    VS = -1500.0;
    wpt_dist = 30.0;
    VnavTrackingStep();
    EXPECT_EQ(Keys(kKeyApAirspeedSet), (std::vector<uint32_t>{250u}));
    RestoreSettingDefaults();
}

TEST_F(ProfileTest, ThePathAltitudeStaysFiniteOnADescentSegmentOfNoLength) {
    CalcVnavProfile(cruise_alt, 1);
    toc = init_toc = tod = init_tod = 1;
    gnsxls_tod_alt = 25000.0;
    cross_at_elev = 3000.0;
    // The descent starts on the bottom-of-descent leg itself: no distance to spread it over.
    bod_pos = 6;
    stpos = 6;
    desc_start_lat = 6.0;
    desc_start_lon = 0.0;
    vnav_path_alt = 7000.0;
    At(5.9, 0.0, 400.0, 7000.0);
    CalcBodAndCrossAlt();
    EXPECT_LT(dist_from_tod_to_bod, 0.001);
    EXPECT_EQ(vnav_path_alt, 7000.0);
    bod_pos = 0;  // no leg at all
    CalcBodAndCrossAlt();
    EXPECT_EQ(dist_from_tod_to_bod, 0.0);
    EXPECT_EQ(vnav_path_alt, 7000.0);

    // On a real segment it falls along the path.
    bod_pos = 6;
    desc_start_lat = 4.0;
    stpos = 5;
    At(4.5, 0.0, 400.0, 20000.0);
    CalcBodAndCrossAlt();
    EXPECT_NEAR(dist_from_tod_to_bod, 120.0, 1e-6);
    EXPECT_NEAR(desc_flown_dist, 30.0, 1e-6);
    EXPECT_NEAR(vnav_path_alt, 25000.0 - 22000.0 / 120.0 * 30.0, 1e-6);
}

TEST_F(ProfileTest, DistancesWithoutACruiseLevelDoNotPileUp) {
    cruise_alt = 0;
    dist_to_toc = 12.0;
    At(0.5, 0.0, 300.0, 5000.0);
    for (int i = 0; i < 5; ++i) CalcBodAndCrossAlt();
    EXPECT_EQ(dist_to_toc, 12.0);
    EXPECT_NEAR(dist_to_dest, 330.0, 1e-6);
}

TEST_F(ProfileTest, AStepDescentIsPlannedAfterAnAltitudeRestrictionIsPassed) {
    CalcVnavProfile(cruise_alt, 1);
    toc = init_toc = tod = init_tod = 1;
    FlightPlan[3].restr = 1;
    FlightPlan[3].alt = 15000.0;
    FlightPlan[5].restr = 1;
    FlightPlan[5].alt = 5000.0;
    tod_rod = 1800.0;
    stpos = 3;
    At(2.99, 0.0, 400.0, 15000.0);
    wpt_dist = 0.5;
    UpdateWaypointPassage();
    EXPECT_EQ(bod_pos, 5);
    EXPECT_EQ(cruise_alt, 15000);
    EXPECT_EQ(tod, 0);
    EXPECT_EQ(cross_at_elev, 5000.0);
    const double descent_dist = 10000.0 / 1800.0 * descent_tas_est / 60.0;
    EXPECT_NEAR(Along(5.0, tod_lat), descent_dist, 1e-6);
}

}  // namespace
}  // namespace guidance_test
