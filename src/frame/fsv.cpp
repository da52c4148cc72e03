/*
 * Turns the host's token values and calculator-code results into plain numbers and short texts for
 * the rest of the program. A token reader goes through LookUp, which fills a fresh record, and
 * then a small helper picks the right view of the value and scales it; expression readers go
 * through CalcDouble or CalcInt. The smoothed airspeed is the exception: it keeps its record in
 * the object, so its result depends on earlier calls. Two readers, bank angle and decision height,
 * also choose their source by `simver`.
 */
#include "frame/fsv.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "frame/host_services.h"
#include "frame/settings.h"
#include "frame/tokens.h"

// The only state in this object is the airspeed filter's record, so assigning a new FsVars, as the
// frame reset does, restarts that filter and changes nothing else.
FsVars fsv;

// The checks must come before the cast, because converting a NaN or an out-of-range double to an
// integer is undefined in C++. NaN goes first since it would fail both range comparisons. 3e9
// gives 2147483647, and -2.7 gives -2.
int32_t TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

// Looks at the value as raw bits, not as a double. With several bits in the mask, one match is
// enough: 0x40 against a mask of 0xC0 gives 1.
int32_t TestTokenFlag(TokenVar record, uint32_t mask) { return (record.value.u32 & mask) ? 1 : 0; }

uint32_t ConvertDigitBase(uint32_t value, uint32_t from_base, uint32_t to_base) {
    // Base 0 would divide by zero, and base 1 would never shrink the value, so the loop below
    // would not end.
    if (from_base < 2) return value;
    // Least significant digit first; the place value wraps like the rest of the arithmetic.
    uint32_t result = 0;
    uint32_t place = 1;
    // For 0x1234 from 16 to 10 the passes add 4, 30, 200 and 1000. A value of 0 skips the loop and
    // gives 0.
    while (value != 0) {
        result += (value % from_base) * place;
        place *= to_base;
        value /= from_base;
    }
    return result;
}

namespace {

// The record starts zeroed, so nothing carries over from an earlier lookup. It is returned whole
// because the caller decides which view of the value applies: the double, the unsigned integer or
// the bytes.
TokenVar LookUp(Token id) {
    TokenVar var{};
    var.id = TokenId(id);
    lookup_var(&var);
    return var;
}

double Plain(Token id) { return LookUp(id).value.d; }

// Reads the double view and truncates it, so a token holding raw bits needs Flag or Decimal
// instead.
int32_t Integer(Token id) { return TruncateToInt(Plain(id)); }

int32_t Flag(Token id, uint32_t mask) { return TestTokenFlag(LookUp(id), mask); }

// The host codes radio values with one decimal digit per hexadecimal digit.
uint32_t Decimal(Token id) { return ConvertDigitBase(LookUp(id).value.u32, 16, 10); }

double ComFrequency(Token id) { return 100.0 + Decimal(id) * 0.01; }
// Copies the characters out, so the returned ident does not depend on how long the host keeps its
// text.
FixedText<7> TokenText(Token id) {
    const TokenVar var = LookUp(id);
    const char* text = nullptr;
    static_assert(sizeof text <= sizeof var.value.bytes);
    // The value's bytes hold an address. Copying them into a pointer avoids alignment and aliasing
    // trouble, and the assertion above keeps the copy inside the value.
    std::memcpy(&text, var.value.bytes, sizeof text);
    FixedText<7> ident;
    // The length is bounded before the view is built, so a text with no terminator in its first 7
    // characters is not read further.
    if (text != nullptr) ident.assign(std::string_view(text, strnlen(text, 7)));
    return ident;
}

// A failed evaluation reads as 0, whatever the host may have left in the out-value.
double CalcDouble(const char* code) {
    double result = 0.0;
    if (!execute_calculator_code(code, &result, nullptr, nullptr)) return 0.0;
    return result;
}

// Same failure rule as CalcDouble, but the result comes back through the host's integer
// out-argument.
int32_t CalcInt(const char* code) {
    int32_t result = 0;
    if (!execute_calculator_code(code, nullptr, &result, nullptr)) return 0;
    return result;
}

// A raw 1391.69 gives 900 x 5/9 = 500 degrees. A token that reads 0 comes out near -273, not 0, so
// callers cannot take 0 as the sign of a missing reading.
double RankineToCelsius(double rankine) { return (rankine - 491.69) * 0.5555555555555556; }

// The engine's primary fuel-flow token when it reads above 0, else its alternative token.
double FuelFlow(Token primary, Token alternative) {
    const double main_value = Plain(primary);
    const double other_value = Plain(alternative);
    return main_value > 0.0 ? main_value : other_value;
}

}  // namespace

// The id is set once because the record is reused for the object's life. The previous value starts
// at 0, so the filter climbs from there: a steady 100 reads 30, then 51.
FsVars::FsVars() : ias_var_{} { ias_var_.id = TokenId(Token::ias); }

// ---------------------------------------------------------------------------------------------
// Air data, attitude and position.

double FsVars::ias_smoothed() {
    // Replaces the sample in the kept record; the previous result is taken from `old`.
    lookup_var(&ias_var_);
    // With 200 as the previous value and a sample of 250 this gives 140 + 75 = 215. Every call
    // moves the filter on, so calling more often per tick makes it settle faster.
    const double smoothed = 0.7 * ias_var_.old + (1.0 - 0.7) * ias_var_.value.d;
    ias_var_.value.d = smoothed;
    // Becomes the "previous" term of the next call; without it the filter would have no memory.
    ias_var_.old = smoothed;
    return smoothed;
}

double FsVars::bank_angle() {
    return Plain(simver == kSimOlderGeneration ? Token::bank_angle_sim9 : Token::bank_angle);
}
double FsVars::radio_altitude() { return Plain(Token::radio_altitude) * 3.2808399; }
// The factor is 196.85 / 256, feet per minute in a metre per second over 256: a raw 256 reads
// about 197.
double FsVars::vertical_speed_fpm() {
    return Plain(Token::vertical_speed_fpm) * 0.7689468503937007;
}
// The factor is the number of knots in one foot per second: a raw 100 reads about 59.2.
double FsVars::ground_speed() { return Plain(Token::ground_speed) * 0.5924837511331251; }
// The scale puts 90 degrees at a raw 10001750; southern latitudes keep their negative sign.
double FsVars::latitude() { return Plain(Token::latitude) * 8.998425275459816e-06; }

double FsVars::longitude() {
    // A 48-bit angle: the upper half of the range is west.
    const double raw = Plain(Token::longitude);
    // The factor is 360 / 2^48. Three quarters of the range, 211106232532992, gives 270 and is
    // then returned as -90.
    const double degrees = raw * 1.278976924368144e-12;
    return raw > 140737488355332.0 ? degrees - 360.0 : degrees;
}

int32_t FsVars::on_ground() { return Integer(Token::on_ground); }

double FsVars::decision_height() {
    // The integer result makes this source whole feet, while the token below may carry a fraction.
    if (simver == kSimNewerGeneration) return CalcInt("(A:DECISION HEIGHT,FEET)");
    return Plain(Token::decision_height);
}

// The method and its token must share one name, since the macro builds both from it. The value is
// passed on unscaled, in the host's own unit.
#define ZV_PLAIN_READER(name) \
    double FsVars::name() { return Plain(Token::name); }
// Goes through TruncateToInt, so a reading that is not a number gives 0.
#define ZV_INTEGER_READER(name) \
    int32_t FsVars::name() { return Integer(Token::name); }

// These lines take no semicolon because the macro expands to a whole function definition.
ZV_PLAIN_READER(heading_magnetic)
ZV_PLAIN_READER(heading_true)
ZV_PLAIN_READER(pitch_angle)
ZV_PLAIN_READER(altitude)
ZV_PLAIN_READER(mach_raw)
ZV_PLAIN_READER(barber_pole_speed)
ZV_PLAIN_READER(wind_direction)
ZV_PLAIN_READER(wind_speed)
ZV_PLAIN_READER(outside_air_temp)
ZV_PLAIN_READER(altimeter_setting_mb)
ZV_PLAIN_READER(altimeter_setting_inhg)
ZV_PLAIN_READER(magnetic_variation)
ZV_PLAIN_READER(read_token_349)
ZV_PLAIN_READER(read_token_67)

// ---------------------------------------------------------------------------------------------
// Time and simulation.

ZV_PLAIN_READER(tick18)
ZV_PLAIN_READER(sim_time)
ZV_PLAIN_READER(sim_rate)
ZV_PLAIN_READER(clock_second)
ZV_PLAIN_READER(zulu_hour)
ZV_PLAIN_READER(zulu_minute)
ZV_PLAIN_READER(zulu_day)
ZV_PLAIN_READER(zulu_year)

double FsVars::zero_reading() { return 0.0; }

// ---------------------------------------------------------------------------------------------
// Autopilot and flight director.

ZV_PLAIN_READER(autopilot_active)
ZV_PLAIN_READER(ap_heading_hold_on)
ZV_PLAIN_READER(ap_selected_heading)
ZV_PLAIN_READER(ap_altitude_hold_on)
ZV_PLAIN_READER(ap_selected_altitude)
ZV_PLAIN_READER(ap_approach_hold_on)
ZV_PLAIN_READER(ap_airspeed_hold_on)
ZV_PLAIN_READER(ap_selected_airspeed)
ZV_PLAIN_READER(ap_mach_hold_on)
ZV_PLAIN_READER(ap_selected_mach)
ZV_PLAIN_READER(ap_selected_vs)
ZV_PLAIN_READER(ap_autothrottle_arm)
ZV_INTEGER_READER(flight_director_active)
ZV_PLAIN_READER(fd_pitch_cmd)
ZV_PLAIN_READER(fd_bank_cmd)
ZV_INTEGER_READER(read_token_848)

int32_t FsVars::ap_loc_hold_on() { return CalcInt("(A:AP_LOC_HOLD_ON,Enum)"); }

// ---------------------------------------------------------------------------------------------
// Navigation and communication radios.

ZV_PLAIN_READER(nav1_loc_needle)
ZV_PLAIN_READER(nav1_gs_needle)
ZV_PLAIN_READER(nav1_obs)
ZV_PLAIN_READER(nav1_signal_flag)
ZV_PLAIN_READER(nav1_gs_flag)
ZV_PLAIN_READER(vor1_bearing)
ZV_PLAIN_READER(nav2_loc_needle)
ZV_PLAIN_READER(nav2_obs)
ZV_PLAIN_READER(nav2_signal_flag)
ZV_PLAIN_READER(vor2_bearing)
ZV_PLAIN_READER(nav1_dme_distance)
ZV_PLAIN_READER(nav2_dme_distance)
ZV_PLAIN_READER(adf1_radial)
ZV_PLAIN_READER(adf1_signal)
ZV_INTEGER_READER(marker_sound)

int32_t FsVars::nav1_has_localizer() { return Flag(Token::nav1_station_flags, 0x80); }
// Shares its token with the localizer test but checks another bit: flags of 0xC0 make both return
// 1, 0x80 only the localizer.
int32_t FsVars::nav1_has_glideslope() { return Flag(Token::nav1_station_flags, 0x40); }

double FsVars::com1_active_freq() { return ComFrequency(Token::com1_active_freq); }
FixedText<7> FsVars::nav1_ident() { return TokenText(Token::nav1_ident); }
FixedText<7> FsVars::nav2_ident() { return TokenText(Token::nav2_ident); }
double FsVars::com1_stby_freq() { return ComFrequency(Token::com1_stby_freq); }
double FsVars::com2_active_freq() { return ComFrequency(Token::com2_active_freq); }
double FsVars::com2_stby_freq() { return ComFrequency(Token::com2_stby_freq); }
double FsVars::nav1_active_freq() { return ComFrequency(Token::nav1_active_freq); }
double FsVars::nav1_stby_freq() { return ComFrequency(Token::nav1_stby_freq); }
double FsVars::nav2_active_freq() { return ComFrequency(Token::nav2_active_freq); }
double FsVars::nav2_stby_freq() { return ComFrequency(Token::nav2_stby_freq); }
// Uses the same digit coding as the radios, but without the added hundred or the two decimals.
double FsVars::transponder_code() { return Decimal(Token::transponder_code); }

double FsVars::adf1_freq() {
    // Token 16 holds the whole kilohertz, token 18 the thousands digit (as 100 + digit) and the
    // tenths.
    const uint32_t whole = Decimal(Token::adf1_freq);
    const uint32_t extension = Decimal(Token::adf1_freq_extension);
    // With 234 in the first token, an extension of 105 gives 234 + 1000 + 0.5 = 1234.5, and an
    // extension of 5 gives 234.5. The test also keeps the unsigned subtraction from wrapping.
    if (extension >= 100) return whole + 1000 + 0.1 * (extension - 100);
    return whole + 0.1 * extension;
}

// The factor turns hertz into the kilohertz that adf1_freq returns: 350000 reads 350.
double FsVars::adf2_freq() { return CalcDouble("(A:ADF ACTIVE FREQUENCY:2,number)") * 0.001; }
// A failed evaluation also gives 0, which looks the same as a real radial of 0.
double FsVars::adf2_radial() { return CalcDouble("(A:ADF RADIAL:2,degrees)"); }

// ---------------------------------------------------------------------------------------------
// Engines.

ZV_PLAIN_READER(n1_1)
ZV_PLAIN_READER(n1_2)
ZV_PLAIN_READER(n1_3)
ZV_PLAIN_READER(n1_4)
ZV_PLAIN_READER(n2_1)
ZV_PLAIN_READER(n2_2)
ZV_PLAIN_READER(n2_3)
ZV_PLAIN_READER(n2_4)
ZV_PLAIN_READER(corrected_n1_1)
ZV_PLAIN_READER(corrected_n1_2)
ZV_PLAIN_READER(corrected_n1_3)
ZV_PLAIN_READER(corrected_n1_4)
ZV_PLAIN_READER(corrected_n2_1)
ZV_PLAIN_READER(corrected_n2_2)
ZV_PLAIN_READER(corrected_n2_3)
ZV_PLAIN_READER(corrected_n2_4)
ZV_PLAIN_READER(eng1_throttle_lever_pos)
ZV_PLAIN_READER(eng2_throttle_lever_pos)
ZV_PLAIN_READER(eng3_throttle_lever_pos)
ZV_PLAIN_READER(eng4_throttle_lever_pos)
ZV_PLAIN_READER(generator_on_1)
ZV_PLAIN_READER(generator_on_3)
ZV_PLAIN_READER(generator_on_4)
ZV_PLAIN_READER(read_token_560)
ZV_PLAIN_READER(read_token_570)
ZV_PLAIN_READER(read_token_897)
ZV_PLAIN_READER(read_token_898)

double FsVars::egt_1() { return RankineToCelsius(Plain(Token::egt_1)); }
double FsVars::egt_2() { return RankineToCelsius(Plain(Token::egt_2)); }
double FsVars::egt_3() { return RankineToCelsius(Plain(Token::egt_3)); }
double FsVars::egt_4() { return RankineToCelsius(Plain(Token::egt_4)); }
double FsVars::oil_temp_1() { return RankineToCelsius(Plain(Token::oil_temp_1)); }
double FsVars::oil_temp_2() { return RankineToCelsius(Plain(Token::oil_temp_2)); }
double FsVars::oil_temp_3() { return RankineToCelsius(Plain(Token::oil_temp_3)); }
double FsVars::oil_temp_4() { return RankineToCelsius(Plain(Token::oil_temp_4)); }
// The factor is 1/144, pounds per square foot to pounds per square inch: a raw 7200 reads 50.
double FsVars::oil_press_1() { return Plain(Token::oil_press_1) * 0.006944444444444444; }
double FsVars::oil_press_2() { return Plain(Token::oil_press_2) * 0.006944444444444444; }
double FsVars::oil_press_3() { return Plain(Token::oil_press_3) * 0.006944444444444444; }
double FsVars::oil_press_4() { return Plain(Token::oil_press_4) * 0.006944444444444444; }

// ---------------------------------------------------------------------------------------------
// Fuel.

double FsVars::fuel_flow_1() {
    return FuelFlow(Token::fuel_flow_1, Token::fuel_flow_alternative_1);
}
double FsVars::fuel_flow_2() {
    return FuelFlow(Token::fuel_flow_2, Token::fuel_flow_alternative_2);
}
double FsVars::fuel_flow_3() {
    return FuelFlow(Token::fuel_flow_3, Token::fuel_flow_alternative_3);
}
double FsVars::fuel_flow_4() {
    return FuelFlow(Token::fuel_flow_4, Token::fuel_flow_alternative_4);
}

double FsVars::fuel_flow_total() {
    // Each engine decides for itself which of its tokens carries the flow: with one engine shut
    // down the others must still count.
    const Token primary[4] = {Token::fuel_flow_1, Token::fuel_flow_2, Token::fuel_flow_3,
                              Token::fuel_flow_4};
    // Paired with the array above by index, so both must list the engines in the same order.
    const Token alternative[4] = {Token::fuel_flow_alternative_1, Token::fuel_flow_alternative_2,
                                  Token::fuel_flow_alternative_3, Token::fuel_flow_alternative_4};
    double total = 0.0;
    // An engine whose primary token reads 0 and alternative reads 900 adds 900, whatever the other
    // engines use.
    for (int engine = 0; engine < 4; ++engine)
        total += FuelFlow(primary[engine], alternative[engine]);
    return total;
}

// The level readers give a share of the tank, not gallons: a level of 4194304 is half of 2^23, so
// with a capacity of 1000 it means 500 gallons.
ZV_PLAIN_READER(fuel_weight_per_gallon)
ZV_PLAIN_READER(fuel_center_level)
ZV_PLAIN_READER(fuel_center_capacity)
ZV_PLAIN_READER(fuel_left_main_level)
ZV_PLAIN_READER(fuel_left_main_capacity)
ZV_PLAIN_READER(fuel_left_aux_level)
ZV_PLAIN_READER(fuel_left_aux_capacity)
ZV_PLAIN_READER(fuel_left_tip_level)
ZV_PLAIN_READER(fuel_left_tip_capacity)
ZV_PLAIN_READER(fuel_right_main_level)
ZV_PLAIN_READER(fuel_right_main_capacity)
ZV_PLAIN_READER(fuel_right_aux_level)
ZV_PLAIN_READER(fuel_right_aux_capacity)
ZV_PLAIN_READER(fuel_right_tip_level)
ZV_PLAIN_READER(fuel_right_tip_capacity)

// ---------------------------------------------------------------------------------------------
// Flight controls and gear.

ZV_PLAIN_READER(flap_angle)
ZV_PLAIN_READER(flap_handle_pos)
ZV_PLAIN_READER(spoiler_handle_pos)
ZV_PLAIN_READER(spoiler_left_pos)
ZV_PLAIN_READER(spoiler_right_pos)
ZV_PLAIN_READER(aileron_pos)
ZV_PLAIN_READER(elevator_trim)
ZV_PLAIN_READER(aileron_trim)
ZV_PLAIN_READER(rudder_trim)
ZV_PLAIN_READER(gear_handle_pos)
ZV_PLAIN_READER(gear_nose_pos)
ZV_PLAIN_READER(gear_left_pos)
ZV_PLAIN_READER(gear_right_pos)
ZV_PLAIN_READER(left_brake_pos)
ZV_PLAIN_READER(right_brake_pos)
ZV_PLAIN_READER(parking_brake_pos)

// ---------------------------------------------------------------------------------------------
// Lights and systems.

ZV_PLAIN_READER(panel_lights)
ZV_PLAIN_READER(strobe_lights)
ZV_PLAIN_READER(landing_lights)
ZV_PLAIN_READER(beacon_lights)
ZV_PLAIN_READER(taxi_lights)
ZV_PLAIN_READER(nav_lights)
ZV_PLAIN_READER(logo_lights)
ZV_PLAIN_READER(wing_lights)
ZV_INTEGER_READER(cabin_lights_on)
ZV_INTEGER_READER(pitot_heat)
ZV_INTEGER_READER(avionics_master_on)
ZV_PLAIN_READER(structural_deice)
ZV_PLAIN_READER(read_token_363)
ZV_PLAIN_READER(read_token_364)

#undef ZV_PLAIN_READER
#undef ZV_INTEGER_READER

// ---------------------------------------------------------------------------------------------
// Weights.

double FsVars::total_weight_lb() { return CalcDouble("(A:TOTAL WEIGHT,pounds)"); }
double FsVars::empty_weight_lb() { return CalcDouble("(A:EMPTY WEIGHT,pounds)"); }

// Asks the host 20 times per call. A station whose evaluation fails adds 0, so it does not spoil
// the sum of the others.
double FsVars::payload_weight_lb() {
    double total = 0.0;
    for (int station = 1; station <= 20; ++station) {
        // The longest expression, with a two-digit station, is 36 characters and its terminator,
        // so it fits; a longer text would be cut by snprintf.
        char code[48];
        std::snprintf(code, sizeof code, "(A:Payload Station Weight:%d,pounds)", station);
        total += CalcDouble(code);
    }
    return total;
}
