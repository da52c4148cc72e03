// An EADI drawn into a Cairo canvas with the simulated host's services behind the simulator
// variables: power, brightness and both IRS on, so that a test changes only what it is about.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../gfx/canvas.h"
#include "cockpit/module_state.h"
#include "displays/eadi.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/settings.h"
#include "platform/gfx_record.h"
#include "sim_host.h"

namespace zv_test {

namespace tok {
constexpr uint32_t kGsNeedle = 41;
constexpr uint32_t kNav1Flags = 46;
constexpr uint32_t kLocalizer = 0x80, kGlideslope = 0x40;  // flags of NAV 1 (kNav1Flags)
constexpr uint32_t kNav1Signal = 49;
constexpr uint32_t kNav2Signal = 58;
constexpr uint32_t kGsFlag = 852;
constexpr uint32_t kOnGround = 60;
constexpr uint32_t kBarberPole = 63;
constexpr uint32_t kDecisionHeight = 615;
constexpr uint32_t kFlightDirector = 792;
}  // namespace tok

// One string of the screen: text, design position (relative to the top-left of the 330 x 310
// design space at native size) and colour.
struct Shown {
    std::string text;
    float x, y;
    gfx::Argb colour;
};

class EadiTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::UseSimhostFonts();
        Prepare();
    }
    // For a table of cases: the module back to its load state, then the fixture's own.
    void ResetModuleStateForCase() {
        GdiplusDisconnect(this);
        ResetModuleState();
        Prepare();
    }
    void Prepare() {
        ImportTable.panel_services_entry.pointer = host.services();
        RestoreSettingDefaults();
        GdiplusConnect(this);
        efis_pwr = 1;
        pfd_brt = 1.0;
        irs1 = irs2 = 1;
        global_flash_ctr = 0;
        host.SetToken(tok::kBarberPole, 250 * 128.0);
    }
    void TearDown() override {
        GdiplusDisconnect(this);
        ImportTable.panel_services_entry.pointer = nullptr;
    }

    // Draws one EADI frame into `canvas` (variant 1, bezel 1 unless given).
    void Draw(gfxtest::Canvas& canvas, int32_t variant = 1, int32_t bezel = 1) {
        const int32_t size[2] = {canvas.width, canvas.height};
        DrawEadi(canvas.dc(), size, variant, bezel);
    }
    // Draws a native-size frame and returns the strings it drew.
    std::vector<Shown> Screen() {
        gfxtest::Canvas canvas(330, 310);
        gfx::ClearDrawnStrings();
        Draw(canvas);
        return RecordedStrings();
    }
    // The strings drawn since the record was last cleared.
    static std::vector<Shown> RecordedStrings() {
        std::vector<Shown> shown;
        for (int32_t i = 0; i < gfx::DrawnStringCount(); ++i) {
            const gfx::DrawnString* s = gfx::DrawnStringAt(i);
            shown.push_back({s->text, s->device_x, s->device_y, s->colour});
        }
        return shown;
    }
    // The first string with this text, or null.
    static const Shown* Find(const std::vector<Shown>& screen, const std::string& text) {
        for (const Shown& s : screen) {
            if (s.text == text) return &s;
        }
        return nullptr;
    }
    static int Count(const std::vector<Shown>& screen, const std::string& text) {
        int n = 0;
        for (const Shown& s : screen) n += s.text == text;
        return n;
    }

    simhost::SimHost host;
};

// Palette colours at full brightness.
constexpr gfx::Argb kGreen = gfx::MakeArgb(255, 0, 250, 0);
constexpr gfx::Argb kWhite = gfx::MakeArgb(255, 222, 230, 233);
constexpr gfx::Argb kYellow = gfx::MakeArgb(255, 255, 255, 0);
constexpr gfx::Argb kMagenta = gfx::MakeArgb(255, 255, 19, 213);
constexpr gfx::Argb kAmber = gfx::MakeArgb(255, 233, 183, 62);
constexpr gfx::Argb kRed = gfx::MakeArgb(255, 255, 0, 0);
constexpr gfx::Argb kCyan = gfx::MakeArgb(255, 22, 238, 251);
constexpr gfx::Argb kFace = gfx::MakeArgb(255, 16, 16, 16);
constexpr gfx::Argb kUnpainted = 0xFF123456u;

}  // namespace zv_test
