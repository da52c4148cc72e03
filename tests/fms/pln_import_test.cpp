// The simulator's flight plans: both forms imported into the route, their coordinate texts, and
// plans that must be refused.
#include "fms/pln_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../log_capture.h"
#include "fms/route_files.h"
#include "fms/stored_routes.h"
#include "frame/driver_state.h"
#include "route_files_fixture.h"

namespace route_test {
namespace {

struct ExpectedLeg {
    const char* ident;
    double lat, lon;
    const char* type;
    const char* freq;
};

// The XML plan: degrees, minutes and whole seconds (the fraction of a second is dropped).
const ExpectedLeg kXmlLegs[] = {
    {"KSEA", 47 + 26 / 60.0 + 56 / 3600.0, -(122 + 18 / 60.0 + 33 / 3600.0), "APT", ""},
    {"SEA", 47 + 26 / 60.0 + 7 / 3600.0, -(122 + 18 / 60.0 + 35 / 3600.0), "VOR", "116.80"},
    {"NEVRL", 46 + 45 / 60.0 + 30 / 3600.0, -(122 + 40 / 60.0 + 15 / 3600.0), "INT", ""},
    {"USR01", 46 + 10 / 60.0, -(122 + 45 / 60.0 + 30 / 3600.0), "INT", ""},
    {"LO", 45 + 55 / 60.0, -(122 + 40 / 60.0), "NDB", ""},
    {"KPDX", 45 + 35 / 60.0 + 19 / 3600.0, -(122 + 35 / 60.0 + 51 / 3600.0), "APT", ""},
};

// The key=value plans: degrees and decimal minutes.
const ExpectedLeg kKeyValueLegs[] = {
    {"KSEA", 47 + 26.95 / 60, -(122 + 18.57 / 60), "APT", ""},
    {"SEA", 47 + 26.12 / 60, -(122 + 18.58 / 60), "VOR", "116.80"},
    {"NEVRL", 46 + 45.50 / 60, -(122 + 40.25 / 60), "INT", ""},
    {"USR01", -12.5, 5 + 3.5 / 60, "INT", ""},
    {"LO", 45 + 55.0 / 60, -(122 + 40.0 / 60), "NDB", ""},
    {"KPDX", 45 + 35.32 / 60, -(122 + 35.85 / 60), "APT", ""},
};

class PlnImport : public RouteFilesTest {
protected:
    // The plan is refused, and the route being edited stays as it was.
    void ExpectRefused(const std::string& plan) {
        SCOPED_TRACE(plan);
        FillModPlan(3);
        Write("BAD.PLN", plan);
        EXPECT_EQ(ImportSimFlightPlan("BAD.PLN"), kImportFailed);
        EXPECT_FALSE(LoadRouteFile("BAD.PLN"));
        EXPECT_EQ(mod_fpln_last, 3);
    }
    void ExpectModPlan(const ExpectedLeg* legs, int32_t count) {
        ASSERT_EQ(mod_fpln_last, count - 1);
        for (int32_t i = 0; i < count; ++i) {
            SCOPED_TRACE(legs[i].ident);
            const FlightPlanLeg& leg = ModFlightPlan[i];
            EXPECT_EQ(leg.ident, legs[i].ident);
            EXPECT_NEAR(leg.lat, legs[i].lat, 0.6e-5);
            EXPECT_NEAR(leg.lon, legs[i].lon, 0.6e-5);
            EXPECT_EQ(leg.type, legs[i].type);
            EXPECT_EQ(leg.freq, legs[i].freq);
            EXPECT_TRUE(leg.airway.empty());
        }
        EXPECT_EQ(origin_ident, "KSEA");
        EXPECT_EQ(dest_ident, "KPDX");
        EXPECT_EQ(fms_fpln_active, 1);
    }
};

TEST_F(PlnImport, XmlPlanWithDegreeSignsInUtf8) {
    CopyFixture("seattle_portland_xml.PLN", "Seattle_Portland.PLN");
    ASSERT_TRUE(LoadRouteFile("Seattle_Portland.PLN"));
    ExpectModPlan(kXmlLegs, 6);
    EXPECT_NE(Read("temp.rte").find("KSEA     47.44889 -122.30917  APT\n"), std::string::npos);
}

TEST_F(PlnImport, XmlPlanWithLatin1DegreeSigns) {
    const std::string text =
        "<DepartureID>KSEA</DepartureID>\n<ATCWaypoint id=\"EAST\">\n"
        "<ATCWaypointType>Intersection</ATCWaypointType>\n"
        "<WorldPosition>S5\xB0 3' 7.5\",E5\xB0 3' 7\",+0.0</WorldPosition>\n"
        "</ATCWaypoint>\n<ATCWaypoint id=\"WEST\">\n<ATCWaypointType>NDB</ATCWaypointType>\n"
        "<WorldPosition>N1\xB0 0' 0\",W1\xB0 0' 0\",+0.0</WorldPosition>\n</ATCWaypoint>\n"
        "</FlightPlan.FlightPlan>\n";
    Write("LATIN.PLN", text);
    ASSERT_EQ(ImportSimFlightPlan("LATIN.PLN"), 0);
    EXPECT_EQ(Read("temp.rte"),
              "[FlightPlan]\nEAST     -5.05194 5.05194  INT\nWEST     1.00000 -1.00000  NDB\n");
}

TEST_F(PlnImport, KeyValuePlanFieldsAfterTheIdent) {
    CopyFixture("seattle_portland_fs2002.PLN", "KSEAKPDX.PLN");
    ASSERT_TRUE(LoadRouteFile("KSEAKPDX.pln"));
    ExpectModPlan(kKeyValueLegs, 6);
}

TEST_F(PlnImport, KeyValuePlanWithAFieldBeforeTheIdent) {
    CopyFixture("seattle_portland_fs2004.PLN", "KSEAKPDX.PLN");
    ASSERT_TRUE(LoadRouteFile("KSEAKPDX.PLN"));
    ExpectModPlan(kKeyValueLegs, 6);
}

TEST_F(PlnImport, ThePlanIsListedUnderItsOwnNameAndLoadsFromIt) {
    for (const char* name : {"SEATAC.PLN", "Seattle to Portland.PLN"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        mod_fpln_last = -1;
        CopyFixture("seattle_portland_xml.PLN", name);
        ListStoredFlightPlans();
        ASSERT_EQ(stored_fpln_count, 2);
        EXPECT_EQ(StoredFlightPlans(1).name, name);
        EXPECT_EQ(StoredFlightPlans(1).origin, "KSEA");
        EXPECT_EQ(StoredFlightPlans(1).dest, "KPDX");
        EXPECT_TRUE(Exists("temp.rte"));
        EXPECT_EQ(mod_fpln_last, -1);  // the preview fills the preview plan only
        EXPECT_TRUE(LoadRouteFile(name));
        EXPECT_EQ(ModFlightPlan[0].ident, "KSEA");
    }
}

TEST_F(PlnImport, XmlPositionTexts) {
    struct Case {
        const char* text;
        const char* normalised;
    };
    const Case cases[] = {
        {"N47\xB0 26' 56.22", "N47:26:56"},
        {"W122\xB0 18' 33.9", "W122:18:33"},
        {"E5\xB0 3' 7\",+0", "E05:03:07"},
        {"N47\xB0", "N47::"},
        {"S", "S::"},
        {"", ""},
        {"N12345678901234567890", "N12345678::"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XmlPositionToPlnText(c.text), c.normalised);
    }
}

TEST_F(PlnImport, CoordinateTexts) {
    struct Case {
        const char* lat_text;
        const char* lon_text;
        double lat, lon;
    };
    const Case cases[] = {
        {"N47:26:56", "W122:18:33", 47.448889, 122.309167},
        {"N05:03:07", "E05:03:07", 5.051944, 5.051944},
        {"N47:26", "W122", 47.433333, 122.0},
        {"N", "W", 0.0, 0.0},
        {"", "", 0.0, 0.0},
        {"Nxx:yy:zz", "W1x2:3", 0.0, 1.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat_text);
        double plan_lat = -1.0, plan_lon = -1.0;
        ParsePlnCoordinate(c.lat_text, c.lon_text, plan_lat, plan_lon);
        EXPECT_NEAR(plan_lat, c.lat, 1e-6);
        EXPECT_NEAR(plan_lon, c.lon, 1e-6);
    }
}

TEST_F(PlnImport, KeyValuePositionsAreDegreesAndDecimalMinutes) {
    struct Case {
        const char* field;
        bool ok;
        double degrees;
    };
    const Case cases[] = {
        {" N47* 26.95'", true, 47 + 26.95 / 60},
        {"W122* 18.57' ", true, -(122 + 18.57 / 60)},
        {"S33* 0.5'", true, -(33 + 0.5 / 60)},
        {"E005* 3.50'", true, 5 + 3.5 / 60},
        {"N47* 26' 56.22\"", true, 47 + 26 / 60.0 + 56.22 / 3600},
        {"N47*", true, 47.0},
        {"n47* 30'", true, 47.5},
        {"X47* 26.95'", false, 0.0},
        {"N* 26.95'", false, 0.0},
        {"N1234* 26.95'", false, 0.0},
        {"N47* 61.00'", false, 0.0},
        {"N47* 26.95' junk", false, 0.0},
        {"N47 26.95'", false, 0.0},
        {"", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        double degrees = 0.0;
        EXPECT_EQ(ReadKeyValuePosition(c.field, degrees), c.ok);
        if (c.ok) EXPECT_NEAR(degrees, c.degrees, 1e-9);
    }
}

TEST_F(PlnImport, APlanThatDoesNotOpenChangesNothing) {
    FillModPlan(3);
    fms_fpln_active = 1;
    route_cruise_alt = 12000;
    EXPECT_EQ(ImportSimFlightPlan("X.PLN"), kImportFailed);
    EXPECT_FALSE(LoadRouteFile("X.PLN"));
    EXPECT_EQ(mod_fpln_last, 3);
    EXPECT_EQ(fms_fpln_active, 1);
    EXPECT_EQ(route_cruise_alt, 12000);
    EXPECT_FALSE(Exists("temp.rte"));
    preview_fpln_last = 2;
    EXPECT_FALSE(LoadRoutePreview("X.PLN"));
    EXPECT_EQ(preview_fpln_last, -1);
    // A name that leads out of the route folder is not opened, though a plan lies there.
    CopyFixture("seattle_portland_fs2002.PLN", "KSEAKPDX.PLN");
    std::filesystem::copy_file(Folder() / "KSEAKPDX.PLN", Folder() / ".." / "OUT.PLN");
    EXPECT_EQ(ImportSimFlightPlan("../OUT.PLN"), kImportFailed);
    EXPECT_EQ(mod_fpln_last, 3);
    EXPECT_FALSE(Exists("temp.rte"));
}

// A plan in a route folder that cannot be written (a protected simulator folder, a full disk) is
// listed and loaded all the same: the readers read the conversion, not the scratch route. Here
// "temp.rte" is a folder, so nothing can be written under its name.
TEST_F(PlnImport, APlanLoadsWhereItsScratchRouteCannotBeWritten) {
    CopyFixture("seattle_portland_fs2002.PLN", "KSEAKPDX.PLN");
    std::filesystem::create_directories(Folder() / "temp.rte" / "stale");
    FillModPlan(3);
    EXPECT_EQ(ImportSimFlightPlan("KSEAKPDX.PLN"), kImportFailed);
    EXPECT_EQ(ScratchFiles(), std::vector<std::string>{});
    ListStoredFlightPlans();
    ASSERT_EQ(stored_fpln_count, 2);
    EXPECT_EQ(StoredFlightPlans(1).name, "KSEAKPDX.PLN");
    EXPECT_EQ(StoredFlightPlans(1).dest, "KPDX");
    ASSERT_TRUE(LoadRouteFile("KSEAKPDX.PLN"));
    ExpectModPlan(kKeyValueLegs, 6);
}

TEST_F(PlnImport, WaypointsTheRouteCannotCarryRefuseThePlan) {
    const char* const plans[] = {
        "waypoint.0=KSEA, A, N47* abc', W122* 18.57', +000433.00,\n",
        "waypoint.0=KS EA, A, N47* 26.95', W122* 18.57', +000433.00,\n",
        "waypoint.0=, A, N47* 26.95', W122* 18.57', +000433.00,\n",
        "waypoint.0=ABCDEFGHIJKLM, A, N47* 26.95', W122* 18.57',\n",
        "waypoint.0=KSEA, A, N95* 26.95', W122* 18.57',\n",
        "waypoint.0=KSEA, A, N47* 26.95', W190* 18.57',\n",
        "<DepartureID>KSEA</DepartureID>\n<ATCWaypoint id=\"KSEA\">\n</ATCWaypoint>\n",
        "<DepartureID>A</DepartureID>\n<ATCWaypoint id=\"A B\">\n"
        "<WorldPosition>N1\xB0 2' 3\",E1\xB0 2' 3\"</WorldPosition>\n</ATCWaypoint>\n",
    };
    for (const char* plan : plans) ExpectRefused(plan);
}

// Plans that are not whole: an XML plan whose flight plan element never closes, key=value
// waypoint lines out of their numbering, a last line cut short, a NUL byte.
TEST_F(PlnImport, PlansThatAreNotWholeAreRefused) {
    const std::string xml =
        "<DepartureID>KSEA</DepartureID>\n<ATCWaypoint id=\"KSEA\">\n"
        "<ATCWaypointType>Airport</ATCWaypointType>\n"
        "<WorldPosition>N47\xB0 26' 56\",W122\xB0 18' 33\",+0.0</WorldPosition>\n"
        "</ATCWaypoint>\n<ATCWaypoint id=\"KPDX\">\n"
        "<ATCWaypointType>Airport</ATCWaypointType>\n"
        "<WorldPosition>N45\xB0 35' 19\",W122\xB0 35' 51\",+0.0</WorldPosition>\n"
        "</ATCWaypoint>\n";
    const std::string kv0 = "waypoint.0=KSEA, A, N47* 26.95', W122* 18.57', +000433.00,\n";
    const std::string kv1 = "waypoint.1=KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\n";
    const std::string kv2 = "waypoint.2=LO, N, N45* 55.00', W122* 40.00', +000000.00,\n";
    const std::string plans[] = {
        xml,
        xml + "</FlightPlan.FlightPl",
        kv0 + kv2,
        kv1 + kv2,
        kv0 + kv1 + kv1,
        kv0 + kv1 + kv2.substr(0, kv2.size() - 1),
        kv0 + "waypoint.x=LO, N, N45* 55.00', W122* 40.00',\n",
        kv0 + kv1.substr(0, kv1.size() - 25),
        kv0 + std::string("\0", 1) + kv1,
        "destination_id=LO, N45* 55.00', W122* 40.00'\n" + kv0 + kv1,
        "destination_id=KPDX\n" + kv0,
    };
    for (const std::string& plan : plans) ExpectRefused(plan);
    Write("WHOLE.PLN", xml + "</FlightPlan.FlightPlan>");
    EXPECT_EQ(ImportSimFlightPlan("WHOLE.PLN"), 0) << "the closing line may lack its line end";
    Write("WHOLE.PLN", "destination_id=KPDX, N45* 35.32', W122* 35.85', +000031.00\n" + kv0 + kv1);
    EXPECT_EQ(ImportSimFlightPlan("WHOLE.PLN"), 0) << "its last waypoint is its destination";
}

// Every prefix of each fixture plan: refused with nothing changed, or converted into exactly the
// whole plan. A key=value plan cut after a whole waypoint line ends in a line break: only its
// "destination_id" tells that it lost waypoints.
TEST_F(PlnImport, EveryPrefixOfAPlanIsRefusedOrReadExactly) {
    for (const char* fixture : {"seattle_portland_xml.PLN", "seattle_portland_fs2002.PLN",
                                "seattle_portland_fs2004.PLN"}) {
        CopyFixture(fixture, "FULL.PLN");
        ASSERT_EQ(ImportSimFlightPlan("FULL.PLN"), 0);
        const std::string whole = Read("temp.rte");
        const std::string text = Read("FULL.PLN");
        int32_t refused = 0, read = 0;
        for (size_t cut = 0; cut < text.size(); ++cut) {
            SCOPED_TRACE(std::string(fixture) + " cut at " + std::to_string(cut));
            Write("CUT.PLN", text.substr(0, cut));
            std::filesystem::remove(Folder() / "temp.rte");
            if (ImportSimFlightPlan("CUT.PLN") == kImportFailed) {
                ++refused;
                EXPECT_FALSE(Exists("temp.rte"));
                continue;
            }
            ++read;
            const std::string converted = Read("temp.rte");
            EXPECT_EQ(converted, whole);
        }
        std::printf("%s of %zu bytes: %d prefixes refused, %d converted exactly\n", fixture,
                    text.size(), refused, read);
    }
}

// Valid XML however its tags are laid out on lines: a waypoint's closing tag and the next one's
// opening tag on one line, each waypoint element on a line of its own, or more tags than that on
// a line. Every layout gives the whole route.
TEST_F(PlnImport, XmlTagsAreReadWhereverTheLinesBreak) {
    CopyFixture("seattle_portland_xml.PLN", "FULL.PLN");
    const std::string xml = Read("FULL.PLN");
    const auto replace_all = [](std::string text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    };
    // Each waypoint element on one line: the line breaks inside the elements go.
    std::string one_line_elements;
    bool inside = false;
    for (size_t start = 0; start < xml.size();) {
        const size_t end = xml.find('\n', start) + 1;
        std::string line = xml.substr(start, end - start);
        start = end;
        if (line.find("<ATCWaypoint id=") != std::string::npos) inside = true;
        if (inside && line.find("</ATCWaypoint>") == std::string::npos) {
            line.erase(line.find_last_not_of("\r\n") + 1);  // the fixture's lines end in CR LF
        }
        if (line.find("</ATCWaypoint>") != std::string::npos) inside = false;
        one_line_elements += line;
    }
    // XML quotes an attribute with either mark.
    std::string single_quoted = xml;
    for (size_t at = single_quoted.find("id=\""); at != std::string::npos;
         at = single_quoted.find("id=\"", at)) {
        single_quoted[at + 3] = '\'';
        single_quoted[single_quoted.find('"', at)] = '\'';
    }
    const std::string layouts[] = {
        replace_all(xml, "</ATCWaypoint>\r\n        <ATCWaypoint", "</ATCWaypoint><ATCWaypoint"),
        one_line_elements,
        replace_all(one_line_elements, "</ATCWaypoint>\r\n", "</ATCWaypoint>"),
        single_quoted,
    };
    for (const std::string& plan : layouts) {
        SCOPED_TRACE(plan);
        ASSERT_NE(plan, xml);
        FillModPlan(3);
        Write("LAYOUT.PLN", plan);
        ASSERT_TRUE(LoadRouteFile("LAYOUT.PLN"));
        ExpectModPlan(kXmlLegs, 6);
    }
}

// A whole plan on one line, as writers without indentation make it, whatever the length of its
// title: the line is read whole, so no value is cut where a read of the file ends. Each length
// puts another byte of the waypoints at the reads' boundaries.
TEST_F(PlnImport, APlanOnOneLineIsReadWholeWhateverItsLength) {
    CopyFixture("seattle_portland_xml.PLN", "FULL.PLN");
    ASSERT_EQ(ImportSimFlightPlan("FULL.PLN"), 0);
    const std::string whole = Read("temp.rte");
    const std::string xml = Read("FULL.PLN");
    std::string one_line;
    for (size_t start = 0; start < xml.size();) {
        size_t end = xml.find('\n', start);
        end = end == std::string::npos ? xml.size() : end + 1;
        std::string line = xml.substr(start, end - start);
        start = end;
        line.erase(0, line.find_first_not_of(" \t"));
        line.erase(line.find_last_not_of("\r\n") + 1);
        one_line += line;
    }
    one_line += '\n';
    const size_t title = one_line.find("<Title>") + 7;
    int32_t right = 0, refused = 0, wrong = 0;
    for (size_t length = 0; length <= 1200; ++length) {
        std::string plan = one_line;
        plan.insert(title, std::string(length, 'T'));
        Write("ONE.PLN", plan);
        std::string converted;
        const char* why = nullptr;
        if (!ConvertSimFlightPlan("ONE.PLN", converted, &why)) {
            ++refused;
        } else if (converted == whole) {
            ++right;
        } else {
            ++wrong;
        }
    }
    std::printf("1201 title lengths of a plan on one line: %d read right, %d refused, %d wrong\n",
                right, refused, wrong);
    EXPECT_EQ(right, 1201);
    // Loaded through the reader: the route of the plan laid out on many lines.
    Write("ONE.PLN", one_line);
    FillModPlan(3);
    ASSERT_TRUE(LoadRouteFile("ONE.PLN"));
    ExpectModPlan(kXmlLegs, 6);
}

// A line past the longest the reader takes is refused with the log saying why.
TEST_F(PlnImport, ALineLongerThanTheReaderTakesIsRefusedWithALogLine) {
    CopyFixture("seattle_portland_xml.PLN", "FULL.PLN");
    std::string xml = Read("FULL.PLN");
    xml.insert(xml.find("<Title>") + 7, std::string(size_t{1} << 20, 'T'));
    zvtest::LogCapture log;
    ExpectRefused(xml);
    const std::vector<std::string> lines = log.Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Route file BAD.PLN refused: a line longer than 1048576 characters\n");
}

// Tags the converter could not pair (a waypoint opened inside another, a closing tag without its
// waypoint, a waypoint never closed) mean a waypoint it did not see: the plan is refused, and
// the log says why.
TEST_F(PlnImport, XmlWaypointsThatDoNotPairAreRefusedWithALogLine) {
    CopyFixture("seattle_portland_xml.PLN", "FULL.PLN");
    const std::string xml = Read("FULL.PLN");
    const size_t first_close = xml.find("</ATCWaypoint>");
    const size_t last_close = xml.rfind("</ATCWaypoint>");
    const struct {
        std::string plan;
        const char* why;
    } cases[] = {
        {xml.substr(0, first_close) + xml.substr(first_close + 14),
         "a waypoint opens before the one before it closed"},
        {xml.substr(0, first_close) + "</ATCWaypoint></ATCWaypoint>" + xml.substr(first_close + 14),
         "a waypoint closes that never opened"},
        {xml.substr(0, last_close) + xml.substr(last_close + 14), "a waypoint that never closes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        zvtest::LogCapture log;
        ExpectRefused(c.plan);
        const std::vector<std::string> lines = log.Take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], std::string("Route file BAD.PLN refused: ") + c.why + "\n");
    }
}

// A key=value waypoint line without its position refuses the plan, as the XML reader refuses a
// waypoint without one: dropped, the route would fly past the waypoint unseen.
TEST_F(PlnImport, AKeyValueWaypointWithoutAPositionRefusesThePlanWithALogLine) {
    const std::string first = "waypoint.0=KSEA, A, N47* 26.95', W122* 18.57', +000433.00,\n";
    const std::string last = "waypoint.2=KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\n";
    const char* middles[] = {
        "waypoint.1=SEA, V, +000000.00, V23\n",
        "waypoint.1=SEA\n",
        "waypoint.1=SEA, V, N47* 26.12'\n",
        "waypoint.1=K1, SEA, , SEA, V,\n",
    };
    for (const char* middle : middles) {
        SCOPED_TRACE(middle);
        ForgetRefusedRouteFiles();  // each case's refusal is logged afresh
        zvtest::LogCapture log;
        ExpectRefused("[flightplan]\n" + first + middle + last);
        const std::vector<std::string> lines = log.Take();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "Route file BAD.PLN refused: a waypoint without a position\n");
    }
}

TEST_F(PlnImport, LinesOfNeitherFormAreRefused) {
    ExpectRefused("nothing here\n\n[flightplan]\nwaypoint.0 no comma\n");
}

// A plan that gives no departure and destination would replace the active route with an empty
// one: cut before its waypoints (XML or key=value), or cut after its first. Refused, and the
// active route stays.
TEST_F(PlnImport, APlanWithoutADepartureAndADestinationIsRefused) {
    CopyFixture("seattle_portland_xml.PLN", "FULL.PLN");
    const std::string xml = Read("FULL.PLN");
    CopyFixture("seattle_portland_fs2002.PLN", "FULL.PLN");
    const std::string kv = Read("FULL.PLN");
    const auto cut_after = [](const std::string& text, const std::string& tag) {
        const size_t at = text.find(tag);
        return text.substr(0, text.find('\n', at) + 1);
    };
    const std::string plans[] = {
        xml.substr(0, xml.find("<DepartureID>")),
        cut_after(xml, "<FlightPlan.FlightPlan>"),
        cut_after(kv, "destination_id="),
        cut_after(kv, "waypoint.0"),
    };
    for (const std::string& plan : plans) {
        SCOPED_TRACE(plan);
        ModFlightPlan[0] = Leg("EGLL", 51.4775, -0.461389, "APT");
        ModFlightPlan[1] = Leg("EGKK", 51.148056, -0.190278, "APT");
        mod_fpln_last = 1;
        fms_fpln_active = 2;
        ActivateRoute();
        ASSERT_EQ(fpln_last, 1);
        Write("CUT.PLN", plan);
        EXPECT_FALSE(LoadRouteFile("CUT.PLN"));
        EXPECT_EQ(fpln_last, 1);
        EXPECT_EQ(FlightPlan[1].ident, "EGKK");
        EXPECT_EQ(mod_fpln_last, 1);
        EXPECT_EQ(fms_fpln_active, 3);
        EXPECT_FALSE(LoadRoutePreview("CUT.PLN"));
    }
}

// A plan of more waypoints than a route holds is refused whole, as a route file is, and the log
// says why.
TEST_F(PlnImport, APlanLongerThanARouteIsRefusedWithALogLine) {
    std::string plan;
    for (int32_t i = 0; i < 300; ++i) {
        plan += "waypoint." + std::to_string(i) + "=P" + std::to_string(i) +
                ", I, N47* 26.95', W122* 18.57', +000000.00,\n";
    }
    Write("BIG.PLN", plan);
    FillModPlan(3);
    FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    log_file = log;
    EXPECT_FALSE(LoadRouteFile("BIG.PLN"));
    log_file = nullptr;
    EXPECT_EQ(mod_fpln_last, 3);
    std::rewind(log);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, log), nullptr);
    std::fclose(log);
    EXPECT_STREQ(line, "Route file BIG.PLN refused: more than 201 legs\n");
}

TEST_F(PlnImport, OverlongLinesAreReadInPieces) {
    // A position line of 2000 characters: its pieces are lines of neither form.
    Write("LONG.PLN", "waypoint.0=KSEA, A, N47* 26.95', W122* 18.57'," + std::string(2000, ' ') +
                          "\nwaypoint.1=KPDX, A, N45* 35.32', W122* 35.85', +000031.00,\n");
    ASSERT_EQ(ImportSimFlightPlan("LONG.PLN"), 0);
    const std::string text = Read("temp.rte");
    EXPECT_NE(text.find("KSEA"), std::string::npos);
    EXPECT_NE(text.find("KPDX"), std::string::npos);
}

}  // namespace
}  // namespace route_test
