// The routes: the active flight plan and the one being edited.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"
#include "navdb/nav_records.h"

// One leg of a route. "******" in `ident` marks an empty slot; -999 in `alt` or `ias`: no value.
struct FlightPlanLeg {
    NavIdent ident;
    double lat = 0.0;
    double lon = 0.0;
    FixedText<7> type;    // "APT", "VOR", "NDB", "INT", "WPT", "OAWY"
    FixedText<7> airway;  // the airway by which the leg is reached, empty for direct
    FixedText<15> proc;   // procedure tag
    FixedText<7> rwy;
    FixedText<15> spare_text;
    FixedText<7> time;    // time of passage
    double alt = -999.0;  // feet
    double ias = -999.0;  // knots
    double crs = -1.0;    // magnetic leg course, -1 until computed
    int32_t flyover = 0;
    int32_t restr = 0;     // 0 none, 1 altitude, 2 speed, 3 both
    int32_t alt_qual = 0;  // 0 at, 1 at or above, 2 at or below
    int32_t hold = 0;      // number of the attached hold, 0 none
    FixedText<kNavInfoLength> freq;
    double mach = 0.0;
};

// Leg 0 is the origin airport, legs 1..200 follow; the last index is -1 for an empty plan.
constexpr int32_t kFlightPlanCapacity = 200;
extern FlightPlanLeg FlightPlan[kFlightPlanCapacity + 1];
extern FlightPlanLeg ModFlightPlan[kFlightPlanCapacity + 1];
extern int32_t fpln_last;
extern int32_t mod_fpln_last;
