// Route files: the writer and the reader together, the route state and values a load leaves, the
// names a route may carry, and files that must change nothing.
#include "fms/route_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../file_size_cap.h"
#include "../log_capture.h"
#include "fms/route_state.h"
#include "fms/stored_routes.h"
#include "frame/driver_state.h"
#include "route_files_fixture.h"

namespace route_test {
namespace {

class RouteFiles : public RouteFilesTest {
protected:
    // An active route EGLL - DET - WILLO (airway L9, STAR tag) - ALESO (tag, no airway) - a
    // user point of the kind "OAWY" - a point of no kind - EGKK.
    void ActivateLondonRoute() {
        ModFlightPlan[0] = Leg("EGLL", 51.4775, -0.461389, "APT");
        ModFlightPlan[1] = Leg("DET", 51.304, 0.5973, "VOR");
        ModFlightPlan[1].freq = "117.30";
        ModFlightPlan[2] = Leg("WILLO", 50.985, -0.191667, "INT");
        ModFlightPlan[2].airway = "L9";
        ModFlightPlan[2].proc = "STAR";
        ModFlightPlan[3] = Leg("ALESO", 51.046944, 1.254167, "INT");
        ModFlightPlan[3].proc = "APPR";
        ModFlightPlan[4] = Leg("USR01", 51.123456, 0.654321, "OAWY");
        ModFlightPlan[5] = Leg("USR02", -33.5, -70.25, "");
        ModFlightPlan[6] = Leg("EGKK", 51.148056, -0.190278, "APT");
        mod_fpln_last = 6;
        fms_fpln_active = 2;
        ActivateRoute();
        ASSERT_EQ(fms_fpln_active, 3);
        ASSERT_EQ(fpln_last, 6);
    }
    struct Snapshot {
        std::vector<std::string> active, mod;
        int32_t state, stpos, fpln_last, mod_last, cruise;
        double fuel;
    };
    Snapshot Take() const {
        return {ActiveIdents(), ModIdents(),   fms_fpln_active,  stpos,
                fpln_last,      mod_fpln_last, route_cruise_alt, route_fuel};
    }
    void ExpectUnchanged(const Snapshot& s) const {
        EXPECT_EQ(ActiveIdents(), s.active);
        EXPECT_EQ(ModIdents(), s.mod);
        EXPECT_EQ(fms_fpln_active, s.state);
        EXPECT_EQ(stpos, s.stpos);
        EXPECT_EQ(fpln_last, s.fpln_last);
        EXPECT_EQ(mod_fpln_last, s.mod_last);
        EXPECT_EQ(route_cruise_alt, s.cruise);
        EXPECT_EQ(route_fuel, s.fuel);
    }
};

TEST_F(RouteFiles, SaveListFilterLoadGivesTheSavedRoute) {
    ActivateLondonRoute();
    std::vector<FlightPlanLeg> saved;
    for (int32_t i = 0; i <= fpln_last; ++i) saved.push_back(FlightPlan[i]);
    Write("OTHER.RTE", "[FlightPlan]\nEGKK 51.1 -0.19 APT\nEGLL 51.4 -0.46 APT\n");

    ASSERT_EQ(SaveRouteFile("EGLLEGKK.RTE"), RouteSaveResult::kSaved);
    // Saving names the kinds a file can carry in the active plan itself.
    EXPECT_EQ(FlightPlan[4].type, "WPT");
    EXPECT_EQ(FlightPlan[5].type, "WPT");
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
    const std::string text = Read("EGLLEGKK.RTE");
    EXPECT_EQ(text.substr(0, 38), "; ZVBae146 route, 7 legs\n[FlightPlan]\n");
    EXPECT_EQ(text.substr(text.size() - 15), "; end of route\n");
    EXPECT_NE(text.find("WILLO            50.98500  -0.19167  INT ---    L9      STAR\n"),
              std::string::npos)
        << text;

    ListStoredFlightPlans();
    ASSERT_EQ(stored_fpln_count, 3);  // both files and "NEW FPL"
    EXPECT_EQ(StoredFlightPlans(3).name, "NEW FPL");
    EXPECT_EQ(StoredFlightPlans(3).origin, "NEXT FPL");
    FilterStoredFlightPlans("EGLL");
    ASSERT_EQ(filtered_fpln_count, 1);
    const StoredFlightPlan& chosen = StoredFlightPlans(FilteredFlightPlans(1).source);
    EXPECT_EQ(chosen.name, "EGLLEGKK.RTE");
    EXPECT_EQ(chosen.dest, "EGKK");
    EXPECT_EQ(chosen.leg_last, 6);
    EXPECT_EQ(FilteredFlightPlans(1).dest, "EGKK");

    ASSERT_TRUE(LoadRouteFile(chosen.name.c_str()));
    ASSERT_EQ(mod_fpln_last, 6);
    for (int32_t i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const FlightPlanLeg& leg = ModFlightPlan[i];
        EXPECT_EQ(leg.ident, saved[i].ident);
        EXPECT_NEAR(leg.lat, saved[i].lat, 0.5e-5);
        EXPECT_NEAR(leg.lon, saved[i].lon, 0.5e-5);
        EXPECT_EQ(leg.type, i == 4 || i == 5 ? LegType("WPT") : saved[i].type);
        EXPECT_EQ(leg.freq, saved[i].freq);
        EXPECT_EQ(leg.airway, saved[i].airway);
        EXPECT_EQ(leg.alt, i == 6 ? 202.0 : kNoValue);  // the destination takes its elevation
        EXPECT_EQ(leg.crs, kCourseUnset);
    }
    EXPECT_EQ(ModFlightPlan[2].proc, "STAR");
    EXPECT_EQ(ModFlightPlan[3].proc, "APPR");  // a tag without an airway: on its own line
    // Over the active route the file is its modification: the active route is flown on.
    EXPECT_EQ(fpln_last, 6);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(stpos, 1);
    EXPECT_EQ(mod_stpos, 1);
    EXPECT_EQ(mod_saved_stpos, 1);
    EXPECT_EQ(origin_ident, "EGLL");
    EXPECT_EQ(DepAptId, "EGLL");
    EXPECT_EQ(TmpDepAptId, "EGLL");
    EXPECT_EQ(dest_ident, "EGKK");
    EXPECT_EQ(DestAptId, "EGKK");
    EXPECT_EQ(TmpStarId, kUnsetText);
    EXPECT_EQ(SidId, kUnsetText);
}

// A route file loaded while a route is active waits for EXEC: the active route keeps its legs, its
// leg, its airports and its cruise altitude; ERASE gives it back whole, EXEC flies the file's
// route from its first leg.
TEST_F(RouteFiles, ALoadOverTheActiveRouteWaitsForExecOrErase) {
    Write("EGKKEGLL.RTE",
          "CruiseAlt=25000\n[FlightPlan]\nEGKK 51.148056 -0.190278 APT\n"
          "WILLO 50.985 -0.191667 INT\nEGLL 51.4775 -0.461389 APT\n");
    for (const bool erase : {true, false}) {
        SCOPED_TRACE(erase ? "ERASE" : "EXEC");
        ActivateLondonRoute();
        const std::vector<std::string> active = route_test::ActiveIdents();
        stpos = 3;
        cruise_alt = 31000;
        DepAptId = "EGLL";
        DestAptId = "EGKK";
        ASSERT_TRUE(LoadRouteFile("EGKKEGLL.RTE"));
        EXPECT_EQ(fms_fpln_active, 4);
        EXPECT_EQ(route_test::ActiveIdents(), active);
        EXPECT_EQ(stpos, 3);
        EXPECT_EQ(cruise_alt, 31000);
        EXPECT_EQ(DepAptId, "EGLL");
        EXPECT_EQ(DestAptId, "EGKK");
        EXPECT_EQ(TmpDepAptId, "EGKK");
        EXPECT_EQ(TmpDestAptId, "EGLL");
        EXPECT_EQ(route_test::ModIdents(), (std::vector<std::string>{"EGKK", "WILLO", "EGLL"}));
        EXPECT_EQ(mod_saved_stpos, 1);  // the modified route is listed from its first leg
        if (erase) {
            CloseRouteModification();
            EXPECT_EQ(fms_fpln_active, 3);
            EXPECT_EQ(route_test::ActiveIdents(), active);
            EXPECT_EQ(route_test::ModIdents(), active);
            EXPECT_EQ(stpos, 3);
            EXPECT_EQ(DestAptId, "EGKK");
            // The file's cruise altitude went with it: a later EXEC keeps the route's own.
            EXPECT_EQ(route_cruise_alt, 0);
            InsertModLegWithDisco(5, route_test::Leg("DET", 51.304, 0.5973));
            ActivateRoute();
            EXPECT_EQ(cruise_alt, 31000);
            EXPECT_EQ(stpos, 3);
        } else {
            ActivateRoute();
            EXPECT_EQ(fms_fpln_active, 3);
            EXPECT_EQ(route_test::ActiveIdents(),
                      (std::vector<std::string>{"EGKK", "WILLO", "EGLL"}));
            EXPECT_EQ(stpos, 1);
            EXPECT_EQ(DepAptId, "EGKK");
            EXPECT_EQ(DestAptId, "EGLL");
            EXPECT_EQ(cruise_alt, 25000);
        }
        EXPECT_EQ(loaded_route_pending, 0);
    }
}

// A gap saved and read back is a gap again: its kind, no position, no frequency. The file carries
// it as a "WPT" at 0 N 0 E, as older files do, and the route keeps its own kind.
TEST_F(RouteFiles, AGapSavedComesBackAGap) {
    ModFlightPlan[0] = Leg("EGLL", 51.4775, -0.461389, "APT");
    ModFlightPlan[1] = Leg("DET", 51.304, 0.5973, "VOR");
    MakePlaceholderLeg(ModFlightPlan[2], kDiscoIdent);
    ModFlightPlan[3] = Leg("WILLO", 50.985, -0.191667, "INT");
    MakePlaceholderLeg(ModFlightPlan[4], kThenIdent);
    ModFlightPlan[4].type = kThenLegType;
    ModFlightPlan[4].airway = "L9";
    ModFlightPlan[5] = Leg("EGKK", 51.148056, -0.190278, "APT");
    mod_fpln_last = 5;
    fms_fpln_active = 2;
    ActivateRoute();
    ASSERT_EQ(fpln_last, 5);

    ASSERT_EQ(SaveRouteFile("GAP.RTE"), RouteSaveResult::kSaved);
    EXPECT_EQ(FlightPlan[2].type, "");
    EXPECT_EQ(FlightPlan[4].type, kThenLegType);
    const std::string text = Read("GAP.RTE");
    EXPECT_NE(text.find("\nDISCO            0.00000  0.00000  WPT ---"), std::string::npos) << text;

    // The file as written, and one of an older module, where the gap has a frequency and a place.
    Write("OLD.RTE",
          "[FlightPlan]\nEGLL 51.4775 -0.461389 APT\nDISCO 1.5 2.5 WPT 117.30\n"
          "WILLO 50.985 -0.191667 INT\nEGKK 51.148056 -0.190278 APT\n");
    for (const char* name : {"GAP.RTE", "OLD.RTE"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(LoadRouteFile(name));
        const int32_t gap = std::string(name) == "GAP.RTE" ? 2 : 1;
        const FlightPlanLeg& leg = ModFlightPlan[gap];
        EXPECT_EQ(leg.ident, kDiscoIdent);
        EXPECT_TRUE(leg.type.empty());
        EXPECT_TRUE(leg.freq.empty());
        EXPECT_FALSE(PositionOf(leg).has_value());
        EXPECT_EQ(leg.lat, 0.0);
        EXPECT_EQ(leg.lon, 0.0);
        EXPECT_EQ(ModFlightPlan[gap + 1].ident, "WILLO");
    }
    EXPECT_EQ(ModFlightPlan[4].ident, kThenIdent);
    EXPECT_EQ(ModFlightPlan[4].type, kThenLegType);
    EXPECT_EQ(ModFlightPlan[4].airway, "L9");
}

// A departure and an approach chosen on the GNS-XLS end the active route at runways (RW27L of
// EGLL, RW26L of EGKK). The stored route ends at the airports: the list names it by them, and
// loaded again it is the route between them, with the destination's data taken afresh.
TEST_F(RouteFiles, ARouteEndingAtRunwaysIsStoredBetweenItsAirports) {
    FlightPlan[0] = Leg("RW27L", 51.4650, -0.4340, "APT");
    FlightPlan[0].rwy = "27L";
    FlightPlan[1] = Leg("DET", 51.304, 0.5973, "VOR");
    FlightPlan[1].freq = "117.30";
    // The approach's own runway fix stays as it is: it is no end of the route.
    FlightPlan[2] = Leg("RW26L", 51.1500, -0.1700, "WPT");
    FlightPlan[2].airway = "ILS26L";
    FlightPlan[2].proc = "APPR";
    FlightPlan[3] = Leg("RW26L", 51.1500, -0.1700, "APT");
    FlightPlan[3].rwy = "26L";
    fpln_last = 3;
    DepAptId = "EGLL";
    DestAptId = "EGKK";

    ASSERT_EQ(SaveRouteFile("EGLLEGKK.RTE"), RouteSaveResult::kSaved);
    const std::string text = Read("EGLLEGKK.RTE");
    EXPECT_NE(text.find("[FlightPlan]\nEGLL             51.47750  -0.46139  APT ---"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nRW26L            51.15000  -0.17000  WPT ---    ILS26L  APPR\n"
                        "; ZVBae146 leg proc=APPR alt=-999.00 ias=-999.00 crs=-1.00 restr=0 "
                        "alt_qual=0 flyover=0\n"
                        "EGKK             51.14806  -0.19028  APT ---"),
              std::string::npos)
        << text;
    // The route flown keeps its runways.
    EXPECT_EQ(ActiveIdents(), (std::vector<std::string>{"RW27L", "DET", "RW26L", "RW26L"}));
    EXPECT_EQ(FlightPlan[0].lat, 51.4650);

    ListStoredFlightPlans();
    ASSERT_EQ(stored_fpln_count, 2);
    EXPECT_EQ(StoredFlightPlans(1).origin, "EGLL");
    EXPECT_EQ(StoredFlightPlans(1).dest, "EGKK");

    // Opened on another day: only the file knows the airports.
    DepAptId = kUnsetText;
    DestAptId = kUnsetText;
    ASSERT_TRUE(LoadRouteFile("EGLLEGKK.RTE"));
    EXPECT_EQ(ModIdents(), (std::vector<std::string>{"EGLL", "DET", "RW26L", "EGKK"}));
    EXPECT_EQ(DepAptId, "EGLL");
    EXPECT_EQ(DestAptId, "EGKK");
    EXPECT_EQ(origin_ident, "EGLL");
    EXPECT_EQ(dest_ident, "EGKK");
    EXPECT_EQ(TmpDestAptId, "EGKK");
    EXPECT_EQ(ModFlightPlan[3].alt, 202.0);  // the destination's elevation, from its airport data
}

// An end is written as the route has it where no airport of the route owns it as its runway.
TEST_F(RouteFiles, ARunwayEndOfNoRouteAirportIsStoredAsItIs) {
    const struct {
        const char* what;
        const char* airport;
        double lat, lon;
    } cases[] = {
        {"no origin named", "------", 51.4650, -0.4340},
        {"another airport named", "EGKK", 51.4650, -0.4340},
        {"far from the airport named", "EGLL", 47.4490, -122.3093},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlightPlan[0] = Leg("RW27L", c.lat, c.lon, "APT");
        FlightPlan[0].rwy = "27L";
        FlightPlan[1] = Leg("EGKK", 51.148056, -0.190278, "APT");
        fpln_last = 1;
        DepAptId = c.airport;
        DestAptId = "EGKK";
        ASSERT_EQ(SaveRouteFile("R.RTE"), RouteSaveResult::kSaved);
        char line[80];
        std::snprintf(line, sizeof line, "[FlightPlan]\nRW27L            %-2.5f  %-3.5f  APT",
                      c.lat, c.lon);
        EXPECT_NE(Read("R.RTE").find(line), std::string::npos) << Read("R.RTE");
    }
}

TEST_F(RouteFiles, AnEmptyActivePlanSavesTheHeaderOnly) {
    ASSERT_EQ(SaveRouteFile("EMPTY.RTE"), RouteSaveResult::kSaved);
    EXPECT_EQ(Read("EMPTY.RTE"), "; ZVBae146 route, 0 legs\n[FlightPlan]\n; end of route\n");
}

// The end line counts only in a file that opens with the writer's mark; what may follow it is
// blank lines and comments.
TEST_F(RouteFiles, TheEndLineOfAMarkedFile) {
    const std::string legs = "[FlightPlan]\nEGLL 51.4775 -0.461389 APT\nEGKK 51.148 -0.19 APT\n";
    const struct {
        std::string text;
        const char* why;  // null: loads
    } cases[] = {
        {"; ZVBae146 route\r\n" + legs + "; end of route\r\n\n; saved by hand\n", nullptr},
        {legs, nullptr},
        {"; a comment\n; ZVBae146 route\n" + legs, nullptr},
        {"; ZVBae146 route\n" + legs, "cut short (no end line)"},
        {"; ZVBae146 route\n" + legs + "; end of route\nDET 51.30 0.59 VOR\n",
         "a line after its end"},
        {"; ZVBae146 route\n" + legs + "; end of route",
         "cut short (its last line has no line break)"},
        // The number of legs the first line names, when it names one.
        {"; ZVBae146 route, 2 legs\n" + legs + "; end of route\n", nullptr},
        {"; ZVBae146 route, 3 legs\n" + legs + "; end of route\n",
         "not the number of legs its first line names"},
        {"; ZVBae146 route, 1 legs\n" + legs + "; end of route\n",
         "not the number of legs its first line names"},
        {"; ZVBae146 route, 2 legs\n" + legs, "cut short (no end line)"},
        {"; ZVBae146 route, two legs\n" + legs, nullptr},  // no mark: read as files made elsewhere
        // The header alone on its line.
        {"[FlightPlan] EGLL 51.4775 -0.461389 APT\nEGKK 51.148 -0.19 APT\n",
         "a [FlightPlan] line with more on it"},
        {"[FlightPlan]  \t\r\nEGLL 51.4775 -0.461389 APT\nEGKK 51.148 -0.19 APT\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ForgetRefusedRouteFiles();
        fms_fpln_active = 0;
        Write("R.RTE", c.text);
        zvtest::LogCapture log;
        EXPECT_EQ(LoadRouteFile("R.RTE"), c.why == nullptr);
        const std::vector<std::string> lines = log.Take();
        if (c.why) {
            EXPECT_EQ(lines, std::vector<std::string>{std::string("Route file R.RTE refused: ") +
                                                      c.why + "\n"});
        } else {
            EXPECT_EQ(ModIdents(), (std::vector<std::string>{"EGLL", "EGKK"}));
        }
    }
}

// One damaged byte anywhere in a saved route: a byte turned into a blank, a tab, a line break,
// a ";" or a letter. The file is refused, or it reads the route's number of legs: never a leg
// dropped without a word (a line break lost runs a leg onto the line before; a ";" makes it a
// comment).
TEST_F(RouteFiles, OneDamagedByteNeverDropsALegUnseen) {
    ActivateLondonRoute();
    ASSERT_EQ(SaveRouteFile("FULL.RTE"), RouteSaveResult::kSaved);
    const std::string text = Read("FULL.RTE");
    FlightPlanBuffer legs;
    int32_t damages = 0, refused = 0, other_count = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        for (const char byte : {' ', '\t', '\n', ';', 'X'}) {
            if (text[at] == byte) continue;
            std::string damaged = text;
            damaged[at] = byte;
            RouteFileContents contents;
            BeginRouteRead(contents, legs);
            ReadRouteText(contents, damaged);
            ++damages;
            if (contents.malformed) {
                ++refused;
            } else if (contents.last != fpln_last) {
                ++other_count;
                ADD_FAILURE() << "byte " << at << " made " << int(byte) << ": " << contents.last + 1
                              << " legs\n"
                              << damaged;
            }
        }
    }
    std::printf("%d damages of a saved route: %d refused, %d read another number of legs\n",
                damages, refused, other_count);
    EXPECT_EQ(other_count, 0);
}

// A leg the reader would not read back as written (an ident with a blank or a tab, an empty one,
// one the reader takes for a comment; the GPS uplink takes the host's idents as they come)
// refuses the save: nothing is written, the old file stays, and the log says why.
TEST_F(RouteFiles, LegsTheReaderCannotReadBackRefuseTheSave) {
    const struct {
        const char* ident;
        const char* airway;
        const char* why;  // null: saved
    } cases[] = {
        {"WILLO", "L9", nullptr},
        {"WIL LO", "L9", "a leg ident with a blank, a tab or a control character"},
        {"WIL\tLO", "L9", "a leg ident with a blank, a tab or a control character"},
        {"", "L9", "a leg without an ident"},
        {";WILLO", "L9", "a leg ident starting with \";\" (a comment to the reader)"},
        {"WILLO", "L 9", "a leg frequency, airway or procedure with a blank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ident);
        ActivateLondonRoute();
        FlightPlan[2].ident = c.ident;
        FlightPlan[2].airway = c.airway;
        Write("UPLINK.RTE", "old\n");
        zvtest::LogCapture log;
        const RouteSaveResult result = SaveRouteFile("UPLINK.RTE");
        const std::vector<std::string> lines = log.Take();
        if (!c.why) {
            EXPECT_EQ(result, RouteSaveResult::kSaved);
            EXPECT_TRUE(lines.empty());
            ASSERT_TRUE(LoadRouteFile("UPLINK.RTE"));
            EXPECT_EQ(ModFlightPlan[2].ident, c.ident);
            continue;
        }
        EXPECT_EQ(result, RouteSaveResult::kLegRefused);
        EXPECT_EQ(Read("UPLINK.RTE"), "old\n");
        EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
        EXPECT_EQ(lines, std::vector<std::string>{std::string("Route file UPLINK.RTE not saved: ") +
                                                  c.why + "\n"});
    }
}

TEST_F(RouteFiles, RouteStateAfterALoad) {
    struct Case {
        int32_t state_before;
        const char* cruise_line;
        int32_t state_after;
        int32_t stpos_after;  // 999: the active plan was emptied and nothing set it
    };
    // Over an active route (3, 4) the file is its modification whatever its cruise altitude: the
    // active route keeps its leg.
    const Case cases[] = {
        {0, "CruiseAlt=35000\n", 2, 1}, {0, "", 1, 1}, {0, "CruiseAlt 1000\n", 1, 1},
        {1, "cruisealt=1000\n", 2, 1},  {1, "", 1, 1}, {2, "CruiseAlt=35000\n", 2, 999},
        {2, "CruiseAlt=999\n", 1, 1},   {3, "", 4, 5}, {3, "CruiseAlt=35000\n", 4, 5},
        {4, "CruiseAlt=35000\n", 4, 5}, {4, "", 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state_before) + " " + c.cruise_line);
        Write("R.RTE", std::string(c.cruise_line) +
                           "[FlightPlan]\nEGLL 51.4775 -0.461389 APT\nEGKK 51.148 -0.19 APT\n");
        fms_fpln_active = c.state_before;
        stpos = 5;
        ASSERT_TRUE(LoadRouteFile("r.rte"));
        EXPECT_EQ(fms_fpln_active, c.state_after);
        EXPECT_EQ(stpos, c.stpos_after);
    }
}

TEST_F(RouteFiles, KeyLinesSetTheRouteValues) {
    Write("FUEL.RTE",
          "; company route\nTripFuel=5000\nresvfuel 2000\n[FlightPlan]\n"
          "EGLL 51.4775 -0.461389 APT\nTripFuel 51.0 0.0 WPT\nEGKK 51.148 -0.19 APT\n");
    ASSERT_TRUE(LoadRouteFile("FUEL.RTE"));
    // A leg line whose ident is a key acts as both.
    EXPECT_EQ(route_fuel, 7051.0);
    EXPECT_EQ(route_resv_fuel, 2000.0);
    EXPECT_EQ(route_cruise_alt, 0);
    EXPECT_EQ(mod_fpln_last, 2);
    EXPECT_EQ(ModFlightPlan[1].ident, "TripFuel");

    Write("FUEL.RTE",
          "TripFuel=5000\nResvFuel=2000\nFuel=9000\n[FlightPlan]\nEGLL 51.4775 -0.461389 APT\n"
          "EGKK 51.148 -0.19 APT\nCruiseAlt=12000\n");
    ASSERT_TRUE(LoadRouteFile("FUEL.RTE"));
    EXPECT_EQ(route_fuel, 9000.0);
    EXPECT_EQ(route_cruise_alt, 12000);
    EXPECT_EQ(mod_fpln_last, 1);  // a key line inside the section is no leg
}

// The stored-route list offers a file exactly when the loader takes it.
TEST_F(RouteFiles, AFileIsListedExactlyWhenItLoads) {
    const std::string legs = "EGLL 51.4775 -0.461389 APT\nEGKK 51.148 -0.19 APT\n";
    struct Case {
        const char* what;
        std::string text;
        bool loads;
    };
    const Case cases[] = {
        {"key lines inside the section", "[FlightPlan]\n" + legs + "CruiseAlt=12000\nFuel 9000\n",
         true},
        {"a key line between the legs",
         "[FlightPlan]\nEGLL 51.4775 -0.461389 APT\nResvFuel=2000\nEGKK 51.148 -0.19 APT\n", true},
        // One line is one line, whatever its length: a long comment is a comment, and words past
        // a leg's fields are passed over as on a short line.
        {"a leg line longer than the key lines' piece",
         "[FlightPlan]\nEGLL 51.4775 -0.461389 APT --- L9 SID" + std::string(140, ' ') +
             "more words\nEGKK 51.148 -0.19 APT\n",
         true},
        {"a long comment", "; " + std::string(300, 'c') + " more\n[FlightPlan]\n" + legs, true},
        {"a comment longer than the most of a line kept",
         "; " + std::string(10000, 'c') + " more\n[FlightPlan]\n" + legs, true},
        {"a NUL byte past the most of a line kept",
         "; " + std::string(5000, 'c') + std::string(1, '\0') + "\n[FlightPlan]\n" + legs, false},
        {"fuel figures whose sum no number can hold",
         "TripFuel=1e308\nTripFuel=1e308\n[FlightPlan]\n" + legs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        Write("ROUTE.RTE", c.text);
        ListStoredFlightPlans();
        EXPECT_EQ(stored_fpln_count, c.loads ? 2 : 1);
        EXPECT_EQ(LoadRouteFile("ROUTE.RTE"), c.loads);
    }
}

TEST_F(RouteFiles, LegsWithoutFrequencyTakeTheNavaids) {
    Write("NAV.RTE",
          "[FlightPlan]\nEGLL 51.4775 -0.461389 APT ---\nDET 51.30 0.59 VOR ---\n"
          "DET 51.30 0.59 INT\nEPM 51.31 -0.37 NDB\nEPM 51.31 -0.37 INT\nDET 50.9 0.5 VOR\n"
          "EGKK 51.148 -0.19 APT\n");
    ASSERT_TRUE(LoadRouteFile("NAV.RTE"));
    ASSERT_EQ(mod_fpln_last, 6);
    EXPECT_EQ(ModFlightPlan[1].type, "VOR");
    EXPECT_EQ(ModFlightPlan[1].freq, "117.30");
    EXPECT_EQ(ModFlightPlan[2].type, "VOR");  // an intersection of a VOR's ident is the VOR
    EXPECT_EQ(ModFlightPlan[3].type, "NDB");
    EXPECT_EQ(ModFlightPlan[3].freq, "316");
    EXPECT_EQ(ModFlightPlan[4].type, "INT");  // "INT" looks for a VOR only
    EXPECT_TRUE(ModFlightPlan[4].freq.empty());
    EXPECT_TRUE(ModFlightPlan[5].freq.empty());  // another whole degree of latitude
    EXPECT_TRUE(ModFlightPlan[0].freq.empty());
}

// A route of as many legs as the plan holds loads whole, key lines after it included; one leg
// more and the file is refused whole (cut, it would lose its destination unseen), by the loader
// and the listing alike, with one line in the log.
TEST_F(RouteFiles, AFileLongerThanTheRouteIsRefusedWithALogLine) {
    const auto route_of = [](int32_t legs) {
        std::string text = "[FlightPlan]\nEGLL 51.4775 -0.461389 APT\n";
        for (int32_t i = 1; i < legs - 1; ++i) text += "P" + std::to_string(i) + " 51.0 0.0 WPT\n";
        return text + "EGKK 51.148056 -0.190278 APT\nCruiseAlt=35000\n";
    };
    Write("FULL.RTE", route_of(201));
    ASSERT_TRUE(LoadRouteFile("FULL.RTE"));
    EXPECT_EQ(mod_fpln_last, 200);
    EXPECT_EQ(ModFlightPlan[200].ident, "EGKK");
    EXPECT_EQ(route_cruise_alt, 35000);
    std::filesystem::remove(Folder() / "FULL.RTE");

    ActivateLondonRoute();
    const Snapshot before = Take();
    zvtest::LogCapture log;
    for (const int32_t legs : {202, 100002}) {
        SCOPED_TRACE(legs);
        Write("LONG.RTE", route_of(legs));
        EXPECT_FALSE(LoadRouteFile("LONG.RTE"));
        ExpectUnchanged(before);
    }
    ListStoredFlightPlans();
    EXPECT_EQ(stored_fpln_count, 1);  // only "NEW FPL"
    EXPECT_EQ(log.Take(),
              std::vector<std::string>{"Route file LONG.RTE refused: more than 201 legs\n"});
}

// Each route file the listing leaves out is named in the log with the reason, once however often
// the list is built; the scratch route and files of other kinds are no routes and go unnamed.
TEST_F(RouteFiles, TheListingNamesEachFileItLeavesOutOnce) {
    const std::string legs = "EGLL 51.4775 -0.461389 APT\nEGKK 51.148 -0.19 APT\n";
    const std::string kv_plan =
        "[flightplan]\ndestination_id=KPDX, N45* 35.32', W122* 35.85', +000031.00\n"
        "waypoint.0=KSEA, A, N47* 26.95', W122* 18.57', +000433.00,\n";
    // A name one character too long: the reason says how long it is.
    const std::string long_name = std::string(65, 'L') + ".PLN";
    const struct {
        const char* name;
        std::string text;
        const char* why;  // null: listed
    } cases[] = {
        {long_name.c_str(), "[FlightPlan]\n" + legs,
         "a name of 69 characters, over the 68 a route file's name may have"},
        {"GOOD.RTE", "[FlightPlan]\n" + legs, nullptr},
        {"CUT.RTE", "[FlightPlan]\n" + legs.substr(0, legs.size() - 1),
         "cut short (its last line has no line break)"},
        {"ZERO.RTE", "[FlightPlan]\nEGLL 51.4775 -0.461389 APT\n" + std::string("\0", 1) + "\n",
         "a line holds a NUL byte"},
        {"EMPTY.RTE", "[FlightPlan]\n", "no leg"},
        {"ORIGIN.RTE", "[FlightPlan]\nEGLL 51.4775 -0.461389 APT\n", "one leg, no destination"},
        {"NOHEADER.RTE", legs, "no [FlightPlan] line"},
        {"WORDS.RTE", "[FlightPlan]\nEGLL north west APT\n", "a line that is no leg of a route"},
        {"LETTER.RTE", "[FlightPlan]\nEGLL N51.4775 -0.461389 APT\nEGKK 51.148 -0.19 APT\n",
         "a line that is no leg of a route"},
        {"COM1.RTE", "[FlightPlan]\n" + legs, "a name no route file may carry"},
        {"BLANKS.PLN",
         "[flightplan]\nwaypoint.0=KS EA, A, N47* 26.95', W122* 18.57', +000433.00,\n"
         "waypoint.1=KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\n",
         "a waypoint ident a route cannot carry (blanks, or too long)"},
        {"ONELINE.PLN", "waypoint.0=KSEA, A, N47* 26.95', W122* 18.57', +000433.00,\n",
         "fewer than two waypoints"},
        {"SHORT.PLN", kv_plan + "waypoint.1=SEA, V, N47* 26.12', W122* 18.58', +000000.00,\n",
         "its last waypoint is not its destination"},
        // A file of several faults is named for the first one found.
        {"TWICE.PLN",
         "[flightplan]\nwaypoint.0=KS EA, A, N47* 26.95', W122* 18.57', +000433.00,\n"
         "waypoint.2=KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\n",
         "a waypoint ident a route cannot carry (blanks, or too long)"},
        {"NULLATER.PLN",
         "[flightplan]\nwaypoint.0=KS EA, A, N47* 26.95', W122* 18.57', +000433.00,\n" +
             std::string("\0", 1) +
             "\nwaypoint.1=KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\n",
         "a waypoint ident a route cannot carry (blanks, or too long)"},
        {"NULFIRST.PLN",
         "[flightplan]\n" + std::string("\0", 1) +
             "\nwaypoint.0=KS EA, A, N47* 26.95', W122* 18.57', +000433.00,\n"
             "waypoint.1=KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\n",
         "a line holds a NUL byte"},
        {"NOTES.TXT", "[FlightPlan]\n", nullptr},
        {"temp.rte", "[FlightPlan]\n", nullptr},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        Write(c.name, c.text);
        if (c.why)
            expected.push_back(std::string("Route file ") + c.name + " refused: " + c.why + "\n");
    }
    // A route name on a folder: it opens, and the first read fails, before anything of a route
    // was seen.
    for (const char* name : {"FOLDER.RTE", "FOLDER.PLN"}) {
        std::filesystem::create_directory(Folder() / name);
        expected.push_back(std::string("Route file ") + name + " refused: a read error\n");
    }
    zvtest::LogCapture log;
    ListStoredFlightPlans();
    ListStoredFlightPlans();
    EXPECT_EQ(stored_fpln_count, 2);  // GOOD.RTE and "NEW FPL"
    std::vector<std::string> lines = log.Take();
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

// What a killed save left ("NAME.RTE.~PID-N.tmp", the import's "temp.rte.~PID-N.tmp", and
// "NAME.RTE.tmp" of earlier versions) goes when the folder is listed; nothing else does.
TEST_F(RouteFiles, ListingRemovesTheScratchFilesOfKilledSaves) {
    const std::string route = "[FlightPlan]\nEGLL 51.4775 -0.461389 APT\nEGKK 51.148 -0.19 APT\n";
    for (const char* name : {"KEPT.RTE", "KILLED.RTE.tmp", "lower.rte.TMP", "temp.rte.tmp",
                             "PLAN.PLN.tmp", "NOTES.tmp", "KEPT.RTE.tmp.txt", "COM1.RTE.tmp",
                             "TWO.RTE.~4321-17.tmp", "temp.rte.~9-1.tmp", "NOTES.~1-2.tmp"}) {
        Write(name, route);
    }
    ListStoredFlightPlans();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"COM1.RTE.tmp", "KEPT.RTE", "KEPT.RTE.tmp.txt",
                                              "NOTES.tmp", "NOTES.~1-2.tmp", "PLAN.PLN.tmp"}));
    EXPECT_EQ(stored_fpln_count, 2);
}

// An origin alone is no route: the listing leaves it out, and loading it changes nothing.
TEST_F(RouteFiles, AnOriginAloneIsRefused) {
    Write("ONE.RTE", "[FlightPlan]\nEGLL 51.4775 -0.461389 APT\n");
    ActivateLondonRoute();
    const Snapshot before = Take();
    origin_ident = kUnsetText;
    EXPECT_FALSE(LoadRouteFile("ONE.RTE"));
    ExpectUnchanged(before);
    EXPECT_EQ(origin_ident, kUnsetText);
    EXPECT_FALSE(LoadRoutePreview("ONE.RTE"));
    ListStoredFlightPlans();
    EXPECT_EQ(stored_fpln_count, 1);
}

TEST_F(RouteFiles, DestinationIdentStaysOnTheStoredPlansPageWithAPendingChange) {
    ActivateLondonRoute();
    DestAptId = "EGLL";
    gnlu_page = 1;
    Write("R.RTE", "CruiseAlt=30000\n[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n");
    ASSERT_TRUE(LoadRouteFile("R.RTE"));
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(dest_ident, "EGKK");
    EXPECT_EQ(TmpDestAptId, "EGKK");
    EXPECT_EQ(DestAptId, "EGLL");  // the active route's until EXEC, not set from the file
}

TEST_F(RouteFiles, NextFplEmptiesTheModifiablePlanOnly) {
    ActivateLondonRoute();
    route_cruise_alt = 31000;
    ASSERT_TRUE(LoadRouteFile("NEXT FPL"));
    EXPECT_EQ(mod_fpln_last, -1);
    EXPECT_EQ(ModFlightPlan[0].ident, "******");
    EXPECT_EQ(ModFlightPlan[0].crs, kCourseUnset);
    EXPECT_TRUE(ModFlightPlan[1].ident.empty());
    EXPECT_TRUE(ModFlightPlan[2].type.empty());
    EXPECT_EQ(mod_stpos, 0);
    EXPECT_EQ(route_cruise_alt, 0);
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(fpln_last, 6);
    // The same words in lower case name a file, and a name with a blank is none.
    EXPECT_FALSE(LoadRouteFile("next fpl"));
}

TEST_F(RouteFiles, AFileThatDoesNotOpenChangesNothing) {
    ActivateLondonRoute();
    route_cruise_alt = 25000;
    route_fuel = 8000.0;
    const Snapshot before = Take();
    EXPECT_FALSE(LoadRouteFile("MISSING.RTE"));
    ExpectUnchanged(before);
}

TEST_F(RouteFiles, MalformedFilesAreRefusedWhole) {
    const char* const bodies[] = {
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET north 0.59 VOR\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 95.0 0.59 VOR\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 180.5 VOR\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nABCDEFGHIJKL 51.3 0.59 INT\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VORTAC\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VOR 117.300000\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VOR --- AN-AIRWAY-NAME-TOO-LONG-X\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VOR --- L9 PROCEDURETAG\n",
        "[FlightPlan]\nEGLL 1e5 -0.46 APT\n",
        "[FlightPlan]\nEGLL nan inf APT\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nTripFuel 1e308\nTripFuel=1e308\n",
        // Not whole: the section line or the last line end missing, a kind cut.
        "EGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 A\n",
        "[FlightPlan]\rEGLL 51.4 -0.46 APT\rEGKK 51.1 -0.19 APT\r",
        // The section without a leg: nothing to load.
        "[FlightPlan]\n",
        "[FlightPlan]\n; a comment\nCruiseAlt=24000\n",
        // Key values the keys cannot mean.
        "[FlightPlan]\nFuel=-1e308\nEGLL 51.4 -0.46 APT\n",
        "[FlightPlan]\nCruiseAlt=-24000\nEGLL 51.4 -0.46 APT\n",
        "[FlightPlan]\nCruiseAlt=FL240\nEGLL 51.4 -0.46 APT\n",
        "[FlightPlan]\nResvFuel=2e6\nEGLL 51.4 -0.46 APT\n",
        // A procedure line without its leg, or with a value no leg holds.
        "; ZVBae146 leg proc=SID\n[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n",
        "[FlightPlan]\n; ZVBae146 leg proc=SID\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VOR\n; ZVBae146 leg proc=SID alt=high\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VOR\n; ZVBae146 leg proc=\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VOR\n; ZVBae146 leg proc=SID 3000\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VOR\n; ZVBae146 leg proc=PROCEDURETAG\n",
        "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VOR\n; ZVBae146 leg restr=1.5e\n",
    };
    ActivateLondonRoute();
    route_fuel = 3000.0;
    const Snapshot before = Take();
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        Write("BAD.RTE", std::string("Fuel=100\nCruiseAlt=20000\n") + body);
        EXPECT_FALSE(LoadRouteFile("BAD.RTE"));
        ExpectUnchanged(before);
        preview_fpln_last = 3;
        EXPECT_FALSE(LoadRoutePreview("BAD.RTE"));
        EXPECT_EQ(preview_fpln_last, -1);
    }
}

// A procedure's legs keep their tags and restrictions through a save and a load (the tag of a
// leg without an airway too), on comment lines that a reader knowing none of them skips: the file
// without them is the leg lines alone, read as before.
TEST_F(RouteFiles, ProcedureLegsKeepTheirRestrictionsAndTags) {
    ActivateLondonRoute();
    struct Restrictions {
        const char* proc;
        double alt, ias, crs;
        int32_t restr, alt_qual, flyover;
        const char* fix_role;
    };
    const Restrictions legs[] = {
        {"SID", 3000.0, kNoValue, kCourseUnset, 1, 0, 1, ""},           // DET: no airway
        {"STAR", 6000.0, 250.0, kCourseUnset, 1, 2, 0, ""},             // WILLO via L9
        {"APPR", 2500.0, 190.0, 123.5, 3, 1, 0, "IAF"},                 // ALESO
        {"SIDSTARAPPR", kNoValue, kNoValue, kNoValue, 0, 0, 0, "FAF"},  // USR01
    };
    for (int32_t n = 0; n < 4; ++n) {
        FlightPlanLeg& leg = FlightPlan[n + 1];
        leg.proc = legs[n].proc;
        leg.alt = legs[n].alt;
        leg.ias = legs[n].ias;
        leg.crs = legs[n].crs;
        leg.restr = legs[n].restr;
        leg.alt_qual = legs[n].alt_qual;
        leg.flyover = legs[n].flyover;
        leg.fix_role = legs[n].fix_role;
    }
    ASSERT_EQ(SaveRouteFile("PROC.RTE"), RouteSaveResult::kSaved);
    const std::string text = Read("PROC.RTE");
    EXPECT_NE(text.find("DET              51.30400  0.59730  VOR 117.30         \n"
                        "; ZVBae146 leg proc=SID alt=3000.00 ias=-999.00 crs=-1.00 restr=1 "
                        "alt_qual=0 flyover=1\n"),
              std::string::npos)
        << text;
    ASSERT_TRUE(LoadRouteFile("PROC.RTE"));
    for (int32_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(legs[n].proc);
        const FlightPlanLeg& leg = ModFlightPlan[n + 1];
        EXPECT_EQ(leg.proc, legs[n].proc);
        EXPECT_EQ(leg.alt, legs[n].alt);
        EXPECT_EQ(leg.ias, legs[n].ias);
        EXPECT_EQ(leg.crs, legs[n].crs);
        EXPECT_EQ(leg.restr, legs[n].restr);
        EXPECT_EQ(leg.alt_qual, legs[n].alt_qual);
        EXPECT_EQ(leg.flyover, legs[n].flyover);
        EXPECT_EQ(leg.fix_role, legs[n].fix_role);
    }
    // Legs of no procedure carry no such line.
    EXPECT_EQ(ModFlightPlan[5].proc, "");
    EXPECT_EQ(ModFlightPlan[5].alt, kNoValue);

    // Without the procedure lines, and without the mark that counts the legs (as an older writer
    // wrote it), the same legs load, as they did before.
    std::string bare;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at) + 1;
        if (text.compare(at, 14, "; ZVBae146 leg") != 0) bare += text.substr(at, end - at);
        at = end;
    }
    Write("BARE.RTE", bare);
    ASSERT_TRUE(LoadRouteFile("BARE.RTE"));
    EXPECT_EQ(ModIdents(), ActiveIdents());
    EXPECT_EQ(ModFlightPlan[1].proc, "");
    EXPECT_EQ(ModFlightPlan[2].proc, "STAR");
    EXPECT_EQ(ModFlightPlan[1].alt, kNoValue);
}

// A procedure line passes over a key it does not know (a later writer's), and a number beyond
// what its field holds leaves the field without a value.
TEST_F(RouteFiles, AProcedureLineTakesWhatItKnows) {
    Write("LATER.RTE",
          "[FlightPlan]\nEGLL 51.4 -0.46 APT\nDET 51.3 0.59 VOR\n"
          "; ZVBae146 leg proc=SID alt=99999 ias=250 restr=7 alt_qual=1 turn=LEFT\n"
          "EGKK 51.1 -0.19 APT\n");
    ASSERT_TRUE(LoadRouteFile("LATER.RTE"));
    const FlightPlanLeg& leg = ModFlightPlan[1];
    EXPECT_EQ(leg.proc, "SID");
    EXPECT_EQ(leg.alt, kNoValue);
    EXPECT_EQ(leg.ias, 250.0);
    EXPECT_EQ(leg.restr, 0);
    EXPECT_EQ(leg.alt_qual, 1);
}

// Bodies holding NUL bytes: the test writes them with their length.
TEST_F(RouteFiles, NulBytesInAnyLineRefuseTheFile) {
    ActivateLondonRoute();
    const Snapshot before = Take();
    for (const std::string& body :
         {std::string("[FlightPlan]\nEGLL 51.4 -0.46 APT\n\0EGKK 51.1 -0.19 APT\n", 54),
          std::string("[FlightPlan]\nEGLL 51.4 -0.46 APT\0 x\nEGKK 51.1 -0.19 APT\n", 56),
          std::string("[FlightPlan]\0\nEGLL 51.4 -0.46 APT\n", 34),
          std::string("\xFF\xFE[\0F\0l\0i\0g\0h\0t\0P\0l\0a\0n\0]\0\n\0", 28)}) {
        SCOPED_TRACE(body.size());
        Write("NUL.RTE", body);
        EXPECT_FALSE(LoadRouteFile("NUL.RTE"));
        ExpectUnchanged(before);
    }
}

TEST_F(RouteFiles, AUtf8ByteOrderMarkIsSkipped) {
    Write("BOM.RTE", "\xEF\xBB\xBF[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n");
    ASSERT_TRUE(LoadRouteFile("BOM.RTE"));
    EXPECT_EQ(ModIdents(), (std::vector<std::string>{"EGLL", "EGKK"}));
}

// Every prefix of a saved route, cut at any byte (key lines added to it included), is refused
// with nothing changed, by the loader and the listing alike: a cut just after a line end would
// otherwise load as a shorter route, its destination lost.
TEST_F(RouteFiles, EveryPrefixOfASavedFileIsRefused) {
    ActivateLondonRoute();
    ASSERT_EQ(SaveRouteFile("FULL.RTE"), RouteSaveResult::kSaved);
    std::string text = Read("FULL.RTE");
    text.insert(text.find('\n') + 1, "CruiseAlt=24000\nFuel=12345.5\n");
    std::filesystem::remove(Folder() / "FULL.RTE");
    const Snapshot before = Take();
    for (size_t cut = 0; cut < text.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        Write("CUT.RTE", text.substr(0, cut));
        EXPECT_FALSE(LoadRouteFile("CUT.RTE"));
        ExpectUnchanged(before);
        ListStoredFlightPlans();
        EXPECT_EQ(stored_fpln_count, 1);  // "NEW FPL" alone
    }
    Write("CUT.RTE", text);
    ListStoredFlightPlans();
    EXPECT_EQ(stored_fpln_count, 2);
    ASSERT_TRUE(LoadRouteFile("CUT.RTE"));
    EXPECT_EQ(ModIdents(), before.active);
    EXPECT_EQ(route_cruise_alt, 24000);
}

TEST_F(RouteFiles, TheImportsScratchNameIsNoSaveName) {
    ActivateLondonRoute();
    Write("temp.rte", "[FlightPlan]\nEGLL 51.4 -0.46 APT\n");
    for (const char* name : {"TEMP.RTE", "temp.rte", "Temp.Rte"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsRouteSaveName(name));
        EXPECT_EQ(SaveRouteFile(name), RouteSaveResult::kNameRefused);
    }
    EXPECT_EQ(Read("temp.rte"), "[FlightPlan]\nEGLL 51.4 -0.46 APT\n");
    EXPECT_TRUE(IsRouteSaveName("TEMP2.RTE"));
}

// A save writes a scratch file of its own: what a killed save left (here a link to another
// route, under the name earlier versions used) is not written through, and the listing removes it.
TEST_F(RouteFiles, AStaleScratchFileIsNeitherWrittenThroughNorKept) {
    Write("OTHER.RTE", "[FlightPlan]\nEGKK 51.1 -0.19 APT\n");
    std::filesystem::create_symlink(Folder() / "OTHER.RTE", Folder() / "MINE.RTE.tmp");
    ActivateLondonRoute();
    ASSERT_EQ(SaveRouteFile("MINE.RTE"), RouteSaveResult::kSaved);
    EXPECT_EQ(Read("OTHER.RTE"), "[FlightPlan]\nEGKK 51.1 -0.19 APT\n");
    EXPECT_FALSE(std::filesystem::is_symlink(Folder() / "MINE.RTE"));
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{"MINE.RTE.tmp"});
    ListStoredFlightPlans();
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
    EXPECT_TRUE(LoadRouteFile("MINE.RTE"));
    EXPECT_EQ(mod_fpln_last, 6);
}

TEST_F(RouteFiles, RouteNames) {
    const std::string long_base(kRouteBaseNameMax, 'A');
    struct Case {
        std::string name;
        bool save, read;
    };
    const Case cases[] = {
        {"KPHXKLAX_D41.RTE", true, true},
        {"route-2.rte", true, true},
        {long_base + ".RTE", true, true},
        {long_base + "A.RTE", false, false},
        {"SEATAC.PLN", false, true},
        {"seatac.pln", false, true},
        {".RTE", false, false},
        {"", false, false},
        {"RTE", false, false},
        {"..\\..\\WINDOWS\\X.RTE", false, false},
        {"../x.RTE", false, false},
        {"..RTE", false, false},
        {"a/b.RTE", false, false},
        {"C:X.RTE", false, false},
        {"A B.RTE", true, true},
        {"A.B.RTE", true, true},
        {"Seattle to Portland.PLN", false, true},
        {"A.PLN.RTE", true, true},
        {"X.RTE.", false, false},
        {"X .RTE", true, true},
        {"A\tB.RTE", false, false},
        {"A?.RTE", false, false},
        {"CON .RTE", false, false},
        {"Nul.old.RTE", false, false},
        {"CON.RTE", false, false},
        {"nul.rte", false, false},
        {"Com1.RTE", false, false},
        {"LPT9.RTE", false, false},
        {"CONIN$.RTE", false, false},
        {"clock$.pln", false, false},
        {"COM10.RTE", true, true},
        {"CONSOLE.RTE", true, true},
        {"X.RTE.TXT", false, false},
        {"X.TXT", false, false},
        {std::string("X\0Y.RTE", 7), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsRouteSaveName(c.name), c.save);
        EXPECT_EQ(IsRouteFileName(c.name), c.read);
    }
}

TEST_F(RouteFiles, RefusedNamesWriteNothing) {
    ActivateLondonRoute();
    for (const char* name : {"../ESCAPE.RTE", "..\\ESCAPE.RTE", "CON.RTE", "X.PLN", "", "A B"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SaveRouteFile(name), RouteSaveResult::kNameRefused);
    }
    EXPECT_EQ(SaveRouteFile(nullptr), RouteSaveResult::kNameRefused);
    EXPECT_FALSE(std::filesystem::exists(Folder().parent_path() / "ESCAPE.RTE"));
    EXPECT_TRUE(std::filesystem::is_empty(Folder()));
    EXPECT_EQ(FlightPlan[4].type, "OAWY");  // a refused save changes no leg
    EXPECT_FALSE(LoadRouteFile("../Navdata/navs.txt"));
}

TEST_F(RouteFiles, AFailedSaveIsReportedAndKeepsTheOldFile) {
    ActivateLondonRoute();
    // A folder where the file should go: the move over it fails.
    std::filesystem::create_directories(Folder() / "BLOCKED.RTE" / "inside");
    zvtest::LogCapture log;
    EXPECT_EQ(SaveRouteFile("BLOCKED.RTE"), RouteSaveResult::kWriteFailed);
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "BLOCKED.RTE"));

    // No route folder at all (a fresh installation): the log names the folder to make.
    std::filesystem::remove_all(Folder());
    EXPECT_EQ(SaveRouteFile("NOWHERE.RTE"), RouteSaveResult::kWriteFailed);
    const std::string folder = std::string(sim_root_folder) + kRouteFolder;
    const std::vector<std::string> lines = log.Take();
    const std::vector<std::string> want = {"Route file BLOCKED.RTE not saved: writing it failed\n",
                                           "Route file NOWHERE.RTE not saved: its folder " +
                                               folder.substr(0, folder.size() - 1) +
                                               " does not exist\n"};
    EXPECT_EQ(lines, want);
}

// The disk fills part-way through a save: the save says so and the old route stays whole. A
// short route fails at the close, with its last bytes; a long one on a leg's line, in the middle.
TEST_F(RouteFiles, AWriteThatFailsPartWayIsReportedAndKeepsTheOldFile) {
    const std::string old = "[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n";
    const struct {
        int32_t last;  // 0: the London route
        size_t room;
    } cases[] = {{0, 40}, {80, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        Write("PARTWAY.RTE", old);
        if (c.last == 0)
            ActivateLondonRoute();
        else
            ActiveRoute(c.last);
        {
            const zvtest::FileSizeCap cap(c.room);
            EXPECT_EQ(SaveRouteFile("PARTWAY.RTE"), RouteSaveResult::kWriteFailed);
        }
        EXPECT_EQ(Read("PARTWAY.RTE"), old);
        EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
    }
}

TEST_F(RouteFiles, SavingReplacesTheOldFileWhole) {
    Write("OLD.RTE", std::string(5000, ';') + "\n");
    ActivateLondonRoute();
    ASSERT_EQ(SaveRouteFile("old.RTE"), RouteSaveResult::kSaved);
    const std::string text = Read("OLD.RTE");
    EXPECT_EQ(text.find(";;"), std::string::npos);
    EXPECT_EQ(text.substr(0, 38), "; ZVBae146 route, 7 legs\n[FlightPlan]\n");
    EXPECT_EQ(text.substr(text.size() - 15), "; end of route\n");
}

TEST_F(RouteFiles, TheListingSkipsScratchRoutesAndUnusableFiles) {
    const std::string route = "[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n";
    Write("temp.rte", route);
    Write("TEMP.RTE", route);
    Write("Temp.Rte", route);
    Write("route.rte", route);
    Write("ROUTE.Rte", route);
    Write("NOTES.TXT", route);
    Write("ORIGIN.RTE", "[FlightPlan]\nEGLL 51.4 -0.46 APT\n");
    Write("BROKEN.RTE", "[FlightPlan]\nEGLL 51.4 x APT\nEGKK 51.1 -0.19 APT\n");
    gnsxls_fpl_list_first = 0;
    ListStoredFlightPlans();
    std::vector<std::string> names;
    for (int32_t i = 1; i <= stored_fpln_count; ++i)
        names.emplace_back(StoredFlightPlans(i).name.c_str());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"NEW FPL", "ROUTE.Rte", "route.rte"}));
    EXPECT_EQ(StoredFlightPlans(stored_fpln_count).name, "NEW FPL");
    EXPECT_EQ(gnsxls_fpl_list_first, 1);
    EXPECT_EQ(filtered_fpln_count, 3);

    FilterStoredFlightPlans("EGKK");
    EXPECT_EQ(filtered_fpln_count, 0);
    EXPECT_EQ(gnsxls_fpl_list_subpage_count, 1);  // kept from the listing
}

TEST_F(RouteFiles, NamesWithBlanksAndDotsAreListedAndLoaded) {
    Write("MY ROUTE.RTE", "[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n");
    Write("EGLL.LFPG.RTE", "[FlightPlan]\nEGLL 51.4 -0.46 APT\nLFPG 49.0 2.55 APT\n");
    // A route whose name holds ".PLN" is no simulator plan: it is read, not imported.
    Write("OLD.PLN.RTE", "[FlightPlan]\nEGLL 51.4 -0.46 APT\nEHAM 52.3 4.76 APT\n");
    ListStoredFlightPlans();
    std::vector<std::string> names;
    for (int32_t i = 1; i < stored_fpln_count; ++i) {
        names.emplace_back(StoredFlightPlans(i).name.c_str());
        EXPECT_TRUE(LoadRouteFile(StoredFlightPlans(i).name.c_str())) << names.back();
        EXPECT_EQ(ModFlightPlan[mod_fpln_last].ident, StoredFlightPlans(i).dest) << names.back();
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"EGLL.LFPG.RTE", "MY ROUTE.RTE", "OLD.PLN.RTE"}));
    EXPECT_FALSE(Exists("temp.rte"));
}

TEST_F(RouteFiles, EightEntriesToASubPage) {
    const std::string route = "[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n";
    struct Case {
        int32_t files, entries, subpages;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{9, 10, 2}, Case{16, 17, 3}}) {
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        for (int32_t i = 0; i < c.files; ++i) Write("R" + std::to_string(i) + ".RTE", route);
        ListStoredFlightPlans();
        EXPECT_EQ(stored_fpln_count, c.entries);
        EXPECT_EQ(filtered_fpln_count, c.entries);
        EXPECT_EQ(gnsxls_fpl_list_subpage_count, c.subpages);
        for (int32_t i = 1; i <= filtered_fpln_count; ++i)
            EXPECT_EQ(FilteredFlightPlans(i).source, i);
    }
    // Without a folder only "NEW FPL" is offered.
    std::filesystem::remove_all(Folder());
    ListStoredFlightPlans();
    EXPECT_EQ(stored_fpln_count, 1);
    FilterStoredFlightPlans("NEXT FPL");
    EXPECT_EQ(filtered_fpln_count, 1);
}

TEST_F(RouteFiles, TheListHoldsAtMost499Files) {
    const std::string route = "[FlightPlan]\nEGLL 51.4 -0.46 APT\nEGKK 51.1 -0.19 APT\n";
    for (int32_t i = 0; i < 505; ++i) Write("R" + std::to_string(i) + ".RTE", route);
    ListStoredFlightPlans();
    EXPECT_EQ(stored_fpln_count, 500);
    EXPECT_EQ(StoredFlightPlans(500).name, "NEW FPL");
    EXPECT_EQ(StoredFlightPlans(0).name, "");  // entry 0 stays empty
    EXPECT_EQ(StoredFlightPlans(600).name, "");
}

}  // namespace
}  // namespace route_test
