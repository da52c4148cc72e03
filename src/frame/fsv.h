// The simulator-variable object: every subsystem reads the simulator's state through `fsv`. Each
// reader asks the host for one quantity (a token variable or a calculator-code expression) and
// returns it in the unit its callers use, so the host's token numbers and raw units stay here.
// No reader caches: every call asks the host again.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"
#include "platform/gauge_api.h"

// 1 when the first four bytes of the record's value, read as an unsigned integer, have any bit of
// the mask set, else 0.
int32_t TestTokenFlag(TokenVar record, uint32_t mask);

// Reads the digits of `value` written in `from_base` and composes them in `to_base`, in unsigned
// 32-bit arithmetic: (0x1234, 16, 10) is 1234, the way the host codes radio frequencies. A digit
// not below `to_base` carries into the next place ((0x1A, 16, 10) is 20). A base below 2 has no
// digits to read: the value is returned unchanged.
uint32_t ConvertDigitBase(uint32_t value, uint32_t from_base, uint32_t to_base);

// Toward zero; a value outside the 32-bit range (or not a number) cannot be converted as it
// stands, so it stops at the range's end (or reads 0). Every double that becomes an integer
// outside a key event's value goes through here.
int32_t TruncateToInt(double value);
// A host reading that is not a number (or infinite) reads as 0, as an absent token does.
double FiniteOrZero(double value);

class FsVars {
public:
    FsVars();

    // Air data, attitude and position.
    double ias_smoothed();  // knots, 0.7 x previous + 0.3 x new sample on every call
    double heading_magnetic();
    double heading_true();
    double pitch_angle();
    double bank_angle();  // token depends on `simver`
    double altitude();
    double radio_altitude();      // feet
    double vertical_speed_fpm();  // feet per minute
    double ground_speed();        // knots
    double mach_raw();            // Mach x 20480
    double barber_pole_speed();   // knots x 128
    double wind_direction();
    double wind_speed();
    double outside_air_temp();  // degrees Celsius
    double altimeter_setting_mb();
    double altimeter_setting_inhg();
    double latitude();   // degrees, north positive
    double longitude();  // degrees, east positive, -180..180
    double magnetic_variation();
    int32_t on_ground();
    double decision_height();  // feet; source depends on `simver`
    double read_token_349();
    double read_token_67();

    // Time and simulation.
    double tick18();
    double sim_time();  // seconds
    double sim_rate();
    double clock_second();
    double zulu_hour();
    double zulu_minute();
    double zulu_day();
    double zulu_year();
    double zero_reading();  // 0.0, without asking the host

    // Autopilot and flight director.
    double autopilot_active();
    double ap_heading_hold_on();
    double ap_selected_heading();
    double ap_altitude_hold_on();
    double ap_selected_altitude();
    double ap_approach_hold_on();
    double ap_airspeed_hold_on();
    double ap_selected_airspeed();
    double ap_mach_hold_on();
    double ap_selected_mach();
    double ap_selected_vs();
    double ap_autothrottle_arm();
    int32_t ap_loc_hold_on();
    int32_t flight_director_active();
    double fd_pitch_cmd();
    double fd_bank_cmd();
    int32_t read_token_848();

    // Navigation and communication radios (frequencies in MHz, ADF in kHz).
    double nav1_loc_needle();
    double nav1_gs_needle();
    double nav1_obs();
    int32_t nav1_has_localizer();
    int32_t nav1_has_glideslope();
    double nav1_signal_flag();
    double nav1_gs_flag();
    double vor1_bearing();
    double nav2_loc_needle();
    double nav2_obs();
    double nav2_signal_flag();
    double vor2_bearing();
    double nav1_dme_distance();
    double nav2_dme_distance();
    double com1_active_freq();
    double com1_stby_freq();
    double com2_active_freq();
    double com2_stby_freq();
    double nav1_active_freq();
    double nav1_stby_freq();
    double nav2_active_freq();
    double nav2_stby_freq();
    double transponder_code();  // 0x7700 reads 7700
    double adf1_freq();
    // The tuned stations' idents: the host gives the address of a text in the token's value;
    // at most 7 characters are read, and a null address gives no ident.
    FixedText<7> nav1_ident();
    FixedText<7> nav2_ident();
    double adf1_radial();
    double adf1_signal();
    double adf2_freq();
    double adf2_radial();
    int32_t marker_sound();

    // Engines 1..4.
    double n1_1();
    double n1_2();
    double n1_3();
    double n1_4();
    double n2_1();
    double n2_2();
    double n2_3();
    double n2_4();
    double corrected_n1_1();
    double corrected_n1_2();
    double corrected_n1_3();
    double corrected_n1_4();
    double corrected_n2_1();
    double corrected_n2_2();
    double corrected_n2_3();
    double corrected_n2_4();
    double egt_1();  // degrees Celsius
    double egt_2();
    double egt_3();
    double egt_4();
    double oil_temp_1();  // degrees Celsius
    double oil_temp_2();
    double oil_temp_3();
    double oil_temp_4();
    double oil_press_1();  // psi
    double oil_press_2();
    double oil_press_3();
    double oil_press_4();
    double eng1_throttle_lever_pos();
    double eng2_throttle_lever_pos();
    double eng3_throttle_lever_pos();
    double eng4_throttle_lever_pos();
    double generator_on_1();
    double generator_on_3();
    double generator_on_4();
    double read_token_560();
    double read_token_570();
    double read_token_897();
    double read_token_898();

    // Fuel flow: each engine's primary token when above 0, else its alternative token.
    double fuel_flow_1();
    double fuel_flow_2();
    double fuel_flow_3();
    double fuel_flow_4();
    double fuel_flow_total();  // the sum of the four engines' own readings

    // Fuel tanks: levels in units of 2^-23 of capacity, capacities in gallons.
    double fuel_weight_per_gallon();
    double fuel_center_level();
    double fuel_center_capacity();
    double fuel_left_main_level();
    double fuel_left_main_capacity();
    double fuel_left_aux_level();
    double fuel_left_aux_capacity();
    double fuel_left_tip_level();
    double fuel_left_tip_capacity();
    double fuel_right_main_level();
    double fuel_right_main_capacity();
    double fuel_right_aux_level();
    double fuel_right_aux_capacity();
    double fuel_right_tip_level();
    double fuel_right_tip_capacity();

    // Flight controls and gear.
    double flap_angle();
    double flap_handle_pos();
    double spoiler_handle_pos();
    double spoiler_left_pos();
    double spoiler_right_pos();
    double aileron_pos();
    double elevator_trim();
    double aileron_trim();
    double rudder_trim();
    double gear_handle_pos();
    double gear_nose_pos();
    double gear_left_pos();
    double gear_right_pos();
    double left_brake_pos();
    double right_brake_pos();
    double parking_brake_pos();

    // Lights and systems.
    double panel_lights();
    double strobe_lights();
    double landing_lights();
    double beacon_lights();
    double taxi_lights();
    double nav_lights();
    double logo_lights();
    double wing_lights();
    int32_t cabin_lights_on();
    int32_t pitot_heat();
    int32_t avionics_master_on();
    double structural_deice();
    double read_token_363();
    double read_token_364();

    // Weights, pounds.
    double total_weight_lb();
    double empty_weight_lb();
    double payload_weight_lb();  // stations 1..20

private:
    TokenVar ias_var_;  // token 61; keeps the filter's state between calls
};

extern FsVars fsv;
