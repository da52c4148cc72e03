/*
 * Checks the readers of the global fsv object against a simulated host: a test plants token values
 * or calculator expressions, calls a reader and compares the result. Two tables carry the bulk of
 * the cases, one for readers that return the token unchanged and one for readers that convert,
 * truncate, decode digits or choose between sources. Both loops call SetUp again for each row,
 * which replaces the host, so values and lookup counts do not carry over. Reading depends on the
 * installed service pointer and, for some readers, on the global simver.
 */
#include "frame/fsv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/gauge_declarations.h"
#include "frame/settings.h"
#include "frame/tokens.h"
#include "sim_host.h"

namespace {

// Holds the host through a pointer rather than as a plain member, because the table tests need a
// brand-new host in the middle of one test body.
class FsvReaders : public ::testing::Test {
protected:
    // May be called repeatedly. Assigning the new host destroys the previous one, so the import
    // table must be pointed at the new services straight away; until then it still holds the old
    // address and no reader may run. simver goes back to 9 because
    // TokensSwitchWithTheSimulatorGeneration and the failing-evaluation test leave it at 10.
    void SetUp() override {
        host_ = std::make_unique<simhost::SimHost>();
        ImportTable.panel_services_entry.pointer = host_->services();
        simver = 9;
    }
    void TearDown() override {
        // Disconnect before the host is destroyed, so that the module never sees a pointer to a
        // freed service table.
        ImportTable.panel_services_entry.pointer = nullptr;
        host_.reset();
        simver = 9;
    }
    simhost::SimHost& host() { return *host_; }

private:
    std::unique_ptr<simhost::SimHost> host_;
};

using Reader = std::function<double()>;
// Builds a lambda without captures, which works because fsv is a global. The cast lets readers
// that return an integer share one signature with those that return a double. A test that needs a
// reader with fresh internal state must make its own FsVars instead, as the ias_smoothed test
// does.
#define READ(method) [] { return static_cast<double>(fsv.method()); }

// Readers that hand the token's double through unchanged.
struct PlainCase {
    // Serves twice: as the trace label when a row fails, and as the key for FindToken in the token
    // table test. It must therefore match the token table's spelling exactly.
    const char* name;
    Reader read;
    // The one token id that is planted. If the reader asked for a different id it would still get
    // 0 after the planting, and the second comparison would fail.
    uint32_t token;
};

// Per-engine ids are evenly spaced, which helps when checking a row: the n1 readers step by 19
// (624, 643, 662, 681), the throttle levers by 35 (128, 163, 198, 233) and the primary fuel flow
// tokens by 39 (421, 460, 499, 538). The table feeds two tests, so a new row needs an entry under
// the same name in the token table as well.
const PlainCase kPlainReaders[] = {
    {"heading_magnetic", READ(heading_magnetic), 81},
    {"heading_true", READ(heading_true), 86},
    {"pitch_angle", READ(pitch_angle), 77},
    {"altitude", READ(altitude), 74},
    {"mach_raw", READ(mach_raw), 64},
    {"barber_pole_speed", READ(barber_pole_speed), 63},
    {"wind_direction", READ(wind_direction), 344},
    {"wind_speed", READ(wind_speed), 343},
    {"outside_air_temp", READ(outside_air_temp), 341},
    {"altimeter_setting_mb", READ(altimeter_setting_mb), 75},
    {"magnetic_variation", READ(magnetic_variation), 82},
    {"read_token_349", READ(read_token_349), 349},
    {"read_token_67", READ(read_token_67), 67},
    {"tick18", READ(tick18), 1},
    {"sim_time", READ(sim_time), 604},
    {"sim_rate", READ(sim_rate), 336},
    {"clock_second", READ(clock_second), 5},
    {"zulu_hour", READ(zulu_hour), 6},
    {"zulu_minute", READ(zulu_minute), 7},
    {"zulu_day", READ(zulu_day), 8},
    {"zulu_year", READ(zulu_year), 9},
    {"autopilot_active", READ(autopilot_active), 103},
    {"ap_heading_hold_on", READ(ap_heading_hold_on), 106},
    {"ap_selected_heading", READ(ap_selected_heading), 107},
    {"ap_altitude_hold_on", READ(ap_altitude_hold_on), 108},
    {"ap_selected_altitude", READ(ap_selected_altitude), 109},
    {"ap_approach_hold_on", READ(ap_approach_hold_on), 112},
    {"ap_airspeed_hold_on", READ(ap_airspeed_hold_on), 115},
    {"ap_selected_airspeed", READ(ap_selected_airspeed), 116},
    {"ap_mach_hold_on", READ(ap_mach_hold_on), 117},
    {"ap_selected_mach", READ(ap_selected_mach), 118},
    {"ap_selected_vs", READ(ap_selected_vs), 120},
    {"ap_autothrottle_arm", READ(ap_autothrottle_arm), 123},
    {"fd_pitch_cmd", READ(fd_pitch_cmd), 793},
    {"fd_bank_cmd", READ(fd_bank_cmd), 794},
    {"nav1_loc_needle", READ(nav1_loc_needle), 40},
    {"nav1_gs_needle", READ(nav1_gs_needle), 41},
    {"nav1_obs", READ(nav1_obs), 45},
    {"nav1_signal_flag", READ(nav1_signal_flag), 49},
    {"nav1_gs_flag", READ(nav1_gs_flag), 852},
    {"vor1_bearing", READ(vor1_bearing), 550},
    {"nav2_loc_needle", READ(nav2_loc_needle), 50},
    {"nav2_obs", READ(nav2_obs), 54},
    {"nav2_signal_flag", READ(nav2_signal_flag), 58},
    {"vor2_bearing", READ(vor2_bearing), 59},
    {"nav1_dme_distance", READ(nav1_dme_distance), 31},
    {"nav2_dme_distance", READ(nav2_dme_distance), 35},
    {"adf1_radial", READ(adf1_radial), 39},
    {"adf1_signal", READ(adf1_signal), 20},
    {"n1_1", READ(n1_1), 624},
    {"n1_2", READ(n1_2), 643},
    {"n1_3", READ(n1_3), 662},
    {"n1_4", READ(n1_4), 681},
    {"n2_1", READ(n2_1), 625},
    {"n2_2", READ(n2_2), 644},
    {"n2_3", READ(n2_3), 663},
    {"n2_4", READ(n2_4), 682},
    {"corrected_n1_1", READ(corrected_n1_1), 626},
    {"corrected_n1_2", READ(corrected_n1_2), 645},
    {"corrected_n1_3", READ(corrected_n1_3), 664},
    {"corrected_n1_4", READ(corrected_n1_4), 683},
    {"corrected_n2_1", READ(corrected_n2_1), 627},
    {"corrected_n2_2", READ(corrected_n2_2), 646},
    {"corrected_n2_3", READ(corrected_n2_3), 665},
    {"corrected_n2_4", READ(corrected_n2_4), 684},
    {"eng1_throttle_lever_pos", READ(eng1_throttle_lever_pos), 128},
    {"eng2_throttle_lever_pos", READ(eng2_throttle_lever_pos), 163},
    {"eng3_throttle_lever_pos", READ(eng3_throttle_lever_pos), 198},
    {"eng4_throttle_lever_pos", READ(eng4_throttle_lever_pos), 233},
    {"generator_on_1", READ(generator_on_1), 566},
    {"generator_on_3", READ(generator_on_3), 586},
    {"generator_on_4", READ(generator_on_4), 596},
    {"read_token_560", READ(read_token_560), 560},
    {"read_token_570", READ(read_token_570), 570},
    {"read_token_897", READ(read_token_897), 897},
    {"read_token_898", READ(read_token_898), 898},
    {"fuel_weight_per_gallon", READ(fuel_weight_per_gallon), 306},
    {"fuel_center_level", READ(fuel_center_level), 289},
    {"fuel_center_capacity", READ(fuel_center_capacity), 290},
    {"fuel_left_main_level", READ(fuel_left_main_level), 291},
    {"fuel_left_main_capacity", READ(fuel_left_main_capacity), 292},
    {"fuel_left_aux_level", READ(fuel_left_aux_level), 293},
    {"fuel_left_aux_capacity", READ(fuel_left_aux_capacity), 294},
    {"fuel_left_tip_level", READ(fuel_left_tip_level), 295},
    {"fuel_left_tip_capacity", READ(fuel_left_tip_capacity), 296},
    {"fuel_right_main_level", READ(fuel_right_main_level), 297},
    {"fuel_right_main_capacity", READ(fuel_right_main_capacity), 298},
    {"fuel_right_aux_level", READ(fuel_right_aux_level), 299},
    {"fuel_right_aux_capacity", READ(fuel_right_aux_capacity), 300},
    {"fuel_right_tip_level", READ(fuel_right_tip_level), 301},
    {"fuel_right_tip_capacity", READ(fuel_right_tip_capacity), 302},
    {"flap_angle", READ(flap_angle), 907},
    {"flap_handle_pos", READ(flap_handle_pos), 328},
    {"spoiler_handle_pos", READ(spoiler_handle_pos), 325},
    {"spoiler_left_pos", READ(spoiler_left_pos), 326},
    {"spoiler_right_pos", READ(spoiler_right_pos), 327},
    {"aileron_pos", READ(aileron_pos), 784},
    {"elevator_trim", READ(elevator_trim), 783},
    {"aileron_trim", READ(aileron_trim), 785},
    {"rudder_trim", READ(rudder_trim), 787},
    {"gear_handle_pos", READ(gear_handle_pos), 331},
    {"gear_nose_pos", READ(gear_nose_pos), 332},
    {"gear_left_pos", READ(gear_left_pos), 333},
    {"gear_right_pos", READ(gear_right_pos), 334},
    {"left_brake_pos", READ(left_brake_pos), 320},
    {"right_brake_pos", READ(right_brake_pos), 321},
    {"parking_brake_pos", READ(parking_brake_pos), 323},
    {"panel_lights", READ(panel_lights), 10},
    {"strobe_lights", READ(strobe_lights), 11},
    {"landing_lights", READ(landing_lights), 14},
    {"beacon_lights", READ(beacon_lights), 368},
    {"taxi_lights", READ(taxi_lights), 369},
    {"nav_lights", READ(nav_lights), 619},
    {"logo_lights", READ(logo_lights), 620},
    {"wing_lights", READ(wing_lights), 621},
    {"structural_deice", READ(structural_deice), 905},
    {"read_token_363", READ(read_token_363), 363},
    {"read_token_364", READ(read_token_364), 364},
    // Fuel flow with the primary token above 0 reads that token.
    {"fuel_flow_1", READ(fuel_flow_1), 421},
    {"fuel_flow_2", READ(fuel_flow_2), 460},
    {"fuel_flow_3", READ(fuel_flow_3), 499},
    {"fuel_flow_4", READ(fuel_flow_4), 538},
};

// Reads each row twice, before and after its token is planted. The comparisons are exact, because
// a plain reader does no arithmetic that could round.
TEST_F(FsvReaders, PlainReadersReadTheirOwnToken) {
    for (const PlainCase& c : kPlainReaders) {
        SCOPED_TRACE(c.name);
        // A new host starts with no tokens and a lookup count of zero. Without this call the count
        // checked below would keep growing from row to row.
        SetUp();
        EXPECT_EQ(c.read(), 0.0) << "a token the host does not have reads 0";
        host().SetToken(c.token, 1234.5);
        EXPECT_EQ(c.read(), 1234.5);
        // rfind with position 0 is a starts-with test. Names such as fuel_left_main_level share
        // only the first five characters and do not match.
        const bool fuel_flow = std::string(c.name).rfind("fuel_flow", 0) == 0;
        // A plain reader makes one host call per reading, so two readings make 2. A fuel flow
        // reader makes two calls per reading whichever way it goes: one to test the primary token
        // and one to fetch the value from the chosen token, which gives 4.
        EXPECT_EQ(host().lookup_count(), fuel_flow ? 4u : 2u) << "host calls per reading";
    }
}

// The token table names each plain reader's token by the reader's name, with the id it reads:
// simhost and the scenarios set a token by that name.
TEST(TokenTable, PlainReadersTokensStandUnderTheirNames) {
    // Needs no host, since only the static table is searched. That is why this is a plain TEST and
    // not a fixture test.
    for (const PlainCase& c : kPlainReaders) {
        SCOPED_TRACE(c.name);
        const TokenInfo* token = FindToken(c.name);
        // ASSERT rather than EXPECT, as the next line dereferences the pointer. The first missing
        // name therefore ends the test, and later rows are not reported.
        ASSERT_NE(token, nullptr);
        EXPECT_EQ(token->id, c.token);
    }
    // Literal ids, independent of kPlainReaders, so a mistake made in both tables at once is still
    // caught for these two. An unknown name such as n1_9 must give nullptr rather than its nearest
    // neighbour.
    EXPECT_EQ(FindToken("n1_1")->id, 624u);
    EXPECT_EQ(FindToken("n2_1")->id, 625u);
    EXPECT_EQ(FindToken("n1_9"), nullptr);
    EXPECT_EQ(FindToken(""), nullptr);
}

// Readers with a conversion, an integer result, a flag, a decimal coding or an expression.
struct ConvertedCase {
    const char* name;
    Reader read;
    // Tokens planted as doubles. For longitude the scale is 90 / 2^46 degrees per unit, and 360 is
    // subtracted above 2^47 + 4. So 3 x 2^46 gives 270, which becomes -90, while 2^47 + 4 itself
    // stays just above +180. The two rows at that border differ by a single unit and pin the
    // comparison as "greater than".
    std::vector<std::pair<uint32_t, double>> tokens;
    // Tokens planted as integers, for bit flags and for values with one decimal digit per hex
    // digit. Frequency 0x2345 has the digits 2345, and 2345 / 100 + 100 gives 123.45. The ADF
    // combines two tokens: 0x0345 gives 345, and the extension 0x0105 adds 1000 for its leading
    // part and 0.5 for its last digit, making 1345.5. An extension of exactly 0x0100 already
    // counts as 1000, so 0x0021 gives 1021.
    std::vector<std::pair<uint32_t, uint32_t>> int_tokens;
    // Calculator strings the host will answer; a string not listed here fails to evaluate. The
    // value holds a double, an integer and a text in that order. The ap_loc_hold_on row sets 7.5
    // and 1 and expects 1, so it also proves that the integer result is the one used.
    std::vector<std::pair<std::string, simhost::ExpressionValue>> expressions;
    // In the reader's output unit, not the token's. Integer results are compared as doubles after
    // the cast in READ.
    double expected;
};

// Temperatures use (x - 491.69) / 1.8, so 491.69 + 900 gives 500. In the fuel flow totals the
// unused source holds a small decoy: with primaries 100, 200, 300 and 400 the alternatives are 1
// to 4, and the sum must be exactly 1000. The choice is made per engine, so the mixed row gives
// 600 + 450 + 610 + 620 = 2280. Payload adds 170 + 340 + 1000 = 1510 and must leave out station
// 21.
const ConvertedCase kConvertedReaders[] = {
    {"radio_altitude from metres", READ(radio_altitude), {{614, 100.0}}, {}, {}, 328.08399},
    {"vertical_speed_fpm", READ(vertical_speed_fpm), {{65, 256.0}}, {}, {}, 196.8503937007874},
    {"ground_speed from feet per second", READ(ground_speed), {{551, 168.781}}, {}, {}, 100.0},
    // The factor is about 90 / 10001750: the pole reads 90 to about 1e-9.
    {"latitude", READ(latitude), {{71, 10001750.0}}, {}, {}, 89.9999999988302},
    {"latitude south", READ(latitude), {{71, -5000875.0}}, {}, {}, -44.9999999994151},
    {"longitude 2^46 is 90 east", READ(longitude), {{72, 70368744177664.0}}, {}, {}, 90.0},
    {"longitude 2^47 + 4 is still east",
     READ(longitude),
     {{72, 140737488355332.0}},
     {},
     {},
     140737488355332.0 * 1.278976924368144e-12},
    {"longitude just above 2^47 + 4 is near 180 west",
     READ(longitude),
     {{72, 140737488355333.0}},
     {},
     {},
     140737488355333.0 * 1.278976924368144e-12 - 360.0},
    {"longitude 3 x 2^46 is 90 west", READ(longitude), {{72, 211106232532992.0}}, {}, {}, -90.0},
    {"on_ground truncates", READ(on_ground), {{60, 1.9}}, {}, {}, 1.0},
    {"on_ground truncates toward zero", READ(on_ground), {{60, -1.9}}, {}, {}, -1.0},
    {"on_ground beyond the 32-bit range stops at its end",
     READ(on_ground),
     {{60, 1e12}},
     {},
     {},
     2147483647.0},
    {"on_ground not a number reads 0", READ(on_ground), {{60, std::nan("")}}, {}, {}, 0.0},
    {"flight_director_active", READ(flight_director_active), {{792, 1.0}}, {}, {}, 1.0},
    {"read_token_848", READ(read_token_848), {{848, 2.5}}, {}, {}, 2.0},
    {"marker_sound", READ(marker_sound), {{881, 3.0}}, {}, {}, 3.0},
    {"cabin_lights_on", READ(cabin_lights_on), {{622, 1.0}}, {}, {}, 1.0},
    {"pitot_heat", READ(pitot_heat), {{13, 1.0}}, {}, {}, 1.0},
    {"avionics_master_on", READ(avionics_master_on), {{773, 1.0}}, {}, {}, 1.0},
    {"nav1_has_localizer", READ(nav1_has_localizer), {}, {{46, 0x80}}, {}, 1.0},
    {"nav1_has_localizer without the bit", READ(nav1_has_localizer), {}, {{46, 0x40}}, {}, 0.0},
    {"nav1_has_glideslope", READ(nav1_has_glideslope), {}, {{46, 0xC0}}, {}, 1.0},
    {"nav1_has_glideslope without the bit", READ(nav1_has_glideslope), {}, {{46, 0x80}}, {}, 0.0},
    {"com1_active_freq", READ(com1_active_freq), {}, {{23, 0x2345}}, {}, 123.45},
    {"com1_stby_freq", READ(com1_stby_freq), {}, {{617, 0x1890}}, {}, 118.90},
    {"com2_active_freq", READ(com2_active_freq), {}, {{870, 0x2100}}, {}, 121.00},
    {"com2_stby_freq", READ(com2_stby_freq), {}, {{871, 0x3697}}, {}, 136.97},
    {"nav1_active_freq", READ(nav1_active_freq), {}, {{24, 0x1030}}, {}, 110.30},
    {"nav1_stby_freq", READ(nav1_stby_freq), {}, {{872, 0x0800}}, {}, 108.00},
    {"nav2_active_freq", READ(nav2_active_freq), {}, {{27, 0x1795}}, {}, 117.95},
    {"nav2_stby_freq", READ(nav2_stby_freq), {}, {{873, 0x1150}}, {}, 111.50},
    {"com1 with no token is 100", READ(com1_active_freq), {}, {}, {}, 100.0},
    {"transponder_code", READ(transponder_code), {}, {{38, 0x7700}}, {}, 7700.0},
    {"transponder_code 1200", READ(transponder_code), {}, {{38, 0x1200}}, {}, 1200.0},
    {"adf1_freq above 1000 kHz", READ(adf1_freq), {}, {{16, 0x0345}, {18, 0x0105}}, {}, 1345.5},
    {"adf1_freq below 1000 kHz", READ(adf1_freq), {}, {{16, 0x0345}, {18, 0x0005}}, {}, 345.5},
    {"adf1_freq at exactly 100 in the extension",
     READ(adf1_freq),
     {},
     {{16, 0x0021}, {18, 0x0100}},
     {},
     1021.0},
    {"egt at 491.69 Rankine is 0 Celsius", READ(egt_1), {{567, 491.69}}, {}, {}, 0.0},
    {"egt_2", READ(egt_2), {{577, 491.69 + 900.0}}, {}, {}, 500.0},
    {"egt_3", READ(egt_3), {{587, 491.69 + 18.0}}, {}, {}, 10.0},
    {"egt_4", READ(egt_4), {{597, 491.69 - 9.0}}, {}, {}, -5.0},
    {"oil_temp_1", READ(oil_temp_1), {{561, 491.69 + 180.0}}, {}, {}, 100.0},
    {"oil_temp_2", READ(oil_temp_2), {{571, 491.69 + 180.0}}, {}, {}, 100.0},
    {"oil_temp_3", READ(oil_temp_3), {{581, 491.69 + 180.0}}, {}, {}, 100.0},
    {"oil_temp_4", READ(oil_temp_4), {{591, 491.69 + 180.0}}, {}, {}, 100.0},
    {"oil_press_1 from pounds per square foot",
     READ(oil_press_1),
     {{562, 144.0 * 60}},
     {},
     {},
     60.0},
    {"oil_press_2", READ(oil_press_2), {{572, 144.0 * 50}}, {}, {}, 50.0},
    {"oil_press_3", READ(oil_press_3), {{582, 144.0 * 40}}, {}, {}, 40.0},
    {"oil_press_4", READ(oil_press_4), {{592, 144.0 * 30}}, {}, {}, 30.0},
    {"fuel_flow_2 with its primary at 0 reads the alternative",
     READ(fuel_flow_2),
     {{460, 0.0}, {657, 0.0}},
     {},
     {},
     0.0},
    {"fuel_flow_2 alternative", READ(fuel_flow_2), {{460, 0.0}, {657, 812.0}}, {}, {}, 812.0},
    {"fuel_flow_3 primary below 0 selects the alternative",
     READ(fuel_flow_3),
     {{499, -3.0}, {676, 700.0}},
     {},
     {},
     700.0},
    {"fuel_flow_1 alternative", READ(fuel_flow_1), {{421, 0.0}, {638, 650.0}}, {}, {}, 650.0},
    {"fuel_flow_4 alternative", READ(fuel_flow_4), {{538, 0.0}, {695, 640.0}}, {}, {}, 640.0},
    {"fuel_flow_total, all primaries",
     READ(fuel_flow_total),
     {{421, 100.0},
      {460, 200.0},
      {499, 300.0},
      {538, 400.0},
      {638, 1},
      {657, 2},
      {676, 3},
      {695, 4}},
     {},
     {},
     1000.0},
    {"fuel_flow_total, all alternatives",
     READ(fuel_flow_total),
     {{638, 10.0}, {657, 20.0}, {676, 30.0}, {695, 40.0}},
     {},
     {},
     100.0},
    // Engine 1 shut down: the other three still count with their own primary tokens.
    {"fuel_flow_total, engine 1 shut down",
     READ(fuel_flow_total),
     {{421, 0.0},
      {460, 500.0},
      {499, 510.0},
      {538, 520.0},
      {638, 0.0},
      {657, 1},
      {676, 2},
      {695, 3}},
     {},
     {},
     1530.0},
    {"fuel_flow_total, mixed",
     READ(fuel_flow_total),
     {{421, 600.0}, {460, 0.0}, {657, 450.0}, {499, 610.0}, {538, 620.0}},
     {},
     {},
     2280.0},
    {"ap_loc_hold_on",
     READ(ap_loc_hold_on),
     {},
     {},
     {{"(A:AP_LOC_HOLD_ON,Enum)", {7.5, 1, ""}}},
     1.0},
    {"ap_loc_hold_on failing reads 0", READ(ap_loc_hold_on), {}, {}, {}, 0.0},
    {"adf2_freq in kHz",
     READ(adf2_freq),
     {},
     {},
     {{"(A:ADF ACTIVE FREQUENCY:2,number)", {395500.0, 0, ""}}},
     395.5},
    {"adf2_radial",
     READ(adf2_radial),
     {},
     {},
     {{"(A:ADF RADIAL:2,degrees)", {271.0, 0, ""}}},
     271.0},
    {"adf2_radial failing reads 0", READ(adf2_radial), {}, {}, {}, 0.0},
    {"total_weight_lb",
     READ(total_weight_lb),
     {},
     {},
     {{"(A:TOTAL WEIGHT,pounds)", {84000.0, 0, ""}}},
     84000.0},
    {"empty_weight_lb",
     READ(empty_weight_lb),
     {},
     {},
     {{"(A:EMPTY WEIGHT,pounds)", {52000.0, 0, ""}}},
     52000.0},
    {"payload with all stations empty", READ(payload_weight_lb), {}, {}, {}, 0.0},
    {"payload sums stations 1 to 20",
     READ(payload_weight_lb),
     {},
     {},
     {{"(A:Payload Station Weight:1,pounds)", {170.0, 0, ""}},
      {"(A:Payload Station Weight:2,pounds)", {340.0, 0, ""}},
      {"(A:Payload Station Weight:20,pounds)", {1000.0, 0, ""}},
      {"(A:Payload Station Weight:21,pounds)", {99999.0, 0, ""}}},
     1510.0},
    {"zero_reading", READ(zero_reading), {{0, 5.0}}, {}, {}, 0.0},
};

TEST_F(FsvReaders, ConvertedReaders) {
    for (const ConvertedCase& c : kConvertedReaders) {
        SCOPED_TRACE(c.name);
        // Replacing the host drops the previous row's tokens and expressions. Rows such as "com1
        // with no token is 100" rely on that, since they list nothing and would otherwise read
        // leftovers.
        SetUp();
        for (const auto& [token, value] : c.tokens) host().SetToken(token, value);
        for (const auto& [token, value] : c.int_tokens) host().SetTokenInt(token, value);
        for (const auto& [code, value] : c.expressions) host().SetExpression(code, value);
        // The tolerance is relative plus a small absolute part, because the relative part vanishes
        // when 0 is expected. For 90 degrees it comes to about 9.1e-11, much finer than the 1.2e-9
        // by which the latitude row falls short of 90, so replacing the latitude factor with an
        // exact one would fail here.
        EXPECT_NEAR(c.read(), c.expected, std::fabs(c.expected) * 1e-12 + 1e-12);
    }
}

// Pins the cost of a total: four engines with two host calls each make 8. The count is not reset
// between the calls, so the single reader that follows brings it to 10.
TEST_F(FsvReaders, FuelFlowTotalAsksTheHostEightTimes) {
    fsv.fuel_flow_total();
    EXPECT_EQ(host().lookup_count(), 8u);
    fsv.fuel_flow_2();
    EXPECT_EQ(host().lookup_count(), 10u);
}

// The generation is looked up at each call, so changing simver takes effect at once. At 9 the bank
// angle comes from token 80 and the decision height from token 615; at 10 they come from token 79
// and from an expression. The planted values all differ, so a reader using the wrong source is
// noticed.
TEST_F(FsvReaders, TokensSwitchWithTheSimulatorGeneration) {
    host().SetToken(80, 12.0);
    host().SetToken(79, -7.0);
    host().SetToken(615, 200.0);
    // The double is 0 and the integer 250, so the later result of 250 can only come from the
    // integer part.
    host().SetExpression("(A:DECISION HEIGHT,FEET)", {0.0, 250, ""});
    simver = 9;
    EXPECT_EQ(fsv.bank_angle(), 12.0);
    EXPECT_EQ(fsv.decision_height(), 200.0);
    simver = 10;
    EXPECT_EQ(fsv.bank_angle(), -7.0);
    EXPECT_EQ(fsv.decision_height(), 250.0);
    // Token 615 still holds 200 at this point. Reading 0 shows that a failed expression does not
    // fall back to the token of the other generation.
    host().ClearExpression("(A:DECISION HEIGHT,FEET)");
    EXPECT_EQ(fsv.decision_height(), 0.0) << "a failed evaluation reads 0";
}

// Each call moves the filter one step: new = 0.7 x old + 0.3 x input. With an input of 200 it goes
// 0, 60, 102, 131.4. The reader therefore changes state, and calling it twice in a frame would
// make the value settle faster.
TEST_F(FsvReaders, IasSmoothedFiltersOnEveryCall) {
    FsVars vars;  // the filter's own state starts at 0, as at module load
    host().SetToken(61, 200.0);
    EXPECT_DOUBLE_EQ(vars.ias_smoothed(), 60.0);
    EXPECT_DOUBLE_EQ(vars.ias_smoothed(), 102.0);
    EXPECT_DOUBLE_EQ(vars.ias_smoothed(), 0.7 * 102.0 + (1.0 - 0.7) * 200.0);
    // The remaining distance shrinks by 0.7 per call, so after 200 more calls it is far below the
    // 1e-9 tolerance.
    for (int i = 0; i < 200; ++i) vars.ias_smoothed();
    EXPECT_NEAR(vars.ias_smoothed(), 200.0, 1e-9);
    host().SetToken(61, 0.0);
    // One step from 200 towards 0 leaves 0.7 x 200 = 140, so a sudden drop of the input is
    // smoothed just like a rise.
    EXPECT_NEAR(vars.ias_smoothed(), 140.0, 1e-9);
}

// A host that writes into the out-values and still reports the evaluation as failed.
int32_t FailingWithGarbage(const char*, double* out_double, int32_t* out_int, const char** text) {
    // Each out pointer is tested because a caller may ask for one kind of result and pass null for
    // the others.
    if (out_double) *out_double = 999.0;
    if (out_int) *out_int = 999;
    if (text) *text = "garbage";
    return 0;
}

TEST_F(FsvReaders, FailedEvaluationsReadZeroWhateverTheHostLeaves) {
    // Works on a copy of the table, so the host's own services stay intact and the remaining
    // entries still reach the host. The copy lives on the stack, and TearDown clears the import
    // pointer after this body has ended, so no reader may run in between.
    PanelServices services = *host().services();
    services.execute_calculator_code = FailingWithGarbage;
    ImportTable.panel_services_entry.pointer = &services;
    // At generation 9 decision_height would read a token and never reach the failing function.
    simver = 10;
    EXPECT_EQ(fsv.ap_loc_hold_on(), 0);
    EXPECT_EQ(fsv.decision_height(), 0.0);
    EXPECT_EQ(fsv.adf2_freq(), 0.0);
    EXPECT_EQ(fsv.adf2_radial(), 0.0);
    EXPECT_EQ(fsv.total_weight_lb(), 0.0);
    EXPECT_EQ(fsv.empty_weight_lb(), 0.0);
    // Ignoring the return code would show up here as 20 x 999 = 19980, one share for each station.
    EXPECT_EQ(fsv.payload_weight_lb(), 0.0);
}

// Without a service table a token counts as 0, and the conversions still run on that 0. This is
// why the frequency reads 100 instead of 0: the offset of 100 is added after decoding.
TEST_F(FsvReaders, NoHostReadsZero) {
    ImportTable.panel_services_entry.pointer = nullptr;
    EXPECT_EQ(fsv.altitude(), 0.0);
    EXPECT_EQ(fsv.com1_active_freq(), 100.0);
    EXPECT_EQ(fsv.total_weight_lb(), 0.0);
    EXPECT_EQ(fsv.on_ground(), 0);
}

TEST(TokenHelpers, TestTokenFlag) {
    TokenVar record{};
    // Bits 31, 6 and 0 are set. Bit 31 checks that the result is reduced to 1 and not handed back
    // as the masked value, which would not equal 1. A mask of 0 selects no bit and gives 0.
    record.value.u32 = 0x80000041u;
    EXPECT_EQ(TestTokenFlag(record, 0x40), 1);
    EXPECT_EQ(TestTokenFlag(record, 0x80000000u), 1);
    EXPECT_EQ(TestTokenFlag(record, 0x80), 0);
    EXPECT_EQ(TestTokenFlag(record, 0), 0);
}

// Takes the digits of the value in base "from" and weighs them in base "to". For 0x1234 from 16 to
// 10 the digits 1, 2, 3, 4 give 1234. A digit too large for the target base is carried by the sum:
// 0x1A gives 1 x 10 + 10 = 20, and 0xFF gives 15 x 10 + 15 = 165. Decimal 5 in base 2 has the
// digits 1, 0, 1 and gives 101.
TEST(TokenHelpers, ConvertDigitBase) {
    struct Case {
        uint32_t value, from, to, expected;
    };
    // Source bases 0 and 1 need their own rows, because splitting off digits by division would
    // divide by zero for base 0 and never finish for base 1. The value must come back unchanged.
    const Case cases[] = {
        {0, 16, 10, 0},         {0x0999, 16, 10, 999},
        {0x1234, 16, 10, 1234}, {0x1A, 16, 10, 20},
        {0x7700, 16, 10, 7700}, {0x12345678, 16, 10, 12345678},
        {1234, 10, 16, 0x1234}, {0xFF, 16, 10, 165},
        {5, 2, 10, 101},        {0x99999999, 16, 10, 99999999},
        {77, 1, 10, 77},  // no digits in base 1: unchanged
        {77, 0, 10, 77},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertDigitBase(c.value, c.from, c.to), c.expected)
            << c.value << " " << c.from << " " << c.to;
    }
}

}  // namespace
