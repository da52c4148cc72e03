// VNAV: the climb, cruise and descent sub-pages where the pilot sets what VNAV and the
// autothrottle fly. Entries are live at once; on an active route a new cruise altitude, speed or
// Mach also makes the route modified, so that EXEC keeps it and ERASE puts back the values from
// before the change began.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fms/avionics_update.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fms/route_time_format.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "frame/typed_entries.h"
#include "gnlu/flight_entries.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_predictions.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

namespace {

// Entry limits.
constexpr double kCruiseAltLimit = 99999.0;  // feet, not included
constexpr int32_t kFlightLevelBelow = 1000;  // a smaller cruise altitude is a flight level
constexpr double kMachMin = 0.40;
constexpr double kClimbMachMax = 1.40;
constexpr double kMachMax = 1.20;
constexpr size_t kRestrictionSlashMin = 3;  // at least three characters before the "/"
constexpr double kRestrictionSpeedMin = 50.0;
constexpr double kRestrictionAltMin = 1000.0;
// Shown only above these (feet, knots).
constexpr double kRestrictionAltShown = 1000.0;
constexpr double kRestrictionSpeedShown = 50.0;
// Ground speed (kt) above which arrival predictions show.
constexpr double kPredictionGsp = 60.0;

// An entry taken over an active route begins a change of it, or joins the one pending, before the
// value changes: the value it replaces is kept for ERASE when it is the change's first entry of
// that value. The value entered is live at once; the route waits for EXEC or ERASE.
void BeginEntry() {
    // Only an active route is stepped. When a change is already pending the state is left alone,
    // so a further entry joins that change; in any other state the value is simply set.
    if (fms_fpln_active == kRouteActive) StepRouteState();
}

// Cruise altitude: feet, or a flight level below 1000 ("FL" in front is allowed).
void EnterCruiseAltitude() {
    // A key pressed with nothing typed does nothing and shows no refusal.
    if (gnlu_scratchpad.empty()) return;
    // This works on the scratchpad itself, so it has to run before the number is read from there.
    DropFlightLevelPrefix();
    int32_t altitude = 0;
    // The limits apply to the number as typed, before any scaling: zero, negatives and 99999 are
    // refused.
    if (!ReadTypedWhole(gnlu_scratchpad.c_str(), altitude) || altitude <= 0 ||
        altitude >= kCruiseAltLimit)
        return RefuseGnluEntry();
    // The order matters: the change is begun and the old altitude kept while cruise_alt still
    // holds it. Assigning first would make ERASE bring back the new value.
    BeginEntry();
    KeepCruiseAltitudeForErase();
    // 350 becomes 35000 feet, while 1000 and above is taken as feet already. The largest scaled
    // value is 999 * 100 = 99900, still under the limit.
    if (altitude < kFlightLevelBelow) altitude *= 100;
    cruise_alt = altitude;
    // The route's own copy is set together with the live value, so the two agree after an entry.
    route_cruise_alt = altitude;
    gnlu_scratchpad.clear();
}

// "speed", "/mach" or "speed/mach"; each value the entry replaces goes to its slot for ERASE.
void EnterSpeedAndMach(int32_t& speed, double& mach, double& speed_slot, double& mach_slot,
                       double mach_max) {
    // The speed, Mach and slot arguments are references to one flight phase's values. The caller
    // must pair each value with its own slot, or ERASE would restore another phase's figure.
    if (gnlu_scratchpad.empty()) return;
    const size_t slash = gnlu_scratchpad.view().find('/');
    int32_t s = 0;
    double m = 0.0;
    // The two checks also leave the parsed number in s or m, which the setters are given later.
    // They must therefore run before set_speed and set_mach.
    const auto speed_ok = [&s](const char* text) {
        return ReadTypedWhole(text, s) && s >= kGnluSpeedMin && s <= kGnluSpeedMax;
    };
    // The upper Mach limit comes from the page, as the climb page allows more than the cruise and
    // descent pages.
    const auto mach_ok = [&m, mach_max](const char* text) {
        return ReadTypedMach(text, m) && m >= kMachMin && m <= mach_max;
    };
    // The slot is offered the old value before it is overwritten; the reverse order would keep the
    // new one.
    const auto set_speed = [&](int32_t s) {
        KeepForErase(speed_slot, speed);
        speed = s;
    };
    const auto set_mach = [&](double m) {
        KeepForErase(mach_slot, mach);
        mach = m;
    };
    // The place of the slash picks the form: none means speed alone, first means Mach alone,
    // anywhere else means both.
    if (slash == std::string_view::npos) {
        if (!speed_ok(gnlu_scratchpad.c_str())) return RefuseGnluEntry();
        // The change begins only after the entry has passed its checks, so a refused entry does
        // not make the route modified.
        BeginEntry();
        set_speed(s);
    } else if (slash == 0) {
        gnlu_scratchpad = gnlu_scratchpad.view().substr(1);
        if (!mach_ok(gnlu_scratchpad.c_str())) return RefuseGnluEntry();
        BeginEntry();
        set_mach(m);
    } else {
        // In "280/.78" the slash is at 3: the speed is a copy of the first three characters, since
        // it needs its own terminator, and the Mach is read in place from index 4.
        const std::string speed_text(gnlu_scratchpad.view().substr(0, slash));
        // Both halves are checked before either is set, so a bad Mach leaves the speed as it was.
        if (!speed_ok(speed_text.c_str()) || !mach_ok(gnlu_scratchpad.c_str() + slash + 1))
            return RefuseGnluEntry();
        // One call covers both values, which then belong to the same change.
        BeginEntry();
        set_speed(s);
        set_mach(m);
    }
    gnlu_scratchpad.clear();
}

// "speed/altitude": the speed limit below that altitude. No undo, no route modification.
void EnterSpeedRestriction(double& speed, double& altitude) {
    // There are no ERASE slots here and no BeginEntry, so the new limit stands even if a pending
    // route change is erased.
    if (gnlu_scratchpad.empty()) return;
    const char* typed = gnlu_scratchpad.c_str();
    const size_t slash = gnlu_scratchpad.view().find('/');
    // "250/10000" has its slash at 3 and goes on; "80/5000" has it at 2 and is refused, as is an
    // entry with no slash.
    if (slash == std::string_view::npos || slash < kRestrictionSlashMin) return RefuseGnluEntry();
    const std::string speed_text(gnlu_scratchpad.view().substr(0, slash));
    int32_t s = 0;
    double a = 0.0;
    if (!ReadTypedWhole(speed_text.c_str(), s) || s < kRestrictionSpeedMin)
        return RefuseGnluEntry();
    // The altitude runs from behind the slash to the end of the scratchpad. It has a lower limit
    // only.
    if (!ReadTypedDecimal(typed + slash + 1, a) || a < kRestrictionAltMin) return RefuseGnluEntry();
    // Both numbers have been accepted by now, so the pair is never half replaced.
    speed = s;
    altitude = a;
    gnlu_scratchpad.clear();
}

// With no change pending the key does nothing.
void Erase() {
    if (fms_fpln_active == kRouteModPending) CloseRouteModification();
}

void DrawCruiseAltitude(GnluScreen& screen) {
    bool none = false;
    const int32_t altitude = GnluShownCruiseAltitude(none);
    if (none) {
        // Five empty digit cells.
        screen.Box(5, 48, 100, 15);
        // Lines at 25, 45, 65 and 85 split the box, which runs from 5 to 105, into five cells 20
        // wide.
        for (int32_t x = 25; x <= 85; x += 20) screen.Line(x, 48, x, 63);
        return;
    }
    char text[16];
    FormatGnluCruiseAltitude(altitude, text);
    screen.Text(5, 43, GnluFont::kLarge, text);
}

void DrawSpeedAndMach(GnluScreen& screen, const char* label, int32_t speed, double mach) {
    screen.Text(0, 73, GnluFont::kSmall, label);
    screen.Textf(5, 88, GnluFont::kLarge, "%3d / %.2f", speed, mach);
}

void DrawSpeedRestriction(GnluScreen& screen, double speed, double altitude) {
    screen.Text(0, 118, GnluFont::kSmall, "  S P D / R E S T");
    // Both values must pass; if either fails, the label stands with nothing under it.
    if (altitude > kRestrictionAltShown && speed > kRestrictionSpeedShown) {
        screen.Textf(5, 132, GnluFont::kLarge, "%3.0f / %-5.0f", speed, altitude);
    }
}

// The bottom-of-descent leg while there is an active leg, else null.
const FlightPlanLeg* ConstraintLeg() {
    // Only the return value of ActiveToPoint matters here; the point itself is not used. The range
    // test on bod_pos protects the array index, and callers must handle null.
    RoutePoint to;
    if (!ActiveToPoint(to) || bod_pos < 0 || bod_pos > fpln_last) return nullptr;
    return &FlightPlan[bod_pos];
}

// While climbing: the next altitude constraint when it comes before the top of climb.
void DrawNextConstraint(GnluScreen& screen) {
    // Written as a negated "greater than" so that a ground speed that is not a number also stops
    // here. Past this line gsp is above 60 and fit to work out a time from.
    if (toc != 0 || !(gsp > kPredictionGsp)) return;
    const FlightPlanLeg* leg = ConstraintLeg();
    if (!leg) return;
    double d = 0.0, to_toc = 0.0, course = 0.0;
    CalcDistCourse(lat, lon, leg->lat, leg->lon, d, course);
    // course only receives an output that is not needed, so both calls share it.
    CalcDistCourse(lat, lon, toc_lat, toc_lon, to_toc, course);
    // With the top of climb 55 NM away, a constraint at 40 NM is drawn and one at 60 NM is not.
    // Equal distances draw nothing.
    if (!(d < to_toc)) return;
    screen.Textf(200, 22, GnluFont::kSmall, "A T  %6s", leg->ident.c_str());
    screen.Textf(200, 33, GnluFont::kLarge, "%-5.2f", leg->alt);
    screen.Textf(200, 55, GnluFont::kSmall, "T O   %6s", leg->ident.c_str());
    // The arrival to the nearest minute, with a fixed tenths digit of 6.
    const RouteClock now{gfx::Trunc(utc_hour), gfx::Trunc(utc_min)};
    char hh_mm[8];
    FormatRouteTime(GnluFlightMinutes(d, gsp), &now, hh_mm, sizeof hh_mm);
    // A leading dash means there is no time to show, so the time field gets dashes while the
    // distance is still given.
    if (hh_mm[0] == '-') {
        screen.Textf(150, 66, GnluFont::kLarge, "----.-Z/%.0f NM", d);
    } else {
        // Takes the first two characters, skips the one at index 2 and prints two from index 3, so
        // hours 14 and minutes 27 read "1427.6Z".
        screen.Textf(150, 66, GnluFont::kLarge, "%.2s%.2s.6Z/%.0f NM", hh_mm, hh_mm + 3, d);
    }
}

// Tests the same state as Erase, so the prompt shows only while the key has a change to act on.
void DrawErasePrompt(GnluScreen& screen, const char* prompt) {
    if (fms_fpln_active == kRouteModPending) screen.Text(5, 253, GnluFont::kLarge, prompt);
}

void DrawDestinationArrival(GnluScreen& screen) {
    RoutePoint to;
    // The last test keeps an empty plan from being indexed, and the speed test keeps gsp fit to
    // divide by below.
    if (!ActiveToPoint(to) || !(gsp > kPredictionGsp) || fpln_last < 0) return;
    screen.Textf(235, 160, GnluFont::kSmall, "%4s  E T A / F U E L",
                 FlightPlan[fpln_last].ident.c_str());
    const double v = GnluDestinationSpeed();
    const double minutes = GnluFlightMinutes(dist_to_dest, v);
    // The last argument is the destination speed as a share of the present ground speed, held to
    // 1.0 at most: 240 against 480 gives 0.5, and 500 against 480 gives 1.0.
    const double fuel = GnluPredictedFuel(minutes, v < gsp ? v / gsp : 1.0);
    char time[8];
    FormatGnluClock(GnluArrivalClock(minutes), time);
    screen.Textf(250, 175, GnluFont::kLarge, "%s / %3.1f", time, GnluShownWeight(fuel));
}

}  // namespace

void DrawGnluVnavClimbPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    screen.Text(150, 0, GnluFont::kLarge, "CLB");
    screen.Text(340, 5, GnluFont::kSmall, "1 / 3");
    // The key is handled before the fields are drawn, so an accepted entry appears in the same
    // frame. The cruise and descent pages keep this order too.
    switch (gnlu_lsk) {
        case kGnluL1:
            EnterCruiseAltitude();
            break;
        case kGnluL2:
            EnterSpeedAndMach(climb_ias, climb_mach, mod_climb_ias, mod_climb_mach, kClimbMachMax);
            break;
        case kGnluL3:
            EnterSpeedRestriction(ClbSpdRest, ClbAltRest);
            break;
        case kGnluL6:
            Erase();
            break;
        case kGnluR3:
            EnterTransitionAltitude();
            break;
        default:
            break;
    }
    screen.Text(0, 26, GnluFont::kSmall, "  C R Z    A L T");
    DrawCruiseAltitude(screen);
    DrawNextConstraint(screen);
    DrawSpeedAndMach(screen, "  S E L    S P D", climb_ias, climb_mach);
    DrawSpeedRestriction(screen, ClbSpdRest, ClbAltRest);
    screen.Text(0, 220, GnluFont::kDash, "--------------");
    screen.Text(0, 240, GnluFont::kDash, "-----------------------------");
    DrawErasePrompt(screen, "< ERASE");
    screen.BottomLine();
}

void DrawGnluVnavCruisePage(gfx::Graphics* g) {
    GnluScreen screen(g);
    screen.Text(200, 0, GnluFont::kLarge, "CRZ");
    screen.Text(340, 5, GnluFont::kSmall, "2 / 3");
    switch (gnlu_lsk) {
        case kGnluL1:
            EnterCruiseAltitude();
            break;
        case kGnluL2:
            EnterSpeedAndMach(cruise_ias, cruise_mach, mod_cruise_ias, mod_cruise_mach, kMachMax);
            break;
        case kGnluL4:
            // Switching an aid on lets it act again at the next top of descent.
            if (ArmPauseAtTod == 1) {
                // The toggle works only while ArmPauseAtTod is 1, the same test that decides
                // whether its label is drawn below.
                if (PauseAtTod == 0) {
                    PauseAtTod = 1;
                    tod_pause_done = 0;
                } else {
                    // Switching off leaves tod_pause_done alone; it is cleared only on the way
                    // back on.
                    PauseAtTod = 0;
                }
            }
            break;
        case kGnluL5:
            if (Arm1xAtTod == 1) {
                if (OneXAtTod == 0) {
                    OneXAtTod = 1;
                    tod_1x_done = 0;
                } else {
                    OneXAtTod = 0;
                }
            }
            break;
        case kGnluL6:
            Erase();
            break;
        default:
            break;
    }
    screen.Text(0, 26, GnluFont::kSmall, "  C R Z   A L T ");
    DrawCruiseAltitude(screen);
    // Needs toc at 1, while the climb page's constraint needs it at 0, so the two predictions
    // never apply together.
    if (toc == 1 && init_tod == 0) {
        screen.Text(275, 26, GnluFont::kSmall, "T O  T/D");
        char time[8];
        FormatGnluClock(GnluArrivalClock(GnluFlightMinutes(dist_to_tod, gsp)), time);
        screen.Textf(235, 43, GnluFont::kLarge, "%s/%-.0f NM", time, dist_to_tod);
    }
    DrawSpeedAndMach(screen, "  T G T    S P D", cruise_ias, cruise_mach);
    screen.Text(230, 118, GnluFont::kSmall, "A C T U A L    W I N D");
    // A wind speed of zero blanks the direction as well, rather than showing a bearing for no
    // wind.
    if (WS > 0.0) {
        screen.Textf(255, 132, GnluFont::kLarge, "%03.0f%s/%3.0f", WD, kGnluDegree, WS);
    } else {
        screen.Textf(255, 132, GnluFont::kLarge, "---%s / ---", kGnluDegree);
    }
    DrawDestinationArrival(screen);
    if (ArmPauseAtTod == 1) {
        screen.Text(0, 160, GnluFont::kSmall, "P A U S E @ T O D");
        if (PauseAtTod == 1) screen.Text(5, 175, GnluFont::kLarge, "ARMED");
    }
    if (Arm1xAtTod == 1) {
        screen.Text(0, 205, GnluFont::kSmall, "1X @ T O D");
        if (OneXAtTod == 1) screen.Text(5, 220, GnluFont::kLarge, "ARMED");
    }
    screen.Text(0, 240, GnluFont::kDash, "-----------------------------");
    DrawErasePrompt(screen, "< ERASE");
    screen.BottomLine();
}

void DrawGnluVnavDescentPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    screen.Text(5, 0, GnluFont::kLarge, "     PATH  DES");
    screen.Text(340, 5, GnluFont::kSmall, "3 / 3");
    // L1 has no case here: the cruise altitude is entered on the other two sub-pages.
    switch (gnlu_lsk) {
        case kGnluL2:
            EnterSpeedAndMach(descent_ias, descent_mach, mod_descent_ias, mod_descent_mach,
                              kMachMax);
            break;
        case kGnluL3:
            EnterSpeedRestriction(DescSpdRest, DescAltRest);
            break;
        case kGnluL6:
            Erase();
            break;
        default:
            break;
    }
    screen.Text(0, 26, GnluFont::kSmall, "  E / D    A L T");
    // The same leg altitude fills both the E/D field and the constraint on the right. Without such
    // a leg both stay blank under the label.
    if (const FlightPlanLeg* leg = ConstraintLeg()) {
        screen.Textf(0, 43, GnluFont::kLarge, "%5.0f", leg->alt);
        screen.Textf(300, 26, GnluFont::kSmall, "A T  %-6s", leg->ident.c_str());
        screen.Textf(290, 43, GnluFont::kLarge, "%5.0f", leg->alt);
    }
    DrawSpeedAndMach(screen, "  T G T    S P D", descent_ias, descent_mach);
    DrawSpeedRestriction(screen, DescSpdRest, DescAltRest);
    DrawErasePrompt(screen, "<ERASE");
    screen.BottomLine();
}

void DrawGnluVnavPage(gfx::Graphics* g) {
    // The step sits behind the key test, so it happens only when the key is down. Going back from
    // climb wraps to descent, and the next key wraps the other way; with both keys down the two
    // steps cancel out.
    if (gnlu_prev_page_key == 1 && --gnlu_vnav_subpage < kGnluVnavClimbSubpage) {
        gnlu_vnav_subpage = kGnluVnavDescentSubpage;
    }
    if (gnlu_next_page_key == 1 && ++gnlu_vnav_subpage > kGnluVnavDescentSubpage) {
        gnlu_vnav_subpage = kGnluVnavClimbSubpage;
    }
    // The sub-page has already moved by now, so a line key in the same frame acts on the page
    // being shown. A number outside the three draws nothing.
    switch (gnlu_vnav_subpage) {
        case kGnluVnavClimbSubpage:
            DrawGnluVnavClimbPage(g);
            break;
        case kGnluVnavCruiseSubpage:
            DrawGnluVnavCruisePage(g);
            break;
        case kGnluVnavDescentSubpage:
            DrawGnluVnavDescentPage(g);
            break;
        default:
            break;
    }
}
