#include "navdb/airways.h"

int32_t airway_entry_index = 0, airway_exit_index = 0;

// The airway reader arrives with the airway data; until then nothing is inserted.
void InsertAirwayLegs() {}
