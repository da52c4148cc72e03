// APPROACH REF: weight, flaps and VREF with its entry, the chosen destination runway and approach.
#include <cstring>

#include "frame/control_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/terminal_procedures.h"
#include "route_pages_fixture.h"

namespace gnlutest {
namespace {

using GnluApproachRef = GnluRoutePages;

// The simulator gives the weight in pounds whichever unit is set, so the page converts it when
// drawing: 80000 lb is 36287 kg, shown as 36.3 thousands for KGS and as 80.0 for LBS.
TEST_F(GnluApproachRef, WeightInThousandsOfTheUnit) {
    host.SetExpression("(A:TOTAL WEIGHT,pounds)", {80000.0, 0, ""});
    land_flap_sel = 33;
    vref = 95;
    for (const char* unit : {"KGS", "LBS"}) {
        std::snprintf(WeightUnit, sizeof WeightUnit, "%s", unit);
        const auto shown = Key(kGnluApproachRefPage, 0);
        EXPECT_EQ(At(shown, 5, 43), std::strcmp(unit, "KGS") == 0 ? "36.3" : "80.0");
        EXPECT_EQ(At(shown, 180, 43), "33");
        // A two-digit VREF is padded with a blank to three columns.
        EXPECT_EQ(At(shown, 300, 43), " 95");
        EXPECT_EQ(At(shown, 5, 85), "ON/OFF");
        EXPECT_EQ(At(shown, 5, 125), "ON/OFF");
    }
    // The labels over the fields.
    const auto shown = Key(kGnluApproachRefPage, 0);
    const struct {
        float x, y;
        const char* text;
    } labels[] = {{0, 26, "  G R O S S   W T"}, {180, 26, "F L A P S"},
                  {330, 26, "V R E F"},         {365, 50, "K T"},
                  {5, 70, "V N A V  A P P R"},  {5, 110, "A P P R  E N A B L E"}};
    for (const auto& l : labels) EXPECT_EQ(At(shown, l.x, l.y), l.text);
}

// Each entry goes in through line key 7. An accepted one sets vref and empties the scratchpad; a
// refused one leaves vref alone, keeps the text in the scratchpad and raises INVALID ENTRY. Zero
// and whole numbers from 50 to 500 are taken, with or without a complete KT suffix.
TEST_F(GnluApproachRef, VrefEntries) {
    struct Case {
        const char* entry;
        int32_t vref;
        bool refused;
    } cases[] = {
        {"128", 128, false},
        {"135KT", 135, false},
        {"KT", 120, true},
        {"", 120, true},
        {"-5", 120, true},
        {"0", 0, false},
        {"999999999999999999999999", 120, true},
        // A VREF is a speed the GNLU takes, in whole knots.
        {"1280", 120, true},
        {"500", 500, false},
        {"501", 120, true},
        {"50", 50, false},
        {"49", 120, true},
        {"5A", 120, true},
        {"13.5", 120, true},
        {"135K", 120, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // No accepted case enters 120, so finding it afterwards shows that a refused entry left
        // vref untouched.
        vref = 120;
        // Cleared so that the message of one refused case cannot be taken for that of the next.
        gnlu_scratchpad_msg.clear();
        Key(kGnluApproachRefPage, 7, c.entry);
        EXPECT_EQ(vref, c.vref);
        EXPECT_EQ(gnlu_scratchpad_msg, c.refused ? "INVALID ENTRY" : "");
        EXPECT_EQ(gnlu_scratchpad, c.refused ? c.entry : "");
        gnlu_scratchpad.clear();
    }
}

TEST_F(GnluApproachRef, TheChosenRunwayAndApproach) {
    gnlu_page = kGnluRoutePage;
    Route(7, "EGKK");
    RunwayRecord& runway = AirportProcData[2].runways[2];
    runway.length_ft = 7500;
    runway.heading = 268.4;
    runway.ref_text = "IGG";
    // Positions count from 1: this picks runways[2], filled in above, as appr_sel_lst_pos 1 picks
    // ApproachList[1].
    fms_dest_rwy_pos = 2;
    approach_list_count = 1;
    ApproachList[1].app_type = "ILS";
    ApproachList[1].app_name = "26L";
    appr_sel_lst_pos = 1;
    auto shown = Key(kGnluApproachRefPage, 0);
    EXPECT_EQ(At(shown, 10, 152), "EGKK 26L");
    // The length is zero-padded to five digits, then given in metres: 7500 x 0.3048 = 2286.
    EXPECT_EQ(At(shown, 0, 167), "07500FT 2286M");
    EXPECT_EQ(At(shown, 310, 167), "05");
    // The heading of 268.4 is shown in whole degrees, followed by the degree sign in UTF-8.
    EXPECT_EQ(At(shown, 320, 209), "268\xC2\xB0");
    EXPECT_EQ(At(shown, 10, 194), " ILS 26L");
    EXPECT_EQ(At(shown, 0, 209), "IGG");

    // A new destination: no runway rows; positions left from elsewhere name nothing.
    Route(7, "EGSS");
    shown = Key(kGnluApproachRefPage, 0);
    EXPECT_EQ(Find(shown, "F R O N T  C R S"), nullptr);
    fms_dest_rwy_pos = 9;
    appr_sel_lst_pos = 7;
    // Line key 6 also leaves for the index page, so this one call covers both the stale positions
    // and the way out.
    shown = Key(kGnluApproachRefPage, 6);
    EXPECT_EQ(Find(shown, "F R O N T  C R S"), nullptr);
    EXPECT_EQ(At(shown, 10, 194), "");
    EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);
}

}  // namespace
}  // namespace gnlutest
