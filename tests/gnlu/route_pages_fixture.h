// The GNLU's route pages on the fixture world: its navigation data (airports with runways) and
// its stored routes copied below the test's own root folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fms/route_files.h"
#include "fms/stored_routes.h"
#include "gnlu/gnlu_entries.h"
#include "gnlu/gnlu_route_edits.h"
#include "gnlu/gnlu_route_pages.h"
#include "gnlu_fixture.h"
#include "navdb/airport_procedures.h"
#include "navdb/navdb_loader.h"
#include "navdb/waypoint_lookup.h"
#include "route_edit_support.h"

namespace gnlutest {

class GnluRoutePages : public GnluTest {
protected:
    void SetUp() override {
        GnluTest::SetUp();
        const std::filesystem::path world =
            std::filesystem::path(ZV_SOURCE_DIR) / "tests" / "fixtures" / "world" / "Zarvelle";
        const std::filesystem::path navdata = root_ / "Zarvelle" / "Navdata";
        std::filesystem::create_directories(navdata);
        for (const char* name : {"navs.txt", "ints.txt", "awys.txt"}) {
            std::filesystem::copy_file(world / "Navdata" / name, navdata / name);
        }
        WriteFile(navdata / "apts.txt",
                  "EGLL LONDON_HEATHROW 83 51.477500 -0.461389 "
                  "09L_12799_51.477700_-0.484900_90 27R_12799_51.477700_-0.433100_270 "
                  "09R_12008_51.464900_-0.482300_90 27L_12008_51.464900_-0.434000_270\n"
                  "EGKK LONDON_GATWICK 202 51.148056 -0.190278 "
                  "08R_10879_51.144700_-0.213000_79 26L_10879_51.151900_-0.167200_259\n"
                  "EGSS LONDON_STANSTED 348 51.885000 0.235000 "
                  "04_10000_51.876000_0.220000_42 22_10000_51.895000_0.250000_222\n"
                  "EGHI SOUTHAMPTON 44 50.950278 -1.356667\n");
        for (const auto& entry : std::filesystem::directory_iterator(world / "flightplans")) {
            std::filesystem::copy_file(entry.path(), RouteFolder() / entry.path().filename());
        }
        LoadNavDatabase();
        ListStoredFlightPlans();
        mag_var = 0.0;
    }
    void TearDown() override {
        // Later tests find no database.
        std::filesystem::remove_all(root_ / "Zarvelle" / "Navdata");
        LoadNavDatabase();
        GnluTest::TearDown();
    }

    // One drawn frame of `page` with line key `lsk` (0 none) and the scratchpad `entry`.
    std::vector<Shown> Key(int32_t page, int32_t lsk, const char* entry = nullptr) {
        gnlu_page = page;
        if (entry) gnlu_scratchpad = entry;
        gnlu_lsk = lsk;
        return Draw();
    }
    std::vector<Shown> Route(int32_t lsk, const char* entry = nullptr) {
        return Key(kGnluRoutePage, lsk, entry);
    }
    std::vector<Shown> Legs(int32_t lsk, const char* entry = nullptr) {
        return Key(kGnluRteLegsPage, lsk, entry);
    }
    // The ROUTE page as the RTE key opens it.
    std::vector<Shown> OpenRoute() {
        PressGnluRteKey(nullptr, 0);
        global_flash_ctr = 0;
        return Draw();
    }
    std::vector<Shown> OpenLegs() {
        PressGnluLegsKey(nullptr, 0);
        global_flash_ctr = 0;
        return Draw();
    }
    // EGLL, runway 27R, EGKK entered and activated: the route EGLL, EGKK active (state 3).
    void ActivateEgllEgkk() {
        OpenRoute();
        Route(1, "EGLL");
        Route(7, "EGKK");
        Route(3, "27R");
        Route(0);
        Route(12);
        PressGnluExecKey(nullptr, 0);
        global_flash_ctr = 0;
    }
};

}  // namespace gnlutest
