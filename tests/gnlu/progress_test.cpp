// PROGRESS: what the pilot reads of the flight along the route: passage, TO, NEXT and destination
// with distance, arrival time and fuel, the top of climb or descent ahead, weights; the winds,
// temperature and deviations of sub-page 2. Each case changes the flight in flight_pages_fixture.h
// and reads the screen.
#include "flight_pages_fixture.h"
#include "fms/route_state.h"
#include "fms/route_time_format.h"
#include "gnlu/gnlu_entries.h"
#include "gnlu/gnlu_predictions.h"

namespace gnlutest {
namespace {

// The fixture holds one flight in cruise, with the top of climb behind and the top of descent 60
// NM ahead, and the tests alter single values of it. The expected times and fuel are worked out
// from these distances, the ground speed and the fuel flow, so a change to a start value here
// shifts the results of many cases.
class GnluProgress : public GnluFlightPages {
protected:
    void SetUp() override {
        GnluFlightPages::SetUp();
        gnlu_page = kGnluProgressPage;
        gnlu_progress_subpage = 1;
        // The passed_wpt values fill the FROM row. They are recorded at passage and are not
        // computed from the route.
        passed_wpt_ident = "BRAVO";
        passed_wpt_alt = 20000.0;
        passed_wpt_time = "1150Z";
        passed_wpt_fuel = 11000.0;
        wpt_dist = 21.0;
        dist_to_dest = 150.0;
        dist_to_toc = 40.0;
        dist_to_tod = 60.0;
        // With toc at 1 and init_tod at 0 the page shows the row for the top of descent; toc at 0
        // turns it into the top of climb.
        toc = 1;
        init_tod = 0;
        descent_ias = 250;
        // A positive HW is a headwind and a positive XW comes from the right.
        HW = 20.0;
        XW = 12.6;
        WD = 270.0;
        WS = 25.0;
        host.SetToken(kOutsideAirTempToken, -25.0);
        xtk_side = 1;
        xtk_dist = 0.25;
        tas = 420.0;
    }
};

TEST_F(GnluProgress, ACruiseBetweenWaypointsShowsEveryRow) {
    // TO 21 NM at 300 kt: 4.2 min, 210 lb at 3000 lb/h. NEXT one leg (60 NM) on. The destination
    // 150 NM ahead: its mean speed blends 85 % of 250 kt over the last 100 NM, and the burn goes
    // with it (1500 lb).
    const auto shown = Draw();
    // The speed to the destination is (50 x 300 + 100 x 212.5) / 150 = 241.7 kt, so 150 NM take
    // 37.2 min: 1237Z. The fuel flow is scaled by the same speed ratio, which leaves 10 lb per NM,
    // and 10,000 - 1,500 lb shows as 8.5. The top of descent uses the plain ground speed: 60 NM at
    // 300 kt is 12 min.
    const std::vector<Expected> rows = {
        {55, 0, "   PROGRESS"},  {315, 5, "1 / 2"},       {25, 26, "F R O M"},
        {10, 43, "BRAVO"},       {110, 43, "FL200"},      {200, 43, "1150Z "},
        {305, 50, "11.0"},       {10, 73, "  T O"},       {5, 88, "CHARL", kGnluMagenta},
        {95, 93, "21"},          {200, 88, "1204Z"},      {305, 93, "9.8"},
        {10, 118, "  N E X T"},  {5, 132, "DELTA"},       {95, 137, "81"},
        {200, 132, "1216Z"},     {305, 137, "9.2"},       {5, 175, "DEST "},
        {95, 182, "150"},        {200, 175, "1237Z"},     {305, 182, "8.5"},
        {10, 205, " T O  T/D"},  {5, 220, "1212Z/60 NM"}, {260, 205, "G W /F U E L"},
        {260, 220, "80.0/10.0"},
    };
    for (const Expected& e : rows) ExpectShown(shown, e, "cruise");
    // The rows above give no drawing direction, so it is checked here on one value of the fuel
    // column.
    const Shown* fuel = Find(shown, "9.8");
    ASSERT_NE(fuel, nullptr);
    EXPECT_TRUE(fuel->right_to_left);
}

TEST_F(GnluProgress, SubPageOneCases) {
    // The four data fields of the FROM row: ident, altitude, time and fuel. They are blank on the
    // first leg and without an active leg, while the heading stays.
    const std::pair<float, float> kFromData[] = {{10, 43}, {110, 43}, {200, 43}, {305, 50}};
    const std::vector<std::pair<float, float>> from_data(std::begin(kFromData),
                                                         std::end(kFromData));
    // A case changes a few values and lists the texts that must appear and the places that must be
    // blank. Its numbers assume the flight of SetUp, not what the case before it left: the 75 kt
    // case needs stpos back on CHARL to show 81 NM.
    std::vector<ScreenCase> cases;
    // Any stpos that names no leg of the route is no active leg.
    for (int32_t none : {999, -1, 0, 6}) {
        std::vector<std::pair<float, float>> empty = from_data;
        for (auto p : {std::pair<float, float>{10, 73}, {5, 88}, {5, 132}, {5, 175}}) {
            empty.push_back(p);
        }
        // The lambda runs later, in RunScreenCases, so it must hold its own copy of the loop
        // variable. The row for the top of descent needs no active leg and stays.
        cases.push_back({"no active leg",
                         [none] { stpos = none; },
                         {{25, 26, "F R O M"},
                          {115, 73, "D T G"},
                          {10, 205, " T O  T/D"},
                          {5, 220, "1212Z/60 NM"},
                          {260, 220, "80.0/10.0"}},
                         empty});
    }
    cases.push_back({"first leg", [] { stpos = 1; }, {{5, 88, "ALPHA", kGnluMagenta}}, from_data});
    // A direct-to fix off the route has no following leg, so NEXT goes, heading included. FROM and
    // DEST stay.
    cases.push_back({"direct to a lone fix",
                     [] {
                         stpos = kDirectToFixLeg;
                         DirectToFix.ident = "LONE";
                         DirectToFix.lon = 3.5;
                     },
                     {{10, 43, "BRAVO"}, {5, 88, "LONE ", kGnluMagenta}, {5, 175, "DEST "}},
                     {{5, 132}, {10, 118}}});
    cases.push_back({"75 kt: no times or fuel on TO and NEXT",
                     [] { gsp = 75.0; },
                     {{95, 93, "21"}, {95, 137, "81"}},
                     {{200, 88}, {305, 93}, {200, 132}, {305, 137}}});
    // The limit itself is excluded: at exactly 80 kt the row is hidden.
    cases.push_back({"80 kt in the climb: no top-of-climb row",
                     [] {
                         gsp = 80.0;
                         toc = 0;
                     },
                     {},
                     {{10, 205}, {5, 220}}});
    // 40 NM at 240 kt is 10 min after 12:00.
    cases.push_back({"in the climb above 80 kt",
                     [] {
                         gsp = 240.0;
                         toc = 0;
                     },
                     {{10, 205, " T O  T/C"}, {5, 220, "1210Z/40 NM"}},
                     {}});
    // The point after DELTA is the destination, which has its own row, so NEXT is left out.
    cases.push_back({"TO second to last: no NEXT",
                     [] { stpos = 4; },
                     {{5, 88, "DELTA", kGnluMagenta}, {5, 175, "DEST "}},
                     {{10, 118}, {5, 132}}});
    cases.push_back({"100 NM to go at the ground speed",
                     [] { dist_to_dest = 100.0; },
                     {{200, 175, "1220Z"}},
                     {}});
    // The blend sets in just above 100 NM, so the arrival jumps from 1220Z to 1228Z for half a
    // mile more: (0.5 x 300 + 100 x 212.5) / 100.5 = 212.9 kt, or 28.3 min.
    cases.push_back({"100.5 NM to go blends the descent speed",
                     [] { dist_to_dest = 100.5; },
                     {{200, 175, "1228Z"}},
                     {}});
    // The distance before rounding decides the format. 9.96 is below 10 and keeps its decimal, so
    // it shows 10.0, where larger distances show whole miles.
    cases.push_back({"9.96 NM", [] { wpt_dist = 9.96; }, {{95, 93, "10.0"}}, {}});
    cases.push_back({"9.94 NM", [] { wpt_dist = 9.94; }, {{95, 93, "9.9"}}, {}});
    // 101 NM at 120 kt is 50.5 min, rounded to 51; 23:30 plus 51 min also has to wrap past
    // midnight.
    cases.push_back({"50.5 min after 23:30, rounded",
                     [] {
                         utc_hour = 23.0;
                         utc_min = 30.0;
                         gsp = 120.0;
                         wpt_dist = 101.0;
                     },
                     {{200, 88, "0021Z"}},
                     {}});
    cases.push_back({"minutes summing to 60",
                     [] {
                         utc_min = 30.0;
                         wpt_dist = 150.0;
                     },
                     {{200, 88, "1300Z"}},
                     {}});
    cases.push_back({"passage at the transition altitude",
                     [] { passed_wpt_alt = 18000.0; },
                     {{110, 43, "FL180"}},
                     {}});
    cases.push_back(
        {"passage below it", [] { passed_wpt_alt = 17999.0; }, {{110, 43, "17999"}}, {}});
    // At 10,000 lb/h TO burns 700 lb and NEXT 2,700 lb of the 1,000 on board. NEXT shows the
    // shortfall as a negative figure, while DEST stops at zero.
    cases.push_back({"too little fuel",
                     [this] { SetFuel(1000.0, 10000.0); },
                     {{305, 93, "0.3"}, {305, 137, "-1.7"}, {305, 182, "0.0"}},
                     {}});
    cases.push_back({"kilograms",
                     [] { std::snprintf(WeightUnit, sizeof WeightUnit, "KGS"); },
                     {{260, 220, "36.3/4.5"}, {305, 50, "5.0"}},
                     {}});
    // Without a ground speed there is no time to compute, so dashes replace it and the distance
    // remains.
    cases.push_back({"no ground speed before the top of descent",
                     [] { gsp = 0.0; },
                     {{5, 220, "----Z/60 NM"}},
                     {}});
    cases.push_back(
        {"flight number", [] { fms_fltno = "BA123"; }, {{55, 0, "BA123   PROGRESS"}}, {}});
    RunScreenCases(cases, [] {});
}

// One fix, one arrival time: the GNLU's clock rounds the flight time to the minute as the
// GNS-XLS's pages do, both counted from the clock's whole hour and minute.
TEST_F(GnluProgress, ArrivalClockIsTheOneTheGnsXlsShows) {
    // The values lie around the half minute and the full hour; 1439.7 rounds to 1440, a whole day,
    // which brings the clock back to its start.
    const double minutes[] = {0.0, 0.4, 0.5, 1.49, 1.5, 29.5, 50.5, 59.6, 119.5, 61.2, 1439.7};
    const RouteClock clocks[] = {{12, 0}, {23, 30}, {23, 59}, {0, 0}};
    for (const RouteClock& now : clocks) {
        utc_hour = now.hour + 0.9;  // the simulator's hour and minute carry fractions
        utc_min = now.minute + 0.7;
        for (const double m : minutes) {
            char gnsxls[8];
            FormatRouteTime(m, &now, gnsxls, sizeof gnsxls);
            char gnlu[8];
            FormatGnluClock(GnluArrivalClock(m), gnlu);
            // The GNS-XLS text has a separator between hours and minutes, which is left out here,
            // and the GNLU's closing Z is added.
            const std::string expected = std::string(gnsxls, 2) + std::string(gnsxls + 3, 2) + "Z";
            EXPECT_EQ(gnlu, expected) << now.hour << ":" << now.minute << " + " << m;
        }
    }
}

TEST_F(GnluProgress, SubPageTwoCases) {
    std::vector<ScreenCase> cases;
    cases.push_back({"winds, temperature, track and speed",
                     [] {},
                     {{0, 26, "  H E A D W I N D"},
                      {5, 43, "20 KT"},
                      {260, 46, "R  12"},
                      {340, 43, "KT"},
                      {0, 88, "270\u00B0/ 25"},
                      {240, 88, "-25\u00B0c /0 \u00B0c"},
                      {0, 132, "R 0.25 NM"},
                      {280, 178, "420"},
                      {50, 0, "  PROGRESS"},
                      {315, 5, "2 / 2"}},
                     {{280, 118}}});
    // The sign of HW picks the heading even when the speed shows as 0. The crosswind drops its
    // side letter at 0. Its fraction is cut, not rounded: 12.6 above shows 12.
    cases.push_back({"a wind under one knot from behind and the left",
                     [] {
                         HW = -0.7;
                         XW = -0.7;
                     },
                     {{0, 26, "  T A I L W I N D"}, {5, 43, " 0 KT"}, {260, 46, "   0"}},
                     {}});
    cases.push_back({"left of track, crosswind from the left",
                     [] {
                         xtk_side = 2;
                         XW = -30.2;
                     },
                     {{0, 132, "L 0.25 NM"}, {260, 46, "L  30"}},
                     {}});
    // The cross-track heading stays without an active leg; its value is not drawn.
    cases.push_back({"no active leg",
                     [] { stpos = kNoActiveLeg; },
                     {{0, 118, "  X T K   E R R O R"}},
                     {{0, 132}}});
    RunScreenCases(cases, [] { gnlu_progress_subpage = 2; });
}

TEST_F(GnluProgress, VerticalDeviationFromTheDescentPath) {
    // From 20,000 ft at the top of descent to 5,000 ft at the bottom, 100 NM: half way the
    // path is at 12,500 ft.
    struct VertCase {
        double alt;
        double segment;
        const char* value;  // null: nothing at all in the row
        const char* side;
    } cases[] = {
        {13000.0, 100.0, "  500", "HI"},  {12000.0, 100.0, "  500", "LO"},
        {12504.0, 100.0, "    0", "HI"},  {12500.0, 100.0, nullptr, nullptr},
        {13000.0, 0.0, "-----", nullptr}, {13000.0, 0.01, "-----", nullptr},
    };
    // The path height is 5,000 + 15,000 x 50 / 100 = 12,500 ft. Four feet above it rounds to 0 but
    // still reads HI, whereas exactly on the path even the heading is gone. A segment of 0 or 0.01
    // NM is too short to give a slope, so dashes stand without a side.
    for (const VertCase& c : cases) {
        Fresh();
        gnlu_progress_subpage = 2;
        init_tod = 1;
        gnsxls_tod_alt = 20000.0;
        cross_at_elev = 5000.0;
        dist_from_tod_to_bod = c.segment;
        dist_to_bod = 50.0;
        alt = c.alt;
        const auto shown = Draw();
        const std::string why = std::to_string(c.alt) + " ft, segment " + std::to_string(c.segment);
        if (!c.value) {
            ExpectNothingAt(shown, 280, 118, why);
            ExpectNothingAt(shown, 260, 135, why);
        } else {
            ExpectShown(shown, {280, 118, "V E R T  D E V"}, why);
            ExpectShown(shown, {260, 135, c.value}, why);
            if (c.side) {
                ExpectShown(shown, {355, 135, c.side}, why);
            } else {
                ExpectNothingAt(shown, 355, 135, why);
                EXPECT_EQ(Find(shown, "-----")->family, "Courier New");
            }
        }
    }
    Fresh();
    gnlu_progress_subpage = 2;
    init_tod = 0;
    ExpectNothingAt(Draw(), 280, 118, "before the top of descent");
}

TEST_F(GnluProgress, PageKeysStepTheSubPageAndLineKeySixLeavesForTheIndex) {
    // PREV PAGE on sub-page 1 wraps round to the last; on sub-page 2 it steps back to 1.
    gnlu_prev_page_key = 1;
    Draw();
    EXPECT_EQ(gnlu_progress_subpage, 2);
    gnlu_prev_page_key = 1;
    // A page key acts before the frame is drawn, so the same Draw already shows the new sub-page.
    EXPECT_EQ(At(Draw(), 315, 5), "1 / 2") << "PREV PAGE from sub-page 2";
    EXPECT_EQ(gnlu_progress_subpage, 1);
    gnlu_next_page_key = 1;
    Draw();
    EXPECT_EQ(gnlu_progress_subpage, 2);
    gnlu_next_page_key = 1;
    Draw();
    EXPECT_EQ(gnlu_progress_subpage, 1);
    // This returns to sub-page 2, so that line key 6 is tried from there.
    gnlu_next_page_key = 1;
    Draw();
    EXPECT_EQ(gnlu_progress_subpage, 2);
    gnlu_lsk = 6;
    const auto shown = Draw();
    EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);
    // Unlike the page keys, line key 6 changes the page for the next frame: gnlu_page already
    // names the index while this frame still carries the old title.
    EXPECT_NE(Find(shown, "  PROGRESS"), nullptr) << "the frame is still PROGRESS";
    EXPECT_NE(Find(Draw(), "INIT/REF  INDEX"), nullptr);
}

}  // namespace
}  // namespace gnlutest
