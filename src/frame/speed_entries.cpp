#include "frame/speed_entries.h"

// The configured speeds of the settings file, until the pilot or the file changes them.
int32_t climb_ias = 240;
int32_t cruise_ias = 260;
int32_t descent_ias = 220;
double climb_mach = 0.62;
double cruise_mach = 0.70;
double descent_mach = 0.60;

int32_t v1 = 0;
int32_t vr = 0;
int32_t v2 = 0;
int32_t vref = 0;
int32_t cost_index = -1;

void ResetSpeedEntries() {
    v1 = vr = v2 = vref = 0;
    cost_index = -1;
}

double EstimateTas(double ias, double altitude) { return ias + ias * 0.019 * altitude / 1000.0; }
