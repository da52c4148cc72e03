/*
 * Gives the one shared fix its storage, with its position at zero.
 */
#include "navdb/ref_nav_fix.h"

NavIdent ref_nav_ident;
double ref_nav_lat = 0.0;
double ref_nav_lon = 0.0;
FixedText<kNavKindLength> ref_nav_kind;
FixedText<kNavInfoLength> ref_nav_freq;
FixedText<kNavAptInfoLength> ref_nav_elev;
