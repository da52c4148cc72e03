// Writes the synthetic world-size navigation data below a simulator folder:
//   gen_world_navdata <folder>   ->   <folder>/Zarvelle/Navdata/{navs,apts,ints,awys}.txt
#include <cstdio>

#include "world_navdata.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <simulator folder>\n", argv[0]);
        return 2;
    }
    worldgen::WriteWorldNavdata(argv[1]);
    return 0;
}
