// The vertical profile: cruise altitude, top of climb and descent, the VNAV crossing point.
#pragma once

#include <cstdint>

extern int32_t cruise_alt;                    // feet
extern int32_t init_cruise_alt;               // feet
extern int32_t toc, tod, init_toc, init_tod;  // flags: declared, initialised
extern double toc_lat, toc_lon;
extern double cross_at_lat, cross_at_lon, cross_at_elev;

void CalcVnavProfile(double cruise_altitude, int32_t mode);
// Mode 1 returns the leg index of the top of climb; mode 0 places it and returns 0.
int32_t CalcTocPosition(int32_t mode);
void CalcTodPosition(int32_t mode);
void CalcBodAndCrossAlt();
void FindTocTodLegs();
