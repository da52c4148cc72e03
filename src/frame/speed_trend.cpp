/*
 * The one definition of the shared airspeed trend, zero until first written.
 */
#include "frame/speed_trend.h"

double ias_trend = 0.0;
