// The fix of the GNLU's REF NAV DATA page; the waypoint lookup also puts the second place of a
// two-bearing entry here.
// Written by navdb (the waypoint look-up).
#pragma once

#include "frame/fixed_text.h"
#include "navdb/nav_records.h"

extern NavIdent ref_nav_ident;
extern double ref_nav_lat;
extern double ref_nav_lon;
extern FixedText<kNavKindLength> ref_nav_kind;
extern FixedText<kNavInfoLength> ref_nav_freq;
extern FixedText<kNavAptInfoLength> ref_nav_elev;
