// The walk along the active route that the VNAV tracking makes on every guidance run, as it was
// written before its distances were kept between runs: every distance measured afresh each time.
// Tests run it beside the module's walk from the same state and compare every figure bit for bit.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

namespace vnav_oracle {

// Everything the walk reads back or writes.
struct WalkState {
    double dist_to_dest, dest_brg, dist_to_toc, dist_to_tod, dist_to_bod, dist_from_tod_to_bod;
    double desc_start_lat, desc_start_lon, desc_flown_dist, vnav_path_alt, cross_at_nm;
    double tod_dist_to_dest, cross_at_elev;
    int32_t toc_leg, tod_leg, tod, init_tod;
};

inline WalkState Capture() {
    return {dist_to_dest,    dest_brg,
            dist_to_toc,     dist_to_tod,
            dist_to_bod,     dist_from_tod_to_bod,
            desc_start_lat,  desc_start_lon,
            desc_flown_dist, vnav_path_alt,
            cross_at_nm,     tod_dist_to_dest,
            cross_at_elev,   toc_leg,
            tod_leg,         tod,
            init_tod};
}

inline void Restore(const WalkState& s) {
    dist_to_dest = s.dist_to_dest;
    dest_brg = s.dest_brg;
    dist_to_toc = s.dist_to_toc;
    dist_to_tod = s.dist_to_tod;
    dist_to_bod = s.dist_to_bod;
    dist_from_tod_to_bod = s.dist_from_tod_to_bod;
    desc_start_lat = s.desc_start_lat;
    desc_start_lon = s.desc_start_lon;
    desc_flown_dist = s.desc_flown_dist;
    vnav_path_alt = s.vnav_path_alt;
    cross_at_nm = s.cross_at_nm;
    tod_dist_to_dest = s.tod_dist_to_dest;
    cross_at_elev = s.cross_at_elev;
    toc_leg = s.toc_leg;
    tod_leg = s.tod_leg;
    tod = s.tod;
    init_tod = s.init_tod;
}

// The names of the figures that differ in their bits, empty when none does.
inline std::string Differences(const WalkState& a, const WalkState& b) {
    std::string out;
    auto real = [&](const char* name, double x, double y) {
        if (std::bit_cast<uint64_t>(x) != std::bit_cast<uint64_t>(y)) {
            out += std::string(name) + " " + std::to_string(x) + " vs " + std::to_string(y) + "; ";
        }
    };
    auto whole = [&](const char* name, int32_t x, int32_t y) {
        if (x != y)
            out += std::string(name) + " " + std::to_string(x) + " vs " + std::to_string(y) + "; ";
    };
    real("dist_to_dest", a.dist_to_dest, b.dist_to_dest);
    real("dest_brg", a.dest_brg, b.dest_brg);
    real("dist_to_toc", a.dist_to_toc, b.dist_to_toc);
    real("dist_to_tod", a.dist_to_tod, b.dist_to_tod);
    real("dist_to_bod", a.dist_to_bod, b.dist_to_bod);
    real("dist_from_tod_to_bod", a.dist_from_tod_to_bod, b.dist_from_tod_to_bod);
    real("desc_start_lat", a.desc_start_lat, b.desc_start_lat);
    real("desc_start_lon", a.desc_start_lon, b.desc_start_lon);
    real("desc_flown_dist", a.desc_flown_dist, b.desc_flown_dist);
    real("vnav_path_alt", a.vnav_path_alt, b.vnav_path_alt);
    real("cross_at_nm", a.cross_at_nm, b.cross_at_nm);
    real("tod_dist_to_dest", a.tod_dist_to_dest, b.tod_dist_to_dest);
    real("cross_at_elev", a.cross_at_elev, b.cross_at_elev);
    whole("toc_leg", a.toc_leg, b.toc_leg);
    whole("tod_leg", a.tod_leg, b.tod_leg);
    whole("tod", a.tod, b.tod);
    whole("init_tod", a.init_tod, b.init_tod);
    return out;
}

namespace old {
constexpr double kShortestDescentSegment = 0.01;  // NM

inline double Distance(double lat1, double lon1, double lat2, double lon2) {
    return CalcDistance(lat1, lon1, lat2, lon2);
}

inline double LegLength(int32_t i) { return RouteLegLength(i); }

inline bool StposIsPlanLeg() { return stpos >= 1 && stpos <= fpln_last; }

inline void DescentStartAtTod() {
    desc_start_lat = tod_lat;
    desc_start_lon = tod_lon;
}

// Along-route NM from leg `from` back to the descent start: whole legs until the descent start
// lies within one, plus the part of that leg.
inline double DistBackToDescentStart(int32_t from) {
    double sum = 0.0;
    for (int32_t i = from; i >= 1 && i <= fpln_last; --i) {
        const double len = LegLength(i);
        const double d =
            Distance(FlightPlan[i].lat, FlightPlan[i].lon, desc_start_lat, desc_start_lon);
        if (d <= len) return sum + d;
        sum += len;
    }
    return sum;
}

// Along-route NM from the present position back to the descent start.
inline double DistFlownSinceDescentStart() {
    double sum = 0.0;
    double from_lat = lat, from_lon = lon;
    for (int32_t i = stpos - 1; i >= 1; --i) {
        if (IsPlaceholderLeg(FlightPlan[i])) continue;  // a gap is no place passed
        const double step = Distance(from_lat, from_lon, FlightPlan[i].lat, FlightPlan[i].lon);
        const double d = Distance(from_lat, from_lon, desc_start_lat, desc_start_lon);
        if (d <= step) return sum + d;
        sum += step;
        from_lat = FlightPlan[i].lat;
        from_lon = FlightPlan[i].lon;
    }
    return sum;
}

// NM from a point to leg stpos, then leg by leg to bod_pos; 0 when stpos lies beyond bod_pos.
inline double DistToBodFrom(double from_lat, double from_lon) {
    if (!StposIsPlanLeg() || stpos > bod_pos) return 0.0;
    double sum = Distance(from_lat, from_lon, FlightPlan[stpos].lat, FlightPlan[stpos].lon);
    for (int32_t i = stpos + 1; i <= bod_pos && i <= fpln_last; ++i) sum += LegLength(i);
    return sum;
}

}  // namespace old

inline void CalcBodAndCrossAlt() {
    using namespace old;
    if (fpln_last < 1) return;
    const FlightPlanLeg& dest = FlightPlan[fpln_last];
    CalcDistCourse(lat, lon, dest.lat, dest.lon, dist_to_dest, dest_brg);

    // The distances to the TOC and TOD belong to a planned cruise level; without one they keep
    // their last values instead of piling up run after run.
    const bool planned = cruise_alt > 1000;
    if (planned) {
        tod_dist_to_dest = dist_from_tod_to_bod = dist_to_bod = 0.0;
        desc_flown_dist = 0.0;
    }
    // One walk from the present position through the legs ahead serves two measures: the
    // route distances and the legs that hold the TOC and the TOD. A gap (DISCO, THEN) has no
    // position: both skip it, and the leg after it is measured from the fix before it.
    double toc_sum = 0.0, tod_sum = 0.0;
    double cross_nm = planned ? 0.0 : cross_at_nm;
    bool toc_found = false, tod_found = false;
    double route_sum = 0.0;
    bool walked = false;
    double p_lat = lat, p_lon = lon;  // the route walk's previous point
    double q_lat = lat, q_lon = lon;  // the TOC and TOD legs' previous point
    const bool find_legs = planned && stpos != kDirectToFixLeg;
    bool toc_set = !find_legs, tod_set = !find_legs;
    if (find_legs) toc_leg = tod_leg = fpln_last;
    if (StposIsPlanLeg()) {
        for (int32_t i = stpos; i <= fpln_last; ++i) {
            const FlightPlanLeg& leg = FlightPlan[i];
            const bool disco = IsPlaceholderLeg(leg);
            if (disco) continue;
            const bool same = p_lat == q_lat && p_lon == q_lon;
            const bool need_toc = toc == 0 && !toc_found && !disco;
            const bool need_tod = toc == 1 && !tod_found && !disco;
            double d = 0.0, to_toc = 0.0, to_tod = 0.0;
            if (!disco) d = Distance(p_lat, p_lon, leg.lat, leg.lon);
            if (need_toc) to_toc = Distance(p_lat, p_lon, toc_lat, toc_lon);
            if (need_tod) to_tod = Distance(p_lat, p_lon, tod_lat, tod_lon);
            if (!disco) {
                route_sum += d;
                walked = true;
                if (need_toc) {
                    if (d <= to_toc) {
                        toc_sum += d;
                        if (i == bod_pos) cross_nm = toc_sum;
                    } else {
                        toc_sum += to_toc;
                        toc_found = true;
                    }
                }
                if (need_tod) {
                    if (d < to_tod) {
                        tod_sum += d;
                        if (i == bod_pos) cross_nm = tod_sum;
                    } else {
                        tod_sum += to_tod;
                        tod_found = true;
                    }
                }
            }
            if (!toc_set || !tod_set) {
                const double step = same && !disco ? d : Distance(q_lat, q_lon, leg.lat, leg.lon);
                if (!toc_set) {
                    const double q_toc =
                        same && need_toc ? to_toc : Distance(q_lat, q_lon, toc_lat, toc_lon);
                    if (step >= q_toc) {
                        toc_leg = i;
                        toc_set = true;
                    }
                }
                if (!tod_set) {
                    const double q_tod =
                        same && need_tod ? to_tod : Distance(q_lat, q_lon, tod_lat, tod_lon);
                    if (step >= q_tod) {
                        tod_leg = i;
                        tod_set = true;
                    }
                }
            }
            if (!disco) {
                p_lat = leg.lat;
                p_lon = leg.lon;
            }
            q_lat = leg.lat;
            q_lon = leg.lon;
        }
    }
    if (walked) dist_to_dest = route_sum;
    if (planned) {
        dist_to_toc = toc_sum;
        dist_to_tod = tod_sum;
        cross_at_nm = cross_nm;
    }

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

    if (!planned) return;
    if (toc == 0) {
        if (cross_at_nm == 0.0) cross_at_nm = dist_to_toc;
    } else if (tod == 0) {
        cross_at_nm = dist_to_tod;
        if (dist_to_dest <= tod_dist_to_dest) {
            tod = 1;
            if (init_tod == 0 && init_cruise_alt == cruise_alt) {
                init_tod = 1;
                DescentStartAtTod();
            }
            CalcBodAndCrossAlt();
            cross_at_elev = FlightPlan[bod_pos].alt;
            return;
        }
    } else {
        cross_at_nm = dist_to_bod;
        // The path altitude needs a descent segment of some length: on one of none (the descent
        // starting on the bottom-of-descent leg, or a rounding remainder of it) the slope is
        // meaningless, and the path keeps its last value.
        if (dist_from_tod_to_bod > kShortestDescentSegment) {
            const double path = gnsxls_tod_alt - (gnsxls_tod_alt - cross_at_elev) /
                                                     dist_from_tod_to_bod * desc_flown_dist;
            if (std::isfinite(path)) vnav_path_alt = path;
        } else if (!std::isfinite(vnav_path_alt)) {
            vnav_path_alt = cross_at_elev;
        }
    }
}

// The along-route distance from the TOD to the destination as it was measured before the legs'
// lengths and courses and their distances to the TOD were kept between calls.
inline double CalcDistToTod() {
    if (fpln_last < 2) return 0.0;
    double sum = 0.0;
    for (int32_t i = fpln_last; i >= 2; --i) {
        // A gap has no position: the leg after it runs from the fix before it.
        if (IsPlaceholderLeg(FlightPlan[i])) continue;
        int32_t from = i - 1;
        while (from >= 0 && IsPlaceholderLeg(FlightPlan[from])) --from;
        if (from < 0) from = i;  // no place before it: no length
        double ci = 0.0, ti = 0.0, di = 0.0, li = 0.0;
        CalcDistCourse(FlightPlan[i].lat, FlightPlan[i].lon, FlightPlan[from].lat,
                       FlightPlan[from].lon, li, ci);
        CalcDistCourse(FlightPlan[i].lat, FlightPlan[i].lon, tod_lat, tod_lon, di, ti);
        if (di <= li && CourseAngle(ci, ti) < 10.0) {
            double dist = 0.0, crs = 0.0;
            CalcDistCourse(tod_lat, tod_lon, FlightPlan[fpln_last].lat, FlightPlan[fpln_last].lon,
                           dist, crs);
            tod_dest_crs = crs - mag_var;
            if (tod_dest_crs < 0.0) tod_dest_crs += 360.0;
            if (tod_dest_crs >= 360.0) tod_dest_crs -= 360.0;
            return sum + di;
        }
        sum += li;
    }
    return sum;
}

// The old and the module's distance from the TOD, and course from it, compared bit for bit;
// tod_dest_crs is left as it was.
inline std::string CompareDistToTodWithModule() {
    const double before = tod_dest_crs;
    const double expected = vnav_oracle::CalcDistToTod();
    const double expected_crs = tod_dest_crs;
    tod_dest_crs = before;
    const double got = ::CalcDistToTod();
    const double got_crs = tod_dest_crs;
    tod_dest_crs = before;
    std::string out;
    if (std::bit_cast<uint64_t>(expected) != std::bit_cast<uint64_t>(got) ||
        std::bit_cast<uint64_t>(expected_crs) != std::bit_cast<uint64_t>(got_crs)) {
        out = "CalcDistToTod " + std::to_string(expected) + " vs " + std::to_string(got);
    }
    return out;
}

// Runs the old walk and the module's from the present state and leaves the state as it was: the
// differences between their results, empty when they agree to the bit.
inline std::string CompareWithModule() {
    const WalkState before = Capture();
    vnav_oracle::CalcBodAndCrossAlt();
    const WalkState expected = Capture();
    Restore(before);
    ::CalcBodAndCrossAlt();
    const WalkState got = Capture();
    Restore(before);
    return Differences(expected, got);
}

}  // namespace vnav_oracle
