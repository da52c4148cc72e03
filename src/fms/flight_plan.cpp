#include "fms/flight_plan.h"

FlightPlanLeg FlightPlan[kFlightPlanCapacity + 1];
FlightPlanLeg ModFlightPlan[kFlightPlanCapacity + 1];
int32_t fpln_last = -1;
int32_t mod_fpln_last = -1;
