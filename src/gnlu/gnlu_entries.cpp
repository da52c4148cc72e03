/*
 * Gives the header's two extern entries their storage; landing flaps start at 33.
 */
#include "gnlu/gnlu_entries.h"

FixedText<24> fms_fltno;
int32_t ldg_flaps = 33;
