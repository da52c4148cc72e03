// Loading panel states: the automatic load's acceptance, loads by name, failures that leave the
// cockpit as it was, the reader's line rules and ranges, the actions of keys, and the route.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../log_capture.h"
#include "fms/autoflight_state.h"
#include "fms/takeoff_speeds.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "frame/avionics_state.h"
#include "frame/cabin_announcements.h"
#include "frame/gnsxls_state.h"
#include "frame/key_events.h"
#include "frame/speed_entries.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "panel_state_test_support.h"
#include "systems/sound_scheduler.h"

namespace zvtest {
namespace {

constexpr double kLat = 51.0, kLon = 8.0, kAlt = 12000.0, kHdg = 90.0;
constexpr const char* kTitle = "zarvelle avro rj85";

// A snapshot as the writer puts its first lines, then one line to apply.
std::string Snapshot(const char* title, double la, double lo, double altitude, double heading) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "[FLTSIM]\naircraft=%s\nalt=%.0f\ngsp=0\nhdg=%03.0f\nias=0\nlat=%.6f\nlon=%.6f\n"
                  "\n[EFIS]\nehsi_mode=4\n",
                  title, altitude, heading, la, lo);
    return text;
}

struct AcceptanceCase {
    const char* name;
    const char* title;
    double north_nm;  // saved position this far north of the aircraft
    double alt_offset;
    double heading;    // saved heading; the aircraft's is kHdg
    double saved_lat;  // 0 keeps kLat + north_nm
    int32_t expected;
    const char* failed;  // the checks the log names when refused
};

const AcceptanceCase kAcceptance[] = {
    {"everything matches", kTitle, 0.0, 0.0, kHdg, 0.0, 1, ""},
    {"title in other case", "ZARVELLE Avro RJ85", 0.0, 0.0, kHdg, 0.0, 1, ""},
    {"other aircraft", "another aircraft", 0.0, 0.0, kHdg, 0.0, 0, "another aircraft"},
    {"1.9 nm away", kTitle, 1.9, 0.0, kHdg, 0.0, 1, ""},
    {"3 nm away", kTitle, 3.0, 0.0, kHdg, 0.0, 0, "position not within 2 nm"},
    {"199 ft above", kTitle, 0.0, 199.0, kHdg, 0.0, 1, ""},
    {"300 ft above", kTitle, 0.0, 300.0, kHdg, 0.0, 0, "altitude not within 200 ft"},
    {"300 ft below", kTitle, 0.0, -300.0, kHdg, 0.0, 0, "altitude not within 200 ft"},
    {"heading 12 degrees off", kTitle, 0.0, 0.0, kHdg + 12.0, 0.0, 1, ""},
    {"heading 13 degrees off", kTitle, 0.0, 0.0, kHdg - 13.0, 0.0, 0,
     "heading not within 12 degrees"},
    {"saved at latitude 0", kTitle, 0.0, 0.0, kHdg, -1.0, 0, "position not within 2 nm"},
};

class AcceptanceTest : public PanelStateTest,
                       public ::testing::WithParamInterface<AcceptanceCase> {};

TEST_P(AcceptanceTest, AutomaticLoadAppliesOnlyAMatchingSnapshot) {
    const AcceptanceCase& c = GetParam();
    std::snprintf(aircraft, sizeof aircraft, "%s", kTitle);
    const double saved_lat = c.saved_lat < 0.0 ? 0.0 : kLat + c.north_nm / 60.0;
    WriteWhole("LASTSAVEDPANELSTATE.PNL",
               Snapshot(c.title, saved_lat, kLon, kAlt + c.alt_offset, c.heading));
    PlaceAircraft(c.saved_lat < 0.0 ? 0.0 : kLat, kLon, kAlt, kHdg);
    // A route modification waits; a rejected load must not touch it.
    mod_fpln_last = 4;
    gnlu_scratchpad_msg = "EARLIER";

    LogCapture log;
    EXPECT_EQ(LoadPanelState(""), c.expected);
    // The default cockpit with nothing on the screens: the log says which check failed.
    const std::vector<std::string> refusal =
        c.expected == 1 ? std::vector<std::string>{}
                        : std::vector<std::string>{
                              std::string("Panel state file LastSavedPanelState.pnl refused: it "
                                          "does not match the aircraft here (") +
                              c.failed + ")\n"};
    EXPECT_EQ(log.Take(), refusal);
    if (c.expected == 1) {
        EXPECT_EQ(ehsi_mode, 4);
        EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kPanelStateLoadedMsg);
    } else {
        EXPECT_EQ(ehsi_mode, 2);
        EXPECT_EQ(mod_fpln_last, 4);
        EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), "EARLIER");
    }
}

// A last state cut short is refused whole, by name in the log; a missing one is no refusal.
TEST_F(PanelStateTest, TheAutomaticLoadNamesAFileItRefuses) {
    std::snprintf(aircraft, sizeof aircraft, "%s", kTitle);
    PlaceAircraft(kLat, kLon, kAlt, kHdg);
    gnlu_scratchpad_msg = "EARLIER";
    {
        LogCapture log;
        EXPECT_EQ(LoadPanelState(""), 0);
        EXPECT_EQ(log.Take(), std::vector<std::string>{});
    }
    WriteFile("LASTSAVEDPANELSTATE.PNL", Snapshot(kTitle, kLat, kLon, kAlt, kHdg));
    LogCapture log;
    EXPECT_EQ(LoadPanelState(""), 0);
    EXPECT_EQ(log.Take(), std::vector<std::string>{
                              "Panel state file LastSavedPanelState.pnl refused: cut short\n"});
    EXPECT_EQ(ehsi_mode, 2);
    EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), "EARLIER");
}

INSTANTIATE_TEST_SUITE_P(Cases, AcceptanceTest, ::testing::ValuesIn(kAcceptance),
                         [](const ::testing::TestParamInfo<AcceptanceCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// A snapshot that lacks its latitude or longitude has no position to match, wherever the
// aircraft stands: here a tenth of a degree off the equator or the prime meridian.
TEST_F(PanelStateTest, ASnapshotWithoutItsLatitudeOrLongitudeMatchesNoPosition) {
    struct Case {
        const char* missing;
        double lat, lon;  // the aircraft's, the file's own kept where present
    };
    const Case cases[] = {{"lat=", 0.1, kLon}, {"lon=", kLat, 0.1}};
    std::snprintf(aircraft, sizeof aircraft, "%s", kTitle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        std::string lines = Snapshot(kTitle, c.lat, c.lon, kAlt, kHdg);
        const size_t at = lines.find(c.missing);
        ASSERT_NE(at, std::string::npos);
        lines.erase(at, lines.find('\n', at) + 1 - at);
        WriteWhole("LASTSAVEDPANELSTATE.PNL", lines);
        PlaceAircraft(c.lat, c.lon, kAlt, kHdg);
        LogCapture log;
        EXPECT_EQ(LoadPanelState(""), 0);
        EXPECT_EQ(log.Take(), std::vector<std::string>{
                                  "Panel state file LastSavedPanelState.pnl refused: it does not "
                                  "match the aircraft here (position not within 2 nm)\n"});
        EXPECT_EQ(ehsi_mode, 2);
    }
}

// Each test counts once: the same passing line four times is not four matches.
TEST_F(PanelStateTest, RepeatedCheckLinesDoNotAddUp) {
    std::snprintf(aircraft, sizeof aircraft, "%s", kTitle);
    PlaceAircraft(kLat, kLon, kAlt, kHdg);
    WriteWhole("LASTSAVEDPANELSTATE.PNL", std::string("aircraft=") + kTitle +
                                              "\naircraft=" + kTitle + "\naircraft=" + kTitle +
                                              "\naircraft=" + kTitle + "\nehsi_mode=4\n");
    EXPECT_EQ(LoadPanelState(""), 0);
    EXPECT_EQ(ehsi_mode, 2);
}

TEST_F(PanelStateTest, MissingFileByNameFailsAndKeepsThePendingRoute) {
    mod_fpln_last = 3;
    host.SetNamed("gnd_ign_switch", 7.0);
    gnd_ign_switch = 2;
    EXPECT_EQ(LoadPanelState("NOSUCH.PNL"), 0);
    EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kPanelStateLoadFailMsg);
    EXPECT_EQ(mod_fpln_last, 3);
    // The switch state is published in any case.
    EXPECT_EQ(host.Named("gnd_ign_switch"), 2.0);
}

TEST_F(PanelStateTest, MissingAutomaticFileShowsNothing) {
    gnlu_scratchpad_msg = "EARLIER";
    EXPECT_EQ(LoadPanelState(""), 0);
    EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), "EARLIER");
}

TEST_F(PanelStateTest, LoadByNameMatchesTheFileWithoutRegardToCase) {
    WriteWhole("MYSTATE.PNL", "ehsi_mode=3\n");
    EXPECT_EQ(LoadPanelState("mystate.pnl"), 1);
    EXPECT_EQ(ehsi_mode, 3);
}

TEST_F(PanelStateTest, NamesThatCouldLeaveTheFolderAreRefused) {
    WriteWhole("INSIDE.PNL", "ehsi_mode=3\n");
    std::filesystem::create_directories(root_ / "Zarvelle" / "PanelStates");
    std::ofstream(root_ / "Zarvelle" / "PanelStates" / "OUTSIDE.PNL") << Whole("ehsi_mode=4\n");
    const std::string too_long = std::string(65, 'A') + ".PNL";
    for (const std::string& name :
         std::vector<std::string>{"..\\OUTSIDE.PNL", "../OUTSIDE.PNL", "C:OUTSIDE.PNL", "CON.pnl",
                                  "LPT1.PNL", "con.backup.pnl", "NUL .PNL", "INSIDE.PNL.",
                                  "INSIDE.PNL ", "IN\tSIDE.PNL", "IN?.PNL", "A..PNL", too_long}) {
        gnlu_scratchpad_msg.clear();
        EXPECT_EQ(LoadPanelState(name.c_str()), 0) << name;
        EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kInvalidEntryMsg) << name;
    }
    EXPECT_EQ(ehsi_mode, 2);
}

TEST_F(PanelStateTest, NamesWithBlanksAndDotsAreListedAndLoaded) {
    WriteWhole("MY PANEL.PNL", "ehsi_mode=3\n");
    WriteWhole("EGLL.LFPG.PNL", "ehsi_mode=1\n");
    WriteWhole("NOTES.PNL.TXT", "ehsi_mode=4\n");
    std::filesystem::create_directory(Folder() / "OLD.PNL");  // a folder, however named
    ListPanelStateFiles();
    std::vector<std::string> listed;
    for (int32_t n = 1; n <= panel_state_file_count; ++n) listed.push_back(PanelStateFileEntry(n));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"EGLL.LFPG.PNL", "MY PANEL.PNL"}));
    // Every listed name loads, as the STORED PANELS page passes it.
    EXPECT_EQ(LoadPanelState("MY PANEL.PNL"), 1);
    EXPECT_EQ(ehsi_mode, 3);
    EXPECT_EQ(LoadPanelState("EGLL.LFPG.PNL"), 1);
    EXPECT_EQ(ehsi_mode, 1);
    // A setting's name without its extension names no file.
    EXPECT_EQ(LoadPanelState("My Panel"), 0);
    EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kPanelStateLoadFailMsg);
}

// The reader's line rules and ranges, one line each into a load by name.
struct LineCase {
    const char* line;
    const char* what;
    std::function<double()> read;
    double expected;
};

TEST_F(PanelStateTest, ReaderLineRulesAndRanges) {
    const std::vector<LineCase> cases = {
        {"EHSI_MODE=3", "keys without regard to case", [] { return ehsi_mode; }, 3},
        {"ehsi_mode =3", "a blank before = matches nothing", [] { return ehsi_mode; }, 2},
        {"ehsi_mode=9", "out of range: the default", [] { return ehsi_mode; }, 2},
        {"ehsi_mode=0", "out of range below", [] { return ehsi_mode; }, 2},
        {"cabin_tmp_knob_pos=50", "knob position off its scale", [] { return cabin_tmp_knob_pos; },
         5},
        {"cabin_tmp_knob_pos=7", "knob position on its scale", [] { return cabin_tmp_knob_pos; },
         7},
        {"pfd_brt_knob=1e300", "huge number", [] { return pfd_brt_knob; }, 1.0},
        {"pfd_brt_knob=nan", "not a number reads as 0", [] { return pfd_brt_knob; }, 0.0},
        {"ehsi_rng=inf", "inf is no number: 0, out of range", [] { return ehsi_rng; }, 40.0},
        {"alt_window_val=10000.7", "an integer key stops at the point",
         [] { return alt_window_val; }, 10000.0},
        {"hdg_window_val=275.5", "a double key keeps the fraction", [] { return hdg_window_val; },
         275.5},
        {"annuncement_mode=2.9", "read as a number, truncated", [] { return annuncement_mode; }, 2},
        {"stpos=500", "no leg of any route: none", [] { return stpos; }, 999},
        {"stpos=-4", "negative: none", [] { return stpos; }, 999},
        {"bod_pos=900", "past the plan: 0", [] { return bod_pos; }, 0},
        {"fms_fpln_active=7", "route state beyond 4", [] { return fms_fpln_active; }, 0},
        {"tcas_knob=3", "TCAS knob beyond 2", [] { return tcas_knob; }, 1},
        {"trp_n1_ref1=150", "N1 reference beyond 120: 97", [] { return trp_n1_ref1; }, 97.0},
        {"trp_n1_ref4=-1", "N1 reference below 0: 97", [] { return trp_n1_ref4; }, 97.0},
        {"trp_n1_ref2=88.5", "N1 reference in range", [] { return trp_n1_ref2; }, 88.5},
        {"cross_at_elev=7000", "the VNAV crossing altitude", [] { return cross_at_elev; }, 7000},
        {"cross_at_elev=-2500", "crossing altitude below -2000 ft: 0", [] { return cross_at_elev; },
         0.0},
        {"eng2_thrott=5", "fuel lever beyond shut", [] { return eng2_thrott; }, 1},
        {"autoland_mode=5", "autoland past the rollout", [] { return autoland_mode; }, 0},
        {"autoland_mode=4", "autoland in the rollout", [] { return autoland_mode; }, 4},
        {"gnlu_page=52", "GNLU page past the last", [] { return gnlu_page; }, 0},
        {"gnlu_page=51", "GNLU on its last page, STORED PANELS", [] { return gnlu_page; }, 51},
        {"ldg_checklist_mode=13", "checklist past done", [] { return ldg_chklst_step; }, 0},
        {"ldg_checklist_mode=3", "checklist step of an earlier build's file",
         [] { return ldg_chklst_step; }, 3},
        {"trp_n1_mode=6", "thrust rating past CLB NRM", [] { return trp_n1_mode; }, 1},
        {"trp_n1_mode=5", "thrust rating CLB NRM", [] { return trp_n1_mode; }, 5},
        {"brake_fans_switch=4", "brake fans past auto", [] { return brake_fans_switch; }, 3},
        {"; ehsi_mode=3", "a comment", [] { return ehsi_mode; }, 2},
    };
    for (const LineCase& c : cases) {
        ResetFrameState();
        ResetFlightPlans();
        ImportTable.panel_services_entry.pointer = host.services();
        // A known key besides, so that a line that matches nothing leaves the file loadable.
        WriteWhole("LINE.PNL", "ap1=0\n" + std::string(c.line) + "\n");
        EXPECT_EQ(LoadPanelState("LINE.PNL"), 1) << c.what;
        EXPECT_EQ(c.read(), c.expected) << c.what << ": " << c.line;
    }
}

TEST_F(PanelStateTest, TextsKeepBlanksAndTheLastOccurrenceWins) {
    WriteWhole("T.PNL",
               "fms_fltno=ZV 146\ngnlu_coroute=A\ngnlu_coroute=B C\nehsi_mode=1\nehsi_mode=3\n");
    ASSERT_EQ(LoadPanelState("T.PNL"), 1);
    EXPECT_EQ(std::string(fms_fltno.c_str()), "ZV 146");
    EXPECT_EQ(std::string(gnlu_coroute.c_str()), "B C");
    EXPECT_EQ(ehsi_mode, 3);
    // A text longer than its key holds keeps the first 24 characters.
    const std::string route = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    WriteWhole("T.PNL", "gnlu_coroute=" + route + "\n");
    ASSERT_EQ(LoadPanelState("T.PNL"), 1);
    EXPECT_EQ(std::string(gnlu_coroute.c_str()), route.substr(0, 24));
}

TEST_F(PanelStateTest, LongLineIsReadInPiecesOf298) {
    // 298 characters of a key that matches nothing, then the rest reads as a line of its own.
    const std::string line = "x=" + std::string(296, 'a') + "ehsi_mode=3\n";
    WriteWhole("LONG.PNL", line);
    ASSERT_EQ(LoadPanelState("LONG.PNL"), 1);
    EXPECT_EQ(ehsi_mode, 3);
}

TEST_F(PanelStateTest, KeysWithActionsSendTheirEvents) {
    WriteWhole("ACT.PNL",
               "ap_master=1\nap_master=0\neng2_thrott=2\neng3_thrott=1\nldg_checklist=1\n"
               "sound_playing_apu_running=1\n");
    host.SetNamed("ldg_checklist", 0.0);
    host.SetNamed("apdisc_bar", 1.0);
    apdisc_bar = 1;  // as the disconnect bar left it: the autopilot the file engages resets it
    RA = 5000.0;     // in the air, where the engage buttons would engage it
    host.ClearKeyEvents();
    ASSERT_EQ(LoadPanelState("ACT.PNL"), 1);
    std::vector<uint32_t> sent;
    for (const simhost::KeyEventRecord& e : host.key_events()) {
        if (e.from_module && (e.id == kKeyApMaster ||
                              (e.id >= kKeyEngine1FuelCutoff && e.id <= kKeyEngine4FuelCutoff))) {
            sent.push_back(e.id);
        }
    }
    // Each fuel lever read sets the simulator's valve: shut for engine 2, open for engine 3.
    EXPECT_EQ(sent,
              (std::vector<uint32_t>{kKeyApMaster, kKeyEngine2FuelCutoff, kKeyEngine3FuelRestore}));
    EXPECT_EQ(ap_master, 1.0);
    EXPECT_EQ(host.Named("apdisc_bar"), 0.0);
    EXPECT_EQ(apdisc_bar, 0);
    EXPECT_EQ(eng2_thrott, 2);
    EXPECT_EQ(LdgCheckList, 1);
    EXPECT_EQ(host.Named("ldg_checklist"), 1.0);
    // Without a sound device no loop plays, and the module's record of it says so.
    EXPECT_EQ(sound_playing_apu_running, 0);
    RA = 0.0;
}

// The GNS-XLS's heading vector belongs to the route flown: a state saved without one (or before
// the key) leaves none over the loaded route, and one saved with it brings it back.
TEST_F(PanelStateTest, TheHeadingVectorLineIsTheFilesOwn) {
    const std::string route =
        "stpos=1\nfms_fpln_active=3\nFPLN=EGLL,51.47,-0.46,APT\nFPLN=OCK,51.30,-0.45,VOR\n"
        "FPLN=EGKK,51.15,-0.19,APT\n";
    struct Case {
        const char* extra;
        int32_t steer_before, steer_after;
    };
    for (const Case& c : {Case{"", 2, 0}, Case{"steer_mode=0\n", 3, 0},
                          Case{"steer_mode=2\ngnsxls_hdg_entry=275\n", 0, 2}}) {
        SCOPED_TRACE(c.extra);
        ActWpt[0].steer_mode = c.steer_before;
        WriteWhole("VECTOR.PNL", route + c.extra);
        ASSERT_EQ(LoadPanelState("VECTOR.PNL"), 1);
        EXPECT_EQ(fpln_last, 2);
        EXPECT_EQ(ActWpt[0].steer_mode, c.steer_after);
    }
    EXPECT_EQ(gnsxls_hdg_entry, 275.0);
}

// A state saved in the air loaded on the ground: the autopilot stays off, as the engage buttons
// leave it below 400 ft radio height, and no autopilot channel is left engaged.
TEST_F(PanelStateTest, AnAutopilotSavedInTheAirStaysOffOnTheGround) {
    WriteWhole("AIR.PNL", "ap1=1\nap2=1\nap_master=1\n");
    RA = 0.0;
    host.ClearKeyEvents();
    ASSERT_EQ(LoadPanelState("AIR.PNL"), 1);
    for (const simhost::KeyEventRecord& e : host.key_events()) {
        EXPECT_FALSE(e.from_module && e.id == kKeyApMaster);
    }
    EXPECT_EQ(ap_master, 0.0);
    EXPECT_EQ(ap1 + ap2, 0);
}

// A fuel lever saved shut comes back shut and is cut off in the simulator: that engine's event
// alone, whichever it is.
TEST_F(PanelStateTest, EachFuelLeverSavedShutCutsItsEngineOff) {
    const uint32_t cutoff[] = {kKeyEngine1FuelCutoff, kKeyEngine2FuelCutoff, kKeyEngine3FuelCutoff,
                               kKeyEngine4FuelCutoff};
    for (int32_t engine = 1; engine <= 4; ++engine) {
        SCOPED_TRACE(engine);
        std::string text;
        for (int32_t n = 1; n <= 4; ++n) {
            text += "eng" + std::to_string(n) + "_thrott=" + (n == engine ? "2\n" : "1\n");
        }
        WriteWhole("FUEL.PNL", text);
        host.ClearKeyEvents();
        ASSERT_EQ(LoadPanelState("FUEL.PNL"), 1);
        std::vector<uint32_t> sent;
        for (const simhost::KeyEventRecord& e : host.key_events()) {
            if (e.from_module &&
                std::find(std::begin(cutoff), std::end(cutoff), e.id) != std::end(cutoff)) {
                sent.push_back(e.id);
            }
        }
        EXPECT_EQ(sent, (std::vector<uint32_t>{cutoff[engine - 1]}));
        const int32_t levers[] = {eng1_thrott, eng2_thrott, eng3_thrott, eng4_thrott};
        for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(levers[n - 1], n == engine ? 2 : 1) << n;
    }
}

// The Mach bug is set to the value saved, in hundredths, never stepped from where it stood.
TEST_F(PanelStateTest, TheMachBugIsSetToTheSavedValue) {
    for (const auto& [saved, hundredths] :
         {std::pair{"0.55", 55u}, std::pair{"0.57", 57u}, std::pair{"0.70", 70u}}) {
        SCOPED_TRACE(saved);
        WriteWhole("MACH.PNL", std::string("ap_mach_bug=") + saved + "\n");
        host.ClearKeyEvents();
        ASSERT_EQ(LoadPanelState("MACH.PNL"), 1);
        std::vector<std::pair<uint32_t, uint32_t>> sent;
        for (const simhost::KeyEventRecord& e : host.key_events()) {
            if (e.from_module && (e.id == kKeyApMachSet || e.id == kKeyApMachIncr))
                sent.emplace_back(e.id, e.value);
        }
        EXPECT_EQ(sent, (std::vector<std::pair<uint32_t, uint32_t>>{{kKeyApMachSet, hundredths}}));
    }
}

// Over the route the file makes active again.
TEST_F(PanelStateTest, TheVnavKeyActivatesVnavWhateverItsValue) {
    for (int32_t saved : {0, 1, 4}) {
        SCOPED_TRACE(saved);
        panel_vnav_activate = vnav_activate = 0;
        vnav_set_spd_flag = 1;
        WriteWhole("VNAV.PNL", "fms_fpln_active=3\nstpos=1\nvnav=" + std::to_string(saved) +
                                   "\nFPLN=ORIG,50.0,8.0,APT\nFPLN=DEST,50.5,8.5,APT\n");
        ASSERT_EQ(LoadPanelState("VNAV.PNL"), 1);
        EXPECT_EQ(vnav, saved);
        EXPECT_EQ(panel_vnav_activate, 1);
        EXPECT_EQ(vnav_set_spd_flag, 0);
        EXPECT_EQ(vnav_activate, 1);
    }
}

TEST_F(PanelStateTest, StartupSpeedsComeFromTheSettingsBeforeTheFileApplies) {
    startup_flag = 0;
    ClimbIas = 245;
    CruiseIas = 265;
    climb_ias = cruise_ias = 100;
    WriteWhole("S.PNL", "cruise_ias=280\n");
    ASSERT_EQ(LoadPanelState("S.PNL"), 1);
    EXPECT_EQ(startup_flag, 1);
    EXPECT_EQ(climb_ias, 245);
    EXPECT_EQ(cruise_ias, 280);
}

std::string RouteLines(int32_t legs, const std::vector<int32_t>& hold_legs) {
    std::string text;
    for (int32_t i = 0; i < legs; ++i) {
        const bool airport = i == 0 || i == legs - 1;
        char line[160];
        const int32_t hold =
            std::find(hold_legs.begin(), hold_legs.end(), i) != hold_legs.end() ? 7 : 0;
        std::snprintf(line, sizeof line, "FPLN=%s%d,%.6f,%.6f,%s,,,,,,-999,0,-999,-1,%d,0\n",
                      airport ? "APT" : "FIX", i, 50.0 - 0.2 * i, 8.0 + 0.2 * i,
                      airport ? "APT" : "INT", hold);
        text += line;
    }
    return text;
}

TEST_F(PanelStateTest, RouteWithHoldsIsRebuiltAndActivated) {
    // As the module writes it: the origin airport is the route's leg 0.
    WriteWhole("R.PNL", "fms_fpln_active=3\nstpos=2\nDepAptId=APT0\nDestAptId=APT6\n" +
                            RouteLines(7, {3, 5}));
    ASSERT_EQ(LoadPanelState("R.PNL"), 1);
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(fpln_last, 6);
    EXPECT_EQ(stpos, 2);
    EXPECT_EQ(hold_count, 2);
    EXPECT_EQ(FlightPlan[3].hold, 1);
    EXPECT_EQ(FlightPlan[5].hold, 2);
    EXPECT_EQ(std::string(FlightPlan[6].ident.c_str()), "APT6");

    // Route lines alone make a panel state too: the route is read.
    ResetFlightPlans();
    ResetHolds();
    fms_fpln_active = 0;
    WriteWhole("F.PNL", RouteLines(5, {}));
    ASSERT_EQ(LoadPanelState("F.PNL"), 1);
    EXPECT_EQ(mod_fpln_last, 4);
    EXPECT_EQ(std::string(ModFlightPlan[4].ident.c_str()), "APT4");
}

// A state saved while the last leg was flown comes back active on that leg. A state saved while
// no leg of the route was being flown comes back with the route as saved:
// a direct-to a fix off the route goes on to that fix (the file names it as the TO point), a
// direct-to the origin comes back as the route, and a plan the GNS-XLS held before any EXEC
// comes back not active, waiting for it.
TEST_F(PanelStateTest, ARouteSavedWithoutALegFlownComesBackAsSaved) {
    struct Case {
        std::string head;
        int32_t state, stpos;
        const char* lone_fix;
    } cases[] = {
        {"fms_fpln_active=3\nstpos=211\nToId=ECHO\nto_lat=51.5\nto_lon=9.5\n", 3, 211, "ECHO"},
        {"fms_fpln_active=3\nstpos=211\n", 3, 1, nullptr},
        // A direct-to the origin: the route comes back, flown from its first leg on.
        {"fms_fpln_active=3\nstpos=0\n", 3, 1, nullptr},
        // Flying the last leg: the route comes back active on it.
        {"fms_fpln_active=3\nstpos=4\n", 3, 4, nullptr},
        {"fms_fpln_active=2\nstpos=0\n", 2, 0, nullptr},
        {"fms_fpln_active=0\nstpos=-1\n", 0, -1, nullptr},
    };
    for (const Case& c : cases) {
        ResetFlightPlans();
        ResetHolds();
        WriteWhole("R.PNL", c.head + RouteLines(5, {}));
        ASSERT_EQ(LoadPanelState("R.PNL"), 1) << c.head;
        EXPECT_EQ(fms_fpln_active, c.state) << c.head;
        EXPECT_EQ(stpos, c.stpos) << c.head;
        ASSERT_EQ(fpln_last, 4) << c.head;
        ASSERT_EQ(mod_fpln_last, 4) << c.head;
        for (int32_t i = 0; i <= 4; ++i) {
            EXPECT_EQ(std::string(FlightPlan[i].ident.c_str()),
                      (i == 0 || i == 4 ? "APT" : "FIX") + std::to_string(i))
                << c.head;
            EXPECT_EQ(FlightPlan[i].ident, ModFlightPlan[i].ident) << c.head;
        }
        if (c.lone_fix) {
            EXPECT_EQ(std::string(DirectToFix.ident.c_str()), c.lone_fix);
            EXPECT_DOUBLE_EQ(DirectToFix.lat, 51.5);
            EXPECT_DOUBLE_EQ(DirectToFix.lon, 9.5);
        }
    }
}

// A gap comes back a gap, also from a line that gives it a kind and a place (a route saved to a
// file wrote "WPT" into it).
TEST_F(PanelStateTest, AGapOfTheRouteComesBackAGap) {
    WriteWhole("G.PNL",
               "fms_fpln_active=3\nstpos=1\n"
               "FPLN=ORIG,50.000000,8.000000,APT,,,,,,-999,0,-999,-1,0,0\n"
               "FPLN=FIX1,50.100000,8.000000,INT,,,,,,-999,0,-999,-1,0,0\n"
               "FPLN=DISCO,0.000000,0.000000,WPT,,,,,,-999,0,-999,-1,0,0\n"
               "FPLN=FIX2,50.200000,8.100000,INT,,,,,,-999,0,-999,-1,0,0\n"
               "FPLN=THEN,1.000000,2.000000,WPT,117.30,,UL9,,,-999,0,-999,-1,0,0\n"
               "FPLN=DEST,50.300000,8.200000,APT,,,,,,-999,0,-999,-1,0,0\n");
    ASSERT_EQ(LoadPanelState("G.PNL"), 1);
    ASSERT_EQ(fpln_last, 5);
    EXPECT_EQ(FlightPlan[2].ident, kDiscoIdent);
    EXPECT_TRUE(FlightPlan[2].type.empty());
    EXPECT_FALSE(PositionOf(FlightPlan[2]).has_value());
    EXPECT_EQ(FlightPlan[4].type, kThenLegType);
    EXPECT_EQ(FlightPlan[4].lat, 0.0);
    EXPECT_EQ(FlightPlan[4].lon, 0.0);
    EXPECT_TRUE(FlightPlan[4].freq.empty());
    EXPECT_EQ(FlightPlan[4].airway, "UL9");
}

// The FPLN line is split at its commas: texts with a comma of their own (an ident an uplink or a
// plan gave) or a percent sign come back whole from a save and a load, every field after them in
// its place; a leg written without either reads as it stands.
TEST_F(PanelStateTest, ALegTextWithACommaComesBackWhole) {
    WriteWhole("R.PNL", "fms_fpln_active=3\nstpos=1\n" + RouteLines(5, {}));
    ASSERT_EQ(LoadPanelState("R.PNL"), 1);
    ASSERT_EQ(fpln_last, 4);
    struct Case {
        int32_t leg;
        const char* ident;
        const char* airway;
    } cases[] = {
        {1, "A,B", "UL9,UN8"},
        {2, ",", ""},
        {3, "50%2C1", "%"},  // what the writer writes for a comma, as a text of its own
    };
    for (const Case& c : cases) {
        FlightPlan[c.leg].ident = c.ident;
        FlightPlan[c.leg].airway = c.airway;
    }
    SavePanelState("comma");
    ResetFlightPlans();
    ResetHolds();
    fms_fpln_active = 0;
    ASSERT_EQ(LoadPanelState("COMMA.PNL"), 1);
    ASSERT_EQ(fpln_last, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        const FlightPlanLeg& leg = FlightPlan[c.leg];
        EXPECT_EQ(std::string(leg.ident.c_str()), c.ident);
        EXPECT_EQ(std::string(leg.airway.c_str()), c.airway);
        EXPECT_DOUBLE_EQ(leg.lat, 50.0 - 0.2 * c.leg);
        EXPECT_DOUBLE_EQ(leg.lon, 8.0 + 0.2 * c.leg);
        EXPECT_EQ(leg.type, "INT");
    }
    EXPECT_EQ(std::string(FlightPlan[4].ident.c_str()), "APT4");
}

// A HOLD line gives the hold at its leg the shape the pilot gave it; a line that does not fit is
// passed over and the hold comes back as made.
TEST_F(PanelStateTest, AHoldLineShapesTheHoldAtItsLegOrIsPassedOver) {
    const std::string route =
        "fms_fpln_active=3\nstpos=2\nDepAptId=APT0\nDestAptId=APT6\n" + RouteLines(7, {3});
    WriteWhole("H.PNL", route);
    ASSERT_EQ(LoadPanelState("H.PNL"), 1);
    ASSERT_EQ(hold_count, 1);
    const HoldPattern made = Hold(1);
    EXPECT_EQ(made.turn_dir, 1);

    struct Case {
        const char* line;
        bool shaped;
    } cases[] = {
        {"HOLD=3,2,2,1.5,6.5,90.5", true}, {"HOLD=3,2,1,1.5,0,0", true},
        {"HOLD=3,3,1,1.5,0,90", false},    // no such turn
        {"HOLD=3,2,0,1.5,0,90", false},    // no such leg kind
        {"HOLD=3,2,1,0,0,90", false},      // no leg time
        {"HOLD=3,2,2,1,0,90", false},      // a distance leg of no length
        {"HOLD=3,2,1,1.5,-1,90", false},   // a distance below none
        {"HOLD=3,2,1,1.5,0,361", false},   // no course
        {"HOLD=3,2,1,1.5,0", false},       // a field missing
        {"HOLD=3,2,1,1.5,,90", false},     // a field empty
        {"HOLD=3.5,2,1,1.5,0,90", false},  // no leg
        {"HOLD=0,2,1,1.5,0,90", false},    // the origin carries no hold
        {"HOLD=4,2,1,1.5,0,90", false},    // a leg without a hold
        {"HOLD=3,2,1,nan,0,90", false},
    };
    for (const Case& c : cases) {
        WriteWhole("H.PNL", route + c.line + "\n");
        ASSERT_EQ(LoadPanelState("H.PNL"), 1) << c.line;
        ASSERT_EQ(hold_count, 1) << c.line;
        const HoldPattern& h = Hold(1);
        if (c.shaped) {
            EXPECT_EQ(h.turn_dir, 2) << c.line;
            EXPECT_EQ(h.leg_time, 1.5) << c.line;
            EXPECT_NE(h.inbd_crs, made.inbd_crs) << c.line;
        } else {
            EXPECT_EQ(h.turn_dir, made.turn_dir) << c.line;
            EXPECT_EQ(h.leg_kind, made.leg_kind) << c.line;
            EXPECT_EQ(h.leg_time, made.leg_time) << c.line;
            EXPECT_EQ(h.inbd_crs, made.inbd_crs) << c.line;
        }
    }
    EXPECT_EQ(Hold(1).act_leg, 3);
}

// Loaded by name over the flight it was saved from, a state saved in a hold goes on round it:
// the holds of that flight do not stay beside those the load makes (the activation would take the
// old one for an erased hold and let the aircraft pass the fix).
TEST_F(PanelStateTest, AStateSavedInAHoldLoadedByNameKeepsTheHoldFlown) {
    const std::string saved =
        "fms_fpln_active=3\nstpos=3\nDepAptId=APT0\nDestAptId=APT6\nhold_mode=1\nhold_state=0\n"
        "hold_pt_idx=2\n" +
        RouteLines(7, {3});
    WriteWhole("H.PNL", saved);
    ASSERT_EQ(LoadPanelState("H.PNL"), 1);
    ASSERT_EQ(hold_count, 1);
    // The flight goes on: the hold is being flown when the same state is loaded by name.
    hold_pt_idx = 3;
    ASSERT_EQ(LoadPanelState("H.PNL"), 1);
    EXPECT_EQ(hold_count, 1);
    EXPECT_EQ(FlightPlan[3].hold, 1);
    EXPECT_EQ(hold_mode, 1);
    EXPECT_EQ(hold_pt_idx, 2);
    EXPECT_EQ(hold_state, kHoldStateNone);
    EXPECT_EQ(stpos, 3);
}

// LNAV and VNAV come back as the file has them, whatever the cockpit flew before the load: the
// route the load replaces takes no mode with it and sends the simulator no mode event.
TEST_F(PanelStateTest, ALoadByNameOverLnavAndVnavSendsNoModeEvent) {
    const std::string route =
        "fms_fpln_active=3\nstpos=2\nDepAptId=APT0\nDestAptId=APT6\n"
        "lnav=1\nvnav=1\n" +
        RouteLines(7, {});
    WriteWhole("L.PNL", route);
    ASSERT_EQ(LoadPanelState("L.PNL"), 1);
    ASSERT_EQ(lnav, 1);
    host.ClearKeyEvents();
    ASSERT_EQ(LoadPanelState("L.PNL"), 1);
    EXPECT_EQ(lnav, 1);
    EXPECT_EQ(vnav, 1);
    for (const simhost::KeyEventRecord& e : host.key_events()) {
        EXPECT_FALSE(e.from_module && (e.id == kKeyApHeadingHoldOff || e.id == kKeyApHeadingHoldOn))
            << e.id;
    }
}

TEST_F(PanelStateTest, RouteWithoutActiveLegOrTooShortStaysInTheModifiablePlan) {
    for (const std::string& text :
         {"stpos=999\n" + RouteLines(7, {3}), "fms_fpln_active=3\nstpos=1\n" + RouteLines(1, {})}) {
        ResetFlightPlans();
        ResetHolds();
        WriteWhole("R.PNL", text);
        ASSERT_EQ(LoadPanelState("R.PNL"), 1);
        EXPECT_EQ(fpln_last, -1);
        EXPECT_EQ(hold_count, 0);
        EXPECT_GE(mod_fpln_last, 0);
        EXPECT_EQ(stpos, 999);
        for (int32_t i = 0; i <= mod_fpln_last; ++i) EXPECT_EQ(ModFlightPlan[i].hold, 0);
    }
    // Two legs, an origin and a destination (a direct-to the destination leaves no more), are
    // the shortest route flown; three legs are one too.
    for (const int32_t legs : {2, 3}) {
        ResetFlightPlans();
        WriteWhole("R.PNL", "fms_fpln_active=3\nstpos=1\n" + RouteLines(legs, {}));
        ASSERT_EQ(LoadPanelState("R.PNL"), 1);
        EXPECT_EQ(fms_fpln_active, 3);
        EXPECT_EQ(fpln_last, legs - 1);
        EXPECT_EQ(stpos, 1);
    }
}

// A direct-to the destination leaves a route of two legs, flown with LNAV and VNAV: loaded, it is
// the active route again, flown by them. A file whose route does not come back active (too short,
// or no active leg) brings no LNAV or VNAV back over it.
TEST_F(PanelStateTest, LnavAndVnavComeBackOnlyOverTheRouteActiveAgain) {
    struct Case {
        std::string route;
        bool active;
    } cases[] = {
        {"stpos=1\n" + RouteLines(2, {}), true},
        {"stpos=1\n" + RouteLines(1, {}), false},
        {"stpos=999\n" + RouteLines(4, {}), false},
        {"stpos=999\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        ResetFlightPlans();
        ResetHolds();
        lnav = vnav = 0;
        WriteWhole("D.PNL", "fms_fpln_active=3\nlnav=1\nvnav=1\n" + c.route);
        ASSERT_EQ(LoadPanelState("D.PNL"), 1);
        EXPECT_EQ(fms_fpln_active == kRouteActive, c.active);
        EXPECT_EQ(lnav, c.active ? 1 : 0);
        EXPECT_EQ(vnav, c.active ? 1 : 0);
        if (c.active) {
            EXPECT_EQ(stpos, 1);
            EXPECT_EQ(fpln_last, 1);
            EXPECT_EQ(std::string(ActWpt[0].ToId.c_str()), "APT1");
        }
    }
}

// Each leg loaded is the file's line, whole: the runway of a runway leg comes back, and nothing
// of the leg that stood at its place in the route replaced, whatever the line lacks. A line as
// the earlier builds wrote it, without the runway, gives the leg none.
TEST_F(PanelStateTest, ALoadedLegIsItsLineAndNothingOfTheRouteItReplaces) {
    const std::string head = "fms_fpln_active=3\nstpos=1\n";
    const std::string legs =
        "FPLN=ORIG,50.000000,8.000000,APT,,,,,,-999,0,-999,-1,0,0\n"
        "FPLN=FIX1,50.100000,8.100000,INT\n"
        "FPLN=RW04,50.200000,8.200000,RWY,,,,NDB04,,600,1,-999,-1,0,0";
    for (const bool with_runway : {true, false}) {
        SCOPED_TRACE(with_runway);
        ResetFlightPlans();
        ResetHolds();
        // The route being replaced: legs at the same places with every field set.
        for (int32_t i = 0; i <= 3; ++i) {
            FlightPlanLeg& old = ModFlightPlan[i];
            MakePlaceholderLeg(old, "OLD");
            old.type = "INT";
            old.freq = "117.30";
            old.fix_role = "IAF";
            old.airway = "UL9";
            old.proc = "STAR";
            old.time = "1200Z";
            old.rwy = "27L";
            old.alt = 9000.0;
            old.ias = 250.0;
            old.crs = 90.0;
            old.flyover = 1;
            old.restr = 3;
            old.alt_qual = 1;
        }
        mod_fpln_last = 3;
        WriteWhole("W.PNL", head + legs + (with_runway ? ",04\n" : "\n"));
        ASSERT_EQ(LoadPanelState("W.PNL"), 1);
        ASSERT_EQ(fms_fpln_active, kRouteActive);
        ASSERT_EQ(mod_fpln_last, 2);
        const FlightPlanLeg& fix = FlightPlan[1];
        EXPECT_EQ(std::string(fix.ident.c_str()), "FIX1");
        for (const std::string_view text : {fix.freq.view(), fix.fix_role.view(), fix.airway.view(),
                                            fix.proc.view(), fix.time.view(), fix.rwy.view()}) {
            EXPECT_TRUE(text.empty()) << text;
        }
        EXPECT_EQ(fix.alt, -999.0);
        EXPECT_EQ(fix.ias, -999.0);
        EXPECT_EQ(fix.crs, -1.0);
        EXPECT_EQ(fix.flyover, 0);
        EXPECT_EQ(fix.restr, 0);
        EXPECT_EQ(fix.alt_qual, 0);
        const FlightPlanLeg& runway = FlightPlan[2];
        EXPECT_EQ(std::string(runway.rwy.c_str()), with_runway ? "04" : "");
        EXPECT_EQ(std::string(runway.proc.c_str()), "NDB04");
        EXPECT_EQ(runway.alt, 600.0);
        EXPECT_EQ(runway.flyover, 0);
        EXPECT_TRUE(FlightPlan[0].rwy.empty());
    }
}

// Loaded by name over an active route, a state without one leaves none of it: no active leg, no
// legs, no holds; only the legs the file holds stand in the modifiable plan.
TEST_F(PanelStateTest, AStateWithoutARouteLoadedOverOneLeavesNoneOfIt) {
    const std::string route =
        "fms_fpln_active=3\nstpos=2\nDepAptId=APT0\nDestAptId=APT6\n" + RouteLines(7, {3, 5});
    struct Case {
        std::string text;
        int32_t mod_last;
        int32_t state;  // a route too short to fly waits for EXEC, "active" over no route never
    } cases[] = {
        {"fms_fpln_active=0\nstpos=999\n", -1, kRouteNone},
        {"fms_fpln_active=0\nstpos=999\n" + RouteLines(4, {2}), 3, kRouteNone},
        {"fms_fpln_active=3\nstpos=1\n" + RouteLines(1, {}), 0, kRouteEntering},
        {"fms_fpln_active=3\nstpos=999\n" + RouteLines(5, {}), 4, kRouteComplete},
        {"fms_fpln_active=3\nstpos=999\n", -1, kRouteNone},
        // Three legs, two of them gaps: one place is no route to fly.
        {"fms_fpln_active=3\nstpos=2\n" + RouteLines(1, {}) +
             "FPLN=DISCO,49.1,8.9,INT,,,,,,-999,0,-999,-1,0,0\n"
             "FPLN=DISCO,49.2,8.9,INT,,,,,,-999,0,-999,-1,0,0\n",
         2, kRouteComplete},
    };
    for (const Case& c : cases) {
        WriteWhole("R.PNL", route);
        ASSERT_EQ(LoadPanelState("R.PNL"), 1);
        ASSERT_EQ(fpln_last, 6);
        ASSERT_EQ(hold_count, 2);
        WriteWhole("N.PNL", c.text);
        ASSERT_EQ(LoadPanelState("N.PNL"), 1) << c.text;
        EXPECT_EQ(fpln_last, -1) << c.text;
        EXPECT_EQ(stpos, kNoActiveLeg) << c.text;
        EXPECT_EQ(mod_fpln_last, c.mod_last) << c.text;
        EXPECT_EQ(hold_count, 0) << c.text;
        EXPECT_EQ(ActiveHoldCount(), 0) << c.text;
        EXPECT_EQ(fms_fpln_active, c.state) << c.text;
        for (int32_t i = 0; i <= mod_fpln_last; ++i) EXPECT_EQ(ModFlightPlan[i].hold, 0);
    }
}

// Earlier builds saved a change pending over the active route as it stood: state 4 and the
// change's airports and runway beside the active route's legs. Such a state comes back as the
// active route, the change not executed by the load.
TEST_F(PanelStateTest, AStateSavedInModByAnEarlierBuildLoadsTheActiveRoute) {
    WriteWhole("OLD.PNL",
               "fms_fpln_active=4\nstpos=2\nDepAptId=APT0\nDestAptId=APT6\n"
               "TmpDepAptId=EDDS\nTmpDestAptId=EDDN\nTmpDepAptRwyId=07R\n"
               "DepAptRwyId=25C\n" +
                   RouteLines(7, {}));
    ASSERT_EQ(LoadPanelState("OLD.PNL"), 1);
    EXPECT_EQ(fms_fpln_active, kRouteActive);
    EXPECT_EQ(std::string(DestAptId.c_str()), "APT6");
    EXPECT_EQ(std::string(DepAptId.c_str()), "APT0");
    EXPECT_EQ(std::string(FlightPlan[fpln_last].ident.c_str()), "APT6");
    EXPECT_EQ(std::string(DepAptRwyId.c_str()), "25C");
    EXPECT_TRUE(TmpDestAptId.empty());
    EXPECT_TRUE(TmpDepAptId.empty());
    EXPECT_EQ(std::string(TmpDepAptRwyId.c_str()), kUnsetText);
    // A route being entered keeps the runway chosen for it, for its EXEC; not being activated,
    // it leaves no change's airports waiting either, nor for the next save.
    WriteWhole("NEW.PNL",
               "fms_fpln_active=2\nstpos=999\nTmpDepAptRwyId=27R\n"
               "TmpDepAptId=EDDS\nTmpDestAptId=EDDN\n");
    ASSERT_EQ(LoadPanelState("NEW.PNL"), 1);
    EXPECT_EQ(fms_fpln_active, kRouteComplete);
    EXPECT_EQ(std::string(TmpDepAptRwyId.c_str()), "27R");
    SavePanelState("again");
    const std::string again = ReadFile("AGAIN.PNL");
    for (const char* line : {"\nTmpDepAptId=\n", "\nTmpDestAptId=\n", "\nTmpDepAptRwyId=27R\n"}) {
        EXPECT_NE(again.find(line), std::string::npos) << line;
    }
}

// With the route active and no change pending, a runway waiting for EXEC is none of the active
// route's: it is the GNS-XLS's pick for a plan of its list, perhaps at another airport. Files
// saved so far hold it; a load brings back the active route's runway, not that one.
TEST_F(PanelStateTest, ARunwayOfAPlanNotFlownIsNotTheActiveRoutesOnLoad) {
    WriteWhole("LIST.PNL",
               "fms_fpln_active=3\nstpos=2\nDepAptId=APT0\nDestAptId=APT6\n"
               "TmpDepAptRwyId=34L\nDepAptRwyId=25C\n" +
                   RouteLines(7, {}));
    ASSERT_EQ(LoadPanelState("LIST.PNL"), 1);
    EXPECT_EQ(fms_fpln_active, kRouteActive);
    EXPECT_EQ(std::string(DepAptRwyId.c_str()), "25C");
    EXPECT_EQ(std::string(TmpDepAptRwyId.c_str()), kUnsetText);
    // Saved again with such a pick standing, the file holds no runway waiting.
    TmpDepAptRwyId = "34L";
    SavePanelState("again");
    const std::string again = ReadFile("AGAIN.PNL");
    EXPECT_NE(again.find("\nTmpDepAptRwyId=------\n"), std::string::npos);
    EXPECT_NE(again.find("\nDepAptRwyId=25C\n"), std::string::npos);
}

// A state saved with the GNS-XLS running brings it back running on its page: switching it on
// again, the only other way to see a page, would empty the route just restored.
TEST_F(PanelStateTest, TheGnsXlsComesBackRunningOnItsSavedPage) {
    struct Case {
        const char* line;
        int32_t power, keys, page;
    } cases[] = {
        {"gnsxls_page=1\n", 1, 1, 1},    // the flight plan page
        {"gnsxls_page=48\n", 1, 0, 48},  // INITIALIZATION, not yet accepted
        {"gnsxls_page=0\n", 0, 0, 0},    // off, or in its self test
        {"", 0, 0, 0},                   // a state that does not say
        // Saved since with the unit's power state: a unit off, or in its self test, comes back
        // off whatever its page (one never switched on is on the flight plan list).
        {"gnsxls_power_state=0\ngnsxls_page=1\n", 0, 0, 1},
        {"gnsxls_power_state=2\ngnsxls_page=0\n", 0, 0, 0},
        {"gnsxls_power_state=1\ngnsxls_page=9\n", 1, 1, 9},
    };
    for (const Case& c : cases) {
        ResetGnsXlsScreen();
        ResetFlightPlans();
        gnsxls_self_test_ticks = 0;
        WriteWhole("G.PNL",
                   std::string(c.line) + "fms_fpln_active=3\nstpos=2\n" + RouteLines(4, {}));
        ASSERT_EQ(LoadPanelState("G.PNL"), 1) << c.line;
        EXPECT_EQ(gnsxls_power_state, c.power) << c.line;
        EXPECT_EQ(gnsxls_keys_enabled, c.keys) << c.line;
        EXPECT_EQ(gnsxls_page, c.page) << c.line;
        EXPECT_EQ(gnsxls_self_test_ticks, 0) << c.line;
        EXPECT_EQ(fpln_last, 3) << c.line;
        EXPECT_EQ(stpos, 2) << c.line;
    }
    // A unit in its self test when a state is loaded by name stops testing and runs the page.
    ResetGnsXlsScreen();
    gnsxls_power_state = 2;
    gnsxls_test_phase = 1;
    gnsxls_self_test_ticks = 50;
    WriteWhole("G.PNL", "gnsxls_page=9\n");
    ASSERT_EQ(LoadPanelState("G.PNL"), 1);
    EXPECT_EQ(gnsxls_power_state, 1);
    EXPECT_EQ(gnsxls_self_test_ticks, 0);
    EXPECT_EQ(gnsxls_test_phase, 0);
    EXPECT_EQ(gnsxls_page, 9);
}

// The GNS-XLS comes back on the view of its flight plan page it was saved on, and a procedure
// page comes back showing the route's airport, as opened from the flight plan.
TEST_F(PanelStateTest, TheGnsXlsComesBackOnItsFlightPlanViewAndProcedurePage) {
    const std::string route =
        "fms_fpln_active=3\nstpos=2\nDepAptId=APT0\nDestAptId=APT6\n" + RouteLines(7, {});
    ResetGnsXlsScreen();
    gnsxls_fpl_view = kGnsXlsStoredPlansView;
    WriteWhole("G.PNL", route + "gnsxls_power_state=1\ngnsxls_page=1\ngnsxls_fpl_view=1\n");
    ASSERT_EQ(LoadPanelState("G.PNL"), 1);
    EXPECT_EQ(gnsxls_page, kGnsXlsFplPage);
    EXPECT_EQ(gnsxls_fpl_view, kGnsXlsActivePlanView);

    struct Case {
        int32_t page;
        const SelectionText& airport;
        const char* ident;
    } cases[] = {
        {kGnsXlsDeparturePage, gnsxls_dep_apt, "APT0"},
        {kGnsXlsArrivalPage, gnsxls_arr_apt, "APT6"},
        {kGnsXlsApproachPage, gnsxls_arr_apt, "APT6"},
    };
    for (const Case& c : cases) {
        ResetGnsXlsScreen();
        gnsxls_dep_apt = kUnsetText;
        gnsxls_arr_apt = kUnsetText;
        WriteWhole("G.PNL", route + "gnsxls_power_state=1\ngnsxls_fpl_view=2\ngnsxls_page=" +
                                std::to_string(c.page) + "\n");
        ASSERT_EQ(LoadPanelState("G.PNL"), 1) << c.page;
        EXPECT_EQ(gnsxls_page, c.page);
        EXPECT_EQ(std::string(c.airport.c_str()), c.ident) << c.page;
        EXPECT_EQ(gnsxls_fpl_view, kGnsXlsActivePlanView) << c.page;
    }
}

// The start of the descent is not in the file: a state saved in cruise, before the top of
// descent, must not find the descent begun at the first VNAV step of the module that loads it.
TEST_F(PanelStateTest, AStateSavedInCruiseKeepsTheDescentAhead) {
    WriteWhole("C.PNL",
               "fms_fpln_active=3\nstpos=2\ncruise_alt=15000\ninit_cruise_alt=15000\ntoc=1\n"
               "init_toc=1\ntod=0\ninit_tod=0\ntod_lat=49.000000\ntod_lon=9.000000\n" +
                   RouteLines(7, {}));
    lat = 49.75;  // on leg 2, about 75 NM of legs from the destination
    lon = 8.25;
    ASSERT_EQ(LoadPanelState("C.PNL"), 1);
    EXPECT_EQ(tod, 0);
    CalcBodAndCrossAlt();
    EXPECT_EQ(tod, 0);
    EXPECT_EQ(init_tod, 0);
    EXPECT_GT(dist_to_dest, tod_dist_to_dest);
}

// A route as long as a route holds loads whole; one leg more and the file is refused whole (cut,
// the route would lose its destination), with its message and a line in the log.
TEST_F(PanelStateTest, RouteLinesBeyondThePlanAndOddFields) {
    const auto state_of = [](int32_t legs) {
        std::string text = "stpos=1\nehsi_mode=4\n";
        text += "FPLN=ORIG,91.5,8.0,APT,,,,,,-999,0,-999,-1,99,7,extra,fields\n";
        text += "FPLN=FIX,-95.0,-180.5,INT,,,,,,1e9,9,-5000,500,0,0\n";
        for (int32_t i = 2; i < legs; ++i) {
            text += "FPLN=FIX,50.0,8.0,INT,,,,,,1e9,9,-5000,500,0,0\n";
        }
        return text;
    };
    mod_fpln_last = 3;
    for (const int32_t legs : {202, 250}) {
        SCOPED_TRACE(legs);
        WriteWhole("BIG.PNL", state_of(legs));
        LogCapture log;
        EXPECT_EQ(LoadPanelState("BIG.PNL"), 0);
        EXPECT_EQ(log.Take(), std::vector<std::string>{
                                  "Panel state file BIG.PNL refused: more than 201 route legs\n"});
        EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kPanelStateLoadFailMsg);
        EXPECT_EQ(mod_fpln_last, 3);
        EXPECT_EQ(ehsi_mode, 2);
    }
    WriteWhole("BIG.PNL", state_of(201));
    ASSERT_EQ(LoadPanelState("BIG.PNL"), 1);
    EXPECT_EQ(mod_fpln_last, 200);
    EXPECT_EQ(fpln_last, 200);
    EXPECT_EQ(FlightPlan[0].lat, 0.0);  // out of range: 0
    EXPECT_EQ(FlightPlan[1].lat, 0.0);
    EXPECT_EQ(FlightPlan[1].lon, 0.0);
    EXPECT_EQ(FlightPlan[2].lat, 50.0);
    EXPECT_EQ(FlightPlan[0].alt_qual, 0);
    EXPECT_EQ(FlightPlan[5].alt, -999.0);
    EXPECT_EQ(FlightPlan[5].restr, 0);
    EXPECT_EQ(FlightPlan[5].ias, -999.0);
    EXPECT_EQ(FlightPlan[5].crs, -1.0);
}

// The list holds 202 names; the log says how many more the folder holds, once while that stays.
TEST_F(PanelStateTest, TwoHundredFiftyFilesListTwoHundredTwo) {
    for (int i = 0; i < 250; ++i) WriteFile("state" + std::to_string(i) + ".pnl", "");
    WriteFile("notes.txt", "");
    WriteFile("bad..name.pnl", "");
    LogCapture log;
    ListPanelStateFiles();
    ListPanelStateFiles();
    EXPECT_EQ(log.Take(), std::vector<std::string>{
                              "Stored panel list full at 202 names: 48 more not listed\n"});
    EXPECT_EQ(panel_state_file_count, 202);
    for (int32_t n = 1; n <= panel_state_file_count; ++n) {
        const std::string name = PanelStateFileEntry(n);
        EXPECT_EQ(name.substr(0, 5), "STATE");
        EXPECT_EQ(name.substr(name.size() - 4), ".PNL");
    }
    EXPECT_STREQ(PanelStateFileEntry(0), "");
    EXPECT_STREQ(PanelStateFileEntry(203), "");
}

// A state refused before it is opened is named in the log too: a wrong name in the settings
// would otherwise leave the default cockpit with nothing said. No last saved state (the first
// flight) is no refusal.
TEST_F(PanelStateTest, StatesRefusedBeforeTheyOpenAreLogged) {
    WriteWhole("GONE.PNL", "ehsi_mode=3\n");
    ListPanelStateFiles();
    ASSERT_EQ(panel_state_file_count, 1);
    std::filesystem::remove(Folder() / "GONE.PNL");
    LogCapture log;
    EXPECT_EQ(LoadPanelState("../ESCAPE.PNL"), 0);
    EXPECT_EQ(LoadPanelState("NOSUCH.PNL"), 0);
    EXPECT_EQ(LoadPanelState(PanelStateFileEntry(1)), 0);
    EXPECT_EQ(LoadPanelState(""), 0);
    EXPECT_EQ(log.Take(),
              (std::vector<std::string>{
                  "Panel state file ../ESCAPE.PNL refused: a name no panel state may carry\n",
                  "Panel state file NOSUCH.PNL refused: does not open\n",
                  "Panel state file GONE.PNL refused: does not open\n"}));
}

// What a killed save left ("NAME.PNL.~PID-N.TMP", or "NAME.PNL.TMP" of earlier versions) goes
// when the folder is listed; nothing else does.
TEST_F(PanelStateTest, ListingRemovesTheScratchFilesOfKilledSaves) {
    WriteWhole("KEPT.PNL", "ehsi_mode=3\n");
    for (const char* name :
         {"KILLED.PNL.TMP", "lower.pnl.tmp", "NOTES.TMP", "KEPT.PNL.TMP.TXT", "A..PNL.TMP",
          "TWO.PNL.~4321-17.TMP", "two.pnl.~1-2.tmp", "NOTES.~1-2.TMP", "ODD.PNL.~1-.TMP"}) {
        WriteFile(name, "ehsi_mode=1\n");
    }
    ListPanelStateFiles();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"A..PNL.TMP", "KEPT.PNL", "KEPT.PNL.TMP.TXT",
                                              "NOTES.TMP", "NOTES.~1-2.TMP", "ODD.PNL.~1-.TMP"}));
    EXPECT_EQ(panel_state_file_count, 1);
}

TEST_F(PanelStateTest, MissingFolderListsNothing) {
    std::filesystem::remove_all(Folder());
    panel_state_file_count = 5;
    ListPanelStateFiles();
    EXPECT_EQ(panel_state_file_count, 0);
}

}  // namespace
}  // namespace zvtest
