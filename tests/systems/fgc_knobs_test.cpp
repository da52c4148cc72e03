// The flight-guidance panel's knobs and speed unit toggle, and their virtual-cockpit requests.
#include "systems/fgc_knobs.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "fms/autoflight_state.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/turn_knob_pitch_wheel.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/key_events.h"
#include "frame/named_variables.h"
#include "frame/settings.h"
#include "systems/flight_phase.h"
#include "systems/sound_scheduler.h"
#include "systems/systems_step.h"
#include "systems_fixture.h"

namespace zvtest {
namespace {

// The course knobs take their starting value from these two tokens and answer with an event. The
// course tests therefore set a token first and then look at what was sent, not at a variable as
// the heading test does.
constexpr uint32_t kNav1ObsToken = 45, kNav2ObsToken = 54;
constexpr uint32_t kSelectedAirspeedToken = 116;

// The value is kept signed so that a descent compares as a plain negative number: the lite mode
// table below expects -1500 for a vertical speed set, whatever integer type the host's event
// record uses.
struct Sent {
    uint32_t id;
    int32_t value;
    // The defaulted comparison lets whole vectors of events be compared at once, so an extra
    // event, a missing one or a changed order fails a test just as a wrong value does.
    bool operator==(const Sent&) const = default;
};
// The test library prints failed comparisons through this operator. Ids come out in hexadecimal,
// and the stream is set back to decimal before the value, which would otherwise be printed in
// hexadecimal as well.
std::ostream& operator<<(std::ostream& os, const Sent& s) {
    return os << std::hex << "0x" << s.id << std::dec << "(" << s.value << ")";
}

class FgcKnobsTest : public NamedVariablesTest {
protected:
    // Copies the host's event log in order, keeping just the events marked as coming from the
    // module. Whatever else the host has logged cannot upset an exact comparison.
    std::vector<Sent> SentEvents() const {
        std::vector<Sent> sent;
        for (const auto& e : host.key_events())
            if (e.from_module) sent.push_back({e.id, static_cast<int32_t>(e.value)});
        return sent;
    }
    // Starts a table row from the reset state with an empty event log. Without it, the events of
    // one row would still be in the list that the next row compares. Inputs must be set after this
    // call, not before.
    void Fresh() {
        ResetAll();
        host.ClearKeyEvents();
    }
};

using Handler = void (*)(int32_t);

// Click 1 turns by 1 degree and click 2 by 10; other numbers leave the window alone. The result
// stays in 0 to 359: 355 up by 10 is 365 and becomes 5, and 5 down by 10 is -5 and becomes 355.
TEST_F(FgcKnobsTest, HeadingWrapsAndIsSentOnlyWhenFollowed) {
    struct Case {
        double from;
        Handler knob;
        int32_t click;
        double to;
    } cases[] = {
        {0.0, click_hdg_knob_decr, 1, 359.0},   {355.0, click_hdg_knob_incr, 2, 5.0},
        {359.0, click_hdg_knob_incr, 1, 0.0},   {5.0, click_hdg_knob_decr, 2, 355.0},
        {100.0, click_hdg_knob_incr, 1, 101.0}, {100.0, click_hdg_knob_decr, 2, 90.0},
        {100.0, click_hdg_knob_incr, 0, 100.0}, {100.0, click_hdg_knob_decr, 3, 100.0},
    };
    // Either heading select or lite mode is enough for the new heading to be sent. With both off
    // the window still turns, but no event may leave the module.
    struct Follow {
        int32_t hdg_sel, lite;
        bool sent;
    } follows[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}};
    for (const Follow& f : follows) {
        for (const Case& c : cases) {
            Fresh();
            hdg_sel_mode = f.hdg_sel;
            lite_mode = f.lite;
            hdg_window_val = c.from;
            c.knob(c.click);
            SCOPED_TRACE(testing::Message() << c.from << " click " << c.click << " sel "
                                            << f.hdg_sel << " lite " << f.lite);
            EXPECT_EQ(hdg_window_val, c.to);
            // Clicks 0 and 3 leave the heading at 100, and then nothing may be sent even while the
            // heading is followed: an unchanged window is not repeated to the simulator.
            const bool stepped = c.click == 1 || c.click == 2;
            if (f.sent && stepped)
                EXPECT_EQ(SentEvents(),
                          (std::vector<Sent>{{kKeyHeadingBugSet, static_cast<int32_t>(c.to)}}));
            else
                EXPECT_TRUE(SentEvents().empty());
        }
    }
}

// A start value is turned by 1 or 10 and sent as a whole number: 90.4 up by 1 is 91.4 and goes out
// as 91. Going down, 0 is sent as 360, as with 10 less 10, while 5 less 10 goes out as 355. Click
// numbers 0 and 7 send nothing.
TEST_F(FgcKnobsTest, CoursesAreSentInTheSimulatorsRange) {
    struct Case {
        double from;
        bool up;
        int32_t click;
        int32_t sent;  // -1: nothing
    } cases[] = {
        {1.0, false, 1, 360}, {359.0, true, 1, 360}, {350.0, true, 2, 0}, {360.0, true, 1, 1},
        {5.0, false, 2, 355}, {10.0, false, 2, 360}, {90.4, true, 1, 91}, {360.0, true, 2, 10},
        {100.0, true, 0, -1}, {100.0, false, 7, -1},
    };
    // Each side is tied to its own token and its own event. Since the same rows run for both, a
    // knob that read or set the other side's course would fail here.
    struct Knob {
        Handler decr, incr;
        uint32_t token, event;
    } knobs[] = {
        {click_crs1_knob_decr, click_crs1_knob_incr, kNav1ObsToken, kKeyVor1ObiSet},
        {click_crs2_knob_decr, click_crs2_knob_incr, kNav2ObsToken, kKeyVor2ObiSet},
    };
    for (const Knob& k : knobs) {
        for (const Case& c : cases) {
            Fresh();
            // The reset comes first and the start value second, so the handler finds the course of
            // this row when it is called on the next line.
            host.SetToken(k.token, c.from);
            (c.up ? k.incr : k.decr)(c.click);
            SCOPED_TRACE(testing::Message() << std::hex << k.event << std::dec << " " << c.from
                                            << (c.up ? " up " : " down ") << c.click);
            if (c.sent < 0)
                EXPECT_TRUE(SentEvents().empty());
            else
                EXPECT_EQ(SentEvents(), (std::vector<Sent>{{k.event, c.sent}}));
        }
    }
}

// The two clicks work differently. A large step is worked out by the module and sent as a new
// speed, while a small one is sent as a plain step event with the value 0. Large steps up wrap at
// 990: 980 plus 10 becomes 0 and 985 plus 10 becomes 5. Large steps down stop at 0, so 5 less 10
// is sent as 0.
TEST_F(FgcKnobsTest, SpeedKnobInKnots) {
    struct Case {
        double selected;
        bool up;
        int32_t click;
        Sent sent;
    } cases[] = {
        {985.0, true, 2, {kKeyApAirspeedSet, 5}},    {980.0, true, 2, {kKeyApAirspeedSet, 0}},
        {250.0, true, 2, {kKeyApAirspeedSet, 260}},  {15.0, false, 2, {kKeyApAirspeedSet, 5}},
        {5.0, false, 2, {kKeyApAirspeedSet, 0}},     {0.0, false, 2, {kKeyApAirspeedSet, 0}},
        {250.0, false, 2, {kKeyApAirspeedSet, 240}}, {250.0, true, 1, {kKeyApAirspeedIncr, 0}},
        {3.0, false, 1, {kKeyApAirspeedDecr, 0}},
    };
    for (const Case& c : cases) {
        Fresh();
        // The speed is read back from the simulator through this token. The module's events are
        // merely logged here, so the token keeps the row's value and each row shows a single step
        // from a known speed.
        host.SetToken(kSelectedAirspeedToken, c.selected);
        (c.up ? click_spd_knob_incr : click_spd_knob_decr)(c.click);
        EXPECT_EQ(SentEvents(), std::vector<Sent>{c.sent})
            << c.selected << (c.up ? " up " : " down ") << c.click;
    }
}

// In Mach both click sizes give the same single step event with the value 0, so there is no large
// step. The selected airspeed of 250 must not find its way into either event.
TEST_F(FgcKnobsTest, SpeedKnobInMachSendsTheSimulatorsStepForEitherClick) {
    for (int32_t click : {1, 2}) {
        Fresh();
        speed_mode_select = 1;
        host.SetToken(kSelectedAirspeedToken, 250.0);
        click_spd_knob_decr(click);
        click_spd_knob_incr(click);
        EXPECT_EQ(SentEvents(), (std::vector<Sent>{{kKeyApMachDecr, 0}, {kKeyApMachIncr, 0}}));
    }
    // The step for either click does not mean a step for any number: click 0 is still ignored in
    // Mach. The mode has to be selected again because the reset came first.
    Fresh();
    speed_mode_select = 1;
    click_spd_knob_incr(0);
    EXPECT_TRUE(SentEvents().empty());
}

// Click 1 steps by 100 ft and click 2 by 1000 ft, and the result is held within 0 and 99900. So
// 500 less 1000 gives 0, and 99500 plus 1000 gives 99900. Unlike the heading, the window stops at
// its ends instead of wrapping. Clicks 0 and -1 change nothing.
TEST_F(FgcKnobsTest, AltitudeWindowStepsAndClamps) {
    struct Case {
        double from;
        bool up;
        int32_t click;
        double to;
    } cases[] = {
        {500.0, false, 2, 0.0},       {500.0, false, 1, 400.0},     {99500.0, true, 2, 99900.0},
        {99900.0, true, 1, 99900.0},  {10000.0, true, 1, 10100.0},  {10000.0, true, 2, 11000.0},
        {10000.0, false, 0, 10000.0}, {10000.0, true, -1, 10000.0},
    };
    for (const Case& c : cases) {
        Fresh();
        alt_window_val = c.from;
        (c.up ? click_alt_knob_incr : click_alt_knob_decr)(c.click);
        EXPECT_EQ(alt_window_val, c.to) << c.from << (c.up ? " up " : " down ") << c.click;
        // Outside lite mode the window is all the knob changes.
        EXPECT_TRUE(SentEvents().empty());
    }
}

// The climb or descent starts when the autopilot's altitude lies more than 200 ft away in the
// direction of the turn, the default vertical speed is not 0 and none is selected in that
// direction yet. With 10000 ft flown and 9000 ft set, a turn down sends -1500; with 9800 ft set
// the gap is exactly 200 ft and nothing is started.
TEST_F(FgcKnobsTest, AltitudeKnobInLiteModeSetsTheSimulatorAndStartsTheClimbOrDescent) {
    struct Case {
        bool up;
        int32_t default_vs;
        double alt, apalt, vs_sel;
        std::vector<Sent> sent;  // after the altitude set on a decrement
    } cases[] = {
        {false, 1500, 10000.0, 9000.0, 0.0, {{kKeyApVerticalSpeedSet, -1500}}},
        {false, 1500, 10000.0, 9800.0, 0.0, {}},   // within 200 ft
        {false, 1500, 10000.0, 9000.0, -1.0, {}},  // already descending
        {false, 0, 10000.0, 9000.0, 0.0, {}},
        {true, 1500, 10000.0, 11000.0, 0.0, {{kKeyApVerticalSpeedSet, 1500}}},
        {true, 1500, 10000.0, 10200.0, 0.0, {}},
        {true, 1500, 10000.0, 11000.0, 500.0, {}},
        {true, 0, 10000.0, 11000.0, 0.0, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        lite_mode = 1;
        // The window starts at the same altitude in each row, so what differs between rows comes
        // from the default speed, the two altitudes and the selected vertical speed. The gap is
        // measured between alt and APALT as set below, not from the window.
        alt_window_val = 10000.0;
        DefaultVerticalSpeed = c.default_vs;
        alt = c.alt;
        APALT = c.apalt;
        ap_vs_sel = c.vs_sel;
        (c.up ? click_alt_knob_incr : click_alt_knob_decr)(1);
        std::vector<Sent> want;
        // One small click down turns 10000 into 9900, and this altitude goes out ahead of the
        // vertical speed. The comparison below is ordered, so swapping the two events would fail.
        if (!c.up) want.push_back({kKeyApAltitudeSet, 9900});
        want.insert(want.end(), c.sent.begin(), c.sent.end());
        EXPECT_EQ(SentEvents(), want) << (c.up ? "up " : "down ") << c.default_vs << " " << c.alt
                                      << " " << c.apalt << " " << c.vs_sel;
    }
}

// The wheel has no click size, and its handlers take no argument. Each call sends one step event
// with the value 0 and leaves the size of the step to the simulator.
TEST_F(FgcKnobsTest, VerticalSpeedWheelStepsTheSimulator) {
    click_vs_knob_decr();
    click_vs_knob_incr();
    EXPECT_EQ(SentEvents(),
              (std::vector<Sent>{{kKeyApVerticalSpeedDecr, 0}, {kKeyApVerticalSpeedIncr, 0}}));
}

// The request is cleared once and read once at the end. The handlers run in a row without a reset
// between them, so a sound asked for by one of them stays visible unless a later one puts the
// request back to 0.
TEST_F(FgcKnobsTest, KnobsAskForNoSound) {
    sound_effect_request = 0;
    for (Handler h :
         {click_alt_knob_decr, click_alt_knob_incr, click_spd_knob_decr, click_spd_knob_incr,
          click_hdg_knob_decr, click_hdg_knob_incr, click_crs1_knob_decr, click_crs1_knob_incr,
          click_crs2_knob_decr, click_crs2_knob_incr})
        for (int32_t click : {1, 2}) h(click);
    click_vs_knob_decr();
    click_vs_knob_incr();
    EXPECT_EQ(sound_effect_request, 0);
}

// Mode 1 is Mach and 0 is knots. Leaving Mach sends the airspeed hold and clears the target Mach;
// entering it sends the Mach hold and leaves the target at 0.7. With the autothrottle active, an
// airspeed hold off follows last in both directions.
TEST_F(FgcKnobsTest, IasMachToggle) {
    struct Case {
        int32_t from;
        double autothrottle;
        std::vector<uint32_t> sent;
    } cases[] = {
        {1, 0.0, {kKeyApAirspeedHoldOn}},
        {1, 1.0, {kKeyApAirspeedHoldOn, kKeyApAirspeedHoldOff}},
        {0, 0.0, {kKeyApMachHoldOn}},
        {0, 1.0, {kKeyApMachHoldOn, kKeyApAirspeedHoldOff}},
    };
    for (const Case& c : cases) {
        Fresh();
        speed_mode_select = c.from;
        autothrottle_active = c.autothrottle;
        target_mach = 0.7;
        click_ias_mach_toggle();
        // Just the ids and their order are compared. The values sent along with the hold events
        // are left open by this test.
        std::vector<uint32_t> ids;
        for (const Sent& s : SentEvents()) ids.push_back(s.id);
        EXPECT_EQ(ids, c.sent) << c.from << " " << c.autothrottle;
        EXPECT_EQ(speed_mode_select, c.from == 1 ? 0 : 1);
        EXPECT_EQ(target_mach, c.from == 1 ? 0.0 : 0.7);
    }
}

// A request of exactly 1 means one small step down, and the other values tried here mean one small
// step up: 2, 0.5, 3 and -1 all turn up. The number is therefore a direction, not a click size,
// and a 2 moves the heading from 100 to 101 and not to 110.
TEST_F(FgcKnobsTest, RequestsReachTheKnobs) {
    struct Case {
        const char* request;
        double value;
        Sent sent;
    } cases[] = {
        {"hdg_knob_clicked", 1.0, {kKeyHeadingBugSet, 99}},
        {"hdg_knob_clicked", 2.0, {kKeyHeadingBugSet, 101}},  // not exactly 1: up, small step
        {"hdg_knob_clicked", 0.5, {kKeyHeadingBugSet, 101}},
        {"crs1_knob_clicked", 1.0, {kKeyVor1ObiSet, 359}},
        {"crs2_knob_clicked", 2.0, {kKeyVor2ObiSet, 1}},
        {"spd_knob_clicked", 1.0, {kKeyApAirspeedDecr, 0}},
        {"spd_knob_clicked", -1.0, {kKeyApAirspeedIncr, 0}},
        {"vs_knob_clicked", 1.0, {kKeyApVerticalSpeedDecr, 0}},
        {"vs_knob_clicked", 3.0, {kKeyApVerticalSpeedIncr, 0}},
    };
    for (const Case& c : cases) {
        Fresh();
        hdg_sel_mode = 1;
        hdg_window_val = 100.0;
        // Both courses start at 360 so that a step either way has a distinct result: down gives
        // 359 and up gives 1. The heading above starts at 100 with heading select on, since
        // otherwise its step would send nothing.
        host.SetToken(kNav1ObsToken, 360.0);
        host.SetToken(kNav2ObsToken, 360.0);
        host.SetNamed(c.request, c.value);
        // The dispatcher is called with the flash counter at a fixed value, so each row runs under
        // the same conditions. The altitude request test further down uses 0 and 5.
        global_flash_ctr = 10;
        DispatchClickRequests();
        EXPECT_EQ(SentEvents(), std::vector<Sent>{c.sent}) << c.request << " " << c.value;
        // A served request must be set back to 0. If it stayed, the next dispatch would take it
        // for a new click and the knob would go on turning by itself.
        EXPECT_EQ(host.Named(c.request), 0.0) << c.request;
    }
}

// In level change or vertical speed the autopilot climbs or descends to the window: a window
// turned meanwhile reaches the autopilot's altitude; in other modes the window waits.
TEST_F(FgcKnobsTest, TheWindowReachesTheAutopilotInLevelChangeAndVerticalSpeed) {
    // Either mode alone is enough to pass the altitude on, and with neither the window may differ
    // from the autopilot's altitude without an event. 8000 against 12000 keeps the two apart in
    // each row, so the modes alone decide.
    const struct {
        int32_t flch, vs;
        bool sent;
    } cases[] = {{1, 0, true}, {0, 1, true}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "flch " << c.flch << " vs " << c.vs);
        Fresh();
        flch = c.flch;
        vs_hold_mode = c.vs;
        APALT = 8000.0;
        alt_window_val = 12000.0;
        SyncAltitudeWindow();
        EXPECT_EQ(SentEvents().size(), c.sent ? 1u : 0u);
        if (c.sent) EXPECT_EQ(SentEvents()[0].value, 12000);
    }
}

// The turn knob and pitch wheel steer only with the autopilot engaged; the simulator's glide path
// mode puts the glide path mode on and takes it off.
TEST_F(FgcKnobsTest, KnobsSteerWithTheAutopilotAndTheGlidePathFollowsTheSimulator) {
    for (const double engaged : {1.0, 0.0}) {
        SCOPED_TRACE(engaged);
        Fresh();
        ap_master = engaged;
        pitch_target = 0.0;
        pitch = 5.0;  // nose low against the wheel's target
        SteerAutopilotKnobs();
        const auto sent = SentEvents();
        // Nose up events are counted, not the whole list, because the same call also handles the
        // turn knob and may send other events. One call with the nose below the target must give
        // exactly one step.
        const auto nose_up = std::count_if(sent.begin(), sent.end(),
                                           [](const Sent& e) { return e.id == kKeyPitchNoseUp; });
        EXPECT_EQ(nose_up, engaged != 0.0 ? 1 : 0);
    }
    // Both changes run on the same state without a reset in between, so the second half really
    // starts from a glide path mode that is on and shows that a token back at 0 takes it off.
    Fresh();
    host.SetToken(848, 1.0);
    SteerAutopilotKnobs();
    EXPECT_EQ(zvgp_mode, 1);
    host.SetToken(848, 0.0);
    SteerAutopilotKnobs();
    EXPECT_EQ(zvgp_mode, 0);
}

// The window is followed through two requests: 1 takes it from 5000 to 4900, and 2 takes it back
// up by 100, not by 1000. Reading the variable is enough here, since outside lite mode the
// altitude knob sends no event.
TEST_F(FgcKnobsTest, AltitudeRequestStepsTheWindow) {
    alt_window_val = 5000.0;
    host.SetNamed("alt_knob_clicked", 1.0);
    global_flash_ctr = 0;
    DispatchClickRequests();
    EXPECT_EQ(alt_window_val, 4900.0);
    host.SetNamed("alt_knob_clicked", 2.0);
    global_flash_ctr = 5;
    DispatchClickRequests();
    EXPECT_EQ(alt_window_val, 5000.0);
}

}  // namespace
}  // namespace zvtest

namespace zvtest {
namespace {

// Unnamed namespaces within one source file are the same namespace, so the airspeed and course
// tokens declared at the top can be used here as well.
constexpr uint32_t kSelectedMachToken = 118, kSelectedVsToken = 120;

// Fixture for what the windows show, as opposed to what the knobs do. It reads the texts straight
// from FgcWindowText; the gauge test further down checks that the same texts arrive through the
// element callbacks.
class FgcWindowsTest : public SystemsTest {
protected:
    // The buffer is filled with a letter before the call, so a window that should be blank has to
    // write its own terminator. A zeroed buffer would look empty even if the function had written
    // nothing at all.
    std::string Text(FgcWindow window) {
        char text[kFgcWindowTextSize];
        std::fill(std::begin(text), std::end(text), 'x');
        FgcWindowText(window, text);
        return text;
    }
};

// Numbers are padded with zeros to a fixed width, and a minus sign counts in the width of the
// speed window: -5 knots reads -05. Fractions of a degree are dropped, so 5.9 reads 005. Values
// too large for the integer are bounded before formatting, so 1e20 ft reads 2147483647 instead of
// overflowing the conversion.
TEST_F(FgcWindowsTest, TextsAreBoundedAndFollowTheirValues) {
    struct Case {
        const char* what;
        FgcWindow window;
        // A plain function pointer takes lambdas without captures only. That is why the host is
        // handed in as an argument, while the global variables can be set directly.
        void (*set)(simhost::SimHost&);
        const char* text;
    } cases[] = {
        {"altitude", FgcWindow::kAlt, [](simhost::SimHost&) { alt_window_val = 500.0; }, "00500"},
        {"altitude huge", FgcWindow::kAlt, [](simhost::SimHost&) { alt_window_val = 1e20; },
         "2147483647"},
        {"vs hold", FgcWindow::kVs,
         [](simhost::SimHost& h) {
             vs_hold_mode = 1;
             h.SetToken(kSelectedVsToken, -500.0);
         },
         "-0500"},
        {"vs five digits", FgcWindow::kVs,
         [](simhost::SimHost& h) {
             // Lite mode shows the selected vertical speed without the hold mode being on. The
             // value has a sign and at least four digits and grows when it needs more, so -12000
             // takes six characters.
             lite_mode = 1;
             h.SetToken(kSelectedVsToken, -12000.0);
         },
         "-12000"},
        {"vs in a level change", FgcWindow::kVs,
         [](simhost::SimHost& h) {
             // A level change blanks the window even though the vertical speed hold is on and a
             // speed is selected. The hold flag is set here on purpose, to show which of the two
             // wins.
             vs_hold_mode = 1;
             lvlch_lit = 1;
             h.SetToken(kSelectedVsToken, -500.0);
         },
         ""},
        {"knots", FgcWindow::kSpd,
         [](simhost::SimHost& h) { h.SetToken(kSelectedAirspeedToken, 95.0); }, "095"},
        {"negative knots", FgcWindow::kSpd,
         [](simhost::SimHost& h) { h.SetToken(kSelectedAirspeedToken, -5.0); }, "-05"},
        {"mach", FgcWindow::kSpd,
         [](simhost::SimHost& h) {
             // Mach is shown as hundredths behind a point: 0.72 becomes 72 and reads .72. In the
             // same way 1.0 becomes 100 and reads .100, and 1e30 is held at 1000000000.
             speed_mode_select = 1;
             h.SetToken(kSelectedMachToken, 0.72);
         },
         ".72"},
        {"mach 1", FgcWindow::kSpd,
         [](simhost::SimHost& h) {
             speed_mode_select = 1;
             h.SetToken(kSelectedMachToken, 1.0);
         },
         ".100"},
        {"mach absurd", FgcWindow::kSpd,
         [](simhost::SimHost& h) {
             speed_mode_select = 1;
             h.SetToken(kSelectedMachToken, 1e30);
         },
         ".1000000000"},
        {"vnav", FgcWindow::kSpd,
         [](simhost::SimHost& h) {
             // VNAV blanks the speed window although the simulator still has 250 knots selected.
             vnav = 1;
             h.SetToken(kSelectedAirspeedToken, 250.0);
         },
         ""},
        {"heading", FgcWindow::kHdg, [](simhost::SimHost&) { hdg_window_val = 5.9; }, "005"},
        {"course 1", FgcWindow::kCrs1,
         [](simhost::SimHost& h) { h.SetToken(kNav1ObsToken, 360.0); }, "360"},
        {"course 2", FgcWindow::kCrs2, [](simhost::SimHost& h) { h.SetToken(kNav2ObsToken, 7.0); },
         "007"},
    };
    for (const Case& c : cases) {
        ResetAll();
        EMER_DC = 1;
        c.set(host);
        EXPECT_EQ(Text(c.window), c.text) << c.what;
        // The same values are read again with the power gone, so a blank text can come from
        // nothing but the missing supply.
        EMER_DC = 0;
        EXPECT_EQ(Text(c.window), "") << c.what << " unpowered";
    }
}

}  // namespace
}  // namespace zvtest

namespace zvtest {
namespace {

// The position is the vertical speed divided by 100 and held within -99 and 99: 1500 gives 15, and
// 12000 would give 120 and stops at 99. With VNAV on, or when the value is not a number, the wheel
// rests at 0.
TEST_F(FgcWindowsTest, VsWheelFollowsTheSelectionWithinItsTravel) {
    struct Case {
        double vs;
        int32_t vnav;
        double position;
    } cases[] = {{1500.0, 0, 15.0},    {-800.0, 0, -8.0}, {12000.0, 0, 99.0},
                 {-12000.0, 0, -99.0}, {1500.0, 1, 0.0},  {std::nan(""), 0, 0.0}};
    for (const Case& c : cases) {
        ResetAll();
        vnav = c.vnav;
        host.SetToken(kSelectedVsToken, c.vs);
        EXPECT_EQ(VsWheelPosition(), c.position) << c.vs << " vnav " << c.vnav;
    }
}

}  // namespace
}  // namespace zvtest

namespace zvtest {
namespace {

// Calls the handler of one mouse area as the host would. The point is the same for each call, so
// the chosen area and the flags are all that can tell one press from another. In the tests below,
// child 1 steps down and child 2 steps up.
int32_t Press(MouseRect* rects, int child, uint32_t flags) {
    PixPoint point{1, 1};
    return rects[child].mouse_function(&point, flags);
}

// The left button gives the small click and the right button the large one. The presses build on
// each other: 5000 less 100 is 4900, and 4900 plus 1000 is 5900; a heading goes from 100 to 99 and
// on to 109.
TEST_F(FgcKnobsTest, MouseHalvesStepDownAndUp) {
    struct Case {
        const char* gauge;
        MouseRect* rects;
        // The row points at the variable that its gauge turns, so the window and the knob of one
        // value can be shown to move the same variable by the same steps.
        double* value;
        double from, down, up;  // after a left click on the lower half, then a right on the upper
    } cases[] = {
        {"ALT_WINDOW", ALT_WINDOW_mouse_rects, &alt_window_val, 5000.0, 4900.0, 5900.0},
        {"ALT_KNOB", ALT_KNOB_mouse_rects, &alt_window_val, 5000.0, 4900.0, 5900.0},
        {"HDG_WINDOW", HDG_WINDOW_mouse_rects, &hdg_window_val, 100.0, 99.0, 109.0},
        {"HDG_KNOB", HDG_KNOB_mouse_rects, &hdg_window_val, 100.0, 99.0, 109.0},
    };
    for (const Case& c : cases) {
        Fresh();
        *c.value = c.from;
        EXPECT_EQ(Press(c.rects, 1, kMouseLeftSingle), 0);
        EXPECT_EQ(*c.value, c.down) << c.gauge;
        Press(c.rects, 2, kMouseRightSingle);
        EXPECT_EQ(*c.value, c.up) << c.gauge;
        // A held repeat is no click.
        Press(c.rects, 2, kMouseLeftSingle | kMouseDownRepeat);
        EXPECT_EQ(*c.value, c.up) << c.gauge;
    }
}

// VNAV blocks the window's mouse areas but not the wheel's. A held repeat also steps the wheel,
// unlike the altitude and heading knobs. So the four presses give three events: window down, wheel
// up on the repeat, nothing from the window under VNAV, and wheel down.
TEST_F(FgcKnobsTest, VerticalSpeedWindowStepsOnlyWithoutVnav) {
    Press(VS_WINDOW_mouse_rects, 1, kMouseLeftSingle);
    Press(VS_KNOB_mouse_rects, 2, kMouseLeftSingle | kMouseDownRepeat);
    vnav = 1;
    Press(VS_WINDOW_mouse_rects, 2, kMouseLeftSingle);
    Press(VS_KNOB_mouse_rects, 1, kMouseLeftSingle);
    EXPECT_EQ(SentEvents(), (std::vector<Sent>{{kKeyApVerticalSpeedDecr, 0},
                                               {kKeyApVerticalSpeedIncr, 0},
                                               {kKeyApVerticalSpeedDecr, 0}}));
}

// The second press has to undo the first, so both directions are run through the button itself,
// starting from knots.
TEST_F(FgcKnobsTest, SpeedUnitButtonToggles) {
    Press(IAS_MACH_TOGGLE_mouse_rects, 1, kMouseLeftSingle);
    EXPECT_EQ(speed_mode_select, 1);
    Press(IAS_MACH_TOGGLE_mouse_rects, 1, kMouseLeftSingle);
    EXPECT_EQ(speed_mode_select, 0);
}

}  // namespace
}  // namespace zvtest

namespace zvtest {
namespace {

// Finds the text inside a window gauge: the first element must be static image 1824, and its first
// child must be a string. Otherwise a null pointer comes back for the caller to check. The cast
// relies on the header being the first member of StringElement.
StringElement* WindowString(ElementHeader** list) {
    ElementHeader* head = list[0];
    if (head->kind != kElementStaticImage || head->resource_id != 1824 || !head->next_element)
        return nullptr;
    ElementHeader* text = head->next_element[0];
    return text && text->kind == kElementString ? reinterpret_cast<StringElement*>(text) : nullptr;
}

TEST_F(FgcWindowsTest, WindowGaugesHandTheHostTheirTexts) {
    struct Case {
        const char* gauge;
        ElementHeader** list;
        uint32_t chars;
        const char* text;
    } cases[] = {
        {"ALT_WINDOW", ALT_WINDOW_element_list, 5, "12300"},
        {"VS_WINDOW", VS_WINDOW_element_list, 5, "-0500"},
        {"SPD_WINDOW", SPD_WINDOW_element_list, 3, "210"},
        {"HDG_WINDOW", HDG_WINDOW_element_list, 3, "045"},
        {"CRS1_WINDOW", CRS1_WINDOW_element_list, 3, "090"},
        {"CRS2_WINDOW", CRS2_WINDOW_element_list, 3, "270"},
    };
    // All six values are set once before the loop. They differ from each other, so a gauge wired
    // to another window's text would show the wrong number.
    alt_window_val = 12300.0;
    hdg_window_val = 45.0;
    vs_hold_mode = 1;
    host.SetToken(kSelectedVsToken, -500.0);
    host.SetToken(kSelectedAirspeedToken, 210.0);
    host.SetToken(kNav1ObsToken, 90.0);
    host.SetToken(kNav2ObsToken, 270.0);
    for (const Case& c : cases) {
        StringElement* s = WindowString(c.list);
        ASSERT_NE(s, nullptr) << c.gauge;
        EXPECT_EQ(s->char_count, c.chars) << c.gauge;
        EXPECT_STREQ(s->font_family, "Quartz");
        EXPECT_EQ(s->fg_colour, 0x8194CDu);
        EXPECT_EQ(s->bg_colour, 0x14172Fu);
        EXPECT_EQ(s->text_flags, 0x25u);
        EMER_DC = 1;
        // The text is refreshed when the host calls the element's callback, not when the value or
        // the power changes. It therefore has to be called again after the power goes off, or the
        // old text would still stand.
        s->header.callback(&s->header);
        EXPECT_STREQ(s->text, c.text) << c.gauge;
        EMER_DC = 0;
        s->header.callback(&s->header);
        EXPECT_STREQ(s->text, "") << c.gauge;
    }
}

// The moving strip is a child of the fixed frame and travels vertically. Its limits of -99 and 99
// match the bounds of VsWheelPosition, so a change to one needs the same change to the other. The
// callback gives 15 for 1500 ft per minute and 0 under VNAV.
TEST_F(FgcWindowsTest, WheelStripMovesWithTheSelectedVerticalSpeed) {
    ElementHeader* frame = VS_KNOB_element_list[0];
    EXPECT_EQ(frame->resource_id, 4737u);
    ASSERT_NE(frame->next_element, nullptr);
    auto* strip = reinterpret_cast<MovingImageElement*>(frame->next_element[0]);
    ASSERT_EQ(strip->header.kind, kElementMovingImage);
    EXPECT_EQ(strip->header.resource_id, 4736u);
    EXPECT_EQ(strip->min_value, -99.0);
    EXPECT_EQ(strip->max_value, 99.0);
    EXPECT_EQ(strip->vertical, 1u);
    host.SetToken(kSelectedVsToken, 1500.0);
    EXPECT_EQ(strip->header.callback(&strip->header), 15.0);
    vnav = 1;
    EXPECT_EQ(strip->header.callback(&strip->header), 0.0);
}

}  // namespace
}  // namespace zvtest
