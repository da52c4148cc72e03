// The overhead, radio and audio panels: which images each update shows, what their needles and
// strings hand the host, and what their mouse rectangles call, on the module's own element lists.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fms/avionics_update.h"
#include "frame/display_support.h"
#include "frame/gauge_declarations.h"
#include "frame/key_events.h"
#include "frame/module_entry.h"
#include "systems/annunciators.h"
#include "systems/audio_radio_knobs.h"
#include "systems/cabin_altitude.h"
#include "systems/cockpit_timers.h"
#include "systems/control_actions.h"
#include "systems/electrical_power.h"
#include "systems/mechanical_systems.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

// Plays the host's part against the panel gauges and checks what comes back. A test sets the
// module's globals and the fake host's tokens or named variables, then runs a gauge callback
// through Update, an element callback through Value or Text, or a mouse function through Click.
// Results are read from image flags, returned numbers and strings, the changed globals and the
// host's record of writes and key events. Elements are addressed by their number in the gauge's
// first list. Globals and image flags carry over from one step to the next, so the order of steps
// inside a test matters.
bool Shown(GaugeHeader& gauge, int n) {
    ElementHeader* e = GetNthElement(gauge.elements[0], n);
    // A number with no element counts as not shown.
    return e && (e->image_flags & kImageHidden) == 0;
}
// Both ends are included and the result is ascending, so it can be compared with a literal list;
// an empty result means the whole range is hidden.
std::vector<int> ShownIn(GaugeHeader& gauge, int first, int last) {
    std::vector<int> shown;
    for (int n = first; n <= last; ++n)
        if (Shown(gauge, n)) shown.push_back(n);
    return shown;
}
// Runs the element's own callback and returns the number it gives the host. The element must
// exist, since the pointer is used at once.
double Value(GaugeHeader& gauge, int n) {
    ElementHeader* e = GetNthElement(gauge.elements[0], n);
    return e->callback(e);
}
// A string element's callback writes into the element's text, so it has to run before the text is
// read. The result is a copy, which a later callback cannot change.
std::string Text(GaugeHeader& gauge, int n) {
    ElementHeader* e = GetNthElement(gauge.elements[0], n);
    EXPECT_EQ(e->kind, kElementString);
    e->callback(e);
    return reinterpret_cast<StringElement*>(e)->text;
}

// The host's hit test: the first child under the point, in list order, that accepts the flags.
bool Click(GaugeHeader& gauge, int x, int y, uint32_t flags) {
    const MouseRect* parent = nullptr;
    for (const MouseRect* r = gauge.mouse_rects; r->kind != kMouseRectEnd; ++r) {
        // Children are placed relative to the latest parent in the list, so the walk has to
        // remember it; a child met before a parent is skipped.
        if (r->kind == kMouseRectParent) parent = r;
        if (r->kind != kMouseRectChild || !parent) continue;
        const int left = parent->x + r->x, top = parent->y + r->y;
        // Left and top edges belong to the box, right and bottom edges do not: a box at 100 with
        // width 20 takes x from 100 to 119.
        if (x < left || y < top || x >= left + r->width || y >= top + r->height) continue;
        // One shared flag bit is enough. A box that refuses the flags does not end the search, so
        // a later box over the same point can still take the click.
        if ((r->accepted_flags & flags) == 0) continue;
        // The handler gets the point measured from its own box, not from the gauge, together with
        // the full flags.
        PixPoint point = {x - left, y - top};
        r->mouse_function(&point, flags);
        return true;
    }
    return false;
}

// Adds to the systems fixture the service calls and bus settings that the panel tests share.
class PanelsTest : public SystemsTest {
protected:
    // The phase is not an argument of the gauge callback but is read from global_flash_ctr, so it
    // must be set before the call.
    void Update(GaugeHeader& gauge, int32_t service, int32_t phase) {
        global_flash_ctr = phase;
        gauge.callback(&gauge, service, 0);
    }
    // The two overhead panels answer to different services: the lower one to the before-draw call,
    // the upper one to the before-update call. Phase 0, the default, is one on which both refresh
    // their images.
    void Lower(int32_t phase = 0) { Update(OVHD_LOWER_gauge, kServiceBeforeDraw, phase); }
    void Upper(int32_t phase = 0) { Update(OVHD_UPPER_gauge, kServiceBeforeUpdate, phase); }
    // The lower panel's legends and its power indicator, shown.
    std::vector<int> Legends() {
        // Element 206 lies outside the block from 95 to 198, so it is looked up on its own and
        // added last, which keeps the list ascending.
        std::vector<int> shown = ShownIn(OVHD_LOWER_gauge, 95, 198);
        if (Shown(OVHD_LOWER_gauge, 206)) shown.push_back(206);
        return shown;
    }
    // The panel lamps the module registers at load, so that their writes are seen.
    void RegisterLampVariables() {
        for (const char* name :
             {"annun_ice_intake1_lo", "annun_ice_intake2_lo", "annun_ice_eng1_vlv",
              "annun_ice_eng2_vlv", "zv_oh_lit_text", "zv_aftconsole_lit_text"})
            host.SetNamed(name, 0.0);
    }
    void AllBuses(int32_t on) {
        // The list holds pointers, so the loop writes the bus variables themselves. It covers
        // these six buses.
        for (int32_t* bus : {&ESS_DC, &EMER_DC, &ESS_AC, &EMER_AC, &AC1, &DC2}) *bus = on;
    }
};

// --- OVHD_LOWER ----------------------------------------------------------------------------

TEST_F(PanelsTest, LowerPanelImagesChangeOnlyOnPhasesZeroAndEight) {
    // The image has to be hidden first, on a refreshing phase, so that its later appearance can be
    // tied to one particular call.
    pack1_switch = 0;
    Lower(0);
    ASSERT_FALSE(Shown(OVHD_LOWER_gauge, 69));
    pack1_switch = 1;
    for (int32_t phase : {1, 5, 7, 9, 17}) {
        Lower(phase);
        EXPECT_FALSE(Shown(OVHD_LOWER_gauge, 69)) << phase;
    }
    Lower(8);
    EXPECT_TRUE(Shown(OVHD_LOWER_gauge, 69));
    Update(OVHD_LOWER_gauge, kServiceBeforeUpdate, 0);  // another service does nothing
    // With the switch now off, a refresh on phase 0 would hide 69. It stays shown, so the
    // before-update service did not refresh the panel.
    pack1_switch = 0;
    Update(OVHD_LOWER_gauge, kServiceBeforeUpdate, 0);
    EXPECT_TRUE(Shown(OVHD_LOWER_gauge, 69));
}

TEST_F(PanelsTest, LowerPanelPositionImages) {
    // Each row sets one control and names exactly which elements between first and last may be
    // shown. An empty list is a position without an image: volt_amp_knob_pos at 5 shows 34, while
    // 1 and 9 show nothing from 31 to 37.
    struct Case {
        int32_t* control;
        int32_t state;
        std::vector<int> shown;  // of the control's elements
        int first, last;
    } cases[] = {
        {&elec_ext_ac_switch, 0, {17}, 16, 17},   {&elec_ext_ac_switch, 1, {}, 16, 17},
        {&elec_ext_ac_switch, 2, {16}, 16, 17},   {&fuel_ctr_tank_xfer_switch, 2, {1}, 1, 2},
        {&volt_amp_knob_pos, 1, {}, 31, 37},      {&volt_amp_knob_pos, 5, {34}, 31, 37},
        {&volt_amp_knob_pos, 9, {}, 31, 37},      {&elec_gen_knob_pos, 8, {44}, 38, 44},
        {&eng_start_switch_pos, 1, {58}, 58, 58}, {&eng_start_switch_pos, 4, {201}, 199, 201},
        {&eng_start_switch_pos, 5, {}, 199, 201}, {&dim_panel_knob, 1, {81, 82}, 81, 82},
        {&r_wing_air_switch, 2, {75}, 75, 76},
    };
    for (const Case& c : cases) {
        // The control is put back after its row, so the next rows see it at its starting value.
        const int32_t saved = *c.control;
        *c.control = c.state;
        Lower();
        EXPECT_EQ(ShownIn(OVHD_LOWER_gauge, c.first, c.last), c.shown) << c.first << " " << c.state;
        *c.control = saved;
    }
    // The fixed images: 20 and 22 always, 52 and the unused row never.
    EXPECT_TRUE(Shown(OVHD_LOWER_gauge, 20) && Shown(OVHD_LOWER_gauge, 22));
    EXPECT_EQ(ShownIn(OVHD_LOWER_gauge, 85, 94), std::vector<int>{});
    EXPECT_FALSE(Shown(OVHD_LOWER_gauge, 52));
}

TEST_F(PanelsTest, LowerLegendsFollowTheirGates) {
    // Every lamp of the block lit, each by its own condition.
    for (int32_t* lamp : {&annun_fuel_l_feed_lo, &annun_fuel_r_feed_lo, &annun_fuel_l_feed_vlv,
                          &annun_fuel_r_feed_vlv, &annun_fuel_l_aux, &annun_dc_bus1_off,
                          &ext_power_avail, &annun_recirc_vlv})
        *lamp = 1;
    // These four conditions are timer values rather than 0 or 1 flags.
    pack1_vlv_timer = pack2_vlv_timer = apu_air_vlv_timer = air_eng1_vlv_timer = 5;
    // Turning on one bus at a time lets each legend be traced to its gate. 113 and 187 appear in
    // all three results below, so they are the ungated ones; ESS_DC adds 95, 98, 104, 105, 184 and
    // 185, and EMER_DC adds 96, 117, 183, 195 and 206.
    AllBuses(0);
    ESS_DC = 1;
    Lower();
    // Only the essential-DC legends and the two ungated ones.
    EXPECT_EQ(Legends(), (std::vector<int>{95, 98, 104, 105, 113, 184, 185, 187}));
    ESS_DC = 0;
    Lower();
    EXPECT_EQ(Legends(), (std::vector<int>{113, 187}));
    EMER_DC = 1;
    Lower();
    EXPECT_EQ(Legends(), (std::vector<int>{96, 113, 117, 183, 187, 195, 206}));
}

// The lamp test lights images only. The variables behind the rule-driven lamps must keep their
// values during it, and the rules take over again once it ends.
TEST_F(PanelsTest, LowerLampTestShowsTheBlockAndLeavesRuleLampsToTheAnnunciators) {
    AllBuses(1);
    RegisterLampVariables();
    eng1_anti_ice_switch = 1;  // the valve rule would light
    // 90 is above the 53 limit of the intake rule, so of engine 1's two ice legends only the valve
    // one, 153, is left when the test ends.
    host.SetToken(tokens::kCorrectedN2[0], 90.0);
    // Clearing the record after the set-up makes the count of 0 below cover the lamp test alone.
    host.ClearNamedWrites();
    lamp_test_ovhd = 1;
    Lower();
    // The whole block is lit: 198 - 95 + 1 = 104 elements.
    EXPECT_EQ(ShownIn(OVHD_LOWER_gauge, 95, 198).size(), 104u);
    EXPECT_TRUE(Shown(OVHD_LOWER_gauge, 206));
    EXPECT_EQ(annun_ice_eng1_vlv, 0);
    EXPECT_EQ(host.NamedWrites("annun_ice_eng1_vlv"), 0);
    // Unpowered, the test changes nothing: each lamp by its gate and condition.
    EMER_DC = 0;
    Lower();
    EXPECT_EQ(Legends(), std::vector<int>{});
    // Power returns before the test is switched off, so the last pass runs the ordinary rules on a
    // live bus, and the valve variable is set at last.
    EMER_DC = 1;
    lamp_test_ovhd = 0;
    Lower();
    EXPECT_EQ(ShownIn(OVHD_LOWER_gauge, 95, 198), (std::vector<int>{153}));
    EXPECT_EQ(annun_ice_eng1_vlv, 1);
    EXPECT_EQ(host.Named("annun_ice_eng1_vlv"), 1.0);
}

TEST_F(PanelsTest, LowerEngineIceRules) {
    // With anti-ice on, the valve legend is lit at any speed and the intake legend only below 53.
    // With anti-ice off, a start state of 1 lights both below 40; with neither, both stay dark
    // even at 10. The pairs 52.9 and 53.0, and 39.9 and 40.0, pin the limits as strict. A NaN
    // speed fails the comparison, so the intake legend goes out while the valve legend still
    // follows the switch.
    struct Case {
        int32_t anti_ice;
        int32_t start_state;
        double n2;
        bool intake, valve;
    } cases[] = {
        {1, 0, 52.9, true, true},
        {1, 0, 53.0, false, true},
        {0, 0, 10.0, false, false},
        {0, 1, 39.9, true, true},
        {0, 1, 40.0, false, false},
        {0, 0, 39.0, false, false},
        {1, 1, std::numeric_limits<double>::quiet_NaN(), false, true},
    };
    AllBuses(1);
    for (const Case& c : cases) {
        eng3_anti_ice_switch = c.anti_ice;
        eng3_start_state = c.start_state;
        host.SetToken(tokens::kCorrectedN2[2], c.n2);
        Lower();
        EXPECT_EQ(Shown(OVHD_LOWER_gauge, 151), c.intake) << c.n2;
        EXPECT_EQ(Shown(OVHD_LOWER_gauge, 155), c.valve) << c.n2;
        // The variable has to agree with the image on every row, in both directions.
        EXPECT_EQ(annun_ice_intake3_lo, c.intake ? 1 : 0);
        EXPECT_EQ(annun_ice_eng3_vlv, c.valve ? 1 : 0);
    }
}

TEST_F(PanelsTest, LowerRuleLampsWriteTheirVariablesOnChangeOnly) {
    AllBuses(1);
    RegisterLampVariables();
    eng2_anti_ice_switch = 1;
    // 30 is below 53, so with the switch on both of engine 2's lamps light on the first pass. The
    // next two passes find nothing changed and must not write again.
    host.SetToken(tokens::kCorrectedN2[1], 30.0);
    host.ClearNamedWrites();
    for (int i = 0; i < 3; ++i) Lower();
    EXPECT_EQ(host.NamedWrites("annun_ice_intake2_lo"), 1);
    EXPECT_EQ(host.NamedWrites("annun_ice_eng2_vlv"), 1);
    // Losing the emergency bus puts them out, once.
    EMER_DC = 0;
    for (int i = 0; i < 3; ++i) Lower();
    // The count runs on from above: one write for lighting and one for going out, however many
    // passes follow.
    EXPECT_EQ(host.NamedWrites("annun_ice_eng2_vlv"), 2);
    EXPECT_EQ(host.Named("annun_ice_eng2_vlv"), 0.0);
    // Engine 1's lamp stays out throughout, so its variable is not written at all.
    EXPECT_EQ(host.NamedWrites("annun_ice_intake1_lo"), 0);
}

TEST_F(PanelsTest, LowerTestButtonShowsOnlyEarlyInTheTest) {
    EMER_DC = 1;
    // 28 is the lowest count tested that shows the button image; at 27 it is gone. The second pass
    // uses phase 8, the other phase on which images refresh.
    lamp_test_ovhd_timer = 28;
    Lower();
    EXPECT_TRUE(Shown(OVHD_LOWER_gauge, 84));
    lamp_test_ovhd_timer = 27;
    Lower(8);
    EXPECT_FALSE(Shown(OVHD_LOWER_gauge, 84));
}

TEST_F(PanelsTest, LowerNeedles) {
    AllBuses(1);
    Tanks(host, 0.0, 2000.0, 600.0);
    // 0.45359237 is kilograms per pound, so 600 gives about 272.155 and 300 about 136.078.
    EXPECT_NEAR(Value(OVHD_LOWER_gauge, 207), 600.0 * 0.45359237, 1e-9);  // capped
    EXPECT_NEAR(Value(OVHD_LOWER_gauge, 208), 600.0 * 0.45359237, 1e-9);
    EXPECT_NEAR(Value(OVHD_LOWER_gauge, 209), 300.0 * 0.45359237, 1e-6);
    EXPECT_EQ(Value(OVHD_LOWER_gauge, 211), 15.0);
    apu_egt = 640.0;
    EXPECT_EQ(Value(OVHD_LOWER_gauge, 222), 640.0);
    // Both needles fall to zero without their buses; 211 read 15 just above with the same inputs.
    EMER_DC = DC2 = 0;
    EXPECT_EQ(Value(OVHD_LOWER_gauge, 210), 0.0);
    EXPECT_EQ(Value(OVHD_LOWER_gauge, 211), 0.0);
    ElementHeader* sprite = GetNthElement(OVHD_LOWER_gauge.elements[0], 67);
    // An assertion that stops the test is needed here, because the cast below is valid only for a
    // sprite. A sprite's angle comes from its own callback, not from the common one that Value
    // uses.
    ASSERT_EQ(sprite->kind, kElementSprite);
    EXPECT_EQ(reinterpret_cast<SpriteElement*>(sprite)->callback_angle(sprite), 90.0);
}

TEST_F(PanelsTest, LowerCabinTexts) {
    // The fraction is dropped, not rounded, so 999.9 reads 999. Below 1000 the number is padded
    // with zeros to three digits after a blank, so 12.7 becomes 012. From 1000 up there is no
    // leading blank, and an infinite altitude gives an empty string.
    struct Case {
        double feet;
        const char* text;
    } altitudes[] = {{850.0, " 850"},   {12.7, " 012"},
                     {999.9, " 999"},   {1000.0, "1000"},
                     {8000.0, "8000"},  {10000.0, "10000"},
                     {-100.0, " -100"}, {std::numeric_limits<double>::infinity(), ""}};
    for (const Case& c : altitudes) {
        cabin_alt = c.feet;
        EXPECT_EQ(Text(OVHD_LOWER_gauge, 202), c.text) << c.feet;
    }
    cabin_alt = 100.0;
    cabin_base_alt = 4500.0;
    // While this timer runs, the altitude window shows the base altitude, 4500 here, in place of
    // the cabin's 100, and element 205 marks it with LA.
    cabin_base_alt_display_timer = 3;
    EXPECT_EQ(Text(OVHD_LOWER_gauge, 202), "4500");
    EXPECT_EQ(Text(OVHD_LOWER_gauge, 205), "LA");
    cabin_base_alt_display_timer = 0;
    EXPECT_EQ(Text(OVHD_LOWER_gauge, 205), "");

    // A negative pressure is shown as zero, and 7.25 reads 7.2, not 7.3. Only the first entry
    // spells out std::pair; the braces after it take their type from that one.
    for (auto [psi, text] : {std::pair{-0.4, "0.0"}, {7.25, "7.2"}, {10.0, "10.0"}}) {
        cabin_diff_press = psi;
        EXPECT_EQ(Text(OVHD_LOWER_gauge, 203), text);
    }
    EMER_DC = 1;
    // Zero and positive rates carry a blank where a negative one has its minus sign.
    for (auto [rate, text] : {std::pair{-325.0, "-325"}, {0.0, " 0"}, {525.0, " 525"}}) {
        cabin_rate = rate;
        EXPECT_EQ(Text(OVHD_LOWER_gauge, 204), text);
    }
    EMER_DC = 0;
    EXPECT_EQ(Text(OVHD_LOWER_gauge, 204), "");
}

TEST_F(PanelsTest, LowerRectanglesCallTheirHandlers) {
    RegisterLampVariables();
    AC_PWR = 5;
    pack1_switch = 0;
    EXPECT_TRUE(Click(OVHD_LOWER_gauge, 1200, 130, kMouseLeftSingle));
    EXPECT_EQ(pack1_switch, 1);
    // A held repeat is not a single click: the two-button form ignores it.
    Click(OVHD_LOWER_gauge, 1200, 130, 0x20200000u);
    EXPECT_EQ(pack1_switch, 1);
    volt_amp_knob_pos = 3;
    // On a knob the button picks the direction: the right one steps it down, from 3 to 2.
    Click(OVHD_LOWER_gauge, 390, 120, kMouseRightSingle);
    EXPECT_EQ(volt_amp_knob_pos, 2);
    Click(OVHD_LOWER_gauge, 1285, 530, kMouseLeftSingle);
    EXPECT_EQ(lamp_test_ovhd, 1);
    Click(OVHD_LOWER_gauge, 1130, 520, kMouseLeftSingle);
    EXPECT_EQ(host.Named("zv_oh_lit_text"), 1.0);
    // The box that took the left click does not accept the right one, and no other box lies there
    // to take it, so nothing is called.
    EXPECT_FALSE(Click(OVHD_LOWER_gauge, 1130, 520, kMouseRightSingle));
}

// --- OVHD_UPPER ----------------------------------------------------------------------------

TEST_F(PanelsTest, UpperPanelOffItsPhasesOnlyShowsItsFixedImage) {
    yaw_damper_switch = 1;
    Upper(3);
    // On a phase without a refresh, 42 is the one image shown from 1 to 81. Elements 1 and 2 are
    // therefore still hidden, which makes their appearance after the connect service below
    // meaningful.
    EXPECT_EQ(ShownIn(OVHD_UPPER_gauge, 1, 81), std::vector<int>{42});
    Update(OVHD_UPPER_gauge, kServiceConnect, 0);
    EXPECT_TRUE(Shown(OVHD_UPPER_gauge, 1) && Shown(OVHD_UPPER_gauge, 2));
    Update(OVHD_UPPER_gauge, kServiceBeforeDraw, 0);  // ignored
}

TEST_F(PanelsTest, UpperPositionImages) {
    // Rows work as in the lower panel's test, but a control keeps the state its row gave it.
    // brake_fans_switch has a middle position without an image: 1 shows 11, 3 shows 12, and 2
    // shows neither.
    struct Case {
        int32_t* control;
        int32_t state;
        std::vector<int> shown;
        int first, last;
    } cases[] = {
        {&brake_fans_switch, 1, {11}, 11, 12},      {&brake_fans_switch, 2, {}, 11, 12},
        {&brake_fans_switch, 3, {12}, 11, 12},      {&fgc_select_switch, 1, {}, 3, 3},
        {&fgc_select_switch, 2, {3}, 3, 3},         {&flt_deck_warmcool_switch, 0, {36}, 36, 37},
        {&flt_deck_warmcool_switch, 2, {}, 36, 37}, {&cabin_tmp_knob_pos, 9, {81}, 74, 81},
        {&fltdk_tmp_knob_pos, 1, {}, 66, 73},       {&ac_pump_switch, 2, {21}, 21, 22},
    };
    for (const Case& c : cases) {
        *c.control = c.state;
        Upper();
        EXPECT_EQ(ShownIn(OVHD_UPPER_gauge, c.first, c.last), c.shown) << c.first << " " << c.state;
    }
}

// The upper panel treats a lamp test without power differently from the lower one: it leaves its
// legends frozen, where the lower one goes back to gates and conditions.
TEST_F(PanelsTest, UpperLegendsAndTheUnpoweredTest) {
    AllBuses(1);
    for (int32_t* lamp : {&annun_antiskid_inop, &antiskid_inop_upper, &annun_yellow_hyd_lo_press,
                          &annun_green_hyd_lo_press, &annun_hyd_eng2_vlv, &annun_yellow_hyd_air_lo,
                          &annun_green_hyd_air_lo, &annun_hyd_eng3_vlv})
        *lamp = 0;
    annun_hyd_ptu_vlv = 1;
    Upper();
    EXPECT_EQ(ShownIn(OVHD_UPPER_gauge, 43, 65), std::vector<int>{63});
    lamp_test_ovhd = 1;
    Upper(8);
    // All legends from 43 to 65 are lit: 65 - 43 + 1 = 23.
    EXPECT_EQ(ShownIn(OVHD_UPPER_gauge, 43, 65).size(), 23u);
    // Power lost during the test: the legends stay as they were until it ends.
    EMER_DC = 0;
    Upper();
    EXPECT_EQ(ShownIn(OVHD_UPPER_gauge, 43, 65).size(), 23u);
    lamp_test_ovhd = 0;
    Upper();
    // The bus is still off when the test ends, so even 63 goes dark although its lamp variable is
    // still 1.
    EXPECT_EQ(ShownIn(OVHD_UPPER_gauge, 43, 65), std::vector<int>{});
}

TEST_F(PanelsTest, UpperNeedles) {
    AllBuses(1);
    EXPECT_EQ(Value(OVHD_UPPER_gauge, 83), 77.0);
    EXPECT_EQ(Value(OVHD_UPPER_gauge, 84), 77.0);
    cabin_temp = 22.0;
    EXPECT_EQ(Value(OVHD_UPPER_gauge, 87), 22.0);
    AC1 = 0;
    EXPECT_EQ(Value(OVHD_UPPER_gauge, 87), 0.0);
    yellow_hyd_pr = std::numeric_limits<double>::quiet_NaN();
    // The needle hands the host zero here, not the NaN.
    EXPECT_EQ(Value(OVHD_UPPER_gauge, 82), 0.0);
}

TEST_F(PanelsTest, UpperRectangles) {
    AC_PWR = 5;
    const int32_t before = strobe_lights_switch;
    Click(OVHD_UPPER_gauge, 1250, 530, kMouseLeftSingle);
    EXPECT_NE(strobe_lights_switch, before);
    EXPECT_FALSE(Click(OVHD_UPPER_gauge, 10, 10, kMouseLeftSingle));  // the empty box
    cabin_tmp_knob_pos = 5;
    Click(OVHD_UPPER_gauge, 1300, 760, kMouseLeftSingle);
    const int32_t after_left = cabin_tmp_knob_pos;
    // The expected position comes from calling the handler directly from the same starting point,
    // so the test does not depend on the size or direction of the step. The last check rules out
    // that both merely left the knob at 5.
    cabin_tmp_knob_pos = 5;
    click_cabin_tmp_knob(1);
    EXPECT_EQ(after_left, cabin_tmp_knob_pos);
    EXPECT_NE(after_left, 5);
}

// --- RADIO and the windows -----------------------------------------------------------------

TEST_F(PanelsTest, RadioTexts) {
    AllBuses(1);
    // The values are binary-coded decimal, one digit for every four bits. Communication and
    // navigation frequencies leave out the leading 1, so 0x2697 reads 126.97 and 0x1030 reads
    // 110.30. The transponder shows its four digits as they are, zeros included.
    struct Case {
        GaugeHeader* gauge;
        int element;
        uint32_t token;
        uint32_t bcd;
        const char* text;
    } cases[] = {
        {&ADF1_WINDOW_gauge, 1, 16, 0x350, "0350.0"},
        {&ADF1_WINDOW_gauge, 1, 16, 0x190, "0190.0"},
        {&COMM1_WINDOW_gauge, 1, 23, 0x1800, "118.00"},
        {&COMM2_STBY_WINDOW_gauge, 1, 871, 0x2697, "126.97"},
        {&XPNDR_WINDOW_gauge, 1, 38, 0x0, "0000"},
        {&XPNDR_WINDOW_gauge, 1, 38, 0x7700, "7700"},
        {&NAVRAD1_WINDOW_gauge, 2, 872, 0x1030, "110.30"},
        {&RADIO_gauge, 15, 38, 0x1200, "1200"},
    };
    for (const Case& c : cases) {
        // Token 18 holds the outer digits of the ADF frequency, so it is cleared to keep the ADF
        // rows at a leading 0 and a final .0.
        host.SetTokenInt(18, 0);
        host.SetTokenInt(c.token, c.bcd);
        EXPECT_EQ(Text(*c.gauge, c.element), c.text) << c.text;
    }
    // The two tokens combine into one frequency: 0x750 gives the middle digits 750, and 0x105
    // gives the thousands digit 1 and the tenths digit 5, hence 1750.5.
    host.SetTokenInt(16, 0x750);
    host.SetTokenInt(18, 0x105);
    EXPECT_EQ(Text(ADF1_WINDOW_gauge, 1), "1750.5");
    EXPECT_EQ(Text(RADIO_gauge, 13), "1750.5");
    EXPECT_EQ(Text(COMM1_WINDOW_gauge, 2), "VHF 1");
}

TEST_F(PanelsTest, RadioWindowsBlankWithoutTheirBus) {
    AllBuses(1);
    // Only EMER_DC is off at first, which blanks the first communication radio, its label
    // included, while the second one, NAVRAD1 and the transponder go on reading. The buses dropped
    // further down are not restored, so the last check runs with three of them off.
    EMER_DC = 0;
    host.SetTokenInt(23, 0x1800);
    host.SetTokenInt(870, 0x2100);
    host.SetTokenInt(24, 0x1090);
    host.SetTokenInt(38, 0x7000);
    EXPECT_EQ(Text(COMM1_WINDOW_gauge, 1), "");
    EXPECT_EQ(Text(COMM1_WINDOW_gauge, 2), "");
    EXPECT_EQ(Text(RADIO_gauge, 5), "");
    EXPECT_EQ(Text(RADIO_gauge, 8), "");
    EXPECT_EQ(Text(COMM2_WINDOW_gauge, 1), "121.00");
    EXPECT_EQ(Text(COMM2_WINDOW_gauge, 2), "VHF 2");
    EXPECT_EQ(Text(NAVRAD1_WINDOW_gauge, 1), "110.90");
    EXPECT_EQ(Text(XPNDR_WINDOW_gauge, 1), "7000");
    EMER_AC = 0;
    EXPECT_EQ(Text(ADF2_WINDOW_gauge, 1), "");
    ESS_DC = 0;
    EXPECT_EQ(Text(NAVRAD2_WINDOW_gauge, 1), "");
}

TEST_F(PanelsTest, RadioPanelImages) {
    tcas_knob = 0;
    adf1_knob = 0;
    adf2_knob = 1;
    fwd_console_knob = 1;
    // Phases 3 and 5 are used on purpose: unlike the overhead panels, this gauge refreshes its
    // images on them too.
    Update(RADIO_gauge, kServiceBeforeDraw, 3);
    EXPECT_EQ(ShownIn(RADIO_gauge, 1, 20),
              (std::vector<int>{1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 20}));
    tcas_knob = 2;
    Update(RADIO_gauge, kServiceBeforeDraw, 5);
    // Position 2 shows 4 alone; at position 0 above, neither 3 nor 4 was shown.
    EXPECT_EQ(ShownIn(RADIO_gauge, 3, 4), std::vector<int>{4});
}

TEST_F(PanelsTest, TuningHalvesSendTheirKeyEvents) {
    // The height of the point picks the direction, upper half up and lower half down, and its
    // horizontal place picks the digits, as with whole and fraction on COMM1 and COMM2. In the
    // RADIO rows the first number of each sum is the offset of a window on the panel and the
    // second the point inside it.
    struct Case {
        GaugeHeader* gauge;
        int x, y;
        uint32_t key;
    } cases[] = {
        {&COMM1_STBY_WINDOW_gauge, 10, 40, kKeyCom1WholeDec},
        {&COMM2_STBY_WINDOW_gauge, 70, 5, kKeyCom2FractInc},
        {&NAVRAD1_WINDOW_gauge, 40, 40, kKeyNav1Swap},
        {&NAVRAD2_WINDOW_gauge, 90, 60, kKeyNav2FractDec},
        {&ADF1_WINDOW_gauge, 85, 25, kKeyAdf1TenthsDec},
        {&ADF2_WINDOW_gauge, 5, 5, kKeyAdf2HundredsInc},
        {&XPNDR_WINDOW_gauge, 120, 20, kKeyXpndrUnitsDec},
        {&RADIO_gauge, 357 + 60, 83 + 2, kKeyCom1FractInc},
        {&RADIO_gauge, 830 + 1, 83 + 30, kKeyCom2WholeDec},
        {&RADIO_gauge, 604 + 45, 294 + 20, kKeyAdf1TensDec},
        {&RADIO_gauge, 131 + 40, 290 + 1, kKeyXpndrHundredsInc},
    };
    for (const Case& c : cases) {
        // Clearing the record first means the comparison also proves that one click sends exactly
        // one event.
        host.ClearKeyEvents();
        EXPECT_TRUE(Click(*c.gauge, c.x, c.y, kMouseLeftSingle | kMouseDownRepeat));
        EXPECT_EQ(SentKeys(), std::vector<uint32_t>{c.key}) << std::hex << c.key;
    }
    // The active windows take no clicks.
    EXPECT_FALSE(Click(COMM1_WINDOW_gauge, 10, 10, kMouseLeftSingle));
}

TEST_F(PanelsTest, RadioHandlerRectangles) {
    RegisterLampVariables();
    // The buttons turn this knob the opposite way to volt_amp_knob_pos: right steps up from 1 to
    // 2, left steps back down.
    tcas_knob = 1;
    Click(RADIO_gauge, 200, 370, kMouseRightSingle);
    EXPECT_EQ(tcas_knob, 2);
    Click(RADIO_gauge, 200, 370, kMouseLeftSingle);
    EXPECT_EQ(tcas_knob, 1);
    Click(RADIO_gauge, 820, 760, kMouseLeftSingle);
    EXPECT_EQ(host.Named("zv_aftconsole_lit_text"), 1.0);
}

TEST_F(PanelsTest, AdfWindowMarksOnlyARecordedElement) {
    Update(ADF1_WINDOW_gauge, kServiceBeforeDraw, 0);  // nothing recorded: nothing to do
    // The recorded element belongs to the RADIO gauge, yet it is the ADF window's before-draw call
    // that clears its dirty bit. The link between them is the global draw_element, set by hand
    // here.
    ElementHeader* drawn = GetNthElement(RADIO_gauge.elements[0], 5);
    drawn->image_flags |= kImageDirty;
    draw_element = drawn;
    Update(ADF1_WINDOW_gauge, kServiceBeforeUpdate, 0);
    EXPECT_NE(drawn->image_flags & kImageDirty, 0u);
    Update(ADF1_WINDOW_gauge, kServiceBeforeDraw, 0);
    EXPECT_EQ(drawn->image_flags & kImageDirty, 0u);
    // Once its gauge has let it go, the window leaves it alone.
    drawn->image_flags |= kImageDirty;
    ReleaseDrawElement(RADIO_gauge.elements);
    Update(ADF1_WINDOW_gauge, kServiceBeforeDraw, 0);
    EXPECT_NE(drawn->image_flags & kImageDirty, 0u);
    // Element lists belong to the module and outlive the test, so the bit set by hand is taken off
    // again.
    drawn->image_flags &= ~kImageDirty;
}

// --- AUDIO ---------------------------------------------------------------------------------

TEST_F(PanelsTest, AudioImages) {
    irs1 = 0;
    irs2 = 1;
    dme_knob = 2;
    vor_knob = 0;
    flood_knob_switch = 3;
    Update(AUDIO_gauge, kServiceBeforeDraw, 7);
    EXPECT_EQ(ShownIn(AUDIO_gauge, 2, 3), std::vector<int>{2});
    EXPECT_EQ(ShownIn(AUDIO_gauge, 8, 11), std::vector<int>{9});
    EXPECT_EQ(ShownIn(AUDIO_gauge, 14, 18), std::vector<int>{16});
    // A position outside the knob's range leaves the last image alone, so 16 from position 3 stays
    // shown. Position 0 is valid and has no image, which is why it does clear the row.
    for (int32_t stray : {6, -1}) {
        flood_knob_switch = stray;
        Update(AUDIO_gauge, kServiceBeforeDraw, 0);
        EXPECT_EQ(ShownIn(AUDIO_gauge, 14, 18), std::vector<int>{16}) << stray;
    }
    flood_knob_switch = 0;
    Update(AUDIO_gauge, kServiceBeforeDraw, 0);
    EXPECT_EQ(ShownIn(AUDIO_gauge, 14, 18), std::vector<int>{});
}

TEST_F(PanelsTest, AudioRectangles) {
    // Each half of a split selector turns it its own way.
    dme_knob = 0;
    Click(AUDIO_gauge, 215, 460, kMouseLeftSingle);
    const int32_t after_left = dme_knob;
    dme_knob = 0;
    // Each half is compared with its own handler called from the same starting point. The final
    // inequality proves that the two boxes are not wired to the same direction.
    click_dme_knob_left(0);
    EXPECT_EQ(after_left, dme_knob);
    dme_knob = 0;
    Click(AUDIO_gauge, 255, 460, kMouseLeftSingle);
    const int32_t after_right = dme_knob;
    dme_knob = 0;
    click_dme_knob_right(0);
    EXPECT_EQ(after_right, dme_knob);
    EXPECT_NE(after_left, after_right);
    // Either VHF 2 box steps the one selector, once per click.
    vhf2_active = 0;
    Click(AUDIO_gauge, 60, 300, kMouseLeftSingle);
    EXPECT_EQ(vhf2_active, 1);
    Click(AUDIO_gauge, 130, 300, kMouseLeftSingle);
    EXPECT_EQ(vhf2_active, 0);
    irs1_switch = 1;
    Click(AUDIO_gauge, 150, 150, kMouseLeftSingle);
    EXPECT_EQ(irs1_switch, 0);
}

TEST_F(PanelsTest, AudioLitTextNeedsTheEmergencyBus) {
    host.SetNamed("zv_lit_text", 1.0);
    EMER_DC = 1;
    Update(AUDIO_gauge, kServiceBeforeDraw, 0);
    EXPECT_TRUE(Shown(AUDIO_gauge, 1));
    // The lighting variable stays at 1, so the bus alone accounts for the image going out.
    EMER_DC = 0;
    Update(AUDIO_gauge, kServiceBeforeDraw, 0);
    EXPECT_FALSE(Shown(AUDIO_gauge, 1));
}

}  // namespace
}  // namespace zvtest
