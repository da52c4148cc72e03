// The navigation point record and the tables of navigation points read from the data files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "frame/fixed_text.h"

// Field lengths of a navigation point. They hold every real ident, frequency and elevation with
// room to spare; a data line whose ident does not fit is not stored (a shortened ident could
// answer for another point), longer names and information texts are shortened.
constexpr size_t kNavIdentLength = 11;
constexpr size_t kNavNameLength = 15;
constexpr size_t kNavKindLength = 3;
constexpr size_t kNavInfoLength = 7;
constexpr size_t kNavAirwayLength = 7;
constexpr size_t kNavAptInfoLength = 7;

using NavIdent = FixedText<kNavIdentLength>;

// One navigation point. Kinds: "I" intersection or airway fix, "APT" airport, "V" VOR, "N" other
// navaid; in the candidate list also "O" (short coordinate fix) and empty (airway fix).
struct NavDbRecord {
    NavIdent ident;
    FixedText<kNavKindLength> kind;
    FixedText<kNavNameLength> name;
    double lat = 0.0;                       // degrees, north positive
    double lon = 0.0;                       // degrees, east positive
    FixedText<kNavInfoLength> info;         // a navaid's frequency text
    FixedText<kNavAirwayLength> airway;     // set only in the candidate list
    FixedText<kNavAptInfoLength> apt_info;  // an airport's elevation in feet, as text
};
// The tables are the module's largest memory in a 32-bit process: the record holds no pointer,
// so its size is the same in every build.
static_assert(sizeof(NavDbRecord) == 72);
static_assert(std::is_trivially_copyable_v<NavDbRecord> &&
              std::is_trivially_destructible_v<NavDbRecord>);

// A table of navigation points numbered from 1 (record 0 is never filled) that accepts at most
// `Capacity` records. Storage comes in blocks as records arrive, so a small data set holds little
// memory and a large one is never copied to grow.
template <int32_t Capacity>
class NavRecordTable {
public:
    static constexpr int32_t kCapacity = Capacity;
    static constexpr int32_t kBlockShift = 10;
    static constexpr int32_t kBlockSize = 1 << kBlockShift;
    static constexpr int32_t kBlockCount = (Capacity + 1 + kBlockSize - 1) / kBlockSize;

    constexpr NavRecordTable() = default;
    NavRecordTable(const NavRecordTable&) = delete;
    NavRecordTable& operator=(const NavRecordTable&) = delete;
    ~NavRecordTable() { Release(0); }

    int32_t count() const { return count_; }
    constexpr const int32_t& count_ref() const { return count_; }

    // Record n, 1..count; any other number gives an empty record.
    const NavDbRecord& at(int32_t n) const {
        if (n < 1 || n > count_) return Empty();
        return blocks_[n >> kBlockShift][n & (kBlockSize - 1)];
    }
    // Empties the table; its storage stays for the next fill.
    void Clear() { count_ = 0; }
    // A cleared record numbered count + 1, or null when the table is full.
    NavDbRecord* Append() {
        if (count_ >= Capacity) return nullptr;
        const int32_t n = count_ + 1;
        NavDbRecord* record = new (Slot(n)) NavDbRecord();
        count_ = n;
        return record;
    }
    // Adds a copy of `record` as number count + 1; false when the table is full.
    bool Append(const NavDbRecord& record) {
        if (count_ >= Capacity) return false;
        const int32_t n = count_ + 1;
        new (Slot(n)) NavDbRecord(record);
        count_ = n;
        return true;
    }
    // Gives back the blocks that hold no record.
    void Trim() { Release(count_ / kBlockSize + 1); }

    // Bytes held by the records' storage.
    size_t BytesHeld() const {
        size_t blocks = 0;
        for (NavDbRecord* block : blocks_) blocks += block != nullptr;
        return blocks * kBlockSize * sizeof(NavDbRecord) + sizeof(*this);
    }

private:
    // Storage for record n. A block is not constructed in advance: each record is written once,
    // when it arrives, so that a large load touches its memory only once.
    void* Slot(int32_t n) {
        NavDbRecord*& block = blocks_[n >> kBlockShift];
        if (!block) {
            block = static_cast<NavDbRecord*>(::operator new(kBlockSize * sizeof(NavDbRecord)));
        }
        return &block[n & (kBlockSize - 1)];
    }
    static const NavDbRecord& Empty() {
        static const NavDbRecord empty;
        return empty;
    }
    void Release(int32_t first_block) {
        for (int32_t b = first_block < 0 ? 0 : first_block; b < kBlockCount; ++b) {
            ::operator delete(blocks_[b]);
            blocks_[b] = nullptr;
        }
    }

    NavDbRecord* blocks_[kBlockCount] = {};
    int32_t count_ = 0;
};

constexpr int32_t kNavaidCapacity = 25000;
constexpr int32_t kAirportCapacity = 20000;
constexpr int32_t kIntersectionCapacity = 250000;
constexpr int32_t kAirwayFixCapacity = 100000;

using NavaidTable = NavRecordTable<kNavaidCapacity>;
using AirportTable = NavRecordTable<kAirportCapacity>;
using IntersectionTable = NavRecordTable<kIntersectionCapacity>;
using AirwayFixTable = NavRecordTable<kAirwayFixCapacity>;

// The four tables, in file order. Only the loader writes them.
extern NavaidTable nav_db_navaids;
extern AirportTable nav_db_airports;
extern IntersectionTable nav_db_intersections;
extern AirwayFixTable nav_db_airway_fixes;

// The counts, read-only for everyone but the loader.
extern const int32_t& navaid_count;
extern const int32_t& airport_count;
extern const int32_t& intersection_count;
extern const int32_t& airway_fix_count;

// The checked accessors: record n of a table, 1..its count (an empty record otherwise).
inline const NavDbRecord& NavDbNavaids(int32_t n) { return nav_db_navaids.at(n); }
inline const NavDbRecord& NavDbAirports(int32_t n) { return nav_db_airports.at(n); }
inline const NavDbRecord& NavDbIntersections(int32_t n) { return nav_db_intersections.at(n); }
inline const NavDbRecord& NavDbAirwayFixes(int32_t n) { return nav_db_airway_fixes.at(n); }
