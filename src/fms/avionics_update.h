// The per-tick avionics update and the state it keeps between ticks.
#pragma once

#include <cstdint>

#include "frame/avionics_state.h"
#include "frame/flash_counter.h"

// Safe to call from every gauge and handler: the work runs once per simulator tick.
void UpdateAvionics();
// Steps of the update that belong to a layer above fms, run at their fixed points of the order.
// Defined where every layer is known (cockpit/layer_hooks.cpp).
struct AvionicsPeerSteps {
    void (*gnsxls_power_off)();  // after the phase counters, before the fuel used
    void (*gnsxls_self_test)();  // after the fuel used, before the every-tick reads
    // after the self test: the route's airports back in their procedure slots unless the GNS-XLS
    // is looking at another airport's procedures
    void (*gnsxls_airport_slots)();
};
extern const AvionicsPeerSteps avionics_peer_steps;

// Back to the state at module load (a fresh module, for tests).
void ResetAvionicsUpdate();

extern double last_tick;            // tick counter at the last run that did its work (-999 first)
extern int32_t global_flash_2_ctr;  // 0..35, one cycle per two seconds
// Ticks the counter moved between the last two runs, 1..18: more than 1 when the simulator's
// frames last longer than a tick (1 at the first run and after a jump back or a long stall).
extern double run_ticks;

// Times en route at the present ground speed, whole hours and minutes 0..59 (the minutes rounded
// before the split, so 59.7 minutes is 1 h 0 min): to the active waypoint (from wpt_dist) and to
// the destination (from dist_to_dest). 0 at 50 kt or less, with no active leg, or while the
// waypoint reads passed. Worked out every tick after the sequencing.
extern double wpt_ete_hours, wpt_ete_minutes;
extern double dest_ete_hours, dest_ete_minutes;
void UpdateTimesEnRoute();

extern double zero_fuel_weight;  // pounds, every 36 ticks
extern double fuel_used[4];      // per engine since the last reset
extern int32_t brt_ramp;         // 1 while the EADI and EHSI brightness ramps up to the knobs
extern double pfd_brt, nd_brt;   // display brightness, 0..1
extern int32_t apdisc_bar_secs;
extern double fd_on_prev;
extern int32_t fd_to_roll_mode, fd_to_pitch_mode;
extern int32_t ap_disc_warn_ticks, at_disc_warn_ticks;
extern double n1_err;
extern int32_t tod_1x_done, tod_pause_done;
extern double autothrottle_active;  // the simulator's autothrottle arm as last seen
extern double clock_hour, clock_minute;

// The elapsed-time clock and the other cockpit values the update steps.
// The elapsed timer's switch, held in `et_state`.
enum ElapsedTimerState : int32_t {
    kEtReset = 0,    // at zero
    kEtRunning = 1,  // counting
    kEtStopped = 2,  // held at its time
};
extern int32_t et_state;  // an ElapsedTimerState
extern int32_t et_sec, et_min, et_hours;
extern int32_t irs_l_cnt[2];  // IRS alignment counts, ticks
extern int32_t EMER_AC;       // 1 while the emergency AC bus is powered
extern int32_t trp_state;     // thrust rating panel: 0 off, 1 or 2 engaged
// % N1, the selected rating's limit: computed by the TRP window while it is drawn with DC2
// powered (displays), read back by the panel-state reader.
extern double trp_n1_ref;
