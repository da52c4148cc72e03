// The airspeed trend that the EADI computes as it draws: (newest - oldest) / 14 of its last 16
// smoothed airspeed samples, kt per sample, positive when the speed rises.
// Written by displays (the EADI, as it draws); read by fms, so it lives below both.
#pragma once

extern double ias_trend;
