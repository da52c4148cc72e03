// The rules every 2D panel follows, on a small panel of the test's own, and the warning-panel,
// glareshield and gear gauges where a scenario cannot reach their inputs (autoland state, exact
// frame phases).
#include <cmath>
#include <limits>
#include <vector>

#include "frame/gauge_declarations.h"
#include "frame/key_events.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "systems/annunciators.h"
#include "systems/cockpit_sync.h"
#include "systems/cockpit_timers.h"
#include "systems/electrical_power.h"
#include "systems/panel_pattern.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

// A fixture panel: background, a toggle (element 1), a three-position switch resting at 0
// (elements 2 for 1 and 3 for 2), a lamp with a state (4) and a legend without one (5).
GaugeHeader fixture_gauge = {};
// The place in this array is the element number the tests use, one less than the first argument:
// Background(1) is element 0 and Lamp(6, 30, 0) is element 5.
constexpr panel::ElementSpec kFixtureSpecs[] = {
    panel::Background(1),         panel::SwitchImage(2, 0, 0), panel::SwitchImage(3, 10, 0),
    panel::SwitchImage(4, 10, 0), panel::Lamp(5, 20, 0),       panel::Lamp(6, 30, 0),
};
panel::ElementChain fixture_chain(&fixture_gauge, kFixtureSpecs);
// Points into fixture_chain, which lives as long as the program, so the tests all work on the same
// elements.
ElementHeader* const kFixtureHead = &fixture_chain.elements[0].header;

// An index past the chain also counts as not shown, so a false result does not prove that the
// element exists.
bool Shown(ElementHeader* head, int n) {
    ElementHeader* e = GetNthElement(head, n);
    return e && (e->image_flags & kImageHidden) == 0;
}
// Lists the visible elements in ascending order, up to the first index for which GetNthElement
// gives null. The background is element 0, so a panel with every lamp dark gives {0}, and expected
// lists must be written in ascending order.
std::vector<int> ShownElements(ElementHeader* head) {
    std::vector<int> shown;
    for (int n = 0; ElementHeader* e = GetNthElement(head, n); ++n)
        if ((e->image_flags & kImageHidden) == 0) shown.push_back(n);
    return shown;
}
ElementHeader* HeadOf(GaugeHeader& gauge) { return panel::Head(&gauge); }

class PanelPatternTest : public SystemsTest {};

TEST_F(PanelPatternTest, IconsStartHiddenAndAResetHidesThemAgain) {
    EXPECT_EQ(ShownElements(kFixtureHead), std::vector<int>{0});
    // Images have to be visible before the reset, or the second check would pass without the reset
    // doing anything.
    panel::SetRange(kFixtureHead, 1, 5, true);
    panel::ResetPanelElements();
    EXPECT_EQ(ShownElements(kFixtureHead), std::vector<int>{0});
}

// The chain has six elements, 0 to 5, so 6 is the first index past its end. A negative index and a
// null head must be ignored in the same way.
TEST_F(PanelPatternTest, AnIndexPastTheChainChangesNothing) {
    panel::Show(kFixtureHead, 6);
    panel::Show(kFixtureHead, 1000);
    panel::Hide(kFixtureHead, -1);
    panel::Show(nullptr, 1);
    EXPECT_EQ(ShownElements(kFixtureHead), std::vector<int>{0});
    // A range that starts inside the chain and ends outside it is cut at the end: of 4 to 1000
    // only 4 and 5 appear.
    panel::SetRange(kFixtureHead, 4, 1000, true);
    EXPECT_EQ(ShownElements(kFixtureHead), (std::vector<int>{0, 4, 5}));
    const bool shown[8] = {true, true, true, true, true, true, true, true};
    // Eight flags from element 1 would reach element 8; the first five land on 1 to 5 and the last
    // three have no element.
    panel::SetEach(kFixtureHead, 1, shown, 8);
    EXPECT_EQ(ShownElements(kFixtureHead), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Power comes first: without it neither a test nor a lit state shows the lamp. With power, a test
// value of exactly 1 or the lit state is enough, while a test value of 2 counts as no test.
TEST_F(PanelPatternTest, LampRule) {
    struct Case {
        bool powered;
        int32_t test;
        bool lit;
        bool shown;
    } cases[] = {
        {false, 1, true, false}, {false, 0, true, false}, {true, 1, false, true},
        {true, 0, true, true},   {true, 0, false, false}, {true, 2, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(panel::LampShown(c.powered, c.test, c.lit), c.shown)
            << c.powered << " " << c.test << " " << c.lit;
        // The legend without a state: only a test on a powered gate shows it.
        panel::SetShown(kFixtureHead, 5, panel::LampShown(c.powered, c.test, false));
        EXPECT_EQ(Shown(kFixtureHead, 5), c.powered && c.test == 1);
    }
}

TEST_F(PanelPatternTest, PositionImagesShowOnlyTheirOwnPosition) {
    // Each pair is an element and the position that shows it: element 2 for position 1, element 3
    // for position 2.
    constexpr panel::PositionImage kThreeWay[] = {{2, 1}, {3, 2}};
    struct Case {
        int32_t state;
        bool one, two;
    } cases[] = {{0, false, false},
                 {1, true, false},
                 {2, false, true},
                 {3, false, false},
                 {-1, false, false}};
    // The cases run on the same elements without a reset, so going from state 1 to state 2 must
    // hide element 2 as well as show element 3. Position 0 and the values outside the switch's
    // range, 3 and -1, leave both hidden.
    for (const Case& c : cases) {
        panel::ShowPositions(kFixtureHead, c.state, kThreeWay);
        EXPECT_EQ(Shown(kFixtureHead, 2), c.one) << c.state;
        EXPECT_EQ(Shown(kFixtureHead, 3), c.two) << c.state;
    }
}

// Kept at namespace scope because Record is a plain function and has no other place to leave what
// it was given. The test sets both again before each case.
int32_t received = -1;
int calls = 0;
void Record(int32_t argument) {
    received = argument;
    ++calls;
}

// The flags are matched as a whole value, not bit by bit: 0x20000000 gives argument 1 and
// 0x80000000 gives 2, but adding 0x00200000 to the first, or joining the two as 0xA0000000, calls
// nothing. The return value is 0 in all cases.
TEST_F(PanelPatternTest, TwoButtonFormTakesOnlyExactSingleClicks) {
    struct Case {
        uint32_t flags;
        int32_t argument;  // 0: the handler is not called
    } cases[] = {{0x20000000u, 1}, {0x80000000u, 2}, {0x20200000u, 0},
                 {0xA0000000u, 0}, {0x00200000u, 0}, {0u, 0}};
    for (const Case& c : cases) {
        received = -1;
        calls = 0;
        EXPECT_EQ(panel::TwoButton(c.flags, Record), 0);
        EXPECT_EQ(calls, c.argument ? 1 : 0) << std::hex << c.flags;
        if (c.argument) EXPECT_EQ(received, c.argument);
    }
}

// SendKey is not given the mouse flags, so four calls send four events, whatever the flags of each
// call are. This is the opposite of the two-button form, which drops 0x20200000.
TEST_F(PanelPatternTest, KeyEventFormSendsOnEveryRepeat) {
    for (uint32_t flags : {0x20000000u, 0x20200000u, 0x20200000u, 0u})
        (void)flags, panel::SendKey(kKeyGearDown);
    EXPECT_EQ(CountKeys(kKeyGearDown), 4);
}

TEST_F(PanelPatternTest, PanelLampStateIsWrittenOnlyOnChange) {
    host.SetNamed("fixture_lamp", 0.0);
    int32_t state = 0;
    // Cleared after the start value is set, so the count below covers the calls of KeepPanelLamp
    // alone.
    host.ClearNamedWrites();
    for (bool condition : {false, true, true, true, false, false, true})
        panel::KeepPanelLamp(condition, state, "fixture_lamp");
    // The sequence changes three times from the starting state 0: to true at the second value, to
    // false at the fifth and to true at the seventh. The other four calls repeat the state and
    // write nothing.
    EXPECT_EQ(host.NamedWrites("fixture_lamp"), 3);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(host.Named("fixture_lamp"), 1.0);
}

TEST_F(PanelPatternTest, LitTextNeedsTheEmergencyBusAndANonZeroValue) {
    host.SetNamed("fixture_lit_text", 1.0);
    // Starts at a value the lookup has to replace, so the check after the first call shows that
    // the id was resolved although the bus was dead.
    int32_t id = -5;
    EMER_DC = 0;
    EXPECT_FALSE(panel::LitTextShown("fixture_lit_text", id));
    EXPECT_EQ(id, host.FindNamed("fixture_lit_text"));  // looked up even while unpowered
    EMER_DC = 1;
    EXPECT_TRUE(panel::LitTextShown("fixture_lit_text", id));
    host.SetNamed("fixture_lit_text", 0.0);
    EXPECT_FALSE(panel::LitTextShown("fixture_lit_text", id));
}

TEST_F(PanelPatternTest, PhaseGatedPanelChangesImagesOnlyOnPhasesZeroAndEight) {
    // A toggle that moves on every frame; the panel shows it only on its phases.
    std::vector<int32_t> changed_on;
    for (int32_t phase = 0; phase < 18; ++phase) {
        global_flash_ctr = phase;
        const bool before = Shown(kFixtureHead, 1);
        // The wanted state is the opposite of what is shown, so each phase that passes the gate
        // changes the image and gets recorded. The image appears on phase 0 and goes on phase 8.
        const int32_t toggle = before ? 0 : 1;
        if (panel::OverheadPhase()) panel::SetShown(kFixtureHead, 1, toggle == 1);
        if (Shown(kFixtureHead, 1) != before) changed_on.push_back(phase);
    }
    EXPECT_EQ(changed_on, (std::vector<int32_t>{0, 8}));
}

TEST_F(PanelPatternTest, OverheadTestButtonLitForTheFirstNineFrames) {
    // The click starts the timer that the button's image is read from. The loop then counts it
    // down by hand, once per frame and after the reading, so the frame of the click itself is
    // counted too.
    click_annun_ovhd_test(1);
    int lit = 0;
    for (int frame = 0; frame < 36; ++frame) {
        lit += panel::OverheadTestButtonShown() ? 1 : 0;
        --lamp_test_ovhd_timer;
    }
    EXPECT_EQ(lit, 9);
}

// --- The module's gauges -------------------------------------------------------------------

class AnnunciatorGaugeTest : public SystemsTest {};

TEST_F(AnnunciatorGaugeTest, AttentionGettersFlashOnPhasesZeroToEight) {
    EMER_DC = 1;
    // Only the red state is set, so element 2 flashes and element 1 must stay dark on all phases.
    attngettr_red = 1;
    std::vector<int32_t> lit_on;
    for (int32_t phase = 0; phase < 18; ++phase) {
        global_flash_ctr = phase;
        AttnGaugeCallback(&ATTN_gauge, kServiceBeforeUpdate, 0);
        EXPECT_FALSE(Shown(HeadOf(ATTN_gauge), 1));
        if (Shown(HeadOf(ATTN_gauge), 2)) lit_on.push_back(phase);
    }
    // Lit for nine of the eighteen phases, half of the flash cycle.
    EXPECT_EQ(lit_on, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // Another service leaves the images alone.
    global_flash_ctr = 0;
    // Phase 17 left element 2 hidden, and phase 0 would light it on kServiceBeforeUpdate. That it
    // stays hidden shows that this service does not touch the images.
    AttnGaugeCallback(&ATTN_gauge, kServiceBeforeDraw, 0);
    EXPECT_FALSE(Shown(HeadOf(ATTN_gauge), 2));
}

TEST_F(AnnunciatorGaugeTest, OverheadTestLightsBothGettersUnpoweredAndMainTestDoesNot) {
    EMER_DC = 0;
    // The main test goes first and is left running: alone it lights nothing on a dead bus, so the
    // images that appear after the second click come from the overhead test.
    click_annun_main_test(1);
    AttnGaugeCallback(&ATTN_gauge, kServiceBeforeUpdate, 0);
    EXPECT_EQ(ShownElements(HeadOf(ATTN_gauge)), std::vector<int>{0});
    click_annun_ovhd_test(1);
    AttnGaugeCallback(&ATTN_gauge, kServiceBeforeUpdate, 0);
    EXPECT_EQ(ShownElements(HeadOf(ATTN_gauge)), (std::vector<int>{0, 1, 2}));
}

// Element 9 is dark when autoland_mode 2 is first set, but once the lamp test has lit it, it stays
// lit in modes 2 and 3. Mode 1 clears it with the rest. The order of the steps matters, because
// the result depends on what was shown before.
TEST_F(AnnunciatorGaugeTest, CatTwoStaysAfterATestWhileTheAutolandHolds) {
    auto update = [] { FltannunsGaugeCallback(&FLTANNUNS_gauge, kServiceBeforeUpdate, 0); };
    ElementHeader* head = HeadOf(FLTANNUNS_gauge);
    EMER_DC = 1;
    autoland_mode = 2;
    update();
    EXPECT_TRUE(Shown(head, 7));  // AUTO LAND
    EXPECT_TRUE(Shown(head, 8));  // CAT 3
    EXPECT_FALSE(Shown(head, 9));
    click_annun_main_test(1);
    update();
    // The background and eleven lamps: the test lights the whole panel.
    EXPECT_EQ(ShownElements(head).size(), 12u);
    // Ends the test by hand. The images change only with the next update, which must darken
    // elements 1 and 4 but not 9.
    lamp_test_main = 0;
    update();
    EXPECT_TRUE(Shown(head, 9));
    EXPECT_FALSE(Shown(head, 1));
    EXPECT_FALSE(Shown(head, 4));
    autoland_mode = 3;
    update();
    EXPECT_TRUE(Shown(head, 9));
    autoland_mode = 1;
    update();
    EXPECT_EQ(ShownElements(head), std::vector<int>{0});
}

TEST_F(AnnunciatorGaugeTest, GearLeverRows) {
    // Token 331 is read as the handle and token 333 as the gear. With the handle at 1, element 1
    // shows for 15999 but no longer for 16000. With the handle at 0, element 2 shows for 0 and
    // element 3 for 8000. A handle of -1, or a reading that is not a number in either token,
    // leaves the background alone.
    struct Case {
        double handle, gear;
        std::vector<int> shown;
    } cases[] = {
        {1.0, 0.0, {0, 1}},       {1.0, 15999.0, {0, 1}},
        {1.0, 16000.0, {0}},      {0.0, 8000.0, {0, 3}},
        {0.0, 0.0, {0, 2}},       {-1.0, 0.0, {0}},
        {std::nan(""), 0.0, {0}}, {0.0, std::numeric_limits<double>::quiet_NaN(), {0}},
    };
    for (const Case& c : cases) {
        host.SetToken(331, c.handle);
        host.SetToken(333, c.gear);
        GearleverGaugeCallback(&GEARLEVER_gauge, kServiceBeforeUpdate, 0);
        EXPECT_EQ(ShownElements(HeadOf(GEARLEVER_gauge)), c.shown) << c.handle << " " << c.gear;
    }
    // The test lights the lever and leaves the other images as they were.
    EMER_DC = 1;
    click_annun_main_test(1);
    // The last row left only the background visible, so element 1 is the one image the test adds.
    GearleverGaugeCallback(&GEARLEVER_gauge, kServiceBeforeUpdate, 0);
    EXPECT_EQ(ShownElements(HeadOf(GEARLEVER_gauge)), (std::vector<int>{0, 1}));
}

// Outside the lamp test each warning's state lights its own lamp of the central warning panel
// and no other (the lamps read from the simulator need the emergency bus).
TEST_F(AnnunciatorGaugeTest, CentralWarningPanelLampOfEachWarning) {
    struct Case {
        int32_t* state;
        int element;
    } const cases[] = {
        {&mws_annun_oil1_lo, 17},
        {&mws_annun_oil2_lo, 18},
        {&mws_annun_oil3_lo, 19},
        {&mws_annun_oil4_lo, 20},
        {&mws_fuel1_lo, 21},
        {&mws_fuel2_lo, 22},
        {&mws_fuel3_lo, 23},
        {&mws_fuel4_lo, 24},
        {&mws_annun_config, 37},
        {&mws_annun_apu, 43},
        {&mws_annun_antiskid, 45},
        {&mws_annun_ice_prot, 47},
        {&mws_annun_air_cond, 48},
        {&mws_annun_hyd, 49},
        {&mws_annun_fuel, 50},
        {&mws_annun_elect, 51},
        {&mws_annun_cab_door_not_shut, 54},
        {&mws_annun_rddr_vlv, 57},
        {&mws_annun_lift_splr, 58},
        {&mws_annun_lwr_door_not_shut, 62},
        {&mws_annun_emrg_lts_not_armed, 63},
    };
    EMER_DC = 1;
    host.SetToken(907, 0.0);  // flaps 0: the take-off flap lamp stays dark
    // This panel is refreshed on kServiceBeforeDraw, unlike most callbacks here, which are called
    // with kServiceBeforeUpdate.
    auto shown = [] {
        AnnunciatorGaugeCallback(&ANNUNCIATOR_gauge, kServiceBeforeDraw, 0);
        return ShownElements(HeadOf(ANNUNCIATOR_gauge));
    };
    // The panel has to start dark; otherwise a lamp seen below could not be put down to the state
    // just set.
    EXPECT_EQ(shown(), std::vector<int>{0});
    for (const Case& c : cases) {
        *c.state = 1;
        // The whole list is compared, so a second lamp lit by the same state, or one left on from
        // the case before, fails as well.
        EXPECT_EQ(shown(), (std::vector<int>{0, c.element})) << "element " << c.element;
        *c.state = 0;
    }
    host.SetToken(907, 18.0);
    EXPECT_EQ(shown(), (std::vector<int>{0, 55}));
    // Flaps go back to 0 before the next token is set, so element 70 is expected without 55.
    host.SetToken(907, 0.0);
    host.SetToken(323, 1.0);
    EXPECT_EQ(shown(), (std::vector<int>{0, 70}));
}

TEST_F(AnnunciatorGaugeTest, GearLampsRedInTransitGreenDown) {
    // Three different values, one per gear, are checked in a single call: they must light elements
    // 2 and 3 and no others.
    left_gear_lamp = 1;
    nose_gear_lamp = 2;
    right_gear_lamp = 3;
    GearlightsGaugeCallback(&GEARLIGHTS_gauge, kServiceBeforeUpdate, 0);
    EXPECT_EQ(ShownElements(HeadOf(GEARLIGHTS_gauge)), (std::vector<int>{0, 2, 3}));
}

TEST_F(AnnunciatorGaugeTest, StatusLampIgnoresAValueThatIsNotANumber) {
    ElementHeader* head = HeadOf(STATUS_ANNUNS_gauge);
    // The order matters: the value that is not a number comes while the lamp is lit, so it has to
    // turn the lamp off and not merely leave it as it was.
    for (double value : {1.0, std::nan(""), 0.0}) {
        host.SetToken(67, value);
        StatusAnnunsGaugeCallback(&STATUS_ANNUNS_gauge, kServiceBeforeUpdate, 0);
        EXPECT_EQ(Shown(head, 1), value == 1.0) << value;
    }
}

// The lamp test lights every lamp of these small panels; when it ends, the lamps without a lit
// state go dark again.
TEST_F(AnnunciatorGaugeTest, SmallPanelsGoDarkAgainAfterTheLampTest) {
    struct Case {
        const char* name;
        GaugeHeader* gauge;
        void (*callback)(GaugeHeader*, int32_t, uint32_t);
    } const cases[] = {
        {"glareshield", &GLARESHIELD_ANNUNS_gauge, GlareshieldAnnunsGaugeCallback},
        {"fgc advise", &FGC_ADVISE_gauge, FgcAdviseGaugeCallback},
        {"status", &STATUS_ANNUNS_gauge, StatusAnnunsGaugeCallback},
    };
    EMER_DC = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ElementHeader* head = HeadOf(*c.gauge);
        // Started again for each panel, because the previous round set lamp_test_main back to 0.
        click_annun_main_test(1);
        c.callback(c.gauge, kServiceBeforeUpdate, 0);
        EXPECT_EQ(ShownElements(head), (std::vector<int>{0, 1, 2, 3, 4}));
        lamp_test_main = 0;
        // The end of the test reaches the images only through another callback, which has to hide
        // the lamps again.
        c.callback(c.gauge, kServiceBeforeUpdate, 0);
        EXPECT_EQ(ShownElements(head), std::vector<int>{0});
    }
}

// The centre status panel: its lamps from their states on the emergency bus, all of them under
// the lamp test, and ground power's lamp (12) from the connection alone, powered or not.
TEST_F(AnnunciatorGaugeTest, CentreStatusPanelLampsAndGroundPowerUnpowered) {
    ElementHeader* head = HeadOf(CSP_gauge);
    auto update = [] { CspGaugeCallback(&CSP_gauge, kServiceBeforeUpdate, 0); };
    // These three states light elements 1, 5 and 16 and stay set through all the cases, so the
    // unpowered cases show that the bus, not the state, darkens them.
    csp_annun_autosplr = 1;
    csp_annun_fuel_feed_open = 1;
    csp_annun_wingtail_a_ice_on = 1;
    const struct {
        int32_t emer_dc, ext_power, test;
        std::vector<int> shown;
    } cases[] = {
        {1, 0, 0, {0, 1, 5, 16}},
        {1, 1, 0, {0, 1, 5, 12, 16}},
        {0, 1, 0, {0, 12}},
        {0, 0, 0, {0}},
        {0, 1, 1, {0, 12}},
        {1, 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.emer_dc << c.ext_power << c.test);
        EMER_DC = c.emer_dc;
        ext_power_avail = c.ext_power;
        // Written directly for each case, so the value 1 of one case does not carry over. With the
        // bus dead, the test lights nothing: for {0, 1, 1} only lamp 12 shows, and that comes from
        // ground power.
        lamp_test_main = c.test;
        update();
        EXPECT_EQ(ShownElements(head), c.shown);
    }
}

// The LAND FLAP button shows 24 (1) or 33 (2), the S APP button SELECTED (3) until the steep
// approach is configured (4); on the ground the 24 selection goes back to 33.
TEST_F(AnnunciatorGaugeTest, LandFlapAndSteepApproachLampsFollowTheirSelections) {
    ElementHeader* head = HeadOf(LANDFLAPP_SAPP_gauge);
    // In these cases flap is what goes in and flap_after what the callback leaves in
    // land_flap_sel. On the ground 24 becomes 33 within the same call, so lamp 2 shows at once and
    // not lamp 1. Without power all lamps stay dark, even under the test.
    const struct {
        const char* name;
        int32_t emer_dc, test, on_ground, flap, steep, s_app;
        std::vector<int> shown;
        int32_t flap_after;
    } cases[] = {
        {"lamp test", 1, 1, 0, 33, 0, 0, {0, 1, 2, 3, 4}, 33},
        {"33 selected", 1, 0, 0, 33, 0, 0, {0, 2}, 33},
        {"24 selected", 1, 0, 0, 24, 0, 0, {0, 1}, 24},
        {"steep selected", 1, 0, 0, 24, 1, 1, {0, 1, 3}, 24},
        {"steep configured", 1, 0, 0, 24, 1, kSAppConfigured, {0, 1, 4}, 24},
        {"24 on the ground", 1, 0, 1, 24, 1, kSAppConfigured, {0, 2, 4}, 33},
        {"unpowered", 0, 1, 0, 24, 1, kSAppConfigured, {0}, 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EMER_DC = c.emer_dc;
        lamp_test_main = c.test;
        host.SetToken(tokens::kOnGround, c.on_ground);
        land_flap_sel = c.flap;
        s_app_selected = c.steep;
        annun_s_app = c.s_app;
        LandflappSappGaugeCallback(&LANDFLAPP_SAPP_gauge, kServiceBeforeUpdate, 0);
        EXPECT_EQ(ShownElements(head), c.shown);
        EXPECT_EQ(land_flap_sel, c.flap_after);
    }
}

TEST_F(AnnunciatorGaugeTest, MissedAndThrustLightsFollowTheirStatesWithoutATest) {
    EMER_DC = 1;
    // The lamp test keeps running to the end, so the dark images show that it has no effect here,
    // and the lit one comes from ma_light alone.
    click_annun_main_test(1);
    MaLightGaugeCallback(&MA_LIGHT_gauge, kServiceBeforeDraw, 0);
    AtLightGaugeCallback(&AT_LIGHT_gauge, kServiceBeforeDraw, 0);
    EXPECT_FALSE(Shown(HeadOf(MA_LIGHT_gauge), 1));
    EXPECT_FALSE(Shown(HeadOf(AT_LIGHT_gauge), 1));
    ma_light = 1;
    MaLightGaugeCallback(&MA_LIGHT_gauge, kServiceBeforeDraw, 0);
    EXPECT_TRUE(Shown(HeadOf(MA_LIGHT_gauge), 1));
}

}  // namespace
}  // namespace zvtest
