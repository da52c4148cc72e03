#include "fms/autoland.h"

// Not built yet; the avionics update already calls it in its place.
void Autoland() {}
