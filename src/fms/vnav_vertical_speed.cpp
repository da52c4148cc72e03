// The vertical half of VNAV: the descent rate to the next crossing altitude, the autopilot's
// vertical speed and selected altitude, and the engagement of an armed VNAV.
#include <algorithm>
#include <cmath>

#include "fms/autoflight_keys.h"
#include "fms/autoflight_state.h"
#include "fms/autoflight_trace.h"
#include "fms/autopilot_modes.h"
#include "fms/quiet_math.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/vnav_tracking.h"
#include "frame/avionics_state.h"
#include "frame/control_state.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"

double vnav_req_fpm = 0.0;
int32_t vnav_set_vs = 0;
int32_t vnav_prev_set_vs = 0;

namespace {

constexpr int32_t kMaxDescentRate = 3000;
constexpr int32_t kCruiseDescentRate = 1800;

void SetApAltitude(double value) {
    if (fsv.ap_selected_altitude() != value) SendKeyValue(kKeyApAltitudeSet, value);
}

// From alt down to the altitude aimed at, over the minutes left to the point aimed at.
double RequiredRate(double aim_alt) {
    const double minutes = QuietDivide(CrossAtAimNm(), gsp / 60.0);
    return QuietDivide(alt - aim_alt, minutes);
}

void TraceRates(const char* tag) {
    AutoflightTrace(
        "%s vnav_info() vnav_req_fpm=%.0f, vnav_set_vs=%d, vnav_prev_set_vs=%d , ias=%.0f , "
        "min_vnav_ias=%.0f\n",
        tag, vnav_req_fpm, vnav_set_vs, vnav_prev_set_vs, ias, min_vnav_ias);
}

void Descend() {
    const double aim_alt = CrossAtAimAlt();
    if (init_tod != 1 || alt < aim_alt) return;
    AutoflightTrace("#1 vnav_info() - gnsxls_tod_reached=%d,init_gnsxls_tod_reached=%d\n", tod,
                    init_tod);
    SetApAltitude(std::max({aim_alt, alt_window_val, PassedAtAltitudeHeld()}));
    vnav_req_fpm = RequiredRate(aim_alt);
    // With no distance left (a direct-to has none on every tick) the rate has no finite value,
    // and nothing says how steep the path really is: command level flight, not the limit.
    // A finite rate beyond 32 bits saturates.
    const double hundreds = vnav_req_fpm * 0.01;
    if (!std::isfinite(hundreds)) {
        vnav_set_vs = 0;
    } else {
        vnav_set_vs = static_cast<int32_t>(std::clamp(hundreds, -21474836.0, 21474836.0)) * 100;
    }
    AutoflightTrace("#2 vnav_info() vnav_req_fpm=%.0f, vnav_set_vs=%d\n", vnav_req_fpm,
                    vnav_set_vs);
    if (vnav_set_vs > kMaxDescentRate) vnav_set_vs = kMaxDescentRate;
    if (ias < min_vnav_ias) vnav_set_vs = 0;
    vnav_set_vs = -vnav_set_vs;
    TraceRates("#3");
    if (vnav_set_vs != vnav_prev_set_vs && APALT + 100.0 < alt) {
        SendKeyInt(kKeyApVerticalSpeedSet, vnav_set_vs);
        AutoflightTrace("#10 KEY_AP_VS_VAR_SET_ENGLISH - %.0f", static_cast<double>(vnav_set_vs));
        vnav_prev_set_vs = vnav_set_vs;
        TraceRates("#4");
    } else {
        TraceRates("#5");
    }
}

void CruiseDescent() {
    const int32_t rate = ias < min_vnav_ias ? 0 : -kCruiseDescentRate;
    if (init_tod == 0) {
        if (cruise_alt <= alt - 100.0 && alt_window_val <= alt - 100.0) {
            vnav_set_vs = rate;
            SendKeyInt(kKeyApVerticalSpeedSet, vnav_set_vs);
            AutoflightTrace("#1 KEY_AP_VS_VAR_SET_ENGLISH - %.0f",
                            static_cast<double>(vnav_set_vs));
        }
    } else if (init_tod == 1) {
        if (alt < cruise_alt + 50.0) return;
        vnav_req_fpm = kCruiseDescentRate;
        vnav_set_vs = rate;
        const double target = std::max({alt_window_val, cross_at_elev, PassedAtAltitudeHeld()});
        if (APALT > target) SetApAltitude(target);
        if (vnav_set_vs != vnav_prev_set_vs && alt > APALT) {
            SendKeyInt(kKeyApVerticalSpeedSet, vnav_set_vs);
            AutoflightTrace("#1 KEY_AP_VS_VAR_SET_ENGLISH - %.0f",
                            static_cast<double>(vnav_set_vs));
            vnav_prev_set_vs = vnav_set_vs;
        }
    }
}

}  // namespace

void vnav_info() {
    if (vnav != 1) {
        if (tod == 1) {
            const double aim_alt = CrossAtAimAlt();
            if (alt >= aim_alt) vnav_req_fpm = RequiredRate(aim_alt);
        }
        return;
    }
    if (RA > 10.0 && vnav_armed == 1 && startup_flag == 0 && ap_master == 1.0) ActivateVnav();
    if (toc == 0) {
        SetApAltitude(std::min(cross_at_elev, alt_window_val));
    } else if (tod == 1) {
        Descend();
    } else if (tod == 0) {
        CruiseDescent();
    }
}
