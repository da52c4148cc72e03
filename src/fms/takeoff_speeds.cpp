#include "fms/takeoff_speeds.h"

int32_t to_flaps = 18;

// The weight tables arrive with the speed references; until then the entered speeds stay.
void LookupTakeoffSpeeds(int32_t, int32_t) {}
// Until the weight tables land there is no takeoff rate: 0.
int32_t LogTakeoffData() { return 0; }
