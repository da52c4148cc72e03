#include "gnsxls/gnsxls_reset.h"

#include "gnsxls/gnsxls_screen.h"

void ResetGnsxlsState() { ResetGnsXlsScreen(); }
