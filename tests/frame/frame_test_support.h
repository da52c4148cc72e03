// Shared set-up for the tests of the driver gauge, the named variables and the interceptor: a
// fresh simulated host, and the module-wide state those parts keep put back to its load values.
#pragma once

#include <cstdio>

#include "cockpit/key_event_interceptor.h"
#include "cockpit/server_gauge.h"
#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "frame/aircraft_identification.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/display_support.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "sim_host.h"
#include "systems/sound_scheduler.h"
#include "systems/systems_reset.h"

namespace zvtest {

// Runs at both ends of a HostTest, so the state listed here does not pass from one test to the
// next. An open log is closed before its pointer is cleared, since the handle would otherwise be
// lost. A test that closes log_file itself must also set it to nullptr, or fclose would run here a
// second time on the same FILE.
inline void ResetFrameState() {
    if (log_file) std::fclose(log_file);
    log_file = nullptr;
    server_start_time = 0.0;
    startup_done = 0;
    server_initialised = 0;
    key_handler_registered = 0;
    frame_counter_18 = 0;
    ResetAircraftIdentification();
    ResetDataExchangeState();
    ResetDrawElement();
    startup_flag = 1;
    server_routines = kDefaultServerRoutines;
    key_event_actions = kDefaultKeyEventActions;
    named_vars_registered = 0;
    key_echo_guard = 0;
    key_echo_event = 0;
    flap_handle_last_pos = 0.0;
    eng_autostart_active = 0;
    GdiplusDisconnect(&SERVER_gauge);
    RestoreSettingDefaults();
    sound_effect_request = SND_NONE;
    flap_handle_sound_request = SND_NONE;
    global_flash_2_ctr = 0;
    throttle_unlocked = throttle_locked = throttle_relock_timer = 0;
    lnav = lnav_init_mode = hdg_bug_just_set = 0;
    lite_mode = 0;
    ap_master = RA = ias = gsp = alt = 0.0;
// Each entry of control_list.inc expands to one assignment, so a control added to that list is
// reset without a change to this function.
#define ZV_CONTROL(name, default_value) name = default_value;
#include "frame/control_list.inc"
#undef ZV_CONTROL
    apdisc_bar = annun_s_app = 0;
    trp_knob_pos = 1;
    ehsi_mode = 2;
    ehsi_rng = 40.0;
    ehsi_brg_ptr = ehsi_crs_mode = 0;
    hdg_window_val = alt_window_val = 0.0;
    pfd_brt_knob = nd_brt_knob = 1.0;
    cabin_alt = cabin_base_alt = 0.0;
    trp_temp = -999.0;
    play_announcements = 1;
    flch = spd_hold_mode = speed_mode_select = zvgp_mode = 0;
    LogFlightData = 0;
    LoadPanelStateonAcLoad = 1;
    LoadFuelonAircraftLoad = 1;
    SetTakeoffTrimOnACLoad = 0;
    ShowPushBackTruck = 0;
    LdgCheckList = 0;
    FlightDirectorType = 0;
    SavePanelStateonFlightSave = 1;
    arm_spoiler_flag = autoland_spoiler_flag = 0;
    cargo_doors_anun = l_entry_doors_anun = r_entry_doors_anun = 0;
    to_callout_mode = ldg_chklst_step = 0;
    trp_v1 = trp_vr = trp_v2 = 0;
    land_flap_sel = 33;
    vdi = 0.0;
    ResetSystemsState();
}

// A simulated host whose services the module calls, with the module's state fresh.
class HostTest : public ::testing::Test {
protected:
    // The state is reset before this host's service table is installed, so nothing the reset calls
    // is counted or recorded by the new host.
    void SetUp() override {
        ResetFrameState();
        ImportTable.panel_services_entry.pointer = host.services();
    }
    // The table belongs to the host member, which dies with the fixture. Clearing the pointer
    // first keeps the module from holding a dangling address, and the reset then runs with no host
    // connected.
    void TearDown() override {
        ImportTable.panel_services_entry.pointer = nullptr;
        ResetFrameState();
    }
    simhost::SimHost host;
};

}  // namespace zvtest
