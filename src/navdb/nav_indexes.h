// Indexes built over the navigation tables when they are loaded: records by ident (for the
// waypoint lookup) and records by latitude band (for the nearby lists). Both answer exactly what
// a scan of the table in file order would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "navdb/nav_records.h"

using NavRecordAccessor = const NavDbRecord& (*)(int32_t);

// The records of one table by ident: the first record of an ident, then the next ones in file
// order.
class NavIdentIndex {
public:
    void Build(NavRecordAccessor records, int32_t count);
    void Clear();
    // The number of the first record whose ident equals `ident` exactly, 0 when none does.
    int32_t First(std::string_view ident) const;
    // The next record after `n` with the same ident, 0 after the last.
    int32_t Next(int32_t n) const {
        return n > 0 && static_cast<size_t>(n) < next_.size() ? next_[n] : 0;
    }
    size_t BytesHeld() const;

private:
    NavRecordAccessor records_ = nullptr;
    std::vector<int32_t> slots_;  // record number of each ident's first record, 0 = free
    std::vector<uint16_t> tags_;  // high bits of the ident's hash, to skip other idents cheaply
    std::vector<int32_t> next_;   // by record number
};

// The records of one table by whole degree of latitude, with their positions, so that the points
// within a distance of a centre are found without computing the distance to every record.
class NavLatIndex {
public:
    struct Entry {
        float lat;
        float lon;
        int32_t number;
    };

    void Build(NavRecordAccessor records, int32_t count);
    void Clear();

    // Calls `visit(number)` for every record that may lie within `radius_nm` of the centre: all
    // records that do, in no particular order, and some that do not.
    template <typename Visit>
    void ForEachCandidate(double lat, double lon, double radius_nm, Visit&& visit) const;

    size_t BytesHeld() const;

private:
    static constexpr int kBands = 180;  // band b holds latitudes floor(lat) == b - 90 (90 in 179)
    std::vector<Entry> entries_;        // grouped by band
    std::vector<int32_t> band_start_;   // kBands + 1 offsets into entries_
    std::vector<int32_t> outliers_;     // records whose position is off the globe: always visited
};

// Latitude and longitude limits of the points within `radius_nm` of (lat, lon), wide by a margin
// that covers rounding. `Contains` is false only for points that lie farther away; positions off
// the globe (latitude beyond 90, longitude beyond 180) are always contained.
struct NavCapBounds {
    double lat_min = 0.0, lat_max = 0.0;
    double lon_half_width = -1.0;  // negative: any longitude
    double centre_lon = 0.0;
    bool whole_globe = true;
    void Set(double lat, double lon, double radius_nm);
    bool Contains(double point_lat, double point_lon) const;
};

template <typename Visit>
void NavLatIndex::ForEachCandidate(double lat, double lon, double radius_nm, Visit&& visit) const {
    for (int32_t number : outliers_) visit(number);
    if (entries_.empty()) return;
    NavCapBounds cap;
    cap.Set(lat, lon, radius_nm);
    if (cap.whole_globe) {
        for (const Entry& e : entries_) visit(e.number);
        return;
    }
    int first = static_cast<int>(cap.lat_min < -90.0 ? -90.0 : cap.lat_min) + 90 - 1;
    int last = static_cast<int>(cap.lat_max > 90.0 ? 90.0 : cap.lat_max) + 90 + 1;
    if (first < 0) first = 0;
    if (last > kBands - 1) last = kBands - 1;
    for (int32_t i = band_start_[first]; i < band_start_[last + 1]; ++i) {
        const Entry& e = entries_[i];
        if (cap.Contains(e.lat, e.lon)) visit(e.number);
    }
}

// The indexes of the loaded tables. Airway fixes are never looked up by ident; intersections
// never make nearby lists.
extern NavIdentIndex navaid_ident_index;
extern NavIdentIndex intersection_ident_index;
extern NavIdentIndex airport_ident_index;
extern NavLatIndex navaid_lat_index;
extern NavLatIndex airport_lat_index;
extern NavLatIndex airway_fix_lat_index;
