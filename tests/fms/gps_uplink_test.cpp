// The route uplink from the simulator's GPS: the host's block read through its bounds, the legs'
// kinds from the navigation database, and the route state and pages it leaves.
#include "fms/gps_uplink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fms/avionics_update.h"
#include "route_files_fixture.h"

namespace route_test {
namespace {

class GpsUplink : public RouteFilesTest {
protected:
    void SetUp() override {
        RouteFilesTest::SetUp();
        ResetRouteUplink();
    }
    void TearDown() override {
        ResetRouteUplink();
        RouteFilesTest::TearDown();
    }

    // One waypoint record: the ident's 8 bytes are copied as given (no terminator when full).
    void Add(const std::string& ident, double wpt_lat, double wpt_lon, double alt_m = 0.0) {
        const size_t at = records_.size();
        records_.resize(at + kGpsWaypointSize, 0xEE);  // bytes not read stay foreign
        const int32_t lat_raw = static_cast<int32_t>(std::llround(wpt_lat * 10001750.0 / 90.0));
        const int64_t lon_raw =
            static_cast<int64_t>(std::llroundl(wpt_lon / 360.0L * 18446744073709551616.0L));
        std::memcpy(&records_[at + kGpsLatOffset], &lat_raw, sizeof lat_raw);
        std::memcpy(&records_[at + kGpsLonOffset], &lon_raw, sizeof lon_raw);
        std::memcpy(&records_[at + kGpsAltOffset], &alt_m, sizeof alt_m);
        std::memset(&records_[at + kGpsIdentOffset], 0, kGpsIdentSize);
        std::memcpy(&records_[at + kGpsIdentOffset], ident.data(),
                    ident.size() < kGpsIdentSize ? ident.size() : kGpsIdentSize);
    }
    // The host's block over the records; `count` -1 counts them.
    void Publish(int64_t count = -1, uint32_t size = kGpsBlockMinSize, bool with_pointer = true) {
        std::vector<unsigned char> block(kGpsBlockMinSize, 0);
        const uint32_t n = count < 0 ? static_cast<uint32_t>(records_.size() / kGpsWaypointSize)
                                     : static_cast<uint32_t>(count);
        const unsigned char* pointer = with_pointer ? records_.data() : nullptr;
        std::memcpy(&block[kGpsBlockSizeOffset], &size, sizeof size);
        std::memcpy(&block[kGpsWaypointCountOffset], &n, sizeof n);
        std::memcpy(&block[kGpsWaypointPointerOffset], &pointer, sizeof pointer);
        host.SetDataBlock(kGpsDataBlockName, std::move(block));
        ResetRouteUplink();
    }

    std::vector<unsigned char> records_;
};

TEST_F(GpsUplink, ARouteOfTwoAirports) {
    Add("EGLL", 51.4775, -0.461389, 25.0);
    Add("EGKK", 51.148056, -0.190278, 60.0);
    Publish();
    tod_1x_done = 1;
    tod_pause_done = 1;
    RouteUplinkFromSimGps();
    ASSERT_EQ(mod_fpln_last, 1);
    EXPECT_EQ(ModIdents(), (std::vector<std::string>{"EGLL", "EGKK"}));
    EXPECT_EQ(ModFlightPlan[0].type, "APT");
    EXPECT_EQ(ModFlightPlan[1].type, "APT");
    EXPECT_NEAR(ModFlightPlan[0].lat, 51.4775, 1e-5);
    EXPECT_NEAR(ModFlightPlan[0].lon, -0.461389, 1e-5);
    EXPECT_EQ(ModFlightPlan[1].alt, 0.0);
    EXPECT_EQ(ModFlightPlan[1].ias, 0.0);
    EXPECT_EQ(ModFlightPlan[1].crs, kCourseUnset);
    EXPECT_EQ(origin_ident, "EGLL");
    EXPECT_EQ(DepAptId, "EGLL");
    EXPECT_EQ(dest_ident, "EGKK");
    EXPECT_EQ(DestAptId, "EGKK");
    EXPECT_EQ(TmpDestAptId, "EGKK");
    EXPECT_EQ(StarId, kUnsetText);
    EXPECT_EQ(fms_fpln_active, 1);
    EXPECT_EQ(gnlu_page, 22);
    EXPECT_EQ(gnlu_route_subpage, 1);
    EXPECT_EQ(gnlu_scratchpad_msg, "RTE UPLINK OK");
    EXPECT_EQ(ActWpt[0].FrId, "EGLL");
    EXPECT_NEAR(ActWpt[0].fr_lat, 51.4775, 1e-5);
    EXPECT_EQ(tod_1x_done, 0);
    EXPECT_EQ(tod_pause_done, 0);
    EXPECT_EQ(route_cruise_alt, 196);  // 60 m
}

TEST_F(GpsUplink, LegKindsFromTheNavigationDatabase) {
    const double nm = 1.0 / 60.0;
    Add("EGLL", 51.4775, -0.461389);
    Add("DET", 51.304 + 3 * nm, 0.5973);   // a VOR 3 nm away
    Add("DET", 51.304 + 6 * nm, 0.5973);   // and 6 nm away
    Add("KOK", 51.1, 2.65);                // an NDB, and a VOR of its ident stored after it
    Add("EPM", 51.319167, -0.371667);      // an NDB alone
    Add("CRN", 52.0, -1.0);                // an NDB, the last navaid of the table
    Add("ALESO", 51.046944, 1.254167);     // five characters: searched among the navaids
    Add("NEVRLY", 51.5 + 4 * nm, -1.5);    // an intersection 4 nm away
    Add("NEVRLY", 51.5 + 5.5 * nm, -1.5);  // and 5.5 nm away
    Add("XXXX", 51.0, 0.0);                // an ident the database does not hold
    Add("ZZZZ", 51.0, 0.1);                // no airport of that ident: no kind
    Publish();
    RouteUplinkFromSimGps();
    ASSERT_EQ(mod_fpln_last, 10);
    struct Expected {
        const char* type;
        const char* freq;
    };
    const Expected expected[] = {
        {"APT", ""},    {"VOR", "117.30"}, {"WPT", ""}, {"VOR", "114.50"},
        {"NDB", "316"}, {"NDB", "400"},    {"WPT", ""}, {"INT", ""},
        {"WPT", ""},    {"WPT", ""},       {"", ""},
    };
    for (int32_t i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ModFlightPlan[i].type, expected[i].type);
        EXPECT_EQ(ModFlightPlan[i].freq, expected[i].freq);
    }
    EXPECT_EQ(dest_ident, kUnsetText);  // the last leg is no airport
    EXPECT_EQ(origin_ident, "EGLL");
}

// The database's first and last airports, at either end of the route.
TEST_F(GpsUplink, AirportsAtEitherEndOfTheDatabaseAreAirports) {
    const struct {
        const char* origin;
        double lat, lon;
        const char* dest;
        double dest_lat, dest_lon;
    } cases[] = {
        {"EGLL", 51.4775, -0.461389, "KPDX", 45.588722, -122.5975},
        {"KPDX", 45.588722, -122.5975, "EGLL", 51.4775, -0.461389},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        records_.clear();
        Add(c.origin, c.lat, c.lon);
        Add(c.dest, c.dest_lat, c.dest_lon);
        Publish();
        RouteUplinkFromSimGps();
        ASSERT_EQ(mod_fpln_last, 1);
        EXPECT_EQ(ModFlightPlan[0].type, "APT");
        EXPECT_EQ(ModFlightPlan[1].type, "APT");
        EXPECT_EQ(origin_ident, c.origin);
        EXPECT_EQ(dest_ident, c.dest);
    }
}

TEST_F(GpsUplink, CruiseAltitudeIsTheHighestWaypoint) {
    Add("EGLL", 51.4775, -0.461389, 0.0);
    Add("DET", 51.304, 0.5973, 10667.0);
    Add("EGKK", 51.148056, -0.190278, 3000.0);
    Publish();
    route_resv_fuel = 500.0;
    route_fuel = 7000.0;
    RouteUplinkFromSimGps();
    EXPECT_EQ(route_cruise_alt, 34996);
    EXPECT_EQ(route_resv_fuel, 0.0);
    EXPECT_EQ(route_fuel, 7000.0);
}

TEST_F(GpsUplink, RouteStateSteps) {
    struct Case {
        int32_t before, after;
    };
    Add("EGLL", 51.4775, -0.461389);
    Add("EGKK", 51.148056, -0.190278);
    Publish();
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{4, 4}}) {
        SCOPED_TRACE(c.before);
        FillModPlan(5);
        fms_fpln_active = c.before;
        RouteUplinkFromSimGps();
        EXPECT_EQ(fms_fpln_active, c.after);
        EXPECT_EQ(mod_fpln_last, 1);  // the plan is replaced in every state
    }
}

// An uplink over an active route is its pending modification, as a route file loaded there is:
// the active route keeps its legs, its leg, its airports and its FROM point until EXEC, which flies
// the uplinked route from its first leg; ERASE gives the active route back whole. So it is over a
// change of the GNLU still pending (EXEC lit), which the uplinked route replaces.
TEST_F(GpsUplink, AnUplinkOverTheActiveRouteWaitsForExecOrErase) {
    Add("EGKK", 51.148056, -0.190278, 0.0);
    Add("DET", 51.304, 0.5973, 7620.0);
    Add("EGLL", 51.4775, -0.461389, 0.0);
    Publish();
    struct Case {
        bool pending, erase;
    };
    for (const Case c :
         {Case{false, true}, Case{false, false}, Case{true, true}, Case{true, false}}) {
        const bool erase = c.erase;
        SCOPED_TRACE(std::string(c.pending ? "a change pending, " : "") +
                     (erase ? "ERASE" : "EXEC"));
        ModFlightPlan[0] = Leg("EGLL", 51.4775, -0.461389, "APT");
        ModFlightPlan[1] = Leg("EPM", 51.319167, -0.371667, "NDB");
        ModFlightPlan[2] = Leg("WILLO", 50.985, -0.191667, "INT");
        ModFlightPlan[3] = Leg("EGKK", 51.148056, -0.190278, "APT");
        mod_fpln_last = 3;
        fms_fpln_active = 2;
        ActivateRoute();
        ASSERT_EQ(fms_fpln_active, 3);
        stpos = 2;
        ActivateRoute();  // the FROM point of leg 2: EPM
        cruise_alt = 31000;
        const std::vector<std::string> active = ActiveIdents();
        ASSERT_EQ(ActWpt[0].FrId, "EPM");
        ASSERT_EQ(DepAptId, "EGLL");
        ASSERT_EQ(DestAptId, "EGKK");
        if (c.pending) {
            ModFlightPlan[3].alt = 9000.0;  // a constraint typed on RTE LEGS
            StepRouteStateForEdit();
            ASSERT_EQ(fms_fpln_active, 4);
        }

        RouteUplinkFromSimGps();
        EXPECT_EQ(fms_fpln_active, 4);
        EXPECT_EQ(ModIdents(), (std::vector<std::string>{"EGKK", "DET", "EGLL"}));
        EXPECT_EQ(ActiveIdents(), active);
        EXPECT_EQ(stpos, 2);
        EXPECT_EQ(DepAptId, "EGLL");
        EXPECT_EQ(DestAptId, "EGKK");
        EXPECT_EQ(TmpDepAptId, "EGKK");
        EXPECT_EQ(TmpDestAptId, "EGLL");
        EXPECT_EQ(ActWpt[0].FrId, "EPM");
        EXPECT_NEAR(ActWpt[0].fr_lat, 51.319167, 1e-6);
        EXPECT_EQ(cruise_alt, 31000);
        if (erase) {
            CloseRouteModification();
            EXPECT_EQ(fms_fpln_active, 3);
            EXPECT_EQ(ActiveIdents(), active);
            EXPECT_EQ(ModIdents(), active);
            EXPECT_EQ(DepAptId, "EGLL");
            EXPECT_EQ(DestAptId, "EGKK");
            EXPECT_EQ(ActWpt[0].FrId, "EPM");
            EXPECT_EQ(route_cruise_alt, 0);  // the uplink's cruise altitude went with it
        } else {
            ActivateRoute();
            EXPECT_EQ(fms_fpln_active, 3);
            EXPECT_EQ(ActiveIdents(), (std::vector<std::string>{"EGKK", "DET", "EGLL"}));
            EXPECT_EQ(stpos, 1);  // flown from its first leg
            EXPECT_EQ(DepAptId, "EGKK");
            EXPECT_EQ(DestAptId, "EGLL");
            EXPECT_EQ(ActWpt[0].FrId, "EGKK");
            EXPECT_EQ(cruise_alt, 25000);  // 7,620 m
        }
        EXPECT_EQ(loaded_route_pending, 0);
    }
}

TEST_F(GpsUplink, PositionsOfTheRecords) {
    EXPECT_DOUBLE_EQ(GpsLongitude(-(int64_t{1} << 62)), -90.0);
    EXPECT_DOUBLE_EQ(GpsLongitude(int64_t{1} << 62), 90.0);
    EXPECT_DOUBLE_EQ(GpsLongitude((int64_t{1} << 62) + 0xFFFF), 90.0);  // low bits cleared
    EXPECT_DOUBLE_EQ(GpsLongitude(INT64_MIN), -180.0);
    EXPECT_DOUBLE_EQ(GpsLatitude(10001750), 90.0);
    EXPECT_DOUBLE_EQ(GpsLatitude(-10001750), -90.0);
    EXPECT_DOUBLE_EQ(GpsLatitude(0), 0.0);
}

TEST_F(GpsUplink, AtMost201LegsAndIdentsOfEightBytes) {
    Add("EGLL", 51.4775, -0.461389);
    for (int32_t i = 1; i < 300; ++i) Add("ABCDEFGH", 51.0, 0.001 * i);
    Publish();
    RouteUplinkFromSimGps();
    EXPECT_EQ(mod_fpln_last, 200);
    EXPECT_EQ(ModFlightPlan[200].ident, "ABCDEFGH");  // eight bytes, no terminator, nothing more
    EXPECT_NEAR(ModFlightPlan[200].lon, 0.2, 1e-6);
}

TEST_F(GpsUplink, NoUsableBlockChangesOnlyTheCruiseAltitude) {
    FillModPlan(3);
    fms_fpln_active = 1;
    route_cruise_alt = 30000;
    RouteUplinkFromSimGps();  // no block at all
    EXPECT_EQ(route_cruise_alt, 0);
    EXPECT_EQ(mod_fpln_last, 3);
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());

    Add("EGLL", 51.4775, -0.461389);
    Add("EGKK", 51.148056, -0.190278);
    Publish(-1, kGpsBlockMinSize - 1);
    RouteUplinkFromSimGps();
    EXPECT_EQ(mod_fpln_last, 3);
    EXPECT_TRUE(gnlu_scratchpad_msg.empty());

    for (const auto& [count, pointer] :
         {std::pair{int64_t{1}, true}, std::pair{int64_t{2}, false}, std::pair{int64_t{0}, true}}) {
        gnlu_scratchpad_msg.clear();
        Publish(count, kGpsBlockMinSize, pointer);
        RouteUplinkFromSimGps();
        EXPECT_EQ(gnlu_scratchpad_msg, "NO ACTIVE GPS RTE");
        EXPECT_EQ(mod_fpln_last, 3);
        EXPECT_EQ(fms_fpln_active, 1);
    }
}

TEST_F(GpsUplink, TheBindingIsTriedAgainUntilTheHostOffersTheBlock) {
    RouteUplinkFromSimGps();
    EXPECT_EQ(mod_fpln_last, -1);
    Add("EGLL", 51.4775, -0.461389);
    Add("EGKK", 51.148056, -0.190278);
    std::vector<unsigned char> block(kGpsBlockMinSize, 0);
    const uint32_t size = kGpsBlockMinSize, count = 2;
    const unsigned char* pointer = records_.data();
    std::memcpy(&block[kGpsBlockSizeOffset], &size, sizeof size);
    std::memcpy(&block[kGpsWaypointCountOffset], &count, sizeof count);
    std::memcpy(&block[kGpsWaypointPointerOffset], &pointer, sizeof pointer);
    host.SetDataBlock(kGpsDataBlockName, std::move(block));
    RouteUplinkFromSimGps();  // no reset: the operation binds on this call
    EXPECT_EQ(mod_fpln_last, 1);
}

}  // namespace
}  // namespace route_test
