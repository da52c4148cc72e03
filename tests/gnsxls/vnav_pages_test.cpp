// The VNAV and VNAV DATA pages as the pilot sees and keys them: the profile summed up in climb,
// cruise and descent, the altitude edits on the TO row and the leg list, the marks, paging, the
// cruise altitude that activates the route again, and pages drawn with no ground speed.
#include <cmath>
#include <string>
#include <vector>

#include "../fms/trapped_float.h"
#include "fms/plan_edits.h"
#include "fms/route_files.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "frame/speed_entries.h"
#include "gnsxls/gnsxls_keys.h"
#include "gnsxls/gnsxls_vnav_pages.h"
#include "gnsxls_test_support.h"

namespace gnsxlstest {
namespace {

constexpr double kStartLat = 30.0, kStartLon = -100.0;
constexpr double kLegStep = 0.5;  // degrees of latitude between legs: 30 NM

class VnavPage : public GnsXlsTest {
protected:
    void SetUp() override {
        GnsXlsTest::SetUp();
        gnsxls_power_state = 1;
        gnsxls_keys_enabled = 1;
        gnsxls_page = kGnsXlsVnavPage;
        gnsxls_vnav_subpage = 1;
        lat = kStartLat;
        lon = kStartLon;
        alt = 0.0;
        VS = 0.0;
        gsp = 300.0;
        TransAlt = 18000;
    }

    // Legs "A0".."An" northwards from the aircraft, 30 NM apart, none with an altitude.
    static void MakeRoute(int32_t last, int32_t active) {
        for (int32_t i = 0; i <= last; ++i) {
            FlightPlanLeg& leg = FlightPlan[i];
            MakePlaceholderLeg(leg, ("A" + std::to_string(i)).c_str());
            leg.lat = kStartLat + kLegStep * i;
            leg.lon = kStartLon;
            leg.type = "I";
        }
        fpln_last = last;
        stpos = active;
        bod_pos = last;
    }
    static void Constrain(int32_t leg, double feet) {
        FlightPlan[leg].alt = feet;
        FlightPlan[leg].restr = 1;
    }

    std::vector<Shown> Press(int32_t (*key)(PixPoint*, uint32_t)) {
        key(nullptr, kMouseLeftSingle);
        return Draw();
    }
    std::vector<Shown> Lsk(int32_t latch) {
        SetGnsXlsLineKey(latch);
        return Draw();
    }
    std::vector<Shown> Enter() { return Press(PressGnsXlsEnterKey); }
    static void Type(const std::string& text) {
        for (char c : text) TypeGnsXlsCharacter(c);
    }
    // "DATA?" and ENTER: VNAV DATA with CRUISE ALT armed.
    void OpenData() {
        Lsk(5);
        Enter();
        ASSERT_EQ(gnsxls_page, kGnsXlsVnavDataPage);
    }
};

// The text drawn at design point (x, y), or "" when none.
std::string TextAt(const std::vector<Shown>& shown, double x, double y) {
    for (const Shown& s : shown) {
        if (std::fabs(s.x - x * 292.0 / 495.0) < 0.01 && std::fabs(s.y - y * 217.0 / 400.0) < 0.01)
            return s.text;
    }
    return "";
}

// --- The cruise altitude activates the route as it stands ---------------------------------------

TEST_F(VnavPage, CruiseAltitudeKeepsTheRouteBuiltOnTheUnitAfterAStoredPlanWasReviewed) {
    // What reviewing a stored plan leaves behind: that plan in ModFlightPlan, its cruise level.
    for (int32_t i = 0; i <= 2; ++i) {
        MakePlaceholderLeg(ModFlightPlan[i], ("OLD" + std::to_string(i)).c_str());
        ModFlightPlan[i].lat = 10.0 + i;
    }
    mod_fpln_last = 2;
    route_cruise_alt = 31000;
    // The route then built on the unit, in FlightPlan, with the first leg already flown.
    MakeRoute(4, 2);
    FlightPlan[1].time = "12:34";
    Constrain(3, 12000);

    OpenData();
    Type("35000");
    Enter();

    ASSERT_EQ(fpln_last, 4);
    for (int32_t i = 0; i <= 4; ++i) {
        EXPECT_EQ(FlightPlan[i].ident, ("A" + std::to_string(i)).c_str()) << i;
        EXPECT_DOUBLE_EQ(FlightPlan[i].lat, kStartLat + kLegStep * i) << i;
    }
    EXPECT_EQ(FlightPlan[1].time, "12:34");
    EXPECT_DOUBLE_EQ(FlightPlan[3].alt, 12000.0);
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(cruise_alt, 35000);
    // The profile is the new cruise level's.
    EXPECT_EQ(init_cruise_alt, 35000);
    EXPECT_NE(toc_lat, 0.0);
    EXPECT_EQ(GnsXlsLineState(6), 2);  // TRANS LEVEL armed next
}

TEST_F(VnavPage, DataEnteredThroughWithoutTypingStoresTheSameValuesAndReturns) {
    MakeRoute(4, 1);
    cruise_alt = 35000;
    toc = 1;
    tod = 1;
    OpenData();
    EXPECT_EQ(gnsxls_scratchpad, "35000");
    Enter();
    EXPECT_EQ(cruise_alt, 35000);
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(toc, 0);
    EXPECT_EQ(gnsxls_scratchpad, "18000");
    Enter();
    EXPECT_EQ(TransAlt, 18000);
    EXPECT_EQ(gnsxls_scratchpad, "30");
    Enter();
    EXPECT_DOUBLE_EQ(gnsxls_default_fpa, 3.0);
    EXPECT_EQ(gnsxls_page, kGnsXlsVnavPage);
    EXPECT_EQ(gnsxls_vnav_subpage, 1);
}

TEST_F(VnavPage, CruiseAltitudeBelowOneThousandIsStoredWithoutActivation) {
    MakeRoute(4, 1);
    OpenData();
    Type("900");
    Enter();
    EXPECT_EQ(cruise_alt, 900);
    EXPECT_EQ(fms_fpln_active, 0);
}

// A cruise altitude typed here while a GNLU change waits is immediate, whatever its value: the
// change's ERASE leaves it, cleared ("------" stores 0) or new.
TEST_F(VnavPage, CruiseAltitudeTypedDuringAGnluChangeOutlivesItsErase) {
    for (const auto& [typed, stored] :
         {std::pair{"------", 0}, std::pair{"900", 900}, std::pair{"35000", 35000}}) {
        SCOPED_TRACE(typed);
        MakeRoute(4, 1);
        cruise_alt = 15000;
        fms_fpln_active = 3;
        CopyFlightPlanToMod(PassageTimes::Kept);
        StepRouteStateForEdit();  // the GNLU pilot begins a change
        ASSERT_EQ(fms_fpln_active, 4);
        gnsxls_page = kGnsXlsVnavPage;
        OpenData();
        Type(typed);
        Enter();
        EXPECT_EQ(cruise_alt, stored);
        CloseRouteModification();  // ERASE
        EXPECT_EQ(fms_fpln_active, 3);
        EXPECT_EQ(cruise_alt, stored);
    }
}

// --- VNAV DATA ----------------------------------------------------------------------------------

TEST_F(VnavPage, DefaultFpaTakesTwoDigitsWithinItsRange) {
    // An angle outside what the profile flies, or no angle, is refused in place: the field stays
    // armed with INVALID and the angle stays 3.0.
    constexpr double kRefused = -1.0;
    struct Case {
        const char* typed;
        const char* shown;
        double stored;
    };
    const Case cases[] = {
        {"45", "4.5", 4.5},      {"99", "9.9", kRefused}, {"00", "0.0", kRefused},
        {"7", "7. ", kRefused},  {"123", "1.2", 1.2},     {"01", "0.1", 0.1},
        {"60", "6.0", 6.0},      {"61", "6.1", kRefused}, {"AB", "A.B", kRefused},
        {"5A", "5.A", kRefused}, {"3", "3. ", 3.0},       {"-5", "-.5", kRefused}};
    for (const Case& c : cases) {
        gnsxls_page = kGnsXlsVnavDataPage;
        gnsxls_default_fpa = 3.0;
        ResetGnsXlsLineStates();
        Lsk(9);
        Type(c.typed);
        const std::vector<Shown> armed = Draw();
        EXPECT_EQ(TextAt(armed, 400, 160), c.shown) << c.typed;
        Enter();
        const bool refused = c.stored == kRefused;
        EXPECT_DOUBLE_EQ(gnsxls_default_fpa, refused ? 3.0 : c.stored) << c.typed;
        EXPECT_EQ(gnsxls_page, refused ? kGnsXlsVnavDataPage : kGnsXlsVnavPage) << c.typed;
        if (refused) EXPECT_EQ(gnsxls_scratchpad, "INVALID") << c.typed;
    }
}

TEST_F(VnavPage, DataPageWithoutCruiseAltitude) {
    MakeRoute(4, 1);
    gnsxls_page = kGnsXlsVnavDataPage;
    host.SetExpression("(L:AltSelAlt, enum)", {0.0, 12000, ""});
    const std::vector<Shown> shown = Draw();
    ExpectAt(shown, "VNAV  DATA 1/1", 90, 0, kGnsXlsWhite);
    EXPECT_EQ(TextAt(shown, 340, 80), "------");
    EXPECT_EQ(TextAt(shown, 340, 120), " 18000");
    EXPECT_EQ(TextAt(shown, 400, 160), "3.0");
    EXPECT_EQ(TextAt(shown, 360, 240), "12000");
    EXPECT_EQ(TextAt(shown, 360, 280), "-----");
    ExpectAt(shown, "ETE", 30, 320, kGnsXlsCyan);
    Lsk(8);
    EXPECT_EQ(gnsxls_scratchpad, "     0");
    EXPECT_EQ(GnsXlsLineState(6), 1);
    Lsk(8);
    EXPECT_EQ(gnsxls_scratchpad, " 18000");
    EXPECT_EQ(GnsXlsLineState(6), 2);
    Lsk(8);
    EXPECT_EQ(GnsXlsLineState(6), 0);
    EXPECT_EQ(gnsxls_entry_pending, 1);
}

// RANGE measures to the top of climb while the climb is ahead; once it is behind there is no
// range to give (the distance back to it would grow with every mile of the cruise).
TEST_F(VnavPage, DataPageRangeToTheTopOfClimbOnlyBeforeIt) {
    MakeRoute(4, 2);
    cruise_alt = 30000;
    toc_lat = kStartLat + 0.5;  // 30 NM north
    toc_lon = kStartLon;
    gnsxls_page = kGnsXlsVnavDataPage;
    const struct {
        int32_t toc_flag;
        double aircraft_lat;
        const char* range;
    } cases[] = {{0, kStartLat, "30.0"},
                 {0, kStartLat + 0.25, "15.0"},
                 {1, kStartLat + 0.75, "-----"},
                 {1, kStartLat + 1.5, "-----"}};
    for (const auto& c : cases) {
        toc = c.toc_flag;
        lat = c.aircraft_lat;
        EXPECT_EQ(TextAt(Draw(), 360, 280), c.range) << c.toc_flag << " " << c.aircraft_lat;
    }
}

TEST_F(VnavPage, DataPageTimeToTheCrossingPoint) {
    struct Case {
        double nm, speed;
        int32_t column;
        const char* shown;
    };
    const Case cases[] = {{30.0, 360.0, 2, "00:00"},
                          {30.0, 360.0, 1, "00:05"},
                          {99.5, 100.0, 1, "01:00"},
                          {30.0, 50.0, 1, "------"},
                          {0.0, 360.0, 1, "------"}};
    host.SetToken(6, 23);
    host.SetToken(7, 55);
    gnsxls_page = kGnsXlsVnavDataPage;
    for (const Case& c : cases) {
        cross_at_nm = c.nm;
        gsp = c.speed;
        gnsxls_fpl_column_choice = c.column;
        EXPECT_EQ(TextAt(Draw(), 360, 320), c.shown) << c.nm << " " << c.speed << " " << c.column;
    }
}

// --- VNAV sub-page 1 ----------------------------------------------------------------------------

TEST_F(VnavPage, WithoutAnActiveLeg) {
    MakeRoute(0, kNoActiveLeg);
    VS = -600.0;
    const std::vector<Shown> shown = Draw();
    ExpectAt(shown, "VNAV   1/2", 90, 0, kGnsXlsWhite);
    ExpectAt(shown, "INVALID", 30, 40, kGnsXlsYellow);
    ExpectAt(shown, "TO ------", 30, 80, kGnsXlsMagenta);
    EXPECT_EQ(TextAt(shown, 380, 80), "-----");
    ExpectAt(shown, "EST CROSSING", 30, 120, kGnsXlsCyan);
    EXPECT_EQ(TextAt(shown, 380, 120), "------");
    EXPECT_EQ(TextAt(shown, 380, 160), "");
    ExpectAt(shown, "ACTUAL   FPM DN", 30, 240, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 400, 240), " 600");
    ExpectAt(shown, "DATA", 30, 360, kGnsXlsWhite);
}

TEST_F(VnavPage, PhaseText) {
    struct Case {
        int32_t cruise, toc_flag, tod_flag;
        double vs;
        const char* phase;
    };
    const Case cases[] = {
        {0, 1, 1, 500.0, "CLIMB"},       {0, 0, 0, -500.0, "DESCENT"},
        {0, 1, 0, 50.0, "INVALID"},      {30000, 0, 0, 500.0, "CLIMB"},
        {30000, 1, 0, -900.0, "CRUISE"}, {30000, 1, 1, -900.0, "DESCENT"},
        {30000, 1, 1, 0.0, "LEVEL"},
    };
    MakeRoute(4, 1);
    for (const Case& c : cases) {
        cruise_alt = c.cruise;
        toc = c.toc_flag;
        tod = c.tod_flag;
        VS = c.vs;
        const std::vector<Shown> shown = Draw();
        const Shown* phase = Find(shown, c.phase);
        ASSERT_NE(phase, nullptr) << c.phase;
        EXPECT_EQ(TextAt(shown, 30, 40), c.phase);
    }
}

TEST_F(VnavPage, ClimbTowardsTheTopOfClimb) {
    MakeRoute(5, 1);
    Constrain(3, 12000);
    bod_pos = 3;
    cruise_alt = 30000;
    alt = 10000.0;
    VS = 2000.0;
    toc_lat = kStartLat + 0.3;  // 18 NM ahead, nearer than the constraint
    toc_lon = kStartLon;
    cross_at_nm = 40.0;  // the present climb needs 50 NM
    const std::vector<Shown> shown = Draw();
    ExpectAt(shown, "TO #TOC", 30, 80, kGnsXlsMagenta);
    EXPECT_EQ(TextAt(shown, 380, 80), "30000");
    ExpectAt(shown, "RANGE (NM)", 30, 120, kGnsXlsGreen);
    ExpectAt(shown, " 40.0", 370, 120, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 380, 160), "00:08");
    EXPECT_EQ(TextAt(shown, 30, 200), "");
    ExpectAt(shown, "CLIMB GRAD", 30, 320, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 340, 320), " 400/NM");

    // The mark is the profile's: the TO row cannot be armed while it shows one.
    Lsk(8);
    EXPECT_EQ(GnsXlsLineState(6), 0);
    EXPECT_EQ(gnsxls_entry_pending, 0);
}

TEST_F(VnavPage, ConstraintBeforeTheTopOfClimb) {
    MakeRoute(5, 1);
    Constrain(1, 8000);
    bod_pos = 1;
    cruise_alt = 30000;
    alt = 5000.0;
    VS = 1500.0;
    toc_lat = kStartLat + 2.0;
    toc_lon = kStartLon;
    cross_at_nm = 30.0;
    cross_at_elev = 8000.0;
    const std::vector<Shown> shown = Draw();
    ExpectAt(shown, "TO A1", 30, 80, kGnsXlsMagenta);
    EXPECT_EQ(TextAt(shown, 380, 80), " 8000");
    ExpectAt(shown, "EST CROSSING", 30, 120, kGnsXlsCyan);
    EXPECT_EQ(TextAt(shown, 380, 120), "14000");  // 5000 + 1500 ft/min for 6 min
    EXPECT_EQ(TextAt(shown, 380, 160), "00:06");
    ExpectAt(shown, "REQUIRED FPM UP ", 30, 200, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 400, 200), "500");
}

TEST_F(VnavPage, CruiseTowardsTheTopOfDescent) {
    struct Case {
        double tod_lat, bod_alt;
        const char* rate;
    };
    // 60 NM from the descent start to the constraint at 300 kt: 20000 ft in 12 min; 6 NM would
    // need far more than the limit; a constraint at the cruise level needs no descent.
    const Case cases[] = {{kStartLat + 1.0, 10000.0, "1667"},
                          {kStartLat + 1.9, 10000.0, "4000"},
                          {kStartLat + 1.0, 30000.0, "1800"}};
    for (const Case& c : cases) {
        MakeRoute(5, 1);
        Constrain(4, c.bod_alt);
        bod_pos = 4;
        cruise_alt = 30000;
        toc = 1;
        tod = 0;
        alt = 30000.0;
        VS = -1500.0;
        tod_lat = c.tod_lat;
        tod_lon = kStartLon;
        cross_at_nm = 50.0;
        const std::vector<Shown> shown = Draw();
        ExpectAt(shown, "TO #TOD", 30, 80, kGnsXlsMagenta);
        ExpectAt(shown, " 50.0", 370, 120, kGnsXlsGreen);
        EXPECT_EQ(TextAt(shown, 380, 160), "00:10");
        ExpectAt(shown, "@ #TOD   FM DN", 30, 200, kGnsXlsGreen);
        EXPECT_EQ(TextAt(shown, 400, 200), c.rate) << c.bod_alt;
        EXPECT_EQ(TextAt(shown, 30, 320), "");
    }
}

TEST_F(VnavPage, DescentAfterTheTopOfDescent) {
    struct Case {
        double vs, path;
        const char* label;
        const char* value;
    };
    const Case cases[] = {{-1800.0, 10000.0, "VERT DEV HIGH", " 1000"},
                          {-1800.0, 12500.0, "VERT DEV LOW", " 1500"},
                          {-1800.0, 11000.0, "VERT DEV", "-----"},  // on the path
                          {-100.0, 10000.0, "", ""}};
    for (const Case& c : cases) {
        MakeRoute(5, 2);
        Constrain(3, 5000);
        bod_pos = 3;
        cruise_alt = 30000;
        toc = 1;
        tod = 1;
        alt = 11000.0;
        VS = c.vs;
        cross_at_nm = 20.0;
        cross_at_elev = 5000.0;
        vnav_path_alt = c.path;
        dist_from_tod_to_bod = 30.0;
        const std::vector<Shown> shown = Draw();
        ExpectAt(shown, "TO A3", 30, 80, kGnsXlsMagenta);
        EXPECT_EQ(TextAt(shown, 380, 80), " 5000");
        EXPECT_EQ(TextAt(shown, 380, 160), "------");
        ExpectAt(shown, "REQUIRED FPM DN ", 30, 200, kGnsXlsGreen);
        EXPECT_EQ(TextAt(shown, 400, 200), "1500");
        EXPECT_EQ(TextAt(shown, 30, 320), c.label);
        EXPECT_EQ(TextAt(shown, 340, 320), c.value);
    }
}

TEST_F(VnavPage, ToRowEraseKeepsTheAltitudeAndMovesTheBottomOfDescent) {
    MakeRoute(6, 1);
    Constrain(2, 9000);
    Constrain(5, 4000);
    bod_pos = 2;
    Lsk(8);
    EXPECT_EQ(gnsxls_scratchpad, "9000");
    const std::vector<Shown> armed = Press(PressGnsXlsToggleKey);
    EXPECT_EQ(TextAt(armed, 380, 80), "ERASE?");
    Enter();
    EXPECT_EQ(FlightPlan[2].restr, 0);
    EXPECT_DOUBLE_EQ(FlightPlan[2].alt, 9000.0);
    EXPECT_EQ(bod_pos, 5);
    EXPECT_EQ(GnsXlsLineState(6), 0);
}

TEST_F(VnavPage, ToRowEntries) {
    struct Case {
        const char* typed;  // nothing typed: the armed value is entered as it stands
        double alt;
        int32_t restr, bod;
    };
    const Case cases[] = {{"", kNoValue, 0, 4},      // "------" stores nothing
                          {"0", kNoValue, 0, 4},     // a zero is no altitude
                          {"11000", 11000.0, 1, 2},  // stored, and the search finds it
                          // Letters are a mistype: refused, the leg left as it was.
                          {"9500AB", kNoValue, 0, 4},
                          {"-500", kNoValue, 0, 4},
                          {"9500.5", kNoValue, 0, 4}};
    for (const Case& c : cases) {
        MakeRoute(4, 1);
        FlightPlan[4].alt = 0.0;
        bod_pos = 2;
        ResetGnsXlsLineStates();  // a refusal leaves its line armed
        Lsk(8);
        ASSERT_EQ(gnsxls_scratchpad, "------") << c.typed;
        gnsxls_scratchpad = c.typed[0] ? c.typed : "------";
        Enter();
        EXPECT_DOUBLE_EQ(FlightPlan[2].alt, c.alt) << c.typed;
        EXPECT_EQ(FlightPlan[2].restr, c.restr) << c.typed;
        EXPECT_EQ(bod_pos, c.restr == 1 ? c.bod : 2) << c.typed;
        const bool mistype = c.typed[0] && c.typed[0] != '0' && c.restr == 0;
        EXPECT_EQ(gnsxls_scratchpad == "INVALID", mistype) << c.typed;
    }
}

TEST_F(VnavPage, SearchWithoutConstraintsEndsOnTheLastLegWithAFloor) {
    MakeRoute(4, 1);
    Constrain(2, 9000);
    bod_pos = 2;
    Lsk(8);
    gnsxls_scratchpad = "ERASE?";
    Enter();
    EXPECT_EQ(bod_pos, 4);
    EXPECT_DOUBLE_EQ(FlightPlan[4].alt, 0.0);
    EXPECT_EQ(FlightPlan[4].restr, 0);
}

TEST_F(VnavPage, DataHandOverKeepsCruiseAltitudeArmedWhileTheToRowShowsAMark) {
    MakeRoute(5, 1);
    cruise_alt = 30000;
    alt = 10000.0;
    VS = 2000.0;
    toc_lat = kStartLat + 0.3;
    toc_lon = kStartLon;
    const std::vector<Shown> prompt = Lsk(5);
    ExpectAt(prompt, "DATA?", 30, 360, kGnsXlsBlack);
    const std::vector<Shown> shown = Enter();
    EXPECT_EQ(gnsxls_page, kGnsXlsVnavDataPage);
    EXPECT_EQ(GnsXlsLineState(6), 1);
    EXPECT_EQ(gnsxls_entry_pending, 1);
    EXPECT_EQ(gnsxls_scratchpad, "30000");
    EXPECT_EQ(TextAt(shown, 380, 80), "30000");  // the row's value, not an armed field
    ExpectAt(Draw(), "30000", 340, 80, kGnsXlsBlack);
}

TEST_F(VnavPage, PagingWrapsAround) {
    MakeRoute(13, 1);  // 13 legs from the active one and two marks: three list sub-pages
    toc_leg = 2;
    tod_leg = 9;
    ExpectAt(Draw(), "VNAV   1/4", 90, 0, kGnsXlsWhite);
    Press(PressGnsXlsPrevKey);
    EXPECT_EQ(gnsxls_vnav_subpage, 4);
    Press(PressGnsXlsNextKey);
    EXPECT_EQ(gnsxls_vnav_subpage, 1);
    // Only the legs: 13 rows fill two sub-pages; the fourth is gone.
    Press(PressGnsXlsPrevKey);
    toc = tod = 1;
    const std::vector<Shown> shown = Draw();
    ExpectAt(shown, "VNAV   3/3", 90, 0, kGnsXlsWhite);
    ExpectAt(shown, "A8", 30, 80, kGnsXlsGreen);
}

// --- The leg list -------------------------------------------------------------------------------

TEST_F(VnavPage, ListPutsTheTopOfClimbBeforeItsLegAndArmsPastIt) {
    MakeRoute(8, 2);
    cruise_alt = 30000;
    toc_leg = 4;  // the third leg ahead
    tod_leg = 0;
    tod = 1;
    FlightPlan[4].alt = 15000.0;
    gnsxls_vnav_subpage = 2;
    const std::vector<Shown> shown = Draw();
    ExpectAt(shown, "A2", 30, 80, kGnsXlsGreen);
    ExpectAt(shown, "A3", 30, 120, kGnsXlsGreen);
    ExpectAt(shown, "#TOC", 30, 160, kGnsXlsMagenta);
    EXPECT_EQ(TextAt(shown, 320, 160), "30000");
    ExpectAt(shown, "A4", 30, 200, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 320, 200), "15000");
    EXPECT_EQ(TextAt(shown, 320, 80), "------");

    const std::vector<Shown> armed = Lsk(9);
    EXPECT_EQ(GnsXlsLineState(7), 2);
    EXPECT_EQ(gnsxls_vnav_sel_leg, 4);
    ExpectAt(armed, "15000", 320, 200, kGnsXlsBlack);
    // Its second press disarms it.
    Lsk(9);
    EXPECT_EQ(GnsXlsLineState(7), 0);
    EXPECT_EQ(gnsxls_entry_pending, 0);
}

TEST_F(VnavPage, TopOfDescentMarkColourFollowsTheTopOfClimb) {
    MakeRoute(6, 1);
    cruise_alt = 30000;
    tod_leg = 3;
    gnsxls_vnav_subpage = 2;
    for (int32_t reached : {0, 1}) {
        toc = reached;
        toc_leg = 9;  // past the route: no "#TOC" row
        ExpectAt(Draw(), "#TOD", 30, 160, reached ? kGnsXlsMagenta : kGnsXlsCyan);
    }
}

TEST_F(VnavPage, ListEntryStoresARestrictionAndRebuildsTheProfile) {
    MakeRoute(6, 1);
    cruise_alt = 30000;
    toc = tod = 1;
    gnsxls_vnav_subpage = 2;
    Lsk(8);
    Lsk(8);  // row 2: leg 2
    EXPECT_EQ(gnsxls_vnav_sel_leg, 2);
    Type("10000");
    const std::vector<Shown> shown = Enter();
    EXPECT_DOUBLE_EQ(FlightPlan[2].alt, 10000.0);
    EXPECT_EQ(FlightPlan[2].restr, 1);
    EXPECT_EQ(bod_pos, 2);
    ExpectAt(shown, "A2", 30, 120, kGnsXlsMagenta);
    EXPECT_NE(tod_lat, 0.0);  // the profile was rebuilt around the new constraint

    // An entry that is no altitude changes nothing and lets the row go.
    Lsk(8);
    Lsk(8);
    Type("0");
    const std::vector<Shown> dropped = Enter();
    EXPECT_EQ(FlightPlan[2].restr, 1);
    EXPECT_DOUBLE_EQ(FlightPlan[2].alt, 10000.0);
    ExpectAt(dropped, "10000", 320, 120, kGnsXlsCyan);
    EXPECT_EQ(gnsxls_entry_pending, 0);

    // A mistyped altitude is refused in place: the row stays armed with INVALID, the leg as it
    // was.
    Lsk(8);
    Lsk(8);
    Type("95A0");
    Enter();
    EXPECT_EQ(gnsxls_scratchpad, "INVALID");
    EXPECT_EQ(FlightPlan[2].restr, 1);
    EXPECT_DOUBLE_EQ(FlightPlan[2].alt, 10000.0);
    ResetGnsXlsLineStates();

    Lsk(8);
    Lsk(8);
    Press(PressGnsXlsToggleKey);
    EXPECT_EQ(gnsxls_scratchpad, "ERASE?");
    const std::vector<Shown> erased = Enter();
    EXPECT_EQ(FlightPlan[2].restr, 0);
    ExpectAt(erased, "A2", 30, 120, kGnsXlsGreen);
    EXPECT_EQ(bod_pos, 6);
}

// While the GNLU holds a change: a cruise altitude plans the active route's profile and leaves
// the change whole (its legs, its pending destination, the values ERASE gives back); an altitude
// on a leg is refused, since the change's EXEC would put the older legs back over it.
TEST_F(VnavPage, WithAGnluChangePendingTheCruiseAltitudeLeavesItAndLegEntriesAreRefused) {
    MakeRoute(4, 2);
    CopyFlightPlanToMod();
    ModFlightPlan[4].ident = "EGHI";
    TmpDestAptId = "EGHI";
    mod_climb_ias = 240.0;
    climb_ias = 280;
    fms_fpln_active = kRouteModPending;
    toc = tod = 1;

    OpenData();
    Type("15000");
    Enter();
    EXPECT_EQ(cruise_alt, 15000);
    EXPECT_EQ(fms_fpln_active, kRouteModPending);
    EXPECT_EQ(ModFlightPlan[4].ident, "EGHI");
    EXPECT_EQ(FlightPlan[4].ident, "A4");
    EXPECT_EQ(TmpDestAptId, "EGHI");
    EXPECT_EQ(mod_climb_ias, 240.0);
    EXPECT_EQ(climb_ias, 280);
    EXPECT_EQ(init_cruise_alt, 15000);  // the active route's profile is the new level's
    EXPECT_NE(toc_lat, 0.0);

    gnsxls_page = kGnsXlsVnavPage;
    gnsxls_vnav_subpage = 2;
    ResetGnsXlsLineStates();
    toc = tod = 1;  // the list without its marker rows
    Lsk(8);
    const int32_t leg = gnsxls_vnav_sel_leg;
    ASSERT_GE(leg, 1);
    Type("5000");
    Enter();
    EXPECT_NE(FlightPlan[leg].restr, 1);
    EXPECT_NE(FlightPlan[leg].alt, 5000.0);
}

TEST_F(VnavPage, ListBelowOneThousandFeetCruiseStoresWithoutProfile) {
    MakeRoute(4, 1);
    cruise_alt = 900;
    gnsxls_vnav_subpage = 2;
    Lsk(8);
    Type("5000");
    Enter();
    EXPECT_EQ(FlightPlan[1].restr, 1);
    EXPECT_EQ(bod_pos, 1);
    EXPECT_EQ(tod_lat, 0.0);
}

TEST_F(VnavPage, ListWithoutAnActiveLegStartsAtTheOrigin) {
    MakeRoute(4, kNoActiveLeg);
    FlightPlan[0].alt = 1135.0;
    toc_leg = 1;
    gnsxls_vnav_subpage = 2;
    const std::vector<Shown> shown = Draw();
    ExpectAt(shown, "A0", 30, 80, kGnsXlsGreen);
    EXPECT_EQ(TextAt(shown, 320, 80), "------");
    ExpectAt(shown, "A1", 30, 120, kGnsXlsGreen);
    EXPECT_EQ(Find(shown, "#TOC"), nullptr);
}

TEST_F(VnavPage, ListOfAnEmptyRouteTakesNoKeys) {
    MakeRoute(0, kNoActiveLeg);
    gnsxls_vnav_subpage = 2;
    const std::vector<Shown> shown = Lsk(8);
    EXPECT_EQ(GnsXlsLineState(6), 0);
    EXPECT_EQ(Find(shown, "A0"), nullptr);
    EXPECT_EQ(gnsxls_lsk, 8);  // not taken
}

// The list is kept between draws: a row past the end of a route that has since grown shorter
// holds nothing, not the leg the longer list had there.
TEST_F(VnavPage, TheRowPastAShortenedListTakesNoKey) {
    MakeRoute(8, 1);
    toc = tod = 1;
    gnsxls_vnav_subpage = 2;
    Draw();
    MakeRoute(2, 1);
    Draw();
    gnsxls_vnav_sel_leg = 0;
    const std::vector<Shown> shown = Lsk(9);
    EXPECT_EQ(GnsXlsLineState(7), 0);
    EXPECT_EQ(gnsxls_vnav_sel_leg, 0);
    EXPECT_EQ(Find(shown, "A3"), nullptr);
}

// --- Indices and divisors ----------------------------------------------------------------------

TEST_F(VnavPage, IndicesLeftPastTheRouteAreNotUsed) {
    MakeRoute(4, 1);
    cruise_alt = 30000;
    toc = tod = 1;
    bod_pos = 150;  // the plan was shortened elsewhere since
    const std::vector<Shown> shown = Draw();
    ExpectAt(shown, "TO ------", 30, 80, kGnsXlsMagenta);
    Lsk(8);
    Type("7000");
    Enter();
    EXPECT_EQ(bod_pos, 4);  // searched again within the plan

    gnsxls_vnav_subpage = 2;
    Lsk(8);
    gnsxls_vnav_sel_leg = 150;
    Type("7000");
    Enter();
    EXPECT_EQ(plan_index_faults, 0);
}

TEST_F(VnavPage, NoGroundSpeedNorCrossingDistanceShowsDashes) {
    MakeRoute(6, 1);
    cruise_alt = 30000;
    alt = 10000.0;
    gsp = 0.0;
    tas = 0.0;
    cross_at_nm = 0.0;
    struct Case {
        int32_t toc_flag, tod_flag;
        double vs;
        double x, y;
        const char* dashes;
    };
    const Case cases[] = {
        {0, 0, 1500.0, 340, 320, "----/NM"},  // climb gradient
        {1, 0, -800.0, 400, 200, "----"},     // rate from the top of descent
        {1, 1, -800.0, 400, 200, "----"},     // required rate
    };
    TrappedFloat trapped;
    for (const Case& c : cases) {
        toc = c.toc_flag;
        tod = c.tod_flag;
        VS = c.vs;
        toc_lat = kStartLat + 0.1;
        toc_lon = kStartLon;
        tod_lat = kStartLat + 1.0;
        tod_lon = kStartLon;
        Constrain(4, 5000);
        bod_pos = 4;
        gnsxls_vnav_subpage = 1;
        const std::vector<Shown> shown = Draw();
        EXPECT_EQ(TextAt(shown, c.x, c.y), c.dashes) << c.toc_flag << c.tod_flag;
        EXPECT_EQ(TextAt(shown, 380, 160), "------");
        gnsxls_vnav_subpage = 2;
        Draw();
    }
    // The constraint row's estimate.
    gnsxls_vnav_subpage = 1;
    toc = 0;
    toc_lat = kStartLat + 3.0;
    cross_at_nm = 10.0;
    EXPECT_EQ(TextAt(Draw(), 380, 120), "------");
    gnsxls_page = kGnsXlsVnavDataPage;
    EXPECT_EQ(TextAt(Draw(), 360, 320), "------");
}

}  // namespace
}  // namespace gnsxlstest
