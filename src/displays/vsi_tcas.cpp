// The traffic picture in the VSI: range ring and ticks, the range's dot ring and box, the own
// aircraft and, with the TCAS knob at its traffic position, the targets the outside TCAS module
// handed over.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "displays/draw_kit.h"
#include "displays/map_scale.h"
#include "displays/system_displays.h"
#include "fms/avionics_update.h"
#include "frame/avionics_state.h"
#include "frame/cockpit_settings.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "navdb/geometry.h"
#include "platform/control_names.h"
#include "platform/traffic_block.h"
#include "systems/past_messages.h"

int32_t display_bg_rgb[3] = {0, 0, 0};
// A null pointer means the last poll found no block. The size is then 0 as well, and
// TakeTcasHandover leaves the present list alone.
unsigned char* tcas_traffic_block = nullptr;
size_t tcas_traffic_block_size = 0;
// The last stamp other than 0 that a poll read. While it differs from tcas_list_stamp, a handover
// is waiting to be taken.
double tcas_handover_tick = 0.0;
double tcas_list_stamp = 0.0;
// Filled from index 1 to tcas_target_count. Entry 0 stays unused, which is why the array has one
// place more than the capacity.
TcasTarget TcasTargets[kTcasTargetCapacity + 1] = {};
int32_t tcas_target_count = 0;

namespace {

constexpr double kDegreesPerRadian = 57.29578158471181;
constexpr uint32_t kVsiTcasPopupWindow = 5020;
constexpr double kTcasReach = 2.0 * tcas_range_radius;  // design units from the own aircraft

char TrendCharacter(int32_t trend) { return trend < 0 ? 'v' : trend > 0 ? '^' : '-'; }
char ThreatCharacter(int32_t threat) {
    switch (threat) {
        case 1:
            return 'P';
        case 2:
            return 'T';
        case 3:
            return 'R';
        default:
            return 'O';
    }
}

// False for NaN, infinity, 0 and negative ranges, because the range is the divisor of
// map_px_per_nm.
bool RangeUsable() { return std::isfinite(vsi_tcas_rng) && vsi_tcas_rng > 0.0; }

}  // namespace

// Looks the block up by name on each call, so a block that appears, moves or goes away is noticed
// at the next poll.
void PollTcasHandover() {
    TokenVar binding{};
    initialize_var_by_name(&binding, kTcasTrafficBlockName);
    tcas_traffic_block = static_cast<unsigned char*>(binding.var_ptr);
    tcas_traffic_block_size = tcas_traffic_block ? binding.value.u32 : 0;
    const platform::TrafficBlockView view(tcas_traffic_block, tcas_traffic_block_size);
    // A stamp of 0 is ignored. After TakeTcasHandover has cleared the stamp, the tick keeps its
    // old value, stays equal to tcas_list_stamp, and the same list is not taken twice.
    if (const uint32_t stamp = view.Stamp(); stamp != 0) tcas_handover_tick = stamp;
}

// Replaces the whole list with the block's records. A handover counts as new only when its stamp
// differs from that of the list already held.
void TakeTcasHandover() {
    if (!tcas_traffic_block || tcas_handover_tick == tcas_list_stamp) return;
    platform::TrafficBlockView view(tcas_traffic_block, tcas_traffic_block_size);
    tcas_list_stamp = tcas_handover_tick;
    view.ClearStamp();
    tcas_target_count = 0;
    const int32_t n = view.Count();
    // Goes backward from the last record and looks at no more than the capacity. With a capacity
    // of C and C + 5 records, indices C + 4 down to 5 are read and the first five left out.
    // Records not in use still count toward that limit, so the list can end up shorter, and a
    // count of 0 leaves it empty.
    for (int32_t i = n - 1; i >= n - kTcasTargetCapacity && i >= 0; --i) {
        platform::TrafficRecord r;
        if (!view.Record(i, &r) || r.in_use == 0) continue;
        // The record's bearing is in radians from the nose, and adding the true heading makes it a
        // true bearing. With 1.5708 rad and a heading of 300 the sum is about 390, stored as 30.
        double bearing = r.bearing * kDegreesPerRadian + true_hdg;
        if (bearing >= 360.0) bearing -= 360.0;
        course_scratch = bearing;
        TcasTarget& t = TcasTargets[++tcas_target_count];
        t.bearing = bearing;
        t.range = r.range;
        // Scaled to hundreds, so 1200 is kept as 12 and drawn as "+12".
        t.rel_alt = r.rel_alt * 0.01;
        t.trend = TrendCharacter(platform::TrafficNibble(r.flags, 16));
        t.threat = ThreatCharacter(platform::TrafficNibble(r.flags, 20));
    }
}

// Without a new handover the previous list is drawn again. The caller must have set map_px_per_nm
// and moved the origin to the own aircraft, since positions are computed around 0,0.
void DrawTcasTraffic(GdipGraphicsHolder* g, double) {
    PollTcasHandover();
    TakeTcasHandover();
    if (tcas_target_count == 0) return;
    DrawKit kit(g);
    gfx::Font* font = kit.Font(u"Arial", 9.0f);
    const double window = TcasVertRange;
    for (int32_t i = 1; i <= tcas_target_count && i <= kTcasTargetCapacity; ++i) {
        const TcasTarget& t = TcasTargets[i];
        // Both sides are in hundreds. Written as a negated range check so that a NaN altitude is
        // skipped too.
        if (!(t.rel_alt >= -window && t.rel_alt <= window)) continue;
        // A target at exactly the selected range lands on tcas_range_radius. At range 10, one at
        // 20 NM is just within kTcasReach and one at 21 NM is dropped.
        const double d = map_px_per_nm * t.range;
        // The outside module's range may be anything: a negative one would land on the opposite
        // side, and none beyond twice the ring puts a label on the 74-unit picture (nor fits the
        // integer coordinates once it is far enough).
        if (!(d >= 0.0 && d <= kTcasReach)) continue;
        // Nor may its bearing be anything: one that is no number would put the target on the own
        // aircraft's symbol.
        if (!std::isfinite(t.bearing)) continue;
        tmp_dist = d;
        int x = 0;
        int y = 0;
        RelBearingToScreenInt(true_hdg, t.bearing, 0, 0, d, x, y);
        char text[16];
        std::snprintf(text, sizeof text, "%+02.0f", t.rel_alt);
        // Red for 'R' and yellow for 'T'; 'P' and 'O' share the cyan.
        const gfx::Argb colour = t.threat == 'R'   ? gfx::MakeArgb(255, 241, 1, 1)
                                 : t.threat == 'T' ? gfx::MakeArgb(255, 255, 255, 0)
                                                   : gfx::MakeArgb(255, 0, 230, 233);
        kit.Text(font, kit.Brush(colour), x - 4, y - 3, text);
    }
}

void RenderVsiTcas(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    DrawKit kit(g);
    gfx::Font* small = kit.Font(u"Arial", 5.0f);
    gfx::Font* large = kit.Font(u"Arial", 10.0f);
    gfx::Pen* blue = kit.Pen(0xFF02A7EBu, 2.0f);
    gfx::Pen* white_pen = kit.Pen(0xFFDEE6E9u, 1.0f);
    gfx::Brush* white = kit.Brush(0xFFDEE6E9u);
    gfx::Brush* near_black = kit.Brush(0xFF000001u);
    // Sets up design units with the origin on the own aircraft, turned by an absolute angle. With
    // the origin at 37,50 the unrotated picture reaches from -37 to 37 across and from -50 to 24
    // down.
    auto frame = [&](double degrees) {
        kit.DesignScale(display.width, display.height, 74.0, 74.0);
        gfx::TranslateWorldTransform(g, static_cast<float>(disp_origin_x),
                                     static_cast<float>(disp_origin_y));
        if (degrees != 0.0) gfx::RotateWorldTransform(g, static_cast<float>(degrees));
    };

    frame(0);
    gfx::DrawArcI(g, white_pen, -50, -50, 100, 100, 360.0f, 360.0f);
    for (int32_t a = 0; a < 360; a += 30) {
        frame(a);
        gfx::DrawLineI(g, blue, 0, -90, 0, -100);
        // The dot distance halves as the range doubles (25, 12, 6), so the dots mark nearly the
        // same distance in NM at each of the three ranges. Other ranges get no dots.
        if (vsi_tcas_rng == 5) {
            gfx::FillEllipseI(g, white, 0, -25, 4, 4);
        } else if (vsi_tcas_rng == 10) {
            gfx::FillEllipseI(g, white, 0, -12, 2, 2);
        } else if (vsi_tcas_rng == 20) {
            gfx::FillEllipseI(g, white, 0, -6, 1, 1);
        }
    }
    frame(0);
    kit.Fill(near_black, 25, -50, 11, 16);
    // Stays empty for a range that is not finite, so the box is drawn without a number.
    char text[32] = "";
    if (std::isfinite(vsi_tcas_rng)) std::snprintf(text, sizeof text, "%2.0f", vsi_tcas_rng);
    kit.Text(large, white, 24, -50, text);
    kit.Text(small, white, 27, -40, "NM");
    gfx::DrawRectangleI(g, white_pen, 25, -50, 11, 16);

    // A hand-edited panel state can bring a range of 0: no scale then, and no traffic.
    if (RangeUsable()) {
        map_px_per_nm = tcas_range_radius / vsi_tcas_rng;
        // At other knob positions the block is not polled from here, so a handover waits until the
        // knob comes back.
        if (tcas_knob == kTcasTraffic) {
            frame(0);
            DrawTcasTraffic(g, vsi_tcas_rng);
        }
    }
    // Drawn after the traffic, so the own aircraft's symbol stays on top of the labels.
    frame(0);
    gfx::DrawLineI(g, white_pen, -4, 0, 4, 0);
    gfx::DrawLineI(g, white_pen, 0, -4, 0, 6);
    gfx::DrawLineI(g, white_pen, -2, 4, 2, 4);
    kit.ResetClip();
}

// Draws the picture only with a nonzero draw_flag and the essential AC bus powered; otherwise the
// surface is cleared to fully transparent. Both ways end in DeleteGraphics, so a new early return
// after the open must release g as well.
void DrawVsiTcas(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t draw_flag) {
    gfx::Graphics* g =
        OpenSmallDisplay(display, hdc, size, tcas_refresh_rate, gfx::kSmoothingModeHighQuality);
    if (!g) return;
    if (draw_flag != 0 && ESS_AC != 0) {
        gfx::SetTextRenderingHint(g, gfx::kTextRenderingHintAntiAlias);
        {
            DrawKit kit(g);
            kit.DesignScale(display.width, display.height, 74.0, 74.0);
            kit.Fill(kit.Brush(gfx::MakeArgb(255, display_bg_rgb[0], display_bg_rgb[1],
                                             display_bg_rgb[2])),
                     0, 0, 74, 74);
        }
        // Centred across and 24 units above the lower edge, which leaves more room ahead of the
        // aircraft than behind it. RenderVsiTcas reads these globals, so they are set before the
        // call.
        disp_origin_x = 37;
        disp_origin_y = 50;
        RenderVsiTcas(display, g);
    } else {
        gfx::GraphicsClear(g, 0x00000000u);
    }
    gfx::DeleteGraphics(g);
}

int32_t ToggleVsiTcasPopup(PixPoint*, uint32_t) { return panel_window_toggle(kVsiTcasPopupWindow); }

namespace {

ElementHeader vsi_surface = {kElementStaticImage,
                             4496,
                             {0, 0},
                             kImageDrawnSurface,
                             &VSI_TCAS_gauge,
                             nullptr,
                             nullptr,
                             0,
                             0,
                             nullptr};
ElementHeader* vsi_next[] = {&vsi_surface, nullptr};
ElementHeader vsi_background = {
    kElementStaticImage, 4496, {0, 0}, 0, &VSI_TCAS_gauge, vsi_next, nullptr, 0, 0, nullptr};

}  // namespace

ElementHeader* VSI_TCAS_element_list[] = {&vsi_background, nullptr};
MouseRect VSI_TCAS_mouse_rects[] = {
    {kMouseRectParent, 26, 26, 26, 26, kCursorHand, kMouseLeftSingle, ToggleVsiTcasPopup},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};
namespace {
constexpr GaugeParameter kVsiTcasParameters[] = {
    {"VC", "in the virtual cockpit: drawn while the 2D panel is hidden", 0}};
}  // namespace
ZV_GAUGE_PARAMETERS(VSI_TCAS, kVsiTcasParameters)
ZV_CONTROL_NAMES(VSI_TCAS, {ToggleVsiTcasPopup, "vsi_tcas_popup", "POPUP"})

void VsiTcasGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // A gauge without an element list of its own falls back to the one defined here.
    ElementHeader* const* list = gauge && gauge->elements ? gauge->elements : VSI_TCAS_element_list;
    if (DisplayGaugeLifecycle(service_id, &VSI_TCAS_gauge, list, true, false)) return;
    if (service_id != kServiceBeforeDraw) return;
    UpdateAvionics();
    const bool vc = PlacedWith(gauge, kVsiTcasParameters[0]);
    // The flag is 0 only for a gauge placed with the VC parameter while the panel window is
    // visible, and DrawVsiTcas then clears the surface. All other combinations draw.
    const int32_t flag = is_panel_window_visible_ident(0) != 0 && vc ? 0 : 1;
    // Element 1 counted from the background is vsi_surface, reached through vsi_next. Putting
    // another element ahead of it would send the drawing elsewhere.
    DrawIntoElement(GetNthElement(list[0], 1), [flag](void* hdc, const int32_t* size) {
        DrawVsiTcas(vsi_tcas_display, hdc, size, flag);
    });
}

// With the tick and the list stamp both 0, nothing counts as waiting until a poll reads a stamp
// other than 0.
void ResetVsiTcas() {
    for (int32_t& c : display_bg_rgb) c = 0;
    tcas_traffic_block = nullptr;
    tcas_traffic_block_size = 0;
    tcas_handover_tick = 0.0;
    tcas_list_stamp = 0.0;
    for (TcasTarget& t : TcasTargets) t = TcasTarget{};
    tcas_target_count = 0;
}
