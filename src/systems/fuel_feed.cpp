/*
 * Weighs the centre tank and the two main tanks, reads the cross-feed, transfer and pump switches,
 * and settles on one arrangement of tanks and engines. A pass runs down UpdateFuelFeed and ends in
 * a single Select call, which sends the four selector events and records the state. Nothing is
 * carried over between passes: fuel_feed_state is written here but not consulted, so the events go
 * out again even when the choice is unchanged.
 */
#include "systems/fuel_feed.h"

#include "frame/control_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/key_events.h"

namespace {
constexpr uint32_t kFuelSelector[4] = {kKeyEngine1FuelSelectorSet, kKeyEngine2FuelSelectorSet,
                                       kKeyEngine3FuelSelectorSet, kKeyEngine4FuelSelectorSet};
}  // namespace

int32_t fuel_feed_state = kFuelFeedNone;

namespace {

// The host's fuel-selector numbering.
constexpr uint32_t kAllTanks = 1;
constexpr uint32_t kLeftTanks = 2;
constexpr uint32_t kRightTanks = 3;
constexpr uint32_t kCentreTank = 6;
constexpr uint32_t kLeftToRight = 14;
constexpr uint32_t kRightToLeft = 15;
constexpr double kCentreEmpty = 5.0;  // pounds
constexpr double kMainEmpty = 2.0;

// Pounds in a tank: level in units of 2^-23 of its capacity (gallons), times the weight of a
// gallon. A reading that is not a number counts as an empty tank.
double TankWeight(double level, double capacity) {
    // Level 4194304 is half of 2^23, so a 1000 gallon tank at 6.5 lb a gallon gives 0.5 * 1000 *
    // 6.5 = 3250 lb.
    return FiniteOrZero(level / 8388608.0 * capacity * fsv.fuel_weight_per_gallon());
}

// The state is passed in because the selectors alone do not tell it: left and right tanks on their
// own sides can mean own side, centre empty or centre ran dry.
void Select(uint32_t engines12, uint32_t engines34, FuelFeedState state) {
    trigger_key_event(kFuelSelector[0], engines12);
    trigger_key_event(kFuelSelector[1], engines12);
    trigger_key_event(kFuelSelector[2], engines34);
    trigger_key_event(kFuelSelector[3], engines34);
    fuel_feed_state = state;
}

}  // namespace

void UpdateFuelFeed() {
    const double centre = TankWeight(fsv.fuel_center_level(), fsv.fuel_center_capacity());
    const double left = TankWeight(fsv.fuel_left_main_level(), fsv.fuel_left_main_capacity());
    const double right = TankWeight(fsv.fuel_right_main_level(), fsv.fuel_right_main_capacity());
    const bool airborne = fsv.on_ground() == 0;
    const int32_t transfer = fuel_ctr_tank_xfer_switch;

    if (fuel_xfeed_switch != 0) {
        if (transfer == 2 || (transfer == 1 && !airborne)) {
            Select(kLeftTanks, kRightTanks, kFuelFeedOwnSide);
        } else if (transfer == 0 || transfer == 1) {
            if (centre > kCentreEmpty) {
                Select(kCentreTank, kCentreTank, kFuelFeedCentre);
            } else {
                // Exactly 5 lb fails both this test and the one above, so it counts as empty but
                // not as run dry.
                const bool ran_dry = centre < kCentreEmpty && airborne && transfer == 1;
                Select(kLeftTanks, kRightTanks,
                       ran_dry ? kFuelFeedCentreRanDry : kFuelFeedCentreEmpty);
            }
        } else {
            Select(kAllTanks, kAllTanks, kFuelFeedAllTanks);
        }
        // Without this return the cross-feed rules below would send a second set of selectors.
        return;
    }

    // Cross-feed open.
    const bool left_outer = fuel_l_outer_pump_feed_switch == 1;
    const bool left_inner = fuel_l_inner_pump_feed_switch == 1;
    const bool right_inner = fuel_r_inner_pump_feed_switch == 1;
    const bool right_outer = fuel_r_outer_pump_feed_switch == 1;
    const bool all_pumps = left_outer && left_inner && right_inner && right_outer;
    if ((centre > kCentreEmpty && transfer == 1 && airborne) || transfer == 0) {
        Select(kCentreTank, kCentreTank, kFuelFeedCentre);
    } else if (fuel_r_inner_pump_feed_switch == 0 && fuel_r_outer_pump_feed_switch == 0 &&
               (left_outer || left_inner)) {
        Select(kLeftTanks, kLeftToRight, kFuelFeedOwnSide);
    } else if (fuel_l_outer_pump_feed_switch == 0 && fuel_l_inner_pump_feed_switch == 0 &&
               right_inner && right_outer) {
        Select(kRightToLeft, kRightTanks, kFuelFeedFromRight);
    } else if (right < kMainEmpty && left > kMainEmpty && all_pumps) {
        // With all four pumps at 1, 900 lb left and 1.5 lb right lands here; exactly 2 lb on the
        // right does not.
        Select(kLeftTanks, kLeftToRight, kFuelFeedFromLeftRightDry);
    } else if (left < kMainEmpty && right > kMainEmpty && all_pumps) {
        Select(kRightToLeft, kRightTanks, kFuelFeedFromRightLeftDry);
    } else {
        Select(kLeftTanks, kRightTanks, kFuelFeedOwnSide);
    }
}
