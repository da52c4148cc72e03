#include "fms/vnav_commands.h"

int32_t vnav_set_spd_flag = 0;
double vnav_last_set_spd = 0.0;
int32_t FCSRA = 0;

// The vertical-speed command and the target speed are not built yet; the avionics update already
// calls them in their places.
void vnav_info() {}
void set_vnav_spd() {}
