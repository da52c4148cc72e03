// Waypoint sequencing and leg steering: when the TO point of the active route is passed, the
// geometry of the leg being flown, and the heading LNAV commands to the simulator's autopilot.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"
#include "navdb/flight_plan.h"

extern double wpt_dist;      // NM to the TO point; -1 marks it passed (forces sequencing)
extern double act_wpt_brg;   // magnetic bearing to the TO point
extern double act_leg_crs;   // magnetic course of the leg, FROM to TO
extern double act_leg_len;   // NM, FROM to TO
extern double next_leg_crs;  // magnetic course from the TO point to the leg after it
extern double passage_dist;  // NM within which the TO point counts as passed
extern const double passage_lead_secs;
extern double lnav_cmd_hdg;            // LNAV heading commanded, degrees magnetic
extern double lnav_sent_hdg;           // and last sent to the autopilot (999 before the first)
extern double to_wpt_lat, to_wpt_lon;  // the TO leg after the last sequencing

// The waypoint last sequenced, for the progress page.
extern FixedText<11> passed_wpt_ident;
extern double passed_wpt_alt;
extern FixedText<7> passed_wpt_time;  // "hhmmZ"
extern double passed_wpt_fuel;

// Steering outputs: sides are 1 or 2 as CalcActiveLegSteering states them.
extern int32_t trk_angle_side;
extern double trk_angle_err;
extern int32_t xtk_side;
// The letter a crew reads for a cross-track side: side 1 is the aircraft right of the leg.
inline const char* XtkSideLetter(int32_t side) { return side == 1 ? "R" : "L"; }
extern double xtk_dist;  // NM; -99 while there is no active leg
extern int32_t hdg_turn_side;
extern double hdg_err;

// Set when the behind test drops a waypoint in cruise; the TOD test then accepts a near TOD.
extern int32_t cruise_overfly_flag;

// The airport nearest to the present position, "------" until one is found.
extern FixedText<7> ref_airport;

// Leg geometry of the active leg. Mode 0 for the guidance, 7 for the map displays (which allow a
// larger cross-track distance). With no active leg only xtk_dist is written (-99).
void CalcActiveLegSteering(int32_t& trk_angle_side_out, double& trk_angle_err_out,
                           int32_t& xtk_side_out, double& xtk_dist_out, int32_t& hdg_turn_side_out,
                           double& hdg_err_out, int32_t mode);
// 1 when the aircraft has passed the line through the TO point square to the leg (within 22 NM
// either side of the TO point), else 0.
int32_t CalcLegOffsetPoints();
// Puts the ident of the nearest airport of the navigation database into ref_airport; 1 when one
// was found.
int32_t FindNearestAirport();

// The active leg's course and length from its FROM to its TO point. The passage tests of every
// tick measure against it, so a route just made active must not leave the course of the leg
// flown before it (the guidance runs refresh it only a few times a second).
void MeasureActiveLegCourse();
// The active leg's FROM: the leg before it, or, where that is a gap (no position), the present
// position, as a leg direct from there starts.
void TakeFromOfLegBefore(const FlightPlanLeg& from);

// NM before leg i of the active route at which sequencing will pass it at the present ground
// speed: the lead, and the allowance for the turn onto the leg after it (none after the last).
double LegPassageDistance(int32_t i);

// The steps the per-tick avionics update runs: the passage tests of every tick, and the
// sequencing and steering of a guidance run.
void UpdateWaypointPassage();
void SequenceAndSteerActiveLeg();

void ResetWaypointSequencing();

// The magnetic value of a true course, in 0.5..360.5 so that north reads 360.
double MagneticFromTrue(double true_course);
// The smaller angle between two courses, 0..180.
double CourseAngle(double a, double b);
// 1 when course b lies clockwise of course a (by more than 0 and at most 180 degrees).
bool IsClockwise(double a, double b);

// Takeoff and landing record, held in `takeoff_state`; zulu times "hh:mm" below.
enum TakeoffState : int32_t {
    kBeforeTakeoff = 0,  // not yet taken off
    kAirborne = 1,       // taken off: the roll passed 80 kt
    kLanded = 2,         // landed and slowed below 50 kt
};
extern int32_t takeoff_state;  // a TakeoffState
extern FixedText<7> takeoff_time, land_time, flight_time;
