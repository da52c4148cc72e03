/*
 * Exercises the support code behind each gauge draw: which frames redraw, when GDI+ runs, which
 * element counts as drawn, and the toggling of the FMS popup. The redraw gate combines a gauge's
 * rate with the shared global_flash_ctr, which the tests set by hand to any of 18 phases or
 * beyond. GDI+ follows the set of connected gauges, starting with the first connect and stopping
 * with the last disconnect. BeginDraw brings both together: it accepts a draw only with GDI+
 * running, a device context and a redraw phase. All this state is global to the process, so the
 * tests put it back when they finish.
 */
#include "frame/display_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "platform/graphics_startup.h"
#include "sim_host.h"

namespace {

// The redraw phases of each rate 1..17, as the refresh schedule lists them.
const std::vector<std::set<int>> kSchedule = {
    {},
    {0},
    {0, 11},
    {0, 6, 11},
    {0, 6, 11, 13},
    {0, 6, 8, 11, 13},
    {0, 6, 8, 11, 13, 15},
    {0, 2, 6, 8, 11, 13, 15},
    {0, 2, 6, 8, 11, 13, 15, 17},
    {0, 2, 4, 6, 8, 11, 13, 15, 17},
    {0, 2, 4, 6, 8, 9, 11, 13, 15, 17},
    {0, 2, 4, 6, 7, 9, 10, 12, 13, 15, 17},
    {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16},
    {0, 1, 3, 4, 6, 7, 9, 10, 11, 13, 14, 16, 17},
    {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 15, 16, 17},
    {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 14, 15, 16, 17},
    {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17},
};

// The counter outlives a test, and BeginDraw reads it too: a leftover phase 14 would turn away a
// draw at rate 12.
class RefreshGate : public ::testing::Test {
protected:
    void TearDown() override { global_flash_ctr = 0; }
};

TEST_F(RefreshGate, EveryRateOnEveryPhase) {
    for (int32_t rate = -1; rate <= 18; ++rate) {
        int redraws = 0;
        for (int32_t phase = 0; phase < 18; ++phase) {
            global_flash_ctr = phase;
            // The range checks must come first. kSchedule has entries 0 to 17, so for rate -1 or
            // 18 the && stops before the table is indexed.
            const bool listed = rate >= 1 && rate <= 17 && kSchedule[rate].count(phase) != 0;
            // Rates outside 1 to 17 redraw on every phase, the others only on their listed ones:
            // rate 2 gives 1 on phases 0 and 11 and 0 on the other sixteen.
            const int32_t expected = (rate < 1 || rate > 17 || listed) ? 1 : 0;
            EXPECT_EQ(IsRefreshFrame(rate), expected) << "rate " << rate << " phase " << phase;
            redraws += IsRefreshFrame(rate);
        }
        if (rate >= 1 && rate <= 17) {
            EXPECT_EQ(redraws, rate) << "rate " << rate << " redraws on that many phases";
        }
        // The inner loop leaves the counter at 17, a phase that rate 2, for one, skips.
        global_flash_ctr = 0;
        EXPECT_EQ(IsRefreshFrame(rate), 1) << "phase 0 always redraws, rate " << rate;
    }
}

TEST_F(RefreshGate, CounterOutsideTheCycle) {
    // Rates 1 to 4 list the phases they redraw on, rates 5 to 17 the phases they skip.
    for (int32_t phase : {-1, 18, 19, 36, 1000, INT_MIN, INT_MAX}) {
        global_flash_ctr = phase;
        for (int32_t rate = -1; rate <= 18; ++rate) {
            // Phase 18 is none of rate 4's phases 0, 6, 11 and 13, so the answer is 0. For rate 5
            // it is none of the skipped phases either, and there that means 1.
            const int32_t expected = (rate >= 1 && rate <= 4) ? 0 : 1;
            EXPECT_EQ(IsRefreshFrame(rate), expected) << "rate " << rate << " phase " << phase;
        }
    }
}

TEST_F(RefreshGate, RatesBeyondTheTable) {
    for (int32_t rate : {INT_MIN, -100, 0, 18, 19, INT_MAX}) {
        // Phases inside and outside the cycle are mixed because the counter must not matter once
        // the rate is out of range.
        for (int32_t phase : {0, 5, 9, 17, -1, 18}) {
            global_flash_ctr = phase;
            EXPECT_EQ(IsRefreshFrame(rate), 1) << "rate " << rate << " phase " << phase;
        }
    }
}

// Gauges are told apart by address alone, so the three ints serve only as distinct addresses and
// their values are never used.
class GdiplusUsers : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        platform::FailGraphicsStartup(false);
        // Disconnect whoever a test left connected.
        for (int guard = 0; GdiplusUserCount() > 0 && guard < 1000; ++guard) {
            // Disconnecting an address that is not connected changes nothing, so all three can be
            // tried blindly. The guard ends the loop if some other address is still connected,
            // since these calls could not remove it.
            for (const int* user : {&a, &b, &c}) GdiplusDisconnect(user);
        }
        global_flash_ctr = 0;
    }
    static int a, b, c;  // three gauge instances
    static int32_t Starts() { return platform::GraphicsStartupCalls().starts; }
    static int32_t Running() { return platform::GraphicsStartupCalls().running; }
};
int GdiplusUsers::a = 0;
int GdiplusUsers::b = 0;
int GdiplusUsers::c = 0;

TEST_F(GdiplusUsers, StartsOnceAndStopsWithTheLastUser) {
    // The start count keeps growing across tests, so it is compared with its value on entry, not
    // with a fixed number.
    const int32_t starts = Starts();
    EXPECT_EQ(gdiplus_token, 0u);
    GdiplusConnect(&a);
    const uintptr_t token = gdiplus_token;
    EXPECT_NE(token, 0u);
    GdiplusConnect(&b);
    EXPECT_EQ(gdiplus_token, token) << "the second connect finds a token and starts nothing";
    EXPECT_EQ(Starts(), starts + 1);
    EXPECT_EQ(Running(), 1);

    GdiplusDisconnect(&a);
    EXPECT_EQ(gdiplus_token, token) << "one disconnect leaves GDI+ to the other gauge";
    EXPECT_TRUE(GdiplusRunning());
    GdiplusDisconnect(&b);
    EXPECT_EQ(gdiplus_token, 0u);
    EXPECT_EQ(Running(), 0);
    EXPECT_FALSE(GdiplusRunning());

    GdiplusConnect(&c);
    EXPECT_NE(gdiplus_token, 0u) << "the next connect starts it again";
    EXPECT_EQ(Starts(), starts + 2);
}

TEST_F(GdiplusUsers, RepeatedAndUnmatchedCallsKeepTheCountRight) {
    GdiplusConnect(&a);
    // Users form a set, not a tally: the second connect of the same address leaves the count at 1,
    // and a single disconnect is then enough to stop GDI+.
    GdiplusConnect(&a);
    EXPECT_EQ(GdiplusUserCount(), 1);
    GdiplusDisconnect(&b);  // never connected
    EXPECT_TRUE(GdiplusRunning());
    GdiplusDisconnect(&a);
    EXPECT_FALSE(GdiplusRunning());
    GdiplusDisconnect(&a);
    EXPECT_EQ(GdiplusUserCount(), 0);
    EXPECT_EQ(Running(), 0);
}

TEST_F(GdiplusUsers, AFailedStartIsTriedAgainOnTheNextConnect) {
    platform::FailGraphicsStartup(true);
    // The gauge is counted as a user even though the start failed, and the token stays 0. That
    // zero token is what makes the next connect try again.
    GdiplusConnect(&a);
    EXPECT_EQ(gdiplus_token, 0u);
    platform::FailGraphicsStartup(false);
    GdiplusConnect(&b);
    EXPECT_NE(gdiplus_token, 0u);
    GdiplusDisconnect(&b);
    EXPECT_TRUE(GdiplusRunning()) << "the first gauge is still connected";
    GdiplusDisconnect(&a);
    EXPECT_FALSE(GdiplusRunning());
}

TEST_F(GdiplusUsers, ManyInstances) {
    // Each array element gives one more distinct address. Static storage keeps those addresses
    // from being reused by another object while they are registered.
    static int users[300];
    for (int& u : users) GdiplusConnect(&u);
    EXPECT_EQ(GdiplusUserCount(), 300);
    EXPECT_EQ(Running(), 1);
    for (int i = 0; i < 299; ++i) GdiplusDisconnect(&users[i]);
    EXPECT_TRUE(GdiplusRunning());
    GdiplusDisconnect(&users[299]);
    EXPECT_FALSE(GdiplusRunning());
}

TEST_F(GdiplusUsers, DrawEntryOpening) {
    int dc = 0;
    GaugeDisplay display;
    // GDI+ stopped: nothing is drawn, the size is kept.
    EXPECT_FALSE(display.BeginDraw(&dc, 300, 200, 18));
    // Rate 18 lies beyond the schedule and redraws on every phase, so this refusal can come only
    // from GDI+ being stopped.
    EXPECT_EQ(display.width, 0);
    GdiplusConnect(&a);
    EXPECT_TRUE(display.BeginDraw(&dc, 300, 200, 18));
    EXPECT_EQ(display.width, 300);
    EXPECT_EQ(display.height, 200);
    // No device context.
    EXPECT_FALSE(display.BeginDraw(nullptr, 10, 10, 18));
    // A phase the rate skips keeps the last size.
    global_flash_ctr = 14;
    // Rate 12 lists 13 and 15 but not 14, so the 640 by 480 size is dropped here and taken on
    // phase 13 below.
    EXPECT_FALSE(display.BeginDraw(&dc, 640, 480, 12));
    EXPECT_EQ(display.width, 300);
    EXPECT_EQ(display.height, 200);
    global_flash_ctr = 13;
    EXPECT_TRUE(display.BeginDraw(&dc, 640, 480, 12));
    EXPECT_EQ(display.width, 640);
    // After the last disconnect a draw finds GDI+ stopped.
    GdiplusDisconnect(&a);
    EXPECT_EQ(gdiplus_token, 0u);
    EXPECT_FALSE(display.BeginDraw(&dc, 1, 1, 18));
    EXPECT_EQ(display.width, 640);
}

}  // namespace

// The drawn element: a gauge's disconnect clears it only while it points into that gauge's own
// element list, children included.
TEST(DrawElement, ReleasedOnlyByTheGaugeThatSetIt) {
    ResetDrawElement();
    ElementHeader screen = {};
    ElementHeader* screen_list[] = {&screen, nullptr};
    ElementHeader bezel = {};
    // The screen hangs below the bezel and is not in own_list itself, so the release further down
    // succeeds only if the search descends through next_element.
    bezel.next_element = screen_list;
    ElementHeader* own_list[] = {&bezel, nullptr};
    ElementHeader other = {};
    ElementHeader* other_list[] = {&other, nullptr};

    draw_element = &screen;
    ReleaseDrawElement(other_list);
    EXPECT_EQ(draw_element, &screen);  // another gauge's disconnect leaves it
    ReleaseDrawElement(own_list);
    EXPECT_EQ(draw_element, nullptr);

    draw_element = &other;  // set by another gauge since
    ReleaseDrawElement(own_list);
    EXPECT_EQ(draw_element, &other);
    ReleaseDrawElement(nullptr);
    EXPECT_EQ(draw_element, &other);

    // A list the simulator hands over that loops back on itself is searched to a depth, no further.
    ElementHeader looped = {};
    ElementHeader* looped_list[] = {&looped, nullptr};
    looped.next_element = looped_list;
    // The drawn element is not in this loop, so no match can end the search early and only the
    // depth limit stops it.
    ReleaseDrawElement(looped_list);
    EXPECT_EQ(draw_element, &other);
    ResetDrawElement();
}

TEST(FmsPopup, ToggleShowsAndHidesWindow5004) {
    simhost::SimHost host;
    ImportTable.panel_services_entry.pointer = host.services();
    EXPECT_FALSE(host.WindowVisible(5004));
    ToggleFmsPopup(nullptr, kMouseLeftSingle);
    EXPECT_TRUE(host.WindowVisible(5004));
    ToggleFmsPopup(nullptr, kMouseLeftSingle);
    EXPECT_FALSE(host.WindowVisible(5004));
    EXPECT_EQ(host.WindowVisible(5003) || host.WindowVisible(5005), false);
    // The host is a local object, so the global import table must let go of its services before it
    // is destroyed.
    ImportTable.panel_services_entry.pointer = nullptr;
}
