#include "navdb/nearby_lists.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "navdb/geometry.h"
#include "navdb/nav_indexes.h"

const int32_t max_close_airway_fixes = kCloseAirwayFixCapacity;

namespace {
NavRecordTable<kNearAirportCapacity> near_airports;
NavRecordTable<kCloseAirportCapacity> close_airports;
NavRecordTable<kNearAirwayFixCapacity> near_airway_fixes;
NavRecordTable<kCloseAirwayFixCapacity> close_airway_fixes;
NavRecordTable<kNearNavaidCapacity> near_navaids;
NavRecordTable<kCloseNavaidCapacity> close_navaids;
}  // namespace

const NavDbRecord& NearAirports(int32_t n) { return near_airports.at(n); }
const NavDbRecord& CloseAirports(int32_t n) { return close_airports.at(n); }
const NavDbRecord& NearAirwayFixes(int32_t n) { return near_airway_fixes.at(n); }
const NavDbRecord& CloseAirwayFixes(int32_t n) { return close_airway_fixes.at(n); }
const NavDbRecord& NearNavaids(int32_t n) { return near_navaids.at(n); }
const NavDbRecord& CloseNavaids(int32_t n) { return close_navaids.at(n); }

constinit const int32_t& near_airport_count = near_airports.count_ref();
constinit const int32_t& close_airport_count = close_airports.count_ref();
constinit const int32_t& near_airway_fix_count = near_airway_fixes.count_ref();
constinit const int32_t& close_airway_fix_count = close_airway_fixes.count_ref();
constinit const int32_t& near_navaid_count = near_navaids.count_ref();
constinit const int32_t& close_navaid_count = close_navaids.count_ref();

double near_airports_ref_lat = -999.0, near_airports_ref_lon = -999.0;
double close_airports_ref_lat = -999.0, close_airports_ref_lon = -999.0;
double near_airway_fixes_ref_lat = -999.0, near_airway_fixes_ref_lon = -999.0;
double close_airway_fixes_ref_lat = -999.0, close_airway_fixes_ref_lon = -999.0;
double near_navaids_ref_lat = -999.0, near_navaids_ref_lon = -999.0;
double close_navaids_ref_lat = -999.0, close_navaids_ref_lon = -999.0;

namespace {

// A source record within the radius, by its distance and its place in the source.
struct Hit {
    double distance;
    int32_t number;
};
// The worse of two hits is the farther one; of equal distances the later one.
bool Nearer(const Hit& a, const Hit& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.number < b.number);
}

// The nearest hits within a radius, at most `capacity` of them: a heap whose top is the worst
// kept hit, so that a nearer one replaces it.
class NearestHits {
public:
    void Start(double lat, double lon, double radius, int32_t capacity) {
        lat_ = lat;
        lon_ = lon;
        radius_ = radius;
        capacity_ = capacity;
        count_ = 0;
    }
    // The distance within which a further hit is kept.
    double limit() const { return count_ < capacity_ ? radius_ : hits_[0].distance; }
    void Offer(int32_t number, double lat, double lon) {
        double distance = 0.0;
        CalcDistCourse(lat_, lon_, lat, lon, distance, course_scratch);
        if (!(distance <= radius_)) return;
        const Hit hit{distance, number};
        if (count_ < capacity_) {
            hits_[count_++] = hit;
            std::push_heap(hits_, hits_ + count_, Nearer);
        } else if (Nearer(hit, hits_[0])) {
            std::pop_heap(hits_, hits_ + count_, Nearer);
            hits_[count_ - 1] = hit;
            std::push_heap(hits_, hits_ + count_, Nearer);
        }
    }
    // The kept hits in the order of their source.
    const Hit* SortBySource() {
        std::sort(hits_, hits_ + count_,
                  [](const Hit& a, const Hit& b) { return a.number < b.number; });
        return hits_;
    }
    int32_t count() const { return count_; }

private:
    Hit hits_[kCloseAirwayFixCapacity];
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    double lat_ = 0.0, lon_ = 0.0, radius_ = 0.0;
};
NearestHits nearest_hits;

enum class Fields { kPosition, kPositionKindInfo };

template <typename List>
void FillList(List& list, NavRecordAccessor source, Fields fields) {
    list.Clear();
    const Hit* hits = nearest_hits.SortBySource();
    for (int32_t i = 0; i < nearest_hits.count(); ++i) {
        const NavDbRecord& r = source(hits[i].number);
        NavDbRecord* entry = list.Append();
        if (!entry) break;
        entry->ident = r.ident;
        entry->lat = r.lat;
        entry->lon = r.lon;
        if (fields == Fields::kPositionKindInfo) {
            entry->kind = r.kind;
            entry->info = r.info;
        }
    }
}

// A near list: the table's records within the radius, found through its latitude index.
template <typename List>
void BuildNearList(List& list, const NavPositionIndex& index, NavRecordAccessor table, double lat,
                   double lon, Fields fields) {
    nearest_hits.Start(lat, lon, kNearListRadiusNm, List::kCapacity);
    index.ForEachCandidate(
        lat, lon, kNearListRadiusNm, [] { return nearest_hits.limit(); },
        [](int32_t number, double point_lat, double point_lon) {
            nearest_hits.Offer(number, point_lat, point_lon);
        });
    FillList(list, table, fields);
}

// A close list: the near list's entries within the radius.
template <typename List>
void BuildCloseList(List& list, NavRecordAccessor near_list, int32_t near_count, double radius,
                    double lat, double lon, Fields fields) {
    nearest_hits.Start(lat, lon, radius, List::kCapacity);
    NavCapBounds cap;
    cap.Set(lat, lon, radius);
    for (int32_t n = 1; n <= near_count; ++n) {
        const NavDbRecord& r = near_list(n);
        if (cap.Contains(r.lat, r.lon)) nearest_hits.Offer(n, r.lat, r.lon);
    }
    FillList(list, near_list, fields);
}

}  // namespace

void BuildNearAirports(double lat, double lon) {
    BuildNearList(near_airports, airport_position_index, NavDbAirports, lat, lon,
                  Fields::kPosition);
    near_airports_ref_lat = lat;
    near_airports_ref_lon = lon;
}

void BuildCloseAirports(double lat, double lon) {
    BuildCloseList(close_airports, NearAirports, near_airport_count, kCloseAirportRadiusNm, lat,
                   lon, Fields::kPosition);
    close_airports_ref_lat = lat;
    close_airports_ref_lon = lon;
}

void BuildNearAirwayFixes(double lat, double lon) {
    BuildNearList(near_airway_fixes, airway_fix_position_index, NavDbAirwayFixes, lat, lon,
                  Fields::kPositionKindInfo);
    near_airway_fixes_ref_lat = lat;
    near_airway_fixes_ref_lon = lon;
}

void BuildCloseAirwayFixes(double lat, double lon) {
    BuildCloseList(close_airway_fixes, NearAirwayFixes, near_airway_fix_count,
                   kCloseAirwayFixRadiusNm, lat, lon, Fields::kPosition);
    close_airway_fixes_ref_lat = lat;
    close_airway_fixes_ref_lon = lon;
}

void BuildNearNavaids(double lat, double lon) {
    BuildNearList(near_navaids, navaid_position_index, NavDbNavaids, lat, lon,
                  Fields::kPositionKindInfo);
    near_navaids_ref_lat = lat;
    near_navaids_ref_lon = lon;
}

void BuildCloseNavaids(double lat, double lon) {
    BuildCloseList(close_navaids, NearNavaids, near_navaid_count, kCloseNavaidRadiusNm, lat, lon,
                   Fields::kPositionKindInfo);
    close_navaids_ref_lat = lat;
    close_navaids_ref_lon = lon;
}

size_t NearbyListsBytesHeld() {
    return near_airports.BytesHeld() + close_airports.BytesHeld() + near_airway_fixes.BytesHeld() +
           close_airway_fixes.BytesHeld() + near_navaids.BytesHeld() + close_navaids.BytesHeld() +
           sizeof(nearest_hits);
}

void ResetNearbyLists() {
    near_airports.Clear();
    close_airports.Clear();
    near_airway_fixes.Clear();
    close_airway_fixes.Clear();
    near_navaids.Clear();
    close_navaids.Clear();
    for (double* ref :
         {&near_airports_ref_lat, &near_airports_ref_lon, &close_airports_ref_lat,
          &close_airports_ref_lon, &near_airway_fixes_ref_lat, &near_airway_fixes_ref_lon,
          &close_airway_fixes_ref_lat, &close_airway_fixes_ref_lon, &near_navaids_ref_lat,
          &near_navaids_ref_lon, &close_navaids_ref_lat, &close_navaids_ref_lon}) {
        *ref = -999.0;
    }
}
