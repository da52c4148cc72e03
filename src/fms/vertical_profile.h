// The vertical profile of the active route: climb and descent rates and distances, the top of
// climb (TOC) and top of descent (TOD) as positions on the route, and for every leg a planned
// altitude, airspeed and Mach.
#pragma once

#include <cstdint>

extern int32_t cruise_alt;       // feet; 0 none
extern int32_t init_cruise_alt;  // feet, at route activation
extern int32_t toc, tod;         // TOC, TOD reached
extern int32_t init_toc;         // TOC reached at least once for this route
extern int32_t init_tod;         // TOD reached at the planned cruise level

extern int32_t profile_vs;     // planned rate of climb, ft/min (whole hundreds, at least 100)
extern double tod_rod;         // planned rate of descent, ft/min (whole hundreds, at least 100)
extern int32_t toc_dist_plan;  // whole NM from the origin to the TOC
extern double toc_lat, toc_lon;
// Whether a top of climb has been placed. Until the profile finds one on the route its position
// stays at (0, 0), as reset and as a panel state keeps it: a point that measures nothing.
inline bool TocPlaced() { return toc_lat != 0.0 || toc_lon != 0.0; }
extern double tod_lat, tod_lon;
extern int32_t toc_stpos, tod_stpos;  // leg indices recorded with the TOC and the TOD
extern double cross_at_lat, cross_at_lon, cross_at_elev;  // VNAV crossing point, feet
extern double tod_dist_to_dest;   // along-route NM from the descent start to the destination
extern double tod_dest_crs;       // magnetic course from the TOD to the destination
extern int32_t toc_leg, tod_leg;  // legs ahead that hold the TOC and the TOD
extern double gnsxls_tod_alt;     // altitude the descent is planned from

// NM from leg i-1 to leg i of the active route (0 outside 1..200).
double RouteLegLength(int32_t i);
// The rate (ft/min) of a path angle (degrees) at a speed (kt): whole hundreds, at least 100.
double ProfileRate(double angle, double speed);
// The climb angle: climb_fpa, a quarter degree less at 194000 lb gross weight and more.
double ClimbAngle();

// Positions always; with mode 1 also the per-leg plan; any other mode clears toc and tod instead.
void CalcVnavProfile(double cruise_altitude, int32_t mode);
// The TOC position; k 1 from the per-tick update, 0 from activation and the pages. Returns a leg
// index (0 when none).
int32_t CalcTocPosition(int32_t k);
// The TOD position; k 1 re-plans a step descent after an altitude-restricted leg is passed.
void CalcTodPosition(int32_t k);
// Along-route NM from the TOD to the destination; sets tod_dest_crs.
double CalcDistToTod();
// Sets toc_leg and tod_leg.
void FindTocTodLegs();
void ResetVerticalProfile();
