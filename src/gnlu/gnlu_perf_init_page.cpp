// PERF INIT: weights and fuel, and the entries the performance figures start from: cruise
// altitude, cruise wind, the temperature at cruise (as an ISA deviation or as the temperature at
// the top of climb, the page keeps the two tied), reserve fuel and the transition altitude.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>

#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fms/vertical_profile.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "frame/typed_entries.h"
#include "gnlu/flight_entries.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_predictions.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"

namespace {

constexpr int32_t kFlightLevelBelow = 1000;  // a smaller cruise altitude is a flight level
constexpr double kReserveMax = 2000000.0;    // pounds
// Above this many thousands the reserve is beyond its limit in either unit (and the conversion
// cannot overflow).
constexpr double kReserveEntryBeyond = 1.0e6;
constexpr size_t kWindSlash = 3;        // "ddd/s": the slash after three digits of direction
constexpr size_t kWindEntryMin = 5;     // characters
constexpr int32_t kWindSpeedMax = 999;  // knots: the row shows three digits
constexpr double kNoTemperature = -999.0;
constexpr double kLargestTemperature = std::numeric_limits<double>::max() / 4.0;

// The drop of the standard temperature from sea level to the cruise altitude, degrees C.
double StandardDrop() {
    const int32_t thousands = cruise_alt / 1000;
    return kIsaLapsePer1000Ft * thousands;
}

void EnterReserve() {
    double v = 0.0;
    if (!ReadTypedWeight(gnlu_scratchpad.c_str(), v) || v > kReserveEntryBeyond) {
        return RefuseGnluEntry();
    }
    const double pounds = GnluEnteredWeight(v);
    if (pounds > kReserveMax) return RefuseGnluEntry();
    resv_fuel = pounds;
    gnlu_scratchpad.clear();
}

void EnterCruiseAltitude() {
    DropFlightLevelPrefix();
    int32_t v = 0;
    if (!ReadTypedWhole(gnlu_scratchpad.c_str(), v) || v <= 0) return RefuseGnluEntry();
    if (v < kFlightLevelBelow) v *= 100;
    // Over an active route the change begins before the value changes: its ERASE gives back the
    // cruise altitude from before its first entry.
    if (fms_fpln_active == kRouteEntering || fms_fpln_active == kRouteActive) StepRouteState();
    KeepCruiseAltitudeForErase();
    cruise_alt = v;
    // As on the VNAV pages: the entry is the cruise altitude EXEC flies, not a route file's that
    // waits with a change.
    route_cruise_alt = v;
    gnlu_scratchpad.clear();
}

void EnterCruiseWind() {
    const std::string_view typed = gnlu_scratchpad.view();
    if (typed.size() < kWindEntryMin || typed.find('/') != kWindSlash) return RefuseGnluEntry();
    const char direction[kWindSlash + 1] = {typed[0], typed[1], typed[2], '\0'};
    int32_t dir = 0, speed = 0;
    if (!ReadTypedCourse(direction, dir) ||
        !ReadTypedWhole(gnlu_scratchpad.c_str() + kWindSlash + 1, speed) || speed < 0 ||
        speed > kWindSpeedMax) {
        return RefuseGnluEntry();
    }
    crz_wind_dir = dir;
    crz_wind_spd = speed;
    gnlu_scratchpad.clear();
}

// A temperature entry; only the text "0" passes as zero. False when nothing is to be taken.
bool ReadTemperature(double& v) {
    if (gnlu_scratchpad.empty()) return false;
    // A number so large that its Fahrenheit reading would not be finite is no temperature either.
    if (!ReadTypedDecimal(gnlu_scratchpad.c_str(), v) || std::fabs(v) > kLargestTemperature) {
        RefuseGnluEntry();
        return false;
    }
    return true;
}

void EnterIsaDeviation() {
    double v = 0.0;
    if (!ReadTemperature(v)) return;
    isa_dev = v;
    tc_oat = v + kIsaSeaLevelTemp - StandardDrop();
    gnlu_scratchpad.clear();
}

void EnterTopOfClimbTemperature() {
    double v = 0.0;
    if (!ReadTemperature(v)) return;
    tc_oat = v;
    isa_dev = v - (kIsaSeaLevelTemp - StandardDrop());
    gnlu_scratchpad.clear();
}

void ActOnLineKey() {
    switch (gnlu_lsk) {
        case kGnluL3:
        case kGnluL4:
            EnterReserve();
            break;
        case kGnluL6:
            if (fms_fpln_active == kRouteModPending) {
                CloseRouteModification();
            } else {
                gnlu_page = kGnluInitRefIndexPage;
            }
            break;
        case kGnluR1:
            EnterCruiseAltitude();
            break;
        case kGnluR2:
            EnterCruiseWind();
            break;
        case kGnluR3:
            EnterIsaDeviation();
            break;
        case kGnluR4:
            EnterTopOfClimbTemperature();
            break;
        case kGnluR5:
            EnterTransitionAltitude();
            break;
        default:
            break;
    }
}

void DrawLeftRows(GnluScreen& screen) {
    const double on_board = CalcFuelOnBoard();
    screen.Text(0, 26, GnluFont::kSmall, "  G W ");
    screen.Textf(-5, 43, GnluFont::kLarge, "%-3.1f", GnluShownWeight(on_board + zero_fuel_weight));
    screen.Text(0, 73, GnluFont::kSmall, " P L A N / F U E L");
    if (on_board == 0.0) {
        screen.Text(-5, 88, GnluFont::kLarge, "---.-/-.-");
    } else {
        screen.Textf(-5, 88, GnluFont::kLarge, "%-3.1f", GnluShownWeight(on_board));
    }
    screen.Text(0, 114, GnluFont::kSmall, " Z F W");
    screen.Textf(-5, 128, GnluFont::kLarge, "%-3.1f", GnluShownWeight(zero_fuel_weight));
    screen.Text(0, 155, GnluFont::kSmall, "  R E S E R V E S");
    if (resv_fuel == 0.0) {
        screen.Text(0, 170, GnluFont::kLarge, "-.-");
    } else {
        screen.Textf(-5, 170, GnluFont::kLarge, " %3.1f", GnluShownWeight(resv_fuel));
    }
    screen.Text(0, 240, GnluFont::kDash, "----------------------------");
    screen.Text(0, 253, GnluFont::kLarge,
                fms_fpln_active == kRouteModPending ? "<ERASE" : "<INDEX");
}

void DrawRightRows(GnluScreen& screen) {
    screen.Text(295, 26, GnluFont::kSmall, "C R Z   A L T");
    bool none = false;
    const int32_t altitude = GnluShownCruiseAltitude(none);
    if (none) {
        screen.Text(310, 43, GnluFont::kDash, "-----");
    } else {
        char text[16];
        FormatGnluCruiseAltitude(altitude, text);
        screen.Text(310, 43, GnluFont::kLarge, text);
    }
    screen.Text(285, 73, GnluFont::kSmall, "C R Z   W I N D");
    if (crz_wind_spd > 0) {
        screen.Textf(290, 88, GnluFont::kLarge, "%03d%s/%3d", crz_wind_dir, kGnluDegree,
                     crz_wind_spd);
    } else {
        screen.Textf(290, 88, GnluFont::kLarge, "---%s/---", kGnluDegree);
    }
    if (cruise_alt > 0) {
        // The deviation is what the pilot set (or its start value); the temperature at the top
        // of climb follows it at whatever cruise altitude is now chosen, so the two rows never
        // contradict each other.
        if (isa_dev != kNoTemperature && tc_oat != kNoTemperature) {
            tc_oat = isa_dev + kIsaSeaLevelTemp - StandardDrop();
        }
        screen.Text(280, 114, GnluFont::kSmall, "I S A   D E V");
        if (isa_dev == kNoTemperature) {
            screen.Textf(260, 128, GnluFont::kLarge, "---%sF/---%sC", kGnluDegree, kGnluDegree);
        } else {
            screen.Textf(260, 128, GnluFont::kLarge, "%.0f%sF %-.0f%sC", isa_dev * 1.8, kGnluDegree,
                         isa_dev, kGnluDegree);
        }
        screen.Text(280, 155, GnluFont::kSmall, "T / C    O A T");
        if (tc_oat == kNoTemperature) {
            screen.Textf(260, 170, GnluFont::kLarge, "---%sF/---%sC", kGnluDegree, kGnluDegree);
        } else {
            screen.Textf(260, 170, GnluFont::kLarge, "%.0f%sF %.0f%sC", tc_oat * 1.8 + 32.0,
                         kGnluDegree, tc_oat, kGnluDegree);
        }
    }
    screen.Text(265, 205, GnluFont::kSmall, "T R A N S   A L T");
    if (TransAlt > 0) {
        screen.Textf(315, 220, GnluFont::kLarge, "%5d", TransAlt);
    } else {
        for (int32_t x = 342; x <= 402; x += 20) screen.Line(x, 229, x, 244);
    }
}

// PERF LIMITS, the second sub-page: the speed limits of each phase. Nothing selects it; the
// system keeps no Mach limits, so their parts read 0.
struct SpeedLimits {
    float y;
    double min_speed, max_speed;  // knots
};
constexpr SpeedLimits kClimbLimits{88, 180, 300};
constexpr SpeedLimits kCruiseLimits{132, 230, 330};
constexpr SpeedLimits kDescentLimits{175, 180, 300};
constexpr double kNoMachLimit = 0.0;

void DrawPerfLimits(GnluScreen& screen) {
    if (gnlu_lsk == kGnluL6) gnlu_page = kGnluInitRefIndexPage;
    screen.Text(0, 0, GnluFont::kLarge, "PERF  LIMITS");
    screen.Textf(220, 0, GnluFont::kSmall, "%2d / %2d", gnlu_perf_init_subpage,
                 kGnluPerfLimitsSubpage);
    screen.Text(30, 26, GnluFont::kSmall, "  T I M E    E R R O R    T O L E R A N C E");
    screen.Text(42, 43, GnluFont::kSmall, "   1 5    S E C    A T    R T A    W P T");
    screen.Text(0, 73, GnluFont::kSmall,
                "  M I N    S P D     - - C L B - -           M A X    S P D");
    screen.Text(0, 118, GnluFont::kSmall, "                            - -  C R Z - -");
    screen.Text(0, 160, GnluFont::kSmall, "                            - -  D E S - -");
    for (const SpeedLimits& limits : {kClimbLimits, kCruiseLimits, kDescentLimits}) {
        screen.Textf(0, limits.y, GnluFont::kLarge,
                     "%3.0f /.%3.0f                              %3.0f / .%3.0f", limits.min_speed,
                     kNoMachLimit * 1000.0, limits.max_speed, kNoMachLimit * 1000.0);
    }
    screen.BottomLine();
}

}  // namespace

void DrawGnluPerfInitPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    if (gnlu_perf_init_subpage == kGnluPerfLimitsSubpage) {
        DrawPerfLimits(screen);
        return;
    }
    ActOnLineKey();
    if (fms_fpln_active == kRouteActive) {
        screen.Text(26, 0, GnluFont::kLarge, "ACT");
    } else if (fms_fpln_active >= kRouteModPending) {
        screen.Text(26, 0, GnluFont::kLarge, "MOD");
    }
    screen.Text(120, 0, GnluFont::kLarge, "PERF INIT");
    screen.Textf(330, 5, GnluFont::kSmall, "%2d / %-2d", gnlu_perf_init_subpage, 1);
    DrawLeftRows(screen);
    DrawRightRows(screen);
    screen.BottomLine();
}
