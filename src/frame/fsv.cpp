#include "frame/fsv.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "frame/host_services.h"
#include "frame/settings.h"

FsVars fsv;

int32_t TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

int32_t TestTokenFlag(TokenVar record, uint32_t mask) { return (record.value.u32 & mask) ? 1 : 0; }

uint32_t ConvertDigitBase(uint32_t value, uint32_t from_base, uint32_t to_base) {
    if (from_base < 2) return value;
    // Least significant digit first; the place value wraps like the rest of the arithmetic.
    uint32_t result = 0;
    uint32_t place = 1;
    while (value != 0) {
        result += (value % from_base) * place;
        place *= to_base;
        value /= from_base;
    }
    return result;
}

namespace {

TokenVar LookUp(uint32_t id) {
    TokenVar var{};
    var.id = id;
    lookup_var(&var);
    return var;
}

double Plain(uint32_t id) { return LookUp(id).value.d; }

int32_t Integer(uint32_t id) { return TruncateToInt(Plain(id)); }

int32_t Flag(uint32_t id, uint32_t mask) { return TestTokenFlag(LookUp(id), mask); }

// The host codes radio values with one decimal digit per hexadecimal digit.
uint32_t Decimal(uint32_t id) { return ConvertDigitBase(LookUp(id).value.u32, 16, 10); }

double ComFrequency(uint32_t id) { return 100.0 + Decimal(id) * 0.01; }
FixedText<7> TokenText(uint32_t id) {
    const TokenVar var = LookUp(id);
    const char* text = nullptr;
    static_assert(sizeof text <= sizeof var.value.bytes);
    std::memcpy(&text, var.value.bytes, sizeof text);
    FixedText<7> ident;
    if (text != nullptr) ident.assign(std::string_view(text, strnlen(text, 7)));
    return ident;
}

// A failed evaluation reads as 0, whatever the host may have left in the out-value.
double CalcDouble(const char* code) {
    double result = 0.0;
    if (!execute_calculator_code(code, &result, nullptr, nullptr)) return 0.0;
    return result;
}

int32_t CalcInt(const char* code) {
    int32_t result = 0;
    if (!execute_calculator_code(code, nullptr, &result, nullptr)) return 0;
    return result;
}

double RankineToCelsius(double rankine) { return (rankine - 491.69) * 0.5555555555555556; }

// The engine's primary fuel-flow token when it reads above 0, else its alternative token.
double FuelFlow(uint32_t primary, uint32_t alternative) {
    const double main_value = Plain(primary);
    const double other_value = Plain(alternative);
    return main_value > 0.0 ? main_value : other_value;
}

}  // namespace

FsVars::FsVars() : ias_var_{} { ias_var_.id = 61; }

// ---------------------------------------------------------------------------------------------
// Air data, attitude and position.

double FsVars::ias_smoothed() {
    lookup_var(&ias_var_);
    const double smoothed = 0.7 * ias_var_.old + (1.0 - 0.7) * ias_var_.value.d;
    ias_var_.value.d = smoothed;
    ias_var_.old = smoothed;
    return smoothed;
}

double FsVars::bank_angle() { return Plain(simver == 9 ? 80 : 79); }
double FsVars::radio_altitude() { return Plain(614) * 3.2808399; }
double FsVars::vertical_speed_fpm() { return Plain(65) * 0.7689468503937007; }
double FsVars::ground_speed() { return Plain(551) * 0.5924837511331251; }
double FsVars::latitude() { return Plain(71) * 8.998425275459816e-06; }

double FsVars::longitude() {
    // A 48-bit angle: the upper half of the range is west.
    const double raw = Plain(72);
    const double degrees = raw * 1.278976924368144e-12;
    return raw > 140737488355332.0 ? degrees - 360.0 : degrees;
}

int32_t FsVars::on_ground() { return Integer(60); }

double FsVars::decision_height() {
    if (simver == 10) return CalcInt("(A:DECISION HEIGHT,FEET)");
    return Plain(615);
}

#define ZV_PLAIN_READER(name, token) \
    double FsVars::name() { return Plain(token); }
#define ZV_INTEGER_READER(name, token) \
    int32_t FsVars::name() { return Integer(token); }

ZV_PLAIN_READER(heading_magnetic, 81)
ZV_PLAIN_READER(heading_true, 86)
ZV_PLAIN_READER(pitch_angle, 77)
ZV_PLAIN_READER(altitude, 74)
ZV_PLAIN_READER(mach_raw, 64)
ZV_PLAIN_READER(barber_pole_speed, 63)
ZV_PLAIN_READER(wind_direction, 344)
ZV_PLAIN_READER(wind_speed, 343)
ZV_PLAIN_READER(outside_air_temp, 341)
ZV_PLAIN_READER(altimeter_setting_mb, 75)
ZV_PLAIN_READER(altimeter_setting_inhg, 76)
ZV_PLAIN_READER(magnetic_variation, 82)
ZV_PLAIN_READER(read_token_349, 349)
ZV_PLAIN_READER(read_token_67, 67)

// ---------------------------------------------------------------------------------------------
// Time and simulation.

ZV_PLAIN_READER(tick18, 1)
ZV_PLAIN_READER(sim_time, 604)
ZV_PLAIN_READER(sim_rate, 336)
ZV_PLAIN_READER(clock_second, 5)
ZV_PLAIN_READER(zulu_hour, 6)
ZV_PLAIN_READER(zulu_minute, 7)
ZV_PLAIN_READER(zulu_day, 8)
ZV_PLAIN_READER(zulu_year, 9)

double FsVars::zero_reading() { return 0.0; }

// ---------------------------------------------------------------------------------------------
// Autopilot and flight director.

ZV_PLAIN_READER(autopilot_active, 103)
ZV_PLAIN_READER(ap_heading_hold_on, 106)
ZV_PLAIN_READER(ap_selected_heading, 107)
ZV_PLAIN_READER(ap_altitude_hold_on, 108)
ZV_PLAIN_READER(ap_selected_altitude, 109)
ZV_PLAIN_READER(ap_approach_hold_on, 112)
ZV_PLAIN_READER(ap_airspeed_hold_on, 115)
ZV_PLAIN_READER(ap_selected_airspeed, 116)
ZV_PLAIN_READER(ap_mach_hold_on, 117)
ZV_PLAIN_READER(ap_selected_mach, 118)
ZV_PLAIN_READER(ap_selected_vs, 120)
ZV_PLAIN_READER(ap_autothrottle_arm, 123)
ZV_INTEGER_READER(flight_director_active, 792)
ZV_PLAIN_READER(fd_pitch_cmd, 793)
ZV_PLAIN_READER(fd_bank_cmd, 794)
ZV_INTEGER_READER(read_token_848, 848)

int32_t FsVars::ap_loc_hold_on() { return CalcInt("(A:AP_LOC_HOLD_ON,Enum)"); }

// ---------------------------------------------------------------------------------------------
// Navigation and communication radios.

ZV_PLAIN_READER(nav1_loc_needle, 40)
ZV_PLAIN_READER(nav1_gs_needle, 41)
ZV_PLAIN_READER(nav1_obs, 45)
ZV_PLAIN_READER(nav1_signal_flag, 49)
ZV_PLAIN_READER(nav1_gs_flag, 852)
ZV_PLAIN_READER(vor1_bearing, 550)
ZV_PLAIN_READER(nav2_loc_needle, 50)
ZV_PLAIN_READER(nav2_obs, 54)
ZV_PLAIN_READER(nav2_signal_flag, 58)
ZV_PLAIN_READER(vor2_bearing, 59)
ZV_PLAIN_READER(nav1_dme_distance, 31)
ZV_PLAIN_READER(nav2_dme_distance, 35)
ZV_PLAIN_READER(adf1_radial, 39)
ZV_PLAIN_READER(adf1_signal, 20)
ZV_INTEGER_READER(marker_sound, 881)

int32_t FsVars::nav1_has_localizer() { return Flag(46, 0x80); }
int32_t FsVars::nav1_has_glideslope() { return Flag(46, 0x40); }

double FsVars::com1_active_freq() { return ComFrequency(23); }
FixedText<7> FsVars::nav1_ident() { return TokenText(47); }
FixedText<7> FsVars::nav2_ident() { return TokenText(56); }
double FsVars::com1_stby_freq() { return ComFrequency(617); }
double FsVars::com2_active_freq() { return ComFrequency(870); }
double FsVars::com2_stby_freq() { return ComFrequency(871); }
double FsVars::nav1_active_freq() { return ComFrequency(24); }
double FsVars::nav1_stby_freq() { return ComFrequency(872); }
double FsVars::nav2_active_freq() { return ComFrequency(27); }
double FsVars::nav2_stby_freq() { return ComFrequency(873); }
double FsVars::transponder_code() { return Decimal(38); }

double FsVars::adf1_freq() {
    // Token 16 holds the whole kilohertz, token 18 the thousands digit (as 100 + digit) and the
    // tenths.
    const uint32_t whole = Decimal(16);
    const uint32_t extension = Decimal(18);
    if (extension >= 100) return whole + 1000 + 0.1 * (extension - 100);
    return whole + 0.1 * extension;
}

double FsVars::adf2_freq() { return CalcDouble("(A:ADF ACTIVE FREQUENCY:2,number)") * 0.001; }
double FsVars::adf2_radial() { return CalcDouble("(A:ADF RADIAL:2,degrees)"); }

// ---------------------------------------------------------------------------------------------
// Engines.

ZV_PLAIN_READER(n1_1, 624)
ZV_PLAIN_READER(n1_2, 643)
ZV_PLAIN_READER(n1_3, 662)
ZV_PLAIN_READER(n1_4, 681)
ZV_PLAIN_READER(n2_1, 625)
ZV_PLAIN_READER(n2_2, 644)
ZV_PLAIN_READER(n2_3, 663)
ZV_PLAIN_READER(n2_4, 682)
ZV_PLAIN_READER(corrected_n1_1, 626)
ZV_PLAIN_READER(corrected_n1_2, 645)
ZV_PLAIN_READER(corrected_n1_3, 664)
ZV_PLAIN_READER(corrected_n1_4, 683)
ZV_PLAIN_READER(corrected_n2_1, 627)
ZV_PLAIN_READER(corrected_n2_2, 646)
ZV_PLAIN_READER(corrected_n2_3, 665)
ZV_PLAIN_READER(corrected_n2_4, 684)
ZV_PLAIN_READER(eng1_throttle_lever_pos, 128)
ZV_PLAIN_READER(eng2_throttle_lever_pos, 163)
ZV_PLAIN_READER(eng3_throttle_lever_pos, 198)
ZV_PLAIN_READER(eng4_throttle_lever_pos, 233)
ZV_PLAIN_READER(generator_on_1, 566)
ZV_PLAIN_READER(generator_on_3, 586)
ZV_PLAIN_READER(generator_on_4, 596)
ZV_PLAIN_READER(read_token_560, 560)
ZV_PLAIN_READER(read_token_570, 570)
ZV_PLAIN_READER(read_token_897, 897)
ZV_PLAIN_READER(read_token_898, 898)

double FsVars::egt_1() { return RankineToCelsius(Plain(567)); }
double FsVars::egt_2() { return RankineToCelsius(Plain(577)); }
double FsVars::egt_3() { return RankineToCelsius(Plain(587)); }
double FsVars::egt_4() { return RankineToCelsius(Plain(597)); }
double FsVars::oil_temp_1() { return RankineToCelsius(Plain(561)); }
double FsVars::oil_temp_2() { return RankineToCelsius(Plain(571)); }
double FsVars::oil_temp_3() { return RankineToCelsius(Plain(581)); }
double FsVars::oil_temp_4() { return RankineToCelsius(Plain(591)); }
double FsVars::oil_press_1() { return Plain(562) * 0.006944444444444444; }
double FsVars::oil_press_2() { return Plain(572) * 0.006944444444444444; }
double FsVars::oil_press_3() { return Plain(582) * 0.006944444444444444; }
double FsVars::oil_press_4() { return Plain(592) * 0.006944444444444444; }

// ---------------------------------------------------------------------------------------------
// Fuel.

double FsVars::fuel_flow_1() { return FuelFlow(421, 638); }
double FsVars::fuel_flow_2() { return FuelFlow(460, 657); }
double FsVars::fuel_flow_3() { return FuelFlow(499, 676); }
double FsVars::fuel_flow_4() { return FuelFlow(538, 695); }

double FsVars::fuel_flow_total() {
    // Each engine decides for itself which of its tokens carries the flow: with one engine shut
    // down the others must still count.
    const uint32_t primary[4] = {421, 460, 499, 538};
    const uint32_t alternative[4] = {638, 657, 676, 695};
    double total = 0.0;
    for (int engine = 0; engine < 4; ++engine)
        total += FuelFlow(primary[engine], alternative[engine]);
    return total;
}

ZV_PLAIN_READER(fuel_weight_per_gallon, 306)
ZV_PLAIN_READER(fuel_center_level, 289)
ZV_PLAIN_READER(fuel_center_capacity, 290)
ZV_PLAIN_READER(fuel_left_main_level, 291)
ZV_PLAIN_READER(fuel_left_main_capacity, 292)
ZV_PLAIN_READER(fuel_left_aux_level, 293)
ZV_PLAIN_READER(fuel_left_aux_capacity, 294)
ZV_PLAIN_READER(fuel_left_tip_level, 295)
ZV_PLAIN_READER(fuel_left_tip_capacity, 296)
ZV_PLAIN_READER(fuel_right_main_level, 297)
ZV_PLAIN_READER(fuel_right_main_capacity, 298)
ZV_PLAIN_READER(fuel_right_aux_level, 299)
ZV_PLAIN_READER(fuel_right_aux_capacity, 300)
ZV_PLAIN_READER(fuel_right_tip_level, 301)
ZV_PLAIN_READER(fuel_right_tip_capacity, 302)

// ---------------------------------------------------------------------------------------------
// Flight controls and gear.

ZV_PLAIN_READER(flap_angle, 907)
ZV_PLAIN_READER(flap_handle_pos, 328)
ZV_PLAIN_READER(spoiler_handle_pos, 325)
ZV_PLAIN_READER(spoiler_left_pos, 326)
ZV_PLAIN_READER(spoiler_right_pos, 327)
ZV_PLAIN_READER(aileron_pos, 784)
ZV_PLAIN_READER(elevator_trim, 783)
ZV_PLAIN_READER(aileron_trim, 785)
ZV_PLAIN_READER(rudder_trim, 787)
ZV_PLAIN_READER(gear_handle_pos, 331)
ZV_PLAIN_READER(gear_nose_pos, 332)
ZV_PLAIN_READER(gear_left_pos, 333)
ZV_PLAIN_READER(gear_right_pos, 334)
ZV_PLAIN_READER(left_brake_pos, 320)
ZV_PLAIN_READER(right_brake_pos, 321)
ZV_PLAIN_READER(parking_brake_pos, 323)

// ---------------------------------------------------------------------------------------------
// Lights and systems.

ZV_PLAIN_READER(panel_lights, 10)
ZV_PLAIN_READER(strobe_lights, 11)
ZV_PLAIN_READER(landing_lights, 14)
ZV_PLAIN_READER(beacon_lights, 368)
ZV_PLAIN_READER(taxi_lights, 369)
ZV_PLAIN_READER(nav_lights, 619)
ZV_PLAIN_READER(logo_lights, 620)
ZV_PLAIN_READER(wing_lights, 621)
ZV_INTEGER_READER(cabin_lights_on, 622)
ZV_INTEGER_READER(pitot_heat, 13)
ZV_INTEGER_READER(avionics_master_on, 773)
ZV_PLAIN_READER(structural_deice, 905)
ZV_PLAIN_READER(read_token_363, 363)
ZV_PLAIN_READER(read_token_364, 364)

#undef ZV_PLAIN_READER
#undef ZV_INTEGER_READER

// ---------------------------------------------------------------------------------------------
// Weights.

double FsVars::total_weight_lb() { return CalcDouble("(A:TOTAL WEIGHT,pounds)"); }
double FsVars::empty_weight_lb() { return CalcDouble("(A:EMPTY WEIGHT,pounds)"); }

double FsVars::payload_weight_lb() {
    double total = 0.0;
    for (int station = 1; station <= 20; ++station) {
        char code[48];
        std::snprintf(code, sizeof code, "(A:Payload Station Weight:%d,pounds)", station);
        total += CalcDouble(code);
    }
    return total;
}
