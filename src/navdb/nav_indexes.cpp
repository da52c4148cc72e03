#include "navdb/nav_indexes.h"

#include <algorithm>
#include <cmath>

#include "navdb/geometry.h"

NavIdentIndex navaid_ident_index;
NavIdentIndex intersection_ident_index;
NavIdentIndex airport_ident_index;
NavPositionIndex navaid_position_index;
NavPositionIndex airport_position_index;
NavPositionIndex airway_fix_position_index;

namespace {
uint32_t HashIdent(std::string_view ident) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : ident) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}
// Slot of a hash in a table of `size` slots (the high bits of the product, no division).
size_t SlotOf(uint32_t hash, size_t size) {
    return static_cast<size_t>((static_cast<uint64_t>(hash) * size) >> 32);
}
uint16_t TagOf(uint32_t hash) { return static_cast<uint16_t>(hash & 0xFFFFu); }

// Empties a vector; its storage stays for the next build unless it is far larger than needed.
template <typename T>
void Reuse(std::vector<T>& v, size_t needed) {
    if (v.capacity() > 2 * needed + 1024) std::vector<T>().swap(v);
    v.clear();
}
}  // namespace

void NavIdentIndex::Clear() {
    slots_.clear();
    tags_.clear();
    next_.clear();
    records_ = nullptr;
}

void NavIdentIndex::Build(NavRecordAccessor records, int32_t count) {
    const size_t size = static_cast<size_t>(count > 0 ? count : 0) * 3 / 2 + 1;
    Reuse(slots_, size);
    Reuse(tags_, size);
    Reuse(next_, size);
    records_ = nullptr;
    if (count <= 0) return;
    records_ = records;
    slots_.assign(size, 0);
    tags_.assign(size, 0);
    next_.assign(static_cast<size_t>(count) + 1, 0);
    // The slots are met in no order over megabytes: each record's slot is asked for kAhead
    // records before it is needed, its hash kept until then.
    constexpr int32_t kAhead = 16;
    uint32_t hashes[kAhead];
    const auto hash_ahead = [&](int32_t n) {
        const uint32_t hash = HashIdent(records(n).ident.view());
        const size_t i = SlotOf(hash, size);
        __builtin_prefetch(&slots_[i]);
        __builtin_prefetch(&tags_[i]);
        hashes[n % kAhead] = hash;
    };
    for (int32_t n = count; n >= 1 && n > count - kAhead; --n) hash_ahead(n);
    // From the last record to the first, so that each ident's chain runs in file order.
    for (int32_t n = count; n >= 1; --n) {
        const std::string_view ident = records(n).ident.view();
        const uint32_t hash = hashes[n % kAhead];
        if (n > kAhead) hash_ahead(n - kAhead);
        const uint16_t tag = TagOf(hash);
        size_t i = SlotOf(hash, size);
        while (slots_[i] != 0 && !(tags_[i] == tag && records(slots_[i]).ident.view() == ident)) {
            if (++i == size) i = 0;
        }
        next_[n] = slots_[i];
        slots_[i] = n;
        tags_[i] = tag;
    }
}

int32_t NavIdentIndex::First(std::string_view ident) const {
    if (slots_.empty()) return 0;
    const uint32_t hash = HashIdent(ident);
    const uint16_t tag = TagOf(hash);
    const size_t size = slots_.size();
    for (size_t i = SlotOf(hash, size); slots_[i] != 0; i = i + 1 == size ? 0 : i + 1) {
        if (tags_[i] == tag && records_(slots_[i]).ident.view() == ident) return slots_[i];
    }
    return 0;
}

size_t NavIdentIndex::BytesHeld() const {
    return slots_.capacity() * sizeof(int32_t) + tags_.capacity() * sizeof(uint16_t) +
           next_.capacity() * sizeof(int32_t) + sizeof(*this);
}

namespace {
bool OnGlobe(double lat, double lon) {
    return lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0;
}
}  // namespace

namespace {
// Sine and cosine for the hundreds of thousands of positions a load turns into vectors: a table
// at steps of 1/64 radian and the Taylor series of the remainder (at most 1/128 radian, where the
// first term left out is below 1e-18), as exact as the library's functions at a fraction of their
// cost. Angles beyond the table (positions off the globe) go to the library.
constexpr int kSinCosSteps = 64;
constexpr int kSinCosHalf = 4 * kSinCosSteps;  // angles within 4 radians
struct SinCos {
    double sin, cos;
};
const SinCos* SinCosTable() {
    static SinCos table[2 * kSinCosHalf + 1];
    static bool filled = false;
    if (!filled) {
        for (int k = -kSinCosHalf; k <= kSinCosHalf; ++k) {
            const double a = static_cast<double>(k) / kSinCosSteps;
            table[k + kSinCosHalf] = {std::sin(a), std::cos(a)};
        }
        filled = true;
    }
    return table;
}
SinCos SinCosOf(double a) {
    if (!(std::fabs(a) <= kSinCosHalf / static_cast<double>(kSinCosSteps) - 0.5)) {
        return {std::sin(a), std::cos(a)};
    }
    const double k = std::round(a * kSinCosSteps);
    const double d = a - k / kSinCosSteps;
    const double d2 = d * d;
    const double sin_d = d * (1.0 - d2 / 6.0 * (1.0 - d2 / 20.0));
    const double cos_d = 1.0 - d2 / 2.0 * (1.0 - d2 / 12.0 * (1.0 - d2 / 30.0));
    const SinCos& t = SinCosTable()[static_cast<int>(k) + kSinCosHalf];
    return {t.sin * cos_d + t.cos * sin_d, t.cos * cos_d - t.sin * sin_d};
}
}  // namespace

NavUnitVector UnitVectorOf(double lat, double lon) {
    const SinCos phi = SinCosOf(lat * kDegToRad), lambda = SinCosOf(lon * kDegToRad);
    return {phi.cos * lambda.cos, phi.cos * lambda.sin, phi.sin};
}

NavPositionIndex::Entry NavPositionIndex::EntryOf(const NavDbRecord& record, int32_t number) {
    const NavUnitVector v = UnitVectorOf(record.lat, record.lon);
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), number};
}

void NavPositionIndex::Clear() {
    records_ = nullptr;
    entry_count_ = 0;
    cell_start_.clear();
    outliers_.clear();
}

void NavPositionIndex::Build(NavRecordAccessor records, int32_t count) {
    entry_count_ = 0;
    Reuse(outliers_, 0);
    records_ = records;
    cell_start_.clear();
    if (count <= 0) return;
    cell_start_.assign(static_cast<size_t>(kRows) * kColumns + 1, 0);
    // Counting sort by cell: two passes, no comparison sort.
    int32_t on_globe = 0;
    for (int32_t n = 1; n <= count; ++n) {
        const NavDbRecord& r = records(n);
        if (OnGlobe(r.lat, r.lon)) {
            ++cell_start_[RowOf(r.lat) * kColumns + ColumnOf(r.lon) + 1];
            ++on_globe;
        } else {
            outliers_.push_back(n);
        }
    }
    for (size_t c = 0; c + 1 < cell_start_.size(); ++c) cell_start_[c + 1] += cell_start_[c];
    // Entries are written once each below: no clearing of new storage.
    const size_t needed = static_cast<size_t>(on_globe);
    if (needed > entry_capacity_ || entry_capacity_ > 2 * needed + 1024) {
        entries_.reset(new Entry[needed]);
        entry_capacity_ = needed;
    }
    entry_count_ = needed;
    std::vector<int32_t> fill(cell_start_.begin(), cell_start_.end() - 1);
    for (int32_t n = 1; n <= count; ++n) {
        const NavDbRecord& r = records(n);
        if (!OnGlobe(r.lat, r.lon)) continue;
        entries_[fill[RowOf(r.lat) * kColumns + ColumnOf(r.lon)]++] = EntryOf(r, n);
    }
}

size_t NavPositionIndex::BytesHeld() const {
    return entry_capacity_ * sizeof(Entry) + cell_start_.capacity() * sizeof(int32_t) +
           outliers_.capacity() * sizeof(int32_t) + order_.capacity() * sizeof(CellOrder) +
           sizeof(*this);
}

void NavPositionIndex::OrderCells(double lat, double lon, const NavCapBounds& cap) const {
    order_.clear();
    const int first_row = RowOf(cap.lat_min < -90.0 ? -90.0 : cap.lat_min);
    const int last_row = RowOf(cap.lat_max > 90.0 ? 90.0 : cap.lat_max);
    // Columns: the cap's longitudes, across the date line where it reaches it; every column
    // when the cap holds a pole.
    int first_column = 0, column_count = kColumns;
    if (cap.lon_half_width >= 0.0 && cap.lon_half_width < 179.0) {
        first_column = static_cast<int>(std::floor(lon - cap.lon_half_width)) + 180;
        const int last_column = static_cast<int>(std::floor(lon + cap.lon_half_width)) + 180;
        column_count = last_column - first_column + 1;
        if (column_count > kColumns) column_count = kColumns;
    }
    for (int row = first_row; row <= last_row; ++row) {
        const double south = row - 90, north = row - 89;
        const double lat_gap = lat < south ? south - lat : (lat > north ? lat - north : 0.0);
        // Within the row, a point's distance from the centre's meridian is at least
        // asin(cos(latitude) * sin(longitude gap)), its latitude being at most `far` from 0.
        const double far =
            std::fabs(south) > std::fabs(north) ? std::fabs(south) : std::fabs(north);
        const double cos_far = std::cos((far > 90.0 ? 90.0 : far) * kDegToRad);
        for (int k = 0; k < column_count; ++k) {
            int column = (first_column + k) % kColumns;
            if (column < 0) column += kColumns;
            const int32_t cell = row * kColumns + column;
            if (cell_start_[cell] == cell_start_[cell + 1]) continue;
            const double west = column - 180, east = column - 179;
            double lon_gap = 0.0;
            if (lon < west || lon > east) {
                double to_west = std::fabs(west - lon), to_east = std::fabs(east - lon);
                if (to_west > 180.0) to_west = 360.0 - to_west;
                if (to_east > 180.0) to_east = 360.0 - to_east;
                lon_gap = to_west < to_east ? to_west : to_east;
            }
            double bound_deg = lat_gap;
            if (lon_gap > 0.0 && lon_gap + 1.0 <= 90.0) {
                const double meridian =
                    std::asin(cos_far * std::sin(lon_gap * kDegToRad)) * kRadToDeg;
                if (meridian > bound_deg) bound_deg = meridian;
            }
            // One nautical mile is one minute of arc; a mile less covers rounding.
            order_.push_back(CellOrder{bound_deg * 60.0 - 1.0, cell});
        }
    }
    std::sort(order_.begin(), order_.end(), [](const CellOrder& a, const CellOrder& b) {
        return a.lower_bound_nm < b.lower_bound_nm;
    });
}

namespace {
// Covers the rounding of positions stored in single precision and of the distance formula.
constexpr double kCapMarginDeg = 0.01;
}  // namespace

void NavCapBounds::Set(double lat, double lon, double radius_nm) {
    // One nautical mile is one minute of arc: a point within the radius lies within radius / 60
    // degrees of latitude of the centre.
    const double arc = radius_nm / 60.0;
    lon_half_width = -1.0;
    if (!OnGlobe(lat, lon) || !(arc >= 0.0)) {
        // Off the globe the distance formula does not follow latitude bands: no limit.
        lat_min = -1e300;
        lat_max = 1e300;
        whole_globe = true;
        return;
    }
    whole_globe = false;
    lat_min = lat - arc - kCapMarginDeg;
    lat_max = lat + arc + kCapMarginDeg;
    if (arc < 89.0 && std::fabs(lat) + arc + kCapMarginDeg < 89.9) {
        const double s = std::sin(arc * kDegToRad) / std::cos(lat * kDegToRad);
        lon_half_width = std::asin(s < 1.0 ? s : 1.0) * kRadToDeg + kCapMarginDeg;
    }
}
