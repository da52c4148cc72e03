/*
 * Writes a text trace of the flight to log_file, driven by LogFlightState. A logged call can add a
 * route table, a waypoint-passed line, a line for the speed or autoland mode and one for the
 * tracking mode, in that order. The one-time parts hang on flags: log_route_written holds the
 * table back once it is written, and log_wpt_passed is a request that the call consumes. Logging
 * also changes shared state, as it zeroes spd_hold_cmd and ALCMD at the end.
 */
#include "fms/flight_data_log.h"

#include <cstdio>
#include <cstring>

#include "fms/autoflight_state.h"
#include "fms/autoland.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "frame/control_state.h"
#include "frame/driver_state.h"
#include "frame/fixed_text.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"

int32_t log_route_written = 0;
int32_t log_wpt_passed = 0;
// Printed as Restr in the waypoint-passed line instead of the leg's own restr; the speed and
// altitude there still come from the plan.
int32_t log_wpt_passed_restr = 0;

namespace {

constexpr uint32_t kNav1FreqToken = 24;

// Thousands of pounds.
double GrossWeight() { return (CalcFuelOnBoard() + zero_fuel_weight) * 0.001; }

// Writes rows 0 to fpln_last inclusive, capped at kPlanMaxIndex, and marks the stpos row with ***.
// The column header follows even when there are no rows, because it labels the speed lines that
// come later.
void WriteRouteTable(FILE* log) {
    const int32_t last = fpln_last < kPlanMaxIndex ? fpln_last : kPlanMaxIndex;
    for (int32_t i = 0; i <= last; ++i) {
        const FlightPlanLeg& leg = FlightPlan[i];
        std::fprintf(log,
                     i == stpos ? "***%d - %7s %3.6f %3.6f Restr=%d,IAS=%.0f, ALT %.0f \n"
                                : "%d - %7s %3.6f %3.6f Restr=%d,IAS=%.0f, ALT %.0f \n",
                     i, leg.ident.c_str(), leg.lat, leg.lon, leg.restr, leg.ias, leg.alt);
    }
    char rule[88];
    std::memset(rule, '-', 86);
    rule[85] = '\0';
    std::fprintf(log, "%s\n", rule);
    std::fputs(
        "IAS      ACCEL   SPD_DIFF   PITCH  CMD  MODE    T-IAS   T-MACH  MACH      ALT    THR_POS  "
        "VS  SPDHLD_VS, SPDHLD_FLSH_CTR   VSBG  AP MODE\n",
        log);
    // The terminator moves one place on: the first rule has 85 dashes, this one 86. Byte 85 must
    // become a dash again or the string would still end there.
    rule[85] = '-';
    rule[86] = '\0';
    std::fprintf(log, "%s\n", rule);
}

// The two formats look alike but take different arguments. After the braces FLCH prints
// spd_hold_cycle and VNAV global_flash_ctr, and VNAV adds three values at the end. FCSRA is cast
// to double for FLCH because that format uses %.0f, while VNAV prints it with %d; a mismatch would
// be undefined behaviour.
void WriteSpeedLine(FILE* log, bool level_change) {
    const double lever = fsv.eng1_throttle_lever_pos();
    const double selected_vs = fsv.ap_selected_vs();
    const double ap_on = fsv.autopilot_active();
    const double alt_hold = fsv.ap_altitude_hold_on();
    const double flaps = fsv.flap_angle();
    const double spd_hold = fsv.ap_airspeed_hold_on();
    if (level_change) {
        std::fprintf(
            log,
            "%-3.2f  %-3.3f  %-3.3f    %-3.2f  %d  FLCH   [%-3.1f] [%-.3f] (%-.3fM) (%-6.0fFT)  "
            "%-3.0f   %-3.0f  {%3.0f} %d (%4.0f-VSW) AP=%.0f VL_SS=%.0f, ALT_HLD=%.0f ,WS=%.0f,"
            "WD=%.0f, HW=%.0f,FLPS=%.0f,SPDHLD=%.0f,TOCR=%d,FCSRA=%.0f,FCAR=%.0f,FFA=%d,"
            "CLBIAS=%.0f\n",
            ias, t_gsp_diff_avg, spd_diff, pitch, spd_hold_cmd, target_ias, target_mach, plane_mach,
            alt, lever, VS, ap_vs_cmd, spd_hold_cycle, selected_vs, ap_on, vnav_last_set_spd,
            alt_hold, WS, WD, HW, flaps, spd_hold, toc, static_cast<double>(FCSRA), ClbAltRest,
            fms_fpln_active, static_cast<double>(climb_ias));
    } else {
        std::fprintf(
            log,
            "%-3.2f  %-3.3f  %-3.3f    %-3.2f  %d  VNAV   [%-3.1f] [%-.3f] (%-.3fM) (%-6.0fFT)  "
            "%-3.0f   %-3.0f  {%3.0f} %d (%4.0f-VSW) AP=%.0f VL_SS=%.0f, ALT_HLD=%.0f ,WS=%.0f,"
            "WD=%.0f, HW=%.0f,FLPS=%.0f,SPDHLD=%.0f,TOCR=%d,FCSRA=%d,FCAR=%.0f,FFA=%d,"
            "CLBIAS=%.0f,APALT=%.1f,global_flash_ctr=%d,global_flash_2_ctr=%d\n",
            ias, t_gsp_diff_avg, spd_diff, pitch, spd_hold_cmd, target_ias, target_mach, plane_mach,
            alt, lever, VS, ap_vs_cmd, global_flash_ctr, selected_vs, ap_on, vnav_last_set_spd,
            alt_hold, WS, WD, HW, flaps, spd_hold, toc, FCSRA, ClbAltRest, fms_fpln_active,
            static_cast<double>(climb_ias), APALT, global_flash_ctr, global_flash_2_ctr);
    }
}

// Pitch is negated here and in the approach line, but the speed line prints it as stored, so the
// signs differ between line kinds.
void WriteAutolandLine(FILE* log) {
    std::fprintf(
        log,
        "ALND  ALM=%d ALCMD=%d,PCMD=%d IAS=%.0f ,RA=%.0f ,PTH=%.1f , PTH_R = %.2f , "
        "VS=%.0f , WS=%.0f,WD=%03.0f ,HW=%.0f,FLPS=%.0f, GRWT=%-3.1f,SPLRS=%d , OnGnd=%d , "
        "TRIM=%.6f\n",
        autoland_mode, ALCMD, PCMD, ias, RA, -pitch_rate, -pitch, VS, WS, WD, HW, fsv.flap_angle(),
        GrossWeight(), 0, fsv.on_ground(), fsv.elevator_trim());
}

// The converted digits count hundredths of a megahertz above 100: 1030 gives 10.30 + 100 = 110.30.
double Nav1FrequencyMhz() {
    TokenVar var{};
    var.id = kNav1FreqToken;
    lookup_var(&var);
    return ConvertDigitBase(var.value.u32, 16, 10) * 0.01 + 100.0;
}

// The approach (APPR) or localizer (LOC) tracking line: the first part of both is alike.
void WriteApproachLine(FILE* log, bool approach) {
    const double signal = fsv.nav1_signal_flag();
    FixedText<7> ident;
    double freq = 0.0;
    if (approach) {
        // With no signal the ident stays empty; a localizer line leaves the ident empty and the
        // frequency at 0.
        if (signal > 0.0) ident = fsv.nav1_ident();
        freq = Nav1FrequencyMhz();
    }
    std::fprintf(log,
                 approach
                     ? "APPR  lat=%.6f , lon=%.6f AP=%.0f, APALT=%.0f,APAPP=%.0f,APHDG=%.0f "
                       "alt=%.0f,hdg=%03.0f,ias=%.0f,pitch=%2.2f ,bank=%2.2f flaps=%.0f.grwt=%.0f, "
                       "vor1_sig=%1.1f, Ident=%s,freq=%.2f,LOC=%d, GS=%d, LocCap=%d,GsCap=%d,"
                       "VSP=%.0f"
                     : "LOC  lat=%.6f , lon=%.6f AP=%.0f, APALT=%.0f,APAPP=%.0f,APHDG=%.0f "
                       "alt=%.0f,hdg=%03.0f,ias=%.0f,pitch=%2.2f ,bank=%2.2f flaps=%.0f.grwt=%.0f, "
                       "vor1_sig=%1.1f, Ident=%s,freq=%.2f,LOC=%d, GS=%d, LocCap=%d,GsCap=%d, "
                       "VSP=%.0f",
                 lat, lon, fsv.autopilot_active(), fsv.ap_altitude_hold_on(),
                 fsv.ap_approach_hold_on(), fsv.ap_selected_heading(), alt, hdg, ias, -pitch, bank,
                 fsv.flap_angle(), GrossWeight(), signal, ident.c_str(), freq,
                 fsv.nav1_has_localizer(), fsv.nav1_has_glideslope(), LocCap, gs_capture, VS);
    // The first part ends without a newline, so this must follow it directly to finish the line.
    if (approach) {
        std::fprintf(log,
                     ",cdi=%.2f,vdi=%.2f ,VS=%.0f , WS=%.0f,WD=%03.0f ,HW=%.0f , OnGnd=%d "
                     ",TRIM=%.6f\n",
                     cdi, vdi, VS, WS, WD, HW, fsv.on_ground(), fsv.elevator_trim());
    } else {
        std::fprintf(log, ",cdi=%2.2f,vdi=%2.2f ,VS=%.0f , WS=%.0f,WD=%03.0f ,HW=%.0f , OnGnd=%d\n",
                     cdi, vdi, VS, WS, WD, HW, fsv.on_ground());
    }
}

}  // namespace

void LogFlightState() {
    FILE* log = log_file;
    if (log == nullptr || LogFlightData != 1) return;
    if (log_route_written == 0) {
        WriteRouteTable(log);
        log_route_written = 1;
    }
    if (log_wpt_passed == 1) {
        // The passed leg is taken as the one before stpos, so stpos must already have moved on,
        // and be at least 1, by this call.
        const FlightPlanLeg& leg = FlightPlan[stpos - 1];
        std::fprintf(log, "*** PASSING WPT [%s] , Restr=%d,R-IAS=%03.0f, R-ALT %.0f \n",
                     leg.ident.c_str(), log_wpt_passed_restr, leg.ias, leg.alt);
        log_wpt_passed = 0;
    }
    // flch wins over vnav, and vnav over autoland, so at most one of these lines is written per
    // call.
    if (flch == 1) {
        WriteSpeedLine(log, true);
    } else if (vnav == 1) {
        WriteSpeedLine(log, false);
    } else if (autoland_mode >= kAutolandApproach) {
        WriteAutolandLine(log);
    }
    if (app_mode == 1) {
        WriteApproachLine(log, true);
    } else if (vorloc_mode == 1) {
        WriteApproachLine(log, false);
    }
    // Cleared after printing, so the next line shows only commands set since this call. With
    // logging off the early return skips this and both keep their values.
    spd_hold_cmd = 0;
    ALCMD = 0;
}

void ResetFlightDataLog() {
    log_route_written = 0;
    log_wpt_passed = 0;
    log_wpt_passed_restr = 0;
}
