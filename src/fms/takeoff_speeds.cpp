/*
 * Turns the aircraft's present weight and flap setting into takeoff, landing and minimum speeds
 * and a climb rate. One constant source table is unpacked into five lookup tables, once at module
 * load and again on each load or reset. The lookups read the total weight in pounds from the
 * simulator, pick the nearest row without interpolating, and leave their results in shared
 * globals. The minimum speed and the climb rate use straight-line formulas instead of the tables
 * and return their result.
 */
#include "fms/takeoff_speeds.h"

#include <cmath>
#include <cstdio>

#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/driver_state.h"
#include "frame/fsv.h"
#include "frame/settings.h"
#include "frame/speed_entries.h"

int32_t to_flaps = 18;

TakeoffSpeedRow TakeoffSpeedsOtherFlaps[kSpeedTableRows];
TakeoffSpeedRow TakeoffSpeedsMiddle[kSpeedTableRows];
TakeoffSpeedRow TakeoffSpeedsFlaps30[kSpeedTableRows];
VrefRow VrefFlaps33[kSpeedTableRows];
VrefRow VrefFlaps24[kSpeedTableRows];

namespace {

// weight (kg), then V1, VR, V2 of the table for flap settings other than 30, of the middle table
// and of the flaps-30 table, the flaps-up speed, VREF flaps 33 and VREF flaps 24.
struct SpeedSource {
    double weight_kg;
    int32_t other[3];
    int32_t middle[3];
    int32_t flaps30[3];
    int32_t flaps_up;
    double vref33;
    double vref24;
};

// Being constexpr, this data is ready before the load-time fill reads it. Each row must keep its
// weight above the row before, or a tie would no longer go to the lighter one. A missing row would
// still compile and leave a row of zeros, weight included.
constexpr SpeedSource kSpeedSource[kSpeedTableRows] = {
    {28000.0, {90, 106, 117}, {90, 98, 107}, {90, 90, 100}, 151, 102.0, 116.0},
    {29000.0, {92, 108, 119}, {92, 100, 109}, {92, 92, 101}, 154, 104.0, 117.0},
    {30000.0, {92, 111, 120}, {92, 102, 110}, {92, 94, 103}, 157, 106.0, 119.0},
    {31000.0, {95, 113, 122}, {95, 104, 112}, {95, 96, 106}, 159, 108.0, 121.0},
    {32000.0, {96, 115, 124}, {96, 106, 114}, {96, 98, 106}, 162, 109.0, 122.0},
    {33000.0, {103, 117, 125}, {102, 108, 115}, {98, 100, 108}, 165, 111.0, 124.0},
    {34000.0, {105, 120, 127}, {100, 110, 117}, {100, 102, 109}, 167, 113.0, 126.0},
    {35000.0, {105, 122, 129}, {105, 112, 118}, {100, 104, 111}, 170, 115.0, 128.0},
    {36000.0, {107, 124, 131}, {107, 114, 120}, {104, 106, 113}, 172, 116.0, 129.0},
    {37000.0, {110, 126, 132}, {110, 116, 122}, {106, 108, 114}, 174, 118.0, 131.0},
    {38000.0, {112, 128, 134}, {111, 118, 123}, {107, 109, 116}, 177, 119.0, 132.0},
    {39000.0, {114, 130, 136}, {113, 120, 125}, {108, 111, 117}, 179, 121.0, 134.0},
    {40000.0, {116, 132, 137}, {115, 122, 127}, {110, 113, 119}, 181, 123.0, 136.0},
    {41000.0, {118, 134, 138}, {117, 124, 128}, {112, 115, 121}, 184, 124.0, 137.0},
    {42000.0, {120, 136, 140}, {119, 126, 130}, {114, 117, 122}, 186, 125.0, 139.0},
    {43000.0, {122, 137, 142}, {121, 127, 132}, {115, 118, 124}, 188, 127.0, 140.0},
    {44000.0, {122, 139, 144}, {121, 129, 133}, {117, 120, 125}, 191, 128.0, 142.0},
    {45000.0, {123, 141, 146}, {122, 131, 135}, {118, 122, 127}, 193, 130.0, 143.0},
    {46000.0, {125, 143, 147}, {124, 132, 136}, {119, 124, 128}, 195, 131.0, 144.0},
};

// The array reference accepts exactly three speeds, so a list of another length does not compile.
TakeoffSpeedRow TakeoffRow(const SpeedSource& source, const int32_t (&speeds)[3]) {
    return TakeoffSpeedRow{source.weight_kg, speeds[0], speeds[1], speeds[2], source.flaps_up};
}

// Overwrites all rows of the five tables, so it can be repeated at will and discards any change
// made to them.
void FillSpeedTables() {
    for (int32_t i = 0; i < kSpeedTableRows; ++i) {
        const SpeedSource& source = kSpeedSource[i];
        TakeoffSpeedsOtherFlaps[i] = TakeoffRow(source, source.other);
        TakeoffSpeedsMiddle[i] = TakeoffRow(source, source.middle);
        TakeoffSpeedsFlaps30[i] = TakeoffRow(source, source.flaps30);
        VrefFlaps33[i] = VrefRow{source.weight_kg, source.vref33};
        VrefFlaps24[i] = VrefRow{source.weight_kg, source.vref24};
    }
}

// Filled when the module loads as well, so that a lookup made before the navigation database
// loads (a landing-flap button, say) finds the speeds already.
[[maybe_unused]] const bool kTablesFilledAtLoad = (FillSpeedTables(), true);

// The row of `table` whose weight lies nearest to `weight_lb`; on a tie the earlier, lighter row.
template <typename Row>
const Row& NearestRow(const Row (&table)[kSpeedTableRows], double weight_lb) {
    int32_t best = 0;
    double best_diff = 0.0;
    for (int32_t i = 0; i < kSpeedTableRows; ++i) {
        // The table is in kilograms and the weight in pounds, hence the conversion. For 80,000 lb,
        // the 36,000 kg row (about 79,366 lb) is 634 lb away and the 37,000 kg row 1,571 lb, so
        // 36,000 kg wins.
        const double diff = std::fabs(table[i].weight_kg * kKgToLb - weight_lb);
        // Row 0 seeds the search, so some row is always returned: a weight beyond either end gets
        // the end row, and a NaN weight gets row 0.
        if (i == 0 || diff < best_diff) {
            best = i;
            best_diff = diff;
        }
    }
    return table[best];
}

}  // namespace

void LoadSpeedTables() {
    FillSpeedTables();
    // Taken once per call: a later payload change does not show until the tables are loaded again.
    zero_fuel_weight = fsv.payload_weight_lb() + fsv.empty_weight_lb();
}

void LookupTakeoffSpeeds(int32_t flap_setting, int32_t keep_set) {
    const double weight = fsv.total_weight_lb();
    // Only exactly 30 selects the flaps-30 table; every other value, even an invalid one, falls to
    // the other table.
    const TakeoffSpeedRow& row = flap_setting == 30 ? NearestRow(TakeoffSpeedsFlaps30, weight)
                                                    : NearestRow(TakeoffSpeedsOtherFlaps, weight);
    if (keep_set == 0) {
        v1 = row.v1;
        vr = row.vr;
        trp_vr = row.vr;
        trp_v2 = row.flaps_up;
    }
    v2 = row.v2;
}

void LookupVref() {
    const double weight = fsv.total_weight_lb();
    // Any landing flap selection but 33, including none, gets the flaps-24 speed.
    const double speed = land_flap_sel == 33 ? NearestRow(VrefFlaps33, weight).vref
                                             : NearestRow(VrefFlaps24, weight).vref;
    vref = static_cast<int32_t>(speed);
}

int32_t CalcMinSpeedForFlaps() {
    const double flaps = fsv.flap_angle();
    const double mass_kg = fsv.total_weight_lb() * kLbToKg;
    double speed;
    // The comparisons are strict, so exactly 31.0 degrees falls into the next band. At flaps 33
    // and 40,000 kg the result is 48.88 + 39.01 = 87.89, cut to 87.
    if (flaps > 31.0) {
        speed = 0.001222 * mass_kg + 39.01;
    } else if (flaps > 29.0) {
        speed = 0.001222 * mass_kg + 49.01;
    } else if (flaps > 23.0) {
        speed = 0.001222 * mass_kg + 55.01;
    } else if (flaps > 17.0) {
        speed = 0.001222 * mass_kg + 63.01;
    } else {
        speed = 0.001944 * mass_kg + 66.51;
    }
    return static_cast<int32_t>(speed);
}

int32_t LogTakeoffData() {
    // A nonzero trp_n1_ref1 takes precedence over trp_n1_ref.
    const double n1_ref = trp_n1_ref1 != 0.0 ? trp_n1_ref1 : trp_n1_ref;
    const double weight = fsv.total_weight_lb();
    const double flaps = fsv.flap_angle();
    int32_t flap_setting;
    double rate;
    if (flaps >= 27.0) {
        flap_setting = 30;
        rate = (0.0028 - 0.0003 * n1_ref) * weight + 122.5 * n1_ref - 7343.0;
    } else if (flaps >= 20.0) {
        flap_setting = 24;
        rate = 78.75 * n1_ref - 2439.0 - 0.0312 * weight;
    } else {
        flap_setting = 18;
        rate = (0.0195 - 0.0005 * n1_ref) * weight + 187.0 * n1_ref - 13173.0;
    }
    // A reading far outside any flight (a broken weight) must not overflow the conversion.
    if (!(rate > -1.0e9 && rate < 1.0e9)) rate = 0.0;
    // Integer division cuts toward zero: at flaps 18, an N1 reference of 90 and 90,000 lb, the
    // rate 1,362 becomes 1,300. A negative rate stays negative, and a NaN has already become 0
    // because the range check is negated.
    const int32_t roc = static_cast<int32_t>(rate) / 100 * 100;
    if (LogFlightData == 1 && log_file != nullptr) {
        std::fprintf(log_file, "TOFLAPS=%d,FD_GRWT=%.1f n1_ref=%.1f=ROC=%d\n", flap_setting, weight,
                     n1_ref, roc);
    }
    return roc;
}

// Leaves the zero-fuel weight and the speeds already looked up as they are.
void ResetSpeedTables() {
    to_flaps = 18;
    FillSpeedTables();
}
