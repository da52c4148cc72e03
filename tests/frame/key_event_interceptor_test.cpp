// The key-event interceptor: one table of simulator key events with the state before, and the
// cockpit state, named variables, key events and sounds after; then the echo guard in sequences.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "exchange_standin.h"
#include "frame/data_exchange.h"
#include "frame/host_services.h"
#include "frame/key_events.h"
#include "frame_test_support.h"

namespace {

// Token ids of the simulator values the interceptor reads.
enum : uint32_t {
    // The ids are the same ones the fsv readers use, for example 10 for panel_lights and 328 for
    // flap_handle_pos, so a value planted under a name here is what the interceptor reads. A token
    // that a case does not list reads 0, meaning off or up.
    TOK_PANEL_LIGHTS = 10,
    TOK_STROBE = 11,
    TOK_LANDING = 14,
    TOK_ON_GROUND = 60,
    TOK_AUTOPILOT_ACTIVE = 103,
    TOK_AP_HEADING = 107,
    TOK_AP_ALTITUDE = 109,
    TOK_FLAP_HANDLE = 328,
    TOK_BEACON = 368,
    TOK_TAXI = 369,
    TOK_NAV = 619,
    TOK_LOGO = 620,
    TOK_WING = 621,
    TOK_CABIN = 622,
};

// Each recorder appends one word and a space, so a single string comparison checks which actions
// ran, with what argument and in which order. SetUp must clear it, because it is a global that
// outlives the fixture.
std::string actions;  // what the interceptor handed on, in order

// The argument is recorded too, so the table also proves that the interceptor passes 0, as in
// "hdg(0) ".
void RecordHdg(int32_t b) { actions += "hdg(" + std::to_string(b) + ") "; }
void RecordAlt(int32_t b) { actions += "alt(" + std::to_string(b) + ") "; }
void RecordApp(int32_t b) { actions += "app(" + std::to_string(b) + ") "; }
void RecordSpd(int32_t b) { actions += "spd(" + std::to_string(b) + ") "; }
void RecordSave(const char* name) { actions += std::string("save(") + name + ") "; }
// The answer RecordRelock gives. False plays the part of an exchange module that cannot be
// reached, and SetUp puts it back to true.
bool relock_opens = true;
bool RecordRelock() {
    actions += "relock ";
    return relock_opens;
}

// Runs the interceptor the way the simulator would: it is registered as a key handler with the
// host, and tests inject events there instead of calling it directly. The autopilot, save and
// re-lock actions are replaced by recorders, so what is tested is the decision to call them and
// not their effect.
class KeyEvents : public zvtest::HostTest {
protected:
    // The base SetUp has to come first. It connects the host that the two registrations below
    // need, and its reset restores the default key_event_actions, which would wipe out recorders
    // installed earlier.
    void SetUp() override {
        zvtest::HostTest::SetUp();
        actions.clear();
        relock_opens = true;
        // Filled by position: heading, altitude, approach, speed, save, re-lock. The first four
        // share one signature, so the compiler would not notice two of them being swapped.
        key_event_actions = {RecordHdg, RecordAlt, RecordApp, RecordSpd, RecordSave, RecordRelock};
        register_key_event_handler(KeyEventInterceptor, nullptr);
        RegisterNamedVariables();
        ResetCockpit();
    }
    // The handler and the named variables are withdrawn while the host is still connected; the
    // base TearDown then clears the service pointer.
    void TearDown() override {
        unregister_key_event_handler(KeyEventInterceptor, nullptr);
        UnregisterNamedVariables();
        // The table test runs TearDown and SetUp many times on the same host object, so events
        // recorded for one case would otherwise show up in the next case's list.
        host.ClearKeyEvents();
        zvtest::HostTest::TearDown();
    }
    // Gives the switches, levers and windows starting values that differ from what most cases
    // expect afterwards, so a pass means that the event made the change.
    static void ResetCockpit() {
        // Position 2 is what the interceptor sets when both landing and taxi lights are off;
        // landing lights on gives 1.
        taxi_landing_lights_switch = 2;
        strobe_lights_switch = entry_light_switch = wing_lights_switch = 0;
        beacon_lights_switch = nav_lights_switch = logo_lights_switch = cabin_emerg_switch = 0;
        // A lever at 1 has its fuel open and a lever at 2 is cut off, as the cut-off and restore
        // cases show.
        eng1_thrott = eng2_thrott = eng3_thrott = eng4_thrott = 1;
        hdg_window_val = alt_window_val = 0.0;
    }
    // Lists the ids of events the module sent itself, in order. The host also records those a test
    // injects, so without the from_module filter the triggering event would appear in each list.
    std::vector<uint32_t> SentKeys() const {
        std::vector<uint32_t> ids;
        for (const auto& e : host.key_events()) {
            if (e.from_module) ids.push_back(e.id);
        }
        return ids;
    }
};

struct Token {
    uint32_t id;
    double value;
};

// One event with the state before and after. The fields are filled by position, and a case that
// expects nothing in a field must still say so with 0, an empty string or empty braces, because
// those are compared as well.
struct KeyCase {
    const char* name;
    uint32_t id;
    // The simulator's state as the interceptor finds it while handling the event. Light switches
    // copy that state and do not flip: a strobe toggle with the strobe token at 1 leaves the
    // switch at 1.
    std::vector<Token> tokens;
    // A plain function pointer, so the lambdas cannot capture; they work on the module's globals.
    // It runs after the fixture's reset and can therefore override any starting value.
    void (*before)();  // module state before the event
    void (*after)();   // expectations on module state
    // Compared as a whole list, so an extra event fails just as a missing one does. Events
    // swallowed as echoes still count as sent.
    std::vector<uint32_t> keys_sent;
    // The value expected in sound_effect_request, with 0 for no request. Cut-off asks for its
    // click even when the lever is already at 2, whereas restore asks for one only when at least
    // one lever really moves, because an engine start repeats the restore event on every frame.
    int32_t sound;
    // The handle click, kept apart from the howl in the field above. Moving up or down clicks when
    // the handle position has changed, so pressing down again at 16383 is silent. A set event
    // clicks when leaving a middle position such as 8192, but not when leaving 0.
    int32_t flap_sound;
    const char* handed_on;
    // Values the host must hold under these names after the event. Names that are not listed are
    // not checked, so an unexpected change to another named variable would go unnoticed here.
    std::vector<std::pair<const char*, double>> named;
};

// Stands in for "before" or "after" when a case has nothing to prepare or check. A null pointer
// would not do, because the loop calls both without testing them.
void Nothing() {}

// Sends each event through the host and compares all its visible effects. The rows do not build on
// one another: the loop rebuilds the fixture for each, so they can be reordered or added anywhere.
TEST_F(KeyEvents, EveryWatchedEvent) {
    // The flap rows trace the howl. Extending from 0 to 4096 in the air at 120 kt asks for it,
    // while the same move on the ground, or at exactly 40 kt, gives just the click. Retracting
    // howls for 4096 to 0 but not for 8192 to 4096. The radio altitude rows set a similar border:
    // at 100 ft the event is sent back, at exactly 400 ft it is kept.
    const KeyCase cases[] = {
        {"parking brake",
         kKeyParkingBrakes,
         {},
         Nothing,
         Nothing,
         {},
         SND_PARKING_BRAKE,
         0,
         "",
         {}},
        {"heading hold", kKeyApHeadingHold, {}, Nothing, Nothing, {}, 0, 0, "hdg(0) ", {}},
        {"heading hold, second id",
         kKeyApHeadingHoldAlt,
         {},
         Nothing,
         Nothing,
         {},
         0,
         0,
         "hdg(0) ",
         {}},
        {"altitude hold", kKeyApAltitudeHold, {}, Nothing, Nothing, {}, 0, 0, "alt(0) ", {}},
        {"altitude hold, second id",
         kKeyApAltitudeHoldAlt,
         {},
         Nothing,
         Nothing,
         {},
         0,
         0,
         "alt(0) ",
         {}},
        {"approach hold", kKeyApApproachHold, {}, Nothing, Nothing, {}, 0, 0, "app(0) ", {}},
        {"speed hold", kKeyApSpeedHold, {}, Nothing, Nothing, {}, 0, 0, "spd(0) ", {}},
        {"speed hold, second id",
         kKeyApSpeedHoldAlt,
         {},
         Nothing,
         Nothing,
         {},
         0,
         0,
         "spd(0) ",
         {}},
        {"heading bug, LNAV off: window follows",
         kKeyHeadingBugIncr,
         {{TOK_AP_HEADING, 123.0}},
         Nothing,
         [] { EXPECT_EQ(hdg_window_val, 123.0); },
         {},
         0,
         0,
         "",
         {}},
        {"heading bug, LNAV on with join mode 1: window follows",
         kKeyHeadingBugDecr,
         {{TOK_AP_HEADING, 250.0}},
         [] {
             // LNAV is selected, but join mode 1 still leaves the heading to the bug, so the
             // window must follow it to 250.
             lnav = 1;
             lnav_init_mode = 1;
         },
         [] { EXPECT_EQ(hdg_window_val, 250.0); },
         {},
         0,
         0,
         "",
         {}},
        {"heading bug, LNAV engaged: window stays",
         kKeyHeadingBugSet,
         {{TOK_AP_HEADING, 250.0}},
         [] {
             // lnav_init_mode stays at 0 from the reset, so LNAV steers and the window must keep
             // 90 although the simulator's selected heading is 250.
             lnav = 1;
             hdg_window_val = 90.0;
         },
         [] { EXPECT_EQ(hdg_window_val, 90.0); },
         {},
         0,
         0,
         "",
         {}},
        {"heading bug moved by the module itself: one read-back skipped",
         kKeyHeadingBugSet,
         {{TOK_AP_HEADING, 250.0}},
         [] {
             // LNAV is off in this row, so without the flag the window would follow to 250 as in
             // the first heading bug row.
             hdg_bug_just_set = 1;
             hdg_window_val = 90.0;
         },
         [] {
             // The flag is used up by this one event. If it stayed set, the pilot's next turn of
             // the knob would be ignored too.
             EXPECT_EQ(hdg_window_val, 90.0);
             EXPECT_EQ(hdg_bug_just_set, 0);
         },
         {},
         0,
         0,
         "",
         {}},
        {"selected altitude up",
         kKeyApAltitudeIncr,
         {{TOK_AP_ALTITUDE, 12000.0}},
         Nothing,
         [] { EXPECT_EQ(alt_window_val, 12000.0); },
         {},
         0,
         0,
         "",
         {}},
        {"selected altitude down",
         kKeyApAltitudeDecr,
         {{TOK_AP_ALTITUDE, 3000.0}},
         Nothing,
         [] { EXPECT_EQ(alt_window_val, 3000.0); },
         {},
         0,
         0,
         "",
         {}},
        {"landing lights on with the taxi light on",
         kKeyLandingLightsToggle,
         {{TOK_LANDING, 1.0}, {TOK_TAXI, 1.0}},
         Nothing,
         [] { EXPECT_EQ(taxi_landing_lights_switch, 1); },
         {kKeyTaxiLightsToggle},
         0,
         0,
         "",
         {{"taxi_landing_lights_switch", 1.0}}},
        {"landing lights off, taxi light off",
         kKeyLandingLightsToggle,
         {},
         [] { taxi_landing_lights_switch = 1; },
         [] { EXPECT_EQ(taxi_landing_lights_switch, 2); },
         {},
         0,
         0,
         "",
         {{"taxi_landing_lights_switch", 2.0}}},
        {"strobe toggle",
         kKeyStrobesToggle,
         {{TOK_STROBE, 1.0}},
         Nothing,
         [] { EXPECT_EQ(strobe_lights_switch, 1); },
         {},
         0,
         0,
         "",
         {{"strobe_lights_switch", 1.0}}},
        {"strobe on",
         kKeyStrobesOn,
         {{TOK_STROBE, 1.0}},
         Nothing,
         [] { EXPECT_EQ(strobe_lights_switch, 1); },
         {},
         0,
         0,
         "",
         {{"strobe_lights_switch", 1.0}}},
        {"strobe off",
         kKeyStrobesOff,
         {},
         [] { strobe_lights_switch = 1; },
         [] { EXPECT_EQ(strobe_lights_switch, 0); },
         {},
         0,
         0,
         "",
         {{"strobe_lights_switch", 0.0}}},
        {"strobe set",
         kKeyStrobesSet,
         {{TOK_STROBE, 1.0}},
         Nothing,
         [] { EXPECT_EQ(strobe_lights_switch, 1); },
         {},
         0,
         0,
         "",
         {{"strobe_lights_switch", 1.0}}},
        {"panel lights toggle",
         kKeyPanelLightsToggle,
         {{TOK_PANEL_LIGHTS, 1.0}},
         Nothing,
         [] { EXPECT_EQ(entry_light_switch, 1); },
         {},
         0,
         0,
         "",
         {{"entry_light_switch", 1.0}}},
        {"panel lights on",
         kKeyPanelLightsOn,
         {{TOK_PANEL_LIGHTS, 1.0}},
         Nothing,
         [] { EXPECT_EQ(entry_light_switch, 1); },
         {},
         0,
         0,
         "",
         {{"entry_light_switch", 1.0}}},
        {"panel lights off",
         kKeyPanelLightsOff,
         {},
         [] { entry_light_switch = 1; },
         [] { EXPECT_EQ(entry_light_switch, 0); },
         {},
         0,
         0,
         "",
         {{"entry_light_switch", 0.0}}},
        {"panel lights set",
         kKeyPanelLightsSet,
         {{TOK_PANEL_LIGHTS, 1.0}},
         Nothing,
         [] { EXPECT_EQ(entry_light_switch, 1); },
         {},
         0,
         0,
         "",
         {{"entry_light_switch", 1.0}}},
        {"wing lights",
         kKeyWingLightsToggle,
         {{TOK_WING, 1.0}},
         Nothing,
         [] { EXPECT_EQ(wing_lights_switch, 1); },
         {},
         0,
         0,
         "",
         {{"wing_lights_switch", 1.0}}},
        {"beacon",
         kKeyBeaconLightsToggle,
         {{TOK_BEACON, 1.0}},
         Nothing,
         [] { EXPECT_EQ(beacon_lights_switch, 1); },
         {},
         0,
         0,
         "",
         {{"beacon_lights_switch", 1.0}}},
        {"navigation lights",
         kKeyNavLightsToggle,
         {{TOK_NAV, 1.0}},
         Nothing,
         [] { EXPECT_EQ(nav_lights_switch, 1); },
         {},
         0,
         0,
         "",
         {{"nav_lights_switch", 1.0}}},
        {"logo lights",
         kKeyLogoLightsToggle,
         {{TOK_LOGO, 1.0}},
         Nothing,
         [] { EXPECT_EQ(logo_lights_switch, 1); },
         {},
         0,
         0,
         "",
         {{"logo_lights_switch", 1.0}}},
        {"cabin lights",
         kKeyCabinLightsToggle,
         {{TOK_CABIN, 1.0}},
         Nothing,
         [] { EXPECT_EQ(cabin_emerg_switch, 1); },
         {},
         0,
         0,
         "",
         {{"cabin_emerg_switch", 1.0}}},
        {"all lights: every light switch at once",
         kKeyAllLightsToggle,
         {{TOK_LANDING, 1.0},
          {TOK_STROBE, 1.0},
          {TOK_PANEL_LIGHTS, 1.0},
          {TOK_WING, 1.0},
          {TOK_BEACON, 1.0},
          {TOK_NAV, 1.0},
          {TOK_LOGO, 1.0},
          {TOK_CABIN, 1.0}},
         Nothing,
         [] {
             // The taxi token is left out here, so no taxi toggle is sent back. The earlier row
             // with landing and taxi lights both on expects exactly that extra event.
             EXPECT_EQ(taxi_landing_lights_switch, 1);
             // Seven switches at 1 add up to 7. The sum alone could hide one switch at 0 and
             // another at 2, but the named values below check them one by one.
             EXPECT_EQ(strobe_lights_switch + entry_light_switch + wing_lights_switch +
                           beacon_lights_switch + nav_lights_switch + logo_lights_switch +
                           cabin_emerg_switch,
                       7);
         },
         {},
         0,
         0,
         "",
         {{"taxi_landing_lights_switch", 1.0},
          {"strobe_lights_switch", 1.0},
          {"entry_light_switch", 1.0},
          {"wing_lights_switch", 1.0},
          {"beacon_lights_switch", 1.0},
          {"nav_lights_switch", 1.0},
          {"logo_lights_switch", 1.0},
          {"cabin_emerg_switch", 1.0}}},
        {"engine auto-start",
         kKeyEngineAutoStart,
         {},
         Nothing,
         [] { EXPECT_EQ(eng_autostart_active, 1); },
         {},
         0,
         0,
         "",
         {}},
        {"fuel cut-off engine 1",
         kKeyEngine1FuelCutoff,
         {},
         Nothing,
         [] { EXPECT_EQ(eng1_thrott, 2); },
         {},
         SND_THRUST_LEVER_CUTOFF,
         0,
         "",
         {}},
        {"fuel cut-off engine 2 already shut keeps it shut",
         kKeyEngine2FuelCutoff,
         {},
         [] { eng2_thrott = 2; },
         [] { EXPECT_EQ(eng2_thrott, 2); },
         {},
         SND_THRUST_LEVER_CUTOFF,
         0,
         "",
         {}},
        {"fuel cut-off engine 3",
         kKeyEngine3FuelCutoff,
         {},
         Nothing,
         [] {
             // The lever is set to 2, not advanced by one. The all-engines row relies on the same
             // rule: engine 3 starts at 2 there and the sum must still be 4 x 2 = 8.
             EXPECT_EQ(eng3_thrott, 2);
             // The other three levers must stay at 1, giving 3, so an event for one engine does
             // not touch its neighbours.
             EXPECT_EQ(eng1_thrott + eng2_thrott + eng4_thrott, 3);
         },
         {},
         SND_THRUST_LEVER_CUTOFF,
         0,
         "",
         {}},
        {"fuel cut-off engine 4",
         kKeyEngine4FuelCutoff,
         {},
         Nothing,
         [] { EXPECT_EQ(eng4_thrott, 2); },
         {},
         SND_THRUST_LEVER_CUTOFF,
         0,
         "",
         {}},
        {"fuel cut-off all engines",
         kKeyEngineFuelCutoffAll,
         {},
         [] { eng3_thrott = 2; },
         [] { EXPECT_EQ(eng1_thrott + eng2_thrott + eng3_thrott + eng4_thrott, 8); },
         {},
         SND_THRUST_LEVER_CUTOFF,
         0,
         "",
         {}},
        {"fuel restore engine 1",
         kKeyEngine1FuelRestore,
         {},
         [] { eng1_thrott = 2; },
         [] { EXPECT_EQ(eng1_thrott, 1); },
         {},
         SND_THRUST_LEVER_IDLE,
         0,
         "",
         {}},
        {"fuel restore engine 2",
         kKeyEngine2FuelRestore,
         {},
         [] { eng2_thrott = 2; },
         [] { EXPECT_EQ(eng2_thrott, 1); },
         {},
         SND_THRUST_LEVER_IDLE,
         0,
         "",
         {}},
        // An engine start sends it again on every frame: no lever moves, no click.
        {"fuel restore engine 3 already open",
         kKeyEngine3FuelRestore,
         {},
         Nothing,
         [] { EXPECT_EQ(eng3_thrott, 1); },
         {},
         0,
         0,
         "",
         {}},
        {"fuel restore engine 4",
         kKeyEngine4FuelRestore,
         {},
         [] { eng4_thrott = 2; },
         [] { EXPECT_EQ(eng4_thrott, 1); },
         {},
         SND_THRUST_LEVER_IDLE,
         0,
         "",
         {}},
        {"fuel restore all engines",
         kKeyEngineFuelRestoreAll,
         {},
         [] { eng1_thrott = eng2_thrott = eng4_thrott = 2; },
         [] { EXPECT_EQ(eng1_thrott + eng2_thrott + eng3_thrott + eng4_thrott, 4); },
         {},
         SND_THRUST_LEVER_IDLE,
         0,
         "",
         {}},
        {"fuel restore all engines already open",
         kKeyEngineFuelRestoreAll,
         {},
         Nothing,
         [] { EXPECT_EQ(eng1_thrott + eng2_thrott + eng3_thrott + eng4_thrott, 4); },
         {},
         0,
         0,
         "",
         {}},
        {"flaps extended to the first detent in flight",
         kKeyFlapsDown,
         {{TOK_FLAP_HANDLE, 4096.0}},
         [] { ias = 120.0; },
         [] { EXPECT_EQ(flap_handle_last_pos, 4096.0); },
         {},
         SND_FLAP_HOWL_DOWN,
         SND_FLAP_HANDLE,
         "",
         {}},
        {"flaps extended to the first detent on the ground",
         kKeyFlapsIncr,
         {{TOK_FLAP_HANDLE, 4096.0}, {TOK_ON_GROUND, 1.0}},
         [] { ias = 120.0; },
         Nothing,
         {},
         0,
         SND_FLAP_HANDLE,
         "",
         {}},
        {"flaps extended to the first detent below 40 kt",
         kKeyFlapsDown,
         {{TOK_FLAP_HANDLE, 4096.0}},
         [] { ias = 40.0; },
         Nothing,
         {},
         0,
         SND_FLAP_HANDLE,
         "",
         {}},
        {"flaps extended at full travel",
         kKeyFlapsDown,
         {{TOK_FLAP_HANDLE, 16383.0}},
         [] { flap_handle_last_pos = 16383.0; },
         Nothing,
         {},
         0,
         0,
         "",
         {}},
        {"flaps retracted from the first detent",
         kKeyFlapsUp,
         {{TOK_FLAP_HANDLE, 0.0}},
         [] { flap_handle_last_pos = 4096.0; },
         [] { EXPECT_EQ(flap_handle_last_pos, 0.0); },
         {},
         SND_FLAP_HOWL_UP,
         SND_FLAP_HANDLE,
         "",
         {}},
        {"flaps retracted from the second detent",
         kKeyFlapsDecr,
         {{TOK_FLAP_HANDLE, 4096.0}},
         [] { flap_handle_last_pos = 8192.0; },
         Nothing,
         {},
         0,
         SND_FLAP_HANDLE,
         "",
         {}},
        {"flaps retracted while up", kKeyFlapsUp, {}, Nothing, Nothing, {}, 0, 0, "", {}},
        {"flaps set from a middle position",
         kKeyFlapsSet,
         {{TOK_FLAP_HANDLE, 12288.0}},
         [] { flap_handle_last_pos = 8192.0; },
         [] { EXPECT_EQ(flap_handle_last_pos, 12288.0); },
         {},
         0,
         SND_FLAP_HANDLE,
         "",
         {}},
        {"flaps set from up",
         kKeyFlapsSetAlt,
         {{TOK_FLAP_HANDLE, 4096.0}},
         Nothing,
         Nothing,
         {},
         0,
         0,
         "",
         {}},
        {"answered with 0x10215 while the autopilot master is on",
         kKeyApMasterAnswered,
         {},
         [] { ap_master = 1.0; },
         [] { EXPECT_EQ(key_echo_guard, 0); },
         {kKeyApMasterAnswer},
         0,
         0,
         "",
         {}},
        {"not answered in Lite mode",
         kKeyApMasterAnswered,
         {},
         [] {
             // The autopilot master is on, as in the row before, so Lite mode is the one
             // difference that stops the answer.
             ap_master = 1.0;
             lite_mode = 1;
         },
         Nothing,
         {},
         0,
         0,
         "",
         {}},
        {"undone once near the ground, its echo swallowed",
         kKeyUndoneNearGround,
         {},
         [] { RA = 100.0; },
         [] { EXPECT_EQ(key_echo_guard, 0); },
         {kKeyUndoneNearGround},
         0,
         0,
         "",
         {}},
        {"kept above 400 ft, with no guard for an echo that never comes",
         kKeyUndoneNearGround,
         {},
         [] { RA = 400.0; },
         [] { EXPECT_EQ(key_echo_guard, 0); },
         {},
         0,
         0,
         "",
         {}},
        {"kept with the autopilot engaged",
         kKeyUndoneNearGround,
         {{TOK_AUTOPILOT_ACTIVE, 1.0}},
         [] { RA = 100.0; },
         [] { EXPECT_EQ(key_echo_guard, 0); },
         {},
         0,
         0,
         "",
         {}},
        {"throttle command re-locks unlocked throttles",
         kKeyThrottleSet,
         {},
         [] { throttle_unlocked = 1; },
         [] {
             // A successful re-lock changes three fields together: the unlock is cleared, the lock
             // is set and the timer is loaded with 8. If the action reports failure, just the
             // first of these happens.
             EXPECT_EQ(throttle_unlocked, 0);
             EXPECT_EQ(throttle_locked, 1);
             EXPECT_EQ(throttle_relock_timer, 8);
             // The re-lock goes through the data exchange: no key event, no echo to wait for.
             EXPECT_EQ(key_echo_guard, 0);
         },
         {},
         0,
         0,
         "relock ",
         {}},
        {"throttle command while locked changes nothing",
         kKeyThrottleSet,
         {},
         Nothing,
         [] {
             // Both flags are 0 after the reset. What triggers a re-lock is throttle_unlocked, so
             // with it at 0 the action is not called and the lock flag is not set either.
             EXPECT_EQ(throttle_locked, 0);
             EXPECT_EQ(key_echo_guard, 0);
         },
         {},
         0,
         0,
         "",
         {}},
        {"flight save writes lastsaved",
         kKeyFlightSave,
         {},
         Nothing,
         Nothing,
         {},
         0,
         0,
         "save(lastsaved) ",
         {}},
        {"flight save with the setting off",
         kKeyFlightSave,
         {},
         [] { SavePanelStateonFlightSave = 0; },
         Nothing,
         {},
         0,
         0,
         "",
         {}},
        {"an event nobody watches", 0x10000, {}, Nothing, Nothing, {}, 0, 0, "", {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each round first undoes the previous
        // setup and then makes a new one. The calls stay paired, and the framework's own TearDown
        // closes the last round.
        TearDown();
        SetUp();
        for (const Token& t : c.tokens) {
            host.SetToken(t.id, t.value);
        }
        // Tokens and module state must both be in place before the event is sent, because the
        // interceptor does its work inside SendKeyEvent. By the time that call returns, any event
        // the module sent back has also been through the handler, so the checks can follow at
        // once.
        c.before();
        host.SendKeyEvent(c.id, 7);  // the value plays no part
        c.after();
        EXPECT_EQ(SentKeys(), c.keys_sent);
        EXPECT_EQ(sound_effect_request, c.sound);
        EXPECT_EQ(flap_handle_sound_request, c.flap_sound);
        EXPECT_EQ(actions, c.handed_on);
        for (const auto& [name, value] : c.named) {
            // Read from the host and not from the module's variable, which proves that the new
            // switch position was published as well as stored.
            EXPECT_EQ(host.Named(name), value) << name;
        }
        // The host is a plain member here and survives SetUp, unlike the one in the fsv tests, so
        // its tokens have to be put back by hand. A landing light token left at 1 would make the
        // following "landing lights off" row find the lights on.
        for (const Token& t : c.tokens) host.SetToken(t.id, 0.0);
    }
}

// A re-lock sends no key event, so there is no echo to wait for. A guard armed here could take the
// save for that echo and lose it, and the recorded string would then end after "relock ".
TEST_F(KeyEvents, FlightSaveRightAfterAThrottleReLockStillWritesTheSave) {
    throttle_unlocked = 1;
    host.SendKeyEvent(kKeyThrottleSet, 0);
    host.SendKeyEvent(kKeyFlightSave, 0);
    EXPECT_EQ(actions, "relock save(lastsaved) ");
}

// Sends the same event twice in a row, the case in which a leftover guard would do harm: the
// second command would be mistaken for the echo of the first and the throttles would stay
// unlocked.
TEST_F(KeyEvents, AReLockSwallowsNoLaterThrottleCommand) {
    throttle_unlocked = 1;
    host.SendKeyEvent(kKeyThrottleSet, 0);
    throttle_unlocked = 1;  // unlocked again before the next command
    host.SendKeyEvent(kKeyThrottleSet, 0);
    EXPECT_EQ(throttle_unlocked, 0);
    EXPECT_EQ(key_echo_guard, 0);
    EXPECT_EQ(actions, "relock relock ");
}

// The guard may be armed only when an event is really sent back. At 1000 ft nothing is sent, so
// arming it there would leave it waiting until the next press.
TEST_F(KeyEvents, AKeyKeptInTheAirDoesNotSwallowTheNextPressNearTheGround) {
    RA = 1000.0;
    host.SendKeyEvent(kKeyUndoneNearGround, 0);  // kept: nothing sent back
    host.SendKeyEvent(kKeyParkingBrakes, 0);
    RA = 0.0;
    host.SendKeyEvent(kKeyUndoneNearGround, 0);  // undone, and its echo swallowed
    // Exactly one entry: none would mean that the second press was swallowed, and more than one
    // that the echo had been answered again.
    EXPECT_EQ(SentKeys(), (std::vector<uint32_t>{kKeyUndoneNearGround}));
    EXPECT_EQ(key_echo_guard, 0);
}

// With the action failing, the unlock is still cleared but the lock and the timer stay at 0. Later
// throttle commands then find throttle_unlocked at 0 and do not try again until something unlocks
// the throttles anew.
TEST_F(KeyEvents, AReLockWithoutTheExchangeModuleStillClearsTheUnlock) {
    relock_opens = false;
    throttle_unlocked = 1;
    host.SendKeyEvent(kKeyThrottleSet, 0);
    EXPECT_EQ(throttle_unlocked, 0);
    EXPECT_EQ(throttle_locked, 0);
    EXPECT_EQ(throttle_relock_timer, 0);
}

// Writing needs both the setting and an open file. Three re-locks cover setting without file, file
// without setting, and both; one line in the file at the end means that just the last was written.
TEST_F(KeyEvents, AReLockIsLoggedOnlyWhileFlightDataIsLogged) {
    // Logging asked for but its file not open: nothing to write to.
    LogFlightData = 1;
    // Has to be set again before each of the three events, because a re-lock clears it and the
    // next command would then do nothing.
    throttle_unlocked = 1;
    host.SendKeyEvent(kKeyThrottleSet, 0);
    EXPECT_EQ(throttle_unlocked, 0);

    const std::string path = ::testing::TempDir() + "zv146_relock.log";
    log_file = std::fopen(path.c_str(), "w");
    // Stops here if the file cannot be created, since the fclose further down must not be given a
    // null pointer.
    ASSERT_NE(log_file, nullptr);
    LogFlightData = 0;
    throttle_unlocked = 1;
    host.SendKeyEvent(kKeyThrottleSet, 0);  // not logged
    LogFlightData = 1;
    throttle_unlocked = 1;
    host.SendKeyEvent(kKeyThrottleSet, 0);
    // Closing flushes the buffered text so that it can be read back below. The pointer is cleared
    // afterwards because ResetFrameState closes any log that is still set.
    std::fclose(log_file);
    log_file = nullptr;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "throttle re-locked()\n");
}

// The guard waits for one particular event. A different one must be handled as usual and leave the
// guard armed, so that the real echo is still recognised when it arrives.
TEST_F(KeyEvents, AnEventNotWatchedLeavesAPendingEchoGuardArmed) {
    // An answer sent whose echo has not come back yet.
    key_echo_guard = 1;
    // The guard and the event it waits for belong together; setting the flag alone would leave it
    // waiting for whatever id was stored last.
    key_echo_event = kKeyUndoneNearGround;
    host.SendKeyEvent(kKeyParkingBrakes, 0);
    EXPECT_EQ(key_echo_guard, 1);
    EXPECT_EQ(sound_effect_request, SND_PARKING_BRAKE);
}

TEST_F(KeyEvents, AReLockSetsOnlyTheThrottleBitOfTheControlByteAndKeepsTheFlightControlsOff) {
    key_event_actions = kDefaultKeyEventActions;
    simhost::ExchangeStandIn& exchange = simhost::ScenarioExchange();
    ASSERT_TRUE(exchange.SetPresent(true));
    exchange.Set(kOffsetControlDisconnect, 1, 0);
    // Puts bits into the byte that the re-lock must preserve. The re-lock has to read the byte,
    // add its own bit and write it back; writing the throttle bit alone would turn the flight
    // controls on again.
    ASSERT_TRUE(WriteControlDisconnectBits(kFlightControlBits, true));  // both hydraulics out
    throttle_unlocked = 1;
    host.SendKeyEvent(kKeyThrottleSet, 0);
    // The flight control bits and the throttle bit together make 0x0F. A smaller value would mean
    // that one of the two writes undid the other.
    EXPECT_EQ(exchange.Get(kOffsetControlDisconnect, 1), 0x0Fu);
    EXPECT_EQ(throttle_locked, 1);

    exchange.SetPresent(false);
    // Cleared by hand, as the successful re-lock above left it at 1 and the check below could not
    // tell the two attempts apart.
    throttle_locked = 0;
    throttle_unlocked = 1;
    host.SendKeyEvent(kKeyFlightSave, 0);
    host.SendKeyEvent(kKeyThrottleSet, 0);  // a new command, with the exchange module gone
    // The same outcome as with a recorder that returns false, reached this time through the
    // default action: unlock cleared, lock not set, and a nonzero uipc_result left by the failed
    // exchange.
    EXPECT_EQ(throttle_unlocked, 0);
    EXPECT_EQ(throttle_locked, 0);
    EXPECT_NE(uipc_result, 0);
}

}  // namespace
