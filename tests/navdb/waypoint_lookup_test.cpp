/*
 * Drives the waypoint entry lookup with typed texts and checks the candidate list it leaves
 * behind. Each test loads navaid, intersection and airport tables, sets the aircraft position,
 * stores a text in wpt_entry and calls ResolveWaypointEntry. The results come back through shared
 * globals: the 1-based candidate list and its count, the pbd values of a place, bearing and
 * distance, and the ref_nav values of a second place. Because these globals outlive a call,
 * position, tables and entry must be set before resolving, and results read before the next entry.
 * The last tests use generated tables to check the size limit and the sort order.
 */
#include "navdb/waypoint_lookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fms/avionics_update.h"
#include "nav_test_world.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/ref_nav_fix.h"

namespace {

// The default aircraft position. Candidates are sorted by distance from the aircraft, so the
// orders expected below hold for this point and change when a test moves it.
constexpr double kHeathrowLat = 51.4775, kHeathrowLon = -0.461389;

struct Expected {
    const char* ident;
    const char* kind;
};

// Gives each test the fixture tables, a known position and an empty plan. The lookup works on
// globals, so anything a test sets here would otherwise carry over into the next one.
class WaypointLookup : public ::testing::Test {
protected:
    void SetUp() override {
        navtest::LoadFixtureWorld();
        SetPosition(kHeathrowLat, kHeathrowLon);
        // The legs have to be blank because the number of a new user waypoint is taken from the
        // idents in this plan. A last index of -1 stands for a plan with no legs.
        for (FlightPlanLeg& leg : ModFlightPlan) leg = FlightPlanLeg();
        mod_fpln_last = -1;
        pbd_brg = -1.0;
        pbd_brg2 = -1.0;
        pbd_dist = 0;
    }
    static void SetPosition(double latitude, double longitude) {
        ::lat = latitude;
        ::lon = longitude;
    }
    // With filter 0 the lookup searches navaids, intersections and airports together.
    static void Resolve(const char* entry, int32_t filter = 0) {
        wpt_entry = entry;
        ResolveWaypointEntry(filter);
    }
    // Collects the kinds in list order, so one comparison checks both which tables answered and
    // how the distances sorted them. Index 0 is no candidate, hence the start at 1.
    static std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        for (int32_t i = 1; i <= wpt_candidate_count; ++i) {
            kinds.emplace_back(WptCandidates(i).kind.view());
        }
        return kinds;
    }
    // The last index is zero-based, so three idents give 2. Slots past it keep the idents of an
    // earlier, longer plan, and mod_fpln_last is what marks them as outside the plan.
    static void SetPlanIdents(const std::vector<const char*>& idents) {
        mod_fpln_last = static_cast<int32_t>(idents.size()) - 1;
        for (size_t i = 0; i < idents.size(); ++i) ModFlightPlan[i].ident = idents[i];
    }
};

// One ident can stand in several tables, and the list then holds a candidate for each. A navaid
// carries its frequency in info and an airport its own text in apt_info; the field that does not
// apply stays empty.
TEST_F(WaypointLookup, IdentOfVorIntersectionAndAirportNearestFirst) {
    Resolve("LAM");
    ASSERT_EQ(wpt_candidate_count, 3);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"V", "I", "APT"}));
    EXPECT_EQ(WptCandidates(1).info, "115.60");
    EXPECT_TRUE(WptCandidates(1).apt_info.empty());
    EXPECT_TRUE(WptCandidates(1).name.empty());
    EXPECT_DOUBLE_EQ(WptCandidates(1).lat, 51.646111);
    EXPECT_EQ(WptCandidates(3).apt_info, "7171");
    EXPECT_TRUE(WptCandidates(3).info.empty());

    // The same ident from another position: the airport, third from Heathrow, now has to come
    // first.
    SetPosition(35.88, -106.27);  // at Los Alamos
    Resolve("LAM");
    ASSERT_EQ(wpt_candidate_count, 3);
    EXPECT_EQ(WptCandidates(1).kind, "APT");

    SetPosition(64.0, -145.7);  // at Big Delta: of two, the second in the file is nearer
    Resolve("BIG");
    ASSERT_EQ(wpt_candidate_count, 2);
    EXPECT_DOUBLE_EQ(WptCandidates(1).lat, 64.004722);

    // The aircraft is still at Big Delta, so both Detroit entries are nearer than Detling and the
    // VOR at 51.304 comes last.
    Resolve("DET");  // Detling VOR, and Detroit's NDB and airport
    ASSERT_EQ(wpt_candidate_count, 3);
    EXPECT_DOUBLE_EQ(WptCandidates(3).lat, 51.304);
}

// The match is on the whole ident and its case: neither a lower-case form, a prefix, a longer text
// nor a leading blank finds LAM, and an empty entry finds nothing.
TEST_F(WaypointLookup, ExactIdentsOnly) {
    for (const char* entry : {"lam", "LA", "LAMX", "", " LAM"}) {
        Resolve(entry);
        EXPECT_EQ(wpt_candidate_count, 0) << entry;
    }
}

// Filter 1 keeps navaids, 2 intersections and 3 airports, shown on LAM, which is in all three
// tables.
TEST_F(WaypointLookup, FilterChoosesTheTable) {
    Resolve("LAM", 1);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"V"}));
    Resolve("LAM", 2);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"I"}));
    Resolve("LAM", 3);
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"APT"}));
    Resolve("KONAN");  // airway fixes are never searched
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"I"}));
    Resolve("DVR");
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"V"}));
}

// A 15-character entry is read as hemisphere, degrees and minutes with tenths. N4530.5 gives 45 +
// 30.5/60 = 45.508333, and W07315.2 gives -(73 + 15.2/60) = -73.253333. The same position also
// goes to entry_lat and entry_lon.
TEST_F(WaypointLookup, CoordinateEntryMakesAUserWaypoint) {
    Resolve("N4530.5W07315.2");
    ASSERT_EQ(wpt_candidate_count, 1);
    EXPECT_EQ(WptCandidates(1).ident, "WPT01");
    EXPECT_EQ(WptCandidates(1).kind, "I");
    EXPECT_DOUBLE_EQ(WptCandidates(1).lat, 45.0 + 30.5 / 60.0);
    EXPECT_DOUBLE_EQ(WptCandidates(1).lon, -(73.0 + 15.2 / 60.0));
    EXPECT_DOUBLE_EQ(entry_lat, 45.0 + 30.5 / 60.0);
    EXPECT_DOUBLE_EQ(entry_lon, -(73.0 + 15.2 / 60.0));

    // South makes the latitude negative: -(1 + 5/60) = -1.083333. The longitude reads 170 + 30/60
    // = 170.5 although nothing follows the point.
    Resolve("S0105.0E17030.");  // 14 characters: no tenths of longitude
    ASSERT_EQ(wpt_candidate_count, 1);
    EXPECT_DOUBLE_EQ(WptCandidates(1).lat, -(1.0 + 5.0 / 60.0));
    EXPECT_DOUBLE_EQ(WptCandidates(1).lon, 170.5);

    // One character fewer and the text is no longer taken as coordinates; it is searched as an
    // ident, which no table holds.
    Resolve("N4530.5W07315");  // 13 characters: an ident
    EXPECT_EQ(wpt_candidate_count, 0);
}

// The new number is one above the highest WPT number in the plan, wherever that leg stands,
// written with at least two digits. WPT100 before WPT7 therefore gives WPT101. Idents that are not
// WPT followed by digits alone do not count, which is why the last case starts at WPT01.
TEST_F(WaypointLookup, UserWaypointNumbers) {
    struct Case {
        std::vector<const char*> plan;
        const char* name;
    } cases[] = {
        {{"EGLL", "BNN", "EGKK"}, "WPT01"},
        {{"EGLL", "WPT03", "BNN", "EGKK"}, "WPT04"},
        {{"EGLL", "WPT99", "EGKK"}, "WPT100"},
        {{"EGLL", "WPT99", "WPT100", "EGKK"}, "WPT101"},  // WPT100 counts: no repeat
        {{"EGLL", "WPT100", "WPT7", "EGKK"}, "WPT101"},
        {{"EGLL", "WPT02", "WPT05"}, "WPT06"},  // the last leg counts too
        {{"EGLL", "WPTA1", "WPT", "XWPT9", "EGKK"}, "WPT01"},
    };
    for (const Case& c : cases) {
        SetPlanIdents(c.plan);
        Resolve("N4530.5W07315.2");
        ASSERT_EQ(wpt_candidate_count, 1);
        EXPECT_EQ(WptCandidates(1).ident, c.name) << c.name;
    }
}

// The letter gives the quadrant: N is north and west, E north and east, S south and east, W south
// and west. Its place gives the hundreds of longitude: at the end the two digits stand as they
// are, in the middle 100 is added. So 5040N is 50, -40 and 50N40 is 50, -140.
TEST_F(WaypointLookup, ShortCoordinateFixes) {
    struct Case {
        const char* entry;
        double lat, lon;
    } cases[] = {
        {"5040N", 50, -40}, {"50N40", 50, -140}, {"5040W", -50, -40}, {"5040E", 50, 40},
        {"5040S", -50, 40}, {"50E40", 50, 140},  {"50S40", -50, 140}, {"50W40", -50, -140},
    };
    for (const Case& c : cases) {
        Resolve(c.entry);
        ASSERT_EQ(wpt_candidate_count, 1) << c.entry;
        EXPECT_EQ(WptCandidates(1).ident, c.entry);
        EXPECT_EQ(WptCandidates(1).kind, "O");
        EXPECT_DOUBLE_EQ(WptCandidates(1).lat, c.lat) << c.entry;
        EXPECT_DOUBLE_EQ(WptCandidates(1).lon, c.lon) << c.entry;
    }
    // An unknown letter, a text of four or six characters, a letter in the second place and a
    // letter where a digit belongs each break the pattern.
    for (const char* entry : {"5040X", "504N", "50400N", "5N040", "A040N"}) {
        Resolve(entry);
        EXPECT_EQ(wpt_candidate_count, 0) << entry;
    }
}

// The three characters before the slash are the bearing and what precedes them is the place, so
// LAM090/25 splits into LAM, 090 and 25. The lookup cuts wpt_entry down to the place and lists its
// candidates unmoved; bearing and distance are left in the pbd values for the caller to apply. A
// second bearing of -1 means none was given.
TEST_F(WaypointLookup, PlaceBearingDistance) {
    Resolve("LAM090/25");
    ASSERT_EQ(wpt_candidate_count, 3);
    EXPECT_EQ(wpt_entry, "LAM");
    EXPECT_EQ(pbd_brg, 90.0);
    EXPECT_EQ(pbd_dist, 25);
    EXPECT_EQ(pbd_brg2, -1.0);
    EXPECT_DOUBLE_EQ(WptCandidates(1).lat, 51.646111);  // the place's own position
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"V", "I", "APT"}));

    Resolve("5040N270/12.7");  // a short coordinate fix as the place
    ASSERT_EQ(wpt_candidate_count, 1);
    EXPECT_EQ(WptCandidates(1).kind, "O");
    EXPECT_EQ(pbd_dist, 12.7);  // the distance with its decimal
    EXPECT_EQ(pbd_brg, 270.0);

    // A plain ident leaves the place values as they were.
    Resolve("BNN");
    EXPECT_EQ(pbd_dist, 12.7);
}

// A bearing needs three digits and may not pass 360, so -10, 9.5, 09A and 400 fail while 360 is
// accepted elsewhere. A distance has to be a number above zero. With fewer than three characters
// before the slash, as in AB/10, there is no room for a bearing.
TEST_F(WaypointLookup, PlaceFormsThatFindNothing) {
    // A bearing or a distance that is no number of its kind names no point either.
    for (const char* entry : {"LAM-10/25", "LAM090/", "LAM090/0", "/LAM", "AB/10", "A/1", "/",
                              "090/25", "LAM090/LAM-10", "LAM09A/25", "LAM400/25", "LAM090/2A",
                              "LAM090/-5", "LAM9.5/25", "BNN090/LAM36A", "BNN090/LAM400"}) {
        pbd_dist = 0;
        Resolve(entry);
        EXPECT_EQ(wpt_candidate_count, 0) << entry;
    }
    Resolve("090/25");  // an empty place is no ident
    EXPECT_EQ(wpt_candidate_count, 0);
}

// With a bearing on both sides of the slash, the candidate keeps the ident and kind of place 1 but
// takes the position of the crossing. Place 2 is kept in the ref_nav values.
TEST_F(WaypointLookup, TwoBearingsCrossing) {
    Resolve("BNN090/LAM360");
    ASSERT_EQ(wpt_candidate_count, 1);
    EXPECT_EQ(WptCandidates(1).ident, "BNN");
    EXPECT_EQ(WptCandidates(1).kind, "V");
    double expected_lat = 0, expected_lon = 0;
    // A result of 0 means that the two courses cross; the position checks below rest on these
    // outputs, so the test stops here otherwise.
    ASSERT_EQ(IntersectRadials(51.726111, -0.549722, 90, 51.646111, 0.151667, 360, expected_lat,
                               expected_lon),
              0);
    EXPECT_DOUBLE_EQ(WptCandidates(1).lat, expected_lat);
    EXPECT_DOUBLE_EQ(WptCandidates(1).lon, expected_lon);
    EXPECT_NEAR(WptCandidates(1).lon, 0.151667, 1e-6);  // due north of LAM
    // A course of 090 from BNN at 51.726 stays close to that latitude over this short distance, so
    // the crossing must lie in this narrow band, north of LAM at 51.646.
    EXPECT_GT(WptCandidates(1).lat, 51.70);
    EXPECT_LT(WptCandidates(1).lat, 51.73);
    EXPECT_EQ(pbd_brg, 90.0);
    EXPECT_EQ(pbd_brg2, 360.0);
    EXPECT_EQ(ref_nav_ident, "LAM");
    EXPECT_EQ(ref_nav_kind, "V");  // the nearer LAM
    EXPECT_EQ(ref_nav_freq, "115.60");
    EXPECT_DOUBLE_EQ(ref_nav_lat, 51.646111);
    EXPECT_EQ(wpt_entry, "BNN");

    // The crossing of a bearing and a radial that cannot meet: nothing, not place 1's position.
    Resolve("BNN090/LAM180");
    EXPECT_EQ(wpt_candidate_count, 0);
    // Wherever the aircraft is, the crossing is the fix the pilot defined.
    SetPosition(51.0, -2.0);
    // The heading is changed along with the position to show that neither has a part in where the
    // courses cross.
    hdg = 270.0;
    Resolve("BNN090/LAM360");
    ASSERT_EQ(wpt_candidate_count, 1);
    EXPECT_DOUBLE_EQ(WptCandidates(1).lat, expected_lat);

    // Both places must be known; an unknown ident on either side leaves no candidate.
    Resolve("BNN090/XXX360");
    EXPECT_EQ(wpt_candidate_count, 0);
    Resolve("XXX090/LAM360");
    EXPECT_EQ(wpt_candidate_count, 0);
}

// Two bearings that never cross give no crossing point; place 1 then goes through the short
// coordinate rule, as a plain ident that the tables do not hold would.
TEST(WaypointLookupTwoBearings, NoCrossingFallsBackToTheShortCoordinateRuleOnPlaceOne) {
    navtest::TempWorld world;
    world.Write("navs.txt", "LAM N 51.646111 0.151667 VOR 115.60\n");
    world.Write("ints.txt", "5040N N 50.0 -40.0\nBNN N 51.726111 -0.549722\n");
    world.Write("apts.txt", "");
    world.Load();
    ::lat = 51.4775;
    ::lon = -0.461389;
    struct Case {
        const char* entry;
        int32_t count;
        const char* ident;
        const char* kind;
        double lat, lon;
    } cases[] = {
        // South from 50N 40W, north from LAM: the courses never meet ahead of both.
        {"5040N180/LAM360", 1, "5040N", "O", 50.0, -40.0},
        // Place 1 is no short coordinate: nothing, as before.
        {"BNN090/LAM180", 0, "", "", 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        pbd_brg = pbd_brg2 = -1.0;
        wpt_entry = c.entry;
        ResolveWaypointEntry(0);
        ASSERT_EQ(wpt_candidate_count, c.count);
        if (c.count == 0) continue;
        EXPECT_EQ(WptCandidates(1).ident, c.ident);
        EXPECT_EQ(WptCandidates(1).kind, c.kind);
        EXPECT_DOUBLE_EQ(WptCandidates(1).lat, c.lat);
        EXPECT_DOUBLE_EQ(WptCandidates(1).lon, c.lon);
    }
    navtest::LoadFixtureWorld();
}

// Of several places of one ident the nearest is the one the bearing is taken from, wherever it
// stands in the tables.
TEST(WaypointLookupTwoBearings, TheNearestPlaceOfTheIdentIsTaken) {
    navtest::TempWorld world;
    // The nearest LAM stands first, the farthest second and the middle one last. A search that
    // compared each record only with the one before it would end on the third, 115.80; the
    // frequency tells which was taken.
    world.Write("navs.txt",
                "LAM N 51.646111 0.151667 VOR 115.60\nLAM N 40.0 0.151667 VOR 115.70\n"
                "LAM N 45.0 0.151667 VOR 115.80\n");
    world.Write("ints.txt", "BNN N 51.726111 -0.549722\n");
    world.Write("apts.txt", "");
    world.Load();
    ::lat = 51.4775;
    ::lon = -0.461389;
    pbd_brg = pbd_brg2 = -1.0;
    wpt_entry = "BNN090/LAM360";
    ResolveWaypointEntry(0);
    ASSERT_EQ(wpt_candidate_count, 1);
    EXPECT_EQ(ref_nav_freq, "115.60");
    navtest::LoadFixtureWorld();
}

// Returns a 1-based position in the current candidate list, so 0 is free to mean not found, also
// for a null ident. With three LAM candidates the first, and so the nearest, is returned.
TEST_F(WaypointLookup, FindCandidateIndex) {
    Resolve("LAM");
    EXPECT_EQ(FindCandidateIndex("LAM"), 1);
    EXPECT_EQ(FindCandidateIndex2("LAM"), 1);
    EXPECT_EQ(FindCandidateIndex("BNN"), 0);
    EXPECT_EQ(FindCandidateIndex(nullptr), 0);
}

// Returns the 1-based place in the navaid table, or 0. The latitude has to agree in its whole
// degrees: Detling at 51.304 is found with 51.1 and 51.9 but not with 50.9. A type of NDB asks for
// an NDB, while VOR, INT and an empty type ask for a VOR.
TEST_F(WaypointLookup, FindNavaidByIdent) {
    EXPECT_EQ(FindNavaidByIdent("DET", "VOR", 51.9), 5);
    EXPECT_EQ(FindNavaidByIdent("DET", "INT", 51.1), 5);
    EXPECT_EQ(FindNavaidByIdent("DET", "", 51.1), 5);
    EXPECT_EQ(FindNavaidByIdent("DET", "NDB", 42.4), 16);
    EXPECT_EQ(FindNavaidByIdent("DET", "", 42.4), 0);  // an NDB, and the type asks for a VOR
    EXPECT_EQ(FindNavaidByIdent("DET", "VOR", 50.9), 0);
    EXPECT_EQ(FindNavaidByIdent("XYZ", "VOR", 51.0), 0);
    EXPECT_EQ(FindNavaidByIdent(nullptr, nullptr, 0.0), 0);
    EXPECT_EQ(FindNavaidByIdent("DET", "NDB", 42.4, -83.0), 16);
}

// Whatever a pilot types, the lookup ends with a list of 0 to 250 entries.
TEST_F(WaypointLookup, AnyTypedTextIsSafe) {
    // A fixed seed repeats the same entries on each run, and the alphabet favours the characters
    // the entry forms are built from, so that many texts get past the first checks. Nothing is
    // reset between entries, so leftovers of one meet the next.
    std::mt19937 random(3);
    const std::string alphabet = "NSEW0123456789./-+ LAMBNXYZ";
    for (int i = 0; i < 20000; ++i) {
        std::string entry;
        const size_t length = random() % 32;
        for (size_t k = 0; k < length; ++k) entry += alphabet[random() % alphabet.size()];
        Resolve(entry.c_str());
        ASSERT_GE(wpt_candidate_count, 0) << entry;
        ASSERT_LE(wpt_candidate_count, kWptCandidateCapacity) << entry;
        ASSERT_GE(pbd_dist, 0) << entry;
    }
}

TEST(WaypointLookupList, AtMost250CandidatesFromTheTablesInOrder) {
    std::string navs, apts;
    // The limit is applied while collecting, before sorting. Navaids come first, so the 250 places
    // go to latitudes 0.00 to 2.49, and the ten navaids up to 2.59 are left out although they are
    // nearer to the aircraft. Sorted, candidate 1 is at 2.49 and candidate 250 at 0.00.
    for (int i = 0; i < 260; ++i) navs += "DUP N " + std::to_string(i * 0.01) + " 0 NDB 300\n";
    for (int i = 0; i < 5; ++i) apts += "DUP A 0 0.5 0\n";
    navtest::TempWorld world;
    world.Write("navs.txt", navs);
    world.Write("apts.txt", apts);
    world.Load();
    ::lat = 10.0;
    ::lon = 0.0;
    wpt_entry = "DUP";
    ResolveWaypointEntry(0);
    ASSERT_EQ(wpt_candidate_count, 250);
    for (int32_t i = 1; i <= 250; ++i) {
        EXPECT_EQ(WptCandidates(i).kind, "N");
        // Nearest first: the last navaids of the file are the nearest to 10 N.
        EXPECT_NEAR(WptCandidates(i).lat, (250 - i) * 0.01, 1e-9);
    }
    // Indexes on either side of the list give an empty record, so a caller may ask for them.
    EXPECT_TRUE(WptCandidates(0).ident.empty());
    EXPECT_TRUE(WptCandidates(251).ident.empty());
}

// The lookup by index against a scan of the tables in file order with the restarting neighbour
// sort, on a world full of repeated idents.
TEST(WaypointLookupList, SameCandidatesAndOrderAsAFullScan) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> latitude(-60, 60), longitude(-180, 180);
    // The idents are prefixes of one another, so a lookup that matched only the beginning would
    // return too many records.
    const char* idents[] = {"AB", "ABC", "ABCD", "ABCDE", "XY", "XYZ"};
    auto pick = [&] { return std::string(idents[random() % 6]); };
    std::string navs, ints, apts;
    for (int i = 0; i < 150; ++i) {
        navs += pick() + " N " + std::to_string(latitude(random)) + " " +
                std::to_string(longitude(random)) + " VOR 1\n";
        ints += pick() + " N " + std::to_string(latitude(random)) + " " +
                std::to_string(longitude(random)) + "\n";
        apts += pick() + " N 1 " + std::to_string(latitude(random)) + " " +
                std::to_string(longitude(random)) + "\n";
    }
    // Some points share a position, so that equal distances keep the table order.
    navs += "AB N 10 10 NDB 1\n";
    ints += "AB N 10 10\n";
    apts += "AB N 1 10 10\n";
    navtest::TempWorld world;
    world.Write("navs.txt", navs);
    world.Write("ints.txt", ints);
    world.Write("apts.txt", apts);
    world.Load();

    for (const char* ident : idents) {
        ::lat = latitude(random);
        ::lon = longitude(random);
        std::vector<NavDbRecord> expected;
        // Builds the expected list without the index: the tables are read from record 1 in the
        // order navaids, intersections, airports, with the same limit of 250.
        auto scan = [&](const NavDbRecord& (*table)(int32_t), int32_t count) {
            for (int32_t n = 1; n <= count; ++n) {
                if (table(n).ident == ident && expected.size() < 250) expected.push_back(table(n));
            }
        };
        scan(NavDbNavaids, navaid_count);
        scan(NavDbIntersections, intersection_count);
        scan(NavDbAirports, airport_count);
        auto distance = [](const NavDbRecord& r) {
            double d = 0;
            CalcDistCourse(::lat, ::lon, r.lat, r.lon, d, course_scratch);
            return d;
        };
        // Swaps neighbours that are out of order and starts again from the front. The comparison
        // is strict, so records at equal distance are never swapped and keep their table order;
        // the three AB points at 10, 10 depend on that.
        for (size_t i = 0; i + 1 < expected.size();) {
            if (distance(expected[i + 1]) < distance(expected[i])) {
                std::swap(expected[i], expected[i + 1]);
                i = 0;
            } else {
                ++i;
            }
        }
        wpt_entry = ident;
        ResolveWaypointEntry(0);
        ASSERT_EQ(wpt_candidate_count, static_cast<int32_t>(expected.size())) << ident;
        // Positions are compared exactly, since both lists take them from the same table records
        // without calculation.
        for (int32_t i = 1; i <= wpt_candidate_count; ++i) {
            EXPECT_EQ(WptCandidates(i).ident, expected[i - 1].ident);
            EXPECT_EQ(WptCandidates(i).kind, expected[i - 1].kind);
            EXPECT_EQ(WptCandidates(i).lat, expected[i - 1].lat);
            EXPECT_EQ(WptCandidates(i).lon, expected[i - 1].lon);
        }
    }
}

}  // namespace
