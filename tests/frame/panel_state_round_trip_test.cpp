// A populated cockpit saved with a fixed clock gives the golden file; after a reset, loading it by
// name and saving again gives the same lines for every key the reader puts back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fms/autopilot_modes.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/takeoff_speeds.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/cabin_announcements.h"
#include "frame/ehsi_state.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "gnlu/gnlu_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "gnsxls/gnsxls_vnav_pages.h"
#include "panel_state_test_support.h"
#include "systems/mechanical_systems.h"
#include "systems/sound_scheduler.h"

namespace zvtest {
namespace {

const std::string kGoldenPath = std::string(ZV_SOURCE_DIR) + "/tests/fixtures/panels/golden.pnl";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string KeyOf(const std::string& line) { return line.substr(0, line.find('=')); }

// Lines whose keys the reader does not put back, and the message line that the load replaces.
const std::set<std::string> kNotReadBack = {
    "aircraft",
    "alt",
    "gsp",
    "hdg",
    "ias",
    "lat",
    "lon",
    "ap_master",
    "AutoCalcToVSpeeds",
    "throttle_locked",
    "dist_to_bod",
    "dist_from_tod_to_bod",
    "gnsxls_tod_alt",
    "gnlu_scratchpad_msg",  // clang-format: keep
};

FlightPlanLeg MakeLeg(const char* ident, double la, double lo, const char* type) {
    FlightPlanLeg leg;
    MakePlaceholderLeg(leg, ident);
    leg.lat = la;
    leg.lon = lo;
    leg.type = type;
    return leg;
}

// The aircraft where the simulator has it, as the avionics update caches it.
void PlaceCachedAircraft() {
    alt = 12345.0;
    gsp = 287.0;
    hdg = 5.0;
    ias = 250.0;
    lat = 51.477500;
    lon = 8.461900;
}

// Fuel in the simulator's centre tank: a reserve above the fuel on board is trimmed to it.
void FillCentreTank(simhost::SimHost& host) {
    host.SetToken(289, 8388608.0);  // full
    host.SetToken(290, 20000.0);    // gallons
    host.SetToken(306, 1.0);        // pounds a gallon
}

// Every key gets a value other than its load default.
void PopulateCockpit(simhost::SimHost& host) {
    FillCentreTank(host);
    std::snprintf(aircraft, sizeof aircraft, "%s", "zarvelle avro rj85 test livery");
    PlaceCachedAircraft();
    host.SetToken(kApActiveToken, 1.0);

    toc = 1;
    toc_lat = 50.123456;
    toc_lon = 8.654321;
    tod = 1;
    init_toc = 1;
    init_tod = 1;
    vsi_tcas_rng = 20.0;
    ehsi_rng = 80.0;
    ehsi_mode = 4;
    ehsi_brg_ptr = 2;
    ehsi_crs_mode = 1;
    cruise_alt = 31000;
    init_cruise_alt = 1;
    fms_dep_rwy_pos = 3;
    fms_dest_rwy_pos = 4;
    gnlu_page = 6;
    gnsxls_page = 3;
    lnav_init_lat = 50.5;
    lnav_init_lon = 8.25;
    lnav_join_trk_lat = 50.25;
    lnav_join_trk_lon = 8.75;
    lnav_join_trk = 135.0;
    ap1 = ap2 = 1;
    alt_hold_mode = 1;
    ap_spdbug = 250.0;
    ap_mach_bug = 0.7;
    app_mode = 1;
    gs_capture = 1;
    hdg_sel_mode = 1;
    thrust_hold = 1;
    vs_hold_mode = 1;
    autoland_mode = 1;
    vnav_armed = 1;
    ldg_flaps = 24;
    lnav_init_mode = 1;
    to_flaps = 18;
    v1 = 121;
    vr = 125;
    v2 = 131;
    vref = 118;
    trp_v1 = 121;
    cost_index = 35;
    climb_ias = 250;
    climb_mach = 0.64;
    cruise_ias = 270;
    cruise_mach = 0.72;
    descent_ias = 230;
    descent_mach = 0.61;
    DepAptId = "EDDF";
    DestAptId = "EDDM";
    gnlu_coroute = "FRAMUC1";
    TmpDepAptRwyId = "------";
    DepAptRwyId = "25C";
    SidTransId = "TOBAK";
    SidId = "TOBAK7F";
    gnlu_sid_sel_flag = 1;
    StarId = "ROKI1A";
    StarTransId = "ROKIL";
    gnlu_star_sel_flag = 1;
    gnlu_dest_rwy_sel_flag = 1;
    gnlu_appr_trans_sel_flag = 1;
    appr_trans_sel_lst_pos = 2;
    gnlu_appr_sel_flag = 1;
    fms_fltno = "ZV 146";
    gnlu_scratchpad = "EDDM 26R";
    gnlu_scratchpad_msg = "CHECK SPEED";

    alt_window_val = 10000.0;
    flch = 1;
    hdg_window_val = 275.0;
    lnav = 1;
    vnav = 1;
    spd_hold_mode = 1;
    crs_dir = 254.0;
    annuncement_mode = 3;
    speed_mode_select = 1;
    arm_spoiler_flag = 1;
    autoland_spoiler_flag = 1;
    AutoCalcToVSpeeds = 1;
    // The keys added after the first files.
    ehsi_ptr2_src = kEhsiPtr2Lnav;
    ehsi_data_field = kEhsiDataWind;
    ehsi_show_nav = ehsi_show_arpt = ehsi_show_wpt = 1;
    appr_sel_lst_pos = 3;
    arr_rwy_ident = "26R";
    trp_knob_pos = 4;
    apu_rpm = 100.05;
    apu_egt = 412.3;
    apu_egt_peaked = 1;
    passed_wpt_ident = "TABUM";
    passed_wpt_alt = 6500.0;
    passed_wpt_time = "1020Z";
    passed_wpt_fuel = 8123.4;
    gnsxls_power_state = kGnsXlsOn;
    gnsxls_fpl_view = kGnsXlsActivePlanView;
    resv_fuel = 4321.5;
    crz_wind_dir = 270;
    crz_wind_spd = 45;
    TransAlt = 6000;
    gnsxls_basic_op_wt = 52000.0;
    gnsxls_payload = 8500.0;
    gnsxls_default_fpa = 3.5;

#define ZV_CONTROL(name, default_value) name = (default_value) == 1 ? 2 : 1;
#include "frame/control_list.inc"
#undef ZV_CONTROL
    irs1 = irs2 = 1;
    tcas_knob = 2;
    annun_s_app = 2;
    trp_n1_mode = 4;
    trp_n1_ref = 91.3;
    trp_n1_ref1 = 91.1;
    trp_n1_ref2 = 91.2;
    trp_n1_ref3 = 91.4;
    trp_n1_ref4 = 91.5;
    sound_playing_apu_running = 0;
    eng1_thrott = eng2_thrott = eng3_thrott = eng4_thrott = 1;
    pfd_brt_knob = 0.75;
    nd_brt_knob = 0.5;
    lite_mode = 1;
    play_announcements = 0;
    FlightDirectorType = 1;
    cargo_doors_anun = 1;
    l_entry_doors_anun = 1;
    r_entry_doors_anun = 1;
    to_callout_mode = 2;
    throttle_locked = 1;

    // The route: EDDF, five fixes, EDDM; holds at legs 3 and 5; active leg 2.
    const char* idents[] = {"EDDF", "TABUM", "ASPAT", "KONIG", "RIDAR", "NAPSA", "EDDM"};
    for (int32_t i = 0; i <= 6; ++i) {
        const bool airport = i == 0 || i == 6;
        ModFlightPlan[i] =
            MakeLeg(idents[i], 50.0 - 0.3 * i, 8.5 + 0.2 * i, airport ? "APT" : "INT");
    }
    ModFlightPlan[1].airway = "T161";
    ModFlightPlan[1].freq = "115.50";
    ModFlightPlan[2].proc = "SID";
    ModFlightPlan[2].alt = 7000.0;
    ModFlightPlan[2].restr = 3;
    ModFlightPlan[2].ias = 220.0;
    ModFlightPlan[2].alt_qual = 1;
    ModFlightPlan[4].fix_role = "IAF";
    ModFlightPlan[4].crs = 123.0;
    ModFlightPlan[5].rwy = "26R";
    mod_fpln_last = 6;
    CreateHoldAtLeg(3, 0);
    CreateHoldAtLeg(5, 0);
    stpos = 2;
    fms_fpln_active = 2;
    ActivateRoute();
    // The pilot shaped both holds on RTE HOLD: left turns and 1.5 minutes, and a 4 NM leg with an
    // inbound course of its own.
    Hold(1).turn_dir = 2;
    Hold(1).leg_time = 1.5;
    Hold(2).leg_kind = 2;
    Hold(2).leg_dist = 4.0;
    Hold(2).inbd_crs = 275.0;
    // The hold at leg 3 is being flown, towards its second corner.
    hold_pt_idx = 2;
    hold_state = kHoldStateDeleted;
    // Activation keeps the airports and the holds and computes the profile from the cruise
    // altitude; the saved state is what it leaves, and what the flight made of it since: the
    // crossing altitude and the top of descent the descent measures from, the speed the SID's
    // first leg was flown at, procedures chosen on an earlier visit of their pages, the PLAN
    // map's centre moved on, an intercept of the active leg on a heading, the take-off at 10:05.
    cross_at_elev = 9000.0;
    tod_lat = 48.912345;
    tod_lon = 11.234567;
    FlightPlan[1].proc = "SID";
    FlightPlan[1].ias = 205.0;
    gnlu_sid_sel_flag = kGnluProcedureChosenEarlier;
    gnlu_star_sel_flag = kGnluProcedureChosenEarlier;
    ehsi_plan_wpt = 4;
    ActWpt[0].steer_mode = 2;
    gnsxls_hdg_entry = 275.0;
    takeoff_state = kAirborne;
    clock_hour = 10.0;
    clock_minute = 5.0;
    takeoff_time = "10:05";
    land_time = "-----";
}

// Everything PopulateCockpit set, back to the load defaults.
void ResetCockpit() {
    ResetFrameState();
    ResetFlightPlans();
    ResetHolds();
    ResetRouteState();
    toc = tod = init_toc = init_tod = 0;
    toc_lat = toc_lon = cross_at_elev = 0.0;
    cruise_alt = init_cruise_alt = 0;
    fms_dep_rwy_pos = fms_dest_rwy_pos = gnlu_page = gnsxls_page = 0;
    lnav_init_lat = lnav_init_lon = lnav_join_trk_lat = lnav_join_trk_lon = lnav_join_trk = 0.0;
    ap1 = ap2 = alt_hold_mode = app_mode = gs_capture = hdg_sel_mode = thrust_hold = 0;
    vs_hold_mode = autoland_mode = vnav_armed = 0;
    ap_spdbug = ap_mach_bug = 0.0;
    tod_lat = tod_lon = tod_rod = 0.0;
    toc_stpos = tod_stpos = 0;
    ldg_flaps = 33;
    to_flaps = 0;
    v1 = vr = v2 = vref = trp_v1 = 0;
    cost_index = -1;
    ResetSystemsState();
    ehsi_ptr2_src = kEhsiPtr2Off;
    ehsi_data_field = kEhsiDataNone;
    ehsi_show_nav = ehsi_show_arpt = ehsi_show_wpt = 0;
    appr_sel_lst_pos = 0;
    arr_rwy_ident = kUnsetText;
    gnlu_coroute.clear();
    fms_fltno.clear();
    gnlu_scratchpad.clear();
    gnlu_scratchpad_msg.clear();
    vnav = annuncement_mode = 0;
    crs_dir = -99.0;
    arm_spoiler_flag = autoland_spoiler_flag = 0;
    trp_n1_ref = trp_n1_ref1 = trp_n1_ref2 = trp_n1_ref3 = trp_n1_ref4 = 0.0;
    cargo_doors_anun = l_entry_doors_anun = r_entry_doors_anun = to_callout_mode = 0;
    irs1 = irs2 = 0;
    tcas_knob = 1;
    passed_wpt_ident.clear();
    passed_wpt_alt = passed_wpt_fuel = 0.0;
    passed_wpt_time.clear();
    gnsxls_power_state = kGnsXlsOff;
    gnsxls_fpl_view = kGnsXlsStoredPlansView;
    resv_fuel = 0.0;
    crz_wind_dir = crz_wind_spd = 0;
    TransAlt = 18000;
    gnsxls_basic_op_wt = kGnsXlsInitialBasicOpWt;
    gnsxls_payload = 0.0;
    gnsxls_default_fpa = 3.0;
    ehsi_plan_wpt = 0;
    ActWpt[0].steer_mode = 0;
    gnsxls_hdg_entry = -1.0;
    takeoff_state = kBeforeTakeoff;
    clock_hour = clock_minute = 0.0;
    takeoff_time.clear();
    land_time.clear();
}

TEST_F(PanelStateTest, SavedStateEqualsGoldenFileAndEveryKeyReadsBack) {
    PopulateCockpit(host);
    SavePanelState("golden");
    EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), "GOLDEN.PNL OK");
    const std::string saved = ReadFile("GOLDEN.PNL");
    // ZV_UPDATE_GOLDEN=1 rewrites every golden file, this one too, when the format changes on
    // purpose.
    const char* update = std::getenv("ZV_UPDATE_GOLDEN");
    if (update && *update == '1') std::ofstream(kGoldenPath, std::ios::binary) << saved;
    std::ifstream golden_file(kGoldenPath, std::ios::binary);
    std::stringstream golden;
    golden << golden_file.rdbuf();
    EXPECT_EQ(saved, golden.str());

    ResetCockpit();
    ImportTable.panel_services_entry.pointer = host.services();
    // The simulator has restored its own flight: the lights it shows are on.
    for (uint32_t token : {11u, 368u, 619u, 620u, 621u}) host.SetToken(token, 1.0);
    PlaceCachedAircraft();
    ASSERT_EQ(LoadPanelState("GOLDEN.PNL"), 1);
    EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), "PANEL STATE LOADED OK");
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(fpln_last, 6);
    EXPECT_EQ(hold_count, 2);
    EXPECT_EQ(FlightPlan[3].hold, 1);
    EXPECT_EQ(FlightPlan[5].hold, 2);
    EXPECT_EQ(Hold(1).turn_dir, 2);
    EXPECT_EQ(Hold(1).leg_kind, 1);
    EXPECT_EQ(Hold(1).leg_time, 1.5);
    EXPECT_EQ(Hold(2).turn_dir, 1);
    EXPECT_EQ(Hold(2).leg_kind, 2);
    EXPECT_EQ(Hold(2).leg_dist, 4.0);
    EXPECT_EQ(Hold(2).inbd_crs, 275.0);

    SavePanelState("again");
    const std::vector<std::string> first = Lines(saved);
    const std::vector<std::string> second = Lines(ReadFile("AGAIN.PNL"));
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        if (kNotReadBack.count(KeyOf(first[i]))) continue;
        EXPECT_EQ(second[i], first[i]) << "line " << i + 1;
    }
}

// The cockpit as the writer puts it, but for the lines the reader does not put back (the message
// line among them, which every load by name sets).
std::string CockpitText() {
    const std::string written = WrittenPanelState();
    EXPECT_FALSE(written.empty());
    std::string text;
    for (const std::string& line : Lines(written)) {
        if (!kNotReadBack.count(KeyOf(line))) text += line + "\n";
    }
    return text;
}

std::string GoldenText() {
    std::ifstream file(kGoldenPath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The golden file cut at every byte, loaded by name and as the automatic load: each prefix is
// refused with the cockpit unchanged, or loads as exactly the cockpit of the whole file.
TEST_F(PanelStateTest, EveryPrefixOfTheGoldenFileIsRefusedOrLoadsWhole) {
    const std::string golden = GoldenText();
    const auto fresh_cockpit = [this] {
        ResetCockpit();
        ImportTable.panel_services_entry.pointer = host.services();
        PlaceCachedAircraft();
        std::snprintf(aircraft, sizeof aircraft, "%s", "zarvelle avro rj85 test livery");
        PlaceAircraft(51.4775, 8.4619, 12345.0, 5.0);
    };
    fresh_cockpit();
    WriteFile("WHOLE.PNL", golden);
    ASSERT_EQ(LoadPanelState("WHOLE.PNL"), 1);
    const std::string whole = CockpitText();
    for (const bool automatic : {false, true}) {
        int32_t refused = 0, loaded = 0;
        const char* name = automatic ? "" : "CUT.PNL";
        for (size_t cut = 0; cut < golden.size(); ++cut) {
            SCOPED_TRACE(std::to_string(cut) + (automatic ? " automatic" : " by name"));
            fresh_cockpit();
            gnlu_scratchpad_msg = "EARLIER";
            const std::string before = CockpitText();
            ASSERT_NE(before, whole);
            WriteFile(automatic ? kLastSavedPanelFile : "CUT.PNL", golden.substr(0, cut));
            if (LoadPanelState(name) == 0) {
                ++refused;
                ASSERT_EQ(CockpitText(), before);
                EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()),
                          automatic ? "EARLIER" : kPanelStateLoadFailMsg);
            } else {
                ++loaded;
                ASSERT_EQ(CockpitText(), whole);
            }
        }
        std::printf("golden.pnl of %zu bytes, %s: %d prefixes refused, %d load whole\n",
                    golden.size(), automatic ? "automatic load" : "by name", refused, loaded);
    }
}

// What the writer never writes: a NUL byte anywhere, no key it knows, an empty file, garbage.
TEST_F(PanelStateTest, DamagedFilesAreRefusedWithNothingChanged) {
    const std::string golden = GoldenText();
    const size_t middle = golden.find("[MCP]");
    ASSERT_NE(middle, std::string::npos);
    std::string nul_line = golden;
    nul_line.insert(middle, std::string("\0FPLN=X,1,1,INT\n", 17));
    std::string nul_inside = golden;
    nul_inside.insert(golden.find("stpos=") + 6, std::string("\0", 1));
    const std::string cases[] = {
        "",
        "\n[DEBUG]\n",
        "garbage\n\n[DEBUG]\nmore garbage=1\n",
        std::string("\xFF\xFE[\0F\0L\0", 8),
        nul_line,
        nul_inside,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        ResetCockpit();
        ImportTable.panel_services_entry.pointer = host.services();
        PlaceCachedAircraft();
        mod_fpln_last = 3;
        const std::string before = CockpitText();
        WriteFile("BAD.PNL", text);
        EXPECT_EQ(LoadPanelState("BAD.PNL"), 0);
        EXPECT_EQ(std::string(gnlu_scratchpad_msg.c_str()), kPanelStateLoadFailMsg);
        EXPECT_EQ(CockpitText(), before);
        EXPECT_EQ(mod_fpln_last, 3);
    }
}

// A hand-edited file may repeat a key that acts on load far more often than any save writes it:
// the repeats change nothing, the route read before them least of all.
TEST_F(PanelStateTest, AnActionKeyRepeatedPastAnySaveLoadsAsTheFileWithoutTheRepeats) {
    ResetCockpit();
    ImportTable.panel_services_entry.pointer = host.services();
    PlaceCachedAircraft();
    WriteFile("WHOLE.PNL", GoldenText());
    ASSERT_EQ(LoadPanelState("WHOLE.PNL"), 1);
    const std::string whole = CockpitText();

    ResetCockpit();
    ImportTable.panel_services_entry.pointer = host.services();
    PlaceCachedAircraft();
    std::string repeated = GoldenText();
    for (int n = 0; n < 600; ++n) repeated += "eng1_thrott=1\n";
    WriteFile("REPEATED.PNL", repeated);
    ASSERT_EQ(LoadPanelState("REPEATED.PNL"), 1);
    EXPECT_EQ(CockpitText(), whole);
    EXPECT_EQ(std::string(FlightPlan[0].ident.c_str()), "EDDF");
}

// A file written before the added keys loads as it always did: the cockpit of the same file
// with the added keys taken out, and the state those keys hold now left as it was.
TEST_F(PanelStateTest, AFileWithoutTheAddedKeysLeavesTheirStateAlone) {
    std::ifstream file(std::string(ZV_SOURCE_DIR) + "/tests/fixtures/panels/without_added_keys.pnl",
                       std::ios::binary);
    std::stringstream old;
    old << file.rdbuf();
    ResetCockpit();
    ImportTable.panel_services_entry.pointer = host.services();
    PlaceCachedAircraft();
    ehsi_ptr2_src = kEhsiPtr2Vor2;
    ehsi_data_field = kEhsiDataEta;
    ehsi_show_wpt = 1;
    trp_knob_pos = 3;
    adf1_knob = 1;
    apu_rpm = 42.0;
    apu_egt = 300.0;
    // What the pilot typed since on PERF INIT, PLAN and VNAV DATA.
    FillCentreTank(host);
    resv_fuel = 3000.0;
    crz_wind_dir = 250;
    crz_wind_spd = 30;
    TransAlt = 5000;
    gnsxls_basic_op_wt = 50000.0;
    gnsxls_payload = 9000.0;
    gnsxls_default_fpa = 2.5;
    WriteFile("OLD.PNL", old.str());
    ASSERT_EQ(LoadPanelState("OLD.PNL"), 1);
    EXPECT_EQ(ehsi_ptr2_src, kEhsiPtr2Vor2);
    EXPECT_EQ(ehsi_data_field, kEhsiDataEta);
    EXPECT_EQ(ehsi_show_wpt, 1);
    EXPECT_EQ(ehsi_show_nav, 0);
    EXPECT_EQ(trp_knob_pos, 3);
    EXPECT_EQ(adf1_knob, 1);
    EXPECT_EQ(apu_rpm, 42.0);
    EXPECT_EQ(apu_egt, 300.0);
    EXPECT_EQ(appr_sel_lst_pos, 0);
    EXPECT_EQ(hold_pt_idx, 0);
    EXPECT_EQ(resv_fuel, 3000.0);
    EXPECT_EQ(crz_wind_dir, 250);
    EXPECT_EQ(crz_wind_spd, 30);
    EXPECT_EQ(TransAlt, 5000);
    EXPECT_EQ(gnsxls_basic_op_wt, 50000.0);
    EXPECT_EQ(gnsxls_payload, 9000.0);
    EXPECT_EQ(gnsxls_default_fpa, 2.5);
    // Everything else as the golden file, whose other lines are those of the old file.
    EXPECT_EQ(fms_fpln_active, 3);
    EXPECT_EQ(fpln_last, 6);
    EXPECT_EQ(hold_count, 2);
    EXPECT_EQ(std::string(DestAptId.c_str()), "EDDM");
    // Its route lines name no runway: the legs have none.
    for (int32_t i = 0; i <= fpln_last; ++i) EXPECT_TRUE(FlightPlan[i].rwy.empty()) << i;
    // Without the holds' shapes the holds come back as made.
    for (int32_t n : {1, 2}) {
        EXPECT_EQ(Hold(n).turn_dir, 1);
        EXPECT_EQ(Hold(n).leg_kind, 1);
        EXPECT_EQ(Hold(n).leg_time, 1.0);
    }
}

// A file written before the legs' runway field loads as the golden file does, every leg without
// a runway: the cockpit of the golden file with the runway of its leg 5 taken out.
TEST_F(PanelStateTest, AFileWrittenBeforeTheLegRunwayLoadsItsLegsWithoutOne) {
    std::ifstream file(std::string(ZV_SOURCE_DIR) + "/tests/fixtures/panels/before_leg_runway.pnl",
                       std::ios::binary);
    std::stringstream old;
    old << file.rdbuf();
    ASSERT_EQ(old.str().find("0,26R"), std::string::npos);
    std::string expected = GoldenText();
    const size_t runway = expected.find(",0,26R\n");
    ASSERT_NE(runway, std::string::npos);
    expected.replace(runway, 7, ",0,\n");
    // Nor does it hold the performance entries, the PLAN map's centre, the heading vector and the
    // take-off record added later: both loads leave them alone.
    for (const char* key : {"resv_fuel=", "crz_wind_dir=", "crz_wind_spd=", "TransAlt=",
                            "gnsxls_basic_op_wt=", "gnsxls_payload=", "gnsxls_default_fpa=",
                            "ehsi_plan_wpt=", "steer_mode=", "gnsxls_hdg_entry=", "takeoff_state=",
                            "clock_hour=", "clock_minute=", "takeoff_time=", "land_time="}) {
        const size_t line = expected.find(std::string("\n") + key);
        ASSERT_NE(line, std::string::npos) << key;
        expected.erase(line + 1, expected.find('\n', line + 1) - line);
    }
    const auto load = [this](const std::string& text) {
        ResetCockpit();
        ImportTable.panel_services_entry.pointer = host.services();
        PlaceCachedAircraft();
        // A route in the modifiable plan that the load replaces, its legs with runways.
        for (int32_t i = 0; i <= 6; ++i) ModFlightPlan[i].rwy = "09";
        mod_fpln_last = 6;
        WriteFile("LOAD.PNL", text);
        EXPECT_EQ(LoadPanelState("LOAD.PNL"), 1);
        return CockpitText();
    };
    const std::string from_old = load(old.str());
    for (int32_t i = 0; i <= fpln_last; ++i) EXPECT_TRUE(FlightPlan[i].rwy.empty()) << i;
    EXPECT_EQ(fpln_last, 6);
    EXPECT_EQ(from_old, load(expected));
}

// A state saved while a change waits for EXEC holds the active route and what an ERASE would put
// back: nothing pending, the replaced speeds and cruise altitude, the selections of the last
// activation. Loaded, it is the active route as it was, in ACT.
TEST_F(PanelStateTest, AStateSavedInModHoldsTheActiveRouteAndDropsTheChange) {
    PopulateCockpit(host);
    // The change: a new destination, the climb and cruise speeds, the cruise altitude, a SID.
    fms_fpln_active = kRouteModPending;
    TmpDestAptId = "EDDN";
    TmpDepAptId = "EDDS";
    TmpDepAptRwyId = "07R";
    mod_climb_ias = climb_ias;
    climb_ias = 290;
    mod_cruise_mach = cruise_mach;
    cruise_mach = 0.66;
    mod_cruise_alt = cruise_alt;
    mod_cruise_alt_kept = 1;
    cruise_alt = 35000;
    SidId = "ANEKI1L";
    gnlu_sid_sel_flag = 1;
    appr_sel_lst_pos = 5;
    arr_rwy_ident = "08L";
    ModFlightPlan[6] = MakeLeg("EDDN", 49.5, 11.1, "APT");
    SavePanelState("pending");
    const std::string pending = ReadFile("PENDING.PNL");
    for (const char* line :
         {"fms_fpln_active=3\n", "TmpDestAptId=\n", "TmpDepAptId=\n", "TmpDepAptRwyId=------\n",
          "climb_ias=250\n", "cruise_mach=0.72\n", "cruise_alt=31000\n", "SidId=TOBAK7F\n",
          "appr_sel_lst_pos=3\n", "arr_rwy_ident=26R\n", "DestAptId=EDDM\n", "FPLN=EDDM,"}) {
        EXPECT_NE(pending.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(pending.find("EDDN"), std::string::npos);
    EXPECT_EQ(pending.find("35000"), std::string::npos);

    ResetCockpit();
    ImportTable.panel_services_entry.pointer = host.services();
    PlaceCachedAircraft();
    ASSERT_EQ(LoadPanelState("PENDING.PNL"), 1);
    EXPECT_EQ(fms_fpln_active, kRouteActive);
    EXPECT_EQ(std::string(DestAptId.c_str()), "EDDM");
    EXPECT_EQ(std::string(FlightPlan[fpln_last].ident.c_str()), "EDDM");
    EXPECT_EQ(std::string(DepAptRwyId.c_str()), "25C");
    EXPECT_EQ(cruise_alt, 31000);
    EXPECT_EQ(climb_ias, 250);
    EXPECT_EQ(act_appr_sel_lst_pos, 3);
}

}  // namespace
}  // namespace zvtest
