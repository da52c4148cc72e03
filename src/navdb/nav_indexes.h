// Indexes built over the navigation tables when they are loaded: records by ident (for the
// waypoint lookup) and records by latitude band (for the nearby lists). Both answer exactly what
// a scan of the table in file order would.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// A position as a unit vector of the sphere: (cos lat cos lon, cos lat sin lon, sin lat). The dot
// product of two is the cosine of the arc between them, exactly the sum the distance formula
// takes, for any latitude and longitude, on the globe or off it.
struct NavUnitVector {
    double x = 0.0, y = 0.0, z = 0.0;
};
NavUnitVector UnitVectorOf(double lat, double lon);

// The records of one table by cell of one degree of latitude and longitude, each with its
// position as a single-precision unit vector, so that the points within a distance of a centre
// are found without computing the distance to every record. A component rounded to single
// precision is off by at most 6e-8, so a chord measured with these vectors is within 2e-7 of the
// chord between the records' own positions.
class NavPositionIndex {
public:
    struct Entry {
        float x, y, z;
        int32_t number;
    };
    static Entry EntryOf(const NavDbRecord& record, int32_t number);

    void Build(NavRecordAccessor records, int32_t count);
    void Clear();

    // Calls `visit(entry)` for every record that may lie within `limit()` nautical miles of the
    // centre, where `limit()` starts at most at `radius_nm` and may shrink while the visits go
    // on: all records that do, and many that do not (the visitor measures). Cells are visited
    // nearest first, so that a visitor keeping the nearest points sees its limit shrink early.
    template <typename Limit, typename Visit>
    void ForEachCandidate(double lat, double lon, double radius_nm, Limit&& limit,
                          Visit&& visit) const;

    size_t BytesHeld() const;

private:
    static constexpr int kRows = 180;     // row r: floor(lat) == r - 90 (latitude 90 in row 179)
    static constexpr int kColumns = 360;  // column c: floor(lon) == c - 180 (180 in column 359)
    static int RowOf(double lat) {
        const int row = static_cast<int>(std::floor(lat)) + 90;
        return row < 0 ? 0 : (row > kRows - 1 ? kRows - 1 : row);
    }
    static int ColumnOf(double lon) {
        const int column = static_cast<int>(std::floor(lon)) + 180;
        return column < 0 ? 0 : (column > kColumns - 1 ? kColumns - 1 : column);
    }
    struct CellOrder {
        double lower_bound_nm;
        int32_t cell;
    };
    // The cells around a centre with a nonempty cell's lower bound of the distance, nearest first.
    void OrderCells(double lat, double lon, const struct NavCapBounds& cap) const;

    NavRecordAccessor records_ = nullptr;
    std::unique_ptr<Entry[]> entries_;  // grouped by cell
    size_t entry_count_ = 0;
    size_t entry_capacity_ = 0;
    std::vector<int32_t> cell_start_;  // kRows * kColumns + 1 offsets into entries_
    std::vector<int32_t> outliers_;    // records whose position is off the globe: always visited
    mutable std::vector<CellOrder> order_;
};

// Latitude and longitude limits of the points within `radius_nm` of (lat, lon), wide by a margin
// that covers rounding; a centre off the globe has none (`whole_globe`).
struct NavCapBounds {
    double lat_min = 0.0, lat_max = 0.0;
    double lon_half_width = -1.0;  // negative: any longitude
    bool whole_globe = true;
    void Set(double lat, double lon, double radius_nm);
};

template <typename Limit, typename Visit>
void NavPositionIndex::ForEachCandidate(double lat, double lon, double radius_nm, Limit&& limit,
                                        Visit&& visit) const {
    for (int32_t number : outliers_) visit(EntryOf(records_(number), number));
    if (entry_count_ == 0) return;
    NavCapBounds cap;
    cap.Set(lat, lon, radius_nm);
    if (cap.whole_globe) {
        for (size_t i = 0; i < entry_count_; ++i) visit(entries_[i]);
        return;
    }
    OrderCells(lat, lon, cap);
    for (const CellOrder& c : order_) {
        if (c.lower_bound_nm > limit()) break;  // and so are all the cells after it
        const Entry* end = entries_.get() + cell_start_[c.cell + 1];
        for (const Entry* e = entries_.get() + cell_start_[c.cell]; e != end; ++e) visit(*e);
    }
}

// The indexes of the loaded tables. Airway fixes are never looked up by ident; intersections
// never make nearby lists.
extern NavIdentIndex navaid_ident_index;
extern NavIdentIndex intersection_ident_index;
extern NavIdentIndex airport_ident_index;
extern NavPositionIndex navaid_position_index;
extern NavPositionIndex airport_position_index;
extern NavPositionIndex airway_fix_position_index;
