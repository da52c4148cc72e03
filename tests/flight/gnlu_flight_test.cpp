// The closed-loop flight with the GNLU in front of the pilot, floating-point exceptions trapped:
// every few seconds the pilot turns to another page (VNAV through its key, PROGRESS 1 and 2, PERF
// INIT), and what the pages show must follow the flight: the FROM line fills at the first
// passage with its time, the VNAV key opens the climb, cruise or descent page of the flight's
// phase, and PAUSE@TOD armed on the cruise page pauses the simulator once at the top of descent.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../fms/trapped_float.h"
#include "../gfx/canvas.h"
#include "closed_loop_flight.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/gnlu_state.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"
#include "platform/gfx_record.h"

namespace {

using namespace flight_test;

constexpr int kFramesPerPage = 54;  // three seconds

std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < gfx::DrawnStringCount(); ++i) {
        texts.push_back(gfx::DrawnStringAt(i)->text);
    }
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts) {
        if (t == text) return true;
    }
    return false;
}

TEST(GnluFlight, ThePagesFollowTheFlightWithExceptionsTrapped) {
    ClosedLoopFlight flight("closed_loop_gnlu");
    gfxtest::UseSimhostFonts();
    FmsAlwaysOn = 1;
    ArmPauseAtTod = 1;
    GdiplusConnect(&flight);
    gfxtest::Canvas canvas(398, 302);
    flight.Start(0.0, 0.0);

    enum Page { kVnav, kProgress1, kProgress2, kPerfInit, kPageCount };
    int frame = 0;
    std::set<std::string> vnav_titles;
    std::vector<std::string> wrong;  // what a page showed that the flight did not match
    bool from_filled = false, pause_armed = false;
    flight.each_frame = [&] {
        const Page page = static_cast<Page>(frame / kFramesPerPage % kPageCount);
        const bool turning_to_page = frame % kFramesPerPage == 0;
        ++frame;
        int32_t expected_subpage = 0;
        if (turning_to_page) {
            gnlu_page = kGnluIdentPage;
            switch (page) {
                case kVnav:
                    PressGnluVnavKey(nullptr, 0);
                    expected_subpage = init_tod == 1 ? 3 : (init_toc == 1 ? 2 : 1);
                    break;
                case kProgress2:
                    PressGnluProgKey(nullptr, 0);
                    PressGnluProgKey(nullptr, 0);
                    break;
                case kProgress1:
                    PressGnluProgKey(nullptr, 0);
                    break;
                case kPerfInit:
                    gnlu_page = kGnluPerfInitPage;
                    break;
                default:
                    break;
            }
            // The key's phase is one the screen draws on.
            global_flash_ctr = 0;
        }
        // Armed on the cruise page, as the pilot does once the climb is over.
        if (page == kVnav && !pause_armed && gnlu_vnav_subpage == 2 && toc == 1) {
            SetGnluLineKey(4);
            global_flash_ctr = 0;
            pause_armed = true;
        }
        gfx::ClearDrawnStrings();
        DrawGnlu(canvas.dc(), canvas.width, canvas.height, 1);
        if (gfx::DrawnStringCount() == 0) return;  // a phase the screen skips
        const std::vector<std::string> texts = DrawnTexts();
        if (page == kVnav) {
            for (const char* title : {"CLB", "CRZ", "     PATH  DES"}) {
                if (Has(texts, title)) vnav_titles.insert(title);
            }
            if (expected_subpage != 0 && gnlu_vnav_subpage != expected_subpage) {
                wrong.push_back("VNAV opened sub-page " + std::to_string(gnlu_vnav_subpage) +
                                " at frame " + std::to_string(frame));
            }
        }
        if (page == kProgress1 && stpos > 1 && !passed_wpt_ident.empty()) {
            const std::string ident = passed_wpt_ident.c_str();
            char padded[16];
            std::snprintf(padded, sizeof padded, "%5s", ident.c_str());
            char time[16];
            std::snprintf(time, sizeof time, "%-6s", passed_wpt_time.c_str());
            if (!Has(texts, padded) || !Has(texts, time) || passed_wpt_time.size() != 5) {
                wrong.push_back("FROM not " + ident + " at " + passed_wpt_time.c_str());
            }
            from_filled = true;
        }
    };

    FlightResult r;
    {
        TrappedFloat trapped;
        r = flight.Fly([] { return 1.0 / 18.0; });
    }
    GdiplusDisconnect(&flight);
    EXPECT_TRUE(r.lnav_off_at_end) << "LNAV still on after " << r.seconds << " s";
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_TRUE(from_filled);
    EXPECT_EQ(vnav_titles, (std::set<std::string>{"CLB", "CRZ", "     PATH  DES"}));
    EXPECT_TRUE(pause_armed);
    int pauses = 0;
    for (const auto& event : flight.host.key_events()) {
        if (event.id == kKeyPauseToggle) ++pauses;
    }
    EXPECT_EQ(pauses, 1) << "the pause at the top of descent, once";
    EXPECT_EQ(PauseAtTod, 0);
    EXPECT_EQ(tod_pause_done, 1);
}

}  // namespace
