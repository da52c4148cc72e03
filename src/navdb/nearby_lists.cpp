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

// The lists hold exactly the points that a scan measuring every record with CalcDistCourse would
// keep: within the radius, the nearest, of equal distances the earlier record. Candidates are
// ranked by their squared chord from the centre instead, measured with the position index's
// single-precision unit vectors: such a chord is within 2e-7 of the exact positions' chord, and
// the distance formula's own rounding stays below 5e-8 of arc. Two chords further apart than
// kTieBand thus rank as their distances do; within it of each other, or of the radius, the
// distance formula decides. Between points within the radius, a difference of squared chords
// above 2 * kTieBand * (radius chord + kTieBand) means chords further apart than kTieBand.
constexpr double kTieBand = 2e-6;  // of the unit sphere's chord, about 0.007 NM

double ChordOfArcNm(double nm) { return 2.0 * std::sin(nm / kEarthRadiusNm / 2.0); }
double ArcNmOfChord(double chord) {
    const double half = chord / 2.0;
    return 2.0 * std::asin(half < 1.0 ? half : 1.0) * kEarthRadiusNm;
}

// A kept candidate: its position and its place in the source.
struct Hit {
    float x, y, z;
    int32_t number;
};

// The nearest hits within a radius, at most `capacity` of them: a heap of (chord, slot) whose top
// is the worst kept hit, so that a nearer one takes its place and its slot.
class NearestHits {
public:
    void Start(double lat, double lon, double radius, int32_t capacity, NavRecordAccessor source) {
        lat_ = lat;
        lon_ = lon;
        centre_ = UnitVectorOf(lat, lon);
        radius_ = radius;
        const double radius_chord = ChordOfArcNm(radius);
        inside2_ = (radius_chord - kTieBand) * (radius_chord - kTieBand);
        keep2_ = (radius_chord + kTieBand) * (radius_chord + kTieBand);
        band2_ = 2.0 * kTieBand * (radius_chord + kTieBand);
        capacity_ = capacity;
        count_ = 0;
        source_ = source;
        for (Measured& m : measured_) m.number = 0;
    }
    // The distance within which a further hit may be kept.
    double limit() const {
        if (count_ < capacity_) return radius_;
        return ArcNmOfChord(std::sqrt(static_cast<double>(heap_[0].chord2)) + kTieBand);
    }
    void Offer(float x, float y, float z, int32_t number) {
        const double dx = x - centre_.x, dy = y - centre_.y, dz = z - centre_.z;
        const double chord2 = dx * dx + dy * dy + dz * dz;
        if (chord2 <= keep2_) Keep(static_cast<float>(chord2), {x, y, z, number});
    }
    // The kept hits in the order of their source.
    template <typename Use>
    void ForEachBySource(Use&& use) {
        // Radix sort of (number, slot) keys on the number's bits, two passes.
        static_assert(kIntersectionCapacity < (1 << (32 - kSlotBits)) &&
                      kCloseAirwayFixCapacity <= (1 << kSlotBits));
        for (int32_t i = 0; i < count_; ++i) {
            keys_[i] =
                static_cast<uint32_t>(hits_[i].number) << kSlotBits | static_cast<uint32_t>(i);
        }
        RadixPass(keys_, scratch_, kSlotBits);
        RadixPass(scratch_, keys_, kSlotBits + kRadixBits);
        constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
        for (int32_t i = 0; i < count_; ++i) {
            // The records lie scattered over a table of megabytes: ask for them well ahead.
            if (i + kFetchAhead < count_) {
                const auto* ahead = reinterpret_cast<const char*>(
                    &source_(hits_[keys_[i + kFetchAhead] & kSlotMask].number));
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + sizeof(NavDbRecord) - 1);
            }
            use(hits_[keys_[i] & kSlotMask]);
        }
    }
    int32_t count() const { return count_; }

private:
    struct Ranked {
        float chord2;
        int32_t slot;
    };
    // CalcDistCourse's distance to a source record; the few measured are kept for the call.
    struct Measured {
        int32_t number;
        double distance;
    };
    static constexpr int kSlotBits = 13;
    static constexpr int kRadixBits = 10;
    static constexpr int32_t kFetchAhead = 12;
    static constexpr uint32_t kMeasuredSlots = 256;

    // Until the capacity is reached every hit is kept unordered (the cells come nearest first, so
    // that hits sifted up one by one would mostly climb to the top); then the heap is made at once.
    __attribute__((noinline)) void Keep(float chord2, const Hit& hit) {
        if (chord2 >= inside2_ && !(Distance(hit.number) <= radius_)) return;
        if (count_ < capacity_) {
            const int32_t slot = count_++;
            hits_[slot] = hit;
            heap_[slot] = {chord2, slot};
            if (count_ == capacity_) {
                for (int32_t i = count_ / 2 - 1; i >= 0; --i) SiftDown(i, heap_[i]);
                Tighten();
            }
        } else if (Nearer(chord2, hit.number, heap_[0])) {
            const int32_t slot = heap_[0].slot;
            hits_[slot] = hit;
            SiftDown(0, {chord2, slot});
            Tighten();
        }
    }
    double Distance(int32_t number) {
        Measured& m = measured_[static_cast<uint32_t>(number) % kMeasuredSlots];
        if (m.number != number || number == 0) {
            const NavDbRecord& r = source_(number);
            double course = 0.0;
            m.number = number;
            CalcDistCourse(lat_, lon_, r.lat, r.lon, m.distance, course);
        }
        return m.distance;
    }
    // Of two hits the nearer; of equal distances the earlier record. The records' numbers are
    // looked at only when the chords cannot decide.
    __attribute__((noinline)) bool NearerMeasured(int32_t a, int32_t b) {
        const double da = Distance(a), db = Distance(b);
        return da < db || (da == db && a < b);
    }
    bool Nearer(float chord2_a, int32_t a, const Ranked& b) {
        if (chord2_a + band2_ < b.chord2) return true;
        if (b.chord2 + band2_ < chord2_a) return false;
        return NearerMeasured(a, hits_[b.slot].number);
    }
    bool Nearer(const Ranked& a, const Ranked& b) {
        if (a.chord2 + band2_ < b.chord2) return true;
        if (b.chord2 + band2_ < a.chord2) return false;
        return NearerMeasured(hits_[a.slot].number, hits_[b.slot].number);
    }
    // The heap keeps the farthest hit on top.
    void SiftDown(int32_t i, Ranked r) {
        for (;;) {
            int32_t child = 2 * i + 1;
            if (child >= count_) break;
            if (child + 1 < count_ && Nearer(heap_[child], heap_[child + 1])) ++child;
            if (!Nearer(r, heap_[child])) break;
            heap_[i] = heap_[child];
            i = child;
        }
        heap_[i] = r;
    }
    // With the heap full, a hit farther than the worst kept one by more than the band is out.
    void Tighten() { keep2_ = heap_[0].chord2 + band2_; }
    void RadixPass(const uint32_t* from, uint32_t* to, int shift) {
        int32_t start[(1 << kRadixBits) + 1] = {};
        const uint32_t mask = (1u << kRadixBits) - 1;
        for (int32_t i = 0; i < count_; ++i) ++start[((from[i] >> shift) & mask) + 1];
        for (int32_t d = 0; d < (1 << kRadixBits); ++d) start[d + 1] += start[d];
        for (int32_t i = 0; i < count_; ++i) to[start[(from[i] >> shift) & mask]++] = from[i];
    }

    Ranked heap_[kCloseAirwayFixCapacity];
    Hit hits_[kCloseAirwayFixCapacity];  // by slot
    uint32_t keys_[kCloseAirwayFixCapacity];
    uint32_t scratch_[kCloseAirwayFixCapacity];
    Measured measured_[kMeasuredSlots] = {};
    int32_t count_ = 0;
    int32_t capacity_ = 0;
    NavRecordAccessor source_ = nullptr;
    NavUnitVector centre_;
    double lat_ = 0.0, lon_ = 0.0, radius_ = 0.0;
    double inside2_ = 0.0, keep2_ = 0.0, band2_ = 0.0;
};
NearestHits nearest_hits;

// The unit vectors of a near list's records, by their place in the list, for its close list.
struct ListVector {
    float x, y, z;
};
template <int32_t Capacity>
using ListVectors = ListVector[Capacity + 1];
ListVectors<kNearAirportCapacity> near_airport_vectors;
ListVectors<kNearAirwayFixCapacity> near_airway_fix_vectors;
ListVectors<kNearNavaidCapacity> near_navaid_vectors;

enum class Fields { kPosition, kPositionKindInfo };

template <typename List>
void FillList(List& list, NavRecordAccessor source, Fields fields, ListVector* vectors) {
    list.Clear();
    nearest_hits.ForEachBySource([&](const Hit& hit) {
        const NavDbRecord& r = source(hit.number);
        NavDbRecord* entry = list.Append();
        if (!entry) return;
        entry->ident = r.ident;
        entry->lat = r.lat;
        entry->lon = r.lon;
        if (fields == Fields::kPositionKindInfo) {
            entry->kind = r.kind;
            entry->info = r.info;
        }
        if (vectors) vectors[list.count()] = {hit.x, hit.y, hit.z};
    });
}

// A near list: the table's records within the radius, found through its position index.
template <typename List>
void BuildNearList(List& list, ListVector* vectors, const NavPositionIndex& index,
                   NavRecordAccessor table, double lat, double lon, Fields fields) {
    nearest_hits.Start(lat, lon, kNearListRadiusNm, List::kCapacity, table);
    index.ForEachCandidate(
        lat, lon, kNearListRadiusNm, [] { return nearest_hits.limit(); },
        [](const NavPositionIndex::Entry& e) { nearest_hits.Offer(e.x, e.y, e.z, e.number); });
    FillList(list, table, fields, vectors);
}

// A close list: the near list's entries within the radius.
template <typename List>
void BuildCloseList(List& list, NavRecordAccessor near_list, const ListVector* near_vectors,
                    int32_t near_count, double radius, double lat, double lon, Fields fields) {
    nearest_hits.Start(lat, lon, radius, List::kCapacity, near_list);
    for (int32_t n = 1; n <= near_count; ++n) {
        const ListVector& v = near_vectors[n];
        nearest_hits.Offer(v.x, v.y, v.z, n);
    }
    FillList(list, near_list, fields, nullptr);
}

}  // namespace

void BuildNearAirports(double lat, double lon) {
    BuildNearList(near_airports, near_airport_vectors, airport_position_index, NavDbAirports, lat,
                  lon, Fields::kPosition);
    near_airports_ref_lat = lat;
    near_airports_ref_lon = lon;
}

void BuildCloseAirports(double lat, double lon) {
    BuildCloseList(close_airports, NearAirports, near_airport_vectors, near_airport_count,
                   kCloseAirportRadiusNm, lat, lon, Fields::kPosition);
    close_airports_ref_lat = lat;
    close_airports_ref_lon = lon;
}

void BuildNearAirwayFixes(double lat, double lon) {
    BuildNearList(near_airway_fixes, near_airway_fix_vectors, airway_fix_position_index,
                  NavDbAirwayFixes, lat, lon, Fields::kPositionKindInfo);
    near_airway_fixes_ref_lat = lat;
    near_airway_fixes_ref_lon = lon;
}

void BuildCloseAirwayFixes(double lat, double lon) {
    BuildCloseList(close_airway_fixes, NearAirwayFixes, near_airway_fix_vectors,
                   near_airway_fix_count, kCloseAirwayFixRadiusNm, lat, lon, Fields::kPosition);
    close_airway_fixes_ref_lat = lat;
    close_airway_fixes_ref_lon = lon;
}

void BuildNearNavaids(double lat, double lon) {
    BuildNearList(near_navaids, near_navaid_vectors, navaid_position_index, NavDbNavaids, lat, lon,
                  Fields::kPositionKindInfo);
    near_navaids_ref_lat = lat;
    near_navaids_ref_lon = lon;
}

void BuildCloseNavaids(double lat, double lon) {
    BuildCloseList(close_navaids, NearNavaids, near_navaid_vectors, near_navaid_count,
                   kCloseNavaidRadiusNm, lat, lon, Fields::kPositionKindInfo);
    close_navaids_ref_lat = lat;
    close_navaids_ref_lon = lon;
}

size_t NearbyListsBytesHeld() {
    return near_airports.BytesHeld() + close_airports.BytesHeld() + near_airway_fixes.BytesHeld() +
           close_airway_fixes.BytesHeld() + near_navaids.BytesHeld() + close_navaids.BytesHeld() +
           sizeof(nearest_hits) + sizeof(near_airport_vectors) + sizeof(near_airway_fix_vectors) +
           sizeof(near_navaid_vectors);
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
