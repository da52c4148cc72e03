#include "fms/avionics_update.h"

int32_t global_flash_2_ctr = 0;

double alt = 0.0;
double gsp = 0.0;
double ias = 0.0;
double hdg = 0.0;
double lat = 0.0;
double lon = 0.0;
double RA = 0.0;
double mag_var = 0.0;
double ap_master = 0.0;

// Sequencing, guidance and the caches arrive with the flight-plan logic.
void UpdateAvionics() {}
