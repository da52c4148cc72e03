/*
 * Checks two loaders that turn text files under `sim_root_folder` into global tables.
 * `InitPlanOriginRunways` looks an airport up, fills `RouteRunways` and the elevation texts, and
 * with 1 or 0 as its second argument updates the last or the first leg of `FlightPlan`.
 * `LoadRunwayListFixedColumns` fills `GnsRunways` from runway lines cut at fixed columns. Both
 * tables count from 1. Results stay in globals, so the fixture sets the plan and counters up again
 * before each test, and a test needing other files repoints `sim_root_folder` before it calls a
 * loader.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/module_entry.h"
#include "nav_test_world.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"

namespace {

using navtest::TempWorld;

std::string AirportWorldRoot() {
    return std::string(ZV_SOURCE_DIR) + "/tests/fixtures/airport_world";
}

// Altitude, speed and restriction values here differ from what the loader writes, so a test can
// tell a changed leg from an untouched one.
FlightPlanLeg AirportLeg(const char* ident) {
    FlightPlanLeg leg;
    leg.ident = ident;
    leg.type = "APT";
    leg.alt = 3000.0;
    leg.ias = 250.0;
    leg.restr = 3;
    leg.alt_qual = 1;
    return leg;
}

class RouteAirports : public ::testing::Test {
protected:
    void SetUp() override {
        CopyString(AirportWorldRoot().c_str(), sim_root_folder);
        ResetAirportProcData();
        airport_proc_index_faults = 0;
        route_runway_count = 0;
        gns_runway_count = 0;
        // `apt_elev_text` is not cleared here, so it means something only after a load that found
        // its airport.
        dest_elev_text.clear();
        FlightPlan[0] = AirportLeg("EGLL");
        FlightPlan[1] = FlightPlanLeg();
        FlightPlan[1].ident = "BIG";
        FlightPlan[1].type = "VOR";
        FlightPlan[2] = AirportLeg("KPHX");
        // An index, not a count: the three legs are 0 to 2, and the destination is the leg at this
        // index.
        fpln_last = 2;
    }
    void TearDown() override {
        EXPECT_EQ(airport_proc_index_faults, 0);
        // -1 stands for a plan without legs, so later tests don't inherit this one's destination.
        fpln_last = -1;
    }
};

// The destination loses its restriction and altitude qualifier, and its speed becomes -999, while
// the origin leg keeps its 3000 ft.
TEST_F(RouteAirports, DestinationLegTakesTheElevation) {
    InitPlanOriginRunways("KPHX", 1);
    const FlightPlanLeg& dest = FlightPlan[2];
    EXPECT_DOUBLE_EQ(dest.alt, 1135.0);
    EXPECT_EQ(dest.restr, 0);
    EXPECT_EQ(dest.alt_qual, 0);
    EXPECT_DOUBLE_EQ(dest.ias, -999.0);
    EXPECT_EQ(dest_elev_text, "1135");
    EXPECT_EQ(apt_elev_text, "1135");
    EXPECT_DOUBLE_EQ(FlightPlan[0].alt, 3000.0);
    ASSERT_EQ(route_runway_count, 3);
    EXPECT_EQ(RouteRunways[1].ident, "27L");
    EXPECT_EQ(RouteRunways[1].ref_text, "X");
    EXPECT_EQ(RouteRunways[1].extra_text, "Y");
    EXPECT_DOUBLE_EQ(RouteRunways[1].extra_value, 270.0);
    // A column without subfield 7 takes the heading as its extra value; subfield 6 is not
    // carried over from the column before it as the first six are.
    EXPECT_DOUBLE_EQ(RouteRunways[2].extra_value, 180.0);
    EXPECT_EQ(RouteRunways[2].ref_text, "X");
    EXPECT_EQ(RouteRunways[2].extra_text, "");
}

TEST_F(RouteAirports, DestinationLegThatIsNotTheAirportStaysAsItWas) {
    struct Case {
        const char* ident;
        const char* type;
    };
    // One case has the right ident with the wrong type, the other the right type in lower case:
    // both must match exactly before the leg is changed.
    for (const Case& c : {Case{"KPHX", "VOR"}, Case{"kphx", "APT"}}) {
        SCOPED_TRACE(std::string(c.ident) + " " + c.type);
        FlightPlan[2] = AirportLeg(c.ident);
        FlightPlan[2].type = c.type;
        dest_elev_text.clear();
        InitPlanOriginRunways("KPHX", 1);
        EXPECT_DOUBLE_EQ(FlightPlan[2].alt, 3000.0);
        EXPECT_EQ(FlightPlan[2].restr, 3);
        EXPECT_DOUBLE_EQ(FlightPlan[2].ias, 250.0);
        // The elevation text depends on the airport being found, not on the leg matching.
        EXPECT_EQ(dest_elev_text, "1135");
    }
}

TEST_F(RouteAirports, OriginLegTakesTheElevation) {
    // The argument is a view into the very leg whose altitude the call sets.
    InitPlanOriginRunways(FlightPlan[0].ident.view(), 0);
    EXPECT_DOUBLE_EQ(FlightPlan[0].alt, 83.0);
    EXPECT_EQ(FlightPlan[0].restr, 3);  // only the altitude changes at the origin
    EXPECT_TRUE(dest_elev_text.empty());
    EXPECT_EQ(apt_elev_text, "83");
    ASSERT_EQ(route_runway_count, 4);
    EXPECT_EQ(RouteRunways[3].ident, "09R");
    EXPECT_DOUBLE_EQ(RouteRunways[1].extra_value, 90.0);  // 0 in the file: the heading
}

TEST_F(RouteAirports, MissingSubfieldsComeFromTheColumnBefore) {
    // No leg of the plan is LFPG, so only the runway table matters here.
    InitPlanOriginRunways("LFPG", 1);
    ASSERT_EQ(route_runway_count, 3);
    // "09L" alone: nothing before it, so only its ident.
    EXPECT_EQ(RouteRunways[1].ident, "09L");
    EXPECT_EQ(RouteRunways[1].length_ft, 0);
    // "09_8000" after "27R_13829_49.02_2.58_270": position and heading come from 27R.
    EXPECT_EQ(RouteRunways[3].ident, "09");
    EXPECT_EQ(RouteRunways[3].length_ft, 8000);
    EXPECT_DOUBLE_EQ(RouteRunways[3].lat, 49.02);
    EXPECT_DOUBLE_EQ(RouteRunways[3].lon, 2.58);
    EXPECT_DOUBLE_EQ(RouteRunways[3].heading, 270.0);
    EXPECT_DOUBLE_EQ(RouteRunways[3].extra_value, 270.0);
    EXPECT_TRUE(RouteRunways[3].extra_text.empty());
}

TEST_F(RouteAirports, UnknownAirportChangesNothing) {
    // A successful load first, so there are three runways and two texts that a failed lookup could
    // wrongly clear.
    InitPlanOriginRunways("KPHX", 1);
    const double alt = FlightPlan[2].alt;
    // 7 is neither the 3000 set up nor EGLL's 83, so any write to the origin would show.
    FlightPlan[0].alt = 7.0;
    // Unknown, empty, wrong case and a leading blank: none may match a record.
    for (const char* ident : {"ZZZZ", "", "kphx", " EGKB"}) {
        SCOPED_TRACE(ident);
        InitPlanOriginRunways(ident, 0);
        InitPlanOriginRunways(ident, 1);
        EXPECT_EQ(route_runway_count, 3);
        EXPECT_EQ(RouteRunways[1].ident, "27L");
        EXPECT_EQ(apt_elev_text, "1135");
        EXPECT_EQ(dest_elev_text, "1135");
        EXPECT_DOUBLE_EQ(FlightPlan[0].alt, 7.0);
        EXPECT_DOUBLE_EQ(FlightPlan[2].alt, alt);
    }
    // EGLL is known in the fixture world, so here the lookup fails because nothing was written to
    // this folder.
    TempWorld empty;
    CopyString(empty.root().string().c_str(), sim_root_folder);
    InitPlanOriginRunways("EGLL", 0);
    EXPECT_DOUBLE_EQ(FlightPlan[0].alt, 7.0);
    EXPECT_EQ(route_runway_count, 3);
}

TEST_F(RouteAirports, DestinationWithNoLegToChange) {
    // Callers guarantee a destination leg; without one the airport is still read.
    fpln_last = -1;
    InitPlanOriginRunways("KPHX", 1);
    EXPECT_EQ(dest_elev_text, "1135");
    EXPECT_EQ(route_runway_count, 3);
}

TEST_F(RouteAirports, FixedColumnRunwayLines) {
    LoadRunwayListFixedColumns("EGLL");
    ASSERT_EQ(gns_runway_count, 2);
    EXPECT_EQ(GnsRunways[1].ident, "09L");
    EXPECT_DOUBLE_EQ(GnsRunways[1].lat, 51.4777);
    EXPECT_DOUBLE_EQ(GnsRunways[1].lon, -0.4849);
    EXPECT_EQ(GnsRunways[2].ident, "27R");

    // Lines are upper-cased; "9" followed by two blanks is runway 9.
    LoadRunwayListFixedColumns("EGKK");
    ASSERT_EQ(gns_runway_count, 1);
    EXPECT_EQ(GnsRunways[1].ident, "9");

    // Unlike the route table, this list is emptied when nothing matches: the count was 1 after
    // EGKK. "EGL" shows that the beginning of an ident is not enough.
    for (const char* ident : {"egll", "", "EGL", "ZZZZ"}) {
        LoadRunwayListFixedColumns(ident);
        EXPECT_EQ(gns_runway_count, 0) << ident;
    }
}

TEST_F(RouteAirports, FixedColumnRunwaysStopAtTheLimit) {
    TempWorld world;
    // An airway line first, which must not be taken for a runway.
    std::string text = "UL9 1 ABCDE 50.0 1.0\n";
    for (int i = 1; i <= 30; ++i) {
        char line[128];
        // Counting from 0, the airport starts at column 24, the runway number at 28, the latitude
        // field at 39 and the longitude field at 49. The widths must stay as they are, since the
        // loader goes by position.
        std::snprintf(line, sizeof(line), "%-24s%-4s%-3d%8s%10.6f%11.6f trailing text here\n", "R",
                      "BIGA", i, "", 50.0 + i * 0.01, -1.0);
        text += line;
    }
    world.Write("awys.txt", text);
    CopyString(world.root().string().c_str(), sim_root_folder);
    LoadRunwayListFixedColumns("BIGA");
    // Of 30 lines the first 22 are kept in file order, so the last entry is runway 22 at 50.0 + 22
    // * 0.01 = 50.22.
    ASSERT_EQ(gns_runway_count, 22);
    EXPECT_EQ(GnsRunways[22].ident, "22");
    EXPECT_DOUBLE_EQ(GnsRunways[22].lat, 50.22);

    // With no awys.txt to read, the 22 runways from before must go too.
    TempWorld empty;
    CopyString(empty.root().string().c_str(), sim_root_folder);
    LoadRunwayListFixedColumns("BIGA");
    EXPECT_EQ(gns_runway_count, 0);
}

}  // namespace
