// Take-off callouts, the landing checklist and the cabin announcements as heard on their one
// channel, each line spaced by its delay.
#include "systems/crew_callouts.h"

#include <functional>

#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "frame/aircraft_identification.h"
#include "frame/avionics_state.h"
#include "frame/cabin_announcements.h"
#include "frame/speed_entries.h"
#include "frame/speed_trend.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "sound_fixture.h"
#include "systems/cockpit_timers.h"

namespace zvtest {
namespace {

using namespace sound_tokens;

// SetUp writes a short tone under each of these names straight into the sound folder. The tests
// compare what is heard with the same spellings, so a renamed line has to change here and in the
// expectations together.
constexpr const char* kCrewLines[] = {"80 kts.wav",
                                      "V1.wav",
                                      "Rotate.wav",
                                      "Positive Rate, Gear Up.wav",
                                      "V2.wav",
                                      "Flaps Up.wav",
                                      "Landing Checklist.wav",
                                      "GearQ.wav",
                                      "Down and 3 Green.wav",
                                      "FlapsQ.wav",
                                      "Flaps 33.wav",
                                      "Flaps 24.wav",
                                      "Anti-IceQ.wav",
                                      "Off.wav",
                                      "LandingLightsQ.wav",
                                      "On.wav",
                                      "Landing Checklist Complete.wav"};
// These go one folder deeper than the crew lines, into VoRur. The order follows a flight from
// boarding to after landing, but nothing indexes the array, so the order carries no meaning for
// the tests.
constexpr const char* kAnnouncements[] = {"Announce - Boarding.wav",
                                          "Announce - Departure.wav",
                                          "ZVSafetyDemo.wav",
                                          "FA Departure.wav",
                                          "Announce - After Takeoff.wav",
                                          "Announce - Seatbelts Off.wav",
                                          "Announce - Seatbelts On.wav",
                                          "Announce - Immigration.wav",
                                          "Announce - CustomsInfo.wav",
                                          "Announce - Initial Descent.wav",
                                          "Announce - Final Approach.wav",
                                          "FA Arrival.wav",
                                          "Announce - After Landing.wav"};

class CrewTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        for (const char* file : kCrewLines) root.Add(file);
        // The fixture's folder is spelled in mixed case: one folder to the file layer.
        for (const char* file : kAnnouncements) root.Add(std::string("VoRur/") + file);
        // With the GPWS voices off, a low radio altitude set for a take-off or landing case adds
        // no alert or height call to the recorded lines that Heard reads.
        PlayGpwsSounds = 0;
        // Far from the top of descent, so the announcements that depend on this distance stay out
        // until a test brings it down, as the later cases do with 20 and 22.
        dist_to_tod = 999;
    }
    // The line heard on this frame, "" none.
    std::string Heard() {
        // Dropping the earlier record first makes the result belong to this one frame. If several
        // sounds start in it, the last is returned, with the five characters of "play " cut off:
        // "play V1.wav" becomes "V1.wav".
        Clear();
        Frame();
        const auto played = Calls("play ");
        return played.empty() ? "" : played.back().substr(5);
    }
    // Frames until the next line, at most `limit`; the line and the frames it took.
    std::pair<std::string, int> NextLine(int limit = 2000) {
        // The count starts at 1, so a line heard on the very next frame gives 1. These are real
        // scheduler frames: delays run down while it searches. The default limit of 2000 outlasts
        // the boarding line's delay of 1375.
        for (int frame = 1; frame <= limit; ++frame) {
            const std::string line = Heard();
            if (!line.empty()) return {line, frame};
        }
        // Silence gives the limit as its frame count, the same number as a line heard on the last
        // frame, so callers tell the two apart by the empty string.
        return {"", limit};
    }
    // Fills a three-entry plan, origin in slot 0 and destination in slot 2, with fpln_last as the
    // index of the final entry rather than a count. The announcements choose between immigration
    // and customs from the two end idents.
    void Route(const char* origin, const char* destination) {
        FlightPlan[0].ident = origin;
        FlightPlan[1].ident = "WPT";
        FlightPlan[2].ident = destination;
        fpln_last = 2;
        stpos = 1;
    }
};

TEST_F(CrewTest, TakeOffCalloutsInOrderWithTheirDelays) {
    v1 = 110;
    vr = 125;
    v2 = 130;
    trp_v2 = 160;
    to_callout_mode = 1;
    ias_trend = 0.5;
    // The flaps are still out at 18 degrees, which gives the last call of the sequence something
    // to ask for.
    host.SetToken(kFlapAngle, 18);
    struct Step {
        double ias, ra, vs;
        const char* line;
        int32_t delay;
    };
    const Step steps[] = {
        {78, 0, 0, "80 kts.wav", 3},    {111, 0, 0, "V1.wav", 23},
        {126, 0, 0, "Rotate.wav", 3},   {128, 150, 800, "Positive Rate, Gear Up.wav", 40},
        {131, 300, 1500, "V2.wav", 23}, {160, 900, 1500, "Flaps Up.wav", 3},
    };
    // The rows share one running state: each call moves to_callout_mode on by one, so a row works
    // only after those before it. The last row sits exactly on trp_v2, 160 kt, which already
    // counts as reached.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        ias = s.ias;
        RA = s.ra;
        VS = s.vs;
        const auto [line, frames] = NextLine(60);
        EXPECT_EQ(line, s.line);
        // Read on the frame of the call itself, before the delay has begun to run down; a later
        // read would find a smaller number.
        EXPECT_EQ(announce_delay, s.delay);
        // Ending the delay by hand lets the next row be heard within its 60 frames without
        // depending on how long the previous line blocks the channel.
        announce_delay = 0;
    }
    // Six calls from mode 1 end at 7, where the sequence is over: the last speeds and climb still
    // hold, yet 60 more frames bring no repeat.
    EXPECT_EQ(to_callout_mode, 7);
    EXPECT_EQ(NextLine(60).first, "");
}

// Starts at the last call with height and climb already met, leaving speed as the one open
// condition. At 159.9 kt the mode has to stay at 6 through ten silent frames, or the call at 160
// would be lost.
TEST_F(CrewTest, FlapsUpWaitsForTheThrustPanelsV2) {
    to_callout_mode = 6;
    trp_v2 = 160;
    RA = 900;
    VS = 1500;
    host.SetToken(kFlapAngle, 18);
    ias = 159.9;
    EXPECT_EQ(NextLine(10).first, "");
    ias = 160;
    EXPECT_EQ(NextLine(10).first, "Flaps Up.wav");
}

// V1 and VR are 4 kt apart here, against 15 kt in the full sequence. The V1 step is passed
// silently, going from mode 2 to 3 without setting a delay, so the channel is free for "Rotate" as
// soon as the speed reaches it.
TEST_F(CrewTest, V1CloseToVrIsNotCalled) {
    v1 = 126;
    vr = 130;
    to_callout_mode = 2;
    ias_trend = 0.1;
    ias = 127;
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(to_callout_mode, 3);
    EXPECT_EQ(announce_delay, 0);
    ias = 131;
    EXPECT_EQ(Heard(), "Rotate.wav");
}

// The speed of 90 kt is well past the first call, so the trend alone decides: 0.02 is too little
// and 0.03 is enough. The refused frames must leave the mode at 1 for the call to come later.
TEST_F(CrewTest, CalloutsNeedAnAcceleration) {
    to_callout_mode = 1;
    ias = 90;
    ias_trend = 0.02;
    EXPECT_EQ(NextLine(5).first, "");
    ias_trend = 0.03;
    EXPECT_EQ(Heard(), "80 kts.wav");
}

TEST_F(CrewTest, CalloutAndChecklistLineDueTogetherAreBothHeard) {
    to_callout_mode = 1;
    ias = 90;
    ias_trend = 0.5;
    ldg_chklst_step = 1;
    // The take-off callout wins the shared channel. The checklist step stays at 1, so its line is
    // postponed and follows once the callout's short delay of 3 has run down, inside the ten
    // frames allowed.
    EXPECT_EQ(Heard(), "80 kts.wav");
    EXPECT_EQ(ldg_chklst_step, 1);
    EXPECT_EQ(NextLine(10).first, "Landing Checklist.wav");
}

// A call still waiting for its speed takes no turn: the checklist line due meanwhile is heard.
TEST_F(CrewTest, ACalloutWaitingForItsSpeedLetsAChecklistLineBeHeard) {
    to_callout_mode = 1;
    ias = 60;
    ias_trend = 0.5;
    ldg_chklst_step = 1;
    EXPECT_EQ(NextLine(10).first, "Landing Checklist.wav");
    EXPECT_EQ(to_callout_mode, 1);
}

// Runs the checklist and the cabin announcements side by side on one channel. While the checklist
// has a line ready it goes first; when it waits for a condition, the channel passes to the cabin.
// The flaps start at 20, not the selected 33, so that answer has to wait too.
TEST_F(CrewTest, ChecklistWaitsForGearAndLightsWhileAnnouncementsGoOn) {
    ldg_chklst_step = 1;
    land_flap_sel = 33;
    taxi_landing_lights_switch = 0;
    annuncement_mode = 11;
    tod = 1;
    RA = 3000;
    host.SetToken(kFlapAngle, 20);
    EXPECT_EQ(NextLine().first, "Landing Checklist.wav");
    EXPECT_EQ(NextLine().first, "GearQ.wav");
    // Gear up: the checklist waits at step 3 and the cabin hears the final approach.
    EXPECT_EQ(NextLine().first, "Announce - Final Approach.wav");
    EXPECT_EQ(ldg_chklst_step, 3);
    // A hundred quiet frames show that the waiting checklist does not repeat its question.
    EXPECT_EQ(NextLine(100).first, "");
    for (uint32_t gear : {kGearNose, kGearLeft, kGearRight}) host.SetToken(gear, kGearDown);
    EXPECT_EQ(NextLine().first, "Down and 3 Green.wav");
    EXPECT_EQ(NextLine().first, "FlapsQ.wav");
    // Set after the question has been heard, so the answer comes from the new angle and not from
    // the 20 degrees of the start.
    host.SetToken(kFlapAngle, 33);
    EXPECT_EQ(NextLine().first, "Flaps 33.wav");
    EXPECT_EQ(NextLine().first, "Anti-IceQ.wav");
    EXPECT_EQ(NextLine().first, "Off.wav");
    EXPECT_EQ(NextLine().first, "LandingLightsQ.wav");
    // Lights not yet on: the checklist waits at step 9 and the cabin hears the arrival.
    EXPECT_EQ(NextLine().first, "FA Arrival.wav");
    EXPECT_EQ(ldg_chklst_step, 9);
    taxi_landing_lights_switch = 1;
    EXPECT_EQ(NextLine().first, "On.wav");
    EXPECT_EQ(NextLine().first, "Landing Checklist Complete.wav");
    // Ten lines, one step each, take the checklist from 1 to 11. The timer is read on the frame of
    // the closing line, while it still holds its full 54.
    EXPECT_EQ(ldg_chklst_step, 11);
    EXPECT_EQ(ldg_chklst_done_timer, 54);
}

TEST_F(CrewTest, ChecklistFlapAnswerFollowsTheSelection) {
    struct Case {
        int32_t selection;
        double flaps;
        const char* line;
    };
    // For a selection of 33, 30.0 is not enough and 30.5 is. For 24 the angle must fit from both
    // sides: 24.0 is answered, while 22.9 and 26.0 are not, so flaps run too far out do not pass
    // as 24.
    for (const Case& c : {Case{33, 30.5, "Flaps 33.wav"}, Case{33, 30.0, ""},
                          Case{24, 24.0, "Flaps 24.wav"}, Case{24, 26.0, ""}, Case{24, 22.9, ""}}) {
        SCOPED_TRACE(c.flaps);
        // An answered row moves the step to 6 and leaves a delay behind. Both are put back,
        // otherwise the next row would be silent for the wrong reason.
        ldg_chklst_step = 5;
        announce_delay = 0;
        land_flap_sel = c.selection;
        host.SetToken(kFlapAngle, c.flaps);
        EXPECT_EQ(Heard(), c.line);
    }
}

// The answers wait for what they report: every gear leg down and locked, the landing lights on.
// The anti-ice answer waits for nothing: "Off" with every anti-ice switch off, else "On".
TEST_F(CrewTest, ChecklistAnswersWaitForTheirCondition) {
    struct Case {
        const char* what;
        int32_t step;
        std::function<void()> set;
        const char* line;
    };
    // Sets the three legs together, because host tokens keep their values from row to row; a row
    // that set one leg alone would inherit the others.
    auto gear = [this](double nose, double left, double right) {
        host.SetToken(kGearNose, nose);
        host.SetToken(kGearLeft, left);
        host.SetToken(kGearRight, right);
    };
    // Writes every anti-ice switch, with the four engines and the outer wing sharing one value.
    // The single-engine row relies on this: it clears them all and then turns on engine 3 by
    // itself.
    auto anti_ice = [](int32_t engines_and_outer, int32_t inner, int32_t tail) {
        eng1_anti_ice_switch = eng2_anti_ice_switch = eng3_anti_ice_switch = eng4_anti_ice_switch =
            outer_wing_anti_ice_switch = engines_and_outer;
        inner_wing_anti_ice_switch = inner;
        tail_anti_ice_switch = tail;
    };
    const double up = 0.0, down = kGearDown;
    const Case cases[] = {
        {"gear down", 3, [&] { gear(down, down, down); }, "Down and 3 Green.wav"},
        {"nose up", 3, [&] { gear(up, down, down); }, ""},
        {"left up", 3, [&] { gear(down, up, down); }, ""},
        {"right up", 3, [&] { gear(down, down, up); }, ""},
        // The anti-ice answer says what the switches are: "Off" only with every one off.
        {"anti-ice all on", 7, [&] { anti_ice(1, 1, 1); }, "On.wav"},
        {"anti-ice all off", 7, [&] { anti_ice(0, 0, 0); }, "Off.wav"},
        {"engines and outer wing on", 7, [&] { anti_ice(1, 0, 0); }, "On.wav"},
        {"inner wing on", 7, [&] { anti_ice(0, 1, 0); }, "On.wav"},
        {"tail on", 7, [&] { anti_ice(0, 0, 1); }, "On.wav"},
        {"one engine's on", 7, [&] { anti_ice(0, 0, 0), eng3_anti_ice_switch = 1; }, "On.wav"},
        {"landing lights on", 9, [] { taxi_landing_lights_switch = 1; }, "On.wav"},
        {"taxi light", 9, [] { taxi_landing_lights_switch = 0; }, ""},
        {"lights off", 9, [] { taxi_landing_lights_switch = 2; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ldg_chklst_step = c.step;
        announce_delay = 0;
        c.set();
        EXPECT_EQ(Heard(), c.line);
        // The dereferenced line is the terminating zero for an empty string, so a silent row
        // expects the step unchanged and a heard one expects it one higher: 3 stays 3 with a leg
        // up and becomes 4 with the gear down.
        EXPECT_EQ(ldg_chklst_step, c.step + (*c.line ? 1 : 0));
    }
}

TEST_F(CrewTest, AnnouncementsFromBoardingToAfterLanding) {
    Route("KBOS", "EGLL");
    l_entry_doors_anun = 1;
    host.SetToken(kParkingBrake, 32767);
    host.SetToken(kOnGround, 1);
    annuncement_mode = 1;
    EXPECT_EQ(NextLine().first, "Announce - Boarding.wav");
    // The silent stretches below last 1400 frames, longer than this delay, so it is the open door
    // and not the busy channel that holds the departure line back.
    EXPECT_EQ(announce_delay, 1375);
    // The departure announcement waits for both entry doors and the cargo doors.
    EXPECT_EQ(NextLine(1400).first, "");
    // One door is open at a time, so each of the three signals is shown to block by itself. The
    // state must still be 2 after the last of them.
    l_entry_doors_anun = 0;
    r_entry_doors_anun = 1;
    EXPECT_EQ(NextLine(1400).first, "");
    r_entry_doors_anun = 0;
    cargo_doors_anun = 1;
    EXPECT_EQ(NextLine(1400).first, "");
    EXPECT_EQ(annuncement_mode, 2);
    cargo_doors_anun = 0;
    EXPECT_EQ(NextLine().first, "Announce - Departure.wav");
    // No departure runway: the safety demonstration is passed over.
    EXPECT_EQ(NextLine(1000).first, "");
    // State 3 was left without a sound. The 1000 silent frames also let the departure line's delay
    // expire before the airborne part begins.
    EXPECT_EQ(annuncement_mode, 4);
    host.SetToken(kParkingBrake, 0);
    host.SetToken(kOnGround, 0);
    RA = 1200;
    toc = 1;
    EXPECT_EQ(NextLine().first, "Announce - After Takeoff.wav");
    seatbelt_sign_event = 1;
    EXPECT_EQ(NextLine().first, "Announce - Seatbelts Off.wav");
    // Playing the line consumes the event. If it stayed set, the same announcement would be due
    // again once the delay was over.
    EXPECT_EQ(seatbelt_sign_event, 0);
    seatbelt_sign_event = 2;
    EXPECT_EQ(NextLine().first, "Announce - Seatbelts On.wav");
    dist_to_tod = 20;
    EXPECT_EQ(NextLine().first, "Announce - Immigration.wav");
    tod = 1;
    EXPECT_EQ(NextLine().first, "Announce - Initial Descent.wav");
    RA = 3000;
    host.SetToken(kFlapAngle, 20);
    EXPECT_EQ(NextLine().first, "Announce - Final Approach.wav");
    host.SetToken(kGearNose, kGearDown);
    EXPECT_EQ(NextLine().first, "FA Arrival.wav");
    RA = 0;
    host.SetToken(kOnGround, 1);
    gsp = 20;
    EXPECT_EQ(NextLine().first, "Announce - After Landing.wav");
    // The final state: the landing conditions still hold, and 600 further frames produce nothing.
    EXPECT_EQ(annuncement_mode, 14);
    EXPECT_EQ(NextLine(600).first, "");
}

TEST_F(CrewTest, RouteDecidesImmigrationOrCustoms) {
    struct Case {
        const char* origin;
        const char* destination;
        const char* line;
        int32_t mode_after;
    };
    // The third and fourth letters of the alphabet soup do not matter here, the two ends of the
    // route do: KJFK or TJSJ as origin gives immigration, KJFK as destination gives customs, and a
    // route with neither stays at 8. The lower-case "kjfk" is not recognised, so the comparison
    // depends on case.
    for (const Case& c : {Case{"KJFK", "EGLL", "Announce - Immigration.wav", 9},
                          Case{"TJSJ", "LFPG", "Announce - Immigration.wav", 9},
                          Case{"EGLL", "KJFK", "Announce - CustomsInfo.wav", 10},
                          Case{"EGLL", "LFPG", "", 8}, Case{"kjfk", "EGLL", "", 8}}) {
        SCOPED_TRACE(testing::Message() << c.origin << " to " << c.destination);
        ResetSounds();
        Route(c.origin, c.destination);
        annuncement_mode = 8;
        toc = 1;
        tod = 0;
        RA = 30000;
        dist_to_tod = 22;
        host.SetToken(kFlapAngle, 0);
        EXPECT_EQ(NextLine(5).first, c.line);
        EXPECT_EQ(annuncement_mode, c.mode_after);
        // Whichever came before (on a route of neither kind the evaluation stops at the
        // immigration row), the top of descent brings the initial descent announcement.
        announce_delay = 0;
        tod = 1;
        EXPECT_EQ(NextLine(5).first, "Announce - Initial Descent.wav");
    }
}

// The door left open would hold state 2 on the ground. At 1100 ft the state moves to 5 without
// playing the lines in between, and then waits there until toc is set.
TEST_F(CrewTest, AirborneAtStateTwoJumpsToTheAfterTakeOffAnnouncement) {
    annuncement_mode = 2;
    l_entry_doors_anun = 1;  // never closed with the brake set
    RA = 1100;
    EXPECT_EQ(NextLine(5).first, "");
    EXPECT_EQ(annuncement_mode, 5);
    toc = 1;
    EXPECT_EQ(NextLine(5).first, "Announce - After Takeoff.wav");
}

// No plan is entered and the state is still 0, yet at 11000 ft the sequence joins at the after
// take-off line, although this test does not set toc.
TEST_F(CrewTest, NoRouteInTheAirStillPlaysFromTheAfterTakeOffAnnouncement) {
    annuncement_mode = 0;
    RA = 11000;
    EXPECT_EQ(NextLine(5).first, "Announce - After Takeoff.wav");
}

TEST_F(CrewTest, SafetyDemoNeedsTheRunwayFarEnough) {
    AirportProcData[1].runway_count = 1;
    // The runway list is counted from 1: a count of 1 makes entry 1 the valid one, and
    // fms_dep_rwy_pos selects it.
    AirportProcData[1].runways[1].lat = 0.0;
    AirportProcData[1].runways[1].lon = 0.0;
    fms_dep_rwy_pos = 1;
    host.SetToken(kOnGround, 1);
    struct Case {
        double lon;  // 1/60 degree is one nautical mile at the equator
        const char* line;
        int32_t mode_after;
    };
    // At one nautical mile the demonstration plays; at half a mile it is skipped. Both go on to
    // state 4, so being too close means losing the line, not waiting for more distance.
    for (const Case& c : {Case{1.0 / 60, "ZVSafetyDemo.wav", 4}, Case{0.5 / 60, "", 4}}) {
        SCOPED_TRACE(c.lon);
        annuncement_mode = 3;
        announce_delay = 0;
        lat = 0.0;
        lon = c.lon;
        // The old buffer is released before the slot is overwritten, or it would be lost. The
        // stand-alone recording buffer then fills the slot without playing, because the evaluation
        // of state 3 needs something loaded on the channel.
        StopAndReleaseSlot(g_pDSBufferAnnounce);
        g_pDSBufferAnnounce = platform::CreateRecordingSoundBuffer("earlier line");
        EXPECT_EQ(Heard(), c.line);
        EXPECT_EQ(annuncement_mode, c.mode_after);
    }
    // With nothing loaded on the channel yet, the evaluation waits.
    annuncement_mode = 3;
    announce_delay = 0;
    lon = 1.0 / 60;
    StopAndReleaseSlot(g_pDSBufferAnnounce);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(annuncement_mode, 3);
}

TEST_F(CrewTest, FlightAttendantsSeatedNearTheRunway) {
    AirportProcData[1].runway_count = 1;
    fms_dep_rwy_pos = 1;
    host.SetToken(kOnGround, 1);
    annuncement_mode = 4;
    // A fifth of a nautical mile at the equator, with the aircraft rolling at 20 kt on the ground.
    lon = 0.2 / 60;
    gsp = 20;
    EXPECT_EQ(Heard(), "FA Departure.wav");
    // A runway position outside the list is no runway.
    annuncement_mode = 4;
    // Clears the delay left by the line just heard, so that the silence below comes from position
    // 7 being beyond a runway count of 1.
    announce_delay = 0;
    fms_dep_rwy_pos = 7;
    EXPECT_EQ(Heard(), "");
}

TEST_F(CrewTest, VariantSetFirstFileByFileAndAnUnsafeFolderNeverUsed) {
    // One channel at 8 bits and 100 frames makes 100 bytes of samples, against 1600 for the
    // default tone of 800 frames at 16 bits. That size tells later which of the two boarding files
    // was loaded.
    root.Add("VoRur/ABC/Announce - Boarding.wav", {1, 8000, 8, 100, 300.0});
    CopyString("ABC", announce_subfolder);
    const std::string common = std::string(sim_root_folder) + "\\Zarvelle\\Sounds\\ZV146\\VORUR\\";
    EXPECT_EQ(AnnouncementPath("Announce - Boarding.wav"), common + "ABC\\Announce - Boarding.wav");
    // The ABC folder has no departure file, so this name falls back to the common set while the
    // boarding line keeps its variant.
    EXPECT_EQ(AnnouncementPath("Announce - Departure.wav"), common + "Announce - Departure.wav");
    root.Add("Announce - Departure.wav");  // one folder up: out of reach of any name
    // With ".." the joined path would reach the file just added one folder up, so a check for
    // existence alone would accept it. "." and "../VoRur" lead back to the common folder, but the
    // exact comparison also rejects such a detour in the returned path.
    for (const char* name : {"..", "..\\x", "../VoRur", "C:", "."}) {
        SCOPED_TRACE(name);
        CopyString(name, announce_subfolder);
        EXPECT_EQ(AnnouncementPath("Announce - Departure.wav"),
                  common + "Announce - Departure.wav");
    }
    // Through the player: the variant's own boarding line is the 100-byte one.
    CopyString("ABC", announce_subfolder);
    Route("KBOS", "EGLL");
    l_entry_doors_anun = 1;
    host.SetToken(kParkingBrake, 1);
    host.SetToken(kOnGround, 1);
    annuncement_mode = 1;
    EXPECT_EQ(Heard(), "Announce - Boarding.wav");
    EXPECT_EQ(Count("buffer Announce - Boarding.wav 1ch 8000Hz 8bit 100B on Announce"), 1);
}

// The state and the delay of 500 are set even though no buffer can be loaded, so one absent file
// does not stall the later announcements.
TEST_F(CrewTest, MissingAnnouncementStillAdvances) {
    std::filesystem::remove(root.Sounds() / "VoRur" / "Announce - After Takeoff.wav");
    annuncement_mode = 5;
    toc = 1;
    Frame();
    EXPECT_EQ(annuncement_mode, 6);
    EXPECT_EQ(announce_delay, 500);
    EXPECT_TRUE(Calls("play ").empty());
}

// The conditions are those that take state 5 to 6 in the missing-file case. With the option off
// the evaluation does not run on silently: the state is kept for when announcements are wanted
// again.
TEST_F(CrewTest, AnnouncementsOffLeaveTheStateAlone) {
    play_announcements = 0;
    annuncement_mode = 5;
    toc = 1;
    Frame(3);
    EXPECT_EQ(annuncement_mode, 5);
}

}  // namespace
}  // namespace zvtest
