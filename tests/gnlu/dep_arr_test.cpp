// DEP/ARR INDEX, DEPARTURES and ARRIVALS on the procedure fixture world: the lists across their
// sub-pages, the collapsed views and markers, and the modified route after each choice.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fms/route_state.h"
#include "gnlu/gnlu_dep_arr.h"
#include "gnlu_fixture.h"
#include "navdb/airport_procedures.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/terminal_procedures.h"

namespace gnlutest {
namespace {

using Rows = std::vector<std::string>;

class GnluDepArr : public GnluTest {
protected:
    void SetUp() override {
        GnluTest::SetUp();
        const std::filesystem::path navdata = std::filesystem::path(ZV_SOURCE_DIR) / "tests" /
                                              "fixtures" / "procedure_world" / "Zarvelle" /
                                              "Navdata";
        std::filesystem::create_directories(root_ / "Zarvelle" / "Navdata");
        for (const auto& entry : std::filesystem::directory_iterator(navdata)) {
            std::filesystem::copy_file(entry.path(),
                                       root_ / "Zarvelle" / "Navdata" / entry.path().filename());
        }
        mag_var = 0.0;
    }

    std::vector<Shown> Key(int32_t page, int32_t lsk, const char* entry = nullptr) {
        gnlu_page = page;
        if (entry) gnlu_scratchpad = entry;
        gnlu_lsk = lsk;
        return Draw();
    }
    // The page shown now, with line key `lsk` (0 none).
    std::vector<Shown> Press(int32_t lsk) { return Key(gnlu_page, lsk); }
    std::vector<Shown> Next() {
        gnlu_next_page_key = 1;
        return Press(0);
    }
    std::vector<Shown> Prev() {
        gnlu_prev_page_key = 1;
        return Press(0);
    }
    void EnterAirports(const char* origin, const char* destination) {
        Key(kGnluRoutePage, 1, origin);
        if (destination) Key(kGnluRoutePage, 7, destination);
        ASSERT_EQ(gnlu_scratchpad_msg, "");
    }
    std::vector<Shown> OpenDepartures() {
        Key(kGnluDepArrIndexPage, 1);
        EXPECT_EQ(gnlu_page, kGnluDeparturesPage);
        return Press(0);
    }
    std::vector<Shown> OpenArrivals() {
        Key(kGnluDepArrIndexPage, 8);
        EXPECT_EQ(gnlu_page, kGnluArrivalsPage);
        return Press(0);
    }
    void Activate() {
        Key(kGnluRoutePage, 12);
        PressGnluExecKey(nullptr, 0);
        global_flash_ctr = 0;
        ASSERT_EQ(fms_fpln_active, 3);
    }

    // The texts of one column, top row first: what is drawn at x on the five list rows (or
    // on the rows from `y0` in steps of 44).
    static Rows Column(const std::vector<Shown>& shown, float x, float y0 = 43) {
        Rows texts;
        for (int row = 0; row < 5; ++row) texts.push_back(At(shown, x, y0 + 44.0f * row));
        return texts;
    }
    // The idents of the modified route between its two airports.
    static Rows ModLegs() {
        Rows legs;
        for (int32_t i = 1; i < mod_fpln_last; ++i) legs.push_back(ModFlightPlan[i].ident.c_str());
        return legs;
    }
    // The VIA of the approach legs of the modified route: the approach's type and runway.
    static std::string ApproachVia() {
        for (int32_t i = 1; i <= mod_fpln_last; ++i) {
            if (ModFlightPlan[i].proc.view().find("APPR") != std::string_view::npos) {
                return ModFlightPlan[i].airway.c_str();
            }
        }
        return "";
    }
};

TEST_F(GnluDepArr, IndexOpensThePagesOfTheRouteAirports) {
    auto shown = Key(kGnluDepArrIndexPage, 1);
    EXPECT_EQ(gnlu_page, kGnluDepArrIndexPage) << "no origin: <DEP does nothing";
    Key(kGnluDepArrIndexPage, 8);
    EXPECT_EQ(gnlu_page, kGnluDepArrIndexPage) << "no destination: ARR> does nothing";
    EXPECT_EQ(At(shown, 100, 0), "DEP/ARR  INDEX");
    EXPECT_EQ(At(shown, 310, 5), "1 / 1");
    EXPECT_EQ(At(shown, 5, 43), "<DEP");
    EXPECT_EQ(At(shown, 320, 88), "ARR>");

    EnterAirports("ZDEP", "ZARR");
    shown = Key(kGnluDepArrIndexPage, 0);
    ASSERT_NE(Find(shown, "ZDEP"), nullptr);
    EXPECT_EQ(Find(shown, "ZDEP")->colour, kGnluMagenta);
    EXPECT_EQ(At(shown, 150, 88), "ZARR");
    Key(kGnluDepArrIndexPage, 1);
    EXPECT_EQ(gnlu_page, kGnluDeparturesPage);
    Key(kGnluDepArrIndexPage, 8);
    EXPECT_EQ(gnlu_page, kGnluArrivalsPage);
    // The list pages' INDEX prompt comes back; ROUTE> goes to the route.
    Press(6);
    EXPECT_EQ(gnlu_page, kGnluDepArrIndexPage);
    Key(kGnluDeparturesPage, 12);
    EXPECT_EQ(gnlu_page, kGnluRoutePage);
}

TEST_F(GnluDepArr, TwelveSidsAndThreeRunwaysOnThreeSubpages) {
    EnterAirports("ZTRE", nullptr);
    auto shown = OpenDepartures();
    EXPECT_EQ(At(shown, -5, 0), "   ZTRE DEPARTURES");
    EXPECT_EQ(At(shown, 0, 26), "  S I D S");
    EXPECT_EQ(At(shown, 270, 26), "R U N W A Y S");
    EXPECT_EQ(At(shown, -5, 262), "<INDEX");
    EXPECT_EQ(At(shown, 280, 262), "ROUTE>");
    EXPECT_EQ(At(shown, 2, 248), "----------------------------");

    struct Step {
        bool next;
        const char* counter;
        Rows sids;
        Rows runways;
    };
    const Step steps[] = {
        {true, " 2 /  3", {"TRE06 ", "TRE07 ", "TRE08 ", "TRE09 ", "TRE10 "}, {"", "", "", "", ""}},
        {true, " 3 /  3", {"TRE11 ", "TRE12 ", "", "", ""}, {"", "", "", "", ""}},
        {true,
         " 1 /  3",
         {"TRE01 ", "TRE02 ", "TRE03 ", "TRE04 ", "TRE05 "},
         {"01 ", "19 ", "10 ", "", ""}},
        {false, " 3 /  3", {"TRE11 ", "TRE12 ", "", "", ""}, {"", "", "", "", ""}},
    };
    EXPECT_EQ(At(shown, 310, 0), " 1 /  3");
    EXPECT_EQ(Column(shown, 0), steps[2].sids);
    EXPECT_EQ(Column(shown, 330), steps[2].runways);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.counter);
        shown = step.next ? Next() : Prev();
        EXPECT_EQ(At(shown, 310, 0), step.counter);
        EXPECT_EQ(Column(shown, 0), step.sids);
        EXPECT_EQ(Column(shown, 330), step.runways);
    }
    // Keys beside empty rows of sub-page 3 choose nothing.
    for (int32_t key : {3, 4, 5, 7, 8, 9, 10, 11}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(SidId, kUnsetText);
        EXPECT_EQ(DepAptRwyId, kUnsetText);
        EXPECT_EQ(gnlu_departures_subpage, 3);
    }
    Press(2);
    EXPECT_EQ(SidId, "TRE12");
    EXPECT_EQ(ModLegs(), Rows{"TRF12"});
}

TEST_F(GnluDepArr, ASidWithNineTransitions) {
    EnterAirports("ZDEP", "ZARR");
    auto shown = OpenDepartures();
    EXPECT_EQ(Column(shown, 0), (Rows{"DUO1  ", "SOLO1 ", "QUAD1 ", "", ""}));
    EXPECT_EQ(Column(shown, 330), (Rows{"04 ", "09 ", "22 ", "27 ", ""}));

    Press(1);
    EXPECT_EQ(SidId, "DUO1");
    EXPECT_EQ(fms_fpln_active, 1);
    shown = Press(0);
    EXPECT_EQ(At(shown, 310, 0), " 1 /  2");
    EXPECT_EQ(Column(shown, 0), (Rows{"DUO1", "TA   ", "TB   ", "TC   ", "TD   "}));
    EXPECT_EQ(At(shown, 110, 43), "<SEL>");
    EXPECT_EQ(At(shown, 0, 73), "  T R A N S");
    // The SID serves two runways: the runway column lists them, none chosen.
    EXPECT_EQ(Column(shown, 330), (Rows{"09 ", "27 ", "", "", ""}));
    EXPECT_EQ(DepAptRwyId, kUnsetText);

    shown = Next();
    EXPECT_EQ(Column(shown, 0), (Rows{"TE   ", "TF   ", "TG   ", "TH   ", "TI   "}));
    EXPECT_EQ(At(shown, 0, 26), "  T R A N S");
    EXPECT_EQ(Find(shown, "  S I D S"), nullptr);

    Press(1);
    EXPECT_EQ(SidTransId, "TE");
    EXPECT_EQ(gnlu_departures_subpage, 1);
    shown = Press(0);
    EXPECT_EQ(At(shown, 0, 88), "TE");
    EXPECT_EQ(At(shown, 110, 88), "<SEL>");
    EXPECT_EQ(At(shown, 0, 43), "DUO1");
    EXPECT_EQ(ModLegs(), (Rows{"DFIX1", "TFXE"}));
    EXPECT_EQ(ModFlightPlan[2].proc, "SID");

    // Key 1 faces the SID's own row: nothing.
    Press(1);
    EXPECT_EQ(SidTransId, "TE");

    // Runways 04, 09, 22, 27 and the SID serving 09 and 27: right key 8 is runway 27.
    Press(8);
    EXPECT_EQ(DepAptRwyId, "27");
    EXPECT_EQ(fms_dep_rwy_pos, 4);
    EXPECT_EQ(gnsxls_dep_rwy, kUnsetText) << "the GNS-XLS's DEPARTURE page keeps its own runway";
    shown = Press(0);
    EXPECT_EQ(Column(shown, 330), (Rows{"27 ", "", "", "", ""}));
    EXPECT_EQ(At(shown, 193, 43), "<SEL>");
    // The SIDs of runway 27 are listed again; the legs were rebuilt for it, its own leg first.
    EXPECT_EQ(AirportProcData[1].rwy_sid_count, 2);
    EXPECT_EQ(ModLegs(), (Rows{"D27X", "DFIX1", "TFXE"}));
}

// A runway the chosen SID does not serve takes the SID and its transition out of the route, and
// the page lists that runway's SIDs beside it; a runway the SID serves keeps them.
TEST_F(GnluDepArr, ARunwayTheSidDoesNotServeTakesTheSidOut) {
    EnterAirports("ZDEP", "ZARR");
    OpenDepartures();
    Press(1);  // DUO1, for runways 09 and 27
    Next();
    Press(1);  // its transition TE
    Press(8);  // runway 27
    ASSERT_EQ(ModLegs(), (Rows{"D27X", "DFIX1", "TFXE"}));

    // On the full runway list of a new visit: runway 09, which DUO1 serves, keeps it.
    OpenDepartures();
    Press(8);
    EXPECT_EQ(DepAptRwyId, "09");
    EXPECT_EQ(SidId, "DUO1");
    EXPECT_EQ(SidTransId, "TE");
    EXPECT_EQ(ModLegs(), (Rows{"DFIX1", "TFXE"}));

    // Runway 04, which it does not.
    OpenDepartures();
    Press(7);
    EXPECT_EQ(DepAptRwyId, "04");
    EXPECT_EQ(SidId, kUnsetText);
    EXPECT_EQ(SidTransId, kUnsetText);
    EXPECT_EQ(ModLegs(), Rows{});
    for (int32_t i = 0; i <= mod_fpln_last; ++i) EXPECT_NE(ModFlightPlan[i].proc, "SID") << i;
    const auto shown = Press(0);
    EXPECT_EQ(Column(shown, 0), (Rows{"QUAD1 ", "", "", "", ""}));
    EXPECT_EQ(Column(shown, 330), (Rows{"04 ", "", "", "", ""}));
    EXPECT_EQ(At(shown, 193, 43), "<SEL>");
    // The ROUTE page names no SID.
    BuildRouteViaToList();
    for (int32_t r = 1; r <= route_row_count; ++r) {
        EXPECT_EQ(std::string(RouteViaToRows[r].via.view()).find("DUO1"), std::string::npos);
    }
    // QUAD1 chosen from that list flies from runway 04.
    Press(1);
    EXPECT_EQ(SidId, "QUAD1");
    EXPECT_EQ(ModLegs(), Rows{"QFIX1"});
}

TEST_F(GnluDepArr, ASidOfOneRunwayChoosesIt) {
    EnterAirports("ZDEP", "ZARR");
    OpenDepartures();
    Press(2);
    EXPECT_EQ(SidId, "SOLO1");
    EXPECT_EQ(DepAptRwyId, "22");
    EXPECT_EQ(fms_dep_rwy_pos, 3);
    EXPECT_EQ(gnlu_dep_rwy_sel_flag, 1);
    const auto shown = Press(0);
    EXPECT_EQ(Column(shown, 330), (Rows{"22 ", "", "", "", ""}));
    EXPECT_EQ(At(shown, 193, 43), "<SEL>");
    EXPECT_EQ(At(shown, -5, 88), "-NONE-") << "a SID without transitions";
    EXPECT_EQ(ModLegs(), Rows{"SOLF1"});
}

TEST_F(GnluDepArr, EraseRestoresTheActiveChoices) {
    EnterAirports("ZDEP", "ZARR");
    Key(kGnluRoutePage, 3, "09");
    OpenDepartures();
    Press(1);
    Press(2);  // transition TA
    Activate();
    ASSERT_EQ(ModLegs(), (Rows{"DFIX1", "TFXA"}));

    // Back on the page: the full lists, the active choices marked.
    auto shown = OpenDepartures();
    EXPECT_EQ(gnlu_sid_sel_flag, 2);
    EXPECT_EQ(Column(shown, 0), (Rows{"DUO1  ", "SOLO1 ", "QUAD1 ", "", ""}));
    EXPECT_EQ(At(shown, 110, 43), "<ACT>");
    EXPECT_EQ(Column(shown, 330), (Rows{"04 ", "09 ", "22 ", "27 ", ""}));
    EXPECT_EQ(At(shown, 193, 87), "<ACT>");

    // Another SID: a modification pending, the other SID's transition gone with it.
    Press(3);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(SidId, "QUAD1");
    EXPECT_EQ(SidTransId, kUnsetText);
    EXPECT_EQ(ModLegs(), Rows{"QFIX1"});
    shown = Press(0);
    EXPECT_EQ(At(shown, 110, 43), "<SEL>");
    EXPECT_EQ(At(shown, -5, 262), "<ERASE");

    Press(6);
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(gnlu_page, kGnluDeparturesPage);
    EXPECT_EQ(SidId, "DUO1");
    EXPECT_EQ(SidTransId, "TA");
    EXPECT_EQ(DepAptRwyId, "09");
    EXPECT_EQ(gnlu_sid_sel_flag, 0);
    EXPECT_EQ(ModLegs(), (Rows{"DFIX1", "TFXA"}));
    shown = Press(0);
    EXPECT_EQ(Column(shown, 0), (Rows{"DUO1  ", "SOLO1 ", "QUAD1 ", "", ""}));
    EXPECT_EQ(At(shown, 110, 43), "<ACT>");
    EXPECT_EQ(At(shown, -5, 262), "<INDEX");
}

// ERASE on the ARRIVALS page: the page lists the active route's STARs, approaches and runways as
// before the change, not those of the STAR just given up.
TEST_F(GnluDepArr, EraseOnTheArrivalsPageListsItsStarsAgain) {
    EnterAirports("ZDEP", "ZARR");
    OpenArrivals();
    Press(1);
    Activate();
    const auto before = OpenArrivals();
    EXPECT_EQ(Column(before, -5), (Rows{"BIG1  ", "ONE1  ", "", "", ""}));
    EXPECT_EQ(Column(before, 240), (Rows{"VOR02", "NDB04", "01 ", "02 ", "03 "}));
    Press(2);
    EXPECT_EQ(fms_fpln_active, 4);
    EXPECT_EQ(Column(Press(0), 240), (Rows{"ILS01", "01 ", "", "", ""}));
    Press(6);
    EXPECT_EQ(fms_fpln_active, 3);
    const auto shown = Press(0);
    EXPECT_EQ(Column(shown, -5), Column(before, -5));
    EXPECT_EQ(Column(shown, 240), Column(before, 240));
}

// The runway chosen first filters the STARs; the list rebuilt on the next frame after another
// page used the destination's slot is filtered the same way.
TEST_F(GnluDepArr, TheStarsOfTheRunwayChosenComeBackFiltered) {
    EnterAirports("ZDEP", "ZARR");
    const Rows all = Column(OpenArrivals(), -5);
    Press(9);  // runway 01
    const Rows of_runway = Column(Press(0), -5);
    ASSERT_NE(of_runway, all);
    // The GNS-XLS's ARRIVAL page lists every STAR of the slot for itself in between.
    ListRunwayStars(kUnsetText, kUnsetText);
    ClaimSlotLists(2, SlotListsOwner::kGnsXlsArrival);
    EXPECT_EQ(Column(Press(0), -5), of_runway);
}

TEST_F(GnluDepArr, ATransitionTheNewSidHasStays) {
    // A fourth SID with a transition named as one of DUO1's.
    const std::filesystem::path sids = root_ / "Zarvelle" / "Navdata" / "sids.txt";
    std::string text;
    std::getline(std::ifstream(sids), text, '\0');
    text.insert(text.find("[ZTRE]"),
                "T TWIN1 TWINHDR 09,27\nTWIN1 WFIX1 4000 --- 10.10 10.00\n"
                "TWIN1.TA WFXA 6000 --- 10.30 10.20\n");
    std::ofstream(sids) << text;

    EnterAirports("ZDEP", "ZARR");
    OpenDepartures();
    Press(1);
    Press(2);  // DUO1 transition TA
    OpenDepartures();
    Press(1);  // DUO1 again
    EXPECT_EQ(SidTransId, "TA");
    EXPECT_EQ(ModLegs(), (Rows{"DFIX1", "TFXA"}));
    OpenDepartures();
    Press(4);  // TWIN1, which has a TA too
    EXPECT_EQ(SidId, "TWIN1");
    EXPECT_EQ(SidTransId, "TA");
    EXPECT_EQ(ModLegs(), (Rows{"WFIX1", "WFXA"}));
}

TEST_F(GnluDepArr, ThreeApproachesThenSixRunways) {
    EnterAirports("ZDEP", "ZARR");
    auto shown = OpenArrivals();
    EXPECT_EQ(At(shown, -5, 0), "   ZARR ARRIVALS");
    EXPECT_EQ(At(shown, 310, 0), " 1 / 2 ");
    EXPECT_EQ(Column(shown, -5), (Rows{"BIG1  ", "ONE1  ", "", "", ""}));
    EXPECT_EQ(At(shown, 220, 26), "A P P R O A C H E S");
    EXPECT_EQ(Column(shown, 240), (Rows{"ILS01", "VOR02", "NDB04", "01 ", "02 "}));
    EXPECT_EQ(At(shown, 270, 161), "R U N W A Y S");
    EXPECT_EQ(At(shown, 5, 240), "----------------------------");
    EXPECT_EQ(At(shown, 285, 253), "ROUTE>");

    shown = Next();
    EXPECT_EQ(Column(shown, 240), (Rows{"03 ", "04 ", "05 ", "06 ", ""}));
    EXPECT_EQ(At(shown, 270, 29), "R U N W A Y S");
    EXPECT_EQ(Find(shown, "A P P R O A C H E S"), nullptr);
    // Right key 7 on sub-page 2 faces runway 3.
    Press(7);
    EXPECT_EQ(arr_rwy_ident, "03");
    EXPECT_EQ(fms_dest_rwy_pos, 3);

    // A sub-page kept from a longer list comes down to the count.
    OpenArrivals();
    gnlu_arrivals_subpage = 7;
    shown = Press(0);
    EXPECT_EQ(gnlu_arrivals_subpage, 2);
    EXPECT_EQ(At(shown, 310, 0), " 2 / 2 ");

    // Sub-page 1: right key 9 is approach 3, right key 10 runway 1.
    OpenArrivals();
    Press(10);
    EXPECT_EQ(arr_rwy_ident, "01");
    EXPECT_EQ(fms_dest_rwy_pos, 1);
    EXPECT_EQ(gnlu_appr_sel_flag, 0);
    shown = Press(0);
    EXPECT_EQ(At(shown, 330, 43), "01 ");
    EXPECT_EQ(At(shown, 193, 43), "<SEL>");
    EXPECT_EQ(Column(shown, -5), (Rows{"ONE1  ", "", "", "", ""})) << "the STARs of runway 01";
    OpenArrivals();
    Press(9);
    EXPECT_EQ(appr_sel_lst_pos, 3);
    EXPECT_EQ(gnsxls_appr_type, kUnsetText) << "the GNS-XLS's APPROACH page keeps its own type";
    EXPECT_EQ(arr_rwy_ident, "04");
    EXPECT_EQ(fms_dest_rwy_pos, 4);
    EXPECT_EQ(gnlu_dest_rwy_sel_flag, 1);
    shown = Press(0);
    EXPECT_EQ(At(shown, 280, 43), "NDB04");
    EXPECT_EQ(At(shown, 193, 43), "<SEL>");
    EXPECT_EQ(At(shown, 280, 87), "NA01");
    EXPECT_EQ(Column(shown, -5), (Rows{"BIG1  ", "", "", "", ""})) << "the STARs of runway 04";
}

TEST_F(GnluDepArr, NoApproachAndNoStar) {
    EnterAirports("ZDEP", "ZNOA");
    auto shown = OpenArrivals();
    EXPECT_EQ(At(shown, -5, 43), "- N O N E -");
    EXPECT_EQ(At(shown, 220, 26), "A P P R O A C H E S");
    EXPECT_EQ(At(shown, 275, 43), "-NONE-");
    EXPECT_EQ(Column(shown, 240), (Rows{"", "09 ", "27 ", "", ""}));
    EXPECT_EQ(At(shown, 270, 73), "R U N W A Y S");
    for (int32_t key : {1, 2, 7}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(StarId, kUnsetText);
        EXPECT_EQ(arr_rwy_ident, kUnsetText);
    }
    Press(8);
    EXPECT_EQ(arr_rwy_ident, "09");
    EXPECT_EQ(fms_dest_rwy_pos, 1);
}

// An airport whose record lists no runway: its five approaches fill the first sub-page, and the
// runways, which would begin on the second (where six STARs take the page on), say none there.
TEST_F(GnluDepArr, NoRunwaysSayNoneWhereTheirListWouldBegin) {
    std::ofstream(root_ / "Zarvelle" / "Navdata" / "apts.txt", std::ios::app)
        << "ZNRW NO_RUNWAYS 50 22.000 22.000\n";
    std::ofstream apps(root_ / "Zarvelle" / "Navdata" / "apps.txt", std::ios::app);
    apps << "[ZNRW]\n";
    for (const char* type : {"VOR", "NDB", "ILS", "LOC", "RNV"}) {
        apps << "09 " << type << " F" << type << " FAF 2000 22.00 21.90\n";
        apps << "09 " << type << " RW09 MAP 100 22.00 21.99\n";
    }
    apps.close();
    std::ofstream stars(root_ / "Zarvelle" / "Navdata" / "stars.txt", std::ios::app);
    stars << "[ZNRW]\n";
    for (int k = 1; k <= 6; ++k) {
        stars << "T S" << k << " SHDR 09\nS" << k << " SF" << k << " 5000 --- 22.3" << k
              << " 22.01\n";
    }
    stars.close();
    EnterAirports("ZDEP", "ZNRW");
    auto shown = OpenArrivals();
    EXPECT_EQ(Column(shown, 240), (Rows{"VOR09", "NDB09", "ILS09", "LOC09", "RNV09"}));
    EXPECT_EQ(Find(shown, "-NONE -"), nullptr);
    shown = Next();
    EXPECT_EQ(At(shown, 310, 0), " 2 / 2 ");
    EXPECT_EQ(At(shown, 275, 88), "-NONE -");
}

// An approach of a final fix and a runway alone has no transition to pick: the page says so.
TEST_F(GnluDepArr, AnApproachWithoutTransitionsSaysNone) {
    std::ofstream(root_ / "Zarvelle" / "Navdata" / "apps.txt", std::ios::app)
        << "[ZNOA]\n09 VOR FF09 FAF 2000 21.00 20.90\n09 VOR RW09 MAP 100 21.00 20.99\n";
    EnterAirports("ZDEP", "ZNOA");
    OpenArrivals();
    Press(7);
    ASSERT_EQ(gnlu_appr_sel_flag, 1);
    ASSERT_EQ(AirportProcData[2].app_trans_count, 0);
    const auto shown = Press(0);
    EXPECT_EQ(At(shown, 280, 43), "VOR09");
    EXPECT_EQ(At(shown, 300, 73), "T R A N S");
    EXPECT_EQ(At(shown, 200, 88), "-NONE-");
}

TEST_F(GnluDepArr, AStarWithTwelveTransitions) {
    EnterAirports("ZDEP", "ZARR");
    OpenArrivals();
    Press(1);
    EXPECT_EQ(StarId, "BIG1");
    auto shown = Press(0);
    EXPECT_EQ(At(shown, 310, 0), " 1 / 3 ");
    EXPECT_EQ(At(shown, -5, 43), "BIG1");
    EXPECT_EQ(At(shown, 110, 43), "<SEL>");
    EXPECT_EQ(At(shown, 0, 73), "  T R A N S");
    EXPECT_EQ(Column(shown, 0, 88), (Rows{"T01  ", "T02  ", "T03  ", "T04  ", ""}));
    // Only the approaches of the STAR's runways 02 and 04, then those runways.
    EXPECT_EQ(approach_list_count, 2);
    EXPECT_EQ(Column(shown, 240), (Rows{"VOR02", "NDB04", "02 ", "04 ", ""}));
    EXPECT_EQ(ModLegs(), Rows{"BCOM"});

    shown = Next();
    EXPECT_EQ(Column(shown, 0), (Rows{"T05  ", "T06  ", "T07  ", "T08  ", "T09  "}));
    EXPECT_EQ(Find(shown, "BIG1"), nullptr);
    shown = Next();
    EXPECT_EQ(Column(shown, 0), (Rows{"T10  ", "T11  ", "T12  ", "", ""}));
    Prev();
    Press(1);  // the first transition of sub-page 2
    EXPECT_EQ(StarTransId, "T05");
    EXPECT_EQ(gnlu_arrivals_subpage, 1);
    shown = Press(0);
    EXPECT_EQ(At(shown, -5, 43), "BIG1");
    EXPECT_EQ(At(shown, 0, 88), "T05");
    EXPECT_EQ(At(shown, 110, 88), "<SEL>");
    EXPECT_EQ(ModLegs(), (Rows{"B05", "BCOM"}));
    EXPECT_EQ(ModFlightPlan[1].proc, "STAR");
    // Each later sub-page looks for the chosen one from its own first transition on.
    shown = Next();
    EXPECT_EQ(At(shown, 0, 26), "  T R A N S");
    EXPECT_EQ(At(shown, 0, 88), "T05");
    shown = Next();
    EXPECT_EQ(At(shown, 0, 26), "  T R A N S");
    EXPECT_EQ(Find(shown, "T05"), nullptr);
    Prev();
    Prev();

    // Runway 04, the STAR's second: record 4 of the airport, its marker on the listed ident.
    Press(10);
    EXPECT_EQ(arr_rwy_ident, "04");
    EXPECT_EQ(fms_dest_rwy_pos, 4);
    shown = Press(0);
    EXPECT_EQ(At(shown, 330, 43), "04 ");
    EXPECT_EQ(At(shown, 193, 43), "<SEL>");
    EXPECT_EQ(At(shown, 270, 29), "R U N W A Y S");
}

TEST_F(GnluDepArr, ApproachTransitionsFourASubpage) {
    struct Case {
        int32_t approach_key;
        const char* approach;
        int32_t transitions;
        int32_t subpages;
        Rows last_subpage;
        const char* last;
    } cases[] = {
        {7, "ILS01", 10, 3, {"IA09", "IA10", "", ""}, "IA09"},
        // Nine transitions need three sub-pages of four.
        {8, "VOR02", 9, 3, {"VA09", "", "", ""}, "VA09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.approach);
        EnterAirports("ZDEP", "ZARR");
        OpenArrivals();
        Press(c.approach_key);
        EXPECT_EQ(AirportProcData[2].app_trans_count, c.transitions);
        // Another page takes the arrival slot meanwhile: the transitions come back with it.
        LoadAirportProcedures("ZSWW", 2);
        Press(0);
        EXPECT_EQ(AirportProcData[2].app_trans_count, c.transitions);
        auto shown = Press(0);
        EXPECT_EQ(gnlu_arrivals_subpage_count, c.subpages);
        EXPECT_EQ(At(shown, 280, 43), c.approach);
        EXPECT_EQ(At(shown, 300, 73), "T R A N S");
        gnlu_arrivals_subpage = c.subpages;
        shown = Press(0);
        EXPECT_EQ(At(shown, 280, 43), c.approach) << "the approach on every sub-page";
        const Rows rows{At(shown, 280, 87), At(shown, 280, 131), At(shown, 280, 175),
                        At(shown, 280, 219)};
        EXPECT_EQ(rows, c.last_subpage);
        // Key 7 is the approach's own row.
        Press(7);
        EXPECT_EQ(gnlu_appr_trans_sel_flag, 0);
        Press(8);
        EXPECT_EQ(gnsxls_appr_trans, kUnsetText);
        EXPECT_EQ(appr_trans_sel_lst_pos, c.transitions - (c.transitions - 1) % 4);
        EXPECT_EQ(gnlu_arrivals_subpage, c.subpages) << "a transition keeps the sub-page";
        ASSERT_GE(ModLegs().size(), 1u);
        EXPECT_EQ(ModLegs().front(), c.last);
        shown = Press(0);
        EXPECT_EQ(At(shown, 280, 87), std::string(" ") + c.last);
        EXPECT_EQ(At(shown, 193, 87), "<SEL>");
    }
}

TEST_F(GnluDepArr, PositionsLeftStaleNameNothing) {
    EnterAirports("ZDEP", "ZARR");
    OpenArrivals();
    Press(7);
    ASSERT_EQ(gnlu_appr_sel_flag, 1);
    Press(8);
    ASSERT_EQ(gnlu_appr_trans_sel_flag, 1);
    // Positions a panel state or another list left behind.
    appr_sel_lst_pos = 51;
    appr_trans_sel_lst_pos = 200;
    const auto shown = Press(0);
    EXPECT_EQ(At(shown, 280, 43), "");
    EXPECT_EQ(At(shown, 280, 87), "");
    EXPECT_EQ(At(shown, 193, 87), "");
}

TEST_F(GnluDepArr, ARunwayTheStarDoesNotServeKeepsItsTransition) {
    EnterAirports("ZDEP", "ZARR");
    OpenArrivals();
    Press(1);  // BIG1, for runways 02 and 04
    Press(2);  // its transition T01
    ASSERT_EQ(ModLegs(), (Rows{"B01", "BCOM"}));
    // On the full runway list of a new visit: runway 01.
    OpenArrivals();
    Press(9);
    EXPECT_EQ(arr_rwy_ident, "01");
    EXPECT_EQ(StarId, "BIG1");
    EXPECT_EQ(StarTransId, "T01");
    EXPECT_EQ(ModLegs(), (Rows{"B01", "BCOM"}));
}

TEST_F(GnluDepArr, TheApproachChosenFollowsTheRebuiltList) {
    EnterAirports("ZDEP", "ZARR");
    OpenArrivals();
    Press(1);  // BIG1: its runways' approaches VOR02 and NDB04
    struct Case {
        int32_t key;
        const char* type;
        int32_t position;  // in the list the STAR leaves
        const char* shown;
        const char* via;  // of the approach legs the pick inserted
    } cases[] = {
        {8, "VOR", 1, "VOR02", "VOR02"},
        // NDB04's legs all belong to its transitions: none without one.
        {9, "NDB", 2, "NDB04", ""},
        // Not an approach of the STAR's runways: still flown, but the list names it nowhere.
        {7, "ILS", 0, "", "ILS01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Every approach listed, as a panel state loads the destination.
        ListApproaches();
        OpenArrivals();
        Press(c.key);
        EXPECT_EQ(ApproachVia(), c.via);
        EXPECT_EQ(gnsxls_appr_type, kUnsetText) << "the GNS-XLS's APPROACH page keeps its own";
        EXPECT_EQ(appr_sel_lst_pos, c.position);
        const auto shown = Press(0);
        EXPECT_EQ(At(shown, 280, 43), c.shown);
    }
}

}  // namespace
}  // namespace gnlutest
