// VNAV in the descent through an arrival's altitude restrictions: where it aims each crossing,
// how low it crosses an "at or below" fix so that the next can be met, and the altitude kept while
// a restriction's hold is flown.
#include <cmath>
#include <vector>

#include "frame/control_state.h"
#include "frame/driver_state.h"
#include "frame/key_events.h"
#include "guidance_fixture.h"

namespace guidance_test {
namespace {

constexpr int32_t kAt = 0, kAtOrAbove = 1, kAtOrBelow = 2;

class VnavRestrictionsTest : public GuidanceTest {
protected:
    void SetUp() override {
        GuidanceTest::SetUp();
        // North 12 NM to W1, a right angle east 4 NM to W2, north again 12 NM to W3 and DEST.
        ActiveRoute({{0.0, 0.0}, {0.2, 0.0}, {0.2, 0.2 / 3.0}, {0.4, 0.2 / 3.0}, {0.6, 0.2 / 3.0}});
        cruise_alt = init_cruise_alt = 15000;
        toc = init_toc = tod = init_tod = 1;
        vnav = 1;
        vnav_armed = 0;
        startup_flag = 0;
        ap_master = 1.0;
        ias = 250.0;
        alt_window_val = 2000.0;
        APALT = 2000.0;
        vnav_prev_set_vs = 1;
        At(0.1, 0.0, 240.0, 9000.0);  // 4 NM a minute, 6 NM short of W1
        MeasureActiveLegCourse();
    }
    void TearDown() override {
        startup_flag = 1;
        vnav_prev_set_vs = 0;
        GuidanceTest::TearDown();
    }
    static void Restrict(int32_t leg, double feet, int32_t qualifier) {
        FlightPlan[leg].alt = feet;
        FlightPlan[leg].alt_qual = qualifier;
        FlightPlan[leg].restr = qualifier == kAtOrAbove ? 0 : 1;
    }
    // The vertical speed vnav_info sends.
    int32_t SentRate() {
        host.ClearKeyEvents();
        vnav_info();
        const std::vector<uint32_t> sent = Keys(kKeyApVerticalSpeedSet);
        return sent.empty() ? 1 : static_cast<int32_t>(sent.back());
    }
};

// Sequencing passes W1 2 NM short of it (1.33 NM of lead at 240 kt, and of the 2.52 NM for the
// right angle what half the 4 NM leg after it leaves), and VNAV aims at the next restriction from
// there: the crossing is aimed at that point.
TEST_F(VnavRestrictionsTest, EachCrossingIsAimedWhereSequencingPassesItsFix) {
    struct Case {
        const char* what;
        int32_t bod;
        double cross_nm, cross_alt;
        int32_t sent;
    } cases[] = {
        // 1,000 ft over 5.5 - 2 NM: 1,143 ft/min (over the 5.5 NM to the fix itself: 727).
        {"a restriction with a turn after it", 1, 5.5, 8000.0, -1100},
        // Already inside the passage distance, not yet passed: due now, at the limit.
        {"inside its passage distance", 1, 1.5, 8000.0, -3000},
        // No sequencing at the destination: aimed at the fix itself, 8,000 ft over 10 minutes.
        {"the destination", 4, 40.0, 1000.0, -800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restrict(1, 8000.0, kAt);
        bod_pos = c.bod;
        cross_at_nm = c.cross_nm;
        cross_at_elev = c.cross_alt;
        FlightPlan[4].alt = 1000.0;
        EXPECT_NEAR(LegPassageDistance(1), 2.0, 0.01);
        EXPECT_EQ(SentRate(), c.sent);
    }
}

// W2's 6,000 ft lies 2.5 NM of flying behind W1's passage (the corner cut, then W2's own passage
// distance): from 10,000 ft that would take 6,500 ft/min. W1 "at or below" is crossed low enough
// for the planning rate of 2,500 ft/min to make W2; an "at" W1 is not.
TEST_F(VnavRestrictionsTest, AnAtOrBelowFixIsCrossedLowerWhereTheNextOneNeedsIt) {
    // Passage distances 2 NM (half the 4 NM leg); from 2 NM short of W1 to W2: sqrt(2² + 4²).
    const double nm = std::sqrt(2.0 * 2.0 + 4.0 * 4.0) - 2.0;
    struct Case {
        const char* what;
        int32_t qualifier;
        double aimed;
    } cases[] = {
        // 7,545 ft, in whole hundreds down.
        {"at or below", kAtOrBelow, std::floor((6000.0 + 2500.0 * nm / 4.0) / 100.0) * 100.0},
        {"at", kAt, 10000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restrict(1, 10000.0, c.qualifier);
        Restrict(2, 6000.0, kAt);
        bod_pos = 1;
        cross_at_elev = 10000.0;
        cross_at_nm = 6.0;
        alt = 12000.0;
        EXPECT_NEAR(LegPassageDistance(2), 2.0, 0.01);
        EXPECT_EQ(CrossAtAimAlt(), c.aimed);
        host.ClearKeyEvents();
        vnav_info();
        const std::vector<uint32_t> sent = Keys(kKeyApAltitudeSet);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(static_cast<double>(sent[0]), c.aimed);
    }
}

// Passing W1 with its hold to fly: an "at" or "at or above" altitude is held round the hold; the
// next restriction (W2's 6,000) is for after it, once the hold is left.
TEST_F(VnavRestrictionsTest, AHoldAtARestrictedFixKeepsItsAltitude) {
    struct Case {
        const char* what;
        int32_t qualifier;
        bool hold, left;
        int32_t bod;
        double cross_alt, autopilot_alt;
    } cases[] = {
        // Passed with no hold to fly, an "at" altitude is still the autopilot's until the fix is
        // abeam; the crossing point is the next restriction's.
        {"at, held", kAt, true, false, 1, 8000.0, 8000.0},
        {"at or above, held", kAtOrAbove, true, false, 1, 8000.0, 8000.0},
        {"at or below, held", kAtOrBelow, true, false, 2, 6000.0, 6000.0},
        {"at, the hold left", kAt, true, true, 2, 6000.0, 8000.0},
        {"at, no hold", kAt, false, false, 2, 6000.0, 8000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restrict(1, 8000.0, c.qualifier);
        Restrict(2, 6000.0, kAt);
        hold_count = c.hold ? 1 : 0;
        HoldList[1].act_leg = c.hold ? 1 : 0;
        hold_state = c.left ? kHoldStateDeleted : kHoldStateNone;
        bod_pos = 1;
        alt = 8000.0;
        host.ClearKeyEvents();
        At(0.2 - 0.3 / 60.0, 0.0, 240.0, 8000.0);
        wpt_dist = 0.3;
        UpdateWaypointPassage();
        EXPECT_EQ(bod_pos, c.bod);
        EXPECT_EQ(cross_at_elev, c.cross_alt);
        EXPECT_EQ(Keys(kKeyApAltitudeSet),
                  (std::vector<uint32_t>{static_cast<uint32_t>(c.autopilot_alt)}));
    }
    hold_count = 0;
    HoldList[1].act_leg = 0;
}

}  // namespace
}  // namespace guidance_test
