// The GNLU gauge through its callback: connect, the lamps on their phases, the close button,
// the virtual-cockpit rule and the surface hand-over to the host.
#include <array>
#include <cstring>

#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "gnlu/gnlu_gauge.h"
#include "gnlu_fixture.h"

namespace gnlutest {
namespace {

// Sends service ids to the gauge callback and judges the result by the image flags in the GNLU
// element list, the recorded strings and draw_element. The element list outlives a test, so SetUp
// saves its flags and lends its screen element a canvas, and TearDown undoes both. A test sets the
// flight state first and then calls DrawAt, which sets the phase and runs one pre-draw; the lamp
// and the close button change only on certain phases. Images go by GetNthElement's numbering, in
// which the keypad is 0 and the screen 1.
constexpr int32_t kBacklight = 2, kExecLamp = 3, kCloseButton = 4;

class GnluGauge : public GnluTest {
protected:
    void SetUp() override {
        GnluTest::SetUp();
        // Taken before anything is drawn: TearDown restores from this copy, and the image table
        // test reads it as the flags before the first draw.
        saved_flags_ = Flags();
        surface_ = GetNthElement(GNLU_element_list[0], 1);
        surface_->device_context = canvas_.dc();
        surface_->width = 399;
        surface_->height = 303;
        // A copy, so that a test can change the parameters without touching GNLU_gauge itself.
        gauge_ = GNLU_gauge;
        gauge_.parameters = "";
    }
    void TearDown() override {
        // The canvas dies with the test object while the element lives on, so the element must not
        // keep its device context.
        surface_->device_context = nullptr;
        surface_->width = surface_->height = 0;
        for (int n = 0; n < 5; ++n)
            GetNthElement(GNLU_element_list[0], n)->image_flags = saved_flags_[n];
        ResetDrawElement();
        GnluTest::TearDown();
    }
    std::array<uint32_t, 5> Flags() const {
        std::array<uint32_t, 5> flags{};
        for (int n = 0; n < 5; ++n) flags[n] = GetNthElement(GNLU_element_list[0], n)->image_flags;
        return flags;
    }
    // Looks at the hidden flag alone, not at pixels. Inside this class the name hides the
    // namespace's Shown struct.
    bool Shown(int n) const {
        return (GetNthElement(GNLU_element_list[0], n)->image_flags & kImageHidden) == 0;
    }
    void Service(int32_t id) { GnluGaugeCallback(&gauge_, id, 0); }
    // One pre-draw at a phase; true when the screen was drawn.
    bool DrawAt(int32_t phase) {
        global_flash_ctr = phase;
        // Cleared before the service call, so that the count returned below belongs to this
        // pre-draw alone.
        gfx::ClearDrawnStrings();
        Service(kServiceBeforeDraw);
        return gfx::DrawnStringCount() > 0;
    }

    gfxtest::Canvas canvas_{399, 303};
    ElementHeader* surface_ = nullptr;
    GaugeHeader gauge_{};
    std::array<uint32_t, 5> saved_flags_{};
};

TEST_F(GnluGauge, FiveImagesWithTheScreenFirstChildOfTheKeypad) {
    const uint32_t ids[] = {kGnluKeypadImage, kGnluScreenImage, kGnluBacklightImage,
                            kGnluExecLampImage, kGnluCloseButtonImage};
    const PixPoint places[] = {{0, 0}, {73, 96}, {0, 0}, {505, 401}, {513, 41}};
    for (int n = 0; n < 5; ++n) {
        const ElementHeader* e = GetNthElement(GNLU_element_list[0], n);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->resource_id, ids[n]);
        EXPECT_EQ(e->position.x, places[n].x);
        EXPECT_EQ(e->position.y, places[n].y);
        // Before the first draw the keypad and the screen are visible and the other three images
        // hidden.
        EXPECT_EQ((saved_flags_[n] & kImageHidden) != 0, n >= 2) << n;
    }
    EXPECT_EQ(GetNthElement(GNLU_element_list[0], 5), nullptr);
    EXPECT_EQ(GNLU_element_list[0]->next_element[0], surface_);
}

TEST_F(GnluGauge, ConnectOpensIdentOnlyFromPageZeroAndListsTheRoutes) {
    for (int32_t page : {0, 22}) {
        gnlu_page = page;
        // Zeroed on both passes, so that the single entry found below was listed by this connect.
        stored_fpln_count = 0;
        Service(kServiceConnect);
        EXPECT_EQ(gnlu_page, page == 0 ? kGnluIdentPage : page);
        ASSERT_EQ(stored_fpln_count, 1);  // the folder is empty: "NEW FPL" alone
        EXPECT_EQ(StoredFlightPlans(1).name.view(), "NEW FPL");
        EXPECT_TRUE(GdiplusRunning());
        Service(kServiceDisconnect);
    }
}

TEST_F(GnluGauge, TheExecLampFollowsTheRouteStateOnPhasesZeroAndEight) {
    struct Case {
        int32_t state;
        int32_t phase;
        bool lit;
    } cases[] = {
        {2, 0, true},  {4, 8, true},  {3, 0, false},  {0, 8, false},
        {1, 0, false}, {2, 5, false}, {4, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " phase " << c.phase);
        // Hidden again for each case: state 2 on phase 5 must then stay dark, although the same
        // state lights the lamp on phase 0.
        SetElementImageFlags(GNLU_element_list[0], kExecLamp, kImageHidden);
        fms_fpln_active = c.state;
        DrawAt(c.phase);
        EXPECT_EQ(Shown(kExecLamp), c.lit);
    }
    // Between its updates the lamp keeps its state.
    fms_fpln_active = 2;
    DrawAt(0);
    fms_fpln_active = 3;
    DrawAt(1);
    EXPECT_TRUE(Shown(kExecLamp));
    DrawAt(8);
    EXPECT_FALSE(Shown(kExecLamp));
}

// The legends need both the DC bus and the switch, and FmsAlwaysOn does not stand in for the bus.
// The image is not reset between cases, so the second case also shows that losing the bus puts lit
// legends out.
TEST_F(GnluGauge, TheLegendsLightWithEmergencyDcAndTheConsoleSwitch) {
    struct Case {
        int32_t emer_dc;
        double lit_text;
        int32_t always_on;
        bool lit;
    } cases[] = {
        {1, 1.0, 0, true},
        {0, 1.0, 0, false},
        {1, 0.0, 0, false},
        {0, 1.0, 1, false},
    };
    for (const Case& c : cases) {
        EMER_DC = c.emer_dc;
        FmsAlwaysOn = c.always_on;
        host.SetNamed("zv_fwdconsole_lit_text", c.lit_text);
        DrawAt(0);
        EXPECT_EQ(Shown(kBacklight), c.lit) << c.emer_dc << " " << c.lit_text;
    }
}

// The parameter must be exactly "VC": a prefix, a suffix or lower case still counts as a panel
// instance and gets the button.
TEST_F(GnluGauge, TheCloseButtonShowsOnEveryInstanceButTheVirtualCockpits) {
    struct Case {
        const char* parameters;
        bool shown;
    } cases[] = {{"", true}, {"VC", false}, {"_VC", true}, {"VC1", true}, {"vc", true}};
    for (const Case& c : cases) {
        gauge_.parameters = c.parameters;
        SetElementImageFlags(GNLU_element_list[0], kCloseButton, kImageHidden);
        DrawAt(8);  // only phase 0 decides
        EXPECT_FALSE(Shown(kCloseButton));
        DrawAt(0);
        EXPECT_EQ(Shown(kCloseButton), c.shown) << c.parameters;
    }
}

TEST_F(GnluGauge, TheVirtualCockpitUnitIsNotDrawnWhileAPanelShowsTheScreen) {
    struct Case {
        const char* parameters;
        bool main_panel;
        bool popup;
        bool drawn;
    } cases[] = {
        {"VC", false, false, true}, {"VC", true, false, false}, {"VC", false, true, false},
        {"", true, true, true},     {"WN", false, true, true},
    };
    for (const Case& c : cases) {
        gauge_.parameters = c.parameters;
        host.SetWindowVisible(0, c.main_panel);
        host.SetWindowVisible(kFmsPopupWindow, c.popup);
        // Marked dirty for each case, so that the cleared flag below is the work of this pre-draw,
        // even where nothing is drawn.
        surface_->image_flags |= kImageDirty;
        EXPECT_EQ(DrawAt(0), c.drawn) << c.parameters << c.main_panel << c.popup;
        EXPECT_EQ(surface_->image_flags & kImageDirty, 0u);  // taken up in every case
        EXPECT_EQ(draw_element, surface_);
    }
}

TEST_F(GnluGauge, AMissingDeviceContextDrawsNothingButHandsTheSurfaceOver) {
    surface_->device_context = nullptr;
    surface_->image_flags |= kImageDirty;
    EXPECT_FALSE(DrawAt(0));
    EXPECT_EQ(surface_->image_flags & kImageDirty, 0u);
}

// The element is set by the draw and must be let go on disconnect, or the pointer would outlast
// the gauge's connection.
TEST_F(GnluGauge, DisconnectReleasesTheDrawnElement) {
    Service(kServiceConnect);
    DrawAt(0);
    EXPECT_EQ(draw_element, surface_);
    Service(kServiceDisconnect);
    EXPECT_EQ(draw_element, nullptr);
}

TEST_F(GnluGauge, SixtyNineKeysOnTheKeypad) {
    int keys = 0;
    // The table has no count; the walk depends on its end marker. Entries of other kinds are
    // passed over and not counted as keys.
    for (const MouseRect* r = GNLU_mouse_rects; r->kind != kMouseRectEnd; ++r) {
        if (r->kind != kMouseRectChild) continue;
        ++keys;
        EXPECT_NE(r->mouse_function, nullptr);
        EXPECT_EQ(r->cursor, kCursorHand);
        // CLR alone also accepts the repeat event, so holding the button down can go on erasing.
        const bool clr = r->mouse_function == PressGnluClrKey;
        EXPECT_EQ(r->accepted_flags,
                  clr ? (kMouseLeftSingle | kMouseDownRepeat) : kMouseLeftSingle);
    }
    EXPECT_EQ(keys, 69);
}

}  // namespace
}  // namespace gnlutest
