// The data-exchange bridge against the simulated host's stand-in module: the request queue, the
// view, pause, slew and sound state, the hydraulic inhibit bits and the shared control-disconnect
// byte. The flight sequences are scripts in the scenario language, run against the module's
// routines called directly.
#include "frame/data_exchange.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "exchange_standin.h"
#include "frame/gauge_declarations.h"
#include "frame/settings.h"
#include "panel.h"
#include "platform/window.h"
#include "scenario.h"
#include "sim_host.h"

namespace {

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImportTable.panel_services_entry.pointer = host.services();
        ResetDataExchangeState();
        startup_done = 1;
        PlayCoolingSounds = 1;
        host.SetNamed("fview", 0);
        exchange().SetPresent(false);
        for (uint32_t offset = 0; offset < platform::kExchangeMemorySize; offset += 4) {
            exchange().Set(offset, 4, 0);
        }
    }
    void TearDown() override {
        exchange().SetPresent(false);
        ResetDataExchangeState();
        startup_done = 0;
        ImportTable.panel_services_entry.pointer = nullptr;
    }
    static simhost::ExchangeStandIn& exchange() { return simhost::ScenarioExchange(); }

    // Runs scenario lines; every expectation in them must hold.
    void Script(const std::string& text) {
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) runner.RunLine(line);
        EXPECT_EQ(runner.failed(), 0) << out.str();
    }
    void Pressures(double green, double yellow) {
        green_hyd_pr = green;
        yellow_hyd_pr = yellow;
    }

    simhost::SimHost host;
    simhost::Panel panel{host, simhost::ModuleImage{&Linkage, &ImportTable, nullptr}};
    std::ostringstream out;
    simhost::ScenarioRunner runner{host, panel, out};
};

TEST_F(DataExchangeTest, ReadsFillDestinationsOnlyWhenProcessed) {
    exchange().SetPresent(true);
    exchange().Set(0x1000, 4, 0x12345678);
    ASSERT_EQ(ExchangeOpen(), 1);
    EXPECT_EQ(uipc_result, 0);
    uint32_t value = 7;
    const uint16_t written = 0xBEEF;
    ASSERT_TRUE(ExchangeRead(0x1000, 4, &value));
    ASSERT_TRUE(ExchangeWrite(0x2000, 2, &written));
    EXPECT_EQ(value, 7u);
    ASSERT_TRUE(ExchangeProcess());
    ExchangeClose();
    EXPECT_EQ(value, 0x12345678u);
    EXPECT_EQ(exchange().Get(0x2000, 2), 0xBEEFu);
}

TEST_F(DataExchangeTest, QueueRefusesWhatDoesNotFit) {
    exchange().SetPresent(true);
    unsigned char block[kExchangeBufferSize] = {};
    EXPECT_FALSE(ExchangeWrite(0, 1, block));  // not open
    ASSERT_EQ(ExchangeOpen(), 1);
    EXPECT_FALSE(ExchangeWrite(0, kExchangeBufferSize, block));
    EXPECT_FALSE(ExchangeWrite(0, 0xFFFFFFFFu, block));
    EXPECT_FALSE(ExchangeRead(0, 4, nullptr));
    // 1024 bytes: 12 header + 1000 data + 4 end word = 1016 fit, a second record does not.
    EXPECT_TRUE(ExchangeWrite(0x100, 1000, block));
    EXPECT_FALSE(ExchangeWrite(0x100, 1, block));
    EXPECT_TRUE(ExchangeProcess());
    EXPECT_FALSE(ExchangeProcess());  // nothing queued any more
    // A record that fills the buffer to its last byte: 12 + 1008 + 4 = 1024.
    EXPECT_FALSE(ExchangeWrite(0x100, 1009, block));
    EXPECT_TRUE(ExchangeWrite(0x100, 1008, block));
    EXPECT_TRUE(ExchangeProcess());
    ExchangeClose();
    EXPECT_FALSE(ExchangeProcess());
}

// A request past the end of the module's state is refused whole: nothing of it is applied.
TEST_F(DataExchangeTest, MalformedRecordsChangeNothing) {
    unsigned char memory[platform::kExchangeMemorySize] = {};
    unsigned char buffer[64] = {};
    auto word = [&](size_t at, uint32_t v) { platform::StoreExchangeWord(buffer + at, v); };
    struct Case {
        const char* what;
        uint32_t second_id, second_offset, second_size;
        size_t used;
    };
    const Case cases[] = {
        {"past the end", platform::kExchangeWriteId, 0xFFFF, 2, 64},
        {"huge size", platform::kExchangeWriteId, 0, 0xFFFFFFF0u, 64},
        {"unknown record", 7, 0, 1, 64},
        {"no end word", platform::kExchangeWriteId, 0x10, 1, 29},
    };
    for (const Case& c : cases) {
        std::memset(buffer, 0, sizeof buffer);
        word(0, platform::kExchangeWriteId);
        word(4, 0x20);
        word(8, 1);
        buffer[12] = 0x55;
        word(13, c.second_id);
        word(17, c.second_offset);
        word(21, c.second_size);
        EXPECT_FALSE(platform::ServeExchangeRecords(buffer, c.used, memory)) << c.what;
        EXPECT_EQ(memory[0x20], 0) << c.what;
    }
}

// A file that cannot hold the module's state is no data-exchange module.
TEST_F(DataExchangeTest, ShortStandInFileIsRefused) {
    const std::string path = ::testing::TempDir() + "zv_exchange_short";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("short", file);
    std::fclose(file);
    ::setenv("ZV_EXCHANGE", path.c_str(), 1);
    EXPECT_EQ(ExchangeOpen(), 0);
    EXPECT_NE(uipc_result, 0);
    ExchangeClose();
    ::unsetenv("ZV_EXCHANGE");
    std::remove(path.c_str());
}

TEST_F(DataExchangeTest, AbsentModuleLeavesEverythingAlone) {
    view_type = 2;
    sim_paused = 1;
    sound_suppressed = 1;
    exchange().Set(kOffsetSoundState, 2, 1);
    for (int frame = 0; frame < 3; ++frame) {
        sound_enable_value = 5;
        EXPECT_EQ(UpdateFview(), 0);
        EXPECT_EQ(sound_enable_value, -1);
    }
    EXPECT_EQ(view_type, 2);
    EXPECT_EQ(sim_paused, 1);
    EXPECT_EQ(sound_suppressed, 1);
    EXPECT_EQ(uipc_result, platform::kExchangeErrNoModule);

    Pressures(1000, 1000);
    UpdateHydraulicInhibit();
    EXPECT_EQ(gr_inhib + yel_inhib + gr_ye_inhib + fl_c_inhib, 0);
    EXPECT_EQ(hyd_inhib_refresh_timer, 7);  // the refresh count restarts all the same
    EXPECT_FALSE(WriteControlDisconnectBits(kThrottleLockBits, true));
    EXPECT_EQ(control_disconnect_byte, 0);
    Script("expect-exchange 0x32F8 1 0\nexpect-exchange 0x310A 1 0\n");
}

TEST_F(DataExchangeTest, ViewMirrorAndSoundSuppression) {
    Script(R"(exchange present
exchange-set 0x0B24 2 1
exchange-set 0x8320 1 3
)");
    UpdateFview();
    EXPECT_EQ(sound_suppressed, 1);
    EXPECT_EQ(view_type, 3);
    EXPECT_EQ(sound_enable_value, 1);
    // Views up to 2 bring the cockpit sounds back and keep them.
    Script("expect-named fview 3\nexchange-set 0x8320 1 2\n");
    UpdateFview();
    EXPECT_EQ(sound_suppressed, 0);
    EXPECT_EQ(ambience_restart_request, 1);
    UpdateFview();
    EXPECT_EQ(sound_suppressed, 0);
    Script("expect-named fview 2\n");

    // Without the cooling sounds the ambience is not asked to restart.
    ambience_restart_request = 0;
    PlayCoolingSounds = 0;
    Script("exchange-set 0x05DC 2 1\n");  // slewing silences the sounds
    UpdateFview();
    EXPECT_EQ(sound_suppressed, 1);
    EXPECT_EQ(sim_slew_mode, 1);
    Script("exchange-set 0x05DC 2 0\n");
    UpdateFview();
    EXPECT_EQ(sound_suppressed, 0);
    EXPECT_EQ(sim_slew_mode, 0);
    EXPECT_EQ(ambience_restart_request, 0);
}

TEST_F(DataExchangeTest, SoundStateTwoNeitherSuppressesNorReleases) {
    Script("exchange present\nexchange-set 0x0B24 2 2\n");
    UpdateFview();
    EXPECT_EQ(sound_suppressed, 0);
    sound_suppressed = 1;
    UpdateFview();
    EXPECT_EQ(sound_suppressed, 1);
    EXPECT_EQ(sound_enable_value, 2);
    Script("exchange-set 0x0B24 2 0\n");  // 0: sounds off
    sound_suppressed = 0;
    UpdateFview();
    EXPECT_EQ(sound_suppressed, 1);
}

TEST_F(DataExchangeTest, PauseAndSlewFollowOnlyZeroAndOne) {
    struct Step {
        uint32_t pause, slew;
        int32_t paused, slewing;
    };
    const Step steps[] = {{1, 0, 1, 0}, {2, 1, 1, 1}, {0, 2, 0, 1}, {0, 0, 0, 0}};
    exchange().SetPresent(true);
    exchange().Set(kOffsetSoundState, 2, 1);
    for (const Step& s : steps) {
        exchange().Set(kOffsetPauseState, 2, s.pause);
        exchange().Set(kOffsetSlewState, 2, s.slew);
        UpdateFview();
        EXPECT_EQ(sim_paused, s.paused) << s.pause;
        EXPECT_EQ(sim_slew_mode, s.slewing) << s.slew;
    }
}

TEST_F(DataExchangeTest, GreenLowWritesItsBitAndRefreshesEverySeventhCall) {
    Script("exchange present\n");
    Pressures(1700, 3000);
    UpdateHydraulicInhibit();
    EXPECT_EQ(gr_inhib, 1);
    EXPECT_EQ(yel_inhib, 0);
    Script("expect-exchange 0x32F8 1 4\nexpect-exchange 0x310A 1 0\nexchange-set 0x32F8 1 0\n");
    for (int call = 2; call <= 7; ++call) UpdateHydraulicInhibit();
    Script("expect-exchange 0x32F8 1 0\n");  // not rewritten yet
    UpdateHydraulicInhibit();
    Script("expect-exchange 0x32F8 1 4\n");  // the seventh call after the first write

    Pressures(1800, 3000);
    UpdateHydraulicInhibit();
    EXPECT_EQ(gr_inhib, 0);
    Script("expect-exchange 0x32F8 1 0\n");

    // The yellow system alike: its bit goes once its pressure is back.
    Pressures(3000, 1700);
    UpdateHydraulicInhibit();
    EXPECT_EQ(yel_inhib, 1);
    Pressures(3000, 1800);
    UpdateHydraulicInhibit();
    EXPECT_EQ(yel_inhib, 0);
    Script("expect-exchange 0x32F8 1 0\n");
}

TEST_F(DataExchangeTest, BothLowDisconnectThenOneBackReconnects) {
    Script("exchange present\n");
    Pressures(1000, 1200);
    UpdateHydraulicInhibit();
    EXPECT_EQ(gr_ye_inhib, 1);
    EXPECT_EQ(fl_c_inhib, 1);
    Script("expect-exchange 0x32F8 1 7\nexpect-exchange 0x310A 1 7\n");
    // While both stay low, both bytes are written again on the seventh call after, not sooner.
    Script("exchange-set 0x32F8 1 0\nexchange-set 0x310A 1 0\n");
    for (int call = 2; call <= 7; ++call) UpdateHydraulicInhibit();
    Script("expect-exchange 0x32F8 1 0\nexpect-exchange 0x310A 1 0\n");
    UpdateHydraulicInhibit();
    Script("expect-exchange 0x32F8 1 7\nexpect-exchange 0x310A 1 7\n");

    Pressures(2500, 1200);
    UpdateHydraulicInhibit();
    EXPECT_EQ(gr_inhib, 0);
    EXPECT_EQ(yel_inhib, 1);
    EXPECT_EQ(gr_ye_inhib, 0);
    EXPECT_EQ(fl_c_inhib, 0);
    Script("expect-exchange 0x32F8 1 0\nexpect-exchange 0x310A 1 0\n");
    for (int call = 0; call < 7; ++call) UpdateHydraulicInhibit();
    Script("expect-exchange 0x32F8 1 2\nexpect-exchange 0x310A 1 0\n");
}

TEST_F(DataExchangeTest, PressureExactlyAtTheLimitChangesNothing) {
    Script("exchange present\nexchange-set 0x32F8 1 0x55\n");
    Pressures(1750, 1750);
    for (int call = 0; call < 10; ++call) UpdateHydraulicInhibit();
    EXPECT_EQ(gr_inhib + yel_inhib + gr_ye_inhib + fl_c_inhib, 0);
    Script("expect-exchange 0x32F8 1 0x55\n");
}

TEST_F(DataExchangeTest, NothingBeforeStartUp) {
    Script("exchange present\n");
    startup_done = 0;
    Pressures(0, 0);
    UpdateHydraulicInhibit();
    EXPECT_EQ(gr_inhib + hyd_inhib_refresh_timer, 0);
    Script("expect-exchange 0x32F8 1 0\n");
}

// The throttle re-lock and the flight-control disconnect share one byte: neither undoes the other.
TEST_F(DataExchangeTest, ThrottleRelockKeepsControlsDisconnected) {
    Script("exchange present\n");
    Pressures(1000, 1000);
    UpdateHydraulicInhibit();
    ASSERT_EQ(fl_c_inhib, 1);
    EXPECT_TRUE(WriteControlDisconnectBits(kThrottleLockBits, true));
    Script("expect-exchange 0x310A 1 15\n");
    for (int call = 0; call < 8; ++call) UpdateHydraulicInhibit();  // the refresh disconnects again
    Script("expect-exchange 0x310A 1 15\n");

    Pressures(3000, 3000);
    UpdateHydraulicInhibit();
    EXPECT_EQ(fl_c_inhib, 0);
    Script("expect-exchange 0x310A 1 8\nexpect-exchange 0x32F8 1 0\n");  // the lock stays
    EXPECT_TRUE(WriteControlDisconnectBits(kThrottleLockBits, false));
    Script("expect-exchange 0x310A 1 0\n");
}

// A release that cannot be written keeps the flags and is tried again when the module is back.
TEST_F(DataExchangeTest, ReleaseWaitsForTheModule) {
    Script("exchange present\n");
    Pressures(1000, 1000);
    UpdateHydraulicInhibit();
    Script("exchange absent\n");
    Pressures(3000, 3000);
    UpdateHydraulicInhibit();
    EXPECT_EQ(gr_inhib + yel_inhib + gr_ye_inhib + fl_c_inhib, 4);
    Script("expect-exchange 0x310A 1 7\nexchange present\n");
    UpdateHydraulicInhibit();
    EXPECT_EQ(gr_inhib + yel_inhib + gr_ye_inhib + fl_c_inhib, 0);
    Script("expect-exchange 0x310A 1 0\nexpect-exchange 0x32F8 1 0\n");
}

}  // namespace
