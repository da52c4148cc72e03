#include "navdb/nav_indexes.h"

#include <cmath>

#include "navdb/geometry.h"

NavIdentIndex navaid_ident_index;
NavIdentIndex intersection_ident_index;
NavIdentIndex airport_ident_index;
NavLatIndex navaid_lat_index;
NavLatIndex airport_lat_index;
NavLatIndex airway_fix_lat_index;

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
    // From the last record to the first, so that each ident's chain runs in file order.
    for (int32_t n = count; n >= 1; --n) {
        const std::string_view ident = records(n).ident.view();
        const uint32_t hash = HashIdent(ident);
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
int BandOf(double lat) {
    const int band = static_cast<int>(std::floor(lat)) + 90;
    return band > 179 ? 179 : band;
}
}  // namespace

void NavLatIndex::Clear() {
    entries_.clear();
    band_start_.clear();
    outliers_.clear();
}

void NavLatIndex::Build(NavRecordAccessor records, int32_t count) {
    Reuse(entries_, static_cast<size_t>(count > 0 ? count : 0));
    band_start_.clear();
    Reuse(outliers_, 0);
    if (count <= 0) return;
    // Counting sort by band: two passes, no comparison sort.
    band_start_.assign(kBands + 1, 0);
    int32_t on_globe = 0;
    for (int32_t n = 1; n <= count; ++n) {
        const NavDbRecord& r = records(n);
        if (OnGlobe(r.lat, r.lon)) {
            ++band_start_[BandOf(r.lat) + 1];
            ++on_globe;
        } else {
            outliers_.push_back(n);
        }
    }
    for (int b = 0; b < kBands; ++b) band_start_[b + 1] += band_start_[b];
    entries_.resize(static_cast<size_t>(on_globe));
    std::vector<int32_t> fill(band_start_.begin(), band_start_.end() - 1);
    for (int32_t n = 1; n <= count; ++n) {
        const NavDbRecord& r = records(n);
        if (!OnGlobe(r.lat, r.lon)) continue;
        entries_[fill[BandOf(r.lat)]++] =
            Entry{static_cast<float>(r.lat), static_cast<float>(r.lon), n};
    }
}

size_t NavLatIndex::BytesHeld() const {
    return entries_.capacity() * sizeof(Entry) + band_start_.capacity() * sizeof(int32_t) +
           outliers_.capacity() * sizeof(int32_t) + sizeof(*this);
}

namespace {
// Covers the rounding of positions stored in single precision and of the distance formula.
constexpr double kCapMarginDeg = 0.01;
}  // namespace

void NavCapBounds::Set(double lat, double lon, double radius_nm) {
    // One nautical mile is one minute of arc: a point within the radius lies within radius / 60
    // degrees of latitude of the centre.
    const double arc = radius_nm / 60.0;
    centre_lon = lon;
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

bool NavCapBounds::Contains(double point_lat, double point_lon) const {
    if (whole_globe || !OnGlobe(point_lat, point_lon)) return true;
    if (point_lat < lat_min || point_lat > lat_max) return false;
    if (lon_half_width < 0.0) return true;
    double d = std::fabs(point_lon - centre_lon);
    if (d > 180.0) d = 360.0 - d;
    return d <= lon_half_width;
}
