// FIX INFO: two fixes taken from the database, their radial/distance points, and the aircraft's
// radial, distance, ETA and distance to go read from the screen.
#include <string>

#include "frame/avionics_state.h"
#include "navdb/geometry.h"
#include "navdb/waypoint_lookup.h"
#include "route_pages_fixture.h"

namespace gnlutest {
namespace {

class GnluFixInfo : public GnluRoutePages {
protected:
    void SetUp() override {
        GnluRoutePages::SetUp();
        gnlu_fix_info_subpage = 1;
        mag_var = 0.0;
        gsp = 0.0;
        utc_hour = 12.0;
        utc_min = 0.0;
    }
    std::vector<Shown> Fix(int32_t lsk, const char* entry = nullptr) {
        return Key(kGnluFixInfoPage, lsk, entry);
    }
    // The aircraft `distance` nm out on the fix's true `course`.
    void PlaceAircraft(const FixInfoEntry& fix, double course, double distance) {
        CalcPointAtCourseDist(fix.lat, fix.lon, course, distance, lat, lon);
    }
};

TEST_F(GnluFixInfo, AFreshPageShowsBothSubpagesEmpty) {
    auto shown = Fix(0);
    EXPECT_EQ(At(shown, 63, 0), "   FIX INFO");
    EXPECT_EQ(At(shown, 290, 0), "1 / 2");
    EXPECT_EQ(At(shown, 5, 73), "R A D   /  D I S     E T A      D T G");
    EXPECT_EQ(At(shown, 5, 43), "");
    EXPECT_EQ(Find(shown, "---"), nullptr);
    // Without a fix the entry field is a box of five empty character cells: its two sides and
    // the four lines between the cells, 20 units apart, on both sub-pages. The left side lies on
    // the screen's edge, half of its width off the screen: its ink is pixels 0 and 1.
    for (int32_t subpage : {1, 2}) {
        gnlu_fix_info_subpage = subpage;
        EXPECT_EQ(InkRunsAlongRow(56, 130), (std::vector<int>{1, 20, 40, 60, 80, 100}))
            << "sub-page " << subpage;
    }
    gnlu_fix_info_subpage = 1;
    for (int32_t* key : {&gnlu_prev_page_key, &gnlu_next_page_key}) {
        *key = 1;
        EXPECT_EQ(At(Fix(0), 290, 0), "2 / 2");
        *key = 1;
        EXPECT_EQ(At(Fix(0), 290, 0), "1 / 2");
    }
}

TEST_F(GnluFixInfo, TakesTheNearestMatchAndShowsTheAircraftFromIt) {
    Fix(1, "BNN");
    EXPECT_TRUE(gnlu_scratchpad.empty());
    const FixInfoEntry& fix = FixInfo(1);
    ASSERT_EQ(fix.ident, "BNN");
    PlaceAircraft(fix, 180.0, 35.2);
    auto shown = Fix(0);
    EXPECT_EQ(At(shown, 5, 43), "BNN");
    EXPECT_EQ(At(shown, 70, 43), "180 /35.2");
    for (float y : {88.0f, 128.0f, 170.0f}) {
        EXPECT_EQ(At(shown, 5, y), "---");
        EXPECT_EQ(At(shown, 70, y), "---");
    }
    // The radial is magnetic, with the variation east or west; due north of the fix reads
    // 360, not 000.
    mag_var = 10.0;
    EXPECT_EQ(At(Fix(0), 70, 43), "170 /35.2");
    mag_var = -7.0;
    EXPECT_EQ(At(Fix(0), 70, 43), "187 /35.2");
    mag_var = 0.0;
    PlaceAircraft(fix, 0.0, 5.0);
    EXPECT_EQ(At(Fix(0), 70, 43), "360 /5.0");

    // Several matches: the nearest, without a selection page; the other sub-page is untouched.
    gnlu_prev_page_key = 1;
    Fix(1, "LAM");
    EXPECT_EQ(gnlu_page, kGnluFixInfoPage);
    ASSERT_GE(wpt_candidate_count, 2);
    EXPECT_EQ(FixInfo(2).ident, "LAM");
    EXPECT_EQ(FixInfo(2).lat, WptCandidates(1).lat);
    EXPECT_EQ(FixInfo(1).ident, "BNN");
}

TEST_F(GnluFixInfo, FixEntryErrorsAndDelete) {
    Fix(1, "BNN");
    Fix(2, "090/10");
    auto shown = Fix(1, "NOSUCH");
    EXPECT_EQ(At(shown, 0, 280), "NOT IN DATABASE");
    EXPECT_EQ(gnlu_scratchpad, "NOSUCH");
    EXPECT_EQ(FixInfo(1).ident, "BNN");
    EXPECT_EQ(FixInfo(1).radial[0], 90.0);

    // A new fix starts without references.
    gnlu_scratchpad.clear();
    gnlu_scratchpad_msg.clear();
    Fix(1, "EGKK");
    EXPECT_EQ(FixInfo(1).ident, "EGKK");
    EXPECT_EQ(FixInfo(1).radial[0], 0.0);
    EXPECT_EQ(FixInfo(1).dist[0], 0.0);
    // The fix key with nothing typed: no message, the fix kept.
    Fix(1);
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());
    EXPECT_EQ(FixInfo(1).ident, "EGKK");

    Fix(3, "180/20");
    gnlu_scratchpad_msg = "DELETE";
    Fix(3);
    EXPECT_EQ(FixInfo(1).radial[1], 0.0);
    EXPECT_EQ(FixInfo(1).dist[1], 0.0);
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());

    gnlu_scratchpad_msg = "DELETE";
    shown = Fix(1);
    EXPECT_TRUE(FixInfo(1).ident.empty());
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());
    EXPECT_EQ(At(shown, 5, 43), "");
    EXPECT_EQ(Find(shown, "---"), nullptr);

    // Without a fix the reference keys do nothing, and DELETE stays armed.
    gnlu_scratchpad_msg = "DELETE";
    Fix(2);
    EXPECT_EQ(gnlu_scratchpad_msg, "DELETE");
    gnlu_scratchpad_msg.clear();
    Fix(2, "090");
    EXPECT_EQ(gnlu_scratchpad, "090");
    EXPECT_EQ(FixInfo(1).radial[0], 0.0);
}

TEST_F(GnluFixInfo, ReferenceEntries) {
    struct Case {
        const char* entry;
        bool taken;
        double radial, dist;  // starting from radial 100, distance 5
    } cases[] = {
        {"090", true, 90.0, 5.0},           {"/12.5", true, 100.0, 12.5},
        {"090/12.5", true, 90.0, 12.5},     {"360", true, 360.0, 5.0},
        {"000", true, 360.0, 5.0},          {"/998.9", true, 100.0, 998.9},
        {"090/12.5/7", true, 90.0, 12.5},   {"90", false, 100.0, 5.0},
        {"12.5", false, 100.0, 5.0},        {"361", false, 100.0, 5.0},
        {"-10", false, 100.0, 5.0},         {"/0", false, 100.0, 5.0},
        {"/999", false, 100.0, 5.0},        {"090/", false, 100.0, 5.0},
        {"090/-5", false, 100.0, 5.0},      {"090/12.500000", false, 100.0, 5.0},  // 13 characters
        {"090/12.50000", true, 90.0, 12.5},                                        // 12
        {"ABC", false, 100.0, 5.0},         {"ABC/10", false, 100.0, 5.0},
        {"/ABC", false, 100.0, 5.0},
    };
    Fix(1, "BNN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        FixInfoEntry& fix = FixInfo(1);
        fix.radial[2] = 100.0;
        fix.dist[2] = 5.0;
        gnlu_scratchpad_msg.clear();
        Fix(4, c.entry);
        EXPECT_EQ(fix.radial[2], c.radial);
        EXPECT_EQ(fix.dist[2], c.dist);
        EXPECT_EQ(gnlu_scratchpad_msg, c.taken ? "" : "INVALID ENTRY");
        EXPECT_EQ(gnlu_scratchpad, c.taken ? "" : c.entry);
        EXPECT_EQ(fix.radial[0], 0.0);
        gnlu_scratchpad.clear();
    }
}

TEST_F(GnluFixInfo, TimeAndDistanceToAPoint) {
    Fix(1, "BNN");
    const FixInfoEntry& fix = FixInfo(1);
    lat = fix.lat;
    lon = fix.lon;
    struct Case {
        double gsp, hour, minute;
        const char* point;
        const char* eta;
        const char* dtg;
    } cases[] = {
        {120.0, 23.0, 50.0, "090/50", "0015Z", "50.0"},
        {100.0, 23.0, 50.0, "180/200", "0150Z", "200.0"},
        {300.0, 9.0, 30.0, "270/25", "0935Z", "25.0"},
        {600.0, 10.0, 0.0, "360/100", "1010Z", "100.0"},
        // At 75 kt or less there is no time.
        {75.0, 10.0, 0.0, "090/50", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        gsp = c.gsp;
        utc_hour = c.hour;
        utc_min = c.minute;
        Fix(2, c.point);
        const auto shown = Fix(0);
        EXPECT_EQ(At(shown, 145, 88), c.eta);
        EXPECT_EQ(At(shown, 230, 88), c.dtg);
    }
    // The radial is magnetic: 30 NM north of the fix, the point 090/30 lies 46.0 NM away with 10
    // degrees of east variation (true 100) and 38.6 NM with 10 west (true 080).
    lat = 52.226111;
    gsp = 300.0;
    for (const auto& [variation, dtg] : {std::pair{10.0, "46.0"}, std::pair{-10.0, "38.6"}}) {
        mag_var = variation;
        Fix(2, "090/30");
        EXPECT_EQ(At(Fix(0), 230, 88), dtg) << "variation " << variation;
    }
    mag_var = 0.0;
    lat = fix.lat;
    // A radial alone has no point.
    gnlu_scratchpad_msg = "DELETE";
    Fix(2);
    Fix(2, "090");
    const auto shown = Fix(0);
    EXPECT_EQ(At(shown, 5, 88), "090");
    EXPECT_EQ(At(shown, 70, 88), "---");
    EXPECT_EQ(At(shown, 145, 88), "");
}

}  // namespace
}  // namespace gnlutest
