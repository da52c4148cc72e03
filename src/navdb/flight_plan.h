// The flight plans: the leg record, the active, modifiable and preview plans with their index
// globals, the direct-to fix, the active-waypoint record, the route state, the ROUTE page rows and
// the bulk operations on them.
//
// Every plan holds legs 0..200; leg 0 is the origin, the last leg the destination, and an empty
// plan has the last index -1. Every access to a leg goes through the plan's checked accessor, and
// every shift of legs within a plan goes through MovePlanLeg (fms/plan_edits.h), so that a leg's
// hold and the bottom-of-descent index travel with it.
//
// The storage lives with the navigation data because the airport and runway loads write the
// origin and destination legs; navdb, fms, the panels and the cockpit write it.
#pragma once

#include <cstdint>
#include <optional>

#include "frame/fixed_text.h"

// Field lengths. Idents hold every navigation-data ident and the placeholders; the airway field
// holds a whole GNLU scratchpad (the "THEN" placeholder keeps the typed airway in it).
using LegIdent = FixedText<11>;
using LegType = FixedText<4>;
using LegAirway = FixedText<24>;
using LegProc = FixedText<11>;
using LegRunway = FixedText<7>;
using LegFixRole = FixedText<11>;
using LegTime = FixedText<7>;
using LegFreq = FixedText<7>;
// Texts of procedure and airport selections ("------" when unset).
using SelectionText = FixedText<24>;

// Sentinels of the route texts and values.
inline constexpr const char* kUnsetText = "------";
inline constexpr const char* kEndOfRouteIdent = "******";
inline constexpr const char* kDiscoIdent = "DISCO";
inline constexpr const char* kThenIdent = "THEN";
inline constexpr const char* kDirectIdent = "DIRECT";
inline constexpr const char* kThenLegType = "OAWY";  // the kind of a "THEN" placeholder
inline constexpr double kNoValue = -999.0;           // alt, ias: none; crs: cleared
inline constexpr double kCourseUnset = -1.0;         // crs written by the editors

struct FlightPlanLeg {
    LegIdent ident;
    double lat = 0.0;
    double lon = 0.0;
    LegType type;
    LegAirway airway;
    LegProc proc;
    LegRunway rwy;
    LegFixRole fix_role;
    LegTime time;
    double alt = 0.0;
    double ias = 0.0;
    double crs = 0.0;
    int32_t flyover = 0;
    int32_t restr = 0;
    int32_t alt_qual = 0;
    int32_t hold = 0;
    LegFreq freq;
    double mach = 0.0;
};

// Copies every field but `mach` (the vertical profile owns it) and `time` when asked.
void CopyLegFields(FlightPlanLeg& to, const FlightPlanLeg& from);
// The cleared pattern: empty texts, zero position, alt/ias/crs -999, integers 0; `mach` stays.
void ClearLeg(FlightPlanLeg& leg, const char* ident);
// A new placeholder leg: empty texts, zero position, alt/ias -999, crs -1, integers 0.
void MakePlaceholderLeg(FlightPlanLeg& leg, const char* ident);

inline constexpr int32_t kPlanLegCount = 201;  // legs 0..200
inline constexpr int32_t kPlanMaxIndex = kPlanLegCount - 1;
inline constexpr int32_t kFlightPlanCapacity = kPlanMaxIndex;  // legs 1..200 after the origin
inline constexpr int32_t kNoActiveLeg = 999;                   // stpos: no active leg
inline constexpr int32_t kDirectToFixLeg = 211;  // stpos: direct to the lone fix DirectToFix
inline constexpr int32_t kNoPlanLeg = -1;        // stpos: no plan, a new one begun from the list

// One plan buffer. Indices outside 0..200 never reach the array: reads give a cleared leg, writes
// go to a scratch leg, and both are counted in `plan_index_faults` (always 0 in a sound module).
class FlightPlanBuffer {
public:
    FlightPlanLeg& operator[](int32_t i) {
        if (i >= 0 && i < kPlanLegCount) return legs_[i];
        return Fault();
    }
    const FlightPlanLeg& operator[](int32_t i) const {
        if (i >= 0 && i < kPlanLegCount) return legs_[i];
        return Fault();
    }
    static bool IsIndex(int32_t i) { return i >= 0 && i < kPlanLegCount; }
    // Every leg slot, for whole-buffer resets.
    FlightPlanLeg* begin() { return legs_; }
    FlightPlanLeg* end() { return legs_ + kPlanLegCount; }

private:
    static FlightPlanLeg& Fault();
    FlightPlanLeg legs_[kPlanLegCount];
};

extern int32_t plan_index_faults;

extern FlightPlanBuffer FlightPlan;
extern FlightPlanBuffer ModFlightPlan;
extern FlightPlanBuffer PreviewFlightPlan;
extern int32_t fpln_last;
extern int32_t mod_fpln_last;
extern int32_t preview_fpln_last;
extern const int32_t fpln_capacity;      // 200
extern const int32_t mod_fpln_capacity;  // 200

extern int32_t stpos;            // TO leg of FlightPlan (0: the origin), or one of the three above
extern int32_t mod_stpos;        // TO leg of ModFlightPlan, or the row a GNS-XLS list selects
extern int32_t bod_pos;          // bottom-of-descent leg of FlightPlan
extern int32_t mod_bod_pos;      // and of ModFlightPlan
extern int32_t mod_saved_stpos;  // stpos when the state stepped from 3 to 4

struct DirectToFixRecord {
    LegIdent ident;
    double lat = 0.0;
    double lon = 0.0;
};
extern DirectToFixRecord DirectToFix;
// The start of a direct-to built on the NAVIGATION page (the overlay leg 210 beside the lone fix
// 211): a chosen fix, or "DIRECT" at the present position; an empty ident when none.
inline constexpr int32_t kDirectStartLeg = 210;
extern DirectToFixRecord DirectStartFix;

// A point of the active leg: a leg of FlightPlan (`leg` its index) or the direct-to fix (`leg` -1).
struct RoutePoint {
    LegIdent ident;
    double lat = 0.0;
    double lon = 0.0;
    int32_t leg = -1;
};
// Whether stpos names a leg of FlightPlan (1..fpln_last).
bool StposIsLeg();
// A route discontinuity or an airway still being entered: a leg with no position of its own.
bool IsPlaceholderLeg(const FlightPlanLeg& leg);
// Two positions, degrees, of one place: within half a unit of the fifth decimal, the precision
// route files keep (panel states keep six). A fix read back from one is the fix the navigation
// data and the procedures give.
bool SamePlace(double lat_a, double lon_a, double lat_b, double lon_b);

// A place on the earth, degrees.
struct LegPosition {
    double lat = 0.0;
    double lon = 0.0;
};
// Where a leg lies: none for a placeholder, whose stored 0/0 is no place. Whatever measures to,
// from or along a leg reads its position here.
std::optional<LegPosition> PositionOf(const FlightPlanLeg& leg);
// The leg a walk along the route measures leg i from: the leg before it, or across a gap the
// last leg before the gap that has a position (the leg after a gap is flown from the fix before
// it). -1 when no leg before i has one.
int32_t LegFlownFrom(const FlightPlanBuffer& plan, int32_t i);
// The first leg from i to `last` that has a position: the fix a gap leads on to. -1 when none.
int32_t NextPositionedLeg(const FlightPlanBuffer& plan, int32_t i, int32_t last);
// A leg read back from a file under a placeholder's ident made a placeholder again: no position,
// and its own kind ("OAWY" for "THEN", none for "DISCO"), whatever kind and place the file gave
// it (route files carry it as a "WPT" at 0 N 0 E, which older readers take).
void RestorePlaceholderLeg(FlightPlanLeg& leg);
// The TO point of the active leg: leg stpos, or DirectToFix while stpos is 211. False when there
// is no active leg (999, -1, 0 or past the plan's end), leaving `to` alone.
bool ActiveToPoint(RoutePoint& to);
// The FROM leg of the active leg: leg stpos - 1 while stpos names a leg. False otherwise (no
// active leg, or a direct-to to the lone fix, whose FROM point is the one in ActWpt).
bool ActiveFromPoint(RoutePoint& from);
// The first leg of a loop that runs "from the active leg to the end": stpos while it names a leg,
// otherwise -1 (no such loop runs).
int32_t ActiveLoopStart();

// Which plan an operation works on, with the indices that follow its legs.
enum class PlanId { Active, Mod, Preview };
FlightPlanBuffer& PlanLegs(PlanId plan);
int32_t& PlanLast(PlanId plan);

// Whether a plan ends at a fix rather than at its destination slot (an airport, or the empty leg
// that waits for one): a destination entered then goes after that fix, and the legs pages list it.
bool PlanEndsAtFix(const FlightPlanBuffer& legs, int32_t last);

// The "******" row after the last leg: written into leg last + 1 only while that leg exists
// (last below 200); a full plan shows the end row without storing it.
void MarkPlanEnd(PlanId plan);
// The ident of a row of a plan listing: the leg's ident for 0..last, "******" for last + 1.
const char* PlanRowIdent(PlanId plan, int32_t row);

// The route state, held in `fms_fpln_active`. Panel states and peers store the numbers, so the
// values stay; the order matters too (">= kRouteActive" is "a route is in use").
enum RouteState : int32_t {
    kRouteNone = 0,        // no route
    kRouteEntering = 1,    // a route is being entered
    kRouteComplete = 2,    // complete, awaiting activation (EXEC lit)
    kRouteActive = 3,      // active
    kRouteModPending = 4,  // active, with a modification pending (EXEC lit)
};
extern int32_t fms_fpln_active;  // a RouteState

struct ActiveWaypoint {
    LegIdent FrId;
    double fr_lat = 0.0;
    double fr_lon = 0.0;
    LegIdent ToId;
    double to_lat = 0.0;
    double to_lon = 0.0;
    double crs = 0.0;
    int32_t steer_mode = 0;
    double vector_hdg = 0.0;
};
extern ActiveWaypoint ActWpt[3];

struct RouteViaToRow {
    LegIdent to;
    LegAirway via;
    LegProc proc;
    int32_t leg = 0;  // the index in ModFlightPlan of the row's last leg (its TO fix)
};
inline constexpr int32_t kRouteRowCount = 201;
extern RouteViaToRow RouteViaToRows[kRouteRowCount];
extern int32_t route_row_count;
RouteViaToRow& RouteRow(int32_t r);  // checked: rows 0..200

// Procedure and airport selections of the active route and the pending ones of ModFlightPlan.
extern SelectionText SidId, SidTransId, DepAptRwyId, DepAptId, StarId, StarTransId, arr_rwy_ident,
    DestAptId, ApprTypeId, ApprTransId;
extern SelectionText TmpSidId, TmpSidTransId, TmpStarId, TmpStarTransId, TmpArrRwyId, TmpApprTypeId,
    TmpApprTransId, TmpDepAptRwyId, origin_ident, dest_ident;

void BuildRouteViaToList();
// Empties the ROUTE page rows the last listing filled.
void EmptyRouteRows();
void ClearModFlightPlan();
// Puts the plans and their globals back to their state at load (tests, a fresh panel).
void ResetFlightPlans();
