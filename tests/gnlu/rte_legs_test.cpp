// RTE LEGS and SELECT WAYPOINT: the legs as the pilot sees them and the edits of their line keys.
#include <cmath>
#include <cstdlib>
#include <tuple>

#include "fms/holds.h"
#include "frame/control_state.h"
#include "frame/settings.h"
#include "navdb/geometry.h"
#include "navdb/ref_nav_fix.h"
#include "route_pages_fixture.h"

namespace gnlutest {
namespace {

using GnluRteLegs = GnluRoutePages;
using Idents = std::vector<std::string>;

const Idents kSixLegs = {"ORIG", "AAA", "BBB", "CCC", "DDD", "DEST"};

std::vector<std::string> IdentColumn(const std::vector<Shown>& shown) {
    std::vector<std::string> column;
    for (const Shown& s : shown) {
        if (s.x == 0.0f && s.y >= 43.0f && s.y <= 219.0f && s.size == 22.0f) {
            column.push_back(s.text);
        }
    }
    return column;
}

// A hold on leg `leg` of the active route, carried by both plans.
void HoldAtActiveLeg(int32_t leg) {
    CreateHoldAtLeg(leg, 0);
    FlightPlan[leg].hold = ModFlightPlan[leg].hold;
}

TEST_F(GnluRteLegs, SubPagesListTheLegsAndEndTheRoute) {
    SetActiveRoute(NumberedRoute(10), 1);
    FlightPlan[10].type = ModFlightPlan[10].type = "APT";  // the end line stands for it
    auto shown = OpenLegs();
    EXPECT_EQ(gnlu_legs_subpage_count, 2);
    EXPECT_EQ(At(shown, 310, 0), " 1 / 2 ");
    EXPECT_EQ(At(shown, 26, 0), "ACT");
    EXPECT_EQ(IdentColumn(shown), (Idents{"F01  ", "F02  ", "F03  ", "F04  ", "F05  "}));
    EXPECT_EQ(Find(shown, "F01  ")->colour, kGnluMagenta);
    EXPECT_EQ(Find(shown, "F02  ")->colour, kGnluTextColour);
    EXPECT_EQ(Find(shown, "- - - - - -"), nullptr);
    gnlu_next_page_key = 1;
    shown = Legs(0);
    EXPECT_EQ(IdentColumn(shown), (Idents{"F06  ", "F07  ", "F08  ", "F09  "}));
    EXPECT_EQ(At(shown, 0, 226), "- - - - - -");
    gnlu_next_page_key = 1;
    Legs(0);
    EXPECT_EQ(gnlu_legs_subpage, 1);
    gnlu_prev_page_key = 1;
    Legs(0);
    EXPECT_EQ(gnlu_legs_subpage, 2);
}

TEST_F(GnluRteLegs, AHoldLineFollowsItsLegOnBothSubPages) {
    SetActiveRoute(NumberedRoute(10), 1);
    HoldAtActiveLeg(4);
    auto shown = OpenLegs();
    EXPECT_EQ(gnlu_legs_subpage_count, 3);
    EXPECT_EQ(IdentColumn(shown), (Idents{"F01  ", "F02  ", "F03  ", "F04  ", "F04  "}));
    EXPECT_EQ(At(shown, 20, 204), "H O L D   A T");
    EXPECT_EQ(Find(shown, "F05  "), nullptr) << "the hold line takes the page's last line";
    gnlu_next_page_key = 1;
    shown = Legs(0);
    EXPECT_EQ(IdentColumn(shown), (Idents{"F04  ", "F05  ", "F06  ", "F07  ", "F08  "}));
    EXPECT_EQ(At(shown, 20, 28), "H O L D   A T");

    // DELETE on that hold line: the leg lets go of its hold, and EXEC deletes it.
    gnlu_scratchpad_msg = "DELETE";
    Legs(1);
    EXPECT_EQ(ModFlightPlan[4].hold, 0);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(hold_count, 1);
    PressGnluExecKey(nullptr, 0);
    EXPECT_EQ(hold_count, 0);
}

TEST_F(GnluRteLegs, ConstraintColumnAndFlightLevels) {
    TransAlt = 18000;
    SetActiveRoute({"ORIG", "AAA", "BBB", "CCC", "DDD", "EEE", "DEST"}, 1);
    struct Leg {
        double alt, ias;
        int32_t restr;
    } legs[] = {{12345, 250, 3}, {18000, kNoValue, 1}, {18100, kNoValue, 1}, {kNoValue, 210, 2}};
    for (int32_t i = 0; i < 4; ++i) {
        for (FlightPlanBuffer* plan : {&FlightPlan, &ModFlightPlan}) {
            (*plan)[i + 1].alt = legs[i].alt;
            (*plan)[i + 1].ias = legs[i].ias;
            (*plan)[i + 1].restr = legs[i].restr;
        }
    }
    FlightPlan[1].crs = 75;
    auto shown = OpenLegs();
    EXPECT_EQ(At(shown, 295, 53), "12300");
    EXPECT_EQ(At(shown, 210, 53), "  250");
    EXPECT_EQ(At(shown, 295, 97), "18000");
    EXPECT_EQ(At(shown, 215, 97), "----");
    EXPECT_EQ(At(shown, 295, 141), "FL181");
    EXPECT_EQ(At(shown, 210, 185), "  210");
    EXPECT_EQ(At(shown, 295, 185), "------");
    EXPECT_EQ(At(shown, 215, 219), "----");  // no constraint: on the data row
    EXPECT_EQ(At(shown, 295, 219), "------");
    EXPECT_EQ(At(shown, 20, 28), "075\xC2\xB0");
    // The modified route shows its altitude as stored, and its first leg's course from the
    // origin while no course was typed for it.
    fms_fpln_active = 4;
    ModFlightPlan[1].crs = kCourseUnset;
    shown = Legs(0);
    EXPECT_EQ(At(shown, 295, 53), "12345");
    EXPECT_EQ(At(shown, 20, 28), "090\xC2\xB0");
    EXPECT_EQ(At(shown, 26, 0), "MOD");
    EXPECT_EQ(At(shown, 0, 262), "<ERASE");
    EXPECT_EQ(At(shown, 0, 238), "........................");
    EXPECT_EQ(Find(shown, "  R N P / A C T U A L"), nullptr);
    // At cruise level the active route gives the leg's speed as its Mach number.
    fms_fpln_active = 3;
    FlightPlan[5].alt = 31000;
    FlightPlan[5].ias = 280;
    FlightPlan[5].mach = 0.74;
    shown = Legs(0);
    EXPECT_EQ(At(shown, 215, 229), "0.74");
    EXPECT_EQ(At(shown, 295, 229), "FL310");
}

// A value without a constraint of its own is drawn in the medium font; a constrained one in the
// large font (the speed then starts 5 units further left).
TEST_F(GnluRteLegs, ConstrainedValuesInTheLargeFont) {
    struct Case {
        int32_t restr;
        float speed_x, speed_size, alt_size;
    } const cases[] = {{0, 215, 18, 18}, {1, 215, 18, 22}, {2, 210, 22, 18}, {3, 210, 22, 22}};
    auto size_at = [](const std::vector<Shown>& shown, float x, float y) {
        for (const Shown& s : shown) {
            if (std::fabs(s.x - x) < 0.01f && std::fabs(s.y - y) < 0.01f) return s.size;
        }
        return 0.0f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restr);
        SetActiveRoute(kSixLegs, 1);
        for (FlightPlanBuffer* plan : {&FlightPlan, &ModFlightPlan}) {
            (*plan)[1].alt = 9000;
            (*plan)[1].ias = 250;
            (*plan)[1].restr = c.restr;
        }
        const auto shown = OpenLegs();
        EXPECT_EQ(size_at(shown, c.speed_x, 53), c.speed_size);
        EXPECT_EQ(size_at(shown, 295, 53), c.alt_size);
    }
}

TEST_F(GnluRteLegs, ADiscontinuityIsAThenLine) {
    SetActiveRoute({"ORIG", "AAA", "BBB", "CCC", "DISCO", "DDD", "DEST"}, 1);
    const auto shown = OpenLegs();
    EXPECT_EQ(At(shown, 5, 161), "T H E N");
    EXPECT_EQ(At(shown, 7, 204), ". .  R O U T E  D I S C O N T I N U I T Y  .");
    // Below THEN, five entry boxes wait for the fix that closes the gap.
    gfxtest::Canvas canvas(398, 302);
    DrawGnlu(canvas.dc(), 398, 302, 1);
    gfxtest::InkBox boxes{};
    ASSERT_TRUE(gfxtest::FindInk(canvas, 100, &boxes, 0, 178, 200, 198));
    EXPECT_NEAR(boxes.left, 1, 1);
    EXPECT_NEAR(boxes.right, 101, 1);
    EXPECT_NEAR(boxes.top, 180, 1);
    EXPECT_NEAR(boxes.bottom, 195, 1);
}

// The lines under the legs: the active route's RNP, or a change's ERASE row; with the EHSI on
// PLAN, the map centre's prompt.
TEST_F(GnluRteLegs, TheBottomLinesFollowTheRouteStateAndTheMapMode) {
    const struct {
        int32_t state;
        bool plan;
        std::vector<std::tuple<float, float, const char*>> lines;
    } cases[] = {
        {kRouteActive,
         false,
         {{0, 248, "  R N P / A C T U A L"},
          {170, 238, "-------------"},
          {0, 263, "  1 . 0 0 / 0 . 0 0 N M"}}},
        {kRouteActive,
         true,
         {{0, 248, "  R N P / A C T U A L"}, {180, 238, "------"}, {290, 248, "M A P  C T R"}}},
        {kRouteModPending, false, {{0, 238, "........................"}}},
        {kRouteModPending, true, {{0, 238, "------------------"}, {290, 248, "M A P  C T R"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << (c.plan ? " plan" : " map"));
        SetActiveRoute(kSixLegs, 1);
        fms_fpln_active = c.state;
        ehsi_mode = c.plan ? kEhsiPlan : kEhsiMap;
        const auto shown = OpenLegs();
        for (const auto& [x, y, text] : c.lines) EXPECT_EQ(At(shown, x, y), text);
        if (!c.plan) EXPECT_EQ(Find(shown, "M A P  C T R"), nullptr);
    }
}

// A leg's course label stays within 001..360 whichever way it is worked out: a true course of
// 359 with the variation 2 degrees west is 001, and a leg of no length (true course 360, or 0)
// shows no course past 360.
TEST_F(GnluRteLegs, CourseLabelsComeBackUnder360) {
    struct Case {
        int32_t state;
        double lon_step;  // of leg 2 from leg 1
        const char* label;
    };
    const Case cases[] = {
        {3, -0.0125, "001\xC2\xB0"},
        {4, -0.0125, "001\xC2\xB0"},
        {3, 0.0, nullptr},
        {4, 0.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SCOPED_TRACE(c.lon_step);
        SetActiveRoute(kSixLegs, 1);
        mag_var = -2.0;
        for (FlightPlanBuffer* plan : {&FlightPlan, &ModFlightPlan}) {
            (*plan)[2].lat = (*plan)[1].lat + (c.lon_step == 0.0 ? 0.0 : 0.5);
            (*plan)[2].lon = (*plan)[1].lon + c.lon_step;
        }
        fms_fpln_active = c.state;
        mod_saved_stpos = 1;
        const auto shown = OpenLegs();
        ASSERT_EQ(At(shown, 0, 87), "BBB  ");
        const std::string label = At(shown, 20, 72);
        if (c.label) {
            EXPECT_EQ(label, c.label);
        } else {
            const int degrees = std::atoi(label.c_str());
            EXPECT_GE(degrees, 1) << label;
            EXPECT_LE(degrees, 360) << label;
        }
    }
}

TEST_F(GnluRteLegs, DirectToAFixOfTheRoute) {
    SetActiveRoute(kSixLegs, 1);
    lat = 51.2;
    lon = -1.5;
    OpenLegs();
    Legs(1, "CCC");
    EXPECT_EQ(ModIdents(), (Idents{"ORIG", "CCC", "DDD", "DEST"}));
    EXPECT_EQ(direct_to_state, 1);
    EXPECT_EQ(direct_ppos_flag, 1);
    EXPECT_EQ(direct_from_lat, 51.2);
    EXPECT_EQ(fms_fpln_active, 4);
    const auto shown = Legs(0);
    EXPECT_NE(
        Find(shown, ". . . . . . . . . . . . . . . . . . . . . . . . . . . . . I N T C    C R S"),
        nullptr);
    // The intercept course: the leg into CCC runs along it from 25 nm beyond the aircraft.
    Legs(12, "090");
    EXPECT_EQ(ModFlightPlan[1].crs, 90.0);
    const double to_fix = CalcDistance(lat, lon, ModFlightPlan[1].lat, ModFlightPlan[1].lon);
    EXPECT_NEAR(
        CalcDistance(direct_from_lat, direct_from_lon, ModFlightPlan[1].lat, ModFlightPlan[1].lon),
        to_fix + 25.0, 1e-6);
    EXPECT_LT(direct_from_lon, ModFlightPlan[1].lon);  // west of the fix, flown eastwards
    EXPECT_EQ(At(Legs(0), 320, 268), "090\xC2\xB0");
    // The leg into the fix is shown with the course typed, whatever the fix's own geometry.
    Legs(12, "045");
    EXPECT_EQ(At(Legs(0), 20, 28), "045\xC2\xB0");
    // EXEC flies it.
    PressGnluExecKey(nullptr, 0);
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(FlightPlan[1].ident, "CCC");
}

// A route of the origin and one fix: the intercept course goes to that fix, which is leg 1.
TEST_F(GnluRteLegs, TheInterceptCourseToTheOnlyFixAfterTheOrigin) {
    SetActiveRoute({"ORIG", "DEST"}, 1);
    OpenLegs();
    Legs(1, "DEST");
    ASSERT_EQ(direct_to_state, 1);
    Legs(12, "270");
    EXPECT_TRUE(gnlu_scratchpad_msg.empty()) << gnlu_scratchpad_msg.c_str();
    EXPECT_EQ(ModFlightPlan[1].crs, 270.0);
    EXPECT_EQ(direct_from_id, kDirectIdent);
}

// Direct-to mode over the active route with no change pending (as the GNS-XLS's DATABASE WPT
// leaves it): a fix typed for left key 6 goes in at the active leg when it is the only match;
// several matches are offered on SELECT WAYPOINT.
TEST_F(GnluRteLegs, DirectToModeKeySixTakesATypedFix) {
    SetActiveRoute(kSixLegs, 1);
    OpenLegs();
    direct_to_state = kDirectToArmed;
    Legs(6, "OCK");
    EXPECT_EQ(gnlu_page, kGnluRteLegsPage);
    EXPECT_TRUE(gnlu_scratchpad.empty());
    EXPECT_EQ(ModIdents(), (Idents{"ORIG", "OCK", "DISCO", "AAA", "BBB", "CCC", "DDD", "DEST"}));
    EXPECT_EQ(fms_fpln_active, 4);

    PressGnluExecKey(nullptr, 0);
    OpenLegs();
    direct_to_state = kDirectToArmed;
    Legs(6, "DET");
    EXPECT_EQ(gnlu_page, kGnluSelectWptPage);
}

TEST_F(GnluRteLegs, TheActiveFixTypedOnItsLineIsFlownDirect) {
    SetActiveRoute(kSixLegs, 1);
    OpenLegs();
    Legs(1, "AAA");
    EXPECT_EQ(ModIdents(), kSixLegs);
    EXPECT_EQ(direct_to_state, 1);
    EXPECT_EQ(direct_ppos_flag, 1);
}

TEST_F(GnluRteLegs, AlongTrackEntries) {
    struct Case {
        const char* entry;
        int32_t line;
        Idents after;  // empty: refused
    } cases[] = {
        {"BBB/10", 2, {"ORIG", "AAA", "BBB", "BBB01", "CCC", "DDD", "DEST"}},
        {"BBB/-10", 2, {"ORIG", "AAA", "BBB01", "BBB", "CCC", "DDD", "DEST"}},
        {"CCC/10", 2, {}},
        {"BBB/0", 2, {}},
        {"BBB/", 2, {}},
        {"BBB/99999999999", 2, {}},  // farther than any route
        // A distance with its decimal, nothing else.
        {"BBB/2.5", 2, {"ORIG", "AAA", "BBB", "BBB01", "CCC", "DDD", "DEST"}},
        {"BBB/5A", 2, {}},
        {"BBB/ABC", 2, {}},
        {"BBB/-", 2, {}},
        {"BBB/--5", 2, {}},
        {"DEST/10", 5, {}},  // past the destination
        {"DEST/-10", 5, {"ORIG", "AAA", "BBB", "CCC", "DDD", "DES01", "DEST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetActiveRoute(kSixLegs, 1);
        OpenLegs();
        gnlu_scratchpad_msg.clear();
        Legs(c.line, c.entry);
        if (c.after.empty()) {
            EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
            EXPECT_EQ(gnlu_scratchpad, c.entry);
            EXPECT_EQ(ModIdents(), kSixLegs);
            EXPECT_EQ(fms_fpln_active, 3);
            EXPECT_EQ(along_track_dist, 0.0);
        } else {
            EXPECT_EQ(ModIdents(), c.after);
            EXPECT_TRUE(gnlu_scratchpad.empty());
            EXPECT_EQ(fms_fpln_active, 4);
        }
    }
}

TEST_F(GnluRteLegs, NewFixesFromTheDatabase) {
    SetActiveRoute(kSixLegs, 1);
    OpenLegs();
    Legs(3, "NOSUCH");
    EXPECT_EQ(gnlu_scratchpad_msg, "NOT IN DATABASE");
    EXPECT_EQ(gnlu_scratchpad, "NOSUCH");
    gnlu_scratchpad_msg.clear();
    FlightPlan[3].airway = ModFlightPlan[3].airway = "UL9";  // CCC reached along an airway
    Legs(3, "WILLO");
    EXPECT_EQ(ModIdents(), (Idents{"ORIG", "AAA", "BBB", "WILLO", "DISCO", "CCC", "DDD", "DEST"}));
    EXPECT_EQ(ModFlightPlan[3].lat, 50.985);
    // The new fix is reached directly: the airway stays with CCC.
    EXPECT_EQ(ModFlightPlan[3].airway, "");
    EXPECT_EQ(ModFlightPlan[5].airway, "UL9");
    // Several points of one ident: SELECT WAYPOINT, and the pick goes to the line's leg.
    Legs(2, "DET");
    ASSERT_EQ(gnlu_page, kGnluSelectWptPage);
    ASSERT_GE(wpt_candidate_count, 2);
    const NavDbRecord second = WptCandidates(2);
    gnlu_lsk = 2;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRteLegsPage);
    EXPECT_EQ(ModFlightPlan[2].ident, "DET");
    EXPECT_EQ(ModFlightPlan[2].lat, second.lat);
}

TEST_F(GnluRteLegs, DeletingLegsAndTheDestination) {
    SetActiveRoute(kSixLegs, 1);
    OpenLegs();
    gnlu_scratchpad_msg = "DELETE";
    Legs(2);
    EXPECT_EQ(ModIdents(), (Idents{"ORIG", "AAA", "DISCO", "CCC", "DDD", "DEST"}));
    EXPECT_EQ(fms_fpln_active, 4);
    // The end-of-route line stands for the destination.
    gnlu_scratchpad_msg = "DELETE";
    Legs(5);
    EXPECT_EQ(gnlu_scratchpad_msg, "INVALID DELETE");
    Legs(6);  // ERASE
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(ModIdents(), kSixLegs);
}

TEST_F(GnluRteLegs, ConstraintKeys) {
    SetActiveRoute(kSixLegs, 1);
    for (FlightPlanBuffer* plan : {&FlightPlan, &ModFlightPlan}) {
        (*plan)[1].ias = 250;
        (*plan)[1].alt = 10000;
        (*plan)[2].ias = 250;
        (*plan)[2].alt = 10000;
    }
    OpenLegs();
    Legs(7);
    EXPECT_EQ(gnlu_scratchpad, "  250/10000");
    gnlu_scratchpad.clear();
    Legs(8);
    EXPECT_EQ(gnlu_scratchpad, "250/10000");
    Legs(9, "210/FL120");
    EXPECT_EQ(ModFlightPlan[3].ias, 210);
    EXPECT_EQ(ModFlightPlan[3].alt, 12000);
    EXPECT_EQ(fms_fpln_active, 4);
    gnlu_scratchpad_msg = "DELETE";
    Legs(9);
    EXPECT_EQ(ModFlightPlan[3].alt, kNoValue);
    EXPECT_EQ(ModFlightPlan[3].restr, 0);
    // A refused entry leaves an active route as it was.
    SetActiveRoute(kSixLegs, 1);
    Legs(9, "450/");
    EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
    EXPECT_EQ(fms_fpln_active, 3);
    // Beside the blank lines past the route's end DELETE waits and nothing changes.
    SetActiveRoute(kSixLegs, 4);
    OpenLegs();
    gnlu_scratchpad_msg = "DELETE";
    Legs(11);
    EXPECT_EQ(gnlu_scratchpad_msg, "DELETE");
    EXPECT_EQ(fms_fpln_active, 3);
}

TEST_F(GnluRteLegs, HoldAtPresentPosition) {
    SetActiveRoute({"ORIG", "WPT01", "AAA", "WPT07", "BBB", "DEST"}, 4);
    lat = 51.3;
    lon = 0.1;
    PressGnluHoldKey(nullptr, 0);
    global_flash_ctr = 0;
    auto shown = Draw();
    EXPECT_EQ(direct_to_state, 2);
    EXPECT_EQ(At(shown, 260, 262), "   PPOS>");
    Legs(12);
    EXPECT_EQ(ModIdents(), (Idents{"ORIG", "WPT01", "AAA", "WPT07", "WPT08", "BBB", "DEST"}));
    EXPECT_EQ(ModFlightPlan[4].lat, 51.3);
    EXPECT_GT(ModFlightPlan[4].hold, 0);
    EXPECT_EQ(hold_count, 1);
    EXPECT_EQ(gnlu_page, kGnluRteHoldPage);
    EXPECT_EQ(direct_ppos_flag, 1);
    EXPECT_EQ(fms_fpln_active, 4);
}

// Over a direct-to a lone fix no leg of the route is flown: PPOS> is refused and begins no change
// (no MOD, no ERASE over the unchanged route).
TEST_F(GnluRteLegs, HoldAtPresentPositionOverALoneFixBeginsNoChange) {
    SetActiveRoute({"ORIG", "WPT01", "AAA", "DEST"}, 1);
    PressGnluHoldKey(nullptr, 0);
    global_flash_ctr = 0;
    Draw();
    stpos = kDirectToFixLeg;
    Legs(12);
    EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(hold_count, 0);
    EXPECT_EQ(gnlu_page, kGnluRteLegsPage);
}

// A route that ends at a fix (its destination deleted) lists that fix, and a hold on it on the
// line after it, above the end line.
TEST_F(GnluRteLegs, ARouteEndingAtAFixListsItAndItsHold) {
    SetActiveRoute({"ORIG", "WPT01", "AAA"}, 2);
    HoldAtActiveLeg(2);
    const auto shown = OpenLegs();
    EXPECT_EQ(IdentColumn(shown), (Idents{"AAA  ", "AAA  "}));
    EXPECT_EQ(Find(shown, "AAA  ")->colour, kGnluMagenta);
    EXPECT_NE(Find(shown, "H O L D   A T"), nullptr);
    EXPECT_EQ(At(shown, 0, 138), "- - - - - -");
    EXPECT_EQ(gnlu_legs_subpage_count, 1);
}

TEST_F(GnluRteLegs, HoldAtATypedFixThroughSelectWaypoint) {
    SetActiveRoute(kSixLegs, 1);
    PressGnluHoldKey(nullptr, 0);
    global_flash_ctr = 0;
    Draw();
    Legs(6, "DET");
    ASSERT_EQ(gnlu_page, kGnluSelectWptPage);
    EXPECT_EQ(gnlu_scratchpad, "DET");
    const int32_t count = wpt_candidate_count;
    ASSERT_GE(count, 2);
    ASSERT_LT(count, 6);
    // A key beside an empty line picks nothing.
    gnlu_lsk = 6;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluSelectWptPage);
    EXPECT_EQ(gnlu_hold_at_candidate, 0);
    gnlu_lsk = 2;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRteLegsPage);
    EXPECT_EQ(gnlu_scratchpad, "HOLD AT DET");
    EXPECT_EQ(gnlu_hold_at_candidate, 2);
    const double lat2 = WptCandidates(2).lat;
    Legs(3);
    EXPECT_EQ(ModFlightPlan[3].ident, "DET");
    EXPECT_EQ(ModFlightPlan[3].lat, lat2);
    EXPECT_GT(ModFlightPlan[3].hold, 0);
    EXPECT_EQ(gnlu_hold_at_candidate, 0);
    // The same entry again finds no pick.
    direct_to_state = 2;
    Legs(2, "HOLD AT DET");
    EXPECT_EQ(gnlu_scratchpad_msg, "INVALID ENTRY");
}

TEST_F(GnluRteLegs, StepWalksThePlanMapCentre) {
    SetActiveRoute(NumberedRoute(8), 1);
    ehsi_mode = 3;
    auto shown = OpenLegs();
    EXPECT_EQ(ehsi_plan_wpt, 1);
    EXPECT_EQ(At(shown, 80, 43), "<CTR>");
    EXPECT_EQ(At(shown, 250, 262), "    STEP>");
    std::vector<std::pair<int32_t, int32_t>> walk;  // (sub-page, map centre) after each STEP
    for (int i = 0; i < 8; ++i) {
        Legs(12);
        Legs(0);
        walk.emplace_back(gnlu_legs_subpage, ehsi_plan_wpt);
    }
    const std::vector<std::pair<int32_t, int32_t>> expected = {{1, 2}, {1, 3}, {1, 4}, {1, 5},
                                                               {2, 6}, {2, 7}, {1, 1}, {1, 2}};
    EXPECT_EQ(walk, expected);

    // A route loaded over a direct-to a lone fix has no active leg: its sub-pages still reach its
    // end, and STEP past its last fix comes back to the first sub-page, not only to its first leg.
    SetActiveRoute(NumberedRoute(14), 1);
    stpos = kDirectToFixLeg;
    fms_fpln_active = kRouteModPending;
    mod_saved_stpos = 1;
    gnlu_legs_subpage = 1;
    ehsi_plan_wpt = 0;
    shown = OpenLegs();
    EXPECT_EQ(At(shown, 310, 0), " 1 / 3 ");
    walk.clear();
    for (int i = 0; i < 14; ++i) {
        Legs(12);
        shown = Legs(0);
        walk.emplace_back(gnlu_legs_subpage, ehsi_plan_wpt);
    }
    const std::vector<std::pair<int32_t, int32_t>> loaded = {
        {1, 2}, {1, 3},  {1, 4},  {1, 5},  {2, 6},  {2, 7}, {2, 8},
        {2, 9}, {2, 10}, {3, 11}, {3, 12}, {3, 13}, {1, 1}, {1, 2}};
    EXPECT_EQ(walk, loaded);
    EXPECT_EQ(At(shown, 310, 0), " 1 / 3 ");
    EXPECT_EQ(IdentColumn(shown)[0], "F01  ");
}

// Flying direct to a lone fix, or with a route not yet flown, the sub-pages still cover the whole
// route: the pilot pages to its last leg, also with a change under way.
TEST_F(GnluRteLegs, ARouteWithNoLegFlownPagesToItsLastLeg) {
    const struct {
        const char* what;
        int32_t state, active, saved;
    } cases[] = {
        {"active, direct to a lone fix", 3, kDirectToFixLeg, 0},
        {"changed while direct to a lone fix", kRouteModPending, kDirectToFixLeg, kDirectToFixLeg},
        {"awaiting EXEC, no active leg", 2, kNoActiveLeg, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetActiveRoute(NumberedRoute(12), 1);
        fms_fpln_active = c.state;
        stpos = c.active;
        mod_saved_stpos = c.saved;
        gnlu_legs_subpage = 1;
        auto shown = OpenLegs();
        EXPECT_EQ(At(shown, 310, 0), " 1 / 3 ");
        EXPECT_EQ(IdentColumn(shown)[0], "F01  ");
        gnlu_prev_page_key = 1;
        shown = Legs(0);
        EXPECT_EQ(At(shown, 310, 0), " 3 / 3 ");
        EXPECT_EQ(IdentColumn(shown)[0], "F11  ");
    }
}

TEST_F(GnluRteLegs, ASubPageBeyondAShorterRouteShowsItsEnd) {
    SetActiveRoute(kSixLegs, 1);
    OpenLegs();
    gnlu_legs_subpage = 9;
    auto shown = Legs(0);
    EXPECT_EQ(IdentColumn(shown), Idents{});
    EXPECT_EQ(At(shown, 0, 50), "- - - - - -");
    for (int32_t key = 1; key <= 12; ++key) Legs(key, "AAA");
    stpos = kDirectToFixLeg;
    gnlu_legs_subpage = 1;
    shown = Legs(0);
    EXPECT_EQ(IdentColumn(shown)[0], "AAA  ");
    EXPECT_EQ(plan_index_faults, 0);
}

TEST_F(GnluRteLegs, ActivateAndRouteDataPrompts) {
    SetModRoute(kSixLegs);
    fms_fpln_active = 1;
    stpos = 1;
    auto shown = Legs(0);
    EXPECT_EQ(At(shown, 240, 262), "ACTIVATE>");
    Legs(12);
    EXPECT_EQ(fms_fpln_active, 2);
    shown = Legs(0);
    EXPECT_EQ(At(shown, 245, 262), "RTE DATA>");
    Legs(12);
    EXPECT_EQ(gnlu_page, kGnluRoutePage);
}

TEST_F(GnluRteLegs, SelectWaypointPagesAndReturnsToRefNavData) {
    SetActiveRoute(kSixLegs, 1);
    SetCandidates({"C1", "C2", "C3", "C4", "C5", "C6", "C7"});
    WptCandidates(7).kind = "V";
    WptCandidates(7).info = "113.60";
    gnlu_return_page = kGnluRefNavDataPage;
    gnlu_select_wpt_subpage = 1;
    gnlu_page = kGnluSelectWptPage;
    auto shown = Draw();
    EXPECT_EQ(gnlu_select_wpt_subpage_count, 2);
    EXPECT_EQ(At(shown, 300, 0), " 1/ 2");
    EXPECT_EQ(At(shown, 40, 43), "C1      INT        ");
    gnlu_prev_page_key = 1;  // the reverse of the other pages
    shown = Draw();
    EXPECT_EQ(gnlu_select_wpt_subpage, 2);
    EXPECT_EQ(At(shown, 40, 43), "C7      VOR  113.60");
    gnlu_lsk = 7;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRefNavDataPage);
    EXPECT_EQ(ref_nav_ident, "C7");
    EXPECT_EQ(ref_nav_freq, "113.60");
    EXPECT_EQ(ModIdents(), kSixLegs);
    EXPECT_EQ(wpt_candidate_count, 7);
    EXPECT_EQ(WptCandidates(1).ident, "C1");
}

// Both keys of a line pick that line's candidate, the bottom line's (keys 6 and 12) too.
TEST_F(GnluRteLegs, SelectWaypointTakesEitherKeyOfALine) {
    SetActiveRoute(kSixLegs, 1);
    struct Case {
        int32_t key;
        const char* picked;
    } const cases[] = {{1, "C1"}, {3, "C3"}, {6, "C6"}, {7, "C1"}, {9, "C3"}, {12, "C6"}};
    for (const Case& c : cases) {
        SetCandidates({"C1", "C2", "C3", "C4", "C5", "C6", "C7"});
        gnlu_return_page = kGnluRefNavDataPage;
        gnlu_select_wpt_subpage = 1;
        gnlu_page = kGnluSelectWptPage;
        ref_nav_ident = "----";
        gnlu_lsk = c.key;
        Draw();
        EXPECT_EQ(gnlu_page, kGnluRefNavDataPage) << "key " << c.key;
        EXPECT_EQ(ref_nav_ident, c.picked) << "key " << c.key;
    }
}

// With three sub-pages the direction shows: PREV PAGE steps forward, NEXT PAGE back, each
// wrapping at its end.
TEST_F(GnluRteLegs, SelectWaypointPagesBothWaysOverThreeSubPages) {
    SetActiveRoute(kSixLegs, 1);
    SetCandidates(
        {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10", "C11", "C12", "C13"});
    gnlu_return_page = kGnluRefNavDataPage;
    gnlu_select_wpt_subpage = 1;
    gnlu_page = kGnluSelectWptPage;
    Draw();
    EXPECT_EQ(gnlu_select_wpt_subpage_count, 3);
    struct Step {
        bool prev;
        int32_t subpage;
    } const steps[] = {{true, 2}, {true, 3}, {true, 1}, {false, 3}, {false, 2}, {false, 1}};
    for (const Step& step : steps) {
        (step.prev ? gnlu_prev_page_key : gnlu_next_page_key) = 1;
        const auto shown = Draw();
        EXPECT_EQ(gnlu_select_wpt_subpage, step.subpage) << (step.prev ? "PREV" : "NEXT");
        const std::string first = "C" + std::to_string(6 * step.subpage - 5) + " ";
        EXPECT_EQ(At(shown, 40, 43).substr(0, first.size()), first);
    }
}

}  // namespace
}  // namespace gnlutest
