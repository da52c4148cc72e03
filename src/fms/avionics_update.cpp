#include "fms/avionics_update.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fms/autoland.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/flight_data_log.h"
#include "fms/fuel_figures.h"
#include "fms/holds.h"
#include "fms/plan_edits.h"
#include "fms/route_time_format.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/disconnect_bar.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "navdb/flight_plan.h"

double last_tick = -999.0;
namespace {
int32_t ticks_since_second_steps = 0;
}
double run_ticks = 1.0;
int32_t global_flash_2_ctr = 0;

double gsp = 0.0;
double ias = 0.0;
double alt = 0.0;
double lat = 0.0, lon = 0.0;
double true_hdg = 0.0;
double hdg = 0.0;
double pitch = 0.0;
double pitch_rate = 0.0;
double bank = 0.0;
double fd_pitch = 0.0, fd_bank = 0.0;
double ap_spdbug = 0.0, prev_ap_spdbug = 0.0;
double VS = 0.0;
double APALT = 0.0;
double plane_mach = 0.0;
double ap_vs_sel = 0.0;
double ap_mach_bug = 0.0;
double ap_mach_hold = 0.0;
double RA = 0.0;
double nav1_crs = 0.0, cdi = 0.0, nav2_crs = 0.0, cdi2 = 0.0;
double vor1_brg = 0.0;
double WS = 0.0;
double WD = 0.0;
double HW = 0.0, XW = 0.0;
double tas = 0.0;
double gnd_track = 0.0;

double adf1_sig = 0.0, adf1_brg = 0.0;
double dme1_dist = 0.0;
double clock_sec = 0.0, clock_sec_prev = 0.0;
int32_t ap_hdg_hold = 0;
double ap_spd_hold_on = 0.0;
double ap_alt_lock = 0.0;
double sim_rate_mult = 1.0;
double avionics_master = 0.0;
double mag_var = 0.0;
double utc_hour = 0.0, utc_min = 0.0;

double wpt_ete_hours = 0.0, wpt_ete_minutes = 0.0;
double dest_ete_hours = 0.0, dest_ete_minutes = 0.0;

double zero_fuel_weight = 0.0;
double fuel_used[4] = {};
int32_t brt_ramp = 0;
double pfd_brt = 0.0, nd_brt = 0.0;
int32_t apdisc_bar_secs = 0;
double fd_on_prev = 0.0;
int32_t fd_to_roll_mode = 0, fd_to_pitch_mode = 0;
int32_t ap_disc_warn_ticks = 0, at_disc_warn_ticks = 0;
double n1_err = 0.0;
int32_t tod_1x_done = 0, tod_pause_done = 0;
double ap_master = 0.0;
double autothrottle_active = 0.0;
double clock_hour = 0.0, clock_minute = 0.0;

int32_t et_state = kEtReset;
int32_t et_sec = 0, et_min = 0, et_hours = 0;
int32_t irs_l_cnt[2] = {};
int32_t EMER_AC = 0;
int32_t trp_state = 0;
double trp_n1_ref = 0.0;

namespace {
constexpr double kRad = 0.017453292519943295;
constexpr double kBrightnessStep = 0.01;
constexpr double kBankDeadband = 0.035;
constexpr int32_t kTicksPerSecond = 18;
constexpr double kMostTicksInOneCall = 18.0;

bool PhaseIs(int32_t a, int32_t b = -1, int32_t c = -1, int32_t d = -1) {
    return global_flash_ctr == a || global_flash_ctr == b || global_flash_ctr == c ||
           global_flash_ctr == d;
}

void FormatZulu(FixedText<7>& text, double hour, double minute) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02.0f:%02.0f", hour, minute);
    text = buffer;
}

// Brightness steps towards its knob by 0.01 a tick and stops on it.
double StepTowards(double value, double target) {
    if (value < target) return value + kBrightnessStep < target ? value + kBrightnessStep : target;
    if (value > target) return value - kBrightnessStep > target ? value - kBrightnessStep : target;
    return value;
}

void AdvancePhaseCounters() {
    global_flash_2_ctr += 1;
    if (global_flash_2_ctr > 35) {
        global_flash_2_ctr = 0;
        global_flash_ctr = 0;
    }
    global_flash_ctr += 1;
    if (global_flash_ctr > 17) global_flash_ctr = 0;
}

void ReadEveryTickCache() {
    lat = fsv.latitude();
    lon = fsv.longitude();
    true_hdg = fsv.heading_true();
    hdg = fsv.heading_magnetic();
    const double new_pitch = fsv.pitch_angle();
    pitch_rate = new_pitch - pitch;
    pitch = new_pitch;
    bank = fsv.bank_angle();
    if (bank > -kBankDeadband && bank < kBankDeadband) bank = 0.0;
    fd_pitch = fsv.fd_pitch_cmd();
    fd_bank = fsv.fd_bank_cmd();
    prev_ap_spdbug = ap_spdbug;
    ap_spdbug = fsv.ap_selected_airspeed();
    VS = fsv.vertical_speed_fpm();
    APALT = fsv.ap_selected_altitude();
    plane_mach = fsv.mach_raw() * (1.0 / 65536.0) * 3.2;
    ap_vs_sel = fsv.ap_selected_vs();
    // Read a second time on purpose: the order reads both twice, and the steps below see the
    // second read. Keep both.
    ap_spdbug = fsv.ap_selected_airspeed();
    VS = fsv.vertical_speed_fpm();
    ap_mach_bug = fsv.ap_selected_mach();
    ap_mach_hold = fsv.ap_mach_hold_on();
    if (ap_mach_hold == 1.0 && plane_mach >= 0.1) ap_spdbug = ias / plane_mach * ap_mach_bug;
    RA = fsv.radio_altitude() - 5.0;
    nav1_crs = fsv.nav1_obs();
    cdi = fsv.nav1_loc_needle();
    vdi = fsv.nav1_gs_needle();
    nav2_crs = fsv.nav2_obs();
    cdi2 = fsv.nav2_loc_needle();
    vor1_brg = fsv.vor1_bearing();
    WS = fsv.wind_speed();
    WD = fsv.wind_direction();
}

void UpdateWind() {
    const double wind_dir = WD;
    HW = WS * std::cos((wind_dir - true_hdg) * kRad);
    XW = WS * std::sin((wind_dir - true_hdg) * kRad);
    // The wind triangle solved whole: the ground speed's part along the heading is what is left
    // of it beside the crosswind, and the air moves the aircraft that much plus the headwind.
    // GS plus the headwind alone overstates the airspeed in a crosswind, and a small-angle drift
    // misplaces the track.
    const double along = std::sqrt(std::max(gsp * gsp - XW * XW, 0.0));
    tas = gsp > 25.0 ? HW + along : 0.0;
    WD = wind_dir - mag_var;
    if (WD < 0.0) WD += 360.0;
    if (WD >= 360.0) WD -= 360.0;
    if (tas > 0.0) {
        // A wind from the right (XW above 0) sets the track left of the heading.
        const double drift = std::atan2(XW, along) / kRad;
        gnd_track = hdg - drift;
        if (gnd_track < 0.0) gnd_track += 360.0;
        if (gnd_track >= 360.0) gnd_track -= 360.0;
    } else {
        gnd_track = hdg;
    }
}

void CountIrsAlignment() {
    int32_t* aligned[2] = {&irs1, &irs2};
    for (int k = 0; k < 2; ++k) {
        if (irs_l_cnt[k] <= 0) continue;
        if (gsp < 2.0) irs_l_cnt[k] -= 1;
        if (irs_l_cnt[k] == 0) *aligned[k] = 1;
    }
}

void RampBrightness() {
    if (brt_ramp != 1) return;
    pfd_brt = StepTowards(pfd_brt, pfd_brt_knob);
    nd_brt = StepTowards(nd_brt, nd_brt_knob);
    if (pfd_brt == pfd_brt_knob && nd_brt == nd_brt_knob) brt_ramp = 0;
}

void ReadQuarterSecondValues() {
    ap_mach_bug = fsv.ap_selected_mach();
    if (EMER_AC == 1) {
        adf1_sig = fsv.adf1_signal();
        adf1_brg = fsv.adf1_radial();
    }
    dme1_dist = fsv.nav1_dme_distance();
    clock_sec = fsv.clock_second();
    if (clock_sec == clock_sec_prev) return;
    if (apdisc_bar_secs > 0) {
        apdisc_bar_secs -= 1;
        if (apdisc_bar_secs == 0) set_apdisc_bar(0);
    }
    clock_sec_prev = clock_sec;
    if (et_state == kEtRunning) {
        et_sec += 1;
        if (et_sec >= 60) {
            et_sec = 0;
            et_min += 1;
            if (et_min >= 60) {
                et_min = 0;
                et_hours += 1;
            }
        }
    }
}

void ReadSlowValues() {
    if (PhaseIs(0, 8)) {
        ap_hdg_hold = static_cast<int32_t>(fsv.ap_heading_hold_on());
        ap_spd_hold_on = fsv.ap_airspeed_hold_on();
        ap_alt_lock = fsv.ap_altitude_hold_on();
        sim_rate_mult = fsv.sim_rate();
        if (simver == kSimNewerGeneration) sim_rate_mult /= 256.0;
    }
    if (PhaseIs(0)) {
        avionics_master = fsv.avionics_master_on();
        mag_var = fsv.magnetic_variation();
        utc_hour = fsv.zulu_hour();
        utc_min = fsv.zulu_minute();
    }
}

void RunHolds() {
    const int32_t flown = FlownHoldNumber();
    if (flown < 1) return;
    BuildHoldPattern();
    // A direct-to a lone fix is no leg of the route: none lies behind it. A hold awaiting EXEC
    // stands at no leg of the active route.
    if (StposIsLeg() && Hold(flown).act_leg < stpos) {
        // Holds behind the active leg are done; removing one renumbers the list.
        for (int32_t n = hold_count; n >= 1; --n) {
            const int32_t leg = Hold(n).act_leg;
            if (leg > 0 && leg < stpos) DropPassedHold(leg);
        }
    }
}

void RunThrustHold() {
    if (thrust_hold != 1) {
        // Whichever way the thrust hold ended, the TOGA's mark goes with it.
        toga_thrust_hold = 0;
        return;
    }
    ThrustHold();
    if (!ThrustHoldHandedBack() || !(RA > 400.0)) return;
    if (alt_hold_mode == 1) {
        vert_mode = kVertAltitudeHold;
    } else if (vs_hold_mode == 1) {
        vert_mode = kVertSpeed;
    } else if (app_mode == 1) {
        vert_mode = kVertApproach;
    } else {
        return;
    }
    ToggleSpdHold();
}

void RecordTakeoffAndLanding() {
    if (takeoff_state == kAirborne && fsv.on_ground() != 0 && gsp < 50.0) {
        takeoff_state = kLanded;
        FormatZulu(land_time, fsv.zulu_hour(), fsv.zulu_minute());
    } else if (takeoff_state == kBeforeTakeoff && gsp > 80.0) {
        takeoff_state = kAirborne;
        clock_hour = fsv.zulu_hour();
        clock_minute = fsv.zulu_minute();
        FormatZulu(takeoff_time, clock_hour, clock_minute);
        land_time.clear();
        flight_time.clear();
    }
}

void TrackAutothrottleArm() {
    const double arm = fsv.ap_autothrottle_arm();
    if (autothrottle_active == 1.0 && arm != autothrottle_active) {
        if (spd_hold_mode == 1) {
            ToggleSpdHold();
        } else if (thrust_hold == 1) {
            ToggleThrustHold();
        }
        at_disc_warn_ticks = 18;
        trp_state = 2;
    } else if (autothrottle_active == 0.0 && arm != autothrottle_active) {
        trp_state = 0;
    }
    autothrottle_active = arm;
}

// 1 once the first autopilot pass after the start-up has brought the simulator's autopilot into
// line with the cockpit the start-up restored.
int32_t ap_aligned_at_startup = 0;

void TrackAutopilot() {
    // Until the start-up has loaded the saved state, ap1 and ap2 are not yet known: the
    // simulator's autopilot would be switched off only for the load to engage it again.
    if (startup_done == 0) return;
    double active = fsv.autopilot_active();
    if (ap_aligned_at_startup == 0) {
        ap_aligned_at_startup = 1;
        // The simulator's autopilot was on at connect, and the start-up engaged no channel (no
        // saved state, or one with the autopilot off): it is switched off without being taken
        // for an engaged autopilot first, since nobody disconnected it: no lamp, and the modes
        // the start-up restored for the flight director stay.
        if (ap_master == 0.0 && active != 0.0 && ap1 == 0 && ap2 == 0 && lite_mode == 0) {
            trigger_key_event(kKeyApMasterToggle, 0);
            active = 0.0;
        }
    }
    if (ap_master == 1.0) {
        if (ap1 == 0 && ap2 == 0 && lite_mode == 0) {
            // The simulator's autopilot left on with neither autopilot engaged is switched off.
            // The reading kept from the last pass is a second old: once the disconnect bar has
            // switched it off, the toggle would only switch it on again.
            if (active != 0.0) trigger_key_event(kKeyApMasterToggle, 0);
            autoland_mode = kAutolandOff;
            if (vnav == 1) vnav_armed = 1;
        }
        if (active == 0.0) {
            ResetApModes();
            ap_disc_warn_ticks = 18;
        }
    }
    ap_master = active;
    if (ThrustHoldHandedBack() && RA > 400.0 &&
        (vert_mode == kVertSpeed || vert_mode == kVertAltitudeHold || vert_mode == kVertApproach)) {
        PressSpdButton();
    }
}

void TrackFlightDirector() {
    const int32_t fd_active = fsv.flight_director_active();
    const bool on_ground = fsv.on_ground() != 0;
    if (fd_on_prev == 1.0 && fd_active == 0) {
        if (ap_master == 0.0) ResetApModes();
        if (fd_to_pitch_mode == 1) {
            fd_to_pitch_mode = 0;
            if (on_ground) trigger_key_event(kKeyApAltitudeHoldOff, 0);
        }
        if (fd_to_roll_mode == 1) fd_to_roll_mode = 0;
    }
    if (lite_mode == 0 && fd_on_prev == 0.0 && fd_active != 0 && on_ground) {
        fd_to_roll_mode = fd_to_pitch_mode = 1;
        to_vs_set = 0;
        trigger_key_event(kKeyApAltitudeHoldOn, 0);
    }
    if ((fd_to_roll_mode == 1 || fd_to_pitch_mode == 1) && RA > 10.0) {
        if (lnav == 1 || hdg_hold_mode == 1 || hdg_sel_mode == 1 || vorloc_mode == 1 ||
            app_mode == 1) {
            fd_to_roll_mode = 0;
        }
        if (vnav == 1 || flch == 1 || alt_hold_mode == 1 || vs_hold_mode == 1 ||
            autoland_mode == kAutolandArmed) {
            fd_to_pitch_mode = 0;
        }
    }
    fd_on_prev = fd_active != 0 ? 1.0 : 0.0;
}

void RunAutopilotModes() {
    if (ap_master != 1.0) return;
    if (autoland_mode > kAutolandOff) Autoland();
    if (vs_hold_mode == 1 && lite_mode == 0) {
        const double off = std::fabs(alt - alt_window_val);
        if (off < 35.0 && off > 0.0) ToggleAltHold(static_cast<int32_t>(alt_window_val));
    }
}

void ActAtTopOfDescent() {
    if (PauseAtTod == 1 && init_tod == 1 && tod_pause_done == 0) {
        trigger_key_event(kKeyPauseToggle, 0);
        PauseAtTod = 0;
        tod_pause_done = 1;
    }
    if (PhaseIs(0, 8) && OneXAtTod == 1 && tod == 1 && tod_1x_done == 0) {
        if (sim_rate_mult > 1.0) {
            trigger_key_event(kKeySimRateNormal, 0);
        } else {
            tod_1x_done = 1;
        }
    }
}
// Below this ground speed a time en route would run to days and mean nothing.
constexpr double kEteLowestGroundSpeed = 50.0;

void SplitTimeEnRoute(double distance, double& hours, double& minutes) {
    hours = minutes = 0.0;
    int32_t h = 0;
    int32_t m = 0;
    if (!(gsp > kEteLowestGroundSpeed) || !(distance >= 0.0)) return;
    if (!SplitRouteTime(distance / gsp * 60.0, h, m)) return;
    hours = h;
    minutes = m;
}
}  // namespace

void UpdateTimesEnRoute() {
    const bool active_leg = stpos >= 0 && stpos != kNoActiveLeg;
    SplitTimeEnRoute(active_leg ? wpt_dist : -1.0, wpt_ete_hours, wpt_ete_minutes);
    SplitTimeEnRoute(dist_to_dest, dest_ete_hours, dest_ete_minutes);
}

// The order below is the module's per-tick order: each step reads what the steps before it
// wrote in this tick. Where a step reads a value of an earlier tick, that is on purpose (noted at
// the step); do not move steps to "tidy" the order.
void UpdateAvionics() {
    // Read on every call, before the once-a-tick gate: the smoothed airspeed's filter steps with
    // every caller (gauges and handlers call this too).
    gsp = fsv.ground_speed();
    ias = fsv.ias_smoothed();
    alt = fsv.altitude();
    const double tick = fsv.tick18();
    if (tick == last_tick) return;
    // A host drawing fewer than 18 frames a second moves the tick on by several between two
    // calls, while the phase counters below step once a call (every display's refresh and blink
    // gate must see each phase in turn). What is counted in time rather than in phases takes
    // the ticks that passed; a longer gap (a pause, a stall, a counter that went back) counts one.
    const double elapsed = tick - last_tick;
    const int32_t ticks =
        elapsed >= 1.0 && elapsed <= kMostTicksInOneCall ? static_cast<int32_t>(elapsed) : 1;
    // The speed holds' history needs the same count, as a run's length in ticks.
    run_ticks = ticks;
    last_tick = tick;

    // The phase counters first: every PhaseIs() below and the flashing displays read them.
    AdvancePhaseCounters();
    if (global_flash_2_ctr == 0) zero_fuel_weight = fsv.payload_weight_lb() + fsv.empty_weight_lb();
    // A GNS-XLS switch-off that ends clears both routes before anything below reads them.
    avionics_peer_steps.gnsxls_power_off();
    const double per_tick = ticks * (1.0 / 60.0) * (1.0 / 60.0) * (1.0 / 18.0);
    fuel_used[0] += fsv.fuel_flow_1() * per_tick;
    fuel_used[1] += fsv.fuel_flow_2() * per_tick;
    fuel_used[2] += fsv.fuel_flow_3() * per_tick;
    fuel_used[3] += fsv.fuel_flow_4() * per_tick;
    // On purpose before the every-tick reads: the end of the self test looks for the nearest
    // airport from the previous tick's position.
    avionics_peer_steps.gnsxls_self_test();
    avionics_peer_steps.gnsxls_airport_slots();
    // The simulator's values for every step below.
    ReadEveryTickCache();
    // On purpose before ReadSlowValues: the wind is turned magnetic with the variation read at
    // phase 0 of an earlier tick.
    UpdateWind();
    CountIrsAlignment();
    RampBrightness();
    if (PhaseIs(0, 4, 8, 12)) ReadQuarterSecondValues();
    ReadSlowValues();

    // The route: passage of the active waypoint first, then the holds (built on the leg the
    // passage left active), the speed hold at high simulation rates, and steering and VNAV
    // tracking on the active leg.
    UpdateWaypointPassage();
    RunHolds();
    if (vnav == 1 && ap_master == 1.0 && sim_rate_mult >= 2.0 && init_toc == 0 &&
        PhaseIs(2, 6, 10, 14)) {
        ProcessSpdHold();
    }
    if (stpos != kNoActiveLeg && (PhaseIs(0, 8, 12) || global_flash_2_ctr == 0)) {
        SequenceAndSteerActiveLeg();
        VnavTrackingStep();
    }
    // Every tick, from the distances the guidance run left: the pages read these between runs.
    UpdateTimesEnRoute();

    // Autoflight: the thrust hold works from this tick's N1 error; the autopilot steps see the
    // modes the route steps above set; the top-of-descent actions the VNAV tracking's tod and toc.
    n1_err = trp_n1_ref - ThrustN1();
    RunThrustHold();
    // Once a second: on phase 0, or when a second of ticks has gone by without it (long frames
    // stretch the phase cycle over several seconds, and a TOGA press must not wait that long for
    // the autothrottle arm to be seen).
    ticks_since_second_steps += ticks;
    if (PhaseIs(0) || ticks_since_second_steps >= kTicksPerSecond) {
        ticks_since_second_steps = 0;
        RecordTakeoffAndLanding();
        TrackAutothrottleArm();
        TrackAutopilot();
    }
    TrackFlightDirector();
    RunAutopilotModes();
    ActAtTopOfDescent();
    // Last: the log records this tick's results.
    if (LogFlightData == 1 && log_file != nullptr) LogFlightState();
}

void ResetAvionicsUpdate() {
    last_tick = -999.0;
    ticks_since_second_steps = 0;
    run_ticks = 1.0;
    global_flash_ctr = global_flash_2_ctr = 0;
    gsp = ias = alt = lat = lon = true_hdg = hdg = pitch = pitch_rate = bank = 0.0;
    fd_pitch = fd_bank = ap_spdbug = prev_ap_spdbug = VS = APALT = plane_mach = 0.0;
    ap_vs_sel = ap_mach_bug = ap_mach_hold = RA = 0.0;
    nav1_crs = cdi = vdi = nav2_crs = cdi2 = vor1_brg = WS = WD = HW = XW = tas = gnd_track = 0.0;
    adf1_sig = adf1_brg = dme1_dist = clock_sec = clock_sec_prev = 0.0;
    ap_hdg_hold = 0;
    ap_spd_hold_on = ap_alt_lock = avionics_master = mag_var = utc_hour = utc_min = 0.0;
    sim_rate_mult = 1.0;
    wpt_ete_hours = wpt_ete_minutes = dest_ete_hours = dest_ete_minutes = 0.0;
    zero_fuel_weight = 0.0;
    for (double& f : fuel_used) f = 0.0;
    brt_ramp = 0;
    pfd_brt = nd_brt = 0.0;
    apdisc_bar_secs = 0;
    fd_on_prev = 0.0;
    fd_to_roll_mode = fd_to_pitch_mode = 0;
    ap_disc_warn_ticks = at_disc_warn_ticks = 0;
    ap_aligned_at_startup = 0;
    n1_err = 0.0;
    tod_1x_done = tod_pause_done = 0;
    ap_master = autothrottle_active = 0.0;
    clock_hour = clock_minute = 0.0;
    et_state = kEtReset;
    et_sec = et_min = et_hours = 0;
    irs_l_cnt[0] = irs_l_cnt[1] = 0;
    ResetWaypointSequencing();
    ResetVerticalProfile();
    ResetVnavTracking();
}
