// INIT/REF INDEX and the stored lists on a simulator folder of their own: the page keys, the
// route and panel-state saves with the names a pilot or a restored state may put in the
// scratchpad, and the two lists with their paging and loads.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fms/gps_uplink.h"
#include "fms/route_files.h"
#include "fms/takeoff_speeds.h"
#include "frame/speed_entries.h"
#include "gnlu_fixture.h"
#include "navdb/navdb_loader.h"
#include "navdb/ref_nav_fix.h"

namespace gnlutest {
namespace {

// 5 March 2013, 12:00 UTC.
std::time_t FifthOfMarch2013() { return 1362484800; }

class GnluFiles : public GnluTest {
protected:
    void SetUp() override {
        GnluTest::SetUp();
        gnlu_page = kGnluInitRefIndexPage;
    }
    void TearDown() override {
        if (navdb_loaded_) {
            // Later tests find no database.
            std::filesystem::remove_all(root_ / "Zarvelle" / "Navdata");
            LoadNavDatabase();
        }
        GnluTest::TearDown();
    }

    // The active route EGLL, WILLO, LFPG (state 3).
    // EGLL WILLO LFPG, or EGLL LFPG direct.
    void ActivateEgllLfpg(bool via_willo = true) {
        const char* idents[] = {"EGLL", "WILLO", "LFPG"};
        int32_t n = 0;
        for (int32_t i = 0; i <= 2; ++i) {
            if (i == 1 && !via_willo) continue;
            MakePlaceholderLeg(ModFlightPlan[n], idents[i]);
            ModFlightPlan[n].lat = 51.0 - 0.5 * i;
            ModFlightPlan[n].lon = -0.5 + 1.5 * i;
            ModFlightPlan[n].type = i == 1 ? "INT" : "APT";
            ++n;
        }
        mod_fpln_last = n - 1;
        fms_fpln_active = 2;
        ActivateRoute();
        ASSERT_EQ(fms_fpln_active, 3);
    }
    // The index page's line key n acted on in one drawn frame.
    std::vector<Shown> IndexKey(int32_t n) {
        gnlu_page = kGnluInitRefIndexPage;
        gnlu_lsk = n;
        return Draw();
    }
    void LoadAirports() {
        std::filesystem::create_directories(root_ / "Zarvelle" / "Navdata");
        WriteFile(root_ / "Zarvelle" / "Navdata" / "apts.txt",
                  "EGLL LONDON_HEATHROW 83 51.477500 -0.461389\n"
                  "EGKK LONDON_GATWICK 202 51.148056 -0.190278\n");
        for (const char* name : {"navs.txt", "ints.txt", "awys.txt"}) {
            WriteFile(root_ / "Zarvelle" / "Navdata" / name, "");
        }
        LoadNavDatabase();
        navdb_loaded_ = true;
    }
    // `count` route files, each a copy of the active route.
    void WriteRouteFiles(int count) {
        ActivateEgllLfpg();
        ASSERT_EQ(SaveRouteFile("BASE.RTE"), RouteSaveResult::kSaved);
        for (int i = 1; i < count; ++i) {
            std::filesystem::copy_file(RouteFolder() / "BASE.RTE",
                                       RouteFolder() / ("R" + std::to_string(i) + ".RTE"));
        }
    }
    void WritePanelFiles(int count) {
        for (int i = 1; i <= count; ++i) {
            // A panel state as the writer closes it, with one key the reader knows.
            WriteFile(PanelFolder() / ("P" + std::to_string(i) + ".pnl"),
                      "[FMS]\ngnlu_page=0\n\n[DEBUG]\n");
        }
    }

    bool navdb_loaded_ = false;
};

TEST_F(GnluFiles, SaveFplNamesAnUnnamedRouteAfterItsEnds) {
    ActivateEgllLfpg();
    const auto shown = IndexKey(12);
    EXPECT_TRUE(std::filesystem::exists(RouteFolder() / "EGLLLFPG.RTE"));
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "EGLLLFPG.RTE Saved");
    EXPECT_EQ(gnlu_scratchpad.view(), "");
    EXPECT_EQ(At(shown, 0, 280), "EGLLLFPG.RTE Saved");  // on the frame that saved

    // A route flown direct from the origin to the destination is a route to save too.
    std::filesystem::remove(RouteFolder() / "EGLLLFPG.RTE");
    ActivateEgllLfpg(false);
    ASSERT_EQ(fpln_last, 1);
    IndexKey(12);
    EXPECT_TRUE(std::filesystem::exists(RouteFolder() / "EGLLLFPG.RTE"));
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "EGLLLFPG.RTE Saved");
}

std::string TextOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The name made from the route's ends never replaces a stored route (whatever the case of its
// file's name): the line names the file, nothing is written, and the empty scratchpad waits for a
// name. That name typed replaces the route, as asked.
TEST_F(GnluFiles, SaveFplKeepsAStoredRouteOfTheNameItMakesUp) {
    ActivateEgllLfpg();
    for (const char* stored : {"EGLLLFPG.RTE", "eglllfpg.rte"}) {
        SCOPED_TRACE(stored);
        std::filesystem::remove_all(RouteFolder());
        std::filesystem::create_directories(RouteFolder());
        WriteFile(RouteFolder() / stored, "; the pilot's own, via B05\n");
        const auto shown = IndexKey(12);
        EXPECT_EQ(At(shown, 0, 280), "EGLLLFPG.RTE EXISTS");
        EXPECT_EQ(gnlu_scratchpad.view(), "");
        EXPECT_EQ(TextOf(RouteFolder() / stored), "; the pilot's own, via B05\n");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(RouteFolder()),
                                std::filesystem::directory_iterator()),
                  1);
    }
    gnlu_scratchpad = "EGLLLFPG";
    IndexKey(12);
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "EGLLLFPG.RTE Saved");
    EXPECT_NE(TextOf(RouteFolder() / "eglllfpg.rte").find("WILLO"), std::string::npos);
}

TEST_F(GnluFiles, SaveFplAddsTheExtensionToABareName) {
    ActivateEgllLfpg();
    for (const char* name : {"MYROUTE", "MY-ROUTE_2.rte"}) {
        gnlu_scratchpad = name;
        IndexKey(12);
        const std::string file = std::string(name).find('.') == std::string::npos
                                     ? std::string(name) + ".RTE"
                                     : std::string(name);
        EXPECT_TRUE(std::filesystem::exists(RouteFolder() / file)) << file;
        EXPECT_EQ(gnlu_scratchpad_msg.view(), file + " Saved");
    }
}

TEST_F(GnluFiles, SaveFplWithoutAnActiveRouteWritesNothing) {
    ActivateEgllLfpg();
    fms_fpln_active = 2;
    gnlu_scratchpad = "MINE";
    IndexKey(12);
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "NO ACTIVE FLIGHT PLAN");
    EXPECT_EQ(gnlu_scratchpad.view(), "MINE");

    fms_fpln_active = 3;
    fpln_last = 0;
    gnlu_scratchpad_msg.clear();
    IndexKey(12);
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "NO ACTIVE FLIGHT PLAN");
    EXPECT_TRUE(FilesBelowRoot().empty());
}

TEST_F(GnluFiles, SaveFplWithAModificationPendingSavesTheActiveRoute) {
    ActivateEgllLfpg();
    MakePlaceholderLeg(ModFlightPlan[3], "LFPG");
    MakePlaceholderLeg(ModFlightPlan[2], "KEPEX");
    mod_fpln_last = 3;
    fms_fpln_active = 4;
    gnlu_scratchpad = "ACTIVE";
    IndexKey(12);
    std::ifstream in(RouteFolder() / "ACTIVE.RTE");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("WILLO"), std::string::npos);
    EXPECT_EQ(text.str().find("KEPEX"), std::string::npos);
}

// Names a restored panel state or a typed entry may hold: none of them may become a file, and
// the pilot's text stays to be corrected. A route is written only as ".RTE": another extension
// would never be listed again, or be read back as the simulator's format.
TEST_F(GnluFiles, NamesThatCannotBeFilesAreRefusedAndKept) {
    ActivateEgllLfpg();
    struct Case {
        const char* name;
        bool refused_as_panel;
    } cases[] = {
        {"../X", true},   {"..\\X", true},        {"C:X", true},    {"A/B", true},
        {"NUL", true},    {"/TMP/X", true},       {"X..RTE", true}, {"COM1.RTE", true},
        {"X.PLN", false}, {"MYROUTE.TXT", false},
    };
    for (const Case& c : cases) {
        for (int32_t key : {11, 12}) {
            if (key == 11 && !c.refused_as_panel) continue;
            gnlu_scratchpad = c.name;
            gnlu_scratchpad_msg.clear();
            IndexKey(key);
            EXPECT_EQ(gnlu_scratchpad_msg.view(), "INVALID ENTRY") << key << " " << c.name;
            EXPECT_EQ(gnlu_scratchpad.view(), c.name);
        }
    }
    EXPECT_TRUE(FilesBelowRoot().empty());
}

TEST_F(GnluFiles, ARouteThatCannotBeWrittenIsReportedNotSaved) {
    ActivateEgllLfpg();
    std::filesystem::remove_all(RouteFolder());
    WriteFile(RouteFolder(), "not a folder");
    IndexKey(12);
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "EGLLLFPG.RTE NOT SAVED");
    EXPECT_EQ(gnlu_scratchpad.view(), "");
}

// An uplinked route whose leg ident holds a blank (the GPS uplink takes the host's idents as they
// come) would be saved and then refused at every load: the save says NOT SAVED and writes nothing.
TEST_F(GnluFiles, ARouteWithALegThatCannotLoadBackIsReportedNotSaved) {
    ActivateEgllLfpg();
    FlightPlan[0].ident = "EG LL";
    gnlu_scratchpad = "UPLINK";
    IndexKey(12);
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "UPLINK.RTE NOT SAVED");
    EXPECT_FALSE(std::filesystem::exists(RouteFolder() / "UPLINK.RTE"));
}

// The bottom line holds 24 characters: a name of 24 would hide whether the save worked. The
// name gives way, and the outcome is read on the line whatever the name's length.
TEST_F(GnluFiles, TheOutcomeOfASaveShowsWhateverTheNamesLength) {
    ActivateEgllLfpg();
    const std::string name(24, 'A');
    const auto ends_with = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    gnlu_scratchpad = (name.substr(0, 20) + ".RTE").c_str();
    std::string line = At(IndexKey(12), 0, 280);
    EXPECT_EQ(line, "AAAAAAAAAAAAAAAAA~ Saved");
    EXPECT_TRUE(std::filesystem::exists(RouteFolder() / (name.substr(0, 20) + ".RTE")));

    gnlu_scratchpad = name.c_str();
    line = At(IndexKey(11), 0, 280);
    EXPECT_EQ(line, "AAAAAAAAAAAAAAAA~.PNL OK");
    EXPECT_TRUE(std::filesystem::exists(PanelFolder() / (name + ".PNL")));

    std::filesystem::remove_all(RouteFolder());
    WriteFile(RouteFolder(), "not a folder");
    gnlu_scratchpad = name.c_str();
    line = At(IndexKey(12), 0, 280);
    EXPECT_TRUE(ends_with(line, "~ NOT SAVED")) << line;
    EXPECT_EQ(line.size(), 24u);

    gnlu_scratchpad = "ROUTE";  // a name that fits is shown whole
    std::filesystem::remove_all(RouteFolder());
    std::filesystem::create_directories(RouteFolder());
    EXPECT_EQ(At(IndexKey(12), 0, 280), "ROUTE.RTE Saved");
}

TEST_F(GnluFiles, SavePnlNamesAnUnnamedStateByTheDate) {
    panel_state_clock = FifthOfMarch2013;
    IndexKey(11);
    EXPECT_TRUE(std::filesystem::exists(PanelFolder() / "SAVPNL_130305.PNL"));
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "SAVPNL_130305.PNL OK");

    gnlu_scratchpad = "TEST";
    IndexKey(11);
    EXPECT_TRUE(std::filesystem::exists(PanelFolder() / "TEST.PNL"));
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "TEST.PNL OK");
    EXPECT_EQ(gnlu_scratchpad.view(), "");
}

TEST_F(GnluFiles, IndexKeysOpenTheirPages) {
    struct Case {
        int32_t key;
        int32_t page;
    } cases[] = {{1, kGnluIdentPage},
                 {3, kGnluPerfInitPage},
                 {4, kGnluInitRefIndexPage},
                 {5, kGnluApproachRefPage},
                 {6, kGnluInitRefIndexPage},
                 {7, kGnluRefNavDataPage},
                 {8, kGnluStoredFlightPlansPage},
                 {10, kGnluStoredPanelsPage}};
    for (const Case& c : cases) {
        gnlu_perf_init_subpage = 2;
        ref_nav_ident = "BNN";
        IndexKey(c.key);
        EXPECT_EQ(gnlu_page, c.page) << c.key;
        if (c.key == 3) EXPECT_EQ(gnlu_perf_init_subpage, 1);
        if (c.key == 7) EXPECT_EQ(ref_nav_ident.view(), "----");
    }
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "");  // no fuel file: no message
}

TEST_F(GnluFiles, PosLooksTheRefAirportUpOnlyBelowThirtyKnots) {
    LoadAirports();
    lat = 51.47;
    lon = -0.45;
    gsp = 40.0;
    IndexKey(2);
    EXPECT_EQ(gnlu_page, kGnluPosInitPage);
    EXPECT_EQ(ref_airport.view(), kUnsetText);
    gsp = 0.0;
    IndexKey(2);
    EXPECT_EQ(ref_airport.view(), "EGLL");

    ref_airport = kUnsetText;
    gnlu_page = kGnluIdentPage;
    gsp = 25.0;
    gnlu_lsk = 12;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluPosInitPage);
    EXPECT_EQ(ref_airport.view(), "EGLL");
}

TEST_F(GnluFiles, LoadAtcRteWithoutAGpsRouteKeepsThePage) {
    // The simulator's GPS block with no waypoint.
    std::vector<unsigned char> block(kGpsBlockMinSize + 8, 0);
    const uint32_t size = static_cast<uint32_t>(block.size());
    std::memcpy(block.data() + kGpsBlockSizeOffset, &size, sizeof size);
    host.SetDataBlock(kGpsDataBlockName, block);
    ResetRouteUplink();
    IndexKey(9);
    ResetRouteUplink();
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "NO ACTIVE GPS RTE");
    EXPECT_EQ(gnlu_page, kGnluInitRefIndexPage);
}

TEST_F(GnluFiles, ThirteenRoutesListFourteenEntriesOnThreeSubpages) {
    WriteRouteFiles(13);
    IndexKey(8);
    ASSERT_EQ(stored_fpln_count, 14);
    gnlu_stored_fpl_subpage = 1;
    auto shown = Draw();
    EXPECT_EQ(At(shown, 320, 7), " 1 / 3 ");
    EXPECT_EQ(At(shown, 10, 0), "STORED FLIGHT PLANS");
    EXPECT_EQ(At(shown, 0, 263), StoredFlightPlans(6).name.view());
    EXPECT_EQ(At(shown, 0, 280), "");  // no bottom line on this page

    gnlu_prev_page_key = 1;  // from the first sub-page to the last
    shown = Draw();
    EXPECT_EQ(gnlu_stored_fpl_subpage, 3);
    EXPECT_EQ(At(shown, 0, 43), StoredFlightPlans(13).name.view());
    EXPECT_EQ(At(shown, 0, 87), "NEW FPL");
    EXPECT_EQ(At(shown, 0, 131), "");
    for (int32_t key : {3, 4, 5, 6, 7, 12}) {
        gnlu_lsk = key;
        Draw();
        EXPECT_EQ(gnlu_page, kGnluStoredFlightPlansPage) << key;
    }
    gnlu_prev_page_key = 1;  // from the last back one
    Draw();
    EXPECT_EQ(gnlu_stored_fpl_subpage, 2);
    gnlu_prev_page_key = 1;  // and back to the first, not round to the last
    Draw();
    EXPECT_EQ(gnlu_stored_fpl_subpage, 1);
    gnlu_next_page_key = 1;
    Draw();
    gnlu_next_page_key = 1;
    Draw();
    gnlu_next_page_key = 1;  // from the last to the first
    Draw();
    EXPECT_EQ(gnlu_stored_fpl_subpage, 1);

    // Key 6 loads the entry on the sixth row: its file made a route of its own to tell it apart.
    WriteFile(RouteFolder() / StoredFlightPlans(6).name.c_str(),
              "[FlightPlan]\nEGKK 51.148056 -0.190278 APT\nBIG 51.330833 0.032500 VOR\n"
              "EGSS 51.885000 0.235000 APT\n");
    gnlu_lsk = 6;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRoutePage);
    EXPECT_EQ(ModFlightPlan[1].ident.view(), "BIG");
}

TEST_F(GnluFiles, APickedRouteIsLoadedAndRouteOpens) {
    WriteRouteFiles(2);
    IndexKey(8);
    ResetFlightPlans();
    gnlu_route_subpage = 2;
    gnlu_lsk = 1;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRoutePage);
    EXPECT_EQ(gnlu_route_subpage, 1);
    EXPECT_EQ(mod_fpln_last, 2);
    EXPECT_EQ(ModFlightPlan[1].ident.view(), "WILLO");
}

// "NEW FPL" goes to the loader like a file's name; the loader refuses it and ROUTE opens.
TEST_F(GnluFiles, NewFplIsPassedToTheLoaderAndRouteOpens) {
    IndexKey(8);
    ASSERT_EQ(stored_fpln_count, 1);
    gnlu_lsk = 1;
    Draw();
    EXPECT_EQ(gnlu_page, kGnluRoutePage);
    EXPECT_EQ(mod_fpln_last, -1);
}

TEST_F(GnluFiles, PanelListsPageBySixAndLoadTheEntryOfTheRow) {
    WritePanelFiles(6);
    IndexKey(10);
    ASSERT_EQ(panel_state_file_count, 6);
    for (int i = 0; i < 2; ++i) {
        gnlu_next_page_key = 1;
        EXPECT_EQ(At(Draw(), 320, 7), " 1 / 1 ");
        gnlu_prev_page_key = 1;
        EXPECT_EQ(At(Draw(), 320, 7), " 1 / 1 ");
    }

    WritePanelFiles(9);
    IndexKey(10);
    ASSERT_EQ(panel_state_file_count, 9);
    gnlu_next_page_key = 1;
    auto shown = Draw();
    EXPECT_EQ(At(shown, 320, 7), " 2 / 2 ");
    EXPECT_EQ(At(shown, 0, 131), PanelStateFileEntry(9));
    gnlu_scratchpad = "TYPED";
    gnlu_lsk = 3;
    shown = Draw();
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "PANEL STATE LOADED OK");
    EXPECT_EQ(At(shown, 0, 280), "PANEL STATE LOADED OK");  // on the frame that loaded
    gnlu_lsk = 4;                                           // an empty row
    gnlu_scratchpad_msg.clear();
    Draw();
    EXPECT_EQ(gnlu_scratchpad_msg.view(), "");
}

TEST_F(GnluFiles, TheSubpageStaysWithinAListThatShrankOrEmptied) {
    WritePanelFiles(13);
    IndexKey(10);
    gnlu_stored_pnl_subpage = 3;
    std::filesystem::remove_all(PanelFolder());
    std::filesystem::create_directories(PanelFolder());
    WritePanelFiles(2);
    IndexKey(10);
    auto shown = Draw();
    EXPECT_EQ(gnlu_stored_pnl_subpage, 1);
    EXPECT_EQ(At(shown, 0, 43), PanelStateFileEntry(1));

    std::filesystem::remove_all(PanelFolder());
    IndexKey(10);
    ASSERT_EQ(panel_state_file_count, 0);
    for (int32_t* latch : {&gnlu_prev_page_key, &gnlu_next_page_key}) {
        *latch = 1;
        gnlu_lsk = 1;
        shown = Draw();
        EXPECT_EQ(gnlu_stored_pnl_subpage, 1);
        EXPECT_EQ(At(shown, 320, 7), " 1 / 0 ");
        EXPECT_EQ(At(shown, 0, 43), "");
        EXPECT_EQ(gnlu_scratchpad_msg.view(), "");
    }

    // The route list keeps its sub-page within the list the same way.
    gnlu_stored_fpl_subpage = 7;
    StoredFlightPlans(2).name = "OLD.RTE";  // a name left past the count
    IndexKey(8);
    shown = Draw();
    EXPECT_EQ(gnlu_stored_fpl_subpage, 1);
    EXPECT_EQ(Find(shown, "OLD.RTE"), nullptr);
}

}  // namespace
}  // namespace gnlutest
