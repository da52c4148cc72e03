// The procedure fixture world and helpers to look at what the loaders put into the slots.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frame/module_entry.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/geomag.h"
#include "navdb/terminal_procedures.h"
#include "procedure_oracle.h"

namespace proctest {

inline std::string ProcedureWorldRoot() {
    return std::string(ZV_SOURCE_DIR) + "/tests/fixtures/procedure_world";
}

class ProcedureWorld : public ::testing::Test {
protected:
    void SetUp() override {
        CopyString(ProcedureWorldRoot().c_str(), sim_root_folder);
        ResetAirportProcData();
        airport_proc_index_faults = 0;
        FlightPlan[0] = FlightPlanLeg();
    }
    void TearDown() override { EXPECT_EQ(airport_proc_index_faults, 0); }
};

inline const Procedure* Named(const ProcedureArray& procedures, int32_t count, const char* name) {
    for (int32_t i = 1; i <= count; ++i) {
        if (procedures[i].name == name) return &procedures[i];
    }
    return nullptr;
}
inline const Procedure* Sid(const char* name) {
    return Named(AirportProcData[1].sids, AirportProcData[1].sid_count, name);
}
inline const Procedure* Star(const char* name) {
    return Named(AirportProcData[2].stars, AirportProcData[2].star_count, name);
}
inline const Procedure* Approach(const char* name) {
    const AirportProcBlock& slot = AirportProcData[2];
    for (int32_t i = 1; i <= slot.app_count; ++i) {
        if (slot.approaches[i].runways == name) return &slot.approaches[i];
    }
    return nullptr;
}

inline Pos LegPos(const ProcLeg& leg) { return {leg.lat, leg.lon}; }
inline Pos RunwayPos(int32_t slot, const char* ident) {
    const AirportProcBlock& block = AirportProcData[slot];
    for (int32_t r = 1; r <= block.runway_count; ++r) {
        if (block.runways[r].ident == ident) return {block.runways[r].lat, block.runways[r].lon};
    }
    ADD_FAILURE() << "no runway " << ident;
    return {};
}
// The magnetic variation at each fixture airport, in whole degrees east, as the world magnetic
// model gives it at the airport's whole-degree position: figures, not computed here, so that
// the loaders' own computation is checked against them, on both sides of zero.
inline double FixtureMagVar(const std::string& airport) {
    if (airport == "ZSTH") return 13;   // 33 S 151 E
    if (airport == "ZWST") return -13;  // 40 N 73 W
    if (airport == "ZSWW") return -7;   // 34 S 58 W
    if (airport == "ZNEG") return 10;   // 45 S 70 W
    ADD_FAILURE() << "no variation figure for " << airport;
    return 0;
}

#define EXPECT_AT(pos, expected, tolerance_deg)                \
    do {                                                       \
        EXPECT_NEAR((pos).lat, (expected).lat, tolerance_deg); \
        EXPECT_NEAR((pos).lon, (expected).lon, tolerance_deg); \
    } while (0)

}  // namespace proctest
