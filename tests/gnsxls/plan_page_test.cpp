// The PLAN page as the pilot keys and reads it: fuel status and the reserve entry, the trip and
// fuel plans, the engines' flows, the date and flight time, and the weights, in kilograms or
// pounds, with the host's values at their limits.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "../fms/trapped_float.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/vnav_tracking.h"
#include "gnsxls/gnsxls_keys.h"
#include "gnsxls_test_support.h"

namespace gnsxlstest {
namespace {

class PlanPage : public GnsXlsTest {
protected:
    void SetUp() override {
        GnsXlsTest::SetUp();
        gnsxls_power_state = 1;
        gnsxls_keys_enabled = 1;
        gnsxls_page = kGnsXlsPlanPage;
        CopyString("KGS", WeightUnit);
    }

    void FuelOnBoard(double pounds) {
        host.SetToken(289, 8388608.0);  // the centre tank full
        host.SetToken(290, pounds);
        host.SetToken(306, 1.0);
    }
    void Flow(double engine1, double engine2 = 0.0) {
        host.SetToken(421, engine1);
        host.SetToken(460, engine2);
    }
    static void Route(int32_t last, int32_t active) {
        for (int32_t i = 0; i <= last; ++i) {
            char ident[8];
            std::snprintf(ident, sizeof ident, "P%d", i);
            MakePlaceholderLeg(FlightPlan[i], ident);
        }
        FlightPlan[0].ident = "EGLL";
        FlightPlan[last].ident = "EGKK";
        fpln_last = last;
        stpos = active;
    }
};

TEST_F(PlanPage, PrevAndNextWrapAroundTheSixSubpages) {
    auto shown = Draw();
    ExpectAt(shown, "PLAN 1/6", 150, 0, kGnsXlsWhite);
    EXPECT_NE(Find(KeyFrame(PressGnsXlsPrevKey), "PLAN 6/6"), nullptr);
    EXPECT_NE(Find(KeyFrame(PressGnsXlsNextKey), "PLAN 1/6"), nullptr);
    EXPECT_NE(Find(KeyFrame(PressGnsXlsPlanKey), "PLAN 2/6"), nullptr);
}

TEST_F(PlanPage, FuelStatusInKilogramsAndPounds) {
    FuelOnBoard(10000.0);
    Flow(3000.0);
    gsp = 300.0;
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 300, 40), "KG");
    EXPECT_EQ(TextAt(shown, 340, 80), "  4536");
    EXPECT_EQ(TextAt(shown, 340, 160), "  1361");
    EXPECT_EQ(TextAt(shown, 360, 280), "03:20");
    EXPECT_EQ(TextAt(shown, 360, 320), " 1000");
    EXPECT_EQ(TextAt(shown, 380, 360), " 0.1");
    ExpectAt(shown, ">", 470, 98, kGnsXlsWhite);
    CopyString("LBS", WeightUnit);
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 300, 40), "LB");
    EXPECT_EQ(TextAt(shown, 340, 80), " 10000");
    EXPECT_EQ(TextAt(shown, 380, 360), " 0.1");
}

TEST_F(PlanPage, NoFigureWithoutGroundSpeedOrFlow) {
    FuelOnBoard(10000.0);
    struct Case {
        double ground_speed, flow;
    };
    const Case cases[] = {{50.0, 3000.0},
                          {300.0, 0.0},
                          {300.0, std::numeric_limits<double>::infinity()},
                          {std::numeric_limits<double>::infinity(), 3000.0}};
    for (const Case& c : cases) {
        gsp = c.ground_speed;
        Flow(c.flow);
        std::vector<Shown> shown;
        {
            TrappedFloat trapped;
            shown = Draw();
        }
        EXPECT_EQ(TextAt(shown, 360, 280), "-----") << c.ground_speed << " " << c.flow;
        EXPECT_EQ(TextAt(shown, 360, 320), "-----");
        EXPECT_EQ(TextAt(shown, 380, 360), "----");
        for (const Shown& s : shown) EXPECT_EQ(s.text.find("inf"), std::string::npos) << s.text;
    }
}

TEST_F(PlanPage, NoSubpageFormatsANonNumberFromTheHost) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    FuelOnBoard(10000.0);
    Route(3, 1);
    dist_to_dest = 100.0;
    wpt_dist = 20.0;
    for (const double speed : {0.0, 300.0, nan}) {
        for (const double flow : {0.0, inf, nan}) {
            gsp = speed;
            Flow(flow, flow);
            for (int32_t page = 1; page <= 6; ++page) {
                gnsxls_plan_subpage = page;
                // Comparing a value that is no number raises the invalid flag wherever it is
                // read, the host's readers included: that case is only checked for its text.
                const bool trap = !std::isnan(speed) && !std::isnan(flow);
                std::vector<Shown> shown;
                {
                    std::optional<TrappedFloat> trapped;
                    if (trap) trapped.emplace();
                    shown = Draw();
                }
                for (const Shown& s : shown) {
                    EXPECT_EQ(s.text.find("nan"), std::string::npos) << page << ": " << s.text;
                    EXPECT_EQ(s.text.find("inf"), std::string::npos) << page << ": " << s.text;
                }
            }
        }
    }
}

TEST_F(PlanPage, TheReserveIsTypedInTheShownUnitAndNeverAboveTheFuel) {
    FuelOnBoard(10000.0);
    resv_fuel = 3306.93;
    auto shown = LineKeyFrame(8);
    EXPECT_EQ(gnsxls_scratchpad, "  1500");
    EXPECT_EQ(gnsxls_lsk, 0);
    shown = KeyFrame(PressGnsXlsEnterKey);
    EXPECT_NEAR(resv_fuel, 1500.0 * 2.20462262, 1e-6);
    EXPECT_EQ(TextAt(shown, 340, 120), "  1500");
    EXPECT_EQ(GnsXlsLineState(6), 0);
    LineKeyFrame(8);
    TypeText("9000");
    shown = KeyFrame(PressGnsXlsEnterKey);
    EXPECT_EQ(TextAt(shown, 340, 120), "  4536");  // the fuel on board
    EXPECT_NEAR(resv_fuel, 10000.0, 1e-6);
    // A second press disarms; ENTER with nothing armed stores nothing.
    LineKeyFrame(8);
    LineKeyFrame(8);
    EXPECT_EQ(GnsXlsLineState(6), 0);
    gnsxls_scratchpad = "1";
    KeyFrame(PressGnsXlsEnterKey);
    EXPECT_NEAR(resv_fuel, 10000.0, 1e-6);
}

TEST_F(PlanPage, TripPlanWithoutAndWithAnActiveLeg) {
    gnsxls_plan_subpage = 2;
    gsp = 10.0;
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 340, 80), "------");
    EXPECT_EQ(TextAt(shown, 30, 120), "TO ------");
    EXPECT_EQ(TextAt(shown, 340, 120), "------");
    ExpectAt(shown, "GS", 30, 160, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 280, 200), "------/---");
    EXPECT_EQ(TextAt(shown, 30, 320), "ETA @ ----");
    EXPECT_EQ(TextAt(shown, 360, 340), "------");
    // A route entered but not flown has no arrival time to give.
    Route(4, kNoActiveLeg);
    EXPECT_EQ(TextAt(Draw(), 30, 320), "ETA @ ----");

    Route(4, 2);
    gsp = 300.0;
    wpt_dist = 12.5;
    ActWpt[0].crs = 95.0;
    dist_to_dest = 100.0;
    wpt_ete_minutes = 3.0;
    dest_ete_minutes = 20.0;
    host.SetToken(6, 23.0);
    host.SetToken(7, 50.0);
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 340, 80), "  EGLL");
    EXPECT_EQ(TextAt(shown, 30, 120), "TO     P2");
    EXPECT_EQ(TextAt(shown, 340, 120), "  EGKK");
    EXPECT_EQ(TextAt(shown, 280, 200), "12.5/095");
    EXPECT_EQ(TextAt(shown, 360, 240), "00:03");
    EXPECT_EQ(TextAt(shown, 240, 280), "  100/");
    EXPECT_EQ(TextAt(shown, 360, 280), "00:20");
    EXPECT_EQ(TextAt(shown, 30, 320), "ETA @ EGKK");
    EXPECT_EQ(TextAt(shown, 360, 340), "00:10");
    // A direct-to to a fix outside the route names that fix.
    stpos = kDirectToFixLeg;
    DirectToFix.ident = "LAM";
    EXPECT_EQ(TextAt(Draw(), 30, 120), "TO    LAM");
    // A route of its two airports alone is a route to the destination too.
    Route(1, 1);
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 240, 280), "  100/");
    EXPECT_EQ(TextAt(shown, 360, 280), "00:20");
    EXPECT_EQ(TextAt(shown, 30, 320), "ETA @ EGKK");
    EXPECT_EQ(plan_index_faults, 0);
}

TEST_F(PlanPage, FuelPlanToTheWaypointAndTheDestination) {
    gnsxls_plan_subpage = 3;
    CopyString("LBS", WeightUnit);
    Flow(1500.0, 1500.0);
    gsp = 300.0;
    dist_to_dest = 250.0;
    wpt_dist = -1.0;  // no active leg
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 380, 200), "3000");
    EXPECT_EQ(TextAt(shown, 360, 240), "-----");
    EXPECT_EQ(TextAt(shown, 360, 280), " 2500");
    Route(3, 1);
    wpt_dist = 50.0;
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 30, 120), "TO P1");
    EXPECT_EQ(TextAt(shown, 360, 240), "  500");
    wpt_dist = 0.0;  // over the waypoint: nothing left to burn on the leg, not an unknown figure
    EXPECT_EQ(TextAt(Draw(), 360, 240), "    0");
    gsp = 50.0;
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 360, 240), "-----");
    EXPECT_EQ(TextAt(shown, 360, 280), "-----");
}

TEST_F(PlanPage, FuelFlowListsOnlyRunningEngines) {
    gnsxls_plan_subpage = 4;
    CopyString("LBS", WeightUnit);
    host.SetToken(638, 700.0);  // engine 1 on its second source
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 30, 160), "ENGINE   1");
    EXPECT_EQ(TextAt(shown, 380, 160), " 700");
    EXPECT_EQ(TextAt(shown, 30, 200), "");
    EXPECT_EQ(TextAt(shown, 380, 360), " 700");
    // Engine 1 shut down (no flow at all), engine 2 running.
    host.SetToken(638, 0.0);
    host.SetToken(460, 650.0);  // engine 2 on its first source
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 30, 160), "");
    EXPECT_EQ(TextAt(shown, 30, 200), "ENGINE   2");
    // All four engines, each on one of its sources: a line each under the total of the four.
    host.SetToken(638, 700.0);
    host.SetToken(499, 720.0);  // engine 3, first source
    host.SetToken(695, 740.0);  // engine 4, second source
    shown = Draw();
    const struct {
        float y;
        const char* label;
        const char* flow;
    } lines[] = {{160, "ENGINE   1", " 700"},
                 {200, "ENGINE   2", " 650"},
                 {240, "ENGINE   3", " 720"},
                 {280, "ENGINE   4", " 740"},
                 {360, "TOTAL", "2810"}};
    for (const auto& line : lines) {
        EXPECT_EQ(TextAt(shown, 30, line.y), line.label);
        EXPECT_EQ(TextAt(shown, 380, line.y), line.flow) << line.label;
    }
    // Engine 3 shut down: its line goes, the others keep their places.
    host.SetToken(499, 0.0);
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 30, 240), "");
    EXPECT_EQ(TextAt(shown, 30, 280), "ENGINE   4");
}

TEST_F(PlanPage, FlightTimeRunsOverMidnight) {
    gnsxls_plan_subpage = 5;
    host.SetToken(8, 40.0);
    host.SetToken(9, 2012.0);
    host.SetToken(6, 0.0);
    host.SetToken(7, 20.0);
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 280, 80), "09 FEB 12");
    EXPECT_EQ(TextAt(shown, 280, 120), "00:20");
    EXPECT_EQ(TextAt(shown, 380, 200), "-----");
    EXPECT_EQ(TextAt(shown, 380, 240), "-----");
    EXPECT_EQ(TextAt(shown, 380, 320), "-----");
    EXPECT_EQ(land_time, "-----");
    takeoff_time = "23:50";
    clock_hour = 23.0;
    clock_minute = 50.0;
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 380, 200), "23:50");
    EXPECT_EQ(TextAt(shown, 380, 320), "00:30");
}

TEST_F(PlanPage, WeightsAreArmedInTurnAndAddUpToTheGrossWeight) {
    gnsxls_plan_subpage = 6;
    FuelOnBoard(10000.0);
    auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 340, 160), "  6644");
    EXPECT_EQ(TextAt(shown, 470, 178), ">");
    EXPECT_EQ(TextAt(shown, 470, 265), ">");
    EXPECT_EQ(TextAt(shown, 470, 98), "");
    shown = LineKeyFrame(9);
    EXPECT_EQ(GnsXlsLineState(7), 1);
    EXPECT_EQ(gnsxls_scratchpad, "  6644");
    shown = KeyFrame(PressGnsXlsEnterKey);
    EXPECT_NEAR(gnsxls_basic_op_wt, 6644.0 * 2.20462262, 1e-6);
    LineKeyFrame(9);
    LineKeyFrame(9);
    EXPECT_EQ(GnsXlsLineState(7), 2);
    TypeText("2268");
    shown = KeyFrame(PressGnsXlsEnterKey);
    EXPECT_NEAR(gnsxls_payload, 2268.0 * 2.20462262, 1e-6);
    LineKeyFrame(9);
    LineKeyFrame(9);
    LineKeyFrame(9);
    EXPECT_EQ(GnsXlsLineState(7), 0);
    KeyFrame(PressGnsXlsEnterKey);  // nothing armed: nothing stored
    EXPECT_NEAR(gnsxls_payload, 2268.0 * 2.20462262, 1e-6);

    CopyString("LBS", WeightUnit);
    gnsxls_basic_op_wt = kGnsXlsInitialBasicOpWt;
    gnsxls_payload = 5000.0;
    shown = Draw();
    EXPECT_EQ(TextAt(shown, 340, 240), " 10000");
    EXPECT_EQ(TextAt(shown, 340, 360), " 29647");
    EXPECT_EQ(TextAt(shown, 360, 320), "-----");
}

// Switched on, the unit takes the aircraft's weights from the simulator, as the GNLU reads them:
// GROSS WEIGHT is the simulator's total weight, not a fixed empty weight with no payload.
TEST_F(PlanPage, SwitchingOnTakesTheSimulatorsWeights) {
    CopyString("LBS", WeightUnit);
    FuelOnBoard(10000.0);
    host.SetExpression("(A:EMPTY WEIGHT,pounds)", {52000.0, 0, ""});
    host.SetExpression("(A:Payload Station Weight:1,pounds)", {9000.0, 0, ""});
    host.SetExpression("(A:Payload Station Weight:4,pounds)", {3000.0, 0, ""});
    gnsxls_power_state = kGnsXlsOff;
    PressGnsXlsPowerKey(nullptr, kMouseLeftSingle);
    EXPECT_EQ(gnsxls_basic_op_wt, 52000.0);
    EXPECT_EQ(gnsxls_payload, 12000.0);
    gnsxls_power_state = kGnsXlsOn;
    gnsxls_page = kGnsXlsPlanPage;
    gnsxls_plan_subpage = 6;
    const auto shown = Draw();
    EXPECT_EQ(TextAt(shown, 340, 160), " 52000");
    EXPECT_EQ(TextAt(shown, 340, 200), " 12000");
    EXPECT_EQ(TextAt(shown, 340, 360), " 74000");
    // The pilot's entries stand until the unit is switched on again.
    gnsxls_basic_op_wt = 50000.0;
    host.SetExpression("(A:EMPTY WEIGHT,pounds)", {53000.0, 0, ""});
    EXPECT_EQ(TextAt(Draw(), 340, 160), " 50000");
}

}  // namespace
}  // namespace gnsxlstest
