// The EADI and EHSI gauges: their elements, pop-up toggles and the per-instance choice of what
// their draw entries draw.
#include <cstring>

#include "displays/eadi.h"
#include "fms/avionics_update.h"
#include "fms/stored_routes.h"
#include "frame/display_support.h"
#include "frame/gauge_declarations.h"
#include "frame/host_services.h"
#include "frame/module_entry.h"
#include "navdb/navdb_loader.h"
#include "platform/control_names.h"

namespace {

// Both gauges name this same image id in their elements, the EADI for its head as well as for the
// child it draws into.
constexpr uint32_t kAttitudeBackground = 2320;
constexpr uint32_t kDrawnImageFlags = 0x24;
// Draw() clears this bit and leaves the element's other image flags as they were.
constexpr uint32_t kImageDrawnFlag = 0x80000000u;
constexpr uint32_t kMainPanelWindow = 0;
constexpr uint32_t kEadiPopupWindow = 5006;
constexpr uint32_t kEhsiPopupWindow = 5007;

}  // namespace

// The click position and mouse flags are ignored; the window id alone tells the two toggles apart.
// The mouse tables and the control names below both refer to these functions.
int32_t ToggleEadiPopup(PixPoint*, uint32_t) { return panel_window_toggle(kEadiPopupWindow); }
int32_t ToggleEhsiPopup(PixPoint*, uint32_t) { return panel_window_toggle(kEhsiPopupWindow); }

namespace {

// The leaf that carries the drawing flags. It has no children of its own; the head element lists
// it as its first child.
ElementHeader eadi_drawn_element = {kElementStaticImage,
                                    kAttitudeBackground,
                                    {0, 0},
                                    kDrawnImageFlags,
                                    &EADI_gauge,
                                    nullptr,
                                    nullptr,
                                    0,
                                    0,
                                    nullptr};
ElementHeader* eadi_head_children[] = {&eadi_drawn_element, nullptr};
// The head has image flags 0 and hands the picture to its child, which is why kEadiGauge sets
// drawn_is_child.
ElementHeader eadi_head_element = {kElementStaticImage,
                                   kAttitudeBackground,
                                   {0, 0},
                                   0,
                                   &EADI_gauge,
                                   eadi_head_children,
                                   nullptr,
                                   0,
                                   0,
                                   nullptr};
ElementHeader ehsi_drawn_element = {kElementStaticImage,
                                    kAttitudeBackground,
                                    {0, 0},
                                    kDrawnImageFlags,
                                    &EHSI_gauge,
                                    nullptr,
                                    nullptr,
                                    0,
                                    0,
                                    nullptr};

}  // namespace

// Null-terminated lists. They serve as the fallback when a gauge instance brings no element list
// of its own.
ElementHeader* EADI_element_list[] = {&eadi_head_element, nullptr};
ElementHeader* EHSI_element_list[] = {&ehsi_drawn_element, nullptr};

// The parent rectangle covers the whole 330 x 310 face and has to be closed by its own end entry
// before the entry that ends the table. A left click inside the 100 x 100 square at (130, 130)
// toggles the pop-up.
MouseRect EADI_mouse_rects[] = {
    {kMouseRectParent, 0, 0, 330, 310, kCursorHand, 0, nullptr},
    {kMouseRectChild, 130, 130, 100, 100, kCursorHand, kMouseLeftSingle, ToggleEadiPopup},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};
ZV_CONTROL_NAMES(EADI, {ToggleEadiPopup, "eadi_popup", "POPUP"})
MouseRect EHSI_mouse_rects[] = {
    {kMouseRectParent, 0, 0, 330, 310, kCursorHand, 0, nullptr},
    {kMouseRectChild, 130, 130, 100, 100, kCursorHand, kMouseLeftSingle, ToggleEhsiPopup},
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};
ZV_CONTROL_NAMES(EHSI, {ToggleEhsiPopup, "ehsi_popup", "POPUP"})

namespace {

using DrawEntry = void (*)(void*, const int32_t*, int32_t, int32_t);

// What differs between the two gauges, so that one callback and one draw routine can serve both.
struct DisplayGauge {
    ElementHeader* const* own_list;
    bool drawn_is_child;  // the EADI draws into its head element's first child
    uint32_t popup_window;
    DrawEntry draw;
    GaugeHeader* own_header;
};

// Prefers the instance's own elements to the static list, so that several placed copies each draw
// into their own picture. Returns null when the list is empty or when the head lacks the child
// that drawn_is_child asks for.
ElementHeader* DrawnElement(GaugeHeader* gauge, const DisplayGauge& d) {
    ElementHeader* const* list = gauge && gauge->elements ? gauge->elements : d.own_list;
    ElementHeader* head = list[0];
    if (!head) return nullptr;
    if (!d.drawn_is_child) return head;
    return head->next_element ? head->next_element[0] : nullptr;
}

constexpr GaugeParameter kDisplayParameters[] = {
    {"VC", "in the virtual cockpit: drawn while the 2D panel is hidden, in the cockpit's bezel", 0},
    {"WN", "a window of its own: it keeps its own picture while the pop-up is open", 0},
};
// Bound by index, so the order of the entries in kDisplayParameters matters.
const GaugeParameter& kVirtualCockpit = kDisplayParameters[0];
const GaugeParameter& kOwnWindow = kDisplayParameters[1];

// Settles what this instance shows: variant 1 is the whole picture, 2 the background alone and 0
// nothing at all.
void Draw(GaugeHeader* gauge, const DisplayGauge& d) {
    // Runs before the element is looked up, so the avionics advance even on a draw that ends
    // without a picture.
    UpdateAvionics();
    ElementHeader* element = DrawnElement(gauge, d);
    // Set even when null, so that it does not keep pointing at the element of an earlier draw.
    draw_element = element;
    if (!element) return;
    if (element->device_context) {
        int32_t variant = 1;
        int32_t bezel = 1;
        const bool vc = PlacedWith(gauge, kVirtualCockpit);
        // The cockpit instance gives way while the main 2D panel is visible.
        if (vc && is_panel_window_visible_ident(kMainPanelWindow)) variant = 0;
        if (vc) bezel = 2;
        // Tested last, so it overrides the choice above: with the pop-up open, a cockpit instance
        // that had variant 0 gets the background too. The instance placed as its own window is
        // exempt, otherwise the pop-up would blank itself.
        if (is_panel_window_visible_ident(d.popup_window) && !PlacedWith(gauge, kOwnWindow)) {
            variant = 2;
        }
        if (variant == 1 || variant == 2) {
            const int32_t size[2] = {element->width, element->height};
            d.draw(element->device_context, size, variant, bezel);
        }
    }
    // Done whether or not something was drawn, and also when the element has no device context.
    element->image_flags &= ~kImageDrawnFlag;
}

void DisplayGaugeCallback(GaugeHeader* gauge, int32_t service_id, const DisplayGauge& d,
                          bool loads_data) {
    switch (service_id) {
        case kServiceBeforeInstall:
            FillRootFolder();
            break;
        case kServiceBeforeInitialize:
            // Comes before the loads below, so the root folder is already filled in when they
            // start.
            FillRootFolder();
            // Set for the EADI alone, so the navigation data is requested by one of the two gauges
            // and not by both.
            if (loads_data) {
                LoadNavDatabaseIfEmpty();
                ListStoredFlightPlans();
            }
            break;
        case kServiceBeforeDraw:
            Draw(gauge, d);
            break;
        case kServiceConnect:
            GdiplusConnect(d.own_header);
            break;
        case kServiceDisconnect:
            GdiplusDisconnect(d.own_header);
            // The same choice of list as in DrawnElement, so what is released belongs to the list
            // that was drawn into.
            ReleaseDrawElement(gauge && gauge->elements ? gauge->elements : d.own_list);
            break;
        default:
            break;
    }
}

// The entries follow the field order of DisplayGauge.
const DisplayGauge kEadiGauge = {EADI_element_list, true, kEadiPopupWindow, DrawEadi, &EADI_gauge};
const DisplayGauge kEhsiGauge = {EHSI_element_list, false, kEhsiPopupWindow, DrawEhsi, &EHSI_gauge};

}  // namespace

void EadiGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    DisplayGaugeCallback(gauge, service_id, kEadiGauge, true);
}
void EhsiGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    DisplayGaugeCallback(gauge, service_id, kEhsiGauge, false);
}

ZV_GAUGE_PARAMETERS(EADI, kDisplayParameters)
ZV_GAUGE_PARAMETERS(EHSI, kDisplayParameters)
