// Tracking of the vertical profile in flight: along-route distances to the TOC, TOD, bottom of
// descent and destination, the VNAV crossing point, the TOC and TOD declared reached, step-descent
// re-planning, and the autopilot altitude and speed events that go with them.
#pragma once

#include <cstdint>

extern double dist_to_dest;                    // along-route NM to the destination
extern double dest_brg;                        // true bearing to the destination
extern double dist_to_toc;                     // along-route NM to the TOC (while climbing)
extern double dist_to_tod;                     // along-route NM to the TOD (after the TOC)
extern double dist_to_bod;                     // along-route NM to leg bod_pos (in the descent)
extern double dist_from_tod_to_bod;            // NM from the descent start to leg bod_pos
extern double desc_start_lat, desc_start_lon;  // start of the current descent segment
extern double desc_flown_dist;                 // NM flown since the descent start
extern double vnav_path_alt;                   // planned altitude at the present position, feet
extern double cross_at_nm;                     // NM to the crossing point
extern int32_t spd_restr_leg_armed;  // the TO leg's descent speed restriction was acted on
extern double desc_spd_rest_sent;    // 1.0 once DescSpdRest has been sent
// l_cross_at_range: the VNAV target speed's (fms/vnav_commands.h).
// The GNLU VNAV page's sub-pages, the values of `gnlu_vnav_subpage`, in their PREV/NEXT PAGE
// order; the flight's phase picks one when the page opens.
enum GnluVnavSubpage : int32_t {
    kGnluVnavClimbSubpage = 1,    // CLB: the climb
    kGnluVnavCruiseSubpage = 2,   // CRZ: the cruise
    kGnluVnavDescentSubpage = 3,  // PATH DES: the descent
};
extern int32_t gnlu_vnav_subpage;  // a GnluVnavSubpage
// The sub-page of the flight's phase (climb, cruise past the top of climb, descent past the top
// of descent); any other combination of the flags keeps the sub-page shown last.
void ShowVnavSubpageOfPhase();

// A descent segment no longer than this (NM) has no slope: the path altitude is not worked out
// over it (the descent starting on the bottom-of-descent leg, or a rounding remainder of one).
inline constexpr double kShortestDescentSegment = 0.01;
// The one rule of vnav_path_alt's two writers (the tracking here, the EHSI's path scale): a path
// altitude exists only on a descent segment longer than kShortestDescentSegment, where the slope
// means something (check before dividing by the segment), and only a finite one is stored.
bool DescentPathHasSlope();
// False, with vnav_path_alt unchanged, where the rule refuses the value.
bool StoreVnavPathAlt(double path);

// NM to the point where VNAV aims to cross at cross_at_elev. In the descent, short of a
// restriction before the destination, that is where sequencing will pass the fix (its passage
// distance before it): once passed, VNAV aims at the next one, and a fix aimed at itself was
// passed high by what the last miles would have lost. cross_at_nm elsewhere.
double CrossAtAimNm();
// The altitude VNAV aims to be at there: cross_at_elev, or lower where the restriction is "at or
// below" and the next one would otherwise need more than the descent rate allows.
double CrossAtAimAlt();
// After an "at" restriction is passed (sequencing passes it short of the fix), its altitude until
// the aircraft is abeam the fix; 0 once it is, or when the fix passed had none.
double PassedAtAltitudeHeld();
// While the hold at the active fix is flown (not yet left), an "at" or "at or above" altitude of
// that fix is the one to hold: the next restriction is for after the hold.
bool HoldKeepsFixAltitude();

void CalcBodAndCrossAlt();
// The steps the avionics update and the sequencing run: at waypoint passage, for the leg being
// sequenced, and on every guidance run after the steering.
void VnavPassageStep();
void VnavLegPassedBookkeeping();
void VnavTrackingStep();
void ResetVnavTracking();
