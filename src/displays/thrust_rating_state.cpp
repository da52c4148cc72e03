/*
 * Holds the N1 reference, zero until a rating is first stored.
 */
#include "displays/thrust_rating_state.h"

double trp_n1_ref = 0.0;
