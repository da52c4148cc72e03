/*
 * Turns height, descent rate, speed, gear, flaps and glideslope needle into spoken warnings, and
 * height alone into callouts during a descent. Alerts are judged afresh on each call, while
 * callouts also depend on altcall_done, which Callout sets and RearmAltitudeCallouts clears once
 * the aircraft is well away from the heights concerned. Both paths speak through PlayVoice and
 * share gpws_volume. The spacing counters are loaded here but not tested here, so calling again
 * too early restarts them.
 */
#include "systems/gpws_callouts.h"

#include <algorithm>

#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/settings.h"
#include "systems/annunciators.h"
#include "systems/cockpit_timers.h"
#include "systems/sound_scheduler.h"

int32_t altcall_done[kAltCalloutCount] = {};

namespace {

constexpr int32_t kGpwsSpacing = 54;
constexpr int32_t kLampTime = 36;
constexpr int32_t kFullLevel = 100;
constexpr double kGearDown = 16000.0;
// UpdateGpwsAlerts recognises this alert by comparing pointers, so DescentAlert must return this
// constant and not a second literal with the same text.
constexpr const char* kPullUp = "Pull Up.wav";

void PlayVoice(platform::SoundBuffer*& slot, const char* file) {
    // The raised value is written back, so a volume of 0 or less stays at 1 afterwards.
    gpws_volume = std::max(gpws_volume, 1);
    PlayReloaded(slot, SoundFilePath(file), SoundAttenuation(gpws_volume, kFullLevel), false);
}

// The descent alert due, or null.
const char* DescentAlert() {
    // Written as a negated range so that a height or descent rate that is not a number raises no
    // alert.
    if (!(RA <= 2450.0 && VS < -300.0)) return nullptr;
    const bool steep = s_app_selected != 0;
    if (VS < -5000.0 || (RA < 500.0 && VS < -2000.0 && !steep)) return kPullUp;
    // A steep approach drops only the middle band. At 1500 ft and -3600 ft/min this is a sink rate
    // alert, but at 2200 ft the same rate is still allowed.
    if ((RA >= 500.0 && RA <= 2000.0 && VS < -3500.0 && !steep) || (RA > 2000.0 && VS < -4250.0)) {
        return "Sinkrate.wav";
    }
    const double nose = fsv.gear_nose_pos();
    if (RA < 1000.0 && nose < kGearDown) {
        return ias < 190.0 && RA < 500.0 ? "Too Low, Gear.wav" : "Too Low, Terrain.wav";
    }
    // Needs the gear down, so it cannot compete with the gear calls above; a nose gear reading of
    // exactly 16000 raises neither.
    if (ias < 160.0 && RA < 500.0 && nose > kGearDown && fsv.flap_angle() < 19.0) {
        return "Too Low, Flaps.wav";
    }
    return nullptr;
}

bool GlideslopeAlert() {
    // On the runway the needle falls away below the beam; with no decision height set nothing
    // else would keep the alert off through the whole rollout.
    if (fsv.on_ground() != 0) return false;
    if (!(RA < 1000.0) || fsv.nav1_has_localizer() == 0 || fsv.nav1_has_glideslope() == 0) {
        return false;
    }
    if (!(cdi >= -45.0 && cdi <= 45.0) || !(RA >= fsv.decision_height())) return false;
    const double needle = fsv.nav1_gs_needle();
    // A needle at -100 is tolerated at 800 ft but raises the alert at 400 ft.
    return needle < -117.5 || (RA < 500.0 && needle < -98.0);
}

struct CalloutRow {
    AltCallout call;
    const int32_t* option;
    double above;  // the window: above this height ...
    double below;  // ... and below this one (fixed rows)
    const char* file;
    int32_t spacing;
};
// The bounds are exclusive and the windows do not overlap, so at most one row fits a given height.
// A descent that crosses a window between two calls skips that callout.
constexpr CalloutRow kFixedCallouts[] = {
    {kCall2500, &AltCall2500, 2490, 2520, "2500.wav", 3},
    {kCall1000, &AltCall1000, 990, 1015, "1000.wav", 3},
    {kCall500, &AltCall500, 490, 515, "500.wav", 3},
    {kCall400, &AltCall400, 390, 415, "400.wav", 3},
    {kCall300, &AltCall300, 290, 315, "300.wav", 3},
    {kCall100, &AltCall100, 90, 108, "100.wav", 3},
    {kCall60, &AltCall60, 60, 68, "60.wav", 3},
    {kCall50, &AltCall50, 50, 58, "50.wav", 3},
    {kCall40, &AltCall40, 40, 48, "40.wav", 3},
    {kCall30, &AltCall30, 30, 38, "30.wav", 3},
    {kCall20, &AltCall20, 18, 26, "20.wav", 3},
    {kCall10, &AltCall10, 5, 13, "10.wav", 3},
};

void Callout(AltCallout call, const char* file, int32_t spacing) {
    altcall_done[call] = 1;
    callout_block_timer = spacing;
    PlayVoice(g_pDSBufferAltCallout, file);
}

}  // namespace

void UpdateGpwsAlerts(bool voice) {
    const char* alert = DescentAlert();
    if (alert == kPullUp) gpws_pull_up_lamp_timer = kLampTime;
    if (!alert && GlideslopeAlert()) alert = "Glideslope.wav";
    if (!alert) return;
    gpws_block_timer = kGpwsSpacing;
    gpws_grndprox_lamp_timer = kLampTime;
    if (voice) PlayVoice(g_pDSBufferGpws, alert);
}

void UpdateAltitudeCallouts() {
    if (!(VS < -20.0)) return;
    const double dh = fsv.decision_height();
    // A decision height of 0 (the knob's lowest stop) is none set: no decision-height calls, and
    // the low height calls keep their windows.
    const bool dh_set = dh > 0.0;
    if (dh_set && AltCallApprMins == 1 && altcall_done[kCallApproachingMinimums] == 0 && RA >= dh &&
        RA <= dh + 80.0) {
        Callout(kCallApproachingMinimums, "Approaching Decision Height.wav", 3);
        return;
    }
    // With a decision height of 200 ft this covers 200 to 230 ft, inside the 200 to 280 ft of the
    // approaching call, which therefore goes first if both are still due.
    if (dh_set && AltCallMins == 1 && altcall_done[kCallMinimums] == 0 && RA >= dh &&
        RA <= dh + 30.0) {
        Callout(kCallMinimums, "Minimums.wav", 27);
        return;
    }
    for (const CalloutRow& row : kFixedCallouts) {
        if (*row.option == 1 && altcall_done[row.call] == 0 && RA > row.above && RA < row.below) {
            Callout(row.call, row.file, row.spacing);
            return;
        }
    }
}

void RearmAltitudeCallouts() {
    if (RA > 1000.0 || gsp < 30.0) {
        for (int32_t call = 0; call < kAltCalloutCount; ++call) {
            // The 2500 and 1000 windows reach above 1000 ft. Cleared here, the 1000 call made at
            // 1010 ft would be due again at once, so these two wait for their own higher limits
            // below.
            if (call != kCall2500 && call != kCall1000) altcall_done[call] = 0;
        }
    }
    if (altcall_done[kCall2500] == 1 && RA > 3000.0) altcall_done[kCall2500] = 0;
    if (altcall_done[kCall1000] == 1 && RA > 1500.0) altcall_done[kCall1000] = 0;
}

void ResetGpwsCallouts() { std::fill(std::begin(altcall_done), std::end(altcall_done), 0); }
