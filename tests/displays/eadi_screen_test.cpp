// The EADI's screen as the drawing layer recorded it: texts, positions and colours, and the
// attitude and flight-director behaviour seen through pixels and the bars' state.
#include <cmath>
#include <functional>
#include <limits>

#include "../fms/trapped_float.h"
#include "eadi_fixture.h"
#include "fms/autoflight_state.h"
#include "fms/autoland.h"
#include "fms/takeoff_speeds.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_commands.h"
#include "fms/waypoint_sequencing.h"
#include "frame/gnlu_state.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"
#include "navdb/flight_plan.h"
#include "systems/cockpit_timers.h"
#include "systems/flight_phase.h"

namespace zv_test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(EadiTest, LadderLabelsSkipFiftyAndEightyAndSixtyBelow) {
    const auto screen = Screen();
    // Each label is drawn twice beside its mark; above and below the horizon.
    for (const char* both : {"10", "20", "30", "40", "70", "90"}) EXPECT_EQ(Count(screen, both), 4);
    EXPECT_EQ(Count(screen, "60"), 2);
    EXPECT_EQ(Count(screen, "50"), 0);
    EXPECT_EQ(Count(screen, "80"), 0);
}

struct ReadoutCase {
    double ias;
    std::vector<std::pair<std::string, float>> texts;  // text and its design y
};

TEST_F(EadiTest, SpeedDrumRollsWithTheReadout) {
    // Design y relative to the centre: device y - 155.
    const ReadoutCase cases[] = {
        {85.37, {{"7", -35}, {"6", -17}, {"5", 1}, {"4", 19}, {"3", 37}, {"8", -5}, {" ", -5}}},
        {99.5, {{"0", -13}, {"9", 5}, {"1", -13}, {" ", 5}}},
        {99.996, {{"1", -5}, {"0", -5}}},
    };
    for (const ReadoutCase& c : cases) {
        SCOPED_TRACE(c.ias);
        ias = c.ias;
        const auto screen = Screen();
        for (const auto& [text, y] : c.texts) {
            bool found = false;
            for (const Shown& s : screen) {
                if (s.text == text && s.x < 165 - 110 && std::fabs(s.y - 155 - y) < 0.6) {
                    found = true;
                }
            }
            EXPECT_TRUE(found) << "'" << text << "' at " << y;
        }
        EXPECT_EQ(Find(screen, "."), nullptr);
    }
}

TEST_F(EadiTest, TapeLabelsAroundTheSpeed) {
    ias = 85.37;
    const auto screen = Screen();
    for (const char* label : {"040", "060", "080", "100", "120", "140", "160"}) {
        EXPECT_NE(Find(screen, label), nullptr) << label;
    }
    EXPECT_EQ(Find(screen, "020"), nullptr);
    EXPECT_EQ(Find(screen, "180"), nullptr);
}

TEST_F(EadiTest, SlowSpeedShowsDashes) {
    ias = 20;
    EXPECT_NE(Find(Screen(), "---"), nullptr);
}

struct VsCase {
    double vs;
    const char* text;  // null: none
    float y;
    gfx::Argb colour;
};

TEST_F(EadiTest, VerticalSpeedText) {
    // One row in each band of the scale: the readout stands at the needle's end, 9 units above
    // it climbing, at it descending.
    const VsCase cases[] = {
        {330, "3", -9 - 26, kGreen},    // 0.08 a foot a minute
        {800, "8", -9 - 50, kGreen},    // 40 at 500, then 0.036
        {1200, "12", -71, kGreen},      // 58 at 1000, then 0.02
        {1800, "18", -9 - 73, kGreen},  // 68 at 1500, then 0.018
        {2300, "23", -9 - 81, kGreen},  // 77 at 2000, then 0.016
        {7000, "70", -94, kAmber},     {-1200, "12", 62, kGreen}, {-150, nullptr, 0, 0},
    };
    for (const VsCase& c : cases) {
        SCOPED_TRACE(c.vs);
        VS = c.vs;
        const auto screen = Screen();
        const Shown* s = nullptr;
        for (const Shown& t : screen) {
            if (t.x >= 165 + 124 && t.x <= 165 + 126 && std::fabs(t.y - 155) < 96) s = &t;
        }
        if (!c.text) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->text, c.text);
        EXPECT_NEAR(s->y - 155, c.y, 0.01);
        EXPECT_EQ(s->colour, c.colour);
    }
}

struct AnnunciationCase {
    const char* name;
    void (*set)();
    std::vector<std::pair<std::string, gfx::Argb>> shown;
    std::vector<std::string> absent;
    int on_ground = 0;
};

// Both autopilots on the ILS with glideslope and localizer captured, autoland in `mode`.
void AutolandOnTheIls(int32_t mode, double radio_height) {
    ap_master = 1.0;
    app_mode = 1;
    gs_capture = LocCap = 1;
    ap1 = ap2 = 1;
    autoland_mode = mode;
    RA = radio_height;
}

TEST_F(EadiTest, ModeAnnunciations) {
    const AnnunciationCase cases[] = {
        {"glideslope armed",
         [] {
             ap_master = 1.0;
             app_mode = 1;
         },
         {{"AP", kGreen}, {"GS1", kWhite}},
         {"GS*"}},
        {"glideslope and localizer captured on both autopilots",
         [] {
             ap_master = 1.0;
             app_mode = 1;
             gs_capture = 1;
             LocCap = 1;
             ap1 = ap2 = 1;
         },
         {{"GS*", kGreen}, {"LOC*", kGreen}},
         {"GS1"}},
        {"flight director on the ground for take-off",
         [] { ground_latch = 1; },
         {{"FD", kGreen}, {"TO", kGreen}},
         {"AP"}},
        {"LNAV armed under the flight director",
         [] {
             lnav = 1;
             lnav_init_mode = 1;
         },
         {{"LNV1", kWhite}},
         {}},
        {"LNAV engaged", [] { lnav = 1; }, {{"LNV1", kGreen}}, {}},
        {"heading select under the flight director",
         [] {
             ap_hdg_hold = 1;
             hdg_sel_mode = 1;
         },
         {{"HDG", kGreen}},
         {"ROLL"}},
        {"level change under the flight director",
         [] { flch = 1; },
         {{"IAS", kGreen}},
         {"VS", "ALT"}},
        {"VNAV past the top of descent under the flight director",
         [] { vnav = toc = init_tod = 1; },
         {{"IAS", kGreen}},
         {"VS", "ALT"}},
        {"VNAV climbing to its top of climb on the autopilot",
         [] {
             ap_master = 1.0;
             vnav = 1;
             toc = 0;
         },
         {{"IAS", kGreen}},
         {"VS", "ALT"}},
        // VNAV left after its top of descent: the mode the crew engaged is the one shown.
        {"VS after VNAV's top of descent on the autopilot",
         [] {
             ap_master = 1.0;
             toc = init_tod = 1;
             vs_hold_mode = 1;
         },
         {{"AP", kGreen}, {"VS", kGreen}},
         {"IAS", "MACH", "ALT"}},
        {"ALT after VNAV's top of descent under the flight director",
         [] {
             toc = init_tod = 1;
             ap_alt_lock = 1.0;
         },
         {{"FD", kGreen}, {"ALT", kGreen}},
         {"IAS", "MACH", "VS"}},
        {"nothing engaged after VNAV's top of descent",
         [] { toc = init_tod = 1; },
         {},
         {"IAS", "MACH"}},
        {"wings held level under the flight director",
         [] {
             ap_hdg_hold = 1;
             hdg_sel_mode = 0;
         },
         {{"ROLL", kGreen}},
         {"HDG"}},
        {"autothrottle holding speed hides the rating",
         [] {
             autothrottle_active = 1.0;
             ap_spd_hold_on = 1.0;
             trp_n1_mode = 3;
         },
         {{"A/T", kGreen}, {"IAS", kGreen}},
         {"MCT"}},
        {"autothrottle flying the climb rating for VNAV",
         [] {
             autothrottle_active = 1.0;
             vnav = 1;
             trp_n1_mode = 5;
         },
         {{"A/T", kGreen}},
         {}},
        {"autothrottle on a rating with no mode to fly it",
         [] {
             autothrottle_active = 1.0;
             trp_n1_mode = 5;
         },
         {{"A/T", kWhite}},
         {}},
        {"take-off rating without thrust hold", [] { trp_n1_mode = 1; }, {{"TO MAX", kWhite}}, {}},
        {"retard",
         [] {
             trp_n1_mode = 0;
             thr_retard = 1;
         },
         {{"RETARD", kGreen}},
         {}},
        // Autoland: the flare armed on the approach, active in the air with the runway
        // alignment from 150 ft, and ground and roll-out once down.
        {"autoland approach arms the flare",
         [] { AutolandOnTheIls(kAutolandApproach, 400); },
         {{"FLR", kWhite}, {"LOC*", kGreen}},
         {"GS1", "GRND", "ALN"}},
        {"flare at 151 ft keeps the localizer",
         [] { AutolandOnTheIls(kAutolandFlare, 151); },
         {{"FLR", kGreen}, {"LOC*", kGreen}},
         {"GS*", "GRND", "ALN", "ROLL"}},
        {"flare at 150 ft aligns",
         [] { AutolandOnTheIls(kAutolandFlare, 150); },
         {{"FLR", kGreen}, {"ALN", kGreen}},
         {"GS*", "LOC*", "GRND", "ROLL"}},
        {"roll-out on the ground",
         [] { AutolandOnTheIls(kAutolandRollout, 0); },
         {{"GRND", kGreen}, {"ROLL", kGreen}},
         {"FLR", "ALN", "LOC*"},
         1},
    };
    for (const AnnunciationCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetModuleStateForCase();
        host.SetTokenInt(tok::kNav1Flags, 0xC0);  // an ILS tuned
        host.SetToken(tok::kFlightDirector, 1);
        host.SetToken(tok::kOnGround, c.on_ground);
        c.set();
        const auto screen = Screen();
        for (const auto& [text, colour] : c.shown) {
            const Shown* s = Find(screen, text);
            ASSERT_NE(s, nullptr) << text;
            EXPECT_EQ(s->colour, colour) << text;
        }
        for (const std::string& text : c.absent) EXPECT_EQ(Find(screen, text), nullptr) << text;
    }
}

// The take-off, altitude-acquire and decision-height marks follow the flags the systems step
// keeps as the aircraft flies, not flags of their own that nothing sets.
TEST_F(EadiTest, FlightPhaseRulesDriveTheTakeoffAcquireAndDecisionHeightMarks) {
    host.SetToken(tok::kFlightDirector, 1);
    host.SetToken(tok::kDecisionHeight, 200);
    host.SetToken(tok::kOnGround, 1);
    RA = 0;
    UpdateTakeoffHelpers();
    auto screen = Screen();
    ASSERT_NE(Find(screen, "TO"), nullptr);
    EXPECT_EQ(Find(screen, "TO")->colour, kGreen);

    // Climbing on the autopilot, 150 ft below the selected altitude: acquiring it.
    host.SetToken(tok::kOnGround, 0);
    RA = 2500;
    alt = 4850;
    APALT = 5000;
    ap_master = 1.0;
    UpdateTakeoffHelpers();
    UpdateAbove1000Flag();
    screen = Screen();
    EXPECT_NE(Find(screen, "ACQ"), nullptr);
    EXPECT_EQ(Find(screen, "TO"), nullptr);
    ap_master = 0.0;
    screen = Screen();
    EXPECT_EQ(Find(screen, "TO"), nullptr);

    // Down again below the decision height, having been above 1000 ft: the amber mark.
    RA = 180;
    screen = Screen();
    const Shown* dh = Find(screen, "DH");
    ASSERT_NE(dh, nullptr);
    EXPECT_EQ(dh->colour, kAmber);
}

TEST_F(EadiTest, RadioAltitudeAndDecisionHeight) {
    host.SetToken(tok::kDecisionHeight, 200);
    RA = 180;
    auto screen = Screen();
    const Shown* readout = Find(screen, "180");
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->colour, kYellow);
    const Shown* dh = Find(screen, "DH");
    ASSERT_NE(dh, nullptr);
    EXPECT_NE(dh->colour, kAmber);
    above_1000_flag = 1;
    screen = Screen();
    dh = Find(screen, "DH");
    ASSERT_NE(dh, nullptr);
    EXPECT_EQ(dh->colour, kAmber);
}

TEST_F(EadiTest, DecisionHeightFlashesOnTheFirstPhases) {
    host.SetToken(tok::kDecisionHeight, 200);
    RA = 240;
    VS = -700;
    for (int phase = 0; phase < 18; ++phase) {
        SCOPED_TRACE(phase);
        global_flash_ctr = phase;
        EXPECT_EQ(Find(Screen(), "DH") != nullptr, phase <= 7);
    }
}

TEST_F(EadiTest, ChecklistStepColours) {
    DisplayLdgChkLst = 1;
    ldg_chklst_step = 6;
    const auto screen = Screen();
    const std::pair<const char*, gfx::Argb> items[] = {{"LDG CHKLST", kWhite},
                                                       {"GEAR DOWN", kGreen},
                                                       {"FLAPS 33", kGreen},
                                                       {"ANTI ICE OFF", kWhite},
                                                       {"LDG LIGHTS ON", kWhite}};
    for (const auto& [text, colour] : items) {
        const Shown* s = Find(screen, text);
        ASSERT_NE(s, nullptr) << text;
        EXPECT_EQ(s->colour, colour) << text;
    }
}

TEST_F(EadiTest, MachAndSourceLabels) {
    plane_mach = 0.78;
    EXPECT_NE(Find(Screen(), "M.780"), nullptr);
    plane_mach = 1.02;
    EXPECT_NE(Find(Screen(), "M1.020"), nullptr);
    host.SetToken(tok::kNav1Signal, 1);
    const std::pair<uint32_t, const char*> stations[] = {
        {0xC0, "ILS1"}, {0x80, "LOC1"}, {0x00, "VOR1"}};
    for (const auto& [flags, label] : stations) {
        host.SetTokenInt(tok::kNav1Flags, flags);
        EXPECT_NE(Find(Screen(), label), nullptr) << label;
    }
}

// The glideslope pointer, a magenta box left of the pitch scale's right edge, stands for a
// glideslope received: with the station's signal lost, or with the glideslope's own flag down (a
// needle left at 0 would read "on the glidepath"), it is not drawn, while the localiser's pointer
// and the label stay with the station's signal.
TEST_F(EadiTest, TheGlideslopePointerNeedsItsSignal) {
    const struct {
        const char* state;
        double signal, gs_flag;
        bool pointer;
    } cases[] = {
        {"received", 1, 1, true},
        {"station lost", 0, 1, false},
        {"glideslope flagged off", 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        ResetModuleStateForCase();
        ehsi_crs_mode = kEhsiCrsNav1;
        host.SetTokenInt(tok::kNav1Flags, tok::kLocalizer | tok::kGlideslope);
        host.SetToken(tok::kNav1Signal, c.signal);
        host.SetToken(tok::kGsFlag, c.gs_flag);
        host.SetToken(tok::kGsNeedle, 0);  // what a receiver leaves when it drops the signal
        cdi = 0;
        gfxtest::Canvas canvas(330, 310);
        Draw(canvas);
        // The box's column (design x 94 to 102 right of the centre), around the centre row.
        int magenta = 0;
        for (int x = 165 + 92; x <= 165 + 104; ++x) {
            for (int y = 155 - 6; y <= 155 + 6; ++y) {
                magenta +=
                    canvas.Red(x, y) > 150 && canvas.Green(x, y) < 100 && canvas.Blue(x, y) > 150;
            }
        }
        EXPECT_EQ(magenta > 0, c.pointer) << magenta;
    }
}

// The route's deviation diamond needs an active leg: centred without one it would read "on the
// route". The scale stays.
TEST_F(EadiTest, RouteDiamondOnlyWithAnActiveLeg) {
    for (bool leg : {true, false}) {
        SCOPED_TRACE(leg ? "on the active leg" : "no active leg");
        ResetModuleStateForCase();
        for (int i = 0; i <= 2; ++i) {
            FlightPlan[i] = FlightPlanLeg();
            FlightPlan[i].ident = i == 0 ? "ORIG" : "WPT";
            FlightPlan[i].lat = (10.0 * i) / 60.0;
        }
        fpln_last = 2;
        stpos = leg ? 1 : kNoActiveLeg;
        ActWpt[0].FrId = "ORIG";
        ActWpt[0].fr_lat = ActWpt[0].fr_lon = 0.0;
        ActWpt[0].to_lat = FlightPlan[1].lat;
        ActWpt[0].to_lon = 0.0;
        lat = 5.0 / 60.0;
        lon = 0.0;
        ehsi_crs_mode = kEhsiCrsLnav;
        gfxtest::Canvas canvas(330, 310);
        Draw(canvas);
        // The diamond's right-hand edges, between its top (165, 259.5), its right corner
        // (170, 264.5) and its bottom (165, 269.5), on the rows clear of the scale's line (264
        // to 266) and of the line above it (261, 262), right of the centre tick (164 to 166).
        int ink = 0;
        for (int x = 167; x <= 169; ++x) {
            for (int y : {263, 267, 268}) ink += canvas.Green(x, y) > 150;
        }
        EXPECT_EQ(ink > 0, leg) << ink;
        // The scale: its line left of the centre.
        EXPECT_GT(canvas.Green(165 - 20, 265), 150);
    }
}

// The row of the horizon in a column of the sphere: the whitest pixel between sky and ground.
int HorizonRow(gfxtest::Canvas& canvas, int x) {
    int best = -1, best_green = -1;
    for (int y = 100; y < 250; ++y) {
        const int g = canvas.Green(x, y);
        if (g > best_green) {
            best_green = g;
            best = y;
        }
    }
    return best;
}

TEST_F(EadiTest, PitchMovesTheHorizonAndBankTurnsIt) {
    pitch = -10;
    gfxtest::Canvas canvas(330, 310);
    Draw(canvas);
    EXPECT_NEAR(HorizonRow(canvas, 245), 155 + 42, 1);
    pitch = 0;
    bank = 30;
    gfxtest::Canvas banked(330, 310);
    Draw(banked);
    // Turned clockwise: sky below the centre line on the right, ground above it on the left.
    auto sky = [](uint32_t argb) { return (argb & 0xFF) > ((argb >> 16) & 0xFF); };
    EXPECT_TRUE(sky(banked.At(245, 180)));
    EXPECT_FALSE(sky(banked.At(85, 130)));
    EXPECT_FALSE(sky(canvas.At(245, 215)));
    // The roll scale stays: its zero triangle is where it was.
    EXPECT_EQ(banked.At(165, 40), canvas.At(165, 40));
}

// Far from level, red chevrons on the ladder point back to the horizon: in the sky at 47.5 and
// 77.5 degrees, in the ground at 42.5, 52.5 and 72.5. The simulator's pitch is negative nose up.
TEST_F(EadiTest, ChevronsPointBackToTheHorizonFarFromLevel) {
    // Red ink at the middle of the sphere, where a chevron's tip stands at its own pitch (the
    // next one's arms end 30 units to the side).
    auto red_at_the_middle = [](gfxtest::Canvas& c) {
        for (int y = 148; y <= 162; ++y) {
            for (int x = 158; x <= 172; ++x) {
                const uint32_t px = c.At(x, y);
                if (((px >> 16) & 0xFF) > 180 && ((px >> 8) & 0xFF) < 90 && (px & 0xFF) < 90) {
                    return true;
                }
            }
        }
        return false;
    };
    const struct {
        double pitch;
        bool red;
    } cases[] = {{0.0, false}, {-30.0, false}, {-47.5, true}, {-77.5, true},
                 {42.5, true}, {52.5, true},   {72.5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        pitch = c.pitch;
        gfxtest::Canvas canvas(330, 310);
        Draw(canvas);
        EXPECT_EQ(red_at_the_middle(canvas), c.red);
    }
}

TEST_F(EadiTest, SphereShowsTheFaceWithoutBothIrs) {
    irs2 = 0;
    gfxtest::Canvas canvas(330, 310);
    Draw(canvas);
    EXPECT_EQ(canvas.At(225, 185), kFace);
    EXPECT_EQ(canvas.At(225, 120), kFace);
}

TEST_F(EadiTest, NonFiniteAttitudeLeavesTheSphereUndrawn) {
    pitch = kNaN;
    gfxtest::Canvas canvas(330, 310);
    Draw(canvas);
    EXPECT_EQ(canvas.At(225, 185), kFace);
}

TEST_F(EadiTest, NonFiniteSpeedDrawsNoTapeTexts) {
    ias = kNaN;
    const auto screen = Screen();
    for (const Shown& s : screen) {
        if (s.y > 155 - 110) EXPECT_GT(s.x, 165 - 100) << s.text;
    }
}

TEST_F(EadiTest, FarOffOverspeedDrawsQuickly) {
    RA = 5000;
    ias = 250;
    host.SetToken(tok::kBarberPole, -1e15);
    gfxtest::Canvas canvas(330, 310);
    Draw(canvas);
    EXPECT_EQ(gfx::LiveObjectCount(), 0);
}

TEST_F(EadiTest, LateralBarReachesItsStopAfter61Frames) {
    host.SetToken(tok::kFlightDirector, 1);
    fd_bank = 25;
    gfxtest::Canvas canvas(330, 310);
    for (int frame = 1; frame <= 61; ++frame) {
        Draw(canvas);
        if (frame == 60) EXPECT_GT(fd_lat_bar, -20.0);
    }
    EXPECT_EQ(fd_lat_bar, -20.0);
}

TEST_F(EadiTest, PitchBarFollowsATenDegreeStepIn91Frames) {
    host.SetToken(tok::kFlightDirector, 1);
    fd_pitch = 10;
    gfxtest::Canvas canvas(330, 310);
    for (int frame = 1; frame <= 91; ++frame) {
        fd_pitch = 10;  // the tick's refresh from the simulator
        Draw(canvas);
        if (frame == 90) EXPECT_LT(fd_vert_bar, 10.0);
    }
    EXPECT_EQ(fd_vert_bar, 10.0);
}

TEST_F(EadiTest, TakeOffModeOnTheGroundCommandsMinusEight) {
    host.SetToken(tok::kFlightDirector, 1);
    fd_to_pitch_mode = 1;
    RA = 0;
    gfxtest::Canvas canvas(330, 310);
    for (int frame = 0; frame < 100; ++frame) Draw(canvas);
    EXPECT_EQ(fd_pitch, -8.0);
    EXPECT_EQ(fd_vert_bar, -8.0);
    EXPECT_EQ(gfx::Trunc(fd_vert_bar * 4.2), -33);
}

TEST_F(EadiTest, TrendOfSixteenRisingSamples) {
    for (int i = 0; i < 16; ++i) ias_history[i] = 116.0 - i;  // newest first
    gfxtest::Canvas canvas(330, 310);
    Draw(canvas);
    EXPECT_DOUBLE_EQ(ias_trend, 15.0 / 14.0);
}

// The drum's colour warns of the speed limits only above 200 ft: red past the maximum or under
// the minimum manoeuvring speed, amber where the trend will take it past either.
TEST_F(EadiTest, ReadoutColoursNearTheLimits) {
    const double m = CalcMinSpeedForFlaps() + 5.0;
    ASSERT_LT(1.1 * m + 5.0, 240.0);  // the cases below need the minimum well under the maximum
    struct Case {
        const char* what;
        double ra, speed, knots_per_frame;
        gfx::Argb colour;
    };
    const Case cases[] = {
        {"under the maximum", 1000, 240, 0, kGreen},
        {"past the maximum", 1000, 251, 0, kRed},
        {"rising towards the maximum", 1000, 240, 1, kAmber},
        {"past the maximum near the ground", 150, 251, 0, kGreen},
        {"under the minimum", 1000, m - 2, 0, kRed},
        {"within a tenth of the minimum", 1000, m + 2, 0, kAmber},
        {"falling towards the minimum", 1000, 1.1 * m + 5, -1, kAmber},
        // A slow trend keeps the prediction on its side of the speed: the same trend of the
        // other sign would point the other way.
        {"rising slowly towards the maximum", 1000, 245, 0.05, kAmber},
        {"falling slowly towards the minimum", 1000, 1.1 * m + 5, -0.05, kAmber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetModuleStateForCase();
        RA = c.ra;
        ias = c.speed;
        gfxtest::Canvas canvas(330, 310);
        // The smoothed samples settle onto the host's speed (or its ramp) first.
        for (int frame = -60; frame < 0; ++frame) {
            host.SetToken(61, c.speed + c.knots_per_frame * frame);
            Draw(canvas);
        }
        host.SetToken(61, c.speed);
        int digits = 0;
        for (const Shown& s : Screen()) {
            if (s.x > 55 || s.text.size() != 1 || s.text[0] < '0' || s.text[0] > '9') continue;
            ++digits;
            EXPECT_EQ(s.colour, c.colour) << s.text << " at " << s.x << ", " << s.y;
        }
        EXPECT_GE(digits, 6);  // five on the units drum, the tens (and hundreds)
    }
}

// The descent's "DRAG REQUIRED" judges the speed a minute ahead by the trend the EADI measures
// from its own samples: a speed running away shows it, one falling off fast enough does not.
TEST_F(EadiTest, VnavTargetSpeedReadsTheTrendTheEadiMeasures) {
    struct Case {
        double knots_per_frame;
        const char* message;
    };
    const Case cases[] = {{0.2, "DRAG REQUIRED"}, {-0.1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knots_per_frame);
        ResetModuleStateForCase();
        gfxtest::Canvas canvas(330, 310);
        for (int frame = 0; frame < 60; ++frame) {
            host.SetToken(61, 265.0 + c.knots_per_frame * frame);
            Draw(canvas);
        }
        // Sixteen samples span fifteen frames, over fourteen.
        ASSERT_NEAR(ias_trend, c.knots_per_frame * 15.0 / 14.0, 0.01);

        vnav = 1;
        toc = tod = init_tod = 1;
        alt = 20000.0;
        cross_at_elev = 19000.0;
        VS = -1000.0;  // a minute to the restriction at 6 NM a minute: 6 NM to go
        gsp = 360.0;
        ias = 265.0;  // over the last set speed, by less than a minute of the rising trend
        vnav_last_set_spd = 250.0;
        gnlu_scratchpad_msg = "";
        host.SetToken(604, 100.0);
        set_vnav_spd();
        EXPECT_STREQ(gnlu_scratchpad_msg.c_str(), c.message);
    }
}

}  // namespace
}  // namespace zv_test

namespace zv_test {
namespace {

// Cruise, take-off roll, an ILS approach with the flight director, IRS off and unpowered, each
// drawn with floating-point exceptions trapped.
TEST_F(EadiTest, StatesDrawWithoutFloatingPointExceptions) {
    host.SetToken(tok::kFlightDirector, 1);
    host.SetToken(tok::kDecisionHeight, 200);
    const std::function<void()> states[] = {
        [] {
            ias = 280;
            plane_mach = 0.74;
            RA = 2600;
            VS = 0;
        },
        [] {
            ias = 95;
            RA = 0;
            fd_to_pitch_mode = 1;
            ground_latch = 1;
            v1 = 110;
            trp_vr = 115;
            trp_v2 = 125;
        },
        [this] {
            host.SetToken(tok::kNav1Signal, 1);
            host.SetTokenInt(tok::kNav1Flags, 0xC0);
            ehsi_crs_mode = 1;
            app_mode = 1;
            LocCap = 1;
            ias = 135;
            RA = 400;
            VS = -700;
            cdi = 30;
        },
        [] { irs1 = 0; },
        [] { efis_pwr = 0; },
    };
    for (const auto& set : states) {
        set();
        gfxtest::Canvas canvas(330, 310);
        TrappedFloat trapped;
        Draw(canvas);
    }
    EXPECT_EQ(gfx::LiveObjectCount(), 0);
}

// The V2 bug, a white dot beside the speed tape 2.72 units a knot from the readout: none before
// a V2 is set (a V2 of 0 would sit 20 kt below the speed, at the foot of the tape), and where the
// V2 is once it is.
TEST_F(EadiTest, TheV2BugShowsOnlyWithAV2) {
    const auto white = [](gfxtest::Canvas& c, int x, int y) {
        return c.Red(x, y) > 180 && c.Green(x, y) > 180 && c.Blue(x, y) > 180;
    };
    ias = 20;
    RA = 0;
    const struct {
        int32_t v2;
        int x, y;
        bool dot;
    } cases[] = {{0, 67, 209, false}, {40, 67, 101, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v2);
        trp_v2 = c.v2;
        gfxtest::Canvas canvas(330, 310);
        Draw(canvas);
        EXPECT_EQ(white(canvas, c.x, c.y), c.dot);
    }
    trp_v2 = 0;
}

// The flap limit speed's amber mark on the speed tape: its pole ends in a tick at the limit,
// 10 knots above the speed in each case here, which the tape draws at row 128 (27 units up).
TEST_F(EadiTest, TheFlapLimitMarkStandsAtTheFlapsLimitSpeed) {
    const struct {
        double flaps;
        bool gear_down;
        double limit;  // 0: no mark (the speed then 10 knots under 215 kt)
    } cases[] = {
        {32, false, 150}, {29, false, 170}, {23, false, 185}, {18, false, 215},
        {29, true, 210},  {32, true, 210},  {17, false, 0},   {10, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flaps << (c.gear_down ? " gear down" : ""));
        ResetModuleStateForCase();
        RA = 1000;
        host.SetToken(907, c.flaps);
        host.SetToken(332, c.gear_down ? 16384 : 0);
        ias = (c.limit > 0 ? c.limit : 215) - 10;
        host.SetToken(61, ias);
        gfxtest::Canvas canvas(330, 310);
        Draw(canvas);
        int lowest = -1;  // the lowest amber row of the pole's column
        for (int y = 0; y < 155; ++y) {
            if (canvas.At(64, y) == kAmber) lowest = y;
        }
        EXPECT_EQ(lowest, c.limit > 0 ? 128 : -1);
    }
}

}  // namespace
}  // namespace zv_test
