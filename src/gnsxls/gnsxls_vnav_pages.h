// The GNS-XLS vertical-navigation pages: VNAV (the profile summed up, then the route's legs with
// their altitudes and the top-of-climb and top-of-descent marks) and VNAV DATA (cruise altitude,
// transition level, flight-path angle).
#pragma once

#include <cstdint>

// VNAV: the descent rate last worked out for "@ #TOD" (ft/min) and the leg whose altitude row was
// armed last on the list sub-pages.
extern double gnsxls_tod_fpm;
extern int32_t gnsxls_vnav_sel_leg;
// VNAV DATA: the flight-path angle the pilot entered, degrees (0.1 to 6.0 once entered).
extern double gnsxls_default_fpa;

// Every global above back to its value at load.
void ResetGnsXlsVnavPages();
