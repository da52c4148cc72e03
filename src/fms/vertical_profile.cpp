#include "fms/vertical_profile.h"

int32_t cruise_alt = 0;
int32_t init_cruise_alt = 0;
int32_t toc = 0, tod = 0, init_toc = 0, init_tod = 0;
double toc_lat = 0.0, toc_lon = 0.0;
double cross_at_lat = 0.0, cross_at_lon = 0.0, cross_at_elev = 0.0;

// The profile planning arrives with the per-tick guidance; until then a route has no planned
// climb or descent points and the crossing point stays where activation puts it.
void CalcVnavProfile(double, int32_t) {}
int32_t CalcTocPosition(int32_t) { return 0; }
void CalcTodPosition(int32_t) {}
void CalcBodAndCrossAlt() {}
void FindTocTodLegs() {}
