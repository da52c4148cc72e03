// The EICAS: one engine pair's needles over the face, and the same values as rolling-digit
// readouts with the vibration, N1 SET and fuel quantity texts drawn over them.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "displays/draw_kit.h"
#include "displays/system_displays.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "platform/control_names.h"
#include "systems/cockpit_timers.h"

// One value shared by every placed instance. The callback sets it from the instance's own
// parameters before the needle callbacks and the picture read it.
int32_t eicas_screen = 1;

namespace {

constexpr double kKgPerLb = 0.45359237;
constexpr uint32_t kEicasPopupWindow = 5008;
// Stands for "show nothing" in the readouts. DrawDigitDrum tests for the same number as an
// integer, so the two must change together.
constexpr double kBlank = -99.0;

// Any text other than exactly "KGS" counts as pounds.
bool Kgs() { return std::strcmp(WeightUnit, "KGS") == 0; }
double InUnit(double lb) { return Kgs() ? lb * kKgPerLb : lb; }

// The engine (0..3) of a needle or readout: the first or second of the pair.
int Engine(int32_t screen, int second) { return (screen == 1 ? 0 : 2) + second; }

// The index is the 0..3 that Engine returns; the default branch serves engine index 3. N2, Egt and
// FuelFlow below follow the same pattern.
double N1(int e) {
    switch (e) {
        case 0:
            return fsv.n1_1();
        case 1:
            return fsv.n1_2();
        case 2:
            return fsv.n1_3();
        default:
            return fsv.n1_4();
    }
}
double N2(int e) {
    switch (e) {
        case 0:
            return fsv.n2_1();
        case 1:
            return fsv.n2_2();
        case 2:
            return fsv.n2_3();
        default:
            return fsv.n2_4();
    }
}
double Egt(int e) {
    switch (e) {
        case 0:
            return fsv.egt_1();
        case 1:
            return fsv.egt_2();
        case 2:
            return fsv.egt_3();
        default:
            return fsv.egt_4();
    }
}
double FuelFlow(int e) {
    switch (e) {
        case 0:
            return fsv.fuel_flow_1();
        case 1:
            return fsv.fuel_flow_2();
        case 2:
            return fsv.fuel_flow_3();
        default:
            return fsv.fuel_flow_4();
    }
}
// Each engine's vibration pick-up has its own factor.
constexpr double kVibrationFactor[4] = {0.02, 0.017857142857142856, 0.025, 0.021739130434782608};

bool KnobPulled(int e) {
    // The index goes straight into the array, so e must be 0..3.
    const int32_t pos[4] = {n1_set_button1_pos, n1_set_button2_pos, n1_set_button3_pos,
                            n1_set_button4_pos};
    return pos[e] == 1;
}
double OwnReference(int e) {
    const double ref[4] = {trp_n1_ref1, trp_n1_ref2, trp_n1_ref3, trp_n1_ref4};
    return ref[e];
}
// A pulled knob gives that engine its own reference; otherwise it follows the common one. The bug
// needles use this, and FormatN1Set makes the same choice for the text.
double N1Set(int e) { return KnobPulled(e) ? OwnReference(e) : trp_n1_ref; }

// A needle asked outside a known pair keeps what it showed last.
double needle_last[10] = {};
// Each needle callback owns one index, 0 to 9, so no two overwrite each other's last value. The
// caller has already worked out value, and it is dropped when the screen is neither 1 nor 2.
double Needle(int index, double value) {
    if (eicas_screen != 1 && eicas_screen != 2) return needle_last[index];
    needle_last[index] = value;
    return value;
}

}  // namespace

namespace {
// Every string the gauge tells apart, with what an instance placed with it shows; the panels page
// and the demo's captions are written from these words, so they name the engines.
constexpr GaugeParameter kEicasParameters[] = {
    {"1", "engines 1 and 2", 1},
    {"2", "engines 3 and 4 (without it, engines 1 and 2)", 2},
    {"1_VC", "engines 1 and 2 in the virtual cockpit, drawn while the 2D panel is hidden", 1},
    {"2_VC", "engines 3 and 4 in the virtual cockpit, drawn while the 2D panel is hidden", 2},
    {"VC", "engines 1 and 2 in the virtual cockpit, drawn while the 2D panel is hidden", 1},
};
// The virtual-cockpit entries: the table from here on.
constexpr size_t kFirstVirtualCockpit = 2;
}  // namespace
ZV_GAUGE_PARAMETERS(EICAS, kEicasParameters)

int32_t EicasScreenFor(const char* parameters) {
    // A temporary header carrying only the parameter string lets PlacedWith do the matching here
    // as it does for a real gauge. The first match in the table wins, and a string that matches
    // none gives engines 1 and 2.
    GaugeHeader placed{};
    placed.parameters = parameters;
    for (const GaugeParameter& p : kEicasParameters)
        if (PlacedWith(&placed, p)) return p.selection;
    return 1;
}

double EicasN1Needle1(ElementHeader*) { return Needle(0, N1(Engine(eicas_screen, 0))); }
double EicasN1Needle2(ElementHeader*) { return Needle(1, N1(Engine(eicas_screen, 1))); }
double EicasN1BugNeedle1(ElementHeader*) { return Needle(2, N1Set(Engine(eicas_screen, 0))); }
double EicasN1BugNeedle2(ElementHeader*) { return Needle(3, N1Set(Engine(eicas_screen, 1))); }
double EicasEgtNeedle1(ElementHeader*) { return Needle(4, Egt(Engine(eicas_screen, 0))); }
double EicasEgtNeedle2(ElementHeader*) { return Needle(5, Egt(Engine(eicas_screen, 1))); }
double EicasN2Needle1(ElementHeader*) { return Needle(6, N2(Engine(eicas_screen, 0))); }
double EicasN2Needle2(ElementHeader*) { return Needle(7, N2(Engine(eicas_screen, 1))); }
double EicasFuelFlowNeedle1(ElementHeader*) {
    // The dial is marked in hundreds: a flow of 2000 lb becomes 20 and points at the table's 20
    // mark. With KGS selected the same flow becomes about 9.07.
    return Needle(8, InUnit(FuelFlow(Engine(eicas_screen, 0)) * 0.01));
}
double EicasFuelFlowNeedle2(ElementHeader*) {
    return Needle(9, InUnit(FuelFlow(Engine(eicas_screen, 1)) * 0.01));
}

int32_t ToggleEicasPopup(PixPoint*, uint32_t) { return panel_window_toggle(kEicasPopupWindow); }
int32_t ShowFuelUsed(PixPoint*, uint32_t) {
    // While this timer is above zero the flow readouts show fuel used and the two flow needles are
    // hidden.
    fuel_used_timer = 180;
    return 0;
}
int32_t ResetFuelUsed(PixPoint*, uint32_t) {
    // This clears the totals of both engine pairs, whichever pair the clicked instance shows.
    for (double& used : fuel_used) used = 0.0;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Gauge.

namespace {

constexpr uint32_t kEicasDials = 2304;
constexpr uint32_t kEicasFace = 1408;
constexpr uint32_t kN1Needle = 1412;
constexpr uint32_t kN1Bug = 1416;

// Each entry pairs a point on the gauge with the value at which the needle aims there, in rising
// order of value. The second engine's points lie about 101 units to the right of the first's.
constexpr NeedlePoint kN1Table1[] = {{{60, 153}, 0},   {{43, 140}, 10},   {{37, 120}, 20},
                                     {{40, 102}, 30},  {{51, 88}, 40},    {{65, 80}, 50},
                                     {{86, 80}, 60},   {{101, 88}, 70},   {{111, 101}, 80},
                                     {{116, 120}, 90}, {{110, 139}, 100}, {{92, 153}, 110}};
constexpr NeedlePoint kN1Table2[] = {{{161, 153}, 0},  {{145, 140}, 10},  {{138, 120}, 20},
                                     {{141, 102}, 30}, {{152, 88}, 40},   {{166, 80}, 50},
                                     {{187, 80}, 60},  {{202, 88}, 70},   {{212, 101}, 80},
                                     {{217, 120}, 90}, {{211, 139}, 100}, {{193, 153}, 110}};
constexpr NeedlePoint kN1BugTable1[] = {{{58, 163}, 0},   {{37, 144}, 10},   {{28, 121}, 20},
                                        {{32, 98}, 30},   {{47, 80}, 40},    {{62, 73}, 50},
                                        {{89, 72}, 60},   {{106, 82}, 70},   {{119, 99}, 80},
                                        {{123, 120}, 90}, {{116, 142}, 100}, {{95, 160}, 110}};
constexpr NeedlePoint kN1BugTable2[] = {{{159, 163}, 0},  {{138, 144}, 10},  {{129, 121}, 20},
                                        {{133, 98}, 30},  {{148, 80}, 40},   {{163, 73}, 50},
                                        {{190, 72}, 60},  {{207, 82}, 70},   {{220, 99}, 80},
                                        {{224, 120}, 90}, {{217, 142}, 100}, {{196, 160}, 110}};
// The needle takes the EGT value as it comes, up to 635, while the readout is given a tenth of it
// and leaves out the decimal point. Both therefore show 635 for the same input.
constexpr NeedlePoint kEgtTable1[] = {{{49, 242}, 0}, {{114, 230}, 635}};
constexpr NeedlePoint kEgtTable2[] = {{{146, 242}, 0}, {{217, 230}, 635}};
constexpr NeedlePoint kN2Table1[] = {{{49, 321}, 0}, {{115, 312}, 100}};
constexpr NeedlePoint kN2Table2[] = {{{146, 321}, 0}, {{215, 312}, 100}};
constexpr NeedlePoint kFuelFlowTable1[] = {
    {{49, 399}, 0}, {{46, 341}, 10}, {{108, 340}, 20}, {{102, 400}, 30}};
constexpr NeedlePoint kFuelFlowTable2[] = {
    {{148, 399}, 0}, {{145, 341}, 10}, {{209, 336}, 20}, {{206, 400}, 30}};

// Taking the table by reference lets the compiler deduce N, so the stored count cannot disagree
// with the table's length.
template <size_t N>
constexpr NeedleElement MakeNeedle(uint32_t image, PixPoint at, ElementValueCallback value,
                                   const NeedlePoint (&table)[N], ElementHeader** next) {
    return NeedleElement{{kElementNeedle, image, at, 0, &EICAS_gauge, next, value, 0, 0, nullptr},
                         {0, 2},
                         table,
                         static_cast<uint32_t>(N),
                         0.0};
}

extern NeedleElement eicas_needles[10];
// Row n holds the link from element n of the chain to the next one. Only the first column is
// filled in; the second stays null and ends each list.
ElementHeader* eicas_next[12][2] = {};

// The order fixes the element numbers that the callback uses, each being the array index plus 2.
// N1 needles and bugs are 2 to 5, EGT and N2 are 6 to 9, and fuel flow is 10 and 11. Moving an
// entry means changing those ranges and its link row.
NeedleElement eicas_needles[10] = {
    MakeNeedle(kN1Needle, {74, 114}, EicasN1Needle1, kN1Table1, eicas_next[2]),
    MakeNeedle(kN1Bug, {74, 114}, EicasN1BugNeedle1, kN1BugTable1, eicas_next[3]),
    MakeNeedle(kN1Needle, {175, 114}, EicasN1Needle2, kN1Table2, eicas_next[4]),
    MakeNeedle(kN1Bug, {175, 114}, EicasN1BugNeedle2, kN1BugTable2, eicas_next[5]),
    MakeNeedle(kN1Needle, {74, 208}, EicasEgtNeedle1, kEgtTable1, eicas_next[6]),
    MakeNeedle(kN1Needle, {175, 208}, EicasEgtNeedle2, kEgtTable2, eicas_next[7]),
    MakeNeedle(kN1Needle, {74, 288}, EicasN2Needle1, kN2Table1, eicas_next[8]),
    MakeNeedle(kN1Needle, {175, 288}, EicasN2Needle2, kN2Table2, eicas_next[9]),
    MakeNeedle(kN1Needle, {74, 370}, EicasFuelFlowNeedle1, kFuelFlowTable1, eicas_next[10]),
    MakeNeedle(kN1Needle, {175, 370}, EicasFuelFlowNeedle2, kFuelFlowTable2, nullptr),
};
// Image flags of the static images: black pixels let the elements below show; the host erases
// the image's place before drawing it.
constexpr uint32_t kImageTransparent = 0x1u;
constexpr uint32_t kImageErase = 0x2u;
// The face's black lets the dials below through: the readouts' boxes, and everywhere the
// picture leaves the face's own black.
constexpr uint32_t kFaceFlags = kImageDrawnSurface | kImageTransparent;
// This is element 1 of the chain, the one the callback draws the picture into.
ElementHeader eicas_face = {kElementStaticImage, kEicasFace, {0, 0}, kFaceFlags, &EICAS_gauge,
                            eicas_next[1],       nullptr,    0,      0,          nullptr};
ElementHeader eicas_dials = {kElementStaticImage,
                             kEicasDials,
                             {0, 0},
                             kImageTransparent | kImageErase,
                             &EICAS_gauge,
                             eicas_next[0],
                             nullptr,
                             0,
                             0,
                             nullptr};

// The chain from the head: dials, face, then the ten needles.
struct ChainEicas {
    // The links are filled in when the module's static objects are constructed. Row 0 leads to the
    // face and rows 1 to 10 to the needles; the last needle has no next list, which ends the
    // chain.
    ChainEicas() {
        eicas_next[0][0] = &eicas_face;
        for (int i = 0; i < 10; ++i) eicas_next[i + 1][0] = &eicas_needles[i].header;
    }
} chain_eicas;

bool InVirtualCockpit(const GaugeHeader* gauge) {
    // The search starts at the first virtual-cockpit entry, so a 2D entry added to the table has
    // to go before that index and the index has to move with it.
    for (size_t i = kFirstVirtualCockpit; i < std::size(kEicasParameters); ++i)
        if (PlacedWith(gauge, kEicasParameters[i])) return true;
    return false;
}

void ShowElements(ElementHeader* head, int first, int last, bool shown) {
    // Both ends are included, and the numbers count from the chain's head as 0.
    for (int n = first; n <= last; ++n) ShowElement(head, n, shown);
}

}  // namespace

// Only the head is listed; the face and needles are reached through its links.
ElementHeader* EICAS_element_list[] = {&eicas_dials, nullptr};

MouseRect EICAS_mouse_rects[] = {
    {kMouseRectParent, 82, 204, 90, 90, kCursorHand, kMouseLeftSingle | kMouseRightSingle,
     ToggleEicasPopup},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 115, 444, 20, 20, kCursorHand, kMouseLeftSingle, ShowFuelUsed},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectParent, 154, 444, 20, 20, kCursorHand, kMouseLeftSingle, ResetFuelUsed},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};
ZV_CONTROL_NAMES(EICAS, {ToggleEicasPopup, "eicas_popup", "POPUP"},
                 {ShowFuelUsed, "fuel_used", "FUEL USED"},
                 {ResetFuelUsed, "fuel_used_reset", "FUEL USED RESET"})

void EicasGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    const char* parameters = gauge ? gauge->parameters : nullptr;
    // A placed gauge may bring its own element list; without a gauge or a list the module's own is
    // used. Everything below works on the list chosen here.
    ElementHeader* const* list = gauge && gauge->elements ? gauge->elements : EICAS_element_list;
    if (DisplayGaugeLifecycle(service_id, &EICAS_gauge, list, false, true)) return;
    switch (service_id) {
        case kServiceBeforeUpdate:
            // The selection is made again at every service because another instance may have
            // changed the shared value since this one last ran.
            eicas_screen = EicasScreenFor(parameters);
            UpdateAvionics();
            break;
        case kServiceGenerate:
        case kServiceKill:
            eicas_screen = EicasScreenFor(parameters);
            break;
        case kServiceBeforeDraw: {
            eicas_screen = EicasScreenFor(parameters);
            ElementHeader* head = list[0];
            // Visibility changes only when the counter stands at 0, 5, 10 or 15; in between, the
            // needles keep the state last given to them.
            if (global_flash_ctr % 5 == 0 && global_flash_ctr <= 15) {
                ShowElements(head, 2, 5, ESS_DC != 0);
                if (EMER_DC != 0) {
                    ShowElements(head, 6, 9, true);
                    // The flow needles give way while the readouts beneath them show fuel used.
                    ShowElements(head, 10, 11, fuel_used_timer <= 0);
                } else {
                    // This comes after the ESS_DC step and overrides it: without EMER_DC all ten
                    // needles are hidden, even the N1 needles just shown.
                    ShowElements(head, 2, 11, false);
                }
            }
            // The virtual-cockpit instances rest while the 2D panel is shown.
            const bool resting = is_panel_window_visible_ident(0) != 0 && InVirtualCockpit(gauge);
            // A resting instance still makes the call, but its callback draws nothing.
            DrawIntoElement(GetNthElement(head, 1), [resting](void* hdc, const int32_t* size) {
                if (!resting) DrawEicas(eicas_display, hdc, size, 1, eicas_screen);
            });
            break;
        }
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Picture.

void DrawEicas(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t, int32_t screen) {
    gfx::Graphics* g =
        OpenSmallDisplay(display, hdc, size, PedRefreshRate, gfx::kSmoothingModeAntiAlias);
    // With no graphics object there is nothing to draw or delete. Once one is returned, this
    // function owns it and deletes it at the end.
    if (!g) return;
    gfx::SetTextRenderingHint(g, gfx::kTextRenderingHintAntiAlias);
    disp_origin_x = 133;
    disp_origin_y = 116;
    RenderEicas(display, g, screen);
    gfx::DeleteGraphics(g);
}

namespace {

constexpr char16_t kDigitFamily[] = u"Zarvelle146_EICAS";
constexpr char16_t kQuartz[] = u"Quartz";
constexpr gfx::Argb kBlackArgb = 0xFF000000u;
constexpr gfx::Argb kYellowArgb = 0xFFFFFF05u;

enum class Readout { kN1, kEgt, kN2, kFuelFlow };

// The drum counter's text: six characters for every value it shows. Values of 1000 and more
// would make it longer and shift the point, so they are held at 999.99; values below 0 (a
// cold-soaked EGT) would put a minus sign among the digits, so they show as 0.
void ReadoutText(double v, char (&s)[8]) {
    // The blank test must come before the clamp at zero, or an unpowered readout would show 0.00.
    // The five spaces leave s[5] as the terminator, which DigitOf reads as 0, so a blank drum does
    // not roll.
    if (v == kBlank) {
        std::snprintf(s, sizeof s, "     ");
        return;
    }
    if (v < 0.0) v = 0.0;
    // From 999.995 on, two decimals would round up to 1000.00, which is seven characters.
    if (v >= 999.995) v = 999.99;
    // Leading spaces keep each digit in a fixed place: 7.25 gives two spaces first, 45.6 gives one
    // and becomes 45.60, and 101.3 becomes 101.30. The point is then at index 3 and the drum digit
    // at index 4.
    if (v < 10) {
        std::snprintf(s, sizeof s, "  %.2f", v);
    } else if (v < 100) {
        std::snprintf(s, sizeof s, " %.2f", v);
    } else {
        std::snprintf(s, sizeof s, "%.2f", v);
    }
    // Rounding can still carry a value just below a bound into the next width (9.996 reads
    // "10.00"): the width is then that of the rounded text.
    if (std::strlen(s) > 6) {
        char t[8];
        std::snprintf(t, sizeof t, "%.2f", v);
        // For 99.996 the padded text has seven characters; formatted again without the pad it is
        // 100.00, which fills the six exactly.
        std::snprintf(s, sizeof s, "%*s", 6, t);
    }
}

int DigitOf(char c) { return c == ' ' || c == '\0' ? 0 : c - '0'; }

struct EicasPainter {
    DrawKit& kit;
    gfx::Font* digits;
    gfx::Brush* black;
    gfx::Brush* yellow;
    int32_t p = 0;  // the last drum digit drawn, carried from readout to readout

    void Draw(int32_t x, int32_t y, double v, Readout kind) {
        // A flow below 1.0, that is under 100 in the chosen unit, shows the unit's name in place
        // of digits. A blank value also passes this test, and the missing ESS_DC then leaves the
        // text empty.
        const bool unit_text = kind == Readout::kFuelFlow && v < 1.0 && fuel_used_timer <= 0;
        kit.Fill(black, x - 25, y + 2, 30, 14);
        if (v != kBlank && kind != Readout::kEgt) {
            kit.Text(digits, yellow, x - 7, y + 2, unit_text ? " " : ".");
        }
        kit.Fill(black, x + 2, y - 5, 10, 24);
        char s[8];
        ReadoutText(v, s);
        int32_t b = x - 30;
        // The hundredths digit sets the roll at 1.5 units a step. For 45.68 the 6 sits 12 units
        // low, and the 7, which DrawDigitDrum puts 14 above it, is coming into the window.
        const int32_t drum_y = gfx::Trunc(DigitOf(s[5]) * 1.5 + y);
        // The digits are drawn from right to left, as each one must know whether the digit to its
        // right is a 9. Index 3 is the point, already drawn above, and only shifts b for EGT and
        // fuel flow.
        for (int i = 4; i >= 0; --i) {
            if (i == 3) {
                if (kind == Readout::kEgt || kind == Readout::kFuelFlow) b += 4;
                continue;
            }
            const int32_t c = i == 4 ? x : i == 2 ? b + 17 : i == 1 ? b + 8 : b - 2;
            // The tenths digit is a drum in every readout; a higher digit joins it only while its
            // right-hand neighbour is 9 and about to carry. In 89.95 the 9, the 9 and the 8 all
            // roll. In 45.60 only the 6 does, and 45 is drawn as fixed text. The pass for index 4
            // sets p before any other pass reads it.
            if (i == 4 || p == 9) {
                if (i == 4) {
                    // A drum draws five rows of digits, so without the clip the neighbours above
                    // and below would spill over the face.
                    kit.ClipRect(x + 2, y - 5, 10, 24);
                } else {
                    kit.ClipRect(x - 25, y + 2, 26, 14);
                }
                const int32_t d = v == kBlank ? -99 : DigitOf(s[i]);
                if (!unit_text) DrawDigitDrum(kit.g(), d, c, drum_y);
                p = d;
                kit.ResetClip();
                continue;
            }
            if (unit_text) {
                // The unit is wider than the fixed digits' window: it takes the last digit's
                // place too, both blacked above.
                kit.ClipRect(b, y + 2, x + 12 - b, 14);
                kit.Text(digits, yellow, b, y, ESS_DC == 0 ? " " : Kgs() ? "KGS" : "LBS");
            } else {
                kit.ClipRect(x - 25, y + 2, 26, 14);
                int32_t x0 = b - 2;
                if (s[0] == ' ') x0 = b;
                if (s[1] == ' ') x0 = b - 4;
                char head[8] = {};
                // The remaining digits go out as one string and end the loop. At most three
                // characters are copied into the zeroed buffer, so the text stays terminated.
                std::memcpy(head, s, static_cast<size_t>(i + 1));
                kit.Text(digits, yellow, x0, y, head);
            }
            kit.ResetClip();
            break;
        }
    }
};

// A host value that is not finite shows as blank rather than as "nan".
double Gated(bool powered, double v) { return powered && std::isfinite(v) ? v : kBlank; }

void FormatN1Set(char (&text)[32], int e) {
    text[0] = '\0';
    if (ESS_DC == 0) return;
    const double v = KnobPulled(e) ? OwnReference(e) : trp_n1_ref;
    if (!std::isfinite(v)) return;
    // M marks a reference set by the engine's own knob; the space otherwise keeps the number in
    // the same column. With 97.3 the text is M97.3 for a pulled knob.
    std::snprintf(text, sizeof text, KnobPulled(e) ? "M%.1f" : " %.1f", v);
}

void FormatWeight(char (&text)[32], double lb, bool clamp) {
    double v = InUnit(lb);
    // The caller chooses whether a negative weight shows as 0: the main tanks ask for it, the
    // centre tank does not. NaN passes this comparison and is caught by the next test.
    if (clamp && v < 0) v = 0;
    if (!std::isfinite(v)) {
        std::snprintf(text, sizeof text, " ");
        return;
    }
    std::snprintf(text, sizeof text, "%4.0f", v);
}

}  // namespace

void DrawDigitDrum(GdipGraphicsHolder* g, int32_t d, int32_t x, int32_t y) {
    DrawKit kit(g);
    gfx::Font* font = kit.Font(kDigitFamily, 16.0f);
    gfx::Brush* yellow = kit.Brush(kYellowArgb);
    // Adding 10 before the second remainder handles digits below zero: for d of 0 the lowest row
    // is -2, which becomes 8.
    const auto wrap = [](int32_t v) { return ((v % 10) + 10) % 10; };
    for (int k = 0; k < 5; ++k) {
        const int32_t offset = 2 - k;  // +2, +1, 0, -1, -2
        char text[8];
        if (d == -99) {
            std::snprintf(text, sizeof text, "%s", k < 3 ? " " : "  ");
        } else {
            std::snprintf(text, sizeof text, "%d", wrap(d + offset));
        }
        // Higher digits stand above lower ones, 14 units apart. For d of 9 the rows read 1, 0, 9,
        // 8, 7 from the top, so increasing y brings the next digit down. The caller sets the clip.
        kit.Text(font, yellow, x, y - 14 * offset, text);
    }
}

void RenderEicas(const GaugeDisplay& display, GdipGraphicsHolder* g, int32_t screen) {
    DrawKit kit(g);
    gfx::Font* digits = kit.Font(kDigitFamily, 16.0f);
    gfx::Font* quartz = kit.Font(kQuartz, 16.0f);
    gfx::Brush* black = kit.Brush(kBlackArgb);
    gfx::Brush* yellow = kit.Brush(kYellowArgb);
    // All coordinates below belong to a 254 by 462 layout, which this fits to the display's real
    // size.
    kit.DesignScale(display.width, display.height, 254.0, 462.0);
    const int32_t pair = screen == 1 ? 1 : 2;
    const int first = Engine(pair, 0);
    const int second = Engine(pair, 1);

    char text[32];
    // Each text gets its box blacked first, powered or not, so that an old value does not remain
    // when the new text is empty.
    kit.Fill(black, 80, 22, 24, 14);
    if (ESS_AC != 0) {
        // The scaled N1 is printed as a whole number after a point: 100 on the first engine gives
        // 2 and shows as .2.
        std::snprintf(text, sizeof text, ".%d", SafeInt(N1(first) * kVibrationFactor[first]));
        kit.Text(quartz, yellow, 83, 20, text);
    }
    kit.Fill(black, 150, 22, 24, 14);
    if (ESS_AC != 0) {
        std::snprintf(text, sizeof text, ".%d", SafeInt(N1(second) * kVibrationFactor[second]));
        kit.Text(quartz, yellow, 153, 20, text);
    }

    kit.Fill(black, 46, 48, 50, 14);
    // This writes the shared reference itself, not a copy, so the bug needles and other readers
    // see the 0 as well. It has to come before both N1 SET texts.
    if (trp_n1_ref < 0) trp_n1_ref = 0;
    FormatN1Set(text, first);
    kit.Text(quartz, yellow, 50, 46, text);
    kit.Fill(black, 160, 48, 50, 14);
    FormatN1Set(text, second);
    kit.Text(quartz, yellow, 164, 46, text);

    kit.Fill(black, 65, 418, 42, 14);
    // The left box is used for the left main tank on engines 1 and 2 and stays blank for the other
    // pair. The right box holds the centre tank for the first pair and the right main tank for the
    // second.
    if (pair == 1 && EMER_DC != 0) {
        FormatWeight(text, LeftMainFuelWeight(), true);
    } else {
        std::snprintf(text, sizeof text, " ");
    }
    kit.Text(quartz, yellow, 65, 418, text);
    kit.Fill(black, 147, 418, 42, 14);
    if (EMER_DC != 0) {
        if (pair == 1) {
            FormatWeight(text, CenterFuelWeight(), false);
        } else {
            FormatWeight(text, RightMainFuelWeight(), true);
        }
    } else {
        std::snprintf(text, sizeof text, " ");
    }
    kit.Text(quartz, yellow, 147, 418, text);

    const bool fuel_used_view = fuel_used_timer > 0;
    auto flow = [&](int e) {
        // Fuel used and fuel flow share the same boxes and the same hundredfold scaling, so Draw
        // needs only the timer to tell them apart.
        const double lb = fuel_used_view ? fuel_used[e] : FuelFlow(e);
        return Gated(ESS_DC != 0, InUnit(lb * 0.01));
    };
    EicasPainter painter{kit, digits, black, yellow};
    painter.Draw(83, 108, Gated(ESS_DC != 0, N1(first)), Readout::kN1);
    painter.Draw(183, 108, Gated(ESS_DC != 0, N1(second)), Readout::kN1);
    // An EGT of 635 goes in as 63.5 and becomes 63.50 with a leading space. Its digits 6, 3 and 5
    // are drawn without a point, which reads 635 with the last digit on the drum.
    painter.Draw(83, 202, Gated(EMER_DC != 0, Egt(first) * 0.1), Readout::kEgt);
    painter.Draw(183, 202, Gated(EMER_DC != 0, Egt(second) * 0.1), Readout::kEgt);
    painter.Draw(83, 282, Gated(EMER_DC != 0, N2(first)), Readout::kN2);
    painter.Draw(183, 282, Gated(EMER_DC != 0, N2(second)), Readout::kN2);
    painter.Draw(83, 362, flow(first), Readout::kFuelFlow);
    painter.Draw(183, 362, flow(second), Readout::kFuelFlow);
}

void ResetEicasState() {
    eicas_screen = 1;
    for (double& v : needle_last) v = 0.0;
    // The ten needles, elements 2 to 11, lose the hidden flag that the callback may have left on
    // them. The face gets its whole set of flags back, not just that one bit.
    for (int n = 2; n <= 11; ++n) ClearElementImageFlags(EICAS_element_list[0], n, kImageHidden);
    eicas_face.image_flags = kFaceFlags;
}
