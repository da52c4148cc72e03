/*
 * Converts the simulator's tank levels to pounds, and a wanted load in pounds back to tank levels.
 * LoadFuelTotal computes the levels first, then queues its writes, processes them once and closes
 * the exchange before it reports. The message helpers serve any load that reports through the GNLU
 * line.
 */
#include "fms/fuel_figures.h"

#include <cstdio>
#include <cstring>

#include "frame/data_exchange.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"

double resv_fuel = 0.0;

namespace {
constexpr double kLevelScale = 1.0 / kTankFull;
constexpr double kLbToKg = 0.45359237;

// Half a tank of 1000 gallons at 6.7 pounds per gallon: 4194304 / 8388608 * 1000 * 6.7 = 3350
// pounds.
double TankWeight(double level, double capacity_gallons) {
    return level * kLevelScale * capacity_gallons * fsv.fuel_weight_per_gallon();
}
}  // namespace

double CenterFuelWeight() {
    return TankWeight(fsv.fuel_center_level(), fsv.fuel_center_capacity());
}
double LeftMainFuelWeight() {
    return TankWeight(fsv.fuel_left_main_level(), fsv.fuel_left_main_capacity());
}
double RightMainFuelWeight() {
    return TankWeight(fsv.fuel_right_main_level(), fsv.fuel_right_main_capacity());
}

double CalcFuelOnBoard() {
    double sum = CenterFuelWeight();
    sum += LeftMainFuelWeight();
    sum += RightMainFuelWeight();
    sum += TankWeight(fsv.fuel_left_aux_level(), fsv.fuel_left_aux_capacity());
    sum += TankWeight(fsv.fuel_right_aux_level(), fsv.fuel_right_aux_capacity());
    sum += TankWeight(fsv.fuel_left_tip_level(), fsv.fuel_left_tip_capacity());
    sum += TankWeight(fsv.fuel_right_tip_level(), fsv.fuel_right_tip_capacity());
    // This makes the call more than a reading: a reserve once lowered does not rise again when
    // fuel is added.
    if (resv_fuel > sum) resv_fuel = sum;
    return sum;
}

int32_t TankLevelForLoad(double pounds, double capacity_pounds) {
    // A tank the simulator reports without capacity (or a reading that is no number) would
    // divide by zero; it is left as it is.
    if (!(capacity_pounds > 0.0)) return -1;
    // Written as a negation so that a load that is no number also ends at 0.
    if (!(pounds > 0.0)) return 0;
    if (pounds >= capacity_pounds) return static_cast<int32_t>(kTankFull);
    // The cast drops the fraction, and the checks above keep the result within range: 1000 of 4000
    // pounds gives 2097152.
    return static_cast<int32_t>(pounds / capacity_pounds * kTankFull);
}

double PoundsTaken(double pounds, double capacity_pounds) {
    if (!(capacity_pounds > 0.0) || !(pounds > 0.0)) return 0.0;
    return pounds >= capacity_pounds ? capacity_pounds : pounds;
}

void ShowFuelLoadedMessage(double pounds) {
    char text[64];
    // Every other setting shows kilograms: 1000 pounds then reads 454.
    if (std::strcmp(WeightUnit, "LBS") == 0) {
        std::snprintf(text, sizeof text, "%.0f Lbs of Fuel Loaded", pounds);
    } else {
        std::snprintf(text, sizeof text, "%.0f Kgs of Fuel Loaded", pounds * kLbToKg);
    }
    gnlu_scratchpad_msg = text;
}

void LoadFuelTotal(double total) {
    if (ExchangeOpen() == 0) return;
    const double per_gallon = fsv.fuel_weight_per_gallon();
    const double left = fsv.fuel_left_main_capacity() * per_gallon;
    const double right = fsv.fuel_right_main_capacity() * per_gallon;
    const double center = fsv.fuel_center_capacity() * per_gallon;
    const double mains = left + right;

    // The two mains take the same fraction of their capacity; what they cannot hold goes into
    // the centre. Tanks without capacity are left alone.
    int32_t main_level = 0;
    // -1 means the centre is not written. A total that fits into the mains therefore leaves the
    // centre's present fuel where it is.
    int32_t center_level = -1;
    if (!(total > 0.0)) {
        main_level = 0;
    } else if (total < mains) {
        // Both mains get this one level: 12000 pounds into mains of 10000 each is 60 percent,
        // level 5033164.
        main_level = TankLevelForLoad(total, mains);
    } else {
        main_level = static_cast<int32_t>(kTankFull);
        const double rest = total - mains;
        if (rest > 0.0) center_level = TankLevelForLoad(rest, center);
    }
    bool queued = true;
    // The write stands left of the &&, so a failed one does not keep the later ones from being
    // tried.
    if (left > 0.0) queued = ExchangeWrite(kOffsetLeftMainLevel, 4, &main_level) && queued;
    if (right > 0.0) queued = ExchangeWrite(kOffsetRightMainLevel, 4, &main_level) && queued;
    if (center_level >= 0) queued = ExchangeWrite(kOffsetCenterLevel, 4, &center_level) && queued;
    const bool processed = ExchangeProcess();
    ExchangeClose();
    if (queued && processed) {
        // Counts what fits: 25000 pounds with mains of 20000 together and a centre of 3000 reports
        // 23000.
        const double taken = PoundsTaken(total, mains) +
                             (center_level >= 0 ? PoundsTaken(total - mains, center) : 0.0);
        ShowFuelLoadedMessage(taken);
    } else {
        gnlu_scratchpad_msg = kFuelLoadFailedMsg;
    }
}
