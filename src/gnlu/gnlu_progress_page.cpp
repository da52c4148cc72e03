// PROGRESS: the flight along the active route. Sub-page 1: the waypoint last passed, the TO, NEXT
// and destination points with distance, arrival time and fuel, the top of climb or descent ahead,
// gross weight and fuel. Sub-page 2: wind components, temperature, cross-track error, vertical
// deviation from the descent path, true airspeed. Everything is worked out anew on each frame.
#include <cmath>
#include <cstdio>
#include <limits>

#include "fms/fuel_figures.h"
#include "fms/quiet_math.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "gnlu/gnlu_entries.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_predictions.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

namespace {

constexpr int32_t kSubpageCount = 2;
// Ground speeds (kt) above which the TO and NEXT predictions, and the top-of-climb row, show;
// and the destination speed above which its prediction shows.
constexpr double kWaypointPredictionGsp = 75.0;
constexpr double kTocRowGsp = 80.0;
constexpr double kDestinationPredictionSpeed = 60.0;
// Distances below this show tenths.
constexpr double kTenthsBelow = 10.0;

void FormatDistance(double nm, char (&text)[32]) {
    std::snprintf(text, sizeof text, nm < kTenthsBelow ? "%.1f" : "%.0f", nm);
}

// The arrival time at (200, y) and the predicted fuel in the box at (305, box_y), for d NM at
// v kt; the burn scaled by `burn_scale`, and a negative fuel shown as 0 when `no_negative`.
void DrawArrival(GnluScreen& screen, float y, float box_y, double d, double v, double burn_scale,
                 bool no_negative) {
    const double minutes = GnluFlightMinutes(d, v);
    char time[8];
    FormatGnluClock(GnluArrivalClock(minutes), time);
    screen.Text(200, y, GnluFont::kLarge, time);
    double fuel = GnluPredictedFuel(minutes, burn_scale);
    if (!std::isfinite(fuel)) return;
    if (no_negative && fuel < 0.0) fuel = 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%3.1f", GnluShownWeight(fuel));
    screen.BoxRightText(305, box_y, 60, 25, GnluFont::kLarge, text);
}

void DrawPassedWaypoint(GnluScreen& screen) {
    screen.Textf(10, 43, GnluFont::kLarge, "%5s", passed_wpt_ident.c_str());
    if (passed_wpt_alt >= TransAlt) {
        screen.Textf(110, 43, GnluFont::kLarge, "FL%3.0f", passed_wpt_alt * 0.01);
    } else {
        screen.Textf(110, 43, GnluFont::kLarge, "%5.0f", passed_wpt_alt);
    }
    screen.Textf(200, 43, GnluFont::kLarge, "%-6s", passed_wpt_time.c_str());
    char fuel[32];
    std::snprintf(fuel, sizeof fuel, "%3.1f", GnluShownWeight(passed_wpt_fuel));
    screen.BoxRightText(305, 50, 60, 25, GnluFont::kLarge, fuel);
}

void DrawRoutePoints(GnluScreen& screen, const RoutePoint& to) {
    char text[32];
    screen.Text(10, 73, GnluFont::kSmall, "  T O");
    std::snprintf(text, sizeof text, "%-5s", to.ident.c_str());
    screen.Text(5, 88, GnluFont::kLarge, text, kGnluMagenta);
    FormatDistance(wpt_dist, text);
    screen.BoxRightText(95, 93, 65, 25, GnluFont::kLarge, text);
    const bool predictions = gsp > kWaypointPredictionGsp;
    if (predictions) DrawArrival(screen, 88, 93, wpt_dist, gsp, 1.0, false);

    // A direct-to the lone fix has no leg after it; a gap is no fix: NEXT is the one after it.
    const int32_t n = to.leg >= 1 ? NextPositionedLeg(FlightPlan, stpos + 1, fpln_last) : -1;
    if (n > 0 && n < fpln_last) {
        const FlightPlanLeg& next = FlightPlan[n];
        screen.Text(10, 118, GnluFont::kSmall, "  N E X T");
        screen.Textf(5, 132, GnluFont::kLarge, "%-5s", next.ident.c_str());
        double leg = 0.0, course = 0.0;
        const auto at = PositionOf(next);
        CalcDistCourse(to.lat, to.lon, at->lat, at->lon, leg, course);
        FormatDistance(leg + wpt_dist, text);
        screen.BoxRightText(95, 137, 65, 25, GnluFont::kLarge, text);
        if (predictions) DrawArrival(screen, 132, 137, leg + wpt_dist, gsp, 1.0, false);
    }

    screen.Textf(5, 175, GnluFont::kLarge, "%-5s", FlightPlan[fpln_last].ident.c_str());
    FormatDistance(dist_to_dest, text);
    screen.BoxRightText(95, 182, 65, 25, GnluFont::kLarge, text);
    const double v = GnluDestinationSpeed();
    if (v > kDestinationPredictionSpeed) {
        // The longer time at a lower mean speed is flown at a lower fuel flow.
        const double burn_scale = v < gsp ? v / gsp : 1.0;
        DrawArrival(screen, 175, 182, dist_to_dest, v, burn_scale, true);
    }
}

void DrawTopOfClimbOrDescent(GnluScreen& screen, bool active) {
    const char* label = nullptr;
    double d = 0.0;
    if (active && gsp > kTocRowGsp && toc == 0) {
        label = " T O  T/C";
        d = dist_to_toc;
    } else if (toc == 1 && init_tod == 0) {
        label = " T O  T/D";
        d = dist_to_tod;
    }
    if (!label) return;
    screen.Text(10, 205, GnluFont::kSmall, label);
    char time[8];
    FormatGnluClock(GnluArrivalClock(GnluFlightMinutes(d, gsp)), time);
    screen.Textf(5, 220, GnluFont::kLarge, "%s/%.0f NM", time, d);
}

void DrawSubpageOne(GnluScreen& screen) {
    RoutePoint to;
    const bool active = ActiveToPoint(to);
    screen.Text(25, 26, GnluFont::kSmall, "F R O M");
    screen.Text(115, 26, GnluFont::kSmall, "A L T");
    screen.Text(210, 26, GnluFont::kSmall, "A T A");
    screen.Text(310, 26, GnluFont::kSmall, "F U E L");
    // Until the first waypoint after the origin is passed there is no passage to show.
    if (active && stpos > 1) DrawPassedWaypoint(screen);
    screen.Text(115, 73, GnluFont::kSmall, "D T G");
    screen.Text(210, 73, GnluFont::kSmall, "E T A");
    screen.Text(310, 73, GnluFont::kSmall, "F U E L");
    if (active && fpln_last > 0) DrawRoutePoints(screen, to);
    DrawTopOfClimbOrDescent(screen, active);

    screen.Text(260, 205, GnluFont::kSmall, "G W /F U E L");
    double on_board = CalcFuelOnBoard();
    if (on_board < 0.0) on_board = 0.0;
    screen.Textf(260, 220, GnluFont::kLarge, "%.1f/%.1f", GnluShownWeight(fsv.total_weight_lb()),
                 GnluShownWeight(on_board));
}

void DrawVerticalDeviation(GnluScreen& screen) {
    if (init_tod != 1) return;
    // The path needs a descent segment of some length, as VNAV's own path does.
    double path = std::numeric_limits<double>::quiet_NaN();
    if (DescentPathHasSlope()) {
        path =
            (gnsxls_tod_alt - cross_at_elev) / dist_from_tod_to_bod * dist_to_bod + cross_at_elev;
    }
    if (!std::isfinite(path) || !std::isfinite(alt)) {
        screen.Text(280, 118, GnluFont::kSmall, "V E R T  D E V");
        screen.Text(260, 135, GnluFont::kDash, "-----");
        return;
    }
    if (alt == path) return;
    screen.Text(280, 118, GnluFont::kSmall, "V E R T  D E V");
    const bool high = alt > path;
    const double deviation = 10.0 * std::trunc((high ? alt - path : path - alt) * 0.1);
    screen.Textf(260, 135, GnluFont::kLarge, "%5.0f", deviation);
    screen.Text(355, 135, GnluFont::kLarge, high ? "HI" : "LO");
}

void DrawSubpageTwo(GnluScreen& screen) {
    char text[48];
    screen.Text(0, 26, GnluFont::kSmall, HW >= 0.0 ? "  H E A D W I N D" : "  T A I L W I N D");
    screen.Textf(5, 43, GnluFont::kLarge, "%2d KT", gfx::Trunc(std::fabs(HW)));
    screen.Text(250, 26, GnluFont::kSmall, "C R O S S W I N D");
    const int32_t cross = gfx::Trunc(XW);
    std::snprintf(text, sizeof text, "%s %3d", cross > 0 ? "R" : (cross < 0 ? "L" : ""),
                  gfx::Trunc(std::fabs(XW)));
    screen.BoxRightText(260, 46, 80, 25, GnluFont::kLarge, text);
    screen.Text(340, 43, GnluFont::kLarge, "KT");

    screen.Text(0, 73, GnluFont::kSmall, "  W I N D");
    screen.Textf(0, 88, GnluFont::kLarge, "%03.0f%s/%3.0f", WD, kGnluDegree, WS);
    screen.Text(240, 73, GnluFont::kSmall, "S A T / I S A  D E V");
    const double oat = fsv.outside_air_temp();
    const int32_t isa_deviation =
        gfx::Trunc(oat - (kIsaSeaLevelTemp - alt * 0.001 * kIsaLapsePer1000Ft));
    screen.Textf(240, 88, GnluFont::kLarge, "%2.0f%sc /%-2d%sc", oat, kGnluDegree, isa_deviation,
                 kGnluDegree);

    screen.Text(0, 118, GnluFont::kSmall, "  X T K   E R R O R");
    RoutePoint to;
    if (ActiveToPoint(to)) {
        screen.Textf(0, 132, GnluFont::kLarge, "%s %3.2f NM", XtkSideLetter(xtk_side), xtk_dist);
    }
    DrawVerticalDeviation(screen);

    screen.Text(335, 160, GnluFont::kSmall, "T A S");
    std::snprintf(text, sizeof text, "%.0f", tas);
    screen.BoxRightText(280, 178, 60, 25, GnluFont::kLarge, text);
    screen.Text(340, 175, GnluFont::kLarge, "KT");
}

}  // namespace

void DrawGnluProgressPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    if (gnlu_prev_page_key == 1) {
        if (--gnlu_progress_subpage < kGnluProgressRouteSubpage) {
            gnlu_progress_subpage = kGnluProgressWindSubpage;
        }
    } else if (gnlu_next_page_key == 1) {
        if (++gnlu_progress_subpage > kGnluProgressWindSubpage) {
            gnlu_progress_subpage = kGnluProgressRouteSubpage;
        }
    }
    if (gnlu_lsk == kGnluL6) gnlu_page = kGnluInitRefIndexPage;

    screen.Textf(315, 5, GnluFont::kSmall, "%d / %d", gnlu_progress_subpage, kSubpageCount);
    if (gnlu_progress_subpage == kGnluProgressWindSubpage) {
        screen.Textf(50, 0, GnluFont::kLarge, "%s  PROGRESS",
                     FitWithMark(fms_fltno.view(), kGnluFlightNumberChars).c_str());
        DrawSubpageTwo(screen);
    } else {
        screen.Textf(55, 0, GnluFont::kLarge, "%s   PROGRESS",
                     FitWithMark(fms_fltno.view(), kGnluFlightNumberChars - 1).c_str());
        DrawSubpageOne(screen);
    }
    screen.BottomLine();
}
