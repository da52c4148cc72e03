#include "fms/vertical_profile.h"

#include <cmath>

#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/quiet_math.h"
#include "fms/waypoint_sequencing.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

int32_t cruise_alt = 0;
int32_t init_cruise_alt = 0;
int32_t toc = 0, tod = 0, init_toc = 0, init_tod = 0;
int32_t profile_vs = 0;
double tod_rod = 0.0;
int32_t toc_dist_plan = 0;
double toc_lat = 0.0, toc_lon = 0.0;
double tod_lat = 0.0, tod_lon = 0.0;
int32_t toc_stpos = 0, tod_stpos = 0;
double cross_at_lat = 0.0, cross_at_lon = 0.0, cross_at_elev = 0.0;
double tod_dist_to_dest = 0.0;
double tod_dest_crs = 0.0;
int32_t toc_leg = 0, tod_leg = 0;
double gnsxls_tod_alt = 0.0;

namespace {
constexpr double kHeavyClimbWeight = 194000.0;  // lb
constexpr double kTasEstimateAltitude = 30000.0;
constexpr double kSameSpotNm = 0.01;  // two points closer than this give no course

bool AltRestricted(const FlightPlanLeg& leg) { return leg.restr == 1 || leg.restr == 3; }

// Length and true course of leg i, from the leg it is flown from (across a gap, the fix before
// the gap); a placeholder has none.
double LegLength(int32_t i, double* course = nullptr) {
    if (course) {
        const int32_t from = LegFlownFrom(FlightPlan, i);
        double dist = 0.0;
        *course = 0.0;
        if (from < 0 || IsPlaceholderLeg(FlightPlan[i])) return 0.0;
        CalcDistCourse(FlightPlan[from].lat, FlightPlan[from].lon, FlightPlan[i].lat,
                       FlightPlan[i].lon, dist, *course);
        return dist;
    }
    return RouteLegLength(i);
}

// The leg that leg i is flown from, as LegLength measures it (i itself when there is none).
int32_t FromLeg(int32_t i) {
    const int32_t from = LegFlownFrom(FlightPlan, i);
    return from < 0 ? i : from;
}

// A distance and true course kept with the two points they were measured between: the descent
// planning walks back over the same legs, and measures them to the same TOD, at every passage
// near a restriction. Any change of either point measures afresh.
class KeptDistCourse {
public:
    double Measure(double lat1, double lon1, double lat2, double lon2, double& course) {
        if (!valid_ || lat1_ != lat1 || lon1_ != lon1 || lat2_ != lat2 || lon2_ != lon2) {
            lat1_ = lat1;
            lon1_ = lon1;
            lat2_ = lat2;
            lon2_ = lon2;
            CalcDistCourse(lat1, lon1, lat2, lon2, distance_, course_);
            valid_ = true;
        }
        course = course_;
        return distance_;
    }

private:
    double lat1_ = 0.0, lon1_ = 0.0, lat2_ = 0.0, lon2_ = 0.0, distance_ = 0.0, course_ = 0.0;
    bool valid_ = false;
};

// Length and true course from leg i back to the leg it is flown from; none for a placeholder.
double LegLengthBack(int32_t i, double* course) {
    static KeptDistCourse kept[kPlanLegCount];
    *course = 0.0;
    if (i < 1 || i > kPlanMaxIndex || IsPlaceholderLeg(FlightPlan[i])) return 0.0;
    const FlightPlanLeg& from = FlightPlan[i];
    const FlightPlanLeg& to = FlightPlan[FromLeg(i)];
    return kept[i].Measure(from.lat, from.lon, to.lat, to.lon, *course);
}

// Distance and true course from leg i to the TOD.
double LegToTod(int32_t i, double& course) {
    static KeptDistCourse kept[kPlanLegCount];
    const FlightPlanLeg& leg = FlightPlan[i];
    if (i < 0 || i > kPlanMaxIndex) {
        double dist = 0.0;
        CalcDistCourse(leg.lat, leg.lon, tod_lat, tod_lon, dist, course);
        return dist;
    }
    return kept[i].Measure(leg.lat, leg.lon, tod_lat, tod_lon, course);
}

double Distance(double lat1, double lon1, double lat2, double lon2) {
    return CalcDistance(lat1, lon1, lat2, lon2);
}

double CutToHundreds(double x) { return x > 1000.0 ? 100.0 * std::trunc(x * 0.01) : x; }

void RefreshTasEstimates() {
    climb_tas_est = EstimateTas(climb_ias, kTasEstimateAltitude);
    descent_tas_est = EstimateTas(descent_ias, kTasEstimateAltitude);
}

// The climb pass of the per-leg plan. Returns the leg of the planned TOC (0 none).
int32_t PlanClimbLegs(double climb_dist) {
    double p = FlightPlan[0].alt;
    double s = 0.0;
    bool toc_seen = false;
    int32_t toc_leg_plan = 0;
    int32_t restriction_ahead = 0;  // the counting restriction ahead of the last leg examined
    for (int32_t j = 1; j <= fpln_last - 1; ++j) {
        FlightPlanLeg& leg = FlightPlan[j];
        const double len = LegLength(j);
        s = std::trunc(s + len);
        if (climb_tas_est > 0.0) p += len / climb_tas_est * 60.0 * profile_vs;

        restriction_ahead = 0;
        if (p < init_cruise_alt) {
            int32_t k = j;
            while (k <= fpln_last && !AltRestricted(FlightPlan[k])) ++k;
            if (k <= fpln_last && FlightPlan[k].alt < init_cruise_alt) {
                bool below = true;
                for (int32_t m = j + 1; m <= k - 1; ++m) {
                    if (!(FlightPlan[m].alt < init_cruise_alt)) below = false;
                }
                if (below) restriction_ahead = k;
            }
        }

        if (!AltRestricted(leg)) {
            p = CutToHundreds(p);
            if (s > climb_dist && !toc_seen) {
                toc_leg_plan = j;
                toc_seen = true;
            }
            if (restriction_ahead > 0 && !toc_seen && p > FlightPlan[restriction_ahead].alt) {
                p = FlightPlan[restriction_ahead].alt;
            }
            if (leg.restr == 2 || (leg.restr == 0 && leg.alt_qual == 0)) leg.alt = p;
            if (leg.restr != 2) {
                leg.ias = climb_ias;
                leg.mach = climb_mach;
            }
            if (ClbSpdRest > 0 && leg.alt < ClbAltRest - 25 && leg.ias > ClbSpdRest) {
                leg.ias = ClbSpdRest;
                leg.mach = 0.0;
            }
            if (p >= init_cruise_alt) {
                p = init_cruise_alt;
                leg.alt = p;
                if (leg.restr != 2) {
                    leg.ias = cruise_ias;
                    leg.mach = cruise_mach;
                }
                if (!toc_seen) {
                    toc_leg_plan = j;
                    toc_seen = true;
                }
            }
        } else {
            if (!toc_seen && toc == 1) {
                toc_seen = true;
                toc_leg_plan = stpos;
            }
            p = leg.alt;
            if (leg.restr == 3 && leg.ias > 50.0) {
                for (int32_t m = j - 1; m >= 1; --m) {
                    if (FlightPlan[m].restr == 1) break;
                    if (FlightPlan[m].ias > leg.ias) FlightPlan[m].ias = leg.ias;
                }
            }
            if (s > climb_dist && !toc_seen) {
                toc_leg_plan = j;
                toc_seen = true;
            }
        }
    }
    if (restriction_ahead > 0 && toc == 0) {
        toc_stpos = restriction_ahead;
        toc_lat = FlightPlan[restriction_ahead].lat;
        toc_lon = FlightPlan[restriction_ahead].lon;
    }
    return toc_leg_plan;
}

// The descent pass of the per-leg plan, from the destination back. Returns the leg where the
// descent meets the cruise level (0 none).
int32_t PlanDescentLegs(int32_t toc_leg_plan) {
    double p = FlightPlan[fpln_last].alt;
    int32_t last_restr = 0;
    for (int32_t i = fpln_last - 1; i >= 1; --i) {
        FlightPlanLeg& leg = FlightPlan[i];
        const double len = LegLength(i + 1);
        if (descent_tas_est > 0.0) p += len / descent_tas_est * 60.0 * tod_rod;
        if (AltRestricted(leg)) last_restr = i;

        int32_t prev_restr = 0;
        for (int32_t m = i - 1; m >= toc_leg_plan && m > 0; --m) {
            if (AltRestricted(FlightPlan[m])) {
                prev_restr = m;
                break;
            }
        }

        if (AltRestricted(leg)) {
            p = leg.alt;
            if (leg.ias == kNoValue) {
                leg.ias = descent_ias;
                leg.mach = descent_mach;
            }
        } else if (prev_restr > 0) {
            const FlightPlanLeg& prev = FlightPlan[prev_restr];
            if (p > prev.alt) p = prev.alt;
            if ((prev.restr == 2 || prev.restr == 3) &&
                (leg.ias > prev.ias || descent_ias > prev.ias)) {
                leg.ias = prev.ias;
                leg.mach = 0.0;
            } else {
                leg.ias = descent_ias;
                leg.mach = descent_mach;
            }
        } else if (last_restr > 0 && descent_ias < FlightPlan[last_restr].ias) {
            leg.ias = FlightPlan[last_restr].ias;
            leg.mach = 0.0;
        } else {
            if (i <= toc_stpos) continue;
            leg.ias = descent_ias;
            leg.mach = descent_mach;
        }

        if (i <= toc_stpos) continue;
        p = CutToHundreds(p);
        leg.alt = p;
        if (DescSpdRest > 0 && DescSpdRest < leg.ias && p <= DescAltRest) {
            leg.ias = DescSpdRest;
            leg.mach = 0.0;
        }
        if (p >= init_cruise_alt) {
            leg.alt = init_cruise_alt;
            leg.ias = cruise_ias;
            leg.mach = cruise_mach;
            return i;
        }
    }
    return 0;
}

// Legs from the descent's start leg onwards keep to the descent speed or the last speed
// restriction met on the way down.
void CarryDescentSpeeds(int32_t tod_leg_plan) {
    double limit = descent_ias;
    for (int32_t k = tod_leg_plan; k <= fpln_last; ++k) {
        FlightPlanLeg& leg = FlightPlan[k];
        if (!(leg.alt < init_cruise_alt)) continue;
        if (leg.restr == 2 || leg.restr == 3) {
            limit = std::trunc(leg.ias);
        } else if (leg.ias > limit) {
            leg.ias = limit;
        }
    }
}

// The true course from leg i back along the track flown to it: the active leg's, from its FROM
// point, which every route change sets afresh (a direct-to, a deleted leg, a hold left, a
// procedure put in ahead); else the course from the aircraft. The bearing to the TO point is only
// measured on the next guidance run, so right after a change it still points at the previous TO
// point.
double TrackBackFrom(int32_t i) {
    const FlightPlanLeg& leg = FlightPlan[i];
    double dist = 0.0, crs = 0.0;
    if (i == stpos && ActWpt[0].to_lat == leg.lat && ActWpt[0].to_lon == leg.lon) {
        CalcDistCourse(leg.lat, leg.lon, ActWpt[0].fr_lat, ActWpt[0].fr_lon, dist, crs);
        if (dist > kSameSpotNm) return crs;
    }
    CalcDistCourse(leg.lat, leg.lon, lat, lon, dist, crs);
    if (dist > kSameSpotNm) return crs;
    double back = act_wpt_brg + 180.0;
    if (back >= 360.0) back -= 360.0;
    return back + mag_var;
}

}  // namespace

double RouteLegLength(int32_t i) {
    // The walks along the route measure the same legs many times a second: each length is kept
    // with the two positions it was measured between, so any change of a leg measures it afresh.
    struct Measured {
        double from_lat, from_lon, to_lat, to_lon, length;
        bool valid;
    };
    static Measured measured[kPlanLegCount];
    if (i < 1 || i > kPlanMaxIndex) return 0.0;
    // A gap has no length of its own; the leg after it is measured from the fix before it.
    const int32_t from_leg = LegFlownFrom(FlightPlan, i);
    if (from_leg < 0 || IsPlaceholderLeg(FlightPlan[i])) return 0.0;
    const FlightPlanLeg& from = FlightPlan[from_leg];
    const FlightPlanLeg& to = FlightPlan[i];
    Measured& m = measured[i];
    if (!m.valid || m.from_lat != from.lat || m.from_lon != from.lon || m.to_lat != to.lat ||
        m.to_lon != to.lon) {
        m = {from.lat, from.lon, to.lat, to.lon, CalcDistance(from.lat, from.lon, to.lat, to.lon),
             true};
    }
    return m.length;
}

double ProfileRate(double angle, double speed) {
    const double rate = 100.0 * std::trunc((angle * 100.0 * (speed / 60.0) + 50.0) * 0.01);
    // A rate that rounds to nothing (or worse) would divide every distance by zero.
    return std::isfinite(rate) && rate >= 100.0 ? rate : 100.0;
}

double ClimbAngle() {
    const double gross = CalcFuelOnBoard() + zero_fuel_weight;
    return gross >= kHeavyClimbWeight ? climb_fpa - 0.25 : climb_fpa;
}

void CalcVnavProfile(double cruise_altitude, int32_t mode) {
    if (fpln_last < 1) {
        if (mode != 1) toc = tod = 0;
        return;
    }
    RefreshTasEstimates();

    // Climb: distance from the origin at the planned rate.
    const double climb_v = climb_tas_est;
    // The rate is at least 100 ft/min; one beyond a whole number (no setting allows it) is taken
    // as that least rate too, never as a division by zero.
    if (!TruncateToInt32(ProfileRate(ClimbAngle(), climb_v), profile_vs)) profile_vs = 100;
    const double climb_dist = (cruise_altitude - alt) / profile_vs * climb_v / 60.0;
    if (toc == 0) {
        if (!TruncateToInt32(climb_dist, toc_dist_plan)) toc_dist_plan = 0;
        double sum = 0.0;
        for (int32_t i = 1; i <= fpln_last; ++i) {
            double crs = 0.0;
            if (IsPlaceholderLeg(FlightPlan[i])) continue;
            const double len = LegLength(i, &crs);
            if (sum + len >= climb_dist) {
                const int32_t from = FromLeg(i);
                CalcPointAtCourseDist(FlightPlan[from].lat, FlightPlan[from].lon, crs,
                                      climb_dist - sum, toc_lat, toc_lon);
                toc_stpos = from;
                break;
            }
            sum += len;
        }
    }

    // Descent: distance back from the destination at the planned rate.
    const double descent_v = descent_tas_est;
    tod_rod = ProfileRate(descent_fpa, descent_v);
    const double descent_dist =
        (cruise_altitude - FlightPlan[bod_pos].alt) / tod_rod * descent_v / 60.0;
    double sum = 0.0;
    for (int32_t i = fpln_last; i >= 1; --i) {
        if (IsPlaceholderLeg(FlightPlan[i])) continue;
        double crs = 0.0;
        const double len = LegLengthBack(i, &crs);
        sum += len;
        if (sum >= descent_dist) {
            CalcPointAtCourseDist(FlightPlan[i].lat, FlightPlan[i].lon, crs,
                                  len - (sum - descent_dist), tod_lat, tod_lon);
            break;
        }
    }

    if (mode != 1) {
        toc = 0;
        tod = 0;
        return;
    }
    const int32_t toc_leg_plan = PlanClimbLegs(climb_dist);
    const int32_t tod_leg_plan = PlanDescentLegs(toc_leg_plan);
    CarryDescentSpeeds(tod_leg_plan);
}

int32_t CalcTocPosition(int32_t k) {
    if (stpos < 1 || stpos > fpln_last) return 0;
    const double angle = ClimbAngle();
    double s = 0.0;
    int32_t result = 0;
    bool passed = false;
    bool found = false;
    for (int32_t i = 1; i <= stpos + k - 1 && i <= fpln_last; ++i) {
        if (IsPlaceholderLeg(FlightPlan[i])) continue;
        const double len = LegLength(i);
        s = std::trunc(s + len);
        const FlightPlanLeg& from = FlightPlan[FromLeg(i)];
        if (Distance(from.lat, from.lon, toc_lat, toc_lon) < len) {
            passed = true;
            toc_stpos = result = i;
        }
    }
    for (int32_t j = stpos + k; j <= fpln_last - 1; ++j) {
        const FlightPlanLeg& leg = FlightPlan[j];
        s = std::trunc(s + LegLength(j));
        if (leg.alt >= cruise_alt) break;
        if (AltRestricted(leg)) {
            found = true;
            if (s < toc_dist_plan) {
                toc_lat = leg.lat;
                toc_lon = leg.lon;
            }
            if (!passed) {
                cross_at_lat = leg.lat;
                cross_at_lon = leg.lon;
                cross_at_elev = leg.alt;
                toc_stpos = result = j;
            }
        }
    }
    if (found) return result;

    const double rate = ProfileRate(angle, climb_tas_est);
    const double climb_dist = (cruise_alt - alt) / rate * climb_tas_est / 60.0;
    double from_lat = lat, from_lon = lon;
    double sum = 0.0;
    for (int32_t j = stpos; j <= fpln_last - 1; ++j) {
        if (IsPlaceholderLeg(FlightPlan[j])) continue;
        double len = 0.0, crs = 0.0;
        CalcDistCourse(from_lat, from_lon, FlightPlan[j].lat, FlightPlan[j].lon, len, crs);
        if (sum + len >= climb_dist) {
            CalcPointAtCourseDist(from_lat, from_lon, crs, climb_dist - sum, toc_lat, toc_lon);
            cross_at_lat = toc_lat;
            cross_at_lon = toc_lon;
            if (k == 0) toc_stpos = j - 1;
            return j;
        }
        sum += len;
        from_lat = FlightPlan[j].lat;
        from_lon = FlightPlan[j].lon;
    }
    return result;
}

void CalcTodPosition(int32_t k) {
    if (stpos < 1 || stpos > fpln_last) return;
    double a0 = 0.0;
    int32_t scan_start = stpos;
    if (k == 1) {
        tod_stpos = stpos;
        a0 = std::trunc(FlightPlan[stpos].alt);
        TruncateToInt32(a0, cruise_alt);
        tod = 0;
        tod_dist_to_dest = CalcDistToTod();
        scan_start = stpos + 1;
    } else {
        a0 = toc == 0 ? cruise_alt : std::trunc(alt);
    }

    // The end of this descent: the first altitude restriction below the start level, else the
    // destination.
    double end_alt = std::trunc(FlightPlan[fpln_last].alt);
    int32_t e = fpln_last;
    for (int32_t i = fpln_last - 1; i >= scan_start; --i) {
        if (!(FlightPlan[i].alt < a0 && i > toc_stpos)) break;
        if (AltRestricted(FlightPlan[i])) {
            end_alt = std::trunc(FlightPlan[i].alt);
            e = i;
        }
    }
    // The planned rate, never below 100 ft/min (a profile not yet planned has none).
    const double rate = tod_rod >= 100.0 ? tod_rod : 100.0;
    const double descent_dist = (a0 - end_alt) / rate * descent_tas_est / 60.0;

    double sum = 0.0;
    bool placed = false;
    int32_t stop = e;
    for (int32_t i = e; i > stpos; --i) {
        if (IsPlaceholderLeg(FlightPlan[i])) continue;
        double crs = 0.0;
        const double len = LegLengthBack(i, &crs);
        sum += len;
        stop = FromLeg(i);
        if (sum >= descent_dist) {
            CalcPointAtCourseDist(FlightPlan[i].lat, FlightPlan[i].lon, crs,
                                  len - (sum - descent_dist), tod_lat, tod_lon);
            placed = true;
            break;
        }
    }
    if (!placed) {
        // Short of room on the route ahead: back along the track that reaches leg `stop`.
        CalcPointAtCourseDist(FlightPlan[stop].lat, FlightPlan[stop].lon, TrackBackFrom(stop),
                              descent_dist - sum, tod_lat, tod_lon);
    }
    if (init_tod == 0) gnsxls_tod_alt = cruise_alt;
    tod_dist_to_dest = CalcDistToTod();
}

double CalcDistToTod() {
    if (fpln_last < 2) return 0.0;
    double sum = 0.0;
    for (int32_t i = fpln_last; i >= 2; --i) {
        if (IsPlaceholderLeg(FlightPlan[i])) continue;
        double ci = 0.0, ti = 0.0, di = 0.0;
        const double li = LegLengthBack(i, &ci);
        di = LegToTod(i, ti);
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

void FindTocTodLegs() {
    if (stpos < 1 || stpos > fpln_last) return;
    toc_leg = 0;
    tod_leg = 0;
    double from_lat = lat, from_lon = lon;
    for (int32_t i = stpos; i <= fpln_last; ++i) {
        if (IsPlaceholderLeg(FlightPlan[i])) continue;
        const double step = Distance(from_lat, from_lon, FlightPlan[i].lat, FlightPlan[i].lon);
        if (toc == 0 && toc_leg == 0 && Distance(from_lat, from_lon, toc_lat, toc_lon) <= step) {
            toc_leg = i;
        }
        if (tod == 0 && tod_leg == 0 && Distance(from_lat, from_lon, tod_lat, tod_lon) <= step) {
            tod_leg = i;
        }
        from_lat = FlightPlan[i].lat;
        from_lon = FlightPlan[i].lon;
    }
}

void ResetVerticalProfile() {
    cruise_alt = init_cruise_alt = 0;
    toc = tod = init_toc = init_tod = 0;
    profile_vs = 0;
    tod_rod = 0.0;
    toc_dist_plan = 0;
    toc_lat = toc_lon = tod_lat = tod_lon = 0.0;
    toc_stpos = tod_stpos = 0;
    cross_at_lat = cross_at_lon = cross_at_elev = 0.0;
    tod_dist_to_dest = tod_dest_crs = 0.0;
    toc_leg = tod_leg = 0;
    gnsxls_tod_alt = 0.0;
}
