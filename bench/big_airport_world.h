// An airport with the most procedures a slot holds, for the benchmarks of what is done with them:
// 200 SIDs, 200 STARs and 200 approaches of 30 to 40 legs, each file holding 2,000 other
// airports' sections before this one (the reader passes them line by line). The files are written
// once into a folder of their own, which becomes the simulator's root folder.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "frame/module_entry.h"

namespace bigairport {

inline constexpr const char* kAirport = "ZBIG";
inline constexpr int kOtherAirports = 2000;

inline std::string Fix(int p, int l) {
    char text[16];
    std::snprintf(text, sizeof(text), "F%03d%02d", p % 1000, l);
    return text;
}
inline std::string Position(int p, int l) {
    char text[48];
    std::snprintf(text, sizeof(text), "%.4f %.4f", -33.5 - p * 0.002 - l * 0.01,
                  -70.2 - p * 0.003 + l * 0.01);
    return text;
}

// 200 SIDs of 40 legs: a climb from the runway, distance and intercept legs, fixes, and four
// transitions of eight legs.
inline std::string SidSection() {
    std::string s;
    for (int p = 1; p <= 200; ++p) {
        const std::string name = "S" + std::to_string(p);
        s += "T " + name + " HDR 09,27L\n";
        s += name + " /H090/UA 3000 09 0 0\n";
        s += name + " /T120/UD8 4000 --- " + Position(p, 0) + "\n";
        s += name + " /RT/H180/IC090 5000 --- " + Position(p, 3) + "\n";
        for (int l = 4; l <= 8; ++l)
            s += name + " " + Fix(p, l) + " 6000 --- " + Position(p, l) + "\n";
        for (int t = 0; t < 4; ++t) {
            for (int l = 0; l < 8; ++l) {
                s += name + ".T" + std::to_string(t) + " " + Fix(p, 10 + t * 8 + l) + " 7000 --- " +
                     Position(p, 10 + t * 8 + l) + "\n";
            }
        }
    }
    return s;
}

// 200 STARs of 40 legs: four transitions of eight fixes, a common part with a pending intercept
// and a distance leg.
inline std::string StarSection() {
    std::string s;
    for (int p = 1; p <= 200; ++p) {
        const std::string name = "A" + std::to_string(p);
        s += "T " + name + " HDR 09,27L\n";
        for (int t = 0; t < 4; ++t) {
            for (int l = 0; l < 8; ++l) {
                s += "T" + std::to_string(t) + "." + name + " " + Fix(p, t * 8 + l) + " 9000 --- " +
                     Position(p, t * 8 + l) + "\n";
            }
        }
        s += name + " HDG /H270/IC180 5000 --- 0 0\n";
        for (int l = 33; l <= 38; ++l)
            s += name + " " + Fix(p, l) + " 4000 --- " + Position(p, l) + "\n";
        s += name + " DST /T270/UD5 3000 --- 0 0\n";
    }
    return s;
}

// 200 approaches of 30 legs with a procedure turn each.
inline std::string ApproachSection() {
    std::string s;
    for (int p = 1; p <= 200; ++p) {
        const std::string name = "ILS" + std::to_string(p);
        const std::string type = p % 3 == 0 ? "VOR" : "ILS";
        s += name + " " + type + " " + Fix(p, 0) + " IAF 3000 " + Position(p, 0) + "\n";
        s += name + " " + type + " /LT-H090/UD6 --- 2500 0 0\n";
        for (int l = 1; l <= 24; ++l) {
            s += name + " " + type + " " + Fix(p, l) + " --- 2000 " + Position(p, l) + " T" +
                 std::to_string(l % 4) + "\n";
        }
        s += name + " " + type + " RW09 MAP 100 -33.9 -70.5\n";
        s += name + " " + type + " /H090/UD5 MAF 1000 0 0\n";
    }
    return s;
}

// The airport's line of "apts.txt": runways 09 and 27L.
inline std::string AirportLine() {
    return std::string(kAirport) +
           " BIG_AIRPORT 400 -33.9 -70.5 09_12000_-33.9_-70.6_90 27L_12000_-33.9_-70.4_270\n";
}

// The three procedure files, the airport's section after the other airports' ones, into a
// navigation data folder (also one of another world).
inline void WriteProcedureFiles(const std::filesystem::path& folder) {
    const auto write = [&](const char* name, const std::string& section) {
        std::ofstream out(folder / name);
        for (int a = 0; a < kOtherAirports; ++a) {
            out << "[Z" << a << "]\n";
            for (int l = 0; l < 30; ++l) out << "P" << l << " FIX" << l << " 3000 --- -10 -20\n";
        }
        out << "[" << kAirport << "]\n" << section;
    };
    write("sids.txt", SidSection());
    write("stars.txt", StarSection());
    write("apps.txt", ApproachSection());
}

class World {
public:
    World() {
        root_ = std::filesystem::temp_directory_path() /
                ("zv146_bench_procs_" + std::to_string(::getpid()));
        const auto folder = root_ / "Zarvelle" / "Navdata";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "apts.txt") << AirportLine();
        WriteProcedureFiles(folder);
        CopyString(root_.string().c_str(), sim_root_folder);
    }
    // The files' folder as the simulator's root folder again (a benchmark may have moved it).
    void Use() const { CopyString(root_.string().c_str(), sim_root_folder); }
    ~World() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

private:
    std::filesystem::path root_;
};

inline World& TheWorld() {
    static World world;
    return world;
}

}  // namespace bigairport
