// The airspeed trend that the EADI computes as it draws: (newest - oldest) / 14 of its last 16
// smoothed airspeed samples, kt per sample, positive when the speed rises.
#pragma once

extern double ias_trend;
