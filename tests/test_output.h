// Where a test leaves what it writes for people to read (flight logs, track plots, listings):
// $ZV_OUT_DIR when set (an absolute path, as some tests change folder: the demo sets out/demo),
// else the build folder the test was built in. Never the folder the program started in: started
// from the project's root, a plain file name would land among the tracked files.
#pragma once

#include <cstdlib>
#include <string>

inline std::string TestOutputPath(const std::string& name) {
    const char* folder = std::getenv("ZV_OUT_DIR");
    return std::string(folder && *folder ? folder : ZV_BUILD_DIR) + "/" + name;
}
