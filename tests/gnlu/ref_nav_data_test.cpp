// REF NAV DATA: one point of the database by its ident, its position texts, and the hand-over to
// SELECT WAYPOINT when the ident names several points.
#include "gnlu/gnlu_position_text.h"
#include "navdb/ref_nav_fix.h"
#include "route_pages_fixture.h"

namespace gnlutest {
namespace {

using GnluRefNavData = GnluRoutePages;

// The GNLU's layout: one place of minutes, three longitude digits, the rounding carried into
// the degrees (the splitting itself is tested with the navigation database's geometry).
TEST(GnluPositionText, DegreesAndDecimalMinutes) {
    struct Case {
        double lat, lon;
        const char* lat_text;
        const char* lon_text;
    } cases[] = {
        {33.62, -111.91,
         "N33\xB0"
         "37.2",
         "W111\xB0"
         "54.6"},
        {51.148056, -0.190278,
         "N51\xB0"
         "08.9",
         "W000\xB0"
         "11.4"},
        {-(5 + 7 / 60.0 + 9 / 3600.0), 8 + 5 / 60.0 + 30 / 3600.0,
         "S05\xB0"
         "07.2",
         "E008\xB0"
         "05.5"},
        {1.0, 179 + 59.96 / 60.0,
         "N01\xB0"
         "00.0",
         "E180\xB0"
         "00.0"},
        {-(89 + 59.97 / 60.0), -(99 + 59.99 / 60.0),
         "S90\xB0"
         "00.0",
         "W100\xB0"
         "00.0"},
        {0.0, 0.0,
         "N00\xB0"
         "00.0",
         "W000\xB0"
         "00.0"},
    };
    for (const Case& c : cases) {
        char lat_text[9];
        char lon_text[10];
        GnluPositionTexts(c.lat, c.lon, lat_text, lon_text);
        EXPECT_STREQ(lat_text, c.lat_text);
        EXPECT_STREQ(lon_text, c.lon_text);
    }
}

TEST_F(GnluRefNavData, OpenedWithoutAFixShowsOnlyItsFrame) {
    gnlu_page = kGnluInitRefIndexPage;
    gnlu_lsk = 7;  // NAV DATA>
    Draw();
    ASSERT_EQ(gnlu_page, kGnluRefNavDataPage);
    const auto shown = Draw();
    EXPECT_EQ(At(shown, 5, 0), "   REF NAV DATA");
    EXPECT_EQ(At(shown, 0, 26), "  I D E N T");
    EXPECT_EQ(At(shown, 330, 26), "  F R E Q");
    EXPECT_EQ(At(shown, 5, 43), "----");
    EXPECT_EQ(Find(shown, " L A T I T U D E"), nullptr);
    EXPECT_EQ(At(shown, 5, 253), "< INDEX");
    // An empty ident is a fix at position 0.
    ref_nav_ident.clear();
    EXPECT_EQ(At(Draw(), 0, 88),
              "N00\xC2\xB0"
              "00.0");
}

TEST_F(GnluRefNavData, OneMatchIsShownFromTheNextFrame) {
    gnlu_page = kGnluRefNavDataPage;
    ref_nav_ident = "----";
    auto shown = Key(kGnluRefNavDataPage, 1, "BNN");
    EXPECT_EQ(At(shown, 5, 43), "----");
    EXPECT_TRUE(gnlu_scratchpad.empty());
    shown = Draw();
    EXPECT_EQ(At(shown, 0, 26), "  I D E N T");
    EXPECT_EQ(At(shown, 5, 43), "BNN");
    EXPECT_EQ(At(shown, 310, 43), "113.75");
    EXPECT_EQ(At(shown, 0, 73), " L A T I T U D E");
    EXPECT_EQ(At(shown, 265, 73), "L O N G I T U D E");
    // 51.726111 N 0.549722 W: 43.57' and 32.98', never the seconds' 34 and 59.
    EXPECT_EQ(At(shown, 0, 88),
              "N51\xC2\xB0"
              "43.6");
    EXPECT_EQ(At(shown, 260, 88),
              "W000\xC2\xB0"
              "33.0");
    EXPECT_EQ(Find(shown, "E L E V A T I O N"), nullptr);

    Key(kGnluRefNavDataPage, 1, "EGKK");
    shown = Draw();
    EXPECT_EQ(At(shown, 260, 142), "   202 FT");
    EXPECT_EQ(At(shown, 0, 88),
              "N51\xC2\xB0"
              "08.9");
    EXPECT_EQ(At(shown, 260, 88),
              "W000\xC2\xB0"
              "11.4");
    EXPECT_EQ(At(shown, 310, 43), "      ");

    // A message already there does not stop the search; no match replaces it.
    gnlu_scratchpad_msg = "DELETE";
    shown = Key(kGnluRefNavDataPage, 1, "NOSUCH");
    EXPECT_EQ(At(shown, 0, 280), "NOT IN DATABASE");
    EXPECT_EQ(gnlu_scratchpad, "NOSUCH");
    EXPECT_EQ(ref_nav_ident, "EGKK");
}

TEST_F(GnluRefNavData, SeveralMatchesArePickedOnSelectWaypoint) {
    Key(kGnluRefNavDataPage, 1, "LAM");
    ASSERT_EQ(gnlu_page, kGnluSelectWptPage);
    ASSERT_GE(wpt_candidate_count, 2);
    const NavDbRecord second = WptCandidates(2);
    gnlu_lsk = 2;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRefNavDataPage);
    EXPECT_EQ(ref_nav_ident, "LAM");
    EXPECT_EQ(ref_nav_lat, second.lat);
    EXPECT_EQ(ref_nav_kind, second.kind);
    Key(kGnluRefNavDataPage, 6);
    EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);
}

}  // namespace
}  // namespace gnlutest
