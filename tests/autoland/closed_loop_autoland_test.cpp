// An automatic landing flown closed-loop: the simulated aircraft flies the ILS of a fixture
// runway from 1,500 ft with the simulator autopilot's approach hold, and the module's autoland
// arms, flares, retards, rolls out and disconnects. The log of the flight is left in the
// build folder as closed_loop_autoland.log (tests/test_output.h), and compared with a golden log
// (set ZV_UPDATE_GOLDEN=1 to write it again).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../test_output.h"
#include "aircraft.h"
#include "cockpit/server_gauge.h"
#include "fms/autoland.h"
#include "fms/autopilot_modes.h"
#include "fms/autothrottle.h"
#include "fms/avionics_update.h"
#include "fms/flight_data_log.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/key_events.h"
#include "frame/settings.h"
#include "landing.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "panel.h"
#include "sim_host.h"

namespace {

// The fixture runway: 8,000 ft long, heading 090 true, 200 ft above sea level.
simhost::IlsRunway FixtureRunway() {
    simhost::IlsRunway r;
    r.threshold_lat = 51.0;
    r.threshold_lon = -1.0;
    r.elevation = 200.0;
    r.heading_true = 90.0;
    r.length = 8000.0;
    r.ils_ident = "IZV";
    r.ils_frequency = 110.30;
    return r;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The lines that are written once: the route table and its header, the passing lines and the
// autoland's traces.
bool IsEventLine(const std::string& line) {
    for (const char* start :
         {"***", "-----", "IAS      ACCEL", "KEY_AP_AIRSPEED_OFF", "#9 KEY_AP"}) {
        if (line.rfind(start, 0) == 0) return true;
    }
    return line.find(" - ") != std::string::npos && line.find("Restr=") != std::string::npos;
}

// The lines the golden log keeps: every event line, the autoland line where the stage changes,
// and every 40th of the others.
std::vector<std::string> GoldenSelection(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    std::string last_stage;
    int others = 0;
    for (const std::string& line : lines) {
        std::string stage;
        if (line.rfind("ALND", 0) == 0) stage = line.substr(0, line.find(' ', 10));
        const bool stage_change = !stage.empty() && stage != last_stage;
        if (!stage.empty()) last_stage = stage;
        if (IsEventLine(line) || stage_change || others++ % 40 == 0) kept.push_back(line);
    }
    return kept;
}

// Splits a line into its numbers and the text between them.
void Tokens(const std::string& line, std::vector<std::string>* texts, std::vector<double>* nums) {
    size_t i = 0;
    std::string text;
    while (i < line.size()) {
        const char c = line[i];
        const bool starts_number =
            (c >= '0' && c <= '9') || ((c == '-' || c == '.') && i + 1 < line.size() &&
                                       line[i + 1] >= '0' && line[i + 1] <= '9');
        if (!starts_number) {
            text += c;
            ++i;
            continue;
        }
        char* end = nullptr;
        const double v = std::strtod(line.c_str() + i, &end);
        texts->push_back(text);
        text.clear();
        nums->push_back(v);
        i = static_cast<size_t>(end - line.c_str());
    }
    texts->push_back(text);
}

// Same text, and numbers within a small tolerance (the last printed digit may differ between
// compilers' floating point).
bool SameLine(const std::string& a, const std::string& b) {
    std::vector<std::string> ta, tb;
    std::vector<double> na, nb;
    Tokens(a, &ta, &na);
    Tokens(b, &tb, &nb);
    if (ta != tb || na.size() != nb.size()) return false;
    for (size_t i = 0; i < na.size(); ++i) {
        if (std::fabs(na[i] - nb[i]) > 0.011 + 1e-4 * std::fabs(nb[i])) return false;
    }
    return true;
}

class ClosedLoopAutoland : public ::testing::Test {
protected:
    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&Linkage, &ImportTable, nullptr}};
    simhost::Aircraft aircraft{host, panel};
    simhost::IlsRunway runway = FixtureRunway();
    simhost::IlsApproach approach{host, panel, aircraft, runway};

    void SetUp() override {
        panel.Load();
        fsv = FsVars();  // the airspeed filter starts afresh
        RestoreSettingDefaults();
        ResetAvionicsUpdate();
        autoland_mode = app_mode = vorloc_mode = gs_capture = LocCap = 0;
        flch = vnav = spd_hold_mode = thrust_hold = ap1 = ap2 = 0;
        ResetAutoland();
        ResetFlightDataLog();
        ResetFlightPlans();
        host.SetExpression("(A:TOTAL WEIGHT,pounds)", simhost::ExpressionValue{90000.0, 0, ""});
        host.SetExpression("(A:EMPTY WEIGHT,pounds)", simhost::ExpressionValue{55000.0, 0, ""});
        host.SetToken(907, 33.0);  // flaps 33
        startup_done = 1;          // the avionics update is driven here, past the start-up
    }
    void TearDown() override {
        startup_done = 0;
        if (log_file) std::fclose(log_file);
        log_file = nullptr;
        RestoreSettingDefaults();
        panel.Unload();
    }

    // The route: the origin, two fixes on the final approach 4 and 2 NM out (passed above the
    // 400 ft below which nothing is sequenced), the runway threshold and a fix beyond it.
    void BuildRoute() {
        double outer_lat = 0, outer_lon = 0, inner_lat = 0, inner_lon = 0, end_lat = 0, end_lon = 0;
        CalcPointAtCourseDist(runway.threshold_lat, runway.threshold_lon, 270.0, 4.0, outer_lat,
                              outer_lon);
        CalcPointAtCourseDist(runway.threshold_lat, runway.threshold_lon, 270.0, 2.0, inner_lat,
                              inner_lon);
        CalcPointAtCourseDist(runway.threshold_lat, runway.threshold_lon, 90.0, 5.0, end_lat,
                              end_lon);
        const struct {
            const char* ident;
            double lat, lon;
            const char* type;
        } legs[] = {
            {"EGHI", 50.950278, -1.356667, "APT"},
            {"ZVOM", outer_lat, outer_lon, "WPT"},
            {"ZVMM", inner_lat, inner_lon, "WPT"},
            {"RW09", runway.threshold_lat, runway.threshold_lon, "WPT"},
            {"ZVEND", end_lat, end_lon, "WPT"},
        };
        fpln_last = static_cast<int32_t>(sizeof legs / sizeof legs[0]) - 1;
        for (int32_t i = 0; i <= fpln_last; ++i) {
            MakePlaceholderLeg(FlightPlan[i], legs[i].ident);
            FlightPlan[i].lat = legs[i].lat;
            FlightPlan[i].lon = legs[i].lon;
            FlightPlan[i].type = legs[i].type;
        }
        FlightPlan[1].alt = 1450.0;
        FlightPlan[1].restr = 1;
        stpos = 1;
        fms_fpln_active = 3;
        ActWpt[0].FrId = FlightPlan[0].ident;
        ActWpt[0].fr_lat = FlightPlan[0].lat;
        ActWpt[0].fr_lon = FlightPlan[0].lon;
        ActWpt[0].ToId = FlightPlan[1].ident;
        ActWpt[0].to_lat = FlightPlan[1].lat;
        ActWpt[0].to_lon = FlightPlan[1].lon;
    }
    struct Flight {
        std::vector<int32_t> stages;
        int passages = 0;
        double flare_height = -1.0, retard_height = -1.0;
        double disconnect_ias = -1.0, disconnect_gsp = -1.0;
        std::vector<uint32_t> ground_events;  // after touchdown, those of the rollout
    };

    // Flies the approach from 1,500 ft above the runway with the log open, to the disconnect.
    Flight Fly(const std::string& log_path) {
        Flight f;
        log_file = std::fopen(log_path.c_str(), "w");
        EXPECT_NE(log_file, nullptr);
        LogFlightData = 1;

        BuildRoute();
        approach.Start(1520.0, 135.0);
        app_mode = 1;
        LocCap = 1;
        gs_capture = 1;
        spd_hold_mode = 1;
        ap1 = 1;  // the flight-guidance panel's autopilot is engaged
        autoland_mode = 1;

        f.stages.push_back(autoland_mode);
        int32_t last_stpos = stpos;
        size_t seen = 0;
        while (panel.sim_time() < 600.0) {
            panel.Frame();
            UpdateAvionics();
            if (autoland_mode != f.stages.back()) {
                f.stages.push_back(autoland_mode);
                if (autoland_mode == 3) f.flare_height = approach.Height();
            }
            if (stpos != last_stpos) {
                ++f.passages;
                last_stpos = stpos;
            }
            const auto& events = host.key_events();
            for (; seen < events.size(); ++seen) {
                const uint32_t id = events[seen].id;
                if (id == kKeyThrottleToIdle) f.retard_height = approach.Height();
                if (id == kKeyApMasterToggle) {
                    f.disconnect_ias = aircraft.ias;
                    f.disconnect_gsp = aircraft.gsp;
                }
                if (approach.touched_down &&
                    (id == kKeyApVerticalSpeedSet || id == kKeyElevatorTrimSet ||
                     id == kKeyApMasterToggle || id == kKeyApApproachOff ||
                     id == kKeyAutothrottleArmToggle)) {
                    f.ground_events.push_back(id);
                }
            }
            if (!aircraft.ap_master && approach.touched_down) break;
        }
        if (log_file) std::fclose(log_file);
        log_file = nullptr;
        return f;
    }
};

TEST_F(ClosedLoopAutoland, FromFifteenHundredFeetToTheDisconnect) {
    // Its own log: ctest runs the flights in parallel, and the log test reads its file back.
    const Flight f = Fly(TestOutputPath("closed_loop_autoland_stages.log"));

    // Armed, approach, flare, rollout, off.
    EXPECT_EQ(f.stages, (std::vector<int32_t>{1, 2, 3, 4, 0}));
    EXPECT_NEAR(app_flare_radio_height, 60.3, 1e-9);
    EXPECT_NEAR(f.flare_height, 60.3, 3.0);
    EXPECT_NEAR(f.retard_height, 30.0, 3.0);
    EXPECT_EQ(approach.idle_events, 1);
    int airspeed_off = 0;
    for (const simhost::KeyEventRecord& e : host.key_events())
        airspeed_off += e.id == kKeyApAirspeedHoldOff;
    EXPECT_EQ(airspeed_off, 1);
    EXPECT_GT(approach.pitch_up_steps, 0);

    ASSERT_TRUE(approach.touched_down);
    EXPECT_GT(approach.touchdown_along, 0.0);
    EXPECT_LT(approach.touchdown_along, runway.length / 3.0);
    EXPECT_GT(approach.touchdown_vs, -700.0);
    EXPECT_LT(approach.max_abs_cross, 50.0);

    EXPECT_LT(f.disconnect_ias, 60.0);
    EXPECT_GT(f.disconnect_ias, 55.0);
    EXPECT_LT(f.disconnect_gsp, 60.0);
    EXPECT_FALSE(aircraft.ap_master);
    EXPECT_EQ(app_mode + vorloc_mode + gs_capture + LocCap, 0);
    // On the ground: the vertical speed and trim every tick, then the disconnect with its
    // companion and the autothrottle arm switch.
    ASSERT_GE(f.ground_events.size(), 5u);
    const std::vector<uint32_t> last(f.ground_events.end() - 5, f.ground_events.end());
    EXPECT_EQ(last, (std::vector<uint32_t>{kKeyApVerticalSpeedSet, kKeyElevatorTrimSet,
                                           kKeyApMasterToggle, kKeyApApproachOff,
                                           kKeyAutothrottleArmToggle}));
    EXPECT_EQ(f.passages, 2);
    std::printf(
        "touchdown %.0f ft past the threshold at %.0f ft/min, %.0f kt; disconnect at "
        "%.1f kt\n",
        approach.touchdown_along, approach.touchdown_vs, approach.touchdown_ias, f.disconnect_ias);
}

TEST_F(ClosedLoopAutoland, FlightDataLogOfTheLanding) {
    const std::string log_path = TestOutputPath("closed_loop_autoland.log");
    const Flight f = Fly(log_path);
    // The log: the route table once, a passing line for each passage, the trace lines.
    const std::vector<std::string> lines = Lines(ReadFile(log_path));
    int tables = 0, passing = 0, retard_traces = 0, ground_traces = 0;
    for (const std::string& line : lines) {
        tables += line.rfind("IAS      ACCEL", 0) == 0;
        passing += line.rfind("*** PASSING WPT [", 0) == 0;
        retard_traces += line == "KEY_AP_AIRSPEED_OFF: #3";
        ground_traces += line.rfind("#9 KEY_AP_VS_VAR_SET_ENGLISH - -1000ALND", 0) == 0;
    }
    EXPECT_EQ(tables, 1);
    EXPECT_EQ(passing, f.passages);
    EXPECT_EQ(retard_traces, 1);
    EXPECT_GT(ground_traces, 0);

    const std::vector<std::string> selection = GoldenSelection(lines);
    const std::string golden_path =
        std::string(ZV_SOURCE_DIR) + "/tests/fixtures/autoland/closed_loop_autoland.golden";
    const char* update = std::getenv("ZV_UPDATE_GOLDEN");
    if (update && *update == '1') {
        std::ofstream out(golden_path);
        for (const std::string& line : selection) out << line << "\n";
        GTEST_SKIP() << "golden log written: " << golden_path;
    }
    const std::vector<std::string> golden = Lines(ReadFile(golden_path));
    ASSERT_FALSE(golden.empty()) << "no golden log at " << golden_path;
    EXPECT_EQ(selection.size(), golden.size());
    int mismatches = 0;
    for (size_t i = 0; i < selection.size() && i < golden.size(); ++i) {
        if (!SameLine(selection[i], golden[i]) && mismatches++ < 5) {
            ADD_FAILURE() << "log line " << i << "\n  got:    " << selection[i]
                          << "\n  golden: " << golden[i];
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
