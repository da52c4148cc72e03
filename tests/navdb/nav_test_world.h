// Helpers of the navigation tests: the fixture world and worlds written for one test.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/module_entry.h"
#include "navdb/navdb_loader.h"

namespace navtest {

inline std::string FixtureWorldRoot() {
    return std::string(ZV_SOURCE_DIR) + "/tests/fixtures/world";
}

// Points the module at the fixture world and loads its navigation database.
inline void LoadFixtureWorld() {
    CopyString(FixtureWorldRoot().c_str(), sim_root_folder);
    LoadNavDatabase();
}

// A simulator folder of its own in the temporary folder, removed at the end of the test.
class TempWorld {
public:
    TempWorld() {
        static int serial = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("zv146_navdb_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        std::filesystem::create_directories(root_ / "Zarvelle" / "Navdata");
    }
    ~TempWorld() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void Write(const std::string& file_name, const std::string& text) const {
        std::ofstream(root_ / "Zarvelle" / "Navdata" / file_name, std::ios::binary) << text;
    }
    void Load() const {
        CopyString(root_.string().c_str(), sim_root_folder);
        LoadNavDatabase();
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

}  // namespace navtest
