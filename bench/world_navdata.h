// A synthetic world of navigation data at the tables' capacities: 25,000 navaids, 20,000
// airports, 250,000 intersections and 100,000 airway lines, in the grammar of the real files.
// Deterministic: the same files every time. Points cluster where real data does (Europe, North
// America, East Asia) and spread thinly elsewhere; idents repeat as they do in real data. The
// uniform variant spreads the same numbers of points evenly over the globe.
// The full world (`World::kFull`) also fills every nearby list: every airway line is an airway
// fix, and a dense cluster around kDenseCentre holds enough airports, navaids and airway fixes for
// each close list of that centre.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace worldgen {

constexpr int kNavaids = 25000;
constexpr int kAirports = 20000;
constexpr int kIntersections = 250000;
constexpr int kAirwayLines = 100000;

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t Next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Between(double a, double b) { return a + (b - a) * Unit(); }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

struct Position {
    double lat, lon;
};

enum class Spread { kClustered, kUniform };

constexpr Position kDenseCentre = {50.0, 10.0};

enum class World {
    kPlain,  // one airway line in ten names a navaid, which the airway fix table does not keep
    kFull,   // every table and nearby list at its capacity
};

inline Position RandomPosition(Random& r, Spread spread) {
    if (spread == Spread::kUniform) {  // equal areas: the sine of the latitude is uniform
        const double lat = std::asin(r.Between(-1, 1)) * 57.29577951308232;
        return {lat, r.Between(-180, 180)};
    }
    const double pick = r.Unit();
    if (pick < 0.35) return {r.Between(36, 62), r.Between(-10, 30)};    // Europe
    if (pick < 0.65) return {r.Between(25, 50), r.Between(-125, -68)};  // North America
    if (pick < 0.75) return {r.Between(20, 45), r.Between(100, 145)};   // East Asia
    return {r.Between(-55, 70), r.Between(-180, 180)};                  // everywhere else
}

// Within about 90 nm of the dense centre.
inline Position DensePosition(Random& r) {
    return {kDenseCentre.lat + r.Between(-1.5, 1.5), kDenseCentre.lon + r.Between(-2.3, 2.3)};
}

inline std::string Letters(Random& r, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('A' + r.Below(26));
    return s;
}

// Writes the four files into <root>/Zarvelle/Navdata/.
inline void WriteWorldNavdata(const std::filesystem::path& root, World world = World::kPlain,
                              Spread spread = Spread::kClustered) {
    const bool full = world == World::kFull;
    // In the full world one airport, navaid and airway in sixteen lies in the dense cluster.
    auto place = [full, spread](Random& r, int i) {
        return full && i % 16 == 0 ? DensePosition(r) : RandomPosition(r, spread);
    };
    const std::filesystem::path folder = root / "Zarvelle" / "Navdata";
    std::filesystem::create_directories(folder);
    Random r(146);
    char line[256];
    auto open = [&](const char* name) {
        return std::fopen((folder / name).string().c_str(), "wb");
    };

    FILE* navs = open("navs.txt");
    std::fputs(";AIRAC 2612 synthetic world\n", navs);
    for (int i = 0; i < kNavaids; ++i) {
        const Position p = place(r, i);
        const bool vor = r.Below(5) < 3;
        const double mhz = vor ? 108.0 + r.Below(200) * 0.05 : 190 + r.Below(1500);
        std::snprintf(line, sizeof(line), "%s NAVAID_%d %.6f %.6f %s %.2f\n", Letters(r, 3).c_str(),
                      i, p.lat, p.lon, vor ? "VOR" : "NDB", mhz);
        std::fputs(line, navs);
    }
    std::fclose(navs);

    FILE* apts = open("apts.txt");
    for (int i = 0; i < kAirports; ++i) {
        const Position p = place(r, i);
        std::snprintf(line, sizeof(line), "%s AIRPORT_%d %d %.6f %.6f 09 %03d 8000 27 %03d 8000\n",
                      Letters(r, 4).c_str(), i, r.Below(8000), p.lat, p.lon, 90, 270);
        std::fputs(line, apts);
    }
    std::fclose(apts);

    FILE* ints = open("ints.txt");
    for (int i = 0; i < kIntersections; ++i) {
        const Position p = RandomPosition(r, spread);
        std::snprintf(line, sizeof(line), "%s %s %.6f %.6f\n", Letters(r, 5).c_str(),
                      Letters(r, 2).c_str(), p.lat, p.lon);
        std::fputs(line, ints);
    }
    std::fclose(ints);

    // Airways of 5 to 40 fixes, each fix near the one before; one fix in ten a navaid.
    FILE* awys = open("awys.txt");
    int written = 0, airway = 0;
    while (written < kAirwayLines) {
        ++airway;
        const int fixes = 5 + r.Below(36);
        const bool dense = full && airway % 16 == 0;
        const double step = dense ? 0.1 : 0.8;
        Position p = dense ? DensePosition(r) : RandomPosition(r, spread);
        for (int k = 1; k <= fixes && written < kAirwayLines; ++k, ++written) {
            const bool navaid = r.Below(10) == 0 && !full;
            const std::string fix = navaid ? Letters(r, 3) : Letters(r, 5);
            std::snprintf(line, sizeof(line), "%c%d %d %s %.6f %.6f\n",
                          "ABGHJLMNQRTUVWY"[airway % 15], airway, k, fix.c_str(), p.lat, p.lon);
            std::fputs(line, awys);
            p.lat += r.Between(-step, step);
            p.lon += r.Between(-step, step);
            if (p.lat > 89) p.lat = 89;
            if (p.lat < -89) p.lat = -89;
            if (p.lon > 180) p.lon -= 360;
            if (p.lon < -180) p.lon += 360;
        }
    }
    std::fclose(awys);
}

}  // namespace worldgen
