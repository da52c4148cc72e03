// Waypoint passage, sequencing and the LNAV heading.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "cockpit/server_gauge.h"
#include "fms/flight_data_log.h"
#include "fms/key_event_values.h"
#include "fms/route_state.h"
#include "frame/driver_state.h"
#include "frame/key_events.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "guidance_fixture.h"
#include "navdb/navdb_loader.h"

namespace guidance_test {
namespace {

TEST_F(GuidanceTest, PassageDistanceGrowsWithSpeedAndTheTurnAhead) {
    StraightRoute(3);
    At(0.5, 0.0, 300.0);
    act_leg_crs = 90.0;
    next_leg_crs = 180.0;
    act_leg_len = 60.0;
    wpt_dist = 20.0;
    UpdateWaypointPassage();
    EXPECT_NEAR(passage_dist, 300.0 / 3600.0 * 20.0, 1e-12);  // 1.67 NM
    wpt_dist = 14.9;
    UpdateWaypointPassage();
    EXPECT_NEAR(passage_dist, 300.0 / 3600.0 * 20.0 + 90 * 0.028, 1e-12);  // + 2.52 NM
}

// A plan begun from the list (no leg flown yet, stpos -1) has nothing to pass: a distance left
// from the route before reads no leg of it.
TEST_F(GuidanceTest, APlanWithNoLegFlownPassesNothing) {
    StraightRoute(3);
    stpos = kNoPlanLeg;
    cruise_alt = 20000;
    toc = 1;  // past the top of climb: the passage reads the leg's restriction
    At(0.5, 0.0, 300.0);
    wpt_dist = 0.1;
    plan_index_faults = 0;
    UpdateWaypointPassage();
    EXPECT_EQ(plan_index_faults, 0);
    EXPECT_EQ(stpos, kNoPlanLeg);
}

// The turn's allowance keeps within half of the legs the turn joins, so that on legs of a few
// miles one fix is passed at a time; the 20 s lead stays whole whatever the legs.
TEST_F(GuidanceTest, TheTurnAllowanceStaysWithinHalfTheLegs) {
    struct Case {
        double leg_len, passage;
    };
    const double lead = 300.0 / 3600.0 * 20.0;  // 1.67 NM
    for (const Case c : {Case{60.0, lead + 90 * 0.028}, Case{6.0, 3.0}, Case{2.0, lead}}) {
        SCOPED_TRACE(c.leg_len);
        StraightRoute(3);
        At(0.5, 0.0, 300.0);
        act_leg_crs = 90.0;
        next_leg_crs = 180.0;
        act_leg_len = c.leg_len;
        wpt_dist = 5.0;
        UpdateWaypointPassage();
        EXPECT_NEAR(passage_dist, c.passage, 1e-12);
    }
}

TEST_F(GuidanceTest, SequencesOnlyAboveFourHundredFeetRadioAltitude) {
    struct Case {
        double radio_alt;
        int32_t stpos_after;
    };
    for (const Case c : {Case{401.0, 2}, Case{400.0, 1}, Case{50.0, 1}}) {
        SetUp();
        StraightRoute(3);
        At(0.99, 0.0, 200.0, c.radio_alt);
        wpt_dist = -1.0;  // passed, whatever the distance
        passage_dist = 1.0;
        GuidanceRun();
        EXPECT_EQ(stpos, c.stpos_after) << "radio altitude " << c.radio_alt;
    }
}

TEST_F(GuidanceTest, SequencingRecordsThePassageAndTheNewLeg) {
    StraightRoute(3);
    utc_hour = 9.0;
    utc_min = 5.0;
    At(0.99, 0.0, 300.0);
    wpt_dist = 0.5;
    passage_dist = 1.67;
    lnav = 1;
    GuidanceRun();
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(mod_stpos, 2);
    EXPECT_STREQ(passed_wpt_ident.c_str(), "W1");
    EXPECT_STREQ(passed_wpt_time.c_str(), "0905Z");
    EXPECT_EQ(passed_wpt_alt, 10000.0);
    EXPECT_STREQ(ActWpt[0].FrId.c_str(), "W1");
    EXPECT_STREQ(ActWpt[0].ToId.c_str(), "W2");
    EXPECT_EQ(ActWpt[0].fr_lat, 1.0);
    EXPECT_EQ(ActWpt[0].to_lat, 2.0);
    EXPECT_EQ(to_wpt_lat, 2.0);
    // The distance and bearing to the new TO point.
    EXPECT_NEAR(wpt_dist, 60.6, 0.05);
    EXPECT_NEAR(act_wpt_brg, 360.0, 1e-6);
    EXPECT_NEAR(act_leg_crs, 360.0, 1e-6);
    EXPECT_NEAR(act_leg_len, 60.0, 1e-6);
}

// Passing a leg clears its restriction; the flight data log still tells the one it had.
TEST_F(GuidanceTest, ThePassingLineTellsTheRestrictionTheLegHad) {
    for (const int32_t restr : {0, 1, 2, 3}) {
        SCOPED_TRACE(restr);
        SetUp();
        StraightRoute(3);
        FlightPlan[1].restr = restr;
        FlightPlan[1].alt = 9000.0;
        FlightPlan[1].ias = 250.0;
        At(0.99, 0.0, 300.0);
        wpt_dist = -1.0;
        passage_dist = 1.0;
        LogFlightData = 1;
        log_route_written = 1;
        log_file = std::tmpfile();
        ASSERT_NE(log_file, nullptr);
        GuidanceRun();
        ASSERT_EQ(stpos, 2);
        EXPECT_EQ(FlightPlan[1].restr, 0);
        LogFlightState();
        std::fflush(log_file);
        std::rewind(log_file);
        std::string text;
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, log_file)) > 0;) {
            text.append(buffer, n);
        }
        std::fclose(log_file);
        log_file = nullptr;
        LogFlightData = 0;
        char expected[128];
        std::snprintf(expected, sizeof expected,
                      "*** PASSING WPT [W1] , Restr=%d,R-IAS=250, R-ALT 9000 \n", restr);
        EXPECT_NE(text.find(expected), std::string::npos) << text;
    }
    ResetFlightDataLog();
}

TEST_F(GuidanceTest, PassingTheLastLegEndsLnavAndKeepsTheLeg) {
    StraightRoute(2);
    PassLegOfStraightRoute(2);
    EXPECT_EQ(lnav, 0);
    EXPECT_EQ(stpos, 2);
}

// Passing a fix that gaps follow: on to the first placed leg after them; with none, the fix was
// the route's last, as if the gaps were not there.
TEST_F(GuidanceTest, PassingAFixBeforeGapsFliesToThePlacedLegAfterThem) {
    struct Case {
        int32_t legs;
        std::vector<int32_t> gaps;
        int32_t stpos_after;
        int32_t lnav_after;
    };
    const Case cases[] = {
        {4, {2, 3}, 4, 1},  // W1, gap, gap, W4: on to W4
        {3, {2, 3}, 1, 0},  // W1, gap, gap, end: W1 was the last fix
        {2, {2}, 1, 0},     // W1, gap, end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.legs << " legs, gaps " << c.gaps.size());
        StraightRoute(c.legs);
        for (const int32_t gap : c.gaps) MakePlaceholderLeg(FlightPlan[gap], kDiscoIdent);
        PassLegOfStraightRoute(1);
        EXPECT_EQ(stpos, c.stpos_after);
        EXPECT_EQ(lnav, c.lnav_after);
        EXPECT_FALSE(IsPlaceholderLeg(FlightPlan[stpos]));
    }
}

TEST_F(GuidanceTest, ADiscontinuityIsPassedAtOnceAndTheNextLegStartsHere) {
    // The gap where a waypoint was, or the first leg after the origin.
    for (const int32_t gap : {2, 1}) {
        SCOPED_TRACE(gap);
        StraightRoute(4);
        MakePlaceholderLeg(FlightPlan[gap], kDiscoIdent);  // no position
        stpos = gap;
        At(1.2, 0.3);
        wpt_dist = 50.0;
        passage_dist = 1.0;
        passed_wpt_ident = "W1";
        GuidanceRun();
        EXPECT_EQ(stpos, gap + 1);
        // The gap is no waypoint passed: W1 stays the last one, and the leg runs from here, as a
        // direct leg does.
        EXPECT_STREQ(passed_wpt_ident.c_str(), "W1");
        EXPECT_STREQ(ActWpt[0].FrId.c_str(), kDirectIdent);
        // Not from 0N 0E, where the placeholder lies: from where the aircraft was.
        EXPECT_EQ(ActWpt[0].fr_lat, 1.2);
        EXPECT_EQ(ActWpt[0].fr_lon, 0.3);
        EXPECT_LT(xtk_dist, 0.01);
    }
}

// LNAV engaged far off a leg that follows a discontinuity, on a heading that joins it: neither
// the engagement nor the join takes the gap (stored at 0 N 0 E) as the leg's FROM point; the leg
// keeps the start it was given when the gap was passed.
TEST_F(GuidanceTest, LnavJoinedAfterADiscontinuityKeepsTheLegsStart) {
    StraightRoute(4);
    MakePlaceholderLeg(FlightPlan[2], kDiscoIdent);
    stpos = 3;
    ActWpt[0].FrId = kDirectIdent;  // where the aircraft was when the gap was passed
    ActWpt[0].fr_lat = 1.5;
    ActWpt[0].fr_lon = 0.0;
    ActWpt[0].ToId = FlightPlan[3].ident;
    ActWpt[0].to_lat = FlightPlan[3].lat;
    ActWpt[0].to_lon = FlightPlan[3].lon;
    const auto expect_start = [] {
        EXPECT_STREQ(ActWpt[0].FrId.c_str(), kDirectIdent);
        EXPECT_EQ(ActWpt[0].fr_lat, 1.5);
        EXPECT_EQ(ActWpt[0].fr_lon, 0.0);
    };
    // 5 NM east of the leg, heading 315: the heading crosses it 5 NM further north.
    At(2.0, 5.0 / 60.0);
    hdg = 315.0;
    mag_var = 0.0;
    GuidanceRun();
    EngageLnav();
    ASSERT_EQ(lnav, 1);
    ASSERT_EQ(lnav_init_mode, 1);
    expect_start();
    // At the join point the leg is flown.
    At(lnav_join_trk_lat, lnav_join_trk_lon);
    GuidanceRun();
    ASSERT_EQ(lnav_init_mode, 0);
    EXPECT_EQ(stpos, 3);
    expect_start();
}

TEST_F(GuidanceTest, TheTimeOfPassageIsStampedOnce) {
    StraightRoute(3);
    utc_hour = 14.0;
    utc_min = 7.0;
    At(0.99, 0.0, 300.0);
    wpt_dist = 0.5;
    UpdateWaypointPassage();
    EXPECT_STREQ(FlightPlan[1].time.c_str(), "14:07");
    utc_min = 9.0;
    UpdateWaypointPassage();
    EXPECT_STREQ(FlightPlan[1].time.c_str(), "14:07");
    // Not below 65 kt.
    stpos = 2;
    wpt_dist = 0.01;
    gsp = 60.0;
    UpdateWaypointPassage();
    EXPECT_TRUE(FlightPlan[2].time.empty());
}

TEST_F(GuidanceTest, TheHeadingIsKeptWithinTenDegreesOfTheBearingToTheWaypoint) {
    // 3 NM off the northbound leg, 20 NM before W1: the aim point 5 NM ahead lies 31 degrees
    // towards the leg, the waypoint only 8.5 degrees. The variation turns the magnetic figures
    // through north: the heading sent stays in 0..360 there.
    const struct {
        double side, variation, bearing, heading;
    } cases[] = {
        {270.0, 0.0, 8.53, 18.53},    // left of the leg: ten degrees right of the bearing
        {90.0, 0.0, 351.47, 341.47},  // right of it: ten degrees left
        {270.0, 10.0, 358.53, 8.53},  // east variation: ten right of 358.5 is 008.5
        {90.0, -10.0, 1.47, 351.47},  // west variation: ten left of 001.5 is 351.5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.variation);
        host.ClearKeyEvents();
        lnav_sent_hdg = 999.0;  // as before the first
        StraightRoute(2);
        mag_var = c.variation;
        const Point on_leg = Offset({1.0, 0.0}, 180.0, 20.0);
        const Point p = Offset(on_leg, c.side, 3.0);
        At(p.lat, p.lon);
        lnav = 1;
        GuidanceRun();
        EXPECT_NEAR(act_wpt_brg, c.bearing, 0.05);
        EXPECT_NEAR(lnav_cmd_hdg, c.heading, 0.05);
        EXPECT_EQ(Keys(kKeyHeadingBugSet),
                  std::vector<uint32_t>{static_cast<uint32_t>(lnav_cmd_hdg)});
    }

    // On the leg: straight ahead.
    mag_var = 0.0;
    const Point on_leg = Offset({1.0, 0.0}, 180.0, 20.0);
    At(on_leg.lat, on_leg.lon);
    GuidanceRun();
    EXPECT_LT(CourseAngle(lnav_cmd_hdg, 360.0), 0.01);
}

TEST_F(GuidanceTest, TheHeadingBugIsSentOnlyWhenItsWholeDegreeChanges) {
    StraightRoute(2);
    const Point p = Offset(Offset({1.0, 0.0}, 180.0, 30.0), 90.0, 0.2);
    At(p.lat, p.lon);
    lnav = 1;
    GuidanceRun();
    ASSERT_EQ(Keys(kKeyHeadingBugSet).size(), 1u);
    const uint32_t first = Keys(kKeyHeadingBugSet)[0];
    // A little further on, the same whole degree: no event.
    const Point q = Offset(p, lnav_cmd_hdg, 0.01);
    At(q.lat, q.lon);
    GuidanceRun();
    EXPECT_EQ(Keys(kKeyHeadingBugSet).size(), 1u);
    // Further right of the leg: a new whole degree, one event.
    const Point r = Offset(p, 90.0, 1.0);
    At(r.lat, r.lon);
    GuidanceRun();
    ASSERT_EQ(Keys(kKeyHeadingBugSet).size(), 2u);
    EXPECT_NE(Keys(kKeyHeadingBugSet)[1], first);
    // Without LNAV nothing is sent.
    lnav = 0;
    At(p.lat, p.lon);
    GuidanceRun();
    EXPECT_EQ(Keys(kKeyHeadingBugSet).size(), 2u);
}

TEST_F(GuidanceTest, SteeringWithoutAnActiveLegOnlyMarksTheCrossTrack) {
    int32_t trk_side = 7, xtk_s = 7, turn_side = 7;
    double trk_err = 7.0, xtk = 7.0, herr = 7.0;
    for (int32_t none : {kNoActiveLeg, 0, -1}) {
        stpos = none;
        CalcActiveLegSteering(trk_side, trk_err, xtk_s, xtk, turn_side, herr, 0);
        EXPECT_EQ(xtk, -99.0);
        EXPECT_EQ(trk_side, 7);
        EXPECT_EQ(xtk_s, 7);
        EXPECT_EQ(turn_side, 7);
        EXPECT_EQ(trk_err, 7.0);
        EXPECT_EQ(herr, 7.0);
        xtk = 7.0;
    }
}

TEST_F(GuidanceTest, CrossTrackSideAndLimits) {
    StraightRoute(2);
    struct Case {
        double right_nm;
        int32_t mode;
        double xtk;
        int32_t side;
    };
    const Point on_leg = Offset({1.0, 0.0}, 180.0, 30.0);
    for (const Case c : {Case{2.0, 0, 2.0, 1}, Case{-2.0, 0, 2.0, 2}, Case{8.0, 0, 5.0, 1},
                         Case{8.0, 7, 8.0, 1}, Case{-150.0, 7, 125.0, 2}}) {
        const Point p = Offset(on_leg, c.right_nm > 0 ? 90.0 : 270.0, std::fabs(c.right_nm));
        At(p.lat, p.lon);
        hdg = 10.0;
        int32_t trk_side = 0, xtk_s = 0, turn_side = 0;
        double trk_err = 0, xtk = 0, herr = 0;
        CalcActiveLegSteering(trk_side, trk_err, xtk_s, xtk, turn_side, herr, c.mode);
        // The along-track point is measured back from the TO point by the direct distance, so
        // the cross-track distance comes out a little large far off the leg.
        EXPECT_NEAR(xtk, c.xtk, 0.1) << c.right_nm << " mode " << c.mode;
        EXPECT_EQ(xtk_s, c.side) << c.right_nm;
        EXPECT_EQ(turn_side, 1) << "heading 10 lies clockwise of the course 360";
        EXPECT_NEAR(herr, 10.0, 1e-9);  // from the course 0
    }
}

TEST_F(GuidanceTest, TheOffsetPointsTellWhenTheLineSquareToTheLegIsPassed) {
    StraightRoute(2);
    struct Case {
        double along;  // NM past W1 along the leg's course
        double right;  // NM right of the leg
        int32_t passed;
    };
    // The leg runs true north: magnetic 360 without variation, 340 with 20 degrees east.
    for (const double variation : {0.0, 20.0}) {
        mag_var = variation;
        act_leg_crs = 360.0 - variation;
        for (const Case c :
             {Case{-2.0, 0.0, 0}, Case{-0.1, 0.5, 0}, Case{0.2, 0.0, 1}, Case{0.5, 3.0, 1},
              Case{0.5, -3.0, 1}, Case{0.5, 30.0, 0}, Case{1.0, -20.0, 1}}) {
            Point p = Offset({1.0, 0.0}, c.along >= 0 ? 0.0 : 180.0, std::fabs(c.along));
            if (c.right != 0.0) p = Offset(p, c.right > 0 ? 90.0 : 270.0, std::fabs(c.right));
            At(p.lat, p.lon);
            EXPECT_EQ(CalcLegOffsetPoints(), c.passed)
                << c.along << " / " << c.right << " variation " << variation;
        }
    }
    mag_var = 0.0;
}

// Flown past W1 five miles off the leg, farther than the passage distance: once the line square to
// the leg at W1 is behind, W1 is passed and its time stamped, when fast enough and high enough.
TEST_F(GuidanceTest, AWaypointPassedAbeamWellOffTheLegHasItsTimeStamped) {
    struct Case {
        double ground_speed, radio_alt;
        bool stamped;
    };
    for (const Case c :
         {Case{200.0, 10000.0, true}, Case{100.0, 10000.0, false}, Case{200.0, 300.0, false}}) {
        SetUp();
        StraightRoute(3);
        utc_hour = 14.0;
        utc_min = 7.0;
        const Point p = Offset(Offset({1.0, 0.0}, 0.0, 0.5), 90.0, 5.0);
        At(p.lat, p.lon, c.ground_speed, c.radio_alt);
        act_leg_crs = 360.0;
        wpt_dist = 5.0;
        UpdateWaypointPassage();
        EXPECT_EQ(FlightPlan[1].time, c.stamped ? "14:07" : "")
            << c.ground_speed << " kt at " << c.radio_alt << " ft";
    }
}

// A route made active in the air (a restored panel state, a new route executed) is measured at
// once: the passage tests of the next tick must not judge the new TO point by the course of the
// leg flown before, which here points the other way and made the point count as passed.
TEST_F(GuidanceTest, ARouteMadeActiveInTheAirIsNotPassedByTheCourseOfTheOldLeg) {
    const Point points[] = {{3.0, 0.0}, {2.0, 0.0}, {1.0, 0.0}, {0.0, 0.0}};
    for (int32_t i = 0; i < 4; ++i) {
        MakePlaceholderLeg(ModFlightPlan[i], i == 0 ? "ORIG" : "WPT");
        ModFlightPlan[i].ident = i == 0 ? "ORIG" : (i == 3 ? "DEST" : i == 1 ? "W1" : "W2");
        ModFlightPlan[i].lat = points[i].lat;
        ModFlightPlan[i].lon = points[i].lon;
    }
    mod_fpln_last = 3;
    stpos = 1;
    act_leg_crs = 360.0;  // the leg flown before: northbound
    At(2.1, 0.0);         // 6 NM short of W1, southbound
    ActivateRoute();
    ASSERT_EQ(stpos, 1);
    EXPECT_NEAR(act_leg_crs, 180.0, 1e-6);
    EXPECT_NEAR(act_leg_len, 60.0, 1e-6);
    UpdateWaypointPassage();
    EXPECT_NE(wpt_dist, -1.0);
    GuidanceRun();
    EXPECT_EQ(stpos, 1);
    EXPECT_NEAR(wpt_dist, 6.0, 0.05);
}

TEST_F(GuidanceTest, AWaypointBehindIsDroppedInCruiseAndArmsTheTopOfDescentTest) {
    StraightRoute(4);
    lnav = 1;
    ap_hdg_hold = 1;
    toc = 1;
    tod = 0;
    At(1.1, 0.05);  // beyond W1 and beside it
    act_leg_crs = 360.0;
    act_wpt_brg = 160.0;
    wpt_dist = 6.0;
    global_flash_ctr = 8;
    UpdateWaypointPassage();
    EXPECT_EQ(wpt_dist, -1.0);
    EXPECT_EQ(cruise_overfly_flag, 1);
}

TEST_F(GuidanceTest, KeyValuesAreFiniteAndInRangeBeforeTheyAreSent) {
    struct Case {
        double value;
        bool sent;
        uint32_t as;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case c : {Case{123.9, true, 123u}, Case{-500.7, true, static_cast<uint32_t>(-500)},
                         Case{std::nan(""), false, 0u}, Case{inf, false, 0u}, Case{-inf, false, 0u},
                         Case{3.0e9, false, 0u}, Case{2147483647.5, true, 2147483647u}}) {
        host.ClearKeyEvents();
        EXPECT_EQ(TriggerKeyValue(kKeyApAltitudeSet, c.value), c.sent) << c.value;
        const auto keys = Keys(kKeyApAltitudeSet);
        EXPECT_EQ(keys.size(), c.sent ? 1u : 0u) << c.value;
        if (c.sent && !keys.empty()) EXPECT_EQ(keys[0], c.as) << c.value;
    }
}

}  // namespace
}  // namespace guidance_test

namespace guidance_test {
namespace {

TEST_F(GuidanceTest, TheNearestAirportOfTheNavigationData) {
    CopyString((std::string(ZV_SOURCE_DIR) + "/tests/fixtures/world").c_str(), sim_root_folder);
    LoadNavDatabase();
    At(51.16, -0.17);  // just north-east of Gatwick
    EXPECT_EQ(FindNearestAirport(), 1);
    EXPECT_STREQ(ref_airport.c_str(), "EGKK");
    At(51.5, -0.45);
    EXPECT_EQ(FindNearestAirport(), 1);
    EXPECT_STREQ(ref_airport.c_str(), "EGLL");
}

}  // namespace
}  // namespace guidance_test
