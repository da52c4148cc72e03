#include "fms/takeoff_speeds.h"

int32_t to_flaps = 18;

// The weight tables arrive with the speed references; until then the entered speeds stay.
void LookupTakeoffSpeeds(int32_t, int32_t) {}
