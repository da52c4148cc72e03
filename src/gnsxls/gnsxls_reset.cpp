/*
 * Restores the GNS-XLS's load-time state by delegating to resets kept with the screen and page
 * groups.
 */
#include "gnsxls/gnsxls_reset.h"

#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "gnsxls/gnsxls_vnav_pages.h"

void ResetGnsxlsState() {
    ResetGnsXlsScreen();
    ResetGnsXlsRoutePages();
    ResetGnsXlsProcedurePages();
    ResetGnsXlsVnavPages();
}
