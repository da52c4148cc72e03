// Random keys on the route pages of seeded routes up to the plan's size: the route model is
// never indexed outside its plans, every hold a leg names stands on that leg's fix, and the route
// state stays a state.
#include <random>

#include "fms/holds.h"
#include "route_pages_fixture.h"

namespace gnlutest {
namespace {

using GnluRouteKeysProperty = GnluRoutePages;

const char* const kEntries[] = {"WILLO",  "DET",         "NOSUCH", "F03/5", "F03/-5", "F150/9",
                                "DEST/4", "250/FL100",   "12000A", "450/",  "L9",     "M189",
                                "SAM",    "HOLD AT DET", "F02",    "090",   "27R",    "EGKK"};

void CheckRoute(uint32_t seed, int step) {
    SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
    ASSERT_EQ(plan_index_faults, 0);
    ASSERT_GE(fms_fpln_active, 0);
    ASSERT_LE(fms_fpln_active, 4);
    ASSERT_LE(mod_fpln_last, kPlanMaxIndex);
    for (int32_t i = 0; i <= mod_fpln_last; ++i) {
        const int32_t h = ModFlightPlan[i].hold;
        if (h == 0) continue;
        ASSERT_GE(h, 1);
        ASSERT_LE(h, hold_count);
        EXPECT_EQ(Hold(h).fix, ModFlightPlan[i].ident.view()) << "leg " << i;
        EXPECT_EQ(HoldModIndex(h), i);
    }
}

TEST_F(GnluRouteKeysProperty, RandomKeysKeepTheRouteWhole) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        const int32_t last = 2 + static_cast<int32_t>(random() % 198);
        ResetHolds();
        SetActiveRoute(NumberedRoute(last), 1 + static_cast<int32_t>(random() % (last - 1)));
        for (int h = 0; h < 3; ++h) {
            const int32_t leg = 1 + static_cast<int32_t>(random() % (last - 1));
            CreateHoldAtLeg(leg, 0);
        }
        // The holds are numbered in route order once all are made.
        for (int32_t i = 0; i <= last; ++i) FlightPlan[i].hold = ModFlightPlan[i].hold;
        CommitHoldLegs();
        SaveActiveHolds();
        CheckRoute(seed, -1);
        gnlu_scratchpad.clear();
        gnlu_scratchpad_msg.clear();
        OpenLegs();
        for (int step = 0; step < 150; ++step) {
            switch (random() % 10) {
                case 0:
                    PressGnluDelKey(nullptr, 0);
                    break;
                case 1: {
                    using Key = int32_t (*)(PixPoint*, uint32_t);
                    const Key keys[] = {PressGnluLegsKey,     PressGnluHoldKey,
                                        PressGnluRteKey,      PressGnluExecKey,
                                        PressGnluPrevPageKey, PressGnluNextPageKey,
                                        PressGnluClrKey};
                    keys[random() % 7](nullptr, 0);
                    break;
                }
                case 2:
                case 3:
                    gnlu_scratchpad = kEntries[random() % std::size(kEntries)];
                    break;
                default:
                    SetGnluLineKey(1 + static_cast<int32_t>(random() % 12));
                    break;
            }
            // A page a key opened other than these three is left for the route pages.
            if (gnlu_page != kGnluRoutePage && gnlu_page != kGnluRteLegsPage &&
                gnlu_page != kGnluSelectWptPage) {
                gnlu_page = random() % 2 ? kGnluRoutePage : kGnluRteLegsPage;
            }
            global_flash_ctr = 0;
            Draw();
            CheckRoute(seed, step);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace gnlutest
