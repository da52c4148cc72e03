// The NAVIGATION page as the pilot keys and reads it: the leg chosen with FROM and TO or flown
// direct, the ETA or altitude of the TO waypoint, the next waypoint, the LNAV coupling and the
// four sub-pages of figures, with the host's values at their limits.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "../fms/trapped_float.h"
#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "gnsxls/gnsxls_keys.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls_test_support.h"
#include "navdb/navdb_loader.h"

namespace gnsxlstest {
namespace {

constexpr double kLatUnitNm = 1.0 / 60.0;  // degrees of latitude in one NM

class NavigationPage : public GnsXlsTest {
protected:
    void SetUp() override {
        GnsXlsTest::SetUp();
        gnsxls_power_state = 1;
        gnsxls_keys_enabled = 1;
        gnsxls_page = kGnsXlsNavigationPage;
        TransAlt = 18000;
        host.SetToken(6, 12.0);
        host.SetToken(7, 0.0);
    }

    // Legs 0..last northwards from the aircraft at 0 N 0 E, "N00".., `spacing` NM apart.
    static void MakeRoute(int32_t last, int32_t active, double spacing = 60.0) {
        for (int32_t i = 0; i <= last; ++i) {
            FlightPlanLeg& leg = FlightPlan[i];
            char ident[8];
            std::snprintf(ident, sizeof ident, i < 100 ? "N%02d" : "M%03d", i);
            MakePlaceholderLeg(leg, ident);
            leg.lat = i * spacing * kLatUnitNm;
        }
        fpln_last = last;
        stpos = active;
        MarkPlanEnd(PlanId::Active);
        if (active >= 1 && active <= last) {
            ActWpt[0].FrId = FlightPlan[active - 1].ident;
            ActWpt[0].ToId = FlightPlan[active].ident;
            ActWpt[0].steer_mode = 1;
        }
    }
};

TEST_F(NavigationPage, PrevAndNextWrapAroundTheFourSubpages) {
    auto shown = Draw();
    ExpectAt(shown, "NAVIGATION   1/4", 90, 0, kGnsXlsWhite);
    shown = KeyFrame(PressGnsXlsPrevKey);
    EXPECT_NE(Find(shown, "NAVIGATION   4/4"), nullptr);
    EXPECT_EQ(Find(shown, "FR"), nullptr);  // sub-page 4 has no top block
    shown = KeyFrame(PressGnsXlsNextKey);
    EXPECT_NE(Find(shown, "NAVIGATION   1/4"), nullptr);
    KeyFrame(PressGnsXlsNextKey);
    KeyFrame(PressGnsXlsNextKey);
    shown = KeyFrame(PressGnsXlsNextKey);
    EXPECT_NE(Find(shown, "NAVIGATION   4/4"), nullptr);
    shown = KeyFrame(PressGnsXlsNavKey);
    EXPECT_NE(Find(shown, "NAVIGATION   1/4"), nullptr);
}

TEST_F(NavigationPage, WithoutAnActiveLegEveryValueShowsItsDashes) {
    gsp = 300.0;
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 90, 40), "------");
    EXPECT_EQ(TextAt(shown, 90, 80), "------");
    EXPECT_EQ(TextAt(shown, 360, 80), "-----");
    EXPECT_EQ(TextAt(shown, 320, 160), "-------");
    EXPECT_EQ(TextAt(shown, 320, 200), "-------");
    EXPECT_EQ(TextAt(shown, 400, 240), "---");
    EXPECT_EQ(TextAt(shown, 360, 320), "---/---");
    ExpectAt(shown, "-MAN-", 170, 360, kGnsXlsWhite);
}

// Leg 0, the origin flown to (a direct-to the origin, or a state saved before the first leg), is
// an active leg: its ends and course show; its distance and time wait for a leg flown.
TEST_F(NavigationPage, LegZeroShowsItsEndsAndCourse) {
    gsp = 300.0;
    MakeRoute(3, 0);
    ActWpt[0].FrId = "P-POS";
    ActWpt[0].ToId = "N00";
    ActWpt[0].crs = 90.0;
    const auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 90, 40), "P-POS");
    EXPECT_EQ(TextAt(shown, 90, 80), "N00");
    EXPECT_EQ(TextAt(shown, 400, 240), "090");
    EXPECT_EQ(TextAt(shown, 320, 160), "-------");
    EXPECT_EQ(TextAt(shown, 320, 200), "-------");
}

TEST_F(NavigationPage, TheAltitudeModeShowsOnlyAnAltitudeRestriction) {
    struct Case {
        int32_t restr;
        double alt;
        const char* shown;
    };
    const Case cases[] = {{1, 25000.0, "FL250"},
                          {1, 18000.0, "FL180"},
                          {1, 5000.0, " 5000"},
                          {3, 25000.0, "-----"},
                          {0, kNoValue, "-----"}};
    MakeRoute(3, 2);
    gnsxls_nav_eta_alt_mode = 2;
    for (const Case& c : cases) {
        FlightPlan[2].restr = c.restr;
        FlightPlan[2].alt = c.alt;
        const auto shown = Draw();
        EXPECT_EQ(TextAt(shown, 360, 80), c.shown) << c.alt;
        EXPECT_EQ(ColourAt(shown, 360, 80), kGnsXlsCyan);
    }
    // The direct-to fix holds no restriction.
    stpos = kDirectToFixLeg;
    EXPECT_EQ(TextAt(Draw(), 360, 80), "-----");
    EXPECT_EQ(plan_index_faults, 0);
}

TEST_F(NavigationPage, TheEtaModeAddsTheTimeEnRouteToTheClock) {
    MakeRoute(3, 2);
    gsp = 300.0;
    host.SetToken(6, 23.0);
    host.SetToken(7, 50.0);
    wpt_ete_hours = 0.0;
    wpt_ete_minutes = 25.0;
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 360, 80), "00:15");
    EXPECT_EQ(TextAt(shown, 360, 200), "00:25.0");
    wpt_ete_minutes = 5.0;
    EXPECT_EQ(TextAt(Draw(), 360, 200), "00:05.0");
    gsp = 60.0;  // at 60 kt exactly nothing is timed
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 360, 80), "-----");
    EXPECT_EQ(TextAt(shown, 320, 200), "-------");
    EXPECT_EQ(TextAt(shown, 400, 280), "---");
}

TEST_F(NavigationPage, TheNextWaypointLineTimesTheLegAfterTheActiveOne) {
    struct Case {
        double tas_kt;
        double hour, minute;
        const char* time;
    };
    // Leg 2 lies 60 NM ahead of the aircraft, due north of leg 1 (a course of 360 shows 0).
    const Case cases[] = {
        {40.0, 12.0, 0.0, "01:30"},                 // 90 minutes to go
        {180.0, 23.0, 50.0, "00:10"},               // 20 minutes, arriving after midnight
        {60.0 / 59.7 * 60.0, 12.0, 0.0, "01:00"},   // 59.7 minutes: never "12:60"
        {60.0 / 29.7 * 60.0, 12.0, 30.0, "13:00"},  // the clock carries, never "12:60"
        {0.0, 12.0, 0.0, "-----"},                  // no airspeed to divide by
    };
    MakeRoute(3, 1, 30.0);
    gsp = 300.0;
    for (const Case& c : cases) {
        tas = c.tas_kt;
        host.SetToken(6, c.hour);
        host.SetToken(7, c.minute);
        TrappedFloat trapped;
        const auto shown = Draw();
        EXPECT_EQ(TextAt(shown, 30, 120), "NX");
        EXPECT_EQ(TextAt(shown, 90, 120), "N02");
        EXPECT_EQ(TextAt(shown, 360, 120), c.time) << c.tas_kt;
        EXPECT_EQ(ColourAt(shown, 360, 120), kGnsXlsCyan);
        EXPECT_EQ(TextAt(shown, 160, 160), "(60)");
        EXPECT_EQ(TextAt(shown, 160, 240), "(0)");
    }
    // A minute or more to go to the TO waypoint, or the last leg: no NX line.
    wpt_ete_minutes = 1.0;
    EXPECT_EQ(Find(Draw(), "NX"), nullptr);
    wpt_ete_minutes = 0.0;
    stpos = 3;
    EXPECT_EQ(Find(Draw(), "NX"), nullptr);
}

TEST_F(NavigationPage, AHeadingVectorShowsItsModeInPlaceOfTheNextWaypoint) {
    MakeRoute(3, 2);
    gnsxls_hdg_entry = 45.0;
    ActWpt[0].steer_mode = 3;
    auto shown = Draw();
    ExpectAt(shown, "HDG SELECT", 30, 120, kGnsXlsYellow);
    ExpectAt(shown, "045", 400, 120, kGnsXlsYellow);
    ActWpt[0].steer_mode = 2;
    ActWpt[0].FrId = "PSDVOR";
    shown = Draw();
    ExpectAt(shown, "INTERCEPT HDG", 30, 120, kGnsXlsYellow);
    ExpectAt(shown, "PSEUDO VORTAC", 90, 40, kGnsXlsYellow);
    EXPECT_EQ(ColourAt(shown, 400, 240), kGnsXlsYellow);  // DTK of an intercept
}

TEST_F(NavigationPage, TheLnavPromptCouplesAndUncouples) {
    auto shown = LineKeyFrame(11);
    shown = KeyFrame(PressGnsXlsToggleKey);
    ExpectAt(shown, "AUTO?", 170, 360, kGnsXlsBlack);
    EXPECT_EQ(lnav, 0);
    shown = EnterFrame();
    EXPECT_EQ(lnav, 1);
    shown = Draw();
    ExpectAt(shown, "-AUTO-", 170, 360, kGnsXlsWhite);
    LineKeyFrame(11);
    shown = KeyFrame(PressGnsXlsToggleKey);
    ExpectAt(shown, "MAN?", 170, 360, kGnsXlsBlack);
    EnterFrame();
    EXPECT_EQ(lnav, 0);
    // A prompt left by a line given up is not where the line starts again.
    LineKeyFrame(11);
    KeyFrame(PressGnsXlsToggleKey);
    LineKeyFrame(11);
    LineKeyFrame(11);
    shown = KeyFrame(PressGnsXlsToggleKey);
    ExpectAt(shown, "AUTO?", 170, 360, kGnsXlsBlack);
}

TEST_F(NavigationPage, TheEtaAltFieldSwitchesWhateverPromptItShowed) {
    LineKeyFrame(8);
    KeyFrame(PressGnsXlsToggleKey);
    const auto shown = KeyFrame(PressGnsXlsToggleKey);
    ExpectAt(shown, "ETA?", 360, 80, kGnsXlsBlack);
    EnterFrame();
    EXPECT_EQ(gnsxls_nav_eta_alt_mode, 2);
    EXPECT_EQ(GnsXlsLineState(6), 0);
}

TEST_F(NavigationPage, FromAndToChosenInTheRouteMakeTheToLegActive) {
    MakeRoute(3, kNoActiveLeg);
    FlightPlan[1].lon = 1.0;  // east of north from the origin
    ActWpt[0].FrId = "OLD";
    ActWpt[0].ToId = "STALE";
    ActWpt[0].crs = 123.0;
    cruise_alt = 20000;
    cross_at_elev = 7000.0;
    gnsxls_page = kGnsXlsAfisPage;
    auto shown = KeyFrame(PressGnsXlsNavKey);
    ExpectAt(shown, "N00", 90, 40, kGnsXlsBlack);
    shown = EnterFrame();
    ExpectAt(shown, "N01", 90, 80, kGnsXlsBlack);
    ExpectAt(shown, "N00", 90, 40, kGnsXlsBlack);
    shown = EnterFrame();
    EXPECT_EQ(stpos, 1);
    EXPECT_EQ(GnsXlsLineState(0), 0);
    EXPECT_EQ(GnsXlsLineState(1), 0);
    EXPECT_EQ(gnsxls_entry_pending, 0);
    EXPECT_NE(cross_at_elev, 7000.0);  // the profile was worked out again
    // The chosen leg is the one steered and shown, not the record's earlier leg.
    EXPECT_EQ(ActWpt[0].FrId, "N00");
    EXPECT_EQ(ActWpt[0].ToId, "N01");
    EXPECT_DOUBLE_EQ(ActWpt[0].to_lat, FlightPlan[1].lat);
    EXPECT_NEAR(ActWpt[0].crs, 45.0, 0.5);
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 90, 40), "N00");
    EXPECT_EQ(TextAt(shown, 90, 80), "N01");
    EXPECT_EQ(TextAt(shown, 400, 240), "045");
}

TEST_F(NavigationPage, ToAloneFliesDirectFromThePresentPosition) {
    MakeRoute(4, 1);
    lat = 0.1;
    auto shown = LineKeyFrame(2);
    TypeText("N03");
    shown = Draw();
    ExpectAt(shown, "DIRECT", 90, 40, kGnsXlsYellow);
    EXPECT_EQ(TextAt(shown, 90, 80).substr(0, 3), "N03");
    EXPECT_EQ(ColourAt(shown, 90, 80), kGnsXlsBlack);
    EnterFrame();
    EXPECT_EQ(stpos, 3);
    EXPECT_EQ(ActWpt[0].FrId, "DIRECT");
    EXPECT_EQ(ActWpt[0].ToId, "N03");
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, 0.1);
}

TEST_F(NavigationPage, AFromEntryOfTheLastLegProposesNoToWaypoint) {
    for (const int32_t last : {5, kPlanMaxIndex}) {
        MakeRoute(last, kNoActiveLeg, 1.0);
        LineKeyFrame(1);
        char ident[8];
        std::snprintf(ident, sizeof ident, last < 100 ? "N%02d" : "M%03d", last);
        TypeText(ident);
        const auto shown = EnterFrame();
        EXPECT_EQ(gnsxls_nav_from_leg, last);
        EXPECT_EQ(TextAt(shown, 90, 80), "------") << last;
        EXPECT_EQ(GnsXlsLineState(1), 1);
        ResetGnsXlsLineStates();
    }
    EXPECT_EQ(plan_index_faults, 0);
}

TEST_F(NavigationPage, AnUnknownFromEntryStaysSelectedWithDashes) {
    MakeRoute(3, kNoActiveLeg);
    LineKeyFrame(1);
    TypeText("ZZZZZ");
    const auto shown = EnterFrame();
    EXPECT_EQ(gnsxls_page, kGnsXlsNavigationPage);
    EXPECT_EQ(GnsXlsLineState(0), 1);
    ExpectAt(shown, "------", 90, 40, kGnsXlsBlack);
}

// A route of its two ends alone: FROM takes the origin into the scratchpad, as on a longer one.
TEST_F(NavigationPage, FromOnARouteOfTwoLegsOffersTheOrigin) {
    MakeRoute(1, 1);
    gnsxls_nav_from_leg = 0;
    LineKeyFrame(1);
    EXPECT_EQ(GnsXlsLineState(0), 1);
    EXPECT_EQ(gnsxls_scratchpad.view(), FlightPlan[0].ident.view());
}

TEST_F(NavigationPage, LegIndicesKeptAcrossFramesAreCheckedAgainstTheRoute) {
    // The other computer shortened the route after the indices were set.
    MakeRoute(3, kNoActiveLeg);
    gnsxls_nav_from_leg = 150;
    gnsxls_direct_fix_leg = 120;
    auto shown = LineKeyFrame(1);
    ExpectAt(shown, "------", 90, 40, kGnsXlsBlack);
    TypeText("N02");
    shown = EnterFrame();  // FROM N02, TO proposed N03
    EXPECT_EQ(TextAt(shown, 90, 80), "N03");
    gnsxls_nav_from_leg = 150;
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 90, 40), "------");
    EnterFrame();
    EXPECT_EQ(stpos, 3);
    // A direct-to fix index the route no longer holds is no direct-to.
    gnsxls_direct_fix_leg = 3;
    fpln_last = 2;
    LineKeyFrame(1);
    TypeText("N01");
    EnterFrame();
    EnterFrame();
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(plan_index_faults, 0);
}

TEST_F(NavigationPage, TheDirectToFixChosenOnDatabaseWptIsFlownFromItsStart) {
    MakeRoute(3, 1);
    DirectToFix = {"N02", FlightPlan[2].lat, FlightPlan[2].lon};
    DirectStartFix = {"DIRECT", 0.0, 0.0};
    gnsxls_direct_fix_leg = kDirectToFixLeg;
    gnsxls_nav_from_leg = kDirectStartLeg;
    LineKeyFrame(1);
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 90, 40), "DIRECT");
    EnterFrame();  // FROM DIRECT is not in the route: DATABASE WPT would open; nothing loaded
    GnsXlsLineState(0) = GnsXlsLineState(1) = 1;
    gnsxls_scratchpad = "N02";
    EnterFrame();
    EXPECT_EQ(stpos, kDirectToFixLeg);
    EXPECT_EQ(ActWpt[0].FrId, "DIRECT");
    EXPECT_EQ(ActWpt[0].ToId, "N02");
    EXPECT_EQ(TextAt(Draw(), 90, 80), "N02");
    EXPECT_EQ(plan_index_faults, 0);
}

// A small navigation database in a simulator folder of its own, for the DATABASE WPT round trips.
class NavigationPageWithDatabase : public NavigationPage {
protected:
    void SetUp() override {
        NavigationPage::SetUp();
        root_ = std::filesystem::temp_directory_path() /
                ("zv146_gnsxls_nav_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Zarvelle" / "Navdata");
        std::ofstream(root_ / "Zarvelle" / "Navdata" / "navs.txt")
            << "FAR FARAWAY 1.000 0.500 VOR 115.60\n";
        std::ofstream(root_ / "Zarvelle" / "Navdata" / "ints.txt") << "SIDE K2 0.500 0.300\n";
        for (const char* name : {"apts.txt", "awys.txt"}) {
            std::ofstream(root_ / "Zarvelle" / "Navdata" / name) << "";
        }
        CopyString(root_.string().c_str(), sim_root_folder);
        LoadNavDatabase();
    }
    void TearDown() override {
        sim_root_folder[0] = '\0';
        LoadNavDatabase();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        NavigationPage::TearDown();
    }
    std::filesystem::path root_;
};

TEST_F(NavigationPageWithDatabase, AToOutsideTheRouteIsFlownDirectThroughDatabaseWpt) {
    MakeRoute(3, 1);
    lat = 0.1;
    LineKeyFrame(2);
    TypeText("FAR");
    EnterFrame();
    EXPECT_EQ(gnsxls_page, kGnsXlsDatabaseWptPage);
    EXPECT_EQ(gnsxls_return_page, kGnsXlsNavigationPage);
    EnterFrame();
    EXPECT_EQ(gnsxls_page, kGnsXlsNavigationPage);
    EXPECT_EQ(stpos, kDirectToFixLeg);
    EXPECT_EQ(gnsxls_direct_fix_leg, kDirectToFixLeg);
    EXPECT_EQ(ActWpt[0].FrId, "DIRECT");
    const auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 90, 40), "DIRECT");
    EXPECT_EQ(TextAt(shown, 90, 80), "FAR");
    EXPECT_EQ(plan_index_faults, 0);
    // Back onto the route: a FROM and TO of the route fly that leg, not one from FAR.
    LineKeyFrame(1);
    TypeText("N01");
    EnterFrame();
    EnterFrame();
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(ActWpt[0].FrId, "N01");
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, FlightPlan[1].lat);
    EXPECT_EQ(ActWpt[0].ToId, "N02");
}

TEST_F(NavigationPageWithDatabase, AFromOutsideTheRouteThenItsToFlyTheChosenLeg) {
    MakeRoute(3, 1);
    LineKeyFrame(1);
    TypeText("SIDE");
    EnterFrame();
    EXPECT_EQ(gnsxls_page, kGnsXlsDatabaseWptPage);
    EnterFrame();  // SIDE becomes the FROM, held in the start overlay
    EXPECT_EQ(gnsxls_page, kGnsXlsNavigationPage);
    EXPECT_EQ(gnsxls_nav_from_leg, kDirectStartLeg);
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 90, 40), "SIDE");
    // The TO: first a leg of the route, flown from SIDE.
    gnsxls_scratchpad = "N02";
    EnterFrame();
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(ActWpt[0].FrId, "SIDE");
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, 0.5);
    EXPECT_EQ(ActWpt[0].ToId, "N02");
    EXPECT_EQ(plan_index_faults, 0);
}

TEST_F(NavigationPage, SubpageTwoShowsWholeWindComponentsWithTheirArrows) {
    struct Case {
        double head, cross;
        const char *head_text, *cross_text;
        bool up, down, left, right;
    };
    const Case cases[] = {{-12.6, -7.9, " 12", "  7", true, false, false, true},
                          {0.5, 0.9, "---", "---", false, false, false, false},
                          {0.0, 0.0, "---", "---", false, false, false, false},  // calm
                          {-0.5, 0.0, "---", "---", true, false, false, false},
                          {20.2, 3.0, " 20", "  3", false, true, true, false}};
    gnsxls_nav_subpage = 2;
    for (const Case& c : cases) {
        HW = c.head;
        XW = c.cross;
        const auto shown = Draw();
        EXPECT_EQ(TextAt(shown, 170, 160), c.head_text) << c.head;
        EXPECT_EQ(TextAt(shown, 370, 160), c.cross_text) << c.cross;
        // One slanted stroke of each arrow, on a screen of twice the design size.
        Draw(990, 800);
        auto ink = [&](double x, double y) {
            return ((canvas->At(static_cast<int>(x * 2.0), static_cast<int>(y * 2.0)) >> 8) &
                    0xFF) > 0x80;
        };
        EXPECT_EQ(ink(164.5, 169.5), c.up) << c.head;
        EXPECT_EQ(ink(164.5, 187.5), c.down) << c.head;
        EXPECT_EQ(ink(444.5, 175.5), c.left) << c.cross;
        EXPECT_EQ(ink(459.5, 175.5), c.right) << c.cross;
    }
}

TEST_F(NavigationPage, SubpageTwoFuelAtTheDestinationInEitherUnit) {
    host.SetToken(289, 8388608.0);  // centre tank full: 10000 lb
    host.SetToken(290, 10000.0);
    host.SetToken(306, 1.0);
    host.SetToken(421, 3000.0);
    gsp = 300.0;
    dist_to_dest = 250.0;
    MakeRoute(3, 1);
    gnsxls_nav_subpage = 2;
    CopyString("KGS", WeightUnit);
    auto shown = Draw();
    ExpectAt(shown, "FUEL-N03", 30, 240, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 360, 240), " 3402");
    CopyString("LBS", WeightUnit);
    EXPECT_EQ(TextAt(Draw(), 360, 240), " 7500");
    dist_to_dest = 2500.0;  // more than there is on board
    EXPECT_EQ(TextAt(Draw(), 360, 240), "    0");
    dist_to_dest = 450.0;
    EXPECT_EQ(TextAt(Draw(), 360, 200), "01:30");
    dist_to_dest = 100.0;
    host.SetToken(6, 12.0);
    host.SetToken(7, 40.0);
    EXPECT_EQ(TextAt(Draw(), 360, 200), "13:00");
}

TEST_F(NavigationPage, SubpageTwoWithoutAnActiveLeg) {
    gnsxls_nav_subpage = 2;
    trk_angle_err = 12.0;
    const auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 30, 200), "ETA-");
    EXPECT_EQ(TextAt(shown, 30, 240), "FUEL-");
    EXPECT_EQ(TextAt(shown, 340, 280), "--- 012");
    ExpectAt(shown, "TKE", 30, 280, kGnsXlsGreen);
    ExpectAt(shown, "XTK   TRMNL", 30, 320, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 340, 320), "-------");
}

TEST_F(NavigationPage, SubpagesThreeAndFour) {
    gnsxls_nav_subpage = 3;
    struct Case {
        double variation;
        const char* text;
    };
    // A positive variation is east: every heading of both units is the true one less it (HDG
    // 167 at 177 true reads VAR E 10).
    for (const Case& c : {Case{-3.7, "W   3"}, Case{0.4, "E   0"}, Case{-0.4, "W   0"},
                          Case{12.9, "E  12"}, Case{10.0, "E  10"}}) {
        mag_var = c.variation;
        EXPECT_EQ(TextAt(Draw(), 360, 200), c.text);
    }
    const auto three = Draw();
    EXPECT_EQ(TextAt(three, 360, 160), "  ---");
    EXPECT_EQ(TextAt(three, 400, 240), "---");
    EXPECT_EQ(TextAt(three, 400, 320), "---");
    gnsxls_nav_subpage = 4;
    lat = 33.5;
    lon = -111.75;
    auto shown = Draw();
    ExpectAt(shown, "N 33 30.00", 200, 120, kGnsXlsGreen);
    ExpectAt(shown, "W111 45.00", 200, 160, kGnsXlsGreen);
    ExpectAt(shown, "IDENT    ------", 90, 80, kGnsXlsGreen);
    lon = 5.125;
    EXPECT_EQ(TextAt(Draw(), 200, 160), "E 05 07.50");
}

// DRIFT is the angle from the heading to the track, to the side the wind sets the track.
TEST_F(NavigationPage, DriftIsTheHeadingToTrackAngle) {
    MakeRoute(3, 1);
    gnsxls_nav_subpage = 3;
    const struct {
        double heading, track;
        const char* shown;
    } cases[] = {{170.0, 178.4, "R 008"},
                 {90.0, 81.0, "L 009"},
                 {355.0, 5.0, "R 010"},
                 {5.0, 352.0, "L 013"},
                 {200.0, 200.2, "R 000"}};
    for (const auto& c : cases) {
        hdg = c.heading;
        gnd_track = c.track;
        // What the steering would turn the heading by plays no part.
        hdg_turn_side = 1;
        hdg_err = 25.0;
        EXPECT_EQ(TextAt(Draw(), 360, 160), c.shown) << c.heading << " " << c.track;
    }
}

TEST_F(NavigationPage, NoSubpageFormatsANonNumberFromTheHost) {
    MakeRoute(3, 1);
    gnsxls_nav_subpage = 1;
    for (const double speed : {0.0, 300.0}) {
        gsp = speed;
        tas = 0.0;
        host.SetToken(421, 0.0);
        cross_at_nm = 0.0;
        dist_to_dest = 100.0;
        for (int32_t page = 1; page <= 4; ++page) {
            gnsxls_nav_subpage = page;
            std::vector<Shown> shown;
            {
                TrappedFloat trapped;
                shown = Draw();
            }
            for (const Shown& s : shown) {
                EXPECT_EQ(s.text.find("nan"), std::string::npos) << s.text;
                EXPECT_EQ(s.text.find("inf"), std::string::npos) << s.text;
            }
        }
    }
    // Host values that are no number at all.
    gsp = 300.0;
    host.SetToken(421, std::numeric_limits<double>::infinity());
    gnsxls_nav_subpage = 2;
    TrappedFloat trapped;
    EXPECT_EQ(TextAt(Draw(), 360, 240), "-----");
}

}  // namespace
}  // namespace gnsxlstest
