// Writes the synthetic world-size navigation data below a simulator folder:
//   gen_world_navdata [--full] <folder>   ->   <folder>/Zarvelle/Navdata/{navs,apts,ints,awys}.txt
// --full writes the world that fills every table and nearby list (see world_navdata.h).
#include <cstdio>
#include <cstring>

#include "../simhost/tool_usage.h"
#include "world_navdata.h"

int main(int argc, char** argv) {
    constexpr const char* kUsage = "usage: gen_world_navdata [--full] <simulator folder>\n";
    if (const auto stop = tool_usage::Check(argc, argv, kUsage, {"--full"})) return *stop;
    const bool full = argc == 3 && std::strcmp(argv[1], "--full") == 0;
    if (argc != 2 && !full) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    worldgen::WriteWorldNavdata(argv[argc - 1],
                                full ? worldgen::World::kFull : worldgen::World::kPlain);
    return 0;
}
