// A clean GNS-XLS with a simulated host behind the panel services, and its screen drawn into a
// canvas whose strings the tests read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../gfx/canvas.h"
#include "fms/calendar_date.h"
#include "fms/holds.h"
#include "fms/route_state.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_keys.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "platform/gfx_record.h"
#include "sim_host.h"

namespace gnsxlstest {

// The GNS-XLS's pick of row `row` of the plan its FPL view shows, as a line key makes it.
inline void PickFplRow(int32_t row) {
    PickGnsXlsRow(gnsxls_fpl_view == kGnsXlsStoredPlansView ? PlanId::Mod : PlanId::Active, row);
}

struct Shown {
    std::string text;
    float x, y;
    gfx::Argb colour;
};

class GnsXlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gfxtest::UseSimhostFonts();
        Reset();
        ImportTable.panel_services_entry.pointer = host.services();
        GdiplusConnect(this);
    }
    void TearDown() override {
        GdiplusDisconnect(this);
        ImportTable.panel_services_entry.pointer = nullptr;
        Reset();
    }
    static void Reset() {
        ResetGnsXlsScreen();
        ResetFlightPlans();
        ResetHolds();
        ResetRouteState();
        ResetCalendarDate();
        ResetDrawElement();
        gnsxls_fpl_view = 2;
        gnsxls_proc_line_code = 0;
        edit_mod_plan = 0;
        gnlu_hold_at_leg = 0;
        mag_var = 0.0;
        sim_root_folder[0] = '\0';
        global_flash_ctr = 0;
        FmsRefreshRate = 0;  // every frame draws unless a test says otherwise
        GnsXlsDisplay() = GaugeDisplay{};
        gfx::ClearDrawnStrings();
    }

    // One drawn frame into a fresh canvas of that size; the strings it drew.
    std::vector<Shown> Draw(int width = 292, int height = 217) {
        canvas = std::make_unique<gfxtest::Canvas>(width, height);
        gfx::ClearDrawnStrings();
        DrawGnsXls(GnsXlsDisplay(), canvas->dc(), width, height);
        std::vector<Shown> shown;
        for (int32_t i = 0; i < gfx::DrawnStringCount(); ++i) {
            const gfx::DrawnString* s = gfx::DrawnStringAt(i);
            if (s) shown.push_back({s->text, s->device_x, s->device_y, s->colour});
        }
        return shown;
    }
    // The string of that text, or null.
    static const Shown* Find(const std::vector<Shown>& shown, const std::string& text) {
        for (const Shown& s : shown) {
            if (s.text == text) return &s;
        }
        return nullptr;
    }
    // The text is drawn at design point (x, y) of a 292 x 217 screen (or the size given), in
    // that colour.
    static void ExpectAt(const std::vector<Shown>& shown, const std::string& text, double x,
                         double y, gfx::Argb colour, int width = 292, int height = 217) {
        const Shown* s = Find(shown, text);
        ASSERT_NE(s, nullptr) << "\"" << text << "\" not drawn";
        EXPECT_NEAR(s->x, x * static_cast<float>(width) / 495.0f, 0.01) << text;
        EXPECT_NEAR(s->y, y * static_cast<float>(height) / 400.0f, 0.01) << text;
        EXPECT_EQ(s->colour, colour) << text;
    }

    // The text drawn with its top-left corner at design point (x, y) of a 292 x 217 screen;
    // null, "" or 0 for none.
    static const Shown* At(const std::vector<Shown>& shown, double x, double y) {
        for (const Shown& s : shown) {
            if (std::fabs(s.x - x * 292.0 / 495.0) < 0.01 &&
                std::fabs(s.y - y * 217.0 / 400.0) < 0.01) {
                return &s;
            }
        }
        return nullptr;
    }
    // That text is drawn at design point (x, y). Nothing drawn there fails here, as ExpectAt
    // fails, instead of ending the program at the lookup and hiding every later failure.
    static void ExpectTextAt(const std::vector<Shown>& shown, const std::string& text, double x,
                             double y) {
        const Shown* s = At(shown, x, y);
        ASSERT_NE(s, nullptr) << "nothing drawn at " << x << "," << y << " (\"" << text
                              << "\" expected)";
        EXPECT_EQ(s->text, text);
    }
    static std::string TextAt(const std::vector<Shown>& shown, double x, double y) {
        const Shown* s = At(shown, x, y);
        return s ? s->text : "";
    }
    static gfx::Argb ColourAt(const std::vector<Shown>& shown, double x, double y) {
        const Shown* s = At(shown, x, y);
        return s ? s->colour : 0;
    }

    // A key pressed, a line key or ENTER, each followed by the frame that acts on it.
    std::vector<Shown> KeyFrame(int32_t (*key)(PixPoint*, uint32_t)) {
        key(nullptr, kMouseLeftSingle);
        return Draw();
    }
    std::vector<Shown> LineKeyFrame(int32_t latch) {
        SetGnsXlsLineKey(latch);
        return Draw();
    }
    std::vector<Shown> EnterFrame() { return KeyFrame(PressGnsXlsEnterKey); }
    static void TypeText(const std::string& text) {
        for (char c : text) TypeGnsXlsCharacter(c);
    }

    simhost::SimHost host;
    std::unique_ptr<gfxtest::Canvas> canvas;
};

// The string drawn at design point (x, y) of a 292 x 217 screen, or null.
inline const Shown* At(const std::vector<Shown>& shown, double x, double y) {
    for (const Shown& s : shown) {
        if (std::fabs(s.x - x * 292.0 / 495.0) < 0.01 && std::fabs(s.y - y * 217.0 / 400.0) < 0.01)
            return &s;
    }
    return nullptr;
}

}  // namespace gnsxlstest
