#include "fms/fms_reset.h"

#include "fms/autoflight_state.h"
#include "fms/autoland.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/calendar_date.h"
#include "fms/flight_data_log.h"
#include "fms/fuel_figures.h"
#include "fms/gps_uplink.h"
#include "fms/holds.h"
#include "fms/route_files.h"
#include "fms/route_state.h"
#include "fms/stored_routes.h"
#include "fms/takeoff_speeds.h"
#include "fms/turn_knob_pitch_wheel.h"
#include "fms/vnav_commands.h"

// Not reset: the readers' scratch plan (filled whole before each use) and the leg-length cache
// (each length is kept with the positions it was measured between).
void ResetFmsState() {
    // Also the waypoint sequencing, the vertical profile and the VNAV tracking.
    ResetAvionicsUpdate();
    EMER_AC = 0;
    trp_state = 0;
    trp_n1_ref = 0.0;
    ResetAutoflightState();
    ResetAutoland();
    ResetAutothrottle();
    ResetCalendarDate();
    ResetFlightDataLog();
    ResetRouteUplink();
    ResetHolds();
    ResetRouteState();
    ResetTurnKnobPitchWheel();
    ResetVnavCommands();
    ResetStoredRoutes();
    resv_fuel = 0.0;
    route_cruise_alt = 0;
    route_fuel = route_resv_fuel = 0.0;
    loaded_route_pending = 0;
    ForgetRefusedRouteFiles();
    ResetSpeedTables();
}
