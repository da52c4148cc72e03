// A simulator folder of its own for the route-file tests: the route folder, a small navigation
// database, and the route world of the route tests.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fms/route_files.h"
#include "frame/module_entry.h"
#include "navdb/navdb_loader.h"
#include "route_fixture.h"

namespace route_test {

// Each row gives ident, name, latitude, longitude, kind and frequency. KOK stands twice, as an NDB
// and a VOR about 0.005 degrees apart. Tests compare loaded frequencies with these rows, such as
// 117.30 for DET.
inline constexpr const char* kTestNavaids =
    "DET DETLING 51.304000 0.597300 VOR 117.30\n"
    "EPM EPSOM 51.319167 -0.371667 NDB 316\n"
    "KOK KOKSY_NDB 51.100000 2.650000 NDB 383\n"
    "KOK KOKSY 51.095000 2.652000 VOR 114.50\n"
    "SEA SEATTLE 47.435278 -122.309722 VOR 116.80\n"
    "CRN LAST_NDB 52.000000 -1.000000 NDB 400\n";
inline constexpr const char* kTestFixes =
    "WILLO EG 50.985000 -0.191667\n"
    "ALESO EG 51.046944 1.254167\n"
    "NEVRLY EG 51.500000 -1.500000\n";
// The number after the name is the elevation: a route ending at EGKK is expected to give its last
// leg an altitude of 202.
inline constexpr const char* kTestAirports =
    "EGLL LONDON_HEATHROW 83 51.477500 -0.461389\n"
    "EGKK LONDON_GATWICK 202 51.148056 -0.190278\n"
    "KSEA SEATTLE_TACOMA 433 47.449000 -122.309306\n"
    "KPDX PORTLAND 31 45.588722 -122.597500\n";

class RouteFilesTest : public RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        static int serial = 0;
        // The process id separates test programs running at once, the counter the tests within
        // one: the second test of process 4321 gets "zv146_routes_4321_2".
        root_ = std::filesystem::temp_directory_path() /
                ("zv146_routes_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        // An ofstream makes no folders and the writers check no errors, so both folders must exist
        // before the first write.
        std::filesystem::create_directories(Folder());
        std::filesystem::create_directories(root_ / "Zarvelle" / "Navdata");
        WriteNav("navs.txt", kTestNavaids);
        WriteNav("ints.txt", kTestFixes);
        WriteNav("apts.txt", kTestAirports);
        WriteNav("awys.txt", "");
        // LoadNavDatabase takes no path, so the root has to be set before the call.
        CopyString(root_.string().c_str(), sim_root_folder);
        LoadNavDatabase();
        // These are globals that outlive a test; a value left by the previous one would show up in
        // checks for 0.
        route_cruise_alt = 0;
        route_resv_fuel = 0.0;
    }
    void TearDown() override {
        // Later tests of the program find no database and no folder.
        CopyString((root_ / "gone").string().c_str(), sim_root_folder);
        LoadNavDatabase();
        std::error_code ignored;
        // With an error code a failed removal does not throw, so the base TearDown still runs.
        std::filesystem::remove_all(root_, ignored);
        RouteTest::TearDown();
    }

    std::filesystem::path Folder() const { return root_ / "Zarvelle" / "flightplans"; }
    void WriteNav(const std::string& name, const std::string& text) const {
        std::ofstream(root_ / "Zarvelle" / "Navdata" / name, std::ios::binary) << text;
    }
    // A file of the route folder.
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps line ends and NUL bytes as given. The temporary stream closes at the
        // end of the statement, so the text can be read back at once.
        std::ofstream(Folder() / name, std::ios::binary) << text;
    }
    // A file that does not open reads as an empty string, just like an empty one; Exists tells
    // them apart.
    std::string Read(const std::string& name) const {
        std::ifstream in(Folder() / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Folder() / name); }
    // The scratch files ("*.tmp") a save left in the folder, whatever their names.
    std::vector<std::string> ScratchFiles() const {
        std::vector<std::string> names;
        std::error_code ignored;
        // With the error code a missing folder yields an empty list instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
            const std::string name = entry.path().filename().string();
            // The length check keeps size() - 4 from wrapping. "MINE.RTE.tmp" has 12 characters
            // and is compared from position 8; ".TMP" does not match.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
                names.push_back(name);
        }
        // Directory order is unspecified, so sort before comparing several names.
        return names;
    }
    // A fixture file of tests/fixtures/plans copied into the route folder under `name`.
    void CopyFixture(const std::string& fixture, const std::string& name) const {
        std::filesystem::copy_file(
            std::filesystem::path(ZV_SOURCE_DIR) / "tests" / "fixtures" / "plans" / fixture,
            Folder() / name, std::filesystem::copy_options::overwrite_existing);
    }

    std::filesystem::path root_;
};

}  // namespace route_test
