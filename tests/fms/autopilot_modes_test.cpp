// The mode commands, pressed as a pilot presses the buttons: the mode flags they leave and the
// key events they send, in order.
#include "fms/autopilot_modes.h"

#include <cmath>

#include "autoflight_fixture.h"
#include "cockpit/server_gauge.h"
#include "fms/avionics_update.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/gnlu_state.h"
#include "frame/key_events.h"
#include "frame/speed_entries.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "panel.h"

namespace zv_test {
namespace {

// Puts the aircraft in level cruise below the altitude window, with the autopilot master on and
// heading 100 against a heading window of 200. Readings and windows differ on purpose, so the
// value in a key event shows which of them a command used. Tests change only what their case
// needs.
class ModeTest : public AutoflightTest {
protected:
    // The base set-up must run first: it resets the autoflight state, so values written before it
    // could be lost.
    void SetUp() override {
        AutoflightTest::SetUp();
        lite_mode = 0;
        hdg = 100.0;
        alt = 12000.0;
        // Well above the 400 ft at which the speed hold is refused, so tests that press it at this
        // height see it engage.
        RA = 11000.0;
        VS = 0.0;
        ias = 250.0;
        ap_master = 1.0;
        ap_mach_hold = 0.0;
        alt_window_val = 15000.0;
        hdg_window_val = 200.0;
        tod = init_tod = toc = 0;
        // 999 stands for no active leg. VNAV and LNAV do nothing with it, so tests that engage
        // them set a real index first.
        stpos = 999;
        gnlu_scratchpad_msg = "";
        // The avionics update that engaging VNAV asks for has run in this simulator tick.
        last_tick = fsv.tick18();
    }
};

// 400 ft itself still counts as too low. The press engages nothing and sends both hold-off events,
// airspeed before Mach.
TEST_F(ModeTest, SpeedHoldAtOrBelow400FtReleasesTheHolds) {
    RA = 400.0;
    ToggleSpdHold();
    EXPECT_EQ(spd_hold_mode, 0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAirspeedHoldOff, 0}, {kKeyApMachHoldOff, 0}}));
}

TEST_F(ModeTest, SpeedHoldEngagesInTheSpeedWindowsUnit) {
    // The hydraulics have disconnected the flight controls; the throttles are locked.
    WriteControlDisconnectBits(kFlightControlBits, true);
    LockThrottles();
    // 0x1F joins the 0x18 that locking writes to the low three bits, 0x07, held for the flight
    // controls. The release below takes away only 0x08, which leaves 0x17.
    EXPECT_EQ(exchange().Get(kOffsetControlDisconnect, 1), 0x1Fu);
    thrust_hold = 1;
    ToggleSpdHold();
    EXPECT_EQ(spd_hold_mode, 1);
    EXPECT_EQ(thrust_hold, 0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAirspeedHoldOn, 0}}));
    // The throttles are released; the flight-control bits of the byte are not the autothrottle's.
    EXPECT_EQ(exchange().Get(kOffsetControlDisconnect, 1), 0x17u);
    EXPECT_EQ(throttle_locked, 0);

    ToggleSpdHold();
    EXPECT_EQ(spd_hold_mode, 0);
    // Reading the keys also clears them, so the events of this release do not mix with those of
    // the next press.
    Keys();
    // The unit is chosen at the press: with the Mach hold flag at 1 the same button sends the Mach
    // hold event and sets speed_mode_select to 1.
    ap_mach_hold = 1.0;
    ToggleSpdHold();
    EXPECT_EQ(speed_mode_select, 1);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApMachHoldOn, 0}}));
}

// Leaving VNAV with the restriction already sent hands over 250, not the 280 of descent_ias. The
// speed target goes out first, then the vertical speed hold takes the present -2000 ft/min toward
// the 10000 ft window, and the speed hold engages last.
TEST_F(ModeTest, SpeedHoldLeavingVnavInTheDescentSendsTheDescentSpeed) {
    vnav = 1;
    tod = 1;
    alt = 20000.0;
    descent_ias = 280;
    desc_spd_rest_sent = 1.0;
    VS = -2000.0;
    alt_window_val = 10000.0;
    ToggleSpdHold();
    EXPECT_EQ(vnav, 0);
    EXPECT_EQ(vs_hold_mode, 1);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAirspeedSet, 250},
                               {kKeyApAltitudeHoldOn, 0},
                               {kKeyApAltitudeSet, 10000},
                               {kKeyApVerticalSpeedSet, -2000},
                               {kKeyApAirspeedHoldOn, 0}}));
}

// The first three values are the inputs in the order vertical speed, altitude window, present
// altitude; keys is the exact event sequence expected.
struct VsCase {
    double vs, window, altitude;
    KeyList keys;
};

// The present rate is kept only if it leads toward the altitude window. It is cut to whole feet
// per minute and limited to 3000 either way. A rate away from the window, one as small as 100, or
// NaN becomes 0, and then no selected altitude is sent.
TEST_F(ModeTest, VsHoldPicksTheRateAndTheSelectedAltitude) {
    // Two rows traced: at 12000 ft with the window at 15000, a climb of 4000 sends altitude 15000
    // and rate 3000; with the window at 9000 the same climb leads away, so only rate 0 goes out.
    // With the window equal to the altitude the limited rate is kept in both directions, but no
    // altitude is sent.
    const VsCase cases[] = {
        {1500,
         15000,
         12000,
         {{kKeyApAltitudeHoldOn, 0}, {kKeyApAltitudeSet, 15000}, {kKeyApVerticalSpeedSet, 1500}}},
        {4000,
         15000,
         12000,
         {{kKeyApAltitudeHoldOn, 0}, {kKeyApAltitudeSet, 15000}, {kKeyApVerticalSpeedSet, 3000}}},
        {4000, 9000, 12000, {{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, 0}}},
        {1500, 9000, 12000, {{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, 0}}},
        {-1500, 15000, 12000, {{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, 0}}},
        {100, 15000, 12000, {{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, 0}}},
        {-100, 9000, 12000, {{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, 0}}},
        {-1500.7,
         9000,
         12000,
         {{kKeyApAltitudeHoldOn, 0}, {kKeyApAltitudeSet, 9000}, {kKeyApVerticalSpeedSet, -1500}}},
        {-4000,
         9000,
         12000,
         {{kKeyApAltitudeHoldOn, 0}, {kKeyApAltitudeSet, 9000}, {kKeyApVerticalSpeedSet, -3000}}},
        {1500, 12000, 12000, {{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, 1500}}},
        {-3500, 12000, 12000, {{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, -3000}}},
        {NAN, 15000, 12000, {{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, 0}}},
    };
    for (const VsCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "VS " << c.vs << " window " << c.window);
        // The command is a toggle, so the flag left by the previous case must be cleared or every
        // second case would disengage.
        vs_hold_mode = 0;
        VS = c.vs;
        alt_window_val = c.window;
        alt = c.altitude;
        ToggleVsHold();
        EXPECT_EQ(vs_hold_mode, 1);
        EXPECT_EQ(vert_mode, 1);
        EXPECT_EQ(Keys(), c.keys);
    }
}

TEST_F(ModeTest, VsHoldClearsTheOtherVerticalModesAndDisengagesToLevel) {
    alt_hold_mode = 1;
    flch = 1;
    // Starts at 0 so that the 1 checked below can only come from ending the level change.
    spd_hold_mode = 0;
    VS = 1000.0;
    ToggleVsHold();
    EXPECT_EQ(alt_hold_mode, 0);
    EXPECT_EQ(flch, 0);
    EXPECT_EQ(vnav, 0);
    // A level change hands its speed to the speed hold.
    EXPECT_EQ(spd_hold_mode, 1);
    Keys();
    // The second press must also put out this light. It levels off by sending a rate of 0 and
    // sends no altitude-hold-off event.
    lvlch_lit = 1;
    ToggleVsHold();
    EXPECT_EQ(vs_hold_mode, 0);
    EXPECT_EQ(vert_mode, 0);
    EXPECT_EQ(lvlch_lit, 0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApVerticalSpeedSet, 0}}));
}

// An argument of 0 means hold the present altitude, cut to whole feet: 12345.9 becomes 12345,
// followed by a rate of 0. Any other argument used here is the altitude to capture, sent without a
// rate so that the climb or descent toward it goes on.
TEST_F(ModeTest, AltitudeHoldHoldsThePresentOrTheCaptureAltitude) {
    alt = 12345.9;
    vs_hold_mode = 1;
    flch = 1;
    ToggleAltHold(0);
    EXPECT_EQ(alt_hold_mode, 1);
    EXPECT_EQ(vert_mode, 2);
    EXPECT_EQ(flch, 0);
    EXPECT_EQ(vs_hold_mode, 0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeHoldOn, 0},
                               {kKeyApAltitudeSet, 12345},
                               {kKeyApVerticalSpeedSet, 0}}));

    ToggleAltHold(0);
    EXPECT_EQ(alt_hold_mode, 0);
    EXPECT_EQ(vert_mode, 0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeHoldOff, 0}}));

    ToggleAltHold(15000);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeHoldOn, 0}, {kKeyApAltitudeSet, 15000}}));
    // Releases the hold, since the next press must engage it again.
    ToggleAltHold(0);
    Keys();
    // With the autopilot master off the hold event still goes out, but the capture altitude is not
    // sent.
    ap_master = 0.0;
    ToggleAltHold(15000);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeHoldOn, 0}}));
}

// VNAV was flying the speed too, so leaving it for altitude hold must engage the speed hold. That
// event comes before the altitude ones.
TEST_F(ModeTest, AltitudeHoldLeavingVnavEngagesTheSpeedHold) {
    vnav = 1;
    vnav_armed = 0;
    ToggleAltHold(0);
    EXPECT_EQ(vnav, 0);
    EXPECT_EQ(spd_hold_mode, 1);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAirspeedHoldOn, 0},
                               {kKeyApAltitudeHoldOn, 0},
                               {kKeyApAltitudeSet, 12000},
                               {kKeyApVerticalSpeedSet, 0}}));
}

// In lite mode the button works the vertical speed hold instead. The default rate takes its sign
// from the autopilot altitude against the present 12000 ft: 8000 gives -1200 and 16000 gives 1200.
TEST_F(ModeTest, AltitudeHoldInLiteModeFliesToTheAutopilotAltitude) {
    lite_mode = 1;
    DefaultVerticalSpeed = 1200;
    APALT = 8000.0;
    ap_vs_sel = 0.0;
    ToggleAltHold(0);
    EXPECT_EQ(vs_hold_mode, 1);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, -1200}}));
    ToggleAltHold(0);
    EXPECT_EQ(vs_hold_mode, 0);
    Keys();
    APALT = 16000.0;
    ToggleAltHold(0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, 1200}}));
    ToggleAltHold(0);
    Keys();
    // A selected rate that already leads to 16000 ft is left alone, so only the hold event is
    // sent.
    ap_vs_sel = 500.0;  // already climbing toward it
    ToggleAltHold(0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeHoldOn, 0}}));
}

// The heading bug gets the present heading cut to whole degrees, 123.8 to 123. Heading select and
// heading hold exclude each other, so engaging one clears the other.
TEST_F(ModeTest, HeadingHoldHoldsThePresentHeadingAndClearsZvgp) {
    hdg = 123.8;
    zvgp_mode = 1;
    hdg_sel_mode = 1;
    // With this token at 1, clearing ZVGP sends the alternate event after the off event. At 0, as
    // in the ZVGP toggle test, the off event goes alone.
    host.SetToken(tok::kToken848, 1.0);
    ToggleHdgHold();
    EXPECT_EQ(hdg_hold_mode, 1);
    EXPECT_EQ(hdg_sel_mode, 0);
    EXPECT_EQ(hdg_bug_just_set, 1);
    EXPECT_EQ(zvgp_mode, 0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApHeadingHoldOn, 0},
                               {kKeyHeadingBugSet, 123},
                               {kKeyZvgpOff, 0},
                               {kKeyZvgpAlternate, 0}}));
}

TEST_F(ModeTest, HeadingSelectFliesTheWindowAndClearsTheApproach) {
    app_mode = 1;
    LocCap = gs_capture = 1;
    ToggleHdgSel();
    EXPECT_EQ(hdg_sel_mode, 1);
    EXPECT_EQ(hdg_bug_just_set, 0);
    // The flags hold 0 or 1, so a sum of 0 proves that each one is clear.
    EXPECT_EQ(app_mode + vorloc_mode + LocCap + gs_capture, 0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApHeadingHoldOn, 0},
                               {kKeyHeadingBugSet, 200},
                               {kKeyApVorLocOff, 0},
                               {kKeyApApproachOff, 0}}));

    // Off with the autopilot master off: the heading mode goes off.
    ap_master = 0.0;
    ToggleHdgSel();
    EXPECT_EQ(hdg_sel_mode, 0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApHeadingHoldOff, 0}}));
}

TEST_F(ModeTest, ResetWithTheDirectorOffHandsHeadingSelectBackToItself) {
    hdg_sel_mode = 1;
    vs_hold_mode = 1;
    lnav = 1;  // cleared only at the end
    lnav = 0;
    vnav = ap1 = ap2 = 1;
    host.SetToken(tok::kFlightDirector, 0.0);
    host.SetToken(tok::kApMaster, 0.0);
    // The global still reads 1 while the simulator's own token already reads 0. In that state,
    // switching heading select off falls back to heading hold instead of sending the hold-off
    // event.
    ap_master = 1.0;  // the tick in which the autopilot drops
    ResetApModes();
    EXPECT_EQ(hdg_sel_mode, 1);
    EXPECT_EQ(hdg_hold_mode, 0);
    EXPECT_EQ(vs_hold_mode, 0);
    EXPECT_EQ(vnav + ap1 + ap2 + vert_mode + lnav, 0);
    // Heading select goes off into heading hold, which sets the bug to the present 100, and is
    // then engaged again, which sets it to the window's 200. The vertical speed hold is released
    // last with a rate of 0.
    EXPECT_EQ(Keys(), (KeyList{{kKeyApHeadingHoldOn, 0},
                               {kKeyHeadingBugSet, 100},
                               {kKeyApHeadingHoldOn, 0},
                               {kKeyHeadingBugSet, 200},
                               {kKeyApVerticalSpeedSet, 0}}));
}

// The flight director switched off ends the modes it flew, unless the autopilot flies them.
TEST_F(ModeTest, TheDirectorSwitchedOffEndsTheModesUnlessTheAutopilotIsOn) {
    for (const double autopilot : {1.0, 0.0}) {
        SCOPED_TRACE(autopilot);
        lnav = vnav = 1;
        // The previous value at 1 against a token of 0 makes the switch-off edge; a director that
        // was already off would not show it.
        fd_on_prev = 1.0;
        host.SetToken(tok::kFlightDirector, 0.0);
        host.SetToken(tok::kApMaster, autopilot);
        ap_master = autopilot;
        // Set-up marked the current tick as already handled, so the tick must move on by one for
        // the update to do its work.
        host.SetToken(simhost::kTokenTick18, fsv.tick18() + 1.0);
        UpdateAvionics();
        EXPECT_EQ(lnav, autopilot == 1.0 ? 1 : 0);
        EXPECT_EQ(vnav, autopilot == 1.0 ? 1 : 0);
    }
}

TEST_F(ModeTest, ZvgpTogglesWithItsAlternateEvent) {
    // With the token at 0, engaging sends the alternate event and releasing does not, the reverse
    // of the token at 1.
    host.SetToken(tok::kToken848, 0.0);
    ToggleZvgpMode();
    EXPECT_EQ(zvgp_mode, 1);
    EXPECT_EQ(Keys(), (KeyList{{kKeyZvgpOn, 0}, {kKeyZvgpAlternate, 0}}));
    ToggleZvgpMode();
    EXPECT_EQ(zvgp_mode, 0);
    EXPECT_EQ(hdg_hold_mode, 1);
    // Heading hold clears ZVGP itself before the button's own release goes out.
    EXPECT_EQ(Keys(), (KeyList{{kKeyApHeadingHoldOn, 0},
                               {kKeyHeadingBugSet, 100},
                               {kKeyZvgpOff, 0},
                               {kKeyZvgpOff, 0}}));
}

TEST_F(ModeTest, ThrustHoldReleasesTheSpeedHoldsAndRunsPhaseZeroNext) {
    spd_hold_mode = 1;
    flch = 1;
    vs_hold_mode = 0;
    ToggleThrustHold();
    EXPECT_EQ(thrust_hold, 1);
    EXPECT_EQ(spd_hold_mode, 0);
    EXPECT_EQ(flch, 0);
    // Thrust hold ends the level change, and the vertical speed hold takes over the vertical path.
    // The speed hold stays off here, unlike when the vertical speed button ends a level change.
    EXPECT_EQ(vs_hold_mode, 1);
    EXPECT_EQ(global_flash_2_ctr, 99);
    KeyList keys = Keys();
    // Stops the test before the indexing below could run past the end. Only the first two events
    // are compared, since the vertical modes send their own after them.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], (std::pair<uint32_t, int32_t>{kKeyApAirspeedHoldOff, 0}));
    EXPECT_EQ(keys[1], (std::pair<uint32_t, int32_t>{kKeyApMachHoldOff, 0}));
    throttle_unlocked = 1;
    ToggleThrustHold();
    EXPECT_EQ(thrust_hold, 0);
    EXPECT_EQ(throttle_unlocked, 0);
    // The counter is a global that outlives the test, so it is put back by hand.
    global_flash_2_ctr = 0;
}

// Each refusal is tried alone: first no active leg, then a valid leg with lite mode on. Neither
// may send an event.
TEST_F(ModeTest, VnavNeedsAnActiveLegAndLiteModeOff) {
    ToggleVnav();
    EXPECT_EQ(vnav, 0);
    stpos = 1;
    lite_mode = 1;
    ToggleVnav();
    EXPECT_EQ(vnav, 0);
    EXPECT_TRUE(Keys().empty());
}

// Engaging clears the modes VNAV replaces and sends only the altitude hold event; no speed goes
// out with the press. The last sent speed and Mach fall back to -999, which no real target equals,
// so the old 250 and 0.7 cannot pass for current ones.
TEST_F(ModeTest, VnavEngagesArmedAndResetsItsTargets) {
    stpos = 1;
    alt_hold_mode = vs_hold_mode = flch = lvlch_lit = 1;
    spd_hold_mode = 1;
    vnav_last_set_spd = 250.0;
    vnav_last_set_mach = 0.7;
    vnav_set_spd_flag = 1;
    ToggleVnav();
    EXPECT_EQ(vnav, 1);
    EXPECT_EQ(vnav_armed, 1);
    EXPECT_EQ(vnav_activate, 1);
    EXPECT_EQ(FCSRA, 1);
    EXPECT_EQ(spd_hold_cycle, 21);
    EXPECT_EQ(alt_hold_mode + vs_hold_mode + flch + lvlch_lit + spd_hold_mode, 0);
    EXPECT_EQ(vnav_set_spd_flag, 0);
    EXPECT_EQ(vnav_last_set_spd, -999.0);
    EXPECT_EQ(vnav_last_set_mach, -999.0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApAltitudeHoldOn, 0}}));
}

TEST_F(ModeTest, VnavOffHandsTheSpeedToTheSpeedHold) {
    struct Case {
        double altitude;
        int32_t descending;
        double mach_hold;
        KeyList keys;
    };
    // The speed handed over is the present 250 outside the descent and descent_ias, 240, in it.
    // With Mach hold on, the descent case sends no airspeed at all. In the airspeed cases the Mach
    // hold is released before the airspeed hold engages.
    const Case cases[] = {
        {12000,
         0,
         0.0,
         {{kKeyApAirspeedSet, 250}, {kKeyApMachHoldOff, 0}, {kKeyApAirspeedHoldOn, 0}}},
        {20000,
         1,
         0.0,
         {{kKeyApAirspeedSet, 240}, {kKeyApMachHoldOff, 0}, {kKeyApAirspeedHoldOn, 0}}},
        {31000, 1, 1.0, {{kKeyApMachHoldOn, 0}}},
        {31000, 0, 1.0, {{kKeyApAirspeedSet, 250}, {kKeyApMachHoldOn, 0}}},
    };
    descent_ias = 240;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        // VNAV must be on before each press, because this test checks only the switching-off half
        // of the toggle.
        vnav = 1;
        vnav_armed = 0;
        thrust_hold = 0;
        alt = c.altitude;
        tod = c.descending;
        ap_mach_hold = c.mach_hold;
        ToggleVnav();
        EXPECT_EQ(vnav, 0);
        EXPECT_EQ(spd_hold_mode, 1);
        EXPECT_EQ(Keys(), c.keys);
    }
}

TEST_F(ModeTest, VnavOffKeepsTheArmingWhileStartingUp) {
    vnav = vnav_armed = 1;
    // During start-up, switching VNAV off neither disarms it nor hands the speed to the speed
    // hold. Once the flag is 0 the same press clears the arming.
    startup_flag = 1;
    ToggleVnav();
    EXPECT_EQ(vnav_armed, 1);
    EXPECT_EQ(spd_hold_mode, 0);
    startup_flag = 0;
    vnav = 1;
    ToggleVnav();
    EXPECT_EQ(vnav_armed, 0);
}

TEST_F(ModeTest, ActivateVnavInTheAirEndsTheArming) {
    vnav_armed = 1;
    thrust_hold = throttle_unlocked = vnav_set_spd_flag = 1;
    // At 5 ft the aircraft counts as still on the ground: the arming stays, though the thrust
    // flags are cleared. At 10 ft the arming ends and the vertical mode becomes 1.
    RA = 5.0;
    ActivateVnav();
    EXPECT_EQ(vnav_armed, 1);
    EXPECT_EQ(vnav_activate, 1);
    EXPECT_EQ(thrust_hold + throttle_unlocked + vnav_set_spd_flag, 0);
    RA = 10.0;
    ActivateVnav();
    EXPECT_EQ(vnav_armed, 0);
    EXPECT_EQ(vert_mode, 1);
}

// Normally the unit follows the Mach hold flag. During a level change it keeps its last value, so
// 1 survives a flag of 0 until flch is cleared.
TEST_F(ModeTest, LevelChangeKeepsTheSpeedWindowUnit) {
    flch = 1;
    speed_mode_select = 1;
    ap_mach_hold = 0.0;
    UpdateSpeedModeSelect();
    EXPECT_EQ(speed_mode_select, 1);
    flch = 0;
    UpdateSpeedModeSelect();
    EXPECT_EQ(speed_mode_select, 0);
}

// The takeoff climb rate goes to the autopilot only when it is a climb: a light aircraft with a low
// N1 reference works out a descent, which must not reach the autopilot right after lift-off.
TEST_F(ModeTest, TakeoffRateIsSentOnlyWhenItClimbs) {
    // n1_ref1 is the reference used; when it is 0 the rated N1 takes its place. More flap lowers
    // the rate: at the same N1 and weight, 18 degrees gives 2600 and 30 degrees gives 2400. An
    // empty key list means that nothing may be sent.
    struct Case {
        double n1_ref1, n1_rated, weight_lb, flaps;
        KeyList keys;
    } cases[] = {
        {97.0, 0.0, 80000.0, 18.0, {{kKeyApVerticalSpeedSet, 2600}}},  // 2646 before rounding
        {97.0, 0.0, 80000.0, 30.0, {{kKeyApVerticalSpeedSet, 2400}}},
        // The engine reference unset: the rated N1 of 0 gives -11,600 ft/min; 60 % gives -1,200.
        {0.0, 0.0, 80000.0, 18.0, {}},
        {0.0, 60.0, 80000.0, 30.0, {}},
        // A rate of exactly 0 is no climb either: 78.75 N - 2439 - 0.0312 W with N 40, W 22,788.46.
        {40.0, 0.0, 22788.46, 24.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N1 " << c.n1_ref1 << "/" << c.n1_rated << ", "
                                        << c.weight_lb << " lb, flaps " << c.flaps);
        trp_n1_ref1 = c.n1_ref1;
        trp_n1_ref = c.n1_rated;
        host.SetExpression("(A:TOTAL WEIGHT,pounds)", simhost::ExpressionValue{c.weight_lb, 0, ""});
        host.SetToken(tok::kFlapAngle, c.flaps);
        // The rate is worked out once per takeoff, so this flag must be cleared for each case to
        // be computed.
        to_vs_set = 0;
        Keys();
        SetToVS();
        EXPECT_EQ(Keys(), c.keys);
        EXPECT_EQ(to_vs_set, 1);  // tried once, whatever it sent
    }
    trp_n1_ref1 = 97.0;
    trp_n1_ref = 0.0;
}

// LNAV on a route leg from (0, 0) due east to (0, 2); the aircraft north of it.
class LnavTest : public ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        FlightPlan[0].ident = "AAA";
        FlightPlan[0].lat = 0.0;
        FlightPlan[0].lon = 0.0;
        FlightPlan[1].ident = "BBB";
        FlightPlan[1].lat = 0.0;
        FlightPlan[1].lon = 2.0;
        fpln_last = 1;
        // Index of the waypoint flown to, BBB. The active leg in ActWpt[0] has to describe the
        // same two points as the plan.
        stpos = 1;
        ActWpt[0].FrId = "AAA";
        ActWpt[0].fr_lat = ActWpt[0].fr_lon = 0.0;
        ActWpt[0].ToId = "BBB";
        ActWpt[0].to_lat = 0.0;
        ActWpt[0].to_lon = 2.0;
        // Without variation magnetic headings equal true courses, so the angles in the tests can
        // be compared directly.
        mag_var = 0.0;
        act_leg_crs = 90.0;
        // Heading hold starts engaged so that a test can tell whether LNAV took over at once or
        // left it flying.
        hdg_hold_mode = 1;
    }
    // The flight plan and active leg are globals. Emptying them here keeps later tests from
    // finding a route.
    void TearDown() override {
        fpln_last = -1;
        stpos = 999;
        ModeTest::TearDown();
    }
    // Puts the aircraft north of the leg and refreshes the bearing and distance to BBB that go
    // with the position. One nautical mile is a sixtieth of a degree of latitude: 5 nm north
    // becomes 0.0833 degrees.
    void Place(double north_nm, double east_deg, double heading) {
        lat = north_nm / 60.0;
        lon = east_deg;
        hdg = heading;
        double d = 0.0, c = 0.0;
        CalcDistCourse(lat, lon, 0.0, 2.0, d, c);
        act_wpt_brg = c;
        wpt_dist = d;
    }
};

TEST_F(LnavTest, FarOffTheBearingIsNotAnInterceptHeading) {
    Place(2.0, 0.5, 185.0);  // 95 degrees right of the bearing to BBB
    EngageLnav();
    EXPECT_EQ(lnav, 0);
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "NOT ON INTERCEPT HEADING");
    EXPECT_TRUE(Keys().empty());

    gnlu_scratchpad_msg = "";
    // With this set, the position and heading just refused are accepted and no message appears.
    ActLnavWoIntHdg = 1;
    EngageLnav();
    EXPECT_EQ(lnav, 1);
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "");
}

// At 2 nm from the leg LNAV takes over straight away. The leg then starts at the present position,
// named DIRECT, and still ends at BBB. Heading hold is cleared as a mode although its key event is
// sent to the simulator.
TEST_F(LnavTest, CloseToTheLegEngagesDirectly) {
    Place(2.0, 0.5, 100.0);
    EngageLnav();
    EXPECT_EQ(lnav, 1);
    EXPECT_EQ(lnav_init_mode, 0);
    EXPECT_EQ(hdg_hold_mode, 0);
    EXPECT_STREQ(ActWpt[0].FrId.c_str(), "DIRECT");
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, lat);
    EXPECT_STREQ(ActWpt[0].ToId.c_str(), "BBB");
    EXPECT_EQ(Keys(), (KeyList{{kKeyApHeadingHoldOn, 0}}));
}

// The aircraft is 5 nm off the leg, as in the arming test below, so it is the heading that decides
// between engaging directly and arming.
TEST_F(LnavTest, BetweenTheBearingAndTheCourseEngagesDirectly) {
    // Heading 91: the bearing to BBB (about 93) lies right of it, the leg course left.
    Place(5.0, 0.5, 91.0);
    EngageLnav();
    EXPECT_EQ(lnav, 1);
    EXPECT_EQ(lnav_init_mode, 0);
    EXPECT_STREQ(ActWpt[0].FrId.c_str(), "DIRECT");
}

TEST_F(LnavTest, FarOffOnAConvergingHeadingArmsAtAJoinPoint) {
    Place(5.0, 0.5, 135.0);
    EngageLnav();
    EXPECT_EQ(lnav, 1);
    EXPECT_EQ(lnav_init_mode, 1);
    EXPECT_EQ(hdg_hold_mode, 1);  // the heading mode keeps flying to the join point
    EXPECT_TRUE(Keys().empty());
    EXPECT_NEAR(lnav_join_trk_lat, 0.0, 0.01);
    // Heading 135 crosses the leg at 45 degrees, so the 5 nm south to the leg also takes 5 nm
    // east, or 5/60 of a degree at the equator. The distance flown is 5 times the root of 2, about
    // 7.07 nm.
    EXPECT_NEAR(lnav_join_trk_lon, 0.5 + 5.0 / 60.0, 0.01);
    EXPECT_NEAR(lnav_join_dist, 5.0 * std::sqrt(2.0), 0.1);
    EXPECT_DOUBLE_EQ(lnav_join_trk, 135.0);
    EXPECT_DOUBLE_EQ(lnav_init_lat, lat);
    EXPECT_STREQ(ActWpt[0].FrId.c_str(), "AAA");
    EXPECT_STREQ(ActWpt[0].ToId.c_str(), "BBB");

    // Pressed again with the simulator's autopilot engaged: LNAV off, and the heading hold that
    // flew to the join point goes off with it.
    host.SetToken(tok::kApMaster, 1.0);
    EngageLnav();
    EXPECT_EQ(hdg_hold_mode, 0);
    EXPECT_EQ(lnav, 0);
    EXPECT_EQ(lnav_init_mode, 0);
    EXPECT_EQ(Keys(), (KeyList{{kKeyApHeadingHoldOff, 0}}));
}

// LNAV engaged close to the leg flies it from the aircraft's position; engaged again later from
// far off, the leg starts at its FROM waypoint once more.
TEST_F(LnavTest, ALaterEngageFarOffTakesTheLegStartBack) {
    Place(2.0, 0.5, 100.0);
    EngageLnav();
    ASSERT_STREQ(ActWpt[0].FrId.c_str(), "DIRECT");
    // Cleared directly, because calling EngageLnav while LNAV is on would switch it off.
    lnav = 0;
    // Moves AAA in the plan away from the 0, 0 that set-up wrote to the active leg. The values
    // checked below can then only have been read afresh from the plan.
    FlightPlan[0].lat = 0.01;
    FlightPlan[0].lon = -0.02;
    Place(5.0, 0.6, 135.0);
    EngageLnav();
    EXPECT_EQ(lnav_init_mode, 1);
    EXPECT_STREQ(ActWpt[0].FrId.c_str(), "AAA");
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lat, 0.01);
    EXPECT_DOUBLE_EQ(ActWpt[0].fr_lon, -0.02);
}

// Without an active leg the press is ignored silently, unlike a bad intercept heading, which
// leaves a message.
TEST_F(LnavTest, NoActiveLegDoesNothing) {
    stpos = 999;
    Place(2.0, 0.5, 100.0);
    EngageLnav();
    EXPECT_EQ(lnav, 0);
    EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), "");
}

}  // namespace
}  // namespace zv_test
