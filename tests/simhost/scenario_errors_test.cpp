// A scenario line that fails says why, so that the writer of a scenario can mend it without
// reading simhost's code: a copy whose source is missing, a key that is no key (with the keys
// there are), a keypad's key clicked as a control (pointing at `press`).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ScenarioErrors, EachFailingLineSaysWhy) {
    char pattern[] = "/tmp/zv146_scenario_errors_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    std::ofstream(folder / "errors.scn") << "root-temp\n"
                                            "copy nothing/here.txt there.txt\n"
                                            "gauge GNLU\n"
                                            "gauge EADI\n"
                                            "start\n"
                                            "frames 2\n"
                                            "click GNLU \"INIT REF\"\n"
                                            "press GNLU \"NO SUCH\"\n"
                                            "press EADI X\n";
    const std::string command = "cd '" + folder.string() +
                                "' && '" ZV_SIMHOST_FILE "' --module '" ZV_MODULE_FILE
                                "' errors.scn > out.txt 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
    const std::string out = ReadAll(folder / "out.txt");
    for (const std::string& why : {
             std::string(
                 "copy nothing/here.txt to the root's there.txt: no nothing/here.txt in the "
                 "script's folder (") +
                 (folder / "nothing" / "here.txt").string() + ")",
             std::string("\"INIT REF\" is a key: press GNLU \"INIT REF\""),
             std::string("press GNLU: no key \"NO SUCH\"; its keys: "),
             std::string("\"INIT REF\" \"RTE\""),
             std::string("press: EADI has no keys to press (gauges with keys: "),
         }) {
        EXPECT_NE(out.find(why), std::string::npos) << why << "\n" << out;
    }
    std::error_code error;
    fs::remove_all(folder, error);
}

}  // namespace
