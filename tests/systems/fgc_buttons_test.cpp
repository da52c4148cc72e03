// The flight-guidance panel's mode buttons, through the real mode commands.
#include <string>
#include <vector>

#include "fms/autothrottle.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/key_events.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "systems/electrical_power.h"
#include "systems/flight_guidance_buttons.h"
#include "systems/panel_pattern.h"
#include "systems/sound_scheduler.h"
#include "systems/systems_step.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

// The tests place simulator values in the fake host under these ids, through host.SetToken. An id
// that differs from the one the panel code reads would leave the value unseen and the test
// checking nothing.
constexpr uint32_t kAutopilotActiveToken = 103;
constexpr uint32_t kSelectedAirspeedToken = 116, kSelectedMachToken = 118;

// Each test writes the cockpit's shared global variables, calls a click handler or a gauge
// callback directly, then checks those globals and the key events the host recorded. Because the
// globals outlive a press, loops over cases generally start each round with ResetPowered, while
// tests of a sequence let the state of one press carry into the next on purpose.
class FgcButtonsTest : public NamedVariablesTest {
protected:
    // The flight guidance computer has its bus, as in flight.
    void SetUp() override {
        NamedVariablesTest::SetUp();
        // Set after the base set-up, so the bus is live whatever that set-up leaves in DC1. Tests
        // of a dead bus set it back to 0 themselves.
        DC1 = 1;
    }
    // The bus is restored after the reset, so a test that wants it dead must clear DC1 after this
    // call, not before. Tests that compare key events also call host.ClearKeyEvents for
    // themselves.
    void ResetPowered() {
        ResetAll();
        DC1 = 1;
    }
    // Only the events in `of`, in the order sent: the mode commands send events of their own.
    std::vector<uint32_t> Sent(std::initializer_list<uint32_t> of) const {
        // The outer loop walks the events, so the result follows the sending order and not the
        // order of `of`, and repeats are kept. With A, X, B, A sent and {B, A} asked for, the
        // result is A, B, A. An id listed twice in `of` would be counted twice.
        std::vector<uint32_t> ids;
        for (uint32_t id : SentKeys())
            for (uint32_t want : of)
                if (id == want) ids.push_back(id);
        return ids;
    }
    // Gives the value of the first event with this id that the module itself sent; later ones with
    // the same id are not looked at. The cast to a signed number lets a descent rate come back
    // negative. When there is no such event the test is marked failed but runs on with -1.
    int32_t ValueOf(uint32_t id) const {
        for (const auto& e : host.key_events())
            if (e.from_module && e.id == id) return static_cast<int32_t>(e.value);
        ADD_FAILURE() << "no key event " << id;
        return -1;
    }
};

// Outside lite mode, engaging needs the master switch on, the simulator's autopilot off and enough
// radio height: 500 engages and 400 does not. Lite mode ignores the switch and the height, and
// there a press with the autopilot on disengages it. A dead bus blocks engaging in both modes, yet
// the lite mode disengage still works.
TEST_F(FgcButtonsTest, AutopilotEngageGates) {
    enum Outcome { kNothing, kEngage, kDisengage };
    struct Case {
        int32_t lite, master_switch;
        double sim_ap, ra;
        int32_t dc1;  // the guidance computer's bus
        Outcome outcome;
    } cases[] = {
        {0, 1, 0.0, 500.0, 1, kEngage},  {0, 1, 1.0, 500.0, 1, kNothing},
        {0, 1, 0.0, 400.0, 1, kNothing}, {0, 0, 0.0, 500.0, 1, kNothing},
        {1, 0, 0.0, 0.0, 1, kEngage},    {1, 0, 1.0, 0.0, 1, kDisengage},
        {0, 1, 0.0, 500.0, 0, kNothing}, {1, 0, 0.0, 0.0, 0, kNothing},
        {1, 0, 1.0, 0.0, 0, kDisengage},
    };
    // Both handlers have the same signature, so one table of nine cases serves the two buttons,
    // eighteen presses in all.
    for (void (*button)(int32_t) : {click_nav1_button, click_nav2_button}) {
        for (const Case& c : cases) {
            ResetPowered();
            host.ClearKeyEvents();
            lite_mode = c.lite;
            ovhd_autopilot_master_switch = c.master_switch;
            ap_master = c.sim_ap;
            RA = c.ra;
            DC1 = c.dc1;
            // Both flags start at 1 so that a change shows in their sum: 2 means the press left
            // them alone, 0 that it dropped both. Where the press should engage they start at 0
            // instead, to show which of the two the button set.
            ap1 = ap2 = 1;
            if (c.outcome == kEngage) ap1 = ap2 = 0;
            sound_effect_request = 0;
            button(0);
            const bool nav1 = button == click_nav1_button;
            SCOPED_TRACE(testing::Message()
                         << (nav1 ? "NAV1 " : "NAV2 ") << c.lite << " " << c.master_switch << " "
                         << c.sim_ap << " " << c.ra << " " << c.dc1);
            // The click is heard even when the press is refused. The request was cleared just
            // before the press, so the value found here must come from it.
            EXPECT_EQ(sound_effect_request, SND_FGC_BUTTON);
            switch (c.outcome) {
                case kNothing:
                    EXPECT_TRUE(SentKeys().empty());
                    EXPECT_EQ(ap1 + ap2, 2);
                    break;
                case kEngage:
                    // This one is an ASSERT because calling front() on an empty vector is
                    // undefined. It ends the whole test, not just this case. Only the first event
                    // is compared, as engaging sends more after it.
                    ASSERT_FALSE(SentKeys().empty());
                    EXPECT_EQ(SentKeys().front(), kKeyApMaster);
                    EXPECT_EQ(nav1 ? ap1 : ap2, 1);
                    EXPECT_EQ(nav1 ? ap2 : ap1, 0);
                    break;
                case kDisengage:
                    // Here the full list is compared, so an extra event or a different order fails
                    // as well.
                    EXPECT_EQ(SentKeys(),
                              (std::vector<uint32_t>{kKeyApMasterToggle, kKeyApHeadingHoldOff,
                                                     kKeyApAltitudeHoldOff}));
                    EXPECT_EQ(ap1 + ap2, 0);
                    break;
            }
        }
    }
}

// With no mode chosen beforehand, engaging has to give the autopilot something to fly, so vertical
// speed hold and heading hold both come on. The radio height of 1000 keeps the height gate out of
// the question.
TEST_F(FgcButtonsTest, EngagingWithoutLiteModeHoldsTheAttitudeModes) {
    ovhd_autopilot_master_switch = 1;
    RA = 1000.0;
    click_nav1_button(0);
    EXPECT_EQ(vs_hold_mode, 1);
    EXPECT_EQ(hdg_hold_mode, 1);

    // With VNAV engaged autopilot 1 asks VNAV to activate and leaves the pitch modes.
    ResetPowered();
    ovhd_autopilot_master_switch = 1;
    RA = 1000.0;
    vnav = 1;
    // With LNAV on too, both axes already have a mode, so neither of the two basic holds is
    // expected below.
    lnav = 1;
    click_nav1_button(0);
    EXPECT_EQ(vnav_activate, 1);
    EXPECT_EQ(vs_hold_mode, 0);
    EXPECT_EQ(hdg_hold_mode, 0);
}

// The computer losing its bus with the autopilot off: LNAV or VNAV engaged on the flight
// director alone drop with every mode; with neither, the lateral modes are left as they were.
TEST_F(FgcButtonsTest, TheDarkComputerDropsLnavAndVnavFlownOnTheDirector) {
    const struct {
        int32_t lnav, vnav;
        bool dropped;
    } cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lnav << " " << c.vnav);
        ResetPowered();
        // Must follow ResetPowered, which has just put the bus back on.
        DC1 = 0;
        lnav = c.lnav;
        vnav = c.vnav;
        // Heading select stands in for the remaining modes. It goes to 0 when LNAV or VNAV was on,
        // and stays at 1 in the last case, where neither was.
        hdg_sel_mode = 1;
        DropGuidanceWithoutPower();
        EXPECT_EQ(lnav, 0);
        EXPECT_EQ(vnav, 0);
        EXPECT_EQ(hdg_sel_mode, c.dropped ? 0 : 1);
    }
}

// The systems step drops the autopilot of a dark computer once a second (phase 0), and only
// once the cockpit has started: a flight loading with its autopilot on keeps it till then.
TEST_F(FgcButtonsTest, TheAutopilotDropsOnPhaseZeroAfterStartUp) {
    DC1 = 0;
    host.SetToken(kAutopilotActiveToken, 1.0);
    // Each of the first two rows fails one condition: phase 0 before start-up, then phase 5 after
    // it. Only the third meets both and sends the toggle. The dead bus and the simulator's active
    // autopilot are set once above and hold for all three rows.
    const struct { int32_t started, phase, toggles; } cases[] = {{0, 0, 0}, {1, 5, 0}, {1, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.started << " " << c.phase);
        host.ClearKeyEvents();
        startup_done = c.started;
        Frame(c.phase);
        EXPECT_EQ(CountKeys(kKeyApMasterToggle), c.toggles);
    }
    // The loop leaves this global at 1, so it is put back by hand to keep the started state from
    // reaching whatever runs next.
    startup_done = 0;
}

// With the setting on, HDG engaging heading select first brings the bug to the aircraft's
// heading; switching it off, or with the setting off, the bug stays where the pilot put it.
TEST_F(FgcButtonsTest, HdgButtonBringsTheBugToTheHeadingOnlyWhenEngagingWithTheSetting) {
    // The aircraft heads 123 and the bug stands at 200. Only the first row, with the setting on
    // and the mode off, moves the bug to 123; the other two each miss one of those conditions and
    // keep 200.
    const struct {
        int32_t setting, sel_mode;
        double bug_after;
    } cases[] = {{1, 0, 123.0}, {1, 1, 200.0}, {0, 0, 200.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setting << " " << c.sel_mode);
        ResetPowered();
        host.ClearKeyEvents();
        SetHdgBugToAcHdgOnButtonPress = c.setting;
        hdg_sel_mode = c.sel_mode;
        hdg = 123.0;
        hdg_window_val = 200.0;
        click_hdg_button(0);
        EXPECT_EQ(hdg_sel_mode, 1 - c.sel_mode);
        EXPECT_DOUBLE_EQ(hdg_window_val, c.bug_after);
        // Engaging sends the bug to the simulator even when the window did not change, as in the
        // last row with 200. The event value is a whole number, and both headings are too, so the
        // comparison is exact.
        if (c.sel_mode == 0) EXPECT_EQ(ValueOf(kKeyHeadingBugSet), c.bug_after);
    }
    SetHdgBugToAcHdgOnButtonPress = 0;
}

TEST_F(FgcButtonsTest, ArmingTheApproachWithOneAutopilotEngagesBoth) {
    // Either autopilot alone brings in the other and arms the autoland. With neither engaged, or
    // in lite mode, the approach still arms but the autopilots stay as they were.
    struct Case {
        int32_t ap1, ap2, lite;
        int32_t both, autoland;
    } cases[] = {{1, 0, 0, 1, 1}, {0, 1, 0, 1, 1}, {0, 0, 0, 0, 0}, {1, 0, 1, 0, 0}};
    for (const Case& c : cases) {
        ResetPowered();
        host.ClearKeyEvents();
        ap1 = c.ap1;
        ap2 = c.ap2;
        lite_mode = c.lite;
        // Starts at 1 so that its clearing can be seen when the second autopilot joins.
        autoland_spoiler_flag = 1;
        click_app_button(0);
        SCOPED_TRACE(testing::Message() << c.ap1 << c.ap2 << c.lite);
        EXPECT_EQ(app_mode, 1);
        EXPECT_EQ(autoland_mode, c.autoland);
        if (c.both == 1) {
            EXPECT_EQ(ap1 + ap2, 2);
            EXPECT_EQ(autoland_spoiler_flag, 0);
        } else {
            EXPECT_EQ(ap1, c.ap1);
            EXPECT_EQ(ap2, c.ap2);
        }
        // Whatever the row, the approach hold is switched on exactly once; other events sent along
        // the way are filtered out.
        EXPECT_EQ(Sent({kKeyApApproachHoldOn}).size(), 1u);
    }
}

// One continuous sequence with no reset: each press begins from the modes the previous one left.
TEST_F(FgcButtonsTest, ApproachAndVorLocReplaceEachOtherAndTheCoupling) {
    zvgp_mode = 1;
    vert_mode = 3;
    click_vorloc_button(0);
    EXPECT_EQ(vorloc_mode, 1);
    EXPECT_EQ(zvgp_mode, 0);
    // Sent keeps the sending order, so this also checks that the old modes are switched off before
    // the localizer hold comes on.
    EXPECT_EQ(Sent({kKeyZvgpOff, kKeyApApproachOff, kKeyApLocalizerHoldOn}),
              (std::vector<uint32_t>{kKeyZvgpOff, kKeyApApproachOff, kKeyApLocalizerHoldOn}));
    click_app_button(0);
    EXPECT_EQ(app_mode, 1);
    EXPECT_EQ(vorloc_mode, 0);
    // Sets by hand the captures that would happen in flight between arming the approach and
    // pressing again.
    gs_capture = LocCap = 1;
    click_app_button(0);  // off
    EXPECT_EQ(app_mode, 0);
    EXPECT_EQ(gs_capture + LocCap, 0);
    EXPECT_EQ(vert_mode, kVertSpeed);  // the glideslope's pitch handed to VS
}

// APP again on the glideslope: the approach goes, and with it the flare and the autoland it
// armed; the pitch it flew is held on VS at the present rate, down to the window only.
TEST_F(FgcButtonsTest, ApproachPressedAgainOnTheGlideslopeLeavesAVerticalModeThatHolds) {
    // The aircraft is at 1500 and descending at 770. A window at 1000 lies ahead, so the descent
    // continues at -770 with 1000 as its target. A window at 2000 lies behind it, so the rate
    // becomes 0 and no altitude is sent. With the glideslope only armed, no pitch mode was flying
    // and none takes over.
    struct Case {
        const char* what;
        int32_t glideslope;
        double window;
        int32_t vs_hold;
        std::vector<std::pair<uint32_t, int32_t>> sent;
    } cases[] = {
        {"on the glideslope, the window below",
         1,
         1000.0,
         1,
         {{kKeyApAltitudeHoldOn, 0}, {kKeyApAltitudeSet, 1000}, {kKeyApVerticalSpeedSet, -770}}},
        {"on the glideslope, the window above",
         1,
         2000.0,
         1,
         {{kKeyApAltitudeHoldOn, 0}, {kKeyApVerticalSpeedSet, 0}}},
        {"the glideslope armed only", 0, 1000.0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetPowered();
        host.ClearKeyEvents();
        ap1 = ap2 = 1;
        ap_master = 1.0;
        app_mode = LocCap = 1;
        gs_capture = c.glideslope;
        // Keeps the starting state consistent: the approach owns the pitch only once the
        // glideslope is captured.
        vert_mode = c.glideslope == 1 ? kVertApproach : kVertNone;
        autoland_mode = kAutolandApproach;
        alt = 1500.0;
        VS = -770.0;
        alt_window_val = c.window;
        click_app_button(0);
        EXPECT_EQ(app_mode + gs_capture + LocCap, 0);
        EXPECT_EQ(autoland_mode, kAutolandOff);
        EXPECT_EQ(vs_hold_mode, c.vs_hold);
        EXPECT_EQ(vert_mode, c.vs_hold == 1 ? kVertSpeed : kVertNone);
        // Sent gives ids alone, so the events are gathered here with their values. The order
        // counts too, and the signed cast is what lets -770 compare equal.
        std::vector<std::pair<uint32_t, int32_t>> sent;
        for (const auto& e : host.key_events()) {
            if (e.from_module && (e.id == kKeyApAltitudeHoldOn || e.id == kKeyApAltitudeSet ||
                                  e.id == kKeyApVerticalSpeedSet)) {
                sent.emplace_back(e.id, static_cast<int32_t>(e.value));
            }
        }
        EXPECT_EQ(sent, c.sent);
        // The simulator's approach hold is released once in every case, including the one that
        // engages no vertical mode.
        EXPECT_EQ(CountKeys(kKeyApApproachOff), 1);
    }
}

// TOGA on the approach: the thrust hold it engages is the crew's (the avionics update hands it
// to no pitch mode), and the glideslope and the autoland end as they do for the disconnect bar.
TEST_F(FgcButtonsTest, TogaOnTheApproachHoldsItsThrustAndEndsTheGlideslopeAndAutoland) {
    autothrottle_active = 1.0;
    RA = 1000.0;
    // Speed hold is on beforehand to show that the thrust hold replaces it.
    spd_hold_mode = 1;
    ap1 = ap2 = 1;
    app_mode = LocCap = gs_capture = 1;
    vert_mode = kVertApproach;
    autoland_mode = kAutolandApproach;
    click_toga_button(0);
    EXPECT_EQ(thrust_hold, 1);
    EXPECT_EQ(toga_thrust_hold, 1);
    EXPECT_EQ(spd_hold_mode, 0);
    EXPECT_EQ(app_mode + gs_capture + LocCap, 0);
    EXPECT_EQ(autoland_mode, kAutolandOff);
    EXPECT_EQ(vert_mode, kVertNone);
    EXPECT_EQ(CountKeys(kKeyApApproachOff), 1);
    EXPECT_EQ(ap1 + ap2, 2);  // the autopilot flies on: the crew climbs on VS or by hand

    // The SPD button's thrust hold, with no pitch mode to hold the speed, is no TOGA's.
    ResetPowered();
    autothrottle_active = 1.0;
    click_spd_button(0);
    EXPECT_EQ(thrust_hold, 1);
    // Both buttons leave thrust_hold at 1; this second flag is what tells a TOGA thrust hold from
    // the other kind.
    EXPECT_EQ(toga_thrust_hold, 0);
}

// Airspeeds from 140 to 350 engage, while 139 and 351 are refused. The target sent is a whole
// number capped at 300, so 350 gives 300. With Mach hold on it is the Mach number in hundredths,
// capped at 87: 0.86 gives 86 and 0.91 gives 87. Refused rows carry zeros for the key and target,
// which the loop never reads.
TEST_F(FgcButtonsTest, LevelChangeSpeedGateAndTargets) {
    struct Case {
        double ias, mach;
        int32_t mach_hold;
        bool engages;
        uint32_t target_key;
        int32_t target;
    } cases[] = {
        {139.0, 0.3, 0, false, 0, 0},
        {140.0, 0.3, 0, true, kKeyApAirspeedSet, 140},
        {300.5, 0.6, 0, true, kKeyApAirspeedSet, 300},
        {350.0, 0.7, 0, true, kKeyApAirspeedSet, 300},
        {351.0, 0.7, 0, false, 0, 0},
        {280.0, 0.86, 1, true, kKeyApMachSet, 86},
        {280.0, 0.91, 1, true, kKeyApMachSet, 87},
    };
    for (const Case& c : cases) {
        ResetPowered();
        host.ClearKeyEvents();
        SCOPED_TRACE(testing::Message() << c.ias << " " << c.mach);
        autothrottle_active = 1.0;
        ias = c.ias;
        plane_mach = c.mach;
        ap_mach_hold = c.mach_hold;
        alt = 10000.0;
        APALT = 20000.0;
        // A window 10000 ft above the aircraft leaves the speed as the only thing that can refuse
        // the level change here.
        alt_window_val = 20000.0;
        // Altitude hold and autoland start on, so that engaging can be seen to clear them and a
        // refusal to leave altitude hold alone.
        alt_hold_mode = 1;
        autoland_mode = 1;
        click_lvlch_button(0);
        // The knob sound is expected for a refused press as well.
        EXPECT_EQ(sound_effect_request, SND_KNOB);
        EXPECT_EQ(flch, c.engages ? 1 : 0);
        if (!c.engages) {
            EXPECT_TRUE(SentKeys().empty());
            EXPECT_EQ(alt_hold_mode, 1);
            continue;
        }
        EXPECT_EQ(ValueOf(c.target_key), c.target);
        EXPECT_EQ(ValueOf(kKeyApAltitudeSet), 20000);
        EXPECT_EQ(ValueOf(kKeyApVerticalSpeedSet), 0);
        EXPECT_EQ(alt_hold_mode + autoland_mode + vs_hold_mode, 0);
        EXPECT_EQ(spd_hold_cycle, 21);
        // The airspeed hold has to be released before any other event goes out, the new targets
        // included.
        EXPECT_EQ(SentKeys().front(), kKeyApAirspeedHoldOff);
    }
}

// The level change goes to the altitude window, more than 400 ft away; the simulator's selected
// altitude is the one it holds now (in ALT hold, where the aircraft is), not the window's.
TEST_F(FgcButtonsTest, LevelChangeNeedsAnAltitudeToGoTo) {
    // At 10000 ft, a window of 10400 is exactly 400 away and not enough, while 9500 engages
    // because the distance counts downwards too. In the second row the simulator's 20000 would
    // pass the test if it were used, and in the last two its 10000 would fail it, so the rows
    // prove that only the window decides.
    const struct {
        double window, simulator;
        bool engages;
    } cases[] = {{10400.0, 10400.0, false},
                 {10400.0, 20000.0, false},
                 {13000.0, 10000.0, true},
                 {9500.0, 10000.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "window " << c.window << " simulator " << c.simulator);
        ResetPowered();
        host.ClearKeyEvents();
        autothrottle_active = 1.0;
        ias = 250.0;
        alt = 10000.0;
        alt_window_val = c.window;
        APALT = c.simulator;
        click_lvlch_button(0);
        EXPECT_EQ(flch, c.engages ? 1 : 0);
        EXPECT_EQ(SentKeys().empty(), !c.engages);
    }
}

TEST_F(FgcButtonsTest, SecondLevelChangeClickHandsOverToVerticalSpeed) {
    // The level change is set directly and not by a first click, so the speed and altitude gates
    // play no part here.
    flch = 1;
    click_lvlch_button(0);
    EXPECT_EQ(flch, 0);
    EXPECT_EQ(vs_hold_mode, 1);
    EXPECT_EQ(sound_effect_request, SND_KNOB);
}

// The argument separates a cockpit press from a call by other code: both toggle the thrust hold,
// but only 0 asks for the sound. The calls share their state, so the first switches the hold on
// and the second off.
TEST_F(FgcButtonsTest, SpeedButtonSoundsOnlyForAPress) {
    autothrottle_active = 1.0;
    click_spd_button(1);
    EXPECT_EQ(thrust_hold, 1);
    EXPECT_EQ(sound_effect_request, 0);
    click_spd_button(0);
    EXPECT_EQ(thrust_hold, 0);
    EXPECT_EQ(sound_effect_request, SND_FGC_BUTTON);
}

TEST_F(FgcButtonsTest, SpeedButtonLowWithoutAutopilotDropsThePitchMode) {
    autothrottle_active = 1.0;
    vert_mode = 1;
    RA = 300.0;
    click_spd_button(0);
    EXPECT_EQ(vert_mode, 0);
    EXPECT_EQ(thrust_hold, 1);  // no pitch mode left: the autothrottle holds thrust
}

// VNAV engaged, the button lets go of it unless lite mode has no leg to fly to.
TEST_F(FgcButtonsTest, VnavButtonDisengagesSaveInLiteModeWithNoActiveLeg) {
    // The first two rows each lack one half of the exception, an absent leg or lite mode, and VNAV
    // lets go. Only with both together does it stay on.
    const struct {
        int32_t lite, stpos, vnav_after;
    } cases[] = {{1, 2, 0}, {0, kNoActiveLeg, 0}, {1, kNoActiveLeg, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lite " << c.lite << " stpos " << c.stpos);
        lite_mode = c.lite;
        stpos = c.stpos;
        vnav = 1;
        click_vnav_button(0);
        EXPECT_EQ(vnav, c.vnav_after);
        EXPECT_EQ(sound_effect_request, SND_FGC_BUTTON);
    }
}

// The refusal comes before the sound, unlike the autopilot buttons, which click even when they
// refuse.
TEST_F(FgcButtonsTest, VerticalSpeedInLiteModeIsSilent) {
    lite_mode = 1;
    click_vs_button(0);
    EXPECT_EQ(vs_hold_mode, 0);
    EXPECT_EQ(sound_effect_request, 0);
    EXPECT_TRUE(SentKeys().empty());
}

TEST_F(FgcButtonsTest, AltitudeButtonLeavesTheRadioModes) {
    vorloc_mode = 1;
    click_alt_button(0);
    EXPECT_EQ(Sent({kKeyApVorLocOff, kKeyApApproachOff}),
              (std::vector<uint32_t>{kKeyApVorLocOff, kKeyApApproachOff}));
    EXPECT_EQ(vorloc_mode, 0);
    EXPECT_EQ(alt_hold_mode, 1);
    // From the approach mode only the simulator's approach hold goes off.
    ResetPowered();
    // Without this, the events of the first press would be counted in the second comparison.
    host.ClearKeyEvents();
    app_mode = 1;
    click_alt_button(0);
    // The VOR/LOC key stays in the filter so that its absence is checked too.
    EXPECT_EQ(Sent({kKeyApVorLocOff, kKeyApApproachOff}),
              (std::vector<uint32_t>{kKeyApApproachOff}));
    EXPECT_EQ(app_mode, 0);
}

TEST_F(FgcButtonsTest, DisconnectBarDropsTheAutopilotsAndHoldsForThreeSeconds) {
    // The bar sends a toggle, which disconnects only if the simulator's autopilot is on, so the
    // host has to report it as on.
    host.SetToken(kAutopilotActiveToken, 1.0);
    ap1 = ap2 = LocCap = autoland_mode = 1;
    click_apdisc_bar(0);
    EXPECT_EQ(CountKeys(kKeyApMasterToggle), 1);
    EXPECT_EQ(ap1 + ap2 + LocCap + autoland_mode, 0);
    EXPECT_EQ(apdisc_bar, 1);
    EXPECT_EQ(apdisc_bar_secs, 3);
    // The bar's position is also written to its named variable during the click itself, with no
    // frame run in between.
    EXPECT_EQ(host.Named("apdisc_bar"), 1.0);
    EXPECT_EQ(sound_effect_request, SND_KNOB);
}

// A click can also arrive as a named variable set to 1. The dispatcher runs the handler and then
// the variable must read 0, or the same click would be carried out again on the next pass.
TEST_F(FgcButtonsTest, DisconnectBarRequestIsDispatched) {
    host.SetNamed("apdisc_bar_clicked", 1.0);
    global_flash_ctr = 0;
    DispatchClickRequests();
    EXPECT_EQ(apdisc_bar, 1);
    EXPECT_EQ(host.Named("apdisc_bar_clicked"), 0.0);
}

TEST_F(FgcButtonsTest, DirectorAndAutothrottleSwitchesOnlySendTheirKeys) {
    click_fd_switch(0);
    click_at_arm_button(0);
    // The full list is compared, so neither switch may send anything beyond its own toggle.
    EXPECT_EQ(SentKeys(),
              (std::vector<uint32_t>{kKeyFlightDirectorToggle, kKeyAutothrottleArmToggle}));
    EXPECT_EQ(sound_effect_request, SND_RADIO_BUTTON);
}

TEST_F(FgcButtonsTest, LevelChangeLampKeepsTheTargetOnTheSpeedBug) {
    flch = 1;
    host.SetToken(kSelectedAirspeedToken, 250.0);
    host.SetToken(kSelectedMachToken, 0.74);
    global_flash_ctr = 3;
    // The callback is given no gauge here: keeping the speed target does not depend on having an
    // image to draw.
    LvlchButtonGaugeCallback(nullptr, kServiceBeforeUpdate, 0);
    EXPECT_EQ(target_ias, 250.0);
    // The selector decides which bug follows the simulator: airspeed at first, Mach once it is 1.
    speed_mode_select = 1;
    LvlchButtonGaugeCallback(nullptr, kServiceBeforeUpdate, 0);
    EXPECT_EQ(target_mach, 0.74);

    // Without a level change the bugs are the simulator's own business.
    ResetPowered();
    LvlchButtonGaugeCallback(nullptr, kServiceBeforeUpdate, 0);
    EXPECT_NE(target_ias, 250.0);
}

}  // namespace
}  // namespace zvtest

namespace zvtest {
namespace {

// Adds nothing to the fixture but a suite name of its own. These tests reach the handlers through
// the gauges' element lists, mouse rectangles and callbacks, so they check the wiring as well as
// the effect.
class FgcButtonGaugesTest : public FgcButtonsTest {};

// False means either a hidden image or no element at that position. A test that must tell the two
// apart has to look at the element itself.
bool Shown(GaugeHeader& gauge, int n) {
    ElementHeader* e = GetNthElement(panel::Head(&gauge), n);
    return e && (e->image_flags & kImageHidden) == 0;
}

TEST_F(FgcButtonGaugesTest, EachButtonTakesALeftClickOverItsWholeFace) {
    struct Case {
        const char* gauge;
        ElementHeader** elements;
        MouseRect* rects;
        int32_t width, height;
        uint32_t face;
        // Runs after the reset, to supply what the button needs to act. The autopilot buttons
        // choose lite mode, which spares them the master switch and the radio height.
        void (*setup)();
        // Recognises the effect of the right handler from the globals or the events sent. These
        // lambdas and those of setup capture nothing, as they must to become plain function
        // pointers.
        bool (*acted)(const std::vector<uint32_t>& sent);
    } cases[] = {
        {"HDG_BUTTON", HDG_BUTTON_element_list, HDG_BUTTON_mouse_rects, 69, 46, 4416, [] {},
         [](const auto&) { return hdg_sel_mode == 1; }},
        {"NAV1_BUTTON", NAV1_BUTTON_element_list, NAV1_BUTTON_mouse_rects, 69, 46, 4416,
         [] { lite_mode = 1; }, [](const auto&) { return ap1 == 1 && ap2 == 0; }},
        {"NAV2_BUTTON", NAV2_BUTTON_element_list, NAV2_BUTTON_mouse_rects, 69, 46, 4416,
         [] { lite_mode = 1; }, [](const auto&) { return ap2 == 1 && ap1 == 0; }},
        {"NAV3_BUTTON", NAV3_BUTTON_element_list, NAV3_BUTTON_mouse_rects, 69, 46, 4416,
         [] { lite_mode = 1; }, [](const auto&) { return ap2 == 1 && ap1 == 0; }},
        {"VS_BUTTON", VS_BUTTON_element_list, VS_BUTTON_mouse_rects, 69, 46, 4416, [] {},
         [](const auto&) { return vs_hold_mode == 1; }},
        // Called with 0, the speed and TOGA buttons ask for their sound.
        {"SPD_BUTTON", SPD_BUTTON_element_list, SPD_BUTTON_mouse_rects, 69, 46, 4416, [] {},
         [](const auto&) { return sound_effect_request == SND_FGC_BUTTON; }},
        {"TOGA_BUTTON", TOGA_BUTTON_element_list, TOGA_BUTTON_mouse_rects, 69, 46, 1410, [] {},
         [](const auto&) { return sound_effect_request == SND_FGC_BUTTON; }},
        {"LVLCH_BUTTON", LVLCH_BUTTON_element_list, LVLCH_BUTTON_mouse_rects, 69, 46, 4416, [] {},
         [](const auto&) { return sound_effect_request == SND_KNOB; }},
        {"APP_BUTTON", APP_BUTTON_element_list, APP_BUTTON_mouse_rects, 69, 46, 4416, [] {},
         [](const auto&) { return app_mode == 1; }},
        {"ALT_BUTTON", ALT_BUTTON_element_list, ALT_BUTTON_mouse_rects, 69, 46, 4416, [] {},
         [](const auto&) { return alt_hold_mode == 1; }},
        {"LNAV_BUTTON", LNAV_BUTTON_element_list, LNAV_BUTTON_mouse_rects, 69, 46, 4416, [] {},
         [](const auto&) { return sound_effect_request == SND_FGC_BUTTON; }},
        {"VNAV_BUTTON", VNAV_BUTTON_element_list, VNAV_BUTTON_mouse_rects, 69, 46, 4416, [] {},
         [](const auto&) { return sound_effect_request == SND_FGC_BUTTON; }},
        {"ZVGP_BUTTON", ZVGP_BUTTON_element_list, ZVGP_BUTTON_mouse_rects, 69, 46, 4416, [] {},
         [](const auto&) { return zvgp_mode == 1; }},
        {"VORLOC_BUTTON", VORLOC_BUTTON_element_list, VORLOC_BUTTON_mouse_rects, 69, 46, 4416,
         [] {}, [](const auto&) { return vorloc_mode == 1; }},
        {"AT_ARM", AT_ARM_element_list, AT_ARM_mouse_rects, 27, 31, 4448, [] {},
         [](const auto& sent) { return sent == std::vector<uint32_t>{kKeyAutothrottleArmToggle}; }},
        {"FD_SWITCH", FD_SWITCH_element_list, FD_SWITCH_mouse_rects, 30, 42, 4704, [] {},
         [](const auto& sent) { return sent == std::vector<uint32_t>{kKeyFlightDirectorToggle}; }},
        {"AP_BAR", AP_BAR_element_list, AP_BAR_mouse_rects, 214, 76, 4672, [] {},
         [](const auto&) { return apdisc_bar == 1; }},
    };
    for (const Case& c : cases) {
        ResetPowered();
        host.ClearKeyEvents();
        SCOPED_TRACE(c.gauge);
        EXPECT_EQ(c.elements[0]->resource_id, c.face);
        // The first rectangle is the parent spanning the gauge and the second the child that takes
        // the click. Both must start at 0, 0 and have the full size, or part of the face would not
        // respond.
        const MouseRect& parent = c.rects[0];
        const MouseRect& child = c.rects[1];
        EXPECT_EQ(parent.kind, kMouseRectParent);
        EXPECT_EQ(child.kind, kMouseRectChild);
        EXPECT_EQ(std::vector<int32_t>({parent.x, parent.y, parent.width, parent.height}),
                  std::vector<int32_t>({0, 0, c.width, c.height}));
        EXPECT_EQ(std::vector<int32_t>({child.x, child.y, child.width, child.height}),
                  std::vector<int32_t>({0, 0, c.width, c.height}));
        EXPECT_EQ(child.accepted_flags, kMouseLeftSingle);
        EXPECT_EQ(child.cursor, kCursorHand);
        c.setup();
        PixPoint point{c.width / 2, c.height / 2};
        // Calling through the table's own pointer is what catches a gauge wired to another
        // button's handler. The point is the middle of the face, 34, 23 for a button of 69 by 46.
        EXPECT_EQ(child.mouse_function(&point, kMouseLeftSingle), 0);
        EXPECT_TRUE(c.acted(SentKeys()));
    }
}

TEST_F(FgcButtonGaugesTest, LampsAndLeversShowTheirSecondImage) {
    hdg_sel_mode = 1;
    // The mode alone changes no picture; the callback turns it into the hidden flag of element 1,
    // so it has to run before each check.
    HdgButtonGaugeCallback(&HDG_BUTTON_gauge, kServiceBeforeUpdate, 0);
    EXPECT_TRUE(Shown(HDG_BUTTON_gauge, 1));
    EXPECT_EQ(GetNthElement(panel::Head(&HDG_BUTTON_gauge), 1)->resource_id, 4432u);
    hdg_sel_mode = 0;
    HdgButtonGaugeCallback(&HDG_BUTTON_gauge, kServiceBeforeUpdate, 0);
    EXPECT_FALSE(Shown(HDG_BUTTON_gauge, 1));
    // The autopilot buttons light with their own autopilot engaged.
    for (int32_t engaged : {1, 0}) {
        ap1 = ap2 = engaged;
        global_flash_ctr = 0;
        Nav1ButtonGaugeCallback(&NAV1_BUTTON_gauge, kServiceBeforeUpdate, 0);
        Nav2ButtonGaugeCallback(&NAV2_BUTTON_gauge, kServiceBeforeUpdate, 0);
        EXPECT_EQ(Shown(NAV1_BUTTON_gauge, 1), engaged == 1);
        EXPECT_EQ(Shown(NAV2_BUTTON_gauge, 1), engaged == 1);
    }

    // The pulled bar hangs lower than the bar at rest, the raised lever higher.
    EXPECT_EQ(GetNthElement(panel::Head(&AP_BAR_gauge), 1)->position.y, 10);
    EXPECT_EQ(GetNthElement(panel::Head(&AT_ARM_gauge), 1)->position.y, -5);
    apdisc_bar = 1;
    global_flash_ctr = 0;
    ApBarGaugeCallback(&AP_BAR_gauge, kServiceBeforeUpdate, 0);
    EXPECT_TRUE(Shown(AP_BAR_gauge, 1));
    // TOGA is never lit: it has no second image.
    EXPECT_EQ(GetNthElement(panel::Head(&TOGA_BUTTON_gauge), 1), nullptr);
}

TEST_F(FgcButtonGaugesTest, LevelChangeButtonFindsTheRootFolderOnConnect) {
    LvlchButtonGaugeCallback(&LVLCH_BUTTON_gauge, kServiceConnect, 0);
    EXPECT_STRNE(sim_root_folder, "");
    // A folder already set must survive a second connect, so a known value is put in and expected
    // back unchanged.
    CopyString("C:\\Sim", sim_root_folder);
    LvlchButtonGaugeCallback(&LVLCH_BUTTON_gauge, kServiceConnect, 0);
    EXPECT_STREQ(sim_root_folder, "C:\\Sim");
}

}  // namespace
}  // namespace zvtest
