#include "fms/vnav_tracking.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/holds.h"
#include "fms/key_event_values.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/waypoint_sequencing.h"
#include "frame/control_state.h"
#include "frame/gnlu_state.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

double dist_to_dest = 0.0;
double dest_brg = 0.0;
double dist_to_toc = 0.0;
double dist_to_tod = 0.0;
double dist_to_bod = 0.0;
double dist_from_tod_to_bod = 0.0;
double desc_start_lat = 0.0, desc_start_lon = 0.0;
double desc_flown_dist = 0.0;
double vnav_path_alt = 0.0;
double cross_at_nm = 0.0;
int32_t spd_restr_leg_armed = 0;
double desc_spd_rest_sent = 0.0;
int32_t gnlu_vnav_subpage = kGnluVnavClimbSubpage;

namespace {
// The "at" altitude of the fix last passed, kept until the aircraft is abeam it; 0 none.
double passed_at_alt = 0.0;
}  // namespace

namespace {
constexpr double kTodReachedDist = 1.5;            // NM
constexpr double kTodAfterOverflyDist = 10.0;      // NM
constexpr double kSpeedRestrictionLegDist = 35.0;  // NM
constexpr double kShortestAimDist = 0.05;          // NM
// A leg's alt_qual: its altitude is to be crossed at, at or above, at or below.
constexpr int32_t kAltAt = 0, kAltAtOrAbove = 1, kAltAtOrBelow = 2;
// Looking ahead for a lower crossing: how many restrictions, and the rate (ft/min) planned between
// them, short of the descent-rate limit to leave room for the speed gained on the way down.
constexpr int32_t kChainedRestrictions = 4;
constexpr double kChainPlanRate = 2500.0;

bool AltRestricted(const FlightPlanLeg& leg) { return leg.restr == 1 || leg.restr == 3; }

double Distance(double lat1, double lon1, double lat2, double lon2) {
    return CalcDistance(lat1, lon1, lat2, lon2);
}

// A gap in the route (a discontinuity, or an airway still being entered): no position.
bool IsDisco(const FlightPlanLeg& leg) {
    return (leg.ident.text[0] == 'D' || leg.ident.text[0] == 'T') && IsPlaceholderLeg(leg);
}

// The distances between the active route's points that the walks below add up on every guidance
// run, while the points themselves change only with an edit, a sequencing step or a new profile.
// Each figure is kept with the points it was measured between, and every walk starts by comparing
// the legs (position bits, DISCO mark) and the TOC, the TOD and the descent start with their
// copies: what changed is measured again when next asked for, however it was changed. A kept
// figure is the very number a fresh measurement gives, so the walks' sums come out the same to the
// last bit. Only the aircraft's own distances are measured every time.
class RouteDistances {
public:
    // Compares legs 0..last and the profile's points with the copies.
    void Refresh(int32_t last) {
        refreshed_last_ = last < kPlanMaxIndex ? last : kPlanMaxIndex;
        bool moved = false;
        for (int32_t i = 0; i <= refreshed_last_; ++i) {
            const FlightPlanLeg& leg = FlightPlan[i];
            const Point p = Bits(leg.lat, leg.lon);
            disco_[i] = IsDisco(leg);
            if (known_[i] && p == legs_[i]) continue;
            legs_[i] = p;
            known_[i] = true;
            has_[i] = 0;
            if (i > 0) has_[i - 1] &= static_cast<uint8_t>(~kHasBack);
            if (i < kPlanMaxIndex) has_[i + 1] &= static_cast<uint8_t>(~kHasLength);
            moved = true;
        }
        // Figures across a DISCO are rare: any moved leg drops them all.
        if (moved) Drop(kHasSkip);
        if (Renew(toc_, toc_lat, toc_lon)) Drop(kHasToc);
        if (Renew(tod_, tod_lat, tod_lon)) Drop(kHasTod);
        if (Renew(descent_, desc_start_lat, desc_start_lon)) Drop(kHasDescent);
    }
    bool Disco(int32_t i) const { return Kept(i) ? disco_[i] : IsDisco(FlightPlan[i]); }
    // From the leg that leg i is flown from (leg i - 1, or the fix before a gap) to leg i; none
    // for a gap.
    double Length(int32_t i) {
        if (Disco(i)) return 0.0;
        if (i >= 1 && Disco(i - 1)) {
            const int32_t from = LegFlownFrom(FlightPlan, i);
            return from < 0 ? 0.0 : Between(from, i);
        }
        if (!Kept(i) || i < 1) return Measure(i - 1, i);
        if (!(has_[i] & kHasLength)) {
            length_[i] = Measure(i - 1, i);
            has_[i] |= kHasLength;
        }
        return length_[i];
    }
    // From leg `from` to leg i, `from` before i.
    double Between(int32_t from, int32_t i) {
        if (from == i - 1) return Length(i);
        if (!Kept(i) || !Kept(from)) return Measure(from, i);
        if (!(has_[i] & kHasSkip) || skip_from_[i] != from) {
            skip_[i] = Measure(from, i);
            skip_from_[i] = from;
            has_[i] |= kHasSkip;
        }
        return skip_[i];
    }
    // From leg `from` back to leg i, `from` after i.
    double BackFrom(int32_t from, int32_t i) { return from == i + 1 ? Back(i) : Measure(from, i); }
    // From leg i + 1 back to leg i.
    double Back(int32_t i) {
        if (!Kept(i) || !Kept(i + 1)) return Measure(i + 1, i);
        if (!(has_[i] & kHasBack)) {
            back_[i] = Measure(i + 1, i);
            has_[i] |= kHasBack;
        }
        return back_[i];
    }
    // From leg i to the TOC, the TOD and the descent start.
    double ToToc(int32_t i) { return Towards(i, kHasToc, to_toc_, toc_lat, toc_lon); }
    double ToTod(int32_t i) { return Towards(i, kHasTod, to_tod_, tod_lat, tod_lon); }
    double ToDescentStart(int32_t i) {
        return Towards(i, kHasDescent, to_descent_, desc_start_lat, desc_start_lon);
    }
    void Clear() { *this = RouteDistances(); }

private:
    struct Point {
        uint64_t lat = 0, lon = 0;
        bool operator==(const Point&) const = default;
    };
    static constexpr uint8_t kHasLength = 1, kHasSkip = 2, kHasBack = 4, kHasToc = 8, kHasTod = 16,
                             kHasDescent = 32;

    static Point Bits(double lat, double lon) {
        return {std::bit_cast<uint64_t>(lat), std::bit_cast<uint64_t>(lon)};
    }
    static bool Renew(Point& copy, double lat, double lon) {
        const Point p = Bits(lat, lon);
        if (p == copy) return false;
        copy = p;
        return true;
    }
    static double Measure(int32_t from, int32_t to) {
        return Distance(FlightPlan[from].lat, FlightPlan[from].lon, FlightPlan[to].lat,
                        FlightPlan[to].lon);
    }
    bool Kept(int32_t i) const { return i >= 0 && i <= refreshed_last_; }
    void Drop(uint8_t bit) {
        for (uint8_t& h : has_) h &= static_cast<uint8_t>(~bit);
    }
    double Towards(int32_t i, uint8_t bit, double* kept, double lat, double lon) {
        if (!Kept(i)) return Distance(FlightPlan[i].lat, FlightPlan[i].lon, lat, lon);
        if (!(has_[i] & bit)) {
            kept[i] = Distance(FlightPlan[i].lat, FlightPlan[i].lon, lat, lon);
            has_[i] |= bit;
        }
        return kept[i];
    }

    int32_t refreshed_last_ = -1;
    Point legs_[kPlanLegCount];
    bool known_[kPlanLegCount] = {};
    bool disco_[kPlanLegCount] = {};
    uint8_t has_[kPlanLegCount] = {};
    int32_t skip_from_[kPlanLegCount] = {};
    double length_[kPlanLegCount] = {};
    double skip_[kPlanLegCount] = {};
    double back_[kPlanLegCount] = {};
    double to_toc_[kPlanLegCount] = {};
    double to_tod_[kPlanLegCount] = {};
    double to_descent_[kPlanLegCount] = {};
    Point toc_, tod_, descent_;
};
RouteDistances route_distances;

// The aircraft's distance to a point, measured at most once a walk.
class FromAircraft {
public:
    FromAircraft(const double& point_lat, const double& point_lon)
        : lat_(point_lat), lon_(point_lon) {}
    double operator()() {
        if (!known_) {
            value_ = Distance(lat, lon, lat_, lon_);
            known_ = true;
        }
        return value_;
    }

private:
    const double& lat_;
    const double& lon_;
    double value_ = 0.0;
    bool known_ = false;
};

bool StposIsPlanLeg() { return stpos >= 1 && stpos <= fpln_last; }

// The TO leg's restriction kind (the direct-to fix has none).
int32_t ToLegRestriction() { return StposIsPlanLeg() ? FlightPlan[stpos].restr : 0; }

void CrossAtLeg(int32_t i) {
    cross_at_lat = FlightPlan[i].lat;
    cross_at_lon = FlightPlan[i].lon;
    cross_at_elev = FlightPlan[i].alt;
}

void DescentStartAtTod() {
    desc_start_lat = tod_lat;
    desc_start_lon = tod_lon;
}

// Along-route NM from leg `from` back to the descent start: whole legs until the descent start
// lies within one, plus the part of that leg.
double DistBackToDescentStart(int32_t from) {
    double sum = 0.0;
    for (int32_t i = from; i >= 1 && i <= fpln_last; --i) {
        if (route_distances.Disco(i)) continue;
        const double len = route_distances.Length(i);
        const double d = route_distances.ToDescentStart(i);
        if (d <= len) return sum + d;
        sum += len;
    }
    return sum;
}

// Along-route NM from the present position back to the descent start.
// Across a gap the walk goes on from the fix before it.
double DistFlownSinceDescentStart() {
    const int32_t first = LegFlownFrom(FlightPlan, stpos);
    if (first < 1) return 0.0;
    double step = Distance(lat, lon, FlightPlan[first].lat, FlightPlan[first].lon);
    double d = Distance(lat, lon, desc_start_lat, desc_start_lon);
    double sum = 0.0;
    for (int32_t i = first;;) {
        if (d <= step) return sum + d;
        sum += step;
        const int32_t before = LegFlownFrom(FlightPlan, i);
        if (before < 1) return sum;
        step = route_distances.BackFrom(i, before);
        d = route_distances.ToDescentStart(i);
        i = before;
    }
}

// NM from a point to leg stpos, then leg by leg to bod_pos; 0 when stpos lies beyond bod_pos.
double DistToBodFrom(double from_lat, double from_lon) {
    if (!StposIsPlanLeg() || stpos > bod_pos) return 0.0;
    double sum = Distance(from_lat, from_lon, FlightPlan[stpos].lat, FlightPlan[stpos].lon);
    // Also run outside the walk, after the legs were last compared: the route's own kept lengths.
    for (int32_t i = stpos + 1; i <= bod_pos && i <= fpln_last; ++i) sum += RouteLegLength(i);
    return sum;
}

void ShowResetMcp() { gnlu_scratchpad_msg = "RESET MCP"; }

// One step of the walk: from the previous point to leg i, what the two measures need of it.
struct WalkStep {
    int32_t i = 0;
    bool first = false;     // the first leg walked (a gap skipped), measured from the aircraft
    bool disco = false;     // a DISCO leg: no route distance
    bool same = false;      // both measures' previous points coincide
    bool need_toc = false;  // the TOC is still ahead and this leg counts towards it
    bool need_tod = false;
    double d = 0.0;                     // route distance from the previous point (none for a DISCO)
    double to_toc = 0.0, to_tod = 0.0;  // from the previous point to the TOC and the TOD
};

// One walk from the present position through the legs ahead serves two measures: the route
// distances and the legs that hold the TOC and the TOD. A gap has no position: both skip it, and
// the leg after it is measured from the fix before it.
class LegsAheadWalk {
public:
    explicit LegsAheadWalk(bool planned)
        : cross_nm(planned ? 0.0 : cross_at_nm),
          find_legs_(planned && stpos != kDirectToFixLeg),
          toc_set_(!find_legs_),
          tod_set_(!find_legs_) {
        if (find_legs_) toc_leg = tod_leg = fpln_last;
    }

    void Walk() {
        if (!StposIsPlanLeg()) return;
        for (int32_t i = stpos; i <= fpln_last; ++i) {
            const WalkStep s = Measure(i);
            if (s.disco) continue;
            AddToSums(s);
            if (!toc_set_ || !tod_set_) FindProfileLegs(s);
            Advance(s);
        }
    }

    double route_sum = 0.0;  // NM along the route to the destination
    bool walked = false;     // at least one leg was measured
    double toc_sum = 0.0, tod_sum = 0.0;
    double cross_nm;

private:
    WalkStep Measure(int32_t i) {
        const FlightPlanLeg& leg = FlightPlan[i];
        WalkStep s;
        s.i = i;
        s.first = p_leg_ < 0;
        s.disco = route_distances.Disco(i);
        s.same = p_lat_ == q_lat_ && p_lon_ == q_lon_;
        s.need_toc = toc == 0 && !toc_found_ && !s.disco;
        s.need_tod = toc == 1 && !tod_found_ && !s.disco;
        if (!s.disco) {
            s.d = p_leg_ < 0 ? Distance(p_lat_, p_lon_, leg.lat, leg.lon)
                             : route_distances.Between(p_leg_, i);
        }
        if (s.need_toc) s.to_toc = p_leg_ < 0 ? aircraft_to_toc_() : route_distances.ToToc(p_leg_);
        if (s.need_tod) s.to_tod = p_leg_ < 0 ? aircraft_to_tod_() : route_distances.ToTod(p_leg_);
        return s;
    }

    // The route distance, and the distances to the TOC or the TOD until the leg holding it.
    void AddToSums(const WalkStep& s) {
        route_sum += s.d;
        walked = true;
        if (s.need_toc) {
            if (s.d <= s.to_toc) {
                toc_sum += s.d;
                if (s.i == bod_pos) cross_nm = toc_sum;
            } else {
                toc_sum += s.to_toc;
                toc_found_ = true;
            }
        }
        if (s.need_tod) {
            if (s.d < s.to_tod) {
                tod_sum += s.d;
                if (s.i == bod_pos) cross_nm = tod_sum;
            } else {
                tod_sum += s.to_tod;
                tod_found_ = true;
            }
        }
    }

    // toc_leg and tod_leg: the first leg at least as long as the way from its start to the point.
    void FindProfileLegs(const WalkStep& s) {
        const FlightPlanLeg& leg = FlightPlan[s.i];
        const double step = s.same && !s.disco ? s.d
                            : s.first          ? Distance(q_lat_, q_lon_, leg.lat, leg.lon)
                                               : route_distances.Length(s.i);
        if (!toc_set_ && step >= FromLegStart(s, s.need_toc, s.to_toc, aircraft_to_toc_,
                                              &RouteDistances::ToToc)) {
            toc_leg = s.i;
            toc_set_ = true;
        }
        if (!tod_set_ && step >= FromLegStart(s, s.need_tod, s.to_tod, aircraft_to_tod_,
                                              &RouteDistances::ToTod)) {
            tod_leg = s.i;
            tod_set_ = true;
        }
    }

    // From the start of leg s.i to the TOC or the TOD: the route walk's figure where both walks
    // start from the same point and it measured one.
    static double FromLegStart(const WalkStep& s, bool measured, double measured_nm,
                               FromAircraft& from_aircraft,
                               double (RouteDistances::*from_leg)(int32_t)) {
        const int32_t before = LegFlownFrom(FlightPlan, s.i);
        return s.same && measured ? measured_nm
               : s.first          ? from_aircraft()
                                  : (route_distances.*from_leg)(before < 0 ? s.i - 1 : before);
    }

    void Advance(const WalkStep& s) {
        const FlightPlanLeg& leg = FlightPlan[s.i];
        if (!s.disco) {
            p_lat_ = leg.lat;
            p_lon_ = leg.lon;
            p_leg_ = s.i;
        }
        q_lat_ = leg.lat;
        q_lon_ = leg.lon;
    }

    const bool find_legs_;
    bool toc_set_, tod_set_;
    bool toc_found_ = false, tod_found_ = false;
    double p_lat_ = lat, p_lon_ = lon;  // the route walk's previous point
    double q_lat_ = lat, q_lon_ = lon;  // the TOC and TOD legs' previous point
    int32_t p_leg_ = -1;  // the route walk's previous point as a leg; -1: the aircraft
    FromAircraft aircraft_to_toc_{toc_lat, toc_lon}, aircraft_to_tod_{tod_lat, tod_lon};
};

// The distances measured back from the descent start, once the profile has one.
void MeasureDescentDistances() {
    if (init_toc == 1) {
        tod_dist_to_dest = DistBackToDescentStart(fpln_last);
        dist_from_tod_to_bod =
            bod_pos == fpln_last ? tod_dist_to_dest : DistBackToDescentStart(bod_pos);
    }
    if (init_tod == 1) {
        dist_to_bod = DistToBodFrom(lat, lon);
        if (init_toc != 1) dist_from_tod_to_bod = DistBackToDescentStart(bod_pos);
        if (StposIsPlanLeg()) desc_flown_dist = DistFlownSinceDescentStart();
    }
}

// Climbing: the crossing point is the TOC, or leg bod_pos where the walk reached it first.
void CrossAtInClimb() {
    if (cross_at_nm == 0.0) cross_at_nm = dist_to_toc;
}

// Cruising: the crossing point is the TOD; reaching it starts the descent, measured again.
void CrossAtInCruise() {
    cross_at_nm = dist_to_tod;
    if (dist_to_dest <= tod_dist_to_dest) {
        tod = 1;
        if (init_tod == 0 && init_cruise_alt == cruise_alt) {
            init_tod = 1;
            DescentStartAtTod();
        }
        CalcBodAndCrossAlt();
        cross_at_elev = FlightPlan[bod_pos].alt;
    }
}

// Descending: the crossing point is the bottom of descent, and the path altitude follows the slope.
void CrossAtInDescent() {
    cross_at_nm = dist_to_bod;
    // The path altitude needs a descent segment of some length: on one of none (the descent
    // starting on the bottom-of-descent leg, or a rounding remainder of it) the slope is
    // meaningless, and the path keeps its last value.
    if (DescentPathHasSlope()) {
        StoreVnavPathAlt(gnsxls_tod_alt -
                         (gnsxls_tod_alt - cross_at_elev) / dist_from_tod_to_bod * desc_flown_dist);
    } else if (!std::isfinite(vnav_path_alt)) {
        vnav_path_alt = cross_at_elev;
    }
}
}  // namespace

void CalcBodAndCrossAlt() {
    if (fpln_last < 1) return;
    route_distances.Refresh(fpln_last);
    const FlightPlanLeg& dest = FlightPlan[fpln_last];
    CalcDistCourse(lat, lon, dest.lat, dest.lon, dist_to_dest, dest_brg);

    // The distances to the TOC and TOD belong to a planned cruise level; without one they keep
    // their last values instead of piling up run after run.
    const bool planned = cruise_alt > 1000;
    if (planned) {
        tod_dist_to_dest = dist_from_tod_to_bod = dist_to_bod = 0.0;
        desc_flown_dist = 0.0;
    }
    LegsAheadWalk ahead(planned);
    ahead.Walk();
    if (ahead.walked) dist_to_dest = ahead.route_sum;
    if (planned) {
        dist_to_toc = ahead.toc_sum;
        dist_to_tod = ahead.tod_sum;
        cross_at_nm = ahead.cross_nm;
    }
    MeasureDescentDistances();

    if (!planned) return;
    if (toc == 0) {
        CrossAtInClimb();
    } else if (tod == 0) {
        CrossAtInCruise();
    } else {
        CrossAtInDescent();
    }
}

bool DescentPathHasSlope() { return dist_from_tod_to_bod > kShortestDescentSegment; }

bool StoreVnavPathAlt(double path) {
    if (!DescentPathHasSlope() || !std::isfinite(path)) return false;
    vnav_path_alt = path;
    return true;
}

namespace {
// The crossing point is a restriction ahead that sequencing will pass.
bool AimsAtRestriction() {
    return tod == 1 && StposIsPlanLeg() && bod_pos >= stpos && bod_pos < fpln_last;
}

// The next leg after k, before the destination, with an altitude to cross; -1 none.
int32_t NextRestriction(int32_t k) {
    for (int32_t i = k + 1; i < fpln_last; ++i) {
        if (AltRestricted(FlightPlan[i])) return i;
    }
    return -1;
}

// NM the aircraft flies from where sequencing passes leg k (its passage distance short of it, on
// the track that reaches it) to leg `to`: across the corner the turn cuts, then leg by leg.
double FromPassageOfLegTo(int32_t k, int32_t to) {
    const int32_t next = NextPositionedLeg(FlightPlan, k + 1, fpln_last);
    if (next < 0 || next > to) return 0.0;
    const FlightPlanLeg& fix = FlightPlan[k];
    double from_lat = 0.0, from_lon = 0.0;
    if (k == stpos) {
        from_lat = ActWpt[0].fr_lat;
        from_lon = ActWpt[0].fr_lon;
    } else if (const int32_t from = LegFlownFrom(FlightPlan, k); from >= 0) {
        from_lat = FlightPlan[from].lat;
        from_lon = FlightPlan[from].lon;
    } else {
        from_lat = fix.lat;
        from_lon = fix.lon;
    }
    double in_len = 0.0, in_crs = 0.0;
    CalcDistCourse(fix.lat, fix.lon, from_lat, from_lon, in_len, in_crs);
    double p_lat = fix.lat, p_lon = fix.lon;
    CalcPointAtCourseDist(fix.lat, fix.lon, in_crs, std::min(LegPassageDistance(k), in_len), p_lat,
                          p_lon);
    double nm = Distance(p_lat, p_lon, FlightPlan[next].lat, FlightPlan[next].lon);
    for (int32_t i = next + 1; i <= to; ++i) nm += RouteLegLength(i);
    return nm;
}

// The altitude to cross restriction k at so that those after it can be met: an "at or below"
// one is crossed lower where the next would need more than the planning rate from its altitude.
double CrossingAltitudeOf(int32_t k, int32_t depth) {
    const FlightPlanLeg& fix = FlightPlan[k];
    if (fix.alt_qual != kAltAtOrBelow || depth >= kChainedRestrictions) return fix.alt;
    const int32_t k2 = NextRestriction(k);
    if (k2 < 0) return fix.alt;
    const double next_alt = CrossingAltitudeOf(k2, depth + 1);
    const double nm = FromPassageOfLegTo(k, k2) - LegPassageDistance(k2);
    const double minutes = gsp > 0.0 ? std::max(nm, 0.0) / (gsp / 60.0) : 0.0;
    // In whole hundreds, down: the autopilot's altitude would otherwise follow every change of
    // the ground speed by a few feet.
    return std::min(fix.alt, std::floor((next_alt + kChainPlanRate * minutes) / 100.0) * 100.0);
}
}  // namespace

double CrossAtAimNm() {
    if (!AimsAtRestriction() || !(cross_at_nm > 0.0)) return cross_at_nm;
    // Already inside the passage distance, yet not passed: the crossing is due now.
    return std::max(cross_at_nm - LegPassageDistance(bod_pos), kShortestAimDist);
}

double PassedAtAltitudeHeld() {
    if (passed_at_alt > 0.0 && StposIsPlanLeg() && wpt_dist > act_leg_len) return passed_at_alt;
    passed_at_alt = 0.0;
    return 0.0;
}

double CrossAtAimAlt() {
    if (!AimsAtRestriction() || FlightPlan[bod_pos].alt != cross_at_elev) return cross_at_elev;
    return CrossingAltitudeOf(bod_pos, 0);
}

bool HoldKeepsFixAltitude() {
    if (!StposIsPlanLeg() || hold_state == kHoldStateDeleted) return false;
    const int32_t flown = FlownHoldNumber();
    if (flown < 1 || Hold(flown).act_leg != stpos) return false;
    const FlightPlanLeg& fix = FlightPlan[stpos];
    if (!(fix.alt > 0.0)) return false;
    return fix.alt_qual == kAltAtOrAbove || (fix.alt_qual == kAltAt && AltRestricted(fix));
}

void VnavPassageStep() {
    if (cruise_alt >= 1000 && HoldKeepsFixAltitude()) {
        bod_pos = stpos;
        CrossAtLeg(stpos);
        if (vnav == 1 && (toc == 1 || init_tod == 1)) {
            TriggerKeyValue(kKeyApAltitudeSet,
                            cross_at_elev > alt_window_val ? cross_at_elev : alt_window_val);
        }
        return;
    }
    bod_pos = fpln_last;
    for (int32_t i = stpos + 1; i <= fpln_last; ++i) {
        if (AltRestricted(FlightPlan[i])) {
            bod_pos = i;
            break;
        }
    }
    if (cruise_alt >= 1000) {
        cross_at_elev = cruise_alt;
        cross_at_lat = toc_lat;
        cross_at_lon = toc_lon;
        if (toc == 0) {
            const int32_t r = CalcTocPosition(1);
            cross_at_elev = cruise_alt;
            cross_at_lat = toc_lat;
            cross_at_lon = toc_lon;
            if (bod_pos <= r && (bod_pos == fpln_last || AltRestricted(FlightPlan[bod_pos]))) {
                CrossAtLeg(bod_pos);
            }
        } else if (init_tod == 1) {
            if (AltRestricted(FlightPlan[stpos])) CalcTodPosition(1);
            // An "at" altitude is kept until the fix being passed is abeam.
            const FlightPlanLeg& passing = FlightPlan[stpos];
            const double kept =
                passing.alt_qual == kAltAt && AltRestricted(passing) ? passing.alt : 0.0;
            CrossAtLeg(bod_pos);
            if (vnav == 1) {
                TriggerKeyValue(kKeyApAltitudeSet, std::max({cross_at_elev, alt_window_val, kept}));
            }
        } else {
            if (AltRestricted(FlightPlan[stpos])) CalcTodPosition(1);
            cross_at_lat = tod_lat;
            cross_at_lon = tod_lon;
        }
    }
    if (toc == 0 || tod == 1) vnav_set_spd_flag = 0;
}

void VnavLegPassedBookkeeping() {
    if (!StposIsPlanLeg()) return;
    FlightPlanLeg& passed = FlightPlan[stpos];
    passed_at_alt = 0.0;
    if (AltRestricted(passed)) {
        if (passed.alt_qual == kAltAt) passed_at_alt = passed.alt;
        gnsxls_tod_alt = passed.alt;
        if (init_tod == 1) {
            desc_start_lat = passed.lat;
            desc_start_lon = passed.lon;
        }
    }
    if (passed.restr > 0) {
        passed.restr = 0;
        passed.alt_qual = 0;
    }
    spd_restr_leg_armed = 0;
}

namespace {
void DeclareTocReached() {
    DescentStartAtTod();
    toc = init_toc = 1;
    gnlu_vnav_subpage = kGnluVnavCruiseSubpage;
    tod_1x_done = tod_pause_done = 0;
    vnav_set_spd_flag = 0;
    if (vnav == 1 && fms_fpln_active >= kRouteActive) {
        FCSRA = 0;
        set_vnav_spd();
        if (ap_spd_hold_on == 0.0) trigger_key_event(kKeyApAirspeedHoldOn, 0);
    }
    if (init_tod == 0) gnsxls_tod_alt = init_cruise_alt;
    desc_spd_rest_sent = 0.0;
    CrossAtLeg(bod_pos);
}

// The descent at the TOD is VNAV's: with another pitch mode the window is the crew's to fly.
void SendDescentAltitude() {
    if (vnav == 1) TriggerKeyValue(kKeyApAltitudeSet, alt_window_val);
}

void TestTodReached() {
    double d = 0.0, crs = 0.0;
    CalcDistCourse(lat, lon, tod_lat, tod_lon, d, crs);
    if (cruise_overfly_flag == 1) {
        if (d < kTodAfterOverflyDist) d = -1.0;
        cruise_overfly_flag = 0;
    }
    if (d <= kTodReachedDist) {
        if (init_tod == 0 && init_cruise_alt == cruise_alt) {
            DescentStartAtTod();
            init_tod = 1;
            gnsxls_tod_alt = init_cruise_alt;
        }
        CalcBodAndCrossAlt();
        gnlu_vnav_subpage = kGnluVnavDescentSubpage;
        SendDescentAltitude();
        if (alt >= cruise_alt - 100 && alt_window_val > init_cruise_alt - 100) ShowResetMcp();
    } else if (dist_to_dest < tod_dist_to_dest &&
               // dest_brg is true, the course from the TOD magnetic.
               std::trunc(CourseAngle(MagneticFromTrue(dest_brg), tod_dest_crs)) < 20.0) {
        if (init_tod == 0 && init_cruise_alt == cruise_alt) {
            DescentStartAtTod();
            init_tod = 1;
        }
        CalcBodAndCrossAlt();
        SendDescentAltitude();
        gnlu_vnav_subpage = kGnluVnavDescentSubpage;
        if (alt >= cruise_alt - 50) ShowResetMcp();
    } else {
        return;
    }
    tod = 1;
    vnav_set_spd_flag = 0;
    set_vnav_spd();
    if (vnav == 1 && ap_spd_hold_on == 0.0) trigger_key_event(kKeyApAirspeedHoldOn, 0);
}

void FlyDescent() {
    if (toc == 0) {
        toc = 1;
        tod_1x_done = tod_pause_done = 0;
    }
    gnlu_vnav_subpage = kGnluVnavDescentSubpage;
    dist_from_tod_to_bod = DistToBodFrom(tod_lat, tod_lon);
    if (StposIsPlanLeg()) CrossAtLeg(bod_pos);
    tod_stpos = stpos;
    if (vnav != 1) return;
    if (wpt_dist < kSpeedRestrictionLegDist) vnav_set_spd_flag = 0;
    if (ap_mach_hold > 0.0) {
        trigger_key_event(kKeyApMachHoldRelease, 0);
        trigger_key_event(kKeyApAirspeedHoldOn, 0);
    } else if (wpt_dist >= kSpeedRestrictionLegDist && fms_fpln_active == kRouteActive) {
        TriggerKeyValue(kKeyApAirspeedSet, descent_ias);
        vnav_last_set_spd = descent_ias;
    }
}

void DescentSpeedRestriction() {
    if (DescAltRest > 0 && alt > DescAltRest + 100) {
        const double vs_whole = std::fabs(std::trunc(VS));
        // No vertical speed: the restriction altitude is never reached, so no range.
        l_cross_at_range = vs_whole > 0.0 ? (alt - DescAltRest) / vs_whole * gsp / 60.0
                                          : std::numeric_limits<double>::max();
    }
    if (((alt < DescAltRest + 500 && l_cross_at_range < 20.0) || alt < DescAltRest) &&
        DescAltRest > 0 && DescSpdRest > 0 && DescSpdRest < ap_spdbug &&
        fms_fpln_active >= kRouteActive && desc_spd_rest_sent == 0.0) {
        TriggerKeyValue(kKeyApAirspeedSet, DescSpdRest);
        vnav_last_set_spd = DescSpdRest;
        desc_spd_rest_sent = 1.0;
    }
}

void EndOfClimbSpeedRestriction() {
    const int32_t restr = ToLegRestriction();
    if (restr == 2 || restr == 3) {
        const double leg_ias = FlightPlan[stpos].ias;
        TriggerKeyValue(kKeyApAirspeedSet, leg_ias);
        vnav_last_set_spd = leg_ias;
    } else if (fms_fpln_active == kRouteActive) {
        const double speed = init_toc == 1 ? cruise_ias : climb_ias;
        TriggerKeyValue(kKeyApAirspeedSet, speed);
        vnav_last_set_spd = speed;
    }
    FCSRA = 0;
    target_ias = vnav_last_set_spd;
    ProcessSpdHold();
}
}  // namespace

void VnavTrackingStep() {
    CalcBodAndCrossAlt();
    if (cruise_alt > 0) {
        if (toc == 0 && (cruise_alt - alt < 50.0 || alt > cruise_alt)) DeclareTocReached();
        if (tod == 0) TestTodReached();
        if (tod == 1) FlyDescent();
    }
    vnav_info();
    if (vnav == 1 && tod == 1) DescentSpeedRestriction();
    if (toc == 0 && FCSRA == 1 && alt > ClbAltRest && vnav == 1 &&
        fms_fpln_active >= kRouteActive) {
        EndOfClimbSpeedRestriction();
    }
    const int32_t restr = ToLegRestriction();
    if (wpt_dist < kSpeedRestrictionLegDist && vnav == 1 && tod == 1 && spd_restr_leg_armed == 0 &&
        (restr == 2 || restr == 3)) {
        vnav_set_spd_flag = 0;
        spd_restr_leg_armed = 1;
    }
    set_vnav_spd();
}

void ShowVnavSubpageOfPhase() {
    if (init_tod == 1) {
        gnlu_vnav_subpage = kGnluVnavDescentSubpage;
    } else if (init_toc == 1 && init_tod == 0) {
        gnlu_vnav_subpage = kGnluVnavCruiseSubpage;
    } else if (init_toc == 0) {
        gnlu_vnav_subpage = kGnluVnavClimbSubpage;
    }
}

void ResetVnavTracking() {
    dist_to_dest = dest_brg = dist_to_toc = dist_to_tod = dist_to_bod = 0.0;
    dist_from_tod_to_bod = desc_start_lat = desc_start_lon = desc_flown_dist = 0.0;
    vnav_path_alt = cross_at_nm = 0.0;
    spd_restr_leg_armed = 0;
    desc_spd_rest_sent = 0.0;
    l_cross_at_range = 0.0;
    passed_at_alt = 0.0;
    gnlu_vnav_subpage = kGnluVnavClimbSubpage;
    route_distances.Clear();
}
