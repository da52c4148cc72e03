/*
 * Runs lines of settings text through the module's reader and checks the global settings they
 * leave behind, along with the host variables, the data-exchange bytes and the refusal log they
 * affect. The fixture puts the globals back to their defaults around each of its tests and
 * connects the module to a simulated host, since the reader's results live in shared state rather
 * than in a return value. Tests go in at three levels: whole files under a root folder, single
 * lines, and the splitting and reading helpers below them. Expected results sit in tables compared
 * row by row. Refused values are queued until a log is written, so a test that checks the log has
 * to drain it after each case.
 */
#include "frame/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "../test_output.h"
#include "exchange_standin.h"
#include "frame/cockpit_settings.h"
#include "frame/driver_state.h"
#include "frame/gauge_declarations.h"
#include "frame/key_value_line.h"
#include "frame/module_entry.h"
#include "frame/speed_entries.h"
#include "panel.h"
#include "sim_host.h"

namespace {

// The path is built from the source directory given by the build, so the fixtures are found
// whatever directory the tests run from. The name is a folder that stands in for the simulator's
// root, not a settings file itself.
std::string Fixture(const char* name) {
    return std::string(ZV_SOURCE_DIR) + "/tests/fixtures/settings/" + name;
}

// Each test gets its own host, but the settings are globals that outlive the fixture. Both SetUp
// and TearDown restore them, so a test starts from the defaults and leaves none of its values to
// the next one.
class Settings : public ::testing::Test {
protected:
    // The two host variables are zeroed here because a Tcas line writes them. Tests can then tell
    // a value written by the knob's action from one never touched. The services pointer has to be
    // in place before a line is applied, as the action reaches the host through it.
    void SetUp() override {
        RestoreSettingDefaults();
        host_.SetNamed("859mode", 0.0);
        host_.SetNamed("tcas_knob", 0.0);
        ImportTable.panel_services_entry.pointer = host_.services();
    }
    // The services belong to host_, which is destroyed right after this, so the import entry is
    // cleared while the pointer is still good. Emptying the root folder keeps a later read from
    // picking up this test's fixture.
    void TearDown() override {
        RestoreSettingDefaults();
        sim_root_folder[0] = '\0';
        ImportTable.panel_services_entry.pointer = nullptr;
    }
    // Reads a whole file the way the module does: the root folder is set first, because
    // ReadConfiguration takes no argument and builds its paths from that global. Defaults are not
    // restored here, so two calls in a row show what a second read does to the values of the
    // first.
    void ReadFrom(const char* fixture) {
        CopyString(Fixture(fixture).c_str(), sim_root_folder);
        ReadConfiguration();
    }
    simhost::SimHost host_;
};

using Value = std::variant<int32_t, double, std::string>;
// One row of a table. The actual value is copied when the row is built, not when it is checked, so
// a table must be built after the lines or file under test have been applied.
struct Expected {
    const char* name;
    Value actual;
    Value expected;
};

// The expected value's type picks the comparison. Doubles are compared within a few units in the
// last place, since estimates such as 210 + 210 * 0.019 * 15 are computed. Integers and strings
// must match exactly.
void Check(const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        if (std::holds_alternative<double>(e.expected)) {
            // Guards the std::get below, which throws when the variant holds another type. A
            // failure here returns from Check only, so the later rows go unchecked while the
            // calling test carries on.
            ASSERT_TRUE(std::holds_alternative<double>(e.actual));
            EXPECT_DOUBLE_EQ(std::get<double>(e.actual), std::get<double>(e.expected));
        } else {
            // Variants are equal only if they hold the same alternative, so this also fails when
            // an integer is expected and the setting is a double. The literals in the tables must
            // therefore have the setting's own type: 0 for an integer, 55.0 for a double.
            EXPECT_EQ(e.actual, e.expected);
        }
    }
}

// Every setting as the module starts.
std::vector<Expected> Defaults() {
    // The globals are read at the time of the call, so every caller gets a fresh snapshot beside
    // the fixed defaults. The refusal test uses the same table to show that a bad value disturbed
    // no setting, so a setting without a row here goes unnoticed there too.
    return {
        {"FlightDirectorType", FlightDirectorType, 0},
        {"WeightUnit", std::string(WeightUnit), std::string("KGS")},
        {"simver", simver, 9},
        {"V1", V1, 0},
        {"VR", VR, 0},
        {"V2", V2, 0},
        {"VREF", VREF, 0},
        {"ToFlaps", ToFlaps, 15},
        {"LdgFlaps", LdgFlaps, 33},
        {"ArmPauseAtTod", ArmPauseAtTod, 0},
        {"Arm1xAtTod", Arm1xAtTod, 0},
        {"PauseAtTod", PauseAtTod, 0},
        {"1xAtTod", OneXAtTod, 0},
        {"ClbAltRest", ClbAltRest, 10000.0},
        {"ClbSpdRest", ClbSpdRest, 250.0},
        {"DescAltRest", DescAltRest, 10000.0},
        {"DescSpdRest", DescSpdRest, 250.0},
        {"TransAlt", TransAlt, 18000},
        {"TcasVertRange", TcasVertRange, 140},
        {"SetSpdOffwhenAPMasterSetOff", SetSpdOffwhenAPMasterSetOff, 0},
        {"LoadPanelStateonAcLoad", LoadPanelStateonAcLoad, 1},
        {"PanelState", std::string(PanelState), std::string("")},
        {"SavePanelStateonFlightSave", SavePanelStateonFlightSave, 1},
        {"LoadFuelonAircraftLoad", LoadFuelonAircraftLoad, 1},
        {"LoadFuelonFlightPlanLoad", LoadFuelonFlightPlanLoad, 1},
        {"play_announcements", play_announcements, 1},
        {"DisplayFont", std::string(DisplayFont), std::string("Zarvelle146_gnlu")},
        {"climb_ias", climb_ias, 240},
        {"ClimbIas", ClimbIas, 240},
        {"climb_mach", climb_mach, 0.62},
        {"ClimbMach", ClimbMach, 0.62},
        {"cruise_ias", cruise_ias, 260},
        {"CruiseIas", CruiseIas, 260},
        {"cruise_mach", cruise_mach, 0.70},
        {"CruiseMach", CruiseMach, 0.70},
        {"descent_ias", descent_ias, 220},
        {"DescentIas", DescentIas, 220},
        {"descent_mach", descent_mach, 0.60},
        {"DescentMach", DescentMach, 0.60},
        {"climb_tas_est", climb_tas_est, 260.0},
        {"descent_tas_est", descent_tas_est, 250.0},
        {"LogFlightData", LogFlightData, 0},
        {"irs1", irs1, 1},
        {"irs2", irs2, 1},
        {"lite_mode", lite_mode, 0},
        {"AutoLandApDiscSpd", AutoLandApDiscSpd, 60},
        {"ExtPwrAvailWithApuOn", ExtPwrAvailWithApuOn, 0},
        {"AltCallApprMins", AltCallApprMins, 1},
        {"AltCallMins", AltCallMins, 1},
        {"AltCall10", AltCall10, 1},
        {"AltCall20", AltCall20, 1},
        {"AltCall30", AltCall30, 1},
        {"AltCall40", AltCall40, 1},
        {"AltCall50", AltCall50, 1},
        {"AltCall60", AltCall60, 1},
        {"AltCall100", AltCall100, 1},
        {"AltCall200", AltCall200, 1},
        {"AltCall300", AltCall300, 1},
        {"AltCall400", AltCall400, 1},
        {"AltCall500", AltCall500, 1},
        {"AltCall1000", AltCall1000, 1},
        {"AltCall2500", AltCall2500, 1},
        {"ActLnavWoIntHdg", ActLnavWoIntHdg, 0},
        {"DisplayLdgChkLst", DisplayLdgChkLst, 0},
        {"FmcDispDragReqMsg", FmcDispDragReqMsg, 1},
        {"DisplayExtRwy", DisplayExtRwy, 0},
        {"ShowExtDestCtrlineRwyId", ShowExtDestCtrlineRwyId, 0},
        {"AutoCalcToVSpeeds", AutoCalcToVSpeeds, 0},
        {"tcas_knob", tcas_knob, 1},
        {"LdgCheckList", LdgCheckList, 0},
        {"DisplayDescentArc", DisplayDescentArc, 0},
        {"IrsAlignSecs", IrsAlignSecs, 10},
        {"EadiRefreshRate", EadiRefreshRate, 18},
        {"FmsRefreshRate", FmsRefreshRate, 12},
        {"EhsiRefreshRate", EhsiRefreshRate, 18},
        {"PedRefreshRate", PedRefreshRate, 18},
        {"ShowPushBackTruck", ShowPushBackTruck, 0},
        {"PlayCockpitSounds", PlayCockpitSounds, 1},
        {"PlayEventSounds", PlayEventSounds, 1},
        {"PlayGpwsSounds", PlayGpwsSounds, 1},
        {"PlayCoolingSounds", PlayCoolingSounds, 1},
        {"PlayGearDragSounds", PlayGearDragSounds, 1},
        {"PlayWarningSounds", PlayWarningSounds, 1},
        {"PlayTakeoffCalloutSounds", PlayTakeoffCalloutSounds, 1},
        {"PlaySpoilersSounds", PlaySpoilersSounds, 1},
        {"SetTakeoffTrimOnACLoad", SetTakeoffTrimOnACLoad, 0},
        {"DefaultVerticalSpeed", DefaultVerticalSpeed, 0},
        {"ehsi_crs_mode", ehsi_crs_mode, 0},
        {"SetHdgBugToAcHdgOnButtonPress", SetHdgBugToAcHdgOnButtonPress, 0},
        {"FullThrottleLockThrustMode", FullThrottleLockThrustMode, 1},
        {"EADISkyColor_r", EADISkyColor_r, 0},
        {"EADISkyColor_g", EADISkyColor_g, 85},
        {"EADISkyColor_b", EADISkyColor_b, 175},
        {"EADIGndColor_r", EADIGndColor_r, 123},
        {"EADIGndColor_g", EADIGndColor_g, 46},
        {"EADIGndColor_b", EADIGndColor_b, 20},
        {"EADITapeColor_r", EADITapeColor_r, 76},
        {"EADITapeColor_g", EADITapeColor_g, 74},
        {"EADITapeColor_b", EADITapeColor_b, 77},
        {"CRTDisplay", CRTDisplay, 1},
        {"SDMinRwyDist", SDMinRwyDist, 0.56},
        {"VoRurFASeatedRwyDist", VoRurFASeatedRwyDist, 0.28},
        {"GEN1", GEN1, 0},
        {"AC_PWR", AC_PWR, 0},
        {"climb_fpa", climb_fpa, 3.7},
        {"descent_fpa", descent_fpa, 3.2},
        {"FmsAlwaysOn", FmsAlwaysOn, 0},
        {"app_pitch_max", app_pitch_max, 1.8},
        {"app_pitch_min", app_pitch_min, 1.2},
        {"app_flare_radio_height", app_flare_radio_height, 55.0},
        {"app_thrust_idle_alt", app_thrust_idle_alt, 30.0},
        {"airac_cycle_text", std::string(airac_cycle_text), std::string("")},
        {"airac_valid_text", std::string(airac_valid_text), std::string("")},
    };
}

TEST_F(Settings, TheModuleStartsWithEveryDefault) {
    Check(Defaults());
    EXPECT_EQ(airac_file_read, 0);
    // The font name is held twice, as narrow text in DisplayFont and as UTF-16 in
    // gnlu_font_family. The two must agree from the start, before any DisplayFont line has been
    // read.
    EXPECT_EQ(std::u16string(gnlu_font_family), u"Zarvelle146_gnlu");
}

// The read flag is set to 1 even though there was nothing to open. It records that a read was
// tried, not that it succeeded, and the settings are left as they were.
TEST_F(Settings, AMissingFileLeavesEveryDefault) {
    ReadFrom("no_such_folder");
    Check(Defaults());
    EXPECT_EQ(airac_file_read, 1);
}

TEST_F(Settings, AFileOfCommentsLeavesEveryDefaultAndTheEstimates) {
    ReadFrom("comments_only");
    Check(Defaults());
    // A line that is applied recomputes the estimates from the speeds, which would turn 260 into
    // 240 + 240 * 0.019 * 15 = 308.4. The value staying at exactly 260 shows that comment lines
    // never get that far.
    EXPECT_EQ(climb_tas_est, 260.0);
    EXPECT_EQ(airac_file_read, 1);
}

// Each row's name says which quirk of the fixture it covers. Some values are converted on the way
// in: TcasVertRange=2750 is divided by 100 and cut to 27, and runway distances given in feet are
// stored in statute miles. The climb estimate follows the file's own speed: 250 + 250 * 0.019 * 15
// = 321.25.
TEST_F(Settings, EveryKeyOfAFullFile) {
    ReadFrom("full");
    Check({
        {"FlightDirectorType", FlightDirectorType, 1},
        {"WeightUnit turned to upper case", std::string(WeightUnit), std::string("LBS")},
        {"simver 11 is made 10", simver, 10},
        {"V1", V1, 121},
        {"VR lower case key", VR, 125},
        {"V2", V2, 131},
        {"VREF", VREF, 128},
        {"ToFlaps", ToFlaps, 18},
        {"LdgFlaps", LdgFlaps, 30},
        {"PauseAtTod=0 arms it", ArmPauseAtTod, 1},
        {"PauseAtTod", PauseAtTod, 0},
        {"1xAtTod arms it", Arm1xAtTod, 1},
        {"1xAtTod", OneXAtTod, 1},
        {"ClbAltRest", ClbAltRest, 12000.5},
        {"ClbSpdRest", ClbSpdRest, 245.0},
        {"DescAltRest", DescAltRest, 11000.0},
        {"DescSpdRest", DescSpdRest, 230.5},
        {"TransAlt: blanks around = ignored, lower case key", TransAlt, 6000},
        {"TcasVertRange 2750 is 27, a later 900 is ignored", TcasVertRange, 27},
        {"SetSpdOffwhenAPMasterSetOff", SetSpdOffwhenAPMasterSetOff, 1},
        {"LoadPanelStateonAcLoad", LoadPanelStateonAcLoad, 0},
        {"PanelState keeps its blank, not the CR", std::string(PanelState),
         std::string("My Panel")},
        {"SavePanelStateonFlightSave", SavePanelStateonFlightSave, 0},
        {"LoadFuelonAircraftLoad", LoadFuelonAircraftLoad, 0},
        {"LoadFuelonFlightPlanLoad", LoadFuelonFlightPlanLoad, 0},
        {"PlayAnnouncements", play_announcements, 0},
        {"DisplayFont", std::string(DisplayFont), std::string("Quartz Mono")},
        {"climb_ias", climb_ias, 250},
        {"ClimbIas", ClimbIas, 250},
        {"climb_mach", climb_mach, 0.64},
        {"ClimbMach", ClimbMach, 0.64},
        {"cruise_ias", cruise_ias, 270},
        {"CruiseIas", CruiseIas, 270},
        {"cruise_mach", cruise_mach, 0.72},
        {"CruiseMach", CruiseMach, 0.72},
        {"descent_ias", descent_ias, 210},
        {"DescentIas", DescentIas, 210},
        {"descent_mach", descent_mach, 0.58},
        {"DescentMach", DescentMach, 0.58},
        {"climb_tas_est", climb_tas_est, 250 + 250 * 0.019 * 15},
        {"descent_tas_est", descent_tas_est, 210 + 210 * 0.019 * 15},
        {"LogFlightData: a line without = matches nothing", LogFlightData, 0},
        {"Irs=0 still aligns", irs1, 1},
        {"Irs=0 still aligns 2", irs2, 1},
        {"LiteMode", lite_mode, 1},
        {"AutoLandApDiscSpd", AutoLandApDiscSpd, 40},
        {"ExtPwrAvailWithApuOn", ExtPwrAvailWithApuOn, 1},
        {"AltCallApprMins", AltCallApprMins, 0},
        {"AltCallMins", AltCallMins, 0},
        {"AltCall10", AltCall10, 0},
        {"AltCall20", AltCall20, 0},
        {"AltCall30", AltCall30, 0},
        {"AltCall40", AltCall40, 0},
        {"AltCall50", AltCall50, 0},
        {"AltCall60", AltCall60, 0},
        {"AltCall100", AltCall100, 0},
        {"AltCall200", AltCall200, 0},
        {"AltCall300", AltCall300, 0},
        {"AltCall400", AltCall400, 0},
        {"AltCall500", AltCall500, 0},
        {"AltCall1000", AltCall1000, 0},
        {"AltCall2500", AltCall2500, 0},
        {"ActLnavWoIntHdg", ActLnavWoIntHdg, 1},
        {"DisplayLdgChkLst", DisplayLdgChkLst, 1},
        {"FmcDispDragReqMsg", FmcDispDragReqMsg, 0},
        {"DisplayExtRwy", DisplayExtRwy, 1},
        {"ShowExtDestCtrlineRwyId", ShowExtDestCtrlineRwyId, 1},
        {"AutoCalcToVSpeeds", AutoCalcToVSpeeds, 1},
        {"Tcas=1 leaves the knob at 2", tcas_knob, 2},
        {"LdgCheckList", LdgCheckList, 1},
        {"DisplayDescentArc", DisplayDescentArc, 1},
        {"IrsAlignSecs, CR LF line", IrsAlignSecs, 120},
        {"EadiRefreshRate", EadiRefreshRate, 6},
        {"FmsRefreshRate: the tail of an over-long line is no line of its own", FmsRefreshRate, 9},
        {"EhsiRefreshRate", EhsiRefreshRate, 3},
        {"PedRefreshRate", PedRefreshRate, 17},
        {"ShowPushBackTruck", ShowPushBackTruck, 1},
        {"PlayCockpitSounds", PlayCockpitSounds, 0},
        {"PlayEventSounds", PlayEventSounds, 0},
        {"PlayGpwsSounds", PlayGpwsSounds, 0},
        {"PlayCoolingSounds", PlayCoolingSounds, 0},
        {"PlayGearDragSounds", PlayGearDragSounds, 0},
        {"PlayWarningSounds", PlayWarningSounds, 0},
        {"PlayTakeoffCalloutSounds", PlayTakeoffCalloutSounds, 0},
        {"PlaySpoilersSounds", PlaySpoilersSounds, 0},
        {"SetTakeoffTrimOnACLoad", SetTakeoffTrimOnACLoad, 1},
        {"DefaultVerticalSpeed", DefaultVerticalSpeed, -1500},
        {"ehsi_crs_mode", ehsi_crs_mode, 2},
        {"SetHdgBugToAcHdgOnButtonPress", SetHdgBugToAcHdgOnButtonPress, 1},
        {"FullThrottleLockThrustMode", FullThrottleLockThrustMode, 3},
        {"EADISkyColor_r", EADISkyColor_r, 10},
        {"EADISkyColor_g", EADISkyColor_g, 20},
        {"EADISkyColor_b", EADISkyColor_b, 30},
        {"EADIGndColor_r", EADIGndColor_r, 100},
        {"EADIGndColor_g", EADIGndColor_g, 110},
        {"EADIGndColor_b keeps its default", EADIGndColor_b, 20},
        {"EADITapeColor starting with a comma sets nothing", EADITapeColor_r, 76},
        {"EADITapeColor_g", EADITapeColor_g, 74},
        {"EADITapeColor_b", EADITapeColor_b, 77},
        {"CRTDisplay", CRTDisplay, 0},
        {"SDMinRwyDist in statute miles", SDMinRwyDist, 0.5},
        {"VoRurFASeatedRwyDist in statute miles", VoRurFASeatedRwyDist, 0.25},
        {"GEN1", GEN1, 1},
        {"AC_PWR", AC_PWR, 4},
        {"climb_fpa", climb_fpa, 4.1},
        {"descent_fpa", descent_fpa, 2.9},
        {"FmsAlwaysOn", FmsAlwaysOn, 1},
        {"app_pitch_max", app_pitch_max, 2.2},
        {"app_pitch_min", app_pitch_min, 0.8},
        {"app_flare_radio_height", app_flare_radio_height, 50.0},
        {"app_thrust_idle_alt", app_thrust_idle_alt, 25.5},
        {"cycle from the first ;AIRAC line, the third of the file", std::string(airac_cycle_text),
         std::string("AIRAC 1301")},
        {"validity", std::string(airac_valid_text), std::string("JAN10FEB06/13")},
    });
    // The UTF-16 copy has to follow a DisplayFont line, not only the narrow text checked in the
    // table.
    EXPECT_EQ(std::u16string(gnlu_font_family), u"Quartz Mono");
    EXPECT_EQ(airac_file_read, 1);
    // Tcas=1 works through the knob's action, so the host's variables move along with the module's
    // own tcas_knob.
    EXPECT_EQ(host_.Named("tcas_knob"), 2.0);
    EXPECT_EQ(host_.Named("859mode"), 1.0);
}

// A read applies lines on top of the current values and resets nothing first. The repeat also
// shows that the knob's action does not step further: Tcas=1 read twice still leaves the knob at
// 2.
TEST_F(Settings, AReadAgainAppliesTheSameValuesAndKeepsWhatTheFileNoLongerSays) {
    ReadFrom("full");
    ReadFrom("full");
    EXPECT_EQ(TransAlt, 6000);
    EXPECT_EQ(tcas_knob, 2);
    // The second file has only TransAlt and no cycle line: the rest stays as the first read left
    // it.
    ReadFrom("no_cycle_line");
    // Only this value changes, from 6000 to 7000. The refresh rate and the cycle texts below are
    // still those of the first file, which shows that keys left out do not fall back to their
    // defaults.
    EXPECT_EQ(TransAlt, 7000);
    EXPECT_EQ(FmsRefreshRate, 9);
    EXPECT_STREQ(airac_cycle_text, "AIRAC 1301");
    EXPECT_STREQ(airac_valid_text, "JAN10FEB06/13");
}

// The counterpart of the second read above, starting from the defaults: with no cycle line to
// take, both texts stay empty, and the flag still records the read.
TEST_F(Settings, ANavDataFileWithoutACycleLineLeavesTheTexts) {
    ReadFrom("no_cycle_line");
    EXPECT_EQ(TransAlt, 7000);
    EXPECT_STREQ(airac_cycle_text, "");
    EXPECT_STREQ(airac_valid_text, "");
    EXPECT_EQ(airac_file_read, 1);
}

// Single lines, each applied to the defaults.
struct LineCase {
    // The exact text handed to the reader, without a line end, as it would stand in the file.
    const char* line;
    // Names the setting being looked at and at times the rule behind the result. It only appears
    // in the failure trace and takes no part in the check.
    const char* what;
    // A function rather than a value, because the table is built before its line is applied. A
    // stored value would be the one from before the line.
    std::function<Value()> read;
    Value expected;
};

// One line applied to the defaults, and what it left.
void CheckLine(const char* line, const std::function<Value()>& read, const Value& expected) {
    // Defaults come back before each line, so the cases do not depend on their order and a refused
    // value can be recognised by the default it leaves. The refusal log is not looked at here;
    // callers that care about it read it straight afterwards.
    RestoreSettingDefaults();
    ApplySettingsLine(line);
    const Value actual = read();
    if (std::holds_alternative<double>(expected)) {
        // The setting must really be a double when the expected value is one. There is no check
        // first as in Check, so a mismatch throws from std::get and fails the test.
        EXPECT_DOUBLE_EQ(std::get<double>(actual), std::get<double>(expected));
    } else {
        EXPECT_EQ(actual, expected);
    }
}

// Taking the array by reference lets the compiler deduce the number of cases, so rows can be added
// without keeping a count.
template <size_t N>
void CheckLines(const LineCase (&cases)[N]) {
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " -> " + c.what);
        CheckLine(c.line, c.read, c.expected);
    }
}

// Wraps a setting in a lambda that reads it when called, after the line has been applied. It needs
// no capture because the settings are globals; an expression using a local variable would not
// compile.
#define V(expr) [] { return Value(expr); }

TEST_F(Settings, SingleLines) {
    // Several rows show how a blank is handled. Inside the line it stands as an asterisk, so
    // "TransAlt = 5000" has a key ending in one and matches nothing, while "PanelState=a*b" comes
    // out as "a b". Leading tabs are skipped as separators, but a leading blank becomes part of
    // the key. The DisplayFont row keeps 51 characters: 26 letters, then A to Y.
    const LineCase cases[] = {
        {"TransAlt=5000", "TransAlt", V(TransAlt), 5000},
        {"transalt=5000", "TransAlt", V(TransAlt), 5000},
        {"TRANSALT=5000", "TransAlt", V(TransAlt), 5000},
        {"TransAlt = 5000", "TransAlt", V(TransAlt), 18000},
        {"TransAlt =5000", "TransAlt", V(TransAlt), 18000},
        {"TransAlt 5000", "TransAlt", V(TransAlt), 18000},
        {"TransAlt= 5000", "TransAlt: leading blank of a number is skipped", V(TransAlt), 5000},
        {"TransAlt=", "TransAlt: no number keeps the default", V(TransAlt), 18000},
        {"TransAlt", "TransAlt: key alone gives an empty value", V(TransAlt), 18000},
        {"TransAlt=5000ft", "TransAlt", V(TransAlt), 18000},
        {"TransAlt=5000.9", "TransAlt: the whole part of a decimal", V(TransAlt), 5000},
        {"TransAlt=abc", "TransAlt", V(TransAlt), 18000},
        {" TransAlt=5000", "TransAlt: a leading blank belongs to the key", V(TransAlt), 18000},
        {"\tTransAlt=5000", "TransAlt: a leading tab separates", V(TransAlt), 5000},
        {";TransAlt=5000", "TransAlt", V(TransAlt), 18000},
        {"TransAlt=5000=6000", "TransAlt: the value 5000=6000 is no number", V(TransAlt), 18000},
        {"TransAlt=99999999999", "TransAlt: beyond its range", V(TransAlt), 18000},
        {"TransAlt=60000", "TransAlt: its highest", V(TransAlt), 60000},
        {"TransAlt=-1", "TransAlt: below its range", V(TransAlt), 18000},
        {"simver=8", "simver", V(simver), 9},
        {"simver=11", "simver", V(simver), 10},
        {"simver=10", "simver", V(simver), 10},
        {"simver=-5", "simver", V(simver), 9},
        {"TcasVertRange=2700", "TcasVertRange", V(TcasVertRange), 27},
        {"TcasVertRange=1000", "TcasVertRange", V(TcasVertRange), 10},
        {"TcasVertRange=999", "TcasVertRange", V(TcasVertRange), 140},
        {"TcasVertRange=900", "TcasVertRange", V(TcasVertRange), 140},
        {"Irs=0", "irs1", V(irs1), 1},
        {"PauseAtTod=0", "ArmPauseAtTod", V(ArmPauseAtTod), 1},
        {"PauseAtTod=1", "PauseAtTod", V(PauseAtTod), 1},
        {"1xAtTod=0", "Arm1xAtTod", V(Arm1xAtTod), 1},
        {"Tcas=1", "tcas_knob", V(tcas_knob), 2},
        {"Tcas=0", "tcas_knob", V(tcas_knob), 0},
        {"Tcas=2", "tcas_knob", V(tcas_knob), 0},
        {"tcas_knob=1", "tcas_knob", V(tcas_knob), 1},
        {"WeightUnit=lbs", "WeightUnit", V(std::string(WeightUnit)), std::string("LBS")},
        {"WeightUnit=Kgs", "WeightUnit", V(std::string(WeightUnit)), std::string("KGS")},
        {"VoRurFASeatedRwyDist=1320", "VoRurFASeatedRwyDist", V(VoRurFASeatedRwyDist), 0.25},
        {"VoRurSafetyDemoMinRwyDist=5280", "SDMinRwyDist", V(SDMinRwyDist), 1.0},
        {"DescentIas=210", "descent_ias", V(descent_ias), 210},
        {"DescentIas=210", "DescentIas", V(DescentIas), 210},
        {"DescentIas=210", "descent_tas_est", V(descent_tas_est), 210 + 210 * 0.019 * 15},
        {"Anything=1", "climb_tas_est", V(climb_tas_est), 308.4},
        {"EADIGndColor=10,20", "EADIGndColor_r", V(EADIGndColor_r), 10},
        {"EADIGndColor=10,20", "EADIGndColor_g", V(EADIGndColor_g), 20},
        {"EADIGndColor=10,20", "EADIGndColor_b", V(EADIGndColor_b), 20},
        {"EADISkyColor=1,2,3,4", "EADISkyColor_b", V(EADISkyColor_b), 3},
        {"EADISkyColor=300,-1,999", "EADISkyColor_r", V(EADISkyColor_r), 300},
        {"EADISkyColor=1,,3", "EADISkyColor_b", V(EADISkyColor_b), 175},
        {"EADISkyColor=", "EADISkyColor_r", V(EADISkyColor_r), 0},
        {"EADISkyColor=7", "EADISkyColor_r", V(EADISkyColor_r), 7},
        {"EADISkyColor=7", "EADISkyColor_g", V(EADISkyColor_g), 85},
        {"PanelState=My Panel", "PanelState", V(std::string(PanelState)), std::string("My Panel")},
        {"PanelState=a*b", "PanelState", V(std::string(PanelState)), std::string("a b")},
        {"PanelState=My\tPanel", "PanelState: a tab ends the value", V(std::string(PanelState)),
         std::string("My")},
        {"DisplayFont=ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
         "DisplayFont keeps 51 characters", V(std::string(DisplayFont)),
         std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXY")},
        {"Gen1Power=0", "AC_PWR", V(AC_PWR), 4},
        {"ClimbMach=.7", "climb_mach", V(climb_mach), 0.7},
        {"climb_fpa=3.5e0", "climb_fpa", V(climb_fpa), 3.5},
    };
    CheckLines(cases);
}

// Two keys can reach the same setting in different ways. Tcas=1 runs the knob's action, which sets
// tcas_knob to 2 and tells the host. The key tcas_knob=1 then changes only the module's value, so
// the two differ at the end, with 1 here and 2 on the host.
TEST_F(Settings, TheLastLineOfAKeyWins) {
    ApplySettingsLine("TransAlt=4000");
    ApplySettingsLine("TRANSALT=3000");
    EXPECT_EQ(TransAlt, 3000);
    ApplySettingsLine("Tcas=1");
    ApplySettingsLine("tcas_knob=1");
    EXPECT_EQ(tcas_knob, 1) << "set directly, without the knob's action";
    EXPECT_EQ(host_.Named("tcas_knob"), 2.0);
}

TEST_F(Settings, CycleLines) {
    struct Case {
        const char* line;
        // What ApplyAiracLine returns: whether the line is a cycle line at all. It is true even
        // when no cycle or validity could be found in it, as for a bare ";AIRAC".
        bool taken;
        const char* cycle;
        const char* valid;
    };
    // In the long form the cycle is the third field, and "(10-JAN - 06-FEB-2013)" becomes
    // "JAN10FEB06/13": month before day, then the last two digits of the closing year. The layout
    // is strict, so a one-digit day or a two-digit year leaves the validity empty while the cycle
    // is still taken. A blank after the semicolon, or a longer word than AIRAC, makes it an
    // ordinary comment.
    const Case cases[] = {
        {";AIRAC cycle : 1301 (10-JAN - 06-FEB-2013)", true, "AIRAC 1301", "JAN10FEB06/13"},
        {";airac\tcycle : 1302 (07-FEB - 06-MAR-2013)\n", true, "AIRAC 1302", "FEB07MAR06/13"},
        {"  ;AIRAC x y 1303 (07-MAR - 03-APR-2013)", true, "AIRAC 1303", "MAR07APR03/13"},
        {";AIRAC", true, "AIRAC ", ""},
        {";AIRAC a b 1304", true, "AIRAC 1304", ""},
        {";AIRAC a b 1305 (1-JAN - 06-FEB-2013)", true, "AIRAC 1305", ""},
        {";AIRAC a b 1306 (10-JAN - 06-FEB-13)", true, "AIRAC 1306", ""},
        // The short form of the navigation data files: the cycle after the key, the validity
        // as one field of two dates, wherever it stands.
        {";AIRAC 2612 valid 10DEC26-06JAN27 (fixture world)", true, "AIRAC 2612", "DEC10JAN06/27"},
        {";airac 2701 28JAN27-24FEB27", true, "AIRAC 2701", "JAN28FEB24/27"},
        {";AIRAC 2612", true, "AIRAC 2612", ""},
        {";AIRAC 2612 valid 10DEC2606JAN27", true, "AIRAC 2612", ""},
        {";AIRAC 2612 valid 10dec26-06jan27", true, "AIRAC 2612", ""},
        {";AIRACX a b 1307 (10-JAN - 06-FEB-2013)", false, "", ""},
        {"; AIRAC a b 1308", false, "", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The texts keep their last value when a line is not taken or has no validity. Without
        // this, a row expecting empty text would see the one from the row before.
        RestoreSettingDefaults();
        EXPECT_EQ(ApplyAiracLine(c.line), c.taken);
        EXPECT_STREQ(airac_cycle_text, c.cycle);
        EXPECT_STREQ(airac_valid_text, c.valid);
    }
    // A cycle field longer than the text holds is cut, never written past it.
    RestoreSettingDefaults();
    const std::string long_cycle(500, '7');
    EXPECT_TRUE(ApplyAiracLine((";AIRAC a b " + long_cycle).c_str()));
    // The text starts with the six characters of "AIRAC " and ends with a terminator, so
    // kAiracTextSize - 7 characters are left for the cycle.
    EXPECT_EQ(std::string(airac_cycle_text), "AIRAC " + long_cycle.substr(0, kAiracTextSize - 7));
}

// The splitter works below the settings and knows no keys. Tabs, equals signs and line ends
// separate, and leading ones are skipped, so "=Value" gives a key and no value. Once the value has
// begun, another equals sign belongs to it: "Key=a=b" gives "a=b". A carriage return before the
// line end is dropped.
TEST(KeyValueLines, Split) {
    struct Case {
        const char* line;
        bool taken;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Key=Value", true, "Key", "Value"},
        {"Key=Two Words\n", true, "Key", "Two Words"},
        {"Key = Value", true, "Key*", " Value"},
        {"Key Value", true, "Key*Value", ""},
        {"Key=", true, "Key", ""},
        {"Key", true, "Key", ""},
        {"=Value", true, "Value", ""},
        {"", true, "", ""},
        {"\n", true, "", ""},
        {";Key=Value", false, "", ""},
        {"Key=a=b", true, "Key", "a=b"},
        {"Key=Value\r\n", true, "Key", "Value"},
        {"Key\t=Value", true, "Key", "Value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new object for every case, so the empty key and value expected for a comment line
        // cannot be left over from an earlier split.
        KeyValueLine split;
        EXPECT_EQ(SplitKeyValueLine(c.line, &split), c.taken);
        EXPECT_STREQ(split.key, c.key);
        EXPECT_STREQ(split.value, c.value);
    }
}

// Shows what the low-level reader does with a long line: it hands out the first 298 characters,
// and the next call continues with the rest, "Key=1", as if that were a line. Keeping such a tail
// from being applied as a setting is therefore up to the caller, and the long-line test at the end
// covers that.
TEST(KeyValueLines, ReadsAtMost298CharactersALine) {
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string first(298, 'a');
    std::fputs((first + "Key=1\nNext=2\n").c_str(), file);
    std::rewind(file);
    char line[kKeyValueLineSize];
    ASSERT_TRUE(ReadKeyValueLine(file, line));
    EXPECT_EQ(std::string(line), first);
    ASSERT_TRUE(ReadKeyValueLine(file, line));
    EXPECT_STREQ(line, "Key=1\n");
    ASSERT_TRUE(ReadKeyValueLine(file, line));
    EXPECT_STREQ(line, "Next=2\n");
    EXPECT_FALSE(ReadKeyValueLine(file, line));
    std::fclose(file);
}

// The whole key has to match, so neither a prefix nor a longer word is taken for it. A null first
// argument compares as unequal instead of being read.
TEST(KeyValueLines, KeysIgnoreLetterCase) {
    EXPECT_TRUE(KeyEquals("transalt", "TransAlt"));
    EXPECT_TRUE(KeyEquals("TRANSALT", "TransAlt"));
    EXPECT_FALSE(KeyEquals("TransAl", "TransAlt"));
    EXPECT_FALSE(KeyEquals("TransAltX", "TransAlt"));
    EXPECT_FALSE(KeyEquals(nullptr, "TransAlt"));
    EXPECT_TRUE(KeyEquals("", ""));
}

}  // namespace

namespace {

// Takes the gauge through its life cycle in the order the simulator would: load, place, install,
// initialise, connect. The checks on either side of Connect pin the file read to that step.
TEST_F(Settings, TheGnsXlsGaugeReadsOnConnectWhileUnread) {
    simhost::Panel panel(host_, simhost::ModuleImage{&Linkage, &ImportTable, nullptr});
    // The root folder has to be known before the gauge connects, since that is when the file is
    // looked for.
    CopyString(Fixture("no_cycle_line").c_str(), sim_root_folder);
    panel.Load();
    ASSERT_TRUE(panel.Place("GNSXLS"));
    panel.Install();
    panel.Initialize();
    EXPECT_EQ(airac_file_read, 0) << "the GNS-XLS does not read before initialisation";
    EXPECT_EQ(TransAlt, 18000);
    panel.Connect();
    EXPECT_EQ(airac_file_read, 1);
    EXPECT_EQ(TransAlt, 7000);

    // Read once: a later connect leaves what the pilot or a panel state changed since.
    TransAlt = 1;
    // Setting TransAlt to 1 by hand makes a second read visible, because the fixture would put
    // 7000 back. The read flag already stands at 1 at this point.
    panel.Disconnect();
    panel.Connect();
    EXPECT_EQ(TransAlt, 1);
    panel.Disconnect();
    panel.Unload();
}

}  // namespace

namespace {

// Follows one settings line to all the places the knob's action reaches: the module's value, two
// host variables and one byte in the data exchange. The exchange is then taken away to show that
// the first two do not depend on it.
TEST_F(Settings, TheTcasKeyStepsTheKnobThroughItsAction) {
    simhost::ExchangeStandIn& exchange = simhost::ScenarioExchange();
    ASSERT_TRUE(exchange.SetPresent(true));
    // The byte starts at a value that is neither 0 nor 1, so the checks below can only pass if the
    // action really wrote it.
    exchange.Set(0x7B91, 1, 0xAA);
    ApplySettingsLine("Tcas=0");
    EXPECT_EQ(tcas_knob, 0);
    EXPECT_EQ(host_.Named("tcas_knob"), 0.0);
    EXPECT_EQ(host_.Named("859mode"), 0.0);
    EXPECT_EQ(exchange.Get(0x7B91, 1), 1u) << "standby";
    ApplySettingsLine("Tcas=1");
    EXPECT_EQ(tcas_knob, 2);
    EXPECT_EQ(host_.Named("859mode"), 1.0);
    EXPECT_EQ(exchange.Get(0x7B91, 1), 0u);
    // The exchange object is shared and not owned by this test, so leaving it absent also clears
    // up after the test.
    exchange.SetPresent(false);
    // Without the data-exchange module the knob and its variables still follow.
    ApplySettingsLine("Tcas=0");
    EXPECT_EQ(tcas_knob, 0);
    EXPECT_EQ(host_.Named("tcas_knob"), 0.0);
    // Standby would have written 1, as it did the first time. The 0 left by Tcas=1 shows that
    // nothing was written while the exchange was absent.
    EXPECT_EQ(exchange.Get(0x7B91, 1), 0u);
}

}  // namespace

namespace {

// Every key whose value is a number, but those whose value the module takes whatever it is: the
// simulator generation (made 9 or 10), the TCAS selector, the IRS flag and the colours.
const char* const kNumericKeys[] = {
    "FlightDirectorType",
    "V1",
    "VR",
    "V2",
    "VREF",
    "ToFlaps",
    "LdgFlaps",
    "ArmPauseAtTod",
    "Arm1xAtTod",
    "PauseAtTod",
    "1xAtTod",
    "ClbAltRest",
    "ClbSpdRest",
    "DescAltRest",
    "DescSpdRest",
    "TransAlt",
    "TcasVertRange",
    "SetSpdOffwhenAPMasterSetOff",
    "LoadPanelStateonAcLoad",
    "SavePanelStateonFlightSave",
    "LoadFuelonAircraftLoad",
    "LoadFuelonFlightPlanLoad",
    "PlayAnnouncements",
    "ClimbIas",
    "ClimbMach",
    "CruiseIas",
    "CruiseMach",
    "DescentIas",
    "DescentMach",
    "LogFlightData",
    "LiteMode",
    "AutoLandApDiscSpd",
    "ExtPwrAvailWithApuOn",
    "AltCallApprMins",
    "AltCallMins",
    "AltCall10",
    "AltCall20",
    "AltCall30",
    "AltCall40",
    "AltCall50",
    "AltCall60",
    "AltCall100",
    "AltCall200",
    "AltCall300",
    "AltCall400",
    "AltCall500",
    "AltCall1000",
    "AltCall2500",
    "ActLnavWoIntHdg",
    "DisplayLdgChkLst",
    "FmcDispDragReqMsg",
    "DisplayExtRwy",
    "ShowExtDestCtrlineRwyId",
    "AutoCalcToVSpeeds",
    "LdgCheckList",
    "DisplayDescentArc",
    "IrsAlignSecs",
    "EadiRefreshRate",
    "FmsRefreshRate",
    "EhsiRefreshRate",
    "PedRefreshRate",
    "ShowPushBackTruck",
    "PlayCockpitSounds",
    "PlayEventSounds",
    "PlayGpwsSounds",
    "PlayCoolingSounds",
    "PlayGearDragSounds",
    "PlayWarningSounds",
    "PlayTakeoffCalloutSounds",
    "PlaySpoilersSounds",
    "SetTakeoffTrimOnACLoad",
    "DefaultVerticalSpeed",
    "ehsi_crs_mode",
    "tcas_knob",
    "SetHdgBugToAcHdgOnButtonPress",
    "FullThrottleLockThrustMode",
    "CRTDisplay",
    "VoRurSafetyDemoMinRwyDist",
    "VoRurFASeatedRwyDist",
    "Gen1Power",
    "climb_fpa",
    "descent_fpa",
    "FmsAlwaysOn",
    "app_pitch_max",
    "app_pitch_min",
    "app_flare_radio_height",
    "app_thrust_idle_alt",
};

// Drains the queue of refusals into a temporary file and returns its text. The queue is empty
// afterwards, so a second call returns nothing and each case sees only what was refused since the
// last call. The rewind is needed between writing to the stream and reading from it.
std::string RefusedLog() {
    FILE* log = std::tmpfile();
    WriteRefusedSettings(log);
    std::rewind(log);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, log)) text += buffer;
    std::fclose(log);
    return text;
}

// Values no setting means: each is refused, the setting keeps its default and the log names it.
TEST_F(Settings, ValuesOutOfRangeOrNotANumberKeepTheDefaultWithALogLine) {
    // These fail in different ways: whole numbers outside every key's range, some of them too big
    // for 32 bits, plain text, the words nan and inf that the C library's number parsing accepts,
    // and a sign or a point without digits.
    const char* const hostile[] = {"270000000",
                                   "2147483647",
                                   "-2147483648",
                                   "99999999999999",
                                   "-99999999999999",
                                   "abc",
                                   "",
                                   "nan",
                                   "inf",
                                   "-",
                                   "."};
    for (const char* key : kNumericKeys) {
        for (const char* value : hostile) {
            SCOPED_TRACE(std::string(key) + "=" + value);
            RestoreSettingDefaults();
            ApplySettingsLine((std::string(key) + "=" + value).c_str());
            // Every line recomputes the estimates from the speeds, the defaults here.
            std::vector<Expected> settings = Defaults();
            // The estimates are the one thing a refused line still changes: climb_tas_est goes
            // from its starting 260 to 308.4, worked out from the default speed of 240. Their rows
            // are dropped so that the rest can be compared with the defaults.
            std::erase_if(settings, [](const Expected& e) {
                return std::string(e.name).find("tas_est") != std::string::npos;
            });
            // The whole table is checked, not just the key's own setting, because some keys set
            // more than one. A refused PauseAtTod must not arm the pause, and a refused Gen1Power
            // must leave AC_PWR alone.
            Check(settings);
            const std::string log = RefusedLog();
            // Only the key, the value and the word "refused" are looked for, since the reason
            // differs from value to value. Reading the log here also empties it for the next pair.
            EXPECT_NE(log.find(std::string("Setting ") + key + "=" + value + " refused"),
                      std::string::npos)
                << log;
        }
    }
}

TEST_F(Settings, ValuesAtTheEndsOfTheirRangesAreTaken) {
    // Mostly pairs on either side of a limit, the first taken and the second leaving the default.
    // The limit applies to the number as written, before any conversion: TcasVertRange=60000 is
    // taken and stored as 600, while 60001 is refused. The form 4e6 is a number for climb_fpa but
    // too large, and for V1 it is no whole number at all.
    const LineCase cases[] = {
        {"ClimbIas=999", "climb_ias", V(climb_ias), 999},
        {"ClimbIas=1000", "climb_ias", V(climb_ias), 240},
        {"CruiseMach=0.99", "cruise_mach", V(cruise_mach), 0.99},
        {"CruiseMach=1.2", "cruise_mach", V(cruise_mach), 0.70},
        {"climb_fpa=10", "climb_fpa", V(climb_fpa), 10.0},
        {"climb_fpa=10.01", "climb_fpa", V(climb_fpa), 3.7},
        {"climb_fpa=4e6", "climb_fpa", V(climb_fpa), 3.7},
        {"ClbAltRest=1e308", "ClbAltRest", V(ClbAltRest), 10000.0},
        {"V1=4e6", "V1: no whole number", V(V1), 0},
        {"descent_fpa=0.5", "descent_fpa", V(descent_fpa), 0.5},
        {"descent_fpa=0", "descent_fpa", V(descent_fpa), 3.2},
        {"DefaultVerticalSpeed=-9900", "DefaultVerticalSpeed", V(DefaultVerticalSpeed), -9900},
        {"DefaultVerticalSpeed=-9901", "DefaultVerticalSpeed", V(DefaultVerticalSpeed), 0},
        {"TcasVertRange=60000", "TcasVertRange", V(TcasVertRange), 600},
        {"TcasVertRange=60001", "TcasVertRange", V(TcasVertRange), 140},
        {"PauseAtTod=7", "ArmPauseAtTod: a refused value arms nothing", V(ArmPauseAtTod), 0},
        {"Gen1Power=5", "AC_PWR: a refused value changes no bus", V(AC_PWR), 0},
        {"EadiRefreshRate=0", "EadiRefreshRate", V(EadiRefreshRate), 0},
        {"ToFlaps=33", "ToFlaps", V(ToFlaps), 33},
        {"ToFlaps=34", "ToFlaps", V(ToFlaps), 15},
    };
    CheckLines(cases);
}

// A value is taken only when the whole of it, blanks aside, is a number of its key's kind; a
// value read in part would set another one. What is refused or not taken has its log line.
TEST_F(Settings, ValuesAreTakenWholeOrRefusedWithALogLine) {
    // A whole-number key accepts a decimal and drops the fraction, so 998.7 gives 998, but it
    // takes no exponent, no unit and no value starting with a point. Colours are looked at before
    // any is stored: "10,2x,3" leaves red at 0 rather than 10. With too many components the first
    // three are set and the line is logged all the same.
    const struct {
        const char* line;
        std::function<Value()> read;
        Value expected;
        const char* why;  // the log line's reason; null: no line
    } cases[] = {
        {"TransAlt=1e5", V(TransAlt), 18000, "not a whole number"},
        {"V1=998.7", V(V1), 998, nullptr},
        {"ClimbIas=250.0", V(ClimbIas), 250, nullptr},
        {"TransAlt=6000.0", V(TransAlt), 6000, nullptr},
        {"TransAlt=6000.", V(TransAlt), 6000, nullptr},
        {"TransAlt=-5.5", V(TransAlt), 18000, "out of range"},
        {"ClimbIas=250.0e0", V(ClimbIas), 240, "not a whole number"},
        {"ClimbIas=250.0kt", V(ClimbIas), 240, "not a whole number"},
        {"ClimbIas=.5", V(ClimbIas), 240, "not a whole number"},
        {"ClimbIas=250.0.0", V(ClimbIas), 240, "not a whole number"},
        {"V1=999abc", V(V1), 0, "not a whole number"},
        {"V1=12 3", V(V1), 0, "not a whole number"},
        {"V1= 130 ", V(V1), 130, nullptr},
        {"V1=+130", V(V1), 130, nullptr},
        {"ClimbIas=250kt", V(ClimbIas), 240, "not a whole number"},
        {"climb_fpa=3.5x", V(climb_fpa), 3.7, "not a number"},
        {"climb_fpa= 4.5 ", V(climb_fpa), 4.5, nullptr},
        {"ClimbMach=0.7.1", V(ClimbMach), 0.62, "not a number"},
        {"simver=10abc", V(simver), 9, "not a whole number"},
        {"simver=10", V(simver), 10, nullptr},
        {"TcasVertRange=900", V(TcasVertRange), 140, "under 1000 ft, not taken"},
        {"TcasVertRange=2700.5", V(TcasVertRange), 27, nullptr},
        {"TcasVertRange=27e2", V(TcasVertRange), 140, "not a whole number"},
        {"EADISkyColor=1,2,3,4", V(EADISkyColor_b), 3,
         "components after an empty one or the third are not taken"},
        {"EADISkyColor=1,,3", V(EADISkyColor_r), 1,
         "components after an empty one or the third are not taken"},
        {"EADISkyColor=,5", V(EADISkyColor_g), 85,
         "components after an empty one or the third are not taken"},
        {"EADISkyColor=10,2x,3", V(EADISkyColor_r), 0,
         "a colour component that is not a whole number"},
        {"EADISkyColor=", V(EADISkyColor_r), 0, "no colour component"},
        {"EADISkyColor= 10 , 20 , 30 ", V(EADISkyColor_b), 30, nullptr},
        {"EADISkyColor=200,100,", V(EADISkyColor_g), 100, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CheckLine(c.line, c.read, c.expected);
        const std::string expected_log =
            c.why ? "Setting " + std::string(c.line) + " refused: " + c.why + "\n" : "";
        // An exact comparison, so a line gives one log entry at most, and a value taken without
        // complaint gives none. It relies on the log having been drained in the round before.
        EXPECT_EQ(RefusedLog(), expected_log);
    }
}

// The file is read before the log opens: refusals wait for it, and once open go straight in.
TEST_F(Settings, RefusalsReachTheLogOnceItOpens) {
    ApplySettingsLine("ClimbIas=-2147483648");
    FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    // Hands over the refusal queued above before the log becomes the module's own, so the earlier
    // line comes first in the file.
    WriteRefusedSettings(log);
    log_file = log;
    ApplySettingsLine("climb_fpa=4e6");
    // The module must let go of the file before the test closes it, or the next refusal would be
    // written to a closed stream.
    log_file = nullptr;
    std::rewind(log);
    char first[256] = {}, second[256] = {};
    ASSERT_NE(std::fgets(first, sizeof first, log), nullptr);
    ASSERT_NE(std::fgets(second, sizeof second, log), nullptr);
    std::fclose(log);
    EXPECT_STREQ(first, "Setting ClimbIas=-2147483648 refused: out of range\n");
    EXPECT_STREQ(second, "Setting climb_fpa=4e6 refused: out of range\n");
    // Covers both lines: the queued one was removed when it was handed over, and the one written
    // directly was never queued.
    EXPECT_EQ(RefusedLog(), "") << "handed over once";
}

// Refusals before the log opens are kept up to a bound; the log says how many more there were.
TEST_F(Settings, RefusalsPastTheBoundAreCounted) {
    for (int i = 0; i < 200; ++i) ApplySettingsLine("V1=abc");
    const std::string log = RefusedLog();
    const std::string refusal = "Setting V1=abc refused: not a number\n";
    size_t kept = 0;
    // Counts the refusals that were kept by searching for the full line, so the test does not
    // depend on the exact bound and only asks that it lie between 51 and 199.
    for (size_t at = log.find(refusal); at != std::string::npos; at = log.find(refusal, at + 1)) {
        ++kept;
    }
    ASSERT_GT(kept, 50u);
    ASSERT_LT(kept, 200u);
    // Everything after the kept lines has to be the single closing line with the remaining count.
    // If 150 were kept, it would speak of 50 more.
    EXPECT_EQ(log.substr(kept * refusal.size()),
              "Settings: " + std::to_string(200 - kept) + " more refused, not named\n");
    // The count of unnamed refusals is cleared together with the kept lines, otherwise the closing
    // line would turn up again here.
    EXPECT_EQ(RefusedLog(), "");
}

// A NUL byte would cut a line short and apply what stood before it ("TransAlt=5" of "5\0"
// "000").
TEST_F(Settings, ALineHoldingANulByteIsSkipped) {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("zv_settings_nul_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Zarvelle");
    {
        std::ofstream file(root / "Zarvelle" / "ZV146.cfg", std::ios::binary);
        // The length is given because a string built from a plain literal would end at the first
        // NUL. The 44 bytes are 11 up to and including that NUL, 4 for the rest of the line, 7 for
        // V1, 1 for the second NUL and 21 for the last line. The literal is split after the first
        // NUL because the zeros that follow would otherwise be read as part of the escape.
        file << std::string(
            "TransAlt=5\0"
            "000\nV1=120\n\0FlightDirectorType=1\n",
            44);
    }
    CopyString(root.string().c_str(), sim_root_folder);
    ReadConfiguration();
    // The values are in the globals by now, so the folder can go before the checks, and a failing
    // check leaves no files behind.
    std::filesystem::remove_all(root);
    EXPECT_EQ(TransAlt, 18000);
    // The line between the two skipped ones is applied, which shows that a NUL costs only its own
    // line. The last line has its NUL in front of the key and is skipped as well.
    EXPECT_EQ(V1, 120);
    EXPECT_EQ(FlightDirectorType, 0);
    EXPECT_NE(RefusedLog().find("NUL"), std::string::npos);
}

// Lines as an editor leaves them: a byte-order mark before the first key, and lines longer than
// the 298 characters a line holds. A comment is a comment to its end, and a setting too long to
// hold whole is refused with a log line rather than applied cut short.
TEST_F(Settings, LinesAreReadWholeAfterAByteOrderMark) {
    // The semicolon and 297 dashes fill the 298 characters of one read exactly, so the next read
    // would begin with a well-formed "TransAlt=5000". If the tail were taken for a line of its
    // own, TransAlt would change.
    const std::string long_comment = ";" + std::string(297, '-') + "TransAlt=5000\n";
    // With its key the line is 311 characters long. PanelState is expected to stay empty, not to
    // hold the part that fits.
    const std::string long_setting = "PanelState=" + std::string(300, 'p') + "\n";
    const struct {
        const char* name;
        std::string file;
        int32_t trans_alt;
        const char* panel_state;
        // A piece of text the refusal log must contain. When it is empty, the log must be empty
        // too, which is what the comment cases need: an over-long comment is no refusal.
        const char* log;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFTransAlt=5000\nV1=120\n", 5000, "", ""},
        {"no mark", "TransAlt=5000\nV1=120\n", 5000, "", ""},
        {"a comment's tail", long_comment + "V1=120\n", 18000, "", ""},
        {"a comment's tail at the end", "V1=120\n" + long_comment.substr(0, 310), 18000, "", ""},
        {"a setting too long", long_setting + "TransAlt=5000\nV1=120\n", 5000, "",
         "a line longer than 298 characters"},
        {"a mark after the start", "V1=120\n\xEF\xBB\xBFTransAlt=5000\n", 18000, "", ""},
    };
    const std::filesystem::path root = TestOutputPath("settings_lines");
    std::filesystem::create_directories(root / "Zarvelle");
    // One case cuts the long comment to 310 characters, so the file ends in "TransAlt=500" with no
    // line end and the skipping has to stop at the end of the file. In another the mark stands in
    // front of a later line, where it counts as part of the key, so that line matches nothing and
    // is not logged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases write to the same path and the reader keeps earlier values, so without this a
        // TransAlt of 5000 would carry over into the cases that expect 18000.
        RestoreSettingDefaults();
        {
            std::ofstream file(root / "Zarvelle" / "ZV146.cfg", std::ios::binary);
            file << c.file;
        }
        CopyString(root.string().c_str(), sim_root_folder);
        ReadConfiguration();
        EXPECT_EQ(TransAlt, c.trans_alt);
        // Every file holds V1=120, before or after the odd line, so this shows that the reader
        // found its place again and went on to the other lines.
        EXPECT_EQ(V1, 120);
        EXPECT_STREQ(PanelState, c.panel_state);
        const std::string log = RefusedLog();
        if (*c.log == '\0') {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        }
    }
    std::filesystem::remove_all(root);
}

}  // namespace
