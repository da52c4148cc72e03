// The reference speeds from the weight tables, the minimum speed for the flap angle and the
// takeoff rate of climb.
#include <gtest/gtest.h>

#include "performance_fixture.h"

namespace {

using perf_test::PerformanceTest;

struct TakeoffCase {
    double weight_lb;
    int32_t flaps;
    int32_t v1, vr, v2, flaps_up;
};

TEST_F(PerformanceTest, TakeoffSpeedsComeFromTheNearestRowOfTheFlapTable) {
    const TakeoffCase cases[] = {
        // 31,751 kg: the 32,000 kg row (70,548.0 lb) is nearer than 31,000 kg (68,343.3 lb).
        {70000.0, 30, 96, 98, 106, 162},
        {70000.0, 18, 96, 115, 124, 162},
        // Every setting other than 30 takes the first table, 24 as well.
        {70000.0, 24, 96, 115, 124, 162},
        {70000.0, 0, 96, 115, 124, 162},
        // Outside the tables: the first and the last row.
        {40000.0, 30, 90, 90, 100, 151},
        {150000.0, 30, 119, 124, 128, 195},
        {150000.0, 18, 125, 143, 147, 195},
        // Just either side of the 40,000/41,000 kg midpoint (89,287.2 lb).
        {89287.0, 30, 110, 113, 119, 181},
        {89288.0, 30, 112, 115, 121, 184},
    };
    for (const TakeoffCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.weight_lb << " lb, flaps " << c.flaps);
        Weight(c.weight_lb);
        LookupTakeoffSpeeds(c.flaps, 0);
        EXPECT_EQ(v1, c.v1);
        EXPECT_EQ(vr, c.vr);
        EXPECT_EQ(v2, c.v2);
        EXPECT_EQ(trp_vr, c.vr);
        EXPECT_EQ(trp_v2, c.flaps_up);
    }
}

TEST_F(PerformanceTest, ExactMidpointTakesTheLighterRow) {
    for (int32_t row = 0; row + 1 < kSpeedTableRows; ++row) {
        const double light = TakeoffSpeedsFlaps30[row].weight_kg * kKgToLb;
        const double heavy = TakeoffSpeedsFlaps30[row + 1].weight_kg * kKgToLb;
        const double mid = (light + heavy) / 2.0;
        // Only a midpoint whose two distances come out equal in doubles is a tie.
        if (mid - light != heavy - mid) continue;
        Weight(mid);
        LookupTakeoffSpeeds(30, 0);
        EXPECT_EQ(v2, TakeoffSpeedsFlaps30[row].v2) << "row " << row;
    }
    Weight(29500.0 * kKgToLb);
    LookupTakeoffSpeeds(30, 0);
    EXPECT_EQ(v2, 101);  // 29,000 kg, not 30,000 kg
}

TEST_F(PerformanceTest, KeepSetRefreshesOnlyV2) {
    v1 = 100;
    vr = 105;
    trp_vr = 106;
    trp_v2 = 170;
    Weight(70000.0);
    LookupTakeoffSpeeds(30, 1);
    EXPECT_EQ(v1, 100);
    EXPECT_EQ(vr, 105);
    EXPECT_EQ(trp_vr, 106);
    EXPECT_EQ(trp_v2, 170);
    EXPECT_EQ(v2, 106);
}

TEST_F(PerformanceTest, VrefFollowsTheLandingFlapSelection) {
    struct Case {
        double weight_lb;
        int32_t flaps;
        int32_t vref;
    } cases[] = {
        {70000.0, 33, 109},  {70000.0, 24, 122},  {70000.0, 30, 122},
        {101400.0, 33, 131}, {101400.0, 24, 144}, {0.0, 33, 102},
    };
    for (const Case& c : cases) {
        Weight(c.weight_lb);
        land_flap_sel = c.flaps;
        LookupVref();
        EXPECT_EQ(vref, c.vref) << c.weight_lb << " lb, flaps " << c.flaps;
    }
}

TEST_F(PerformanceTest, MinimumSpeedByFlapBand) {
    // 80,000 lb = 36,287.4 kg.
    Weight(80000.0);
    struct Case {
        double flaps;
        int32_t speed;
    } cases[] = {
        {33.0, 83},  // 0.001222 x M + 39.01 = 83.35
        {31.5, 83},  {31.0, 93},  {29.5, 93},  {29.0, 99}, {24.0, 99},
        {23.0, 107}, {18.0, 107}, {17.0, 137}, {0.0, 137},
    };
    for (const Case& c : cases) {
        Flaps(c.flaps);
        EXPECT_EQ(CalcMinSpeedForFlaps(), c.speed) << "flaps " << c.flaps;
    }
}

TEST_F(PerformanceTest, TakeoffRateOfClimbByFlapAngle) {
    Weight(80000.0);
    struct Case {
        double flaps;
        int32_t rate;
    } cases[] = {
        {0.0, 2600},  {18.0, 2600}, {19.9, 2600},  // 2646 before rounding
        {20.0, 2700}, {26.9, 2700},                // 2703.75
        {27.0, 2400}, {33.0, 2400},                // 2435.5
    };
    for (const Case& c : cases) {
        Flaps(c.flaps);
        EXPECT_EQ(LogTakeoffData(), c.rate) << "flaps " << c.flaps;
    }
}

TEST_F(PerformanceTest, TakeoffRateFallsBackToTheRatedN1AndRoundsTowardZero) {
    trp_n1_ref1 = 0.0;
    trp_n1_ref = 60.0;
    Weight(80000.0);
    Flaps(30.0);
    // (0.0028 - 0.018) x 80000 + 7350 - 7343 = -1209: toward zero, -1200.
    EXPECT_EQ(LogTakeoffData(), -1200);
}

TEST_F(PerformanceTest, TakeoffRateLineOnlyWhileLogging) {
    Weight(80000.0);
    Flaps(18.0);
    LogFlightData = 0;
    log_file = std::tmpfile();
    LogTakeoffData();
    EXPECT_EQ(LogText(), "");
    LogFlightData = 1;
    LogTakeoffData();
    EXPECT_EQ(LogText(), "TOFLAPS=18,FD_GRWT=80000.0 n1_ref=97.0=ROC=2600\n");
}

TEST_F(PerformanceTest, TakeoffRateWithoutLogFileStillAnswers) {
    LogFlightData = 1;
    Weight(80000.0);
    Flaps(18.0);
    EXPECT_EQ(LogTakeoffData(), 2600);
}

// A module as it loads (the reset every test starts from), before any pilot entry: the engines'
// N1 references stand at 97 %, so the takeoff rate is a climb (it was -11,600 ft/min at 0 %).
TEST(FreshModule, TheTakeoffRateUsesTheDefaultN1Reference) {
    EXPECT_EQ(trp_n1_ref1, 97.0);
    EXPECT_EQ(trp_n1_ref4, 97.0);
    simhost::SimHost host;
    ImportTable.panel_services_entry.pointer = host.services();
    host.SetExpression("(A:TOTAL WEIGHT,pounds)", simhost::ExpressionValue{80000.0, 0, ""});
    host.SetToken(perf_test::kFlapAngleToken, 18.0);
    EXPECT_EQ(LogTakeoffData(), 2600);
    ImportTable.panel_services_entry.pointer = nullptr;
}

TEST_F(PerformanceTest, TrueAirspeedEstimate) {
    EXPECT_DOUBLE_EQ(EstimateTas(250.0, 10000.0), 297.5);
}

TEST_F(PerformanceTest, LoadSpeedTablesTakesTheZeroFuelWeight) {
    host.SetExpression("(A:EMPTY WEIGHT,pounds)", simhost::ExpressionValue{52000.0, 0, ""});
    host.SetExpression("(A:Payload Station Weight:1,pounds)", {1500.0, 0, ""});
    host.SetExpression("(A:Payload Station Weight:20,pounds)", {500.0, 0, ""});
    TakeoffSpeedsFlaps30[4].v2 = 0;  // a table spoiled in between is filled again
    LoadSpeedTables();
    EXPECT_DOUBLE_EQ(zero_fuel_weight, 54000.0);
    EXPECT_EQ(TakeoffSpeedsFlaps30[4].v2, 106);
    EXPECT_EQ(TakeoffSpeedsMiddle[18].vr, 132);
    EXPECT_DOUBLE_EQ(VrefFlaps24[0].vref, 116.0);
}

}  // namespace
