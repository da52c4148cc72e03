// The GNS-XLS navigation computer gauge: bezel and screen, the 63 keys, and the callback that
// loads what the unit needs on connect, runs the avionics update and draws the screen.
#include "fms/avionics_update.h"
#include "fms/stored_routes.h"
#include "frame/display_support.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "frame/module_entry.h"
#include "frame/settings.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_keys.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/geomag.h"
#include "navdb/navdb_loader.h"

namespace {

constexpr uint32_t kBezelBitmap = 272;
constexpr uint32_t kScreenBitmap = 256;
// A bright image drawn into a DIB section.
constexpr uint32_t kScreenImageFlags = 0x24;
// Cleared after every draw of the screen element.
constexpr uint32_t kImageDrawnFlag = 0x80000000u;

// The screen is placed at (90, 57) within the bezel. Its device context and size are what the draw
// callback hands to DrawGnsXls.
ElementHeader gnsxls_screen_element = {kElementStaticImage,
                                       kScreenBitmap,
                                       {90, 57},
                                       kScreenImageFlags,
                                       &GNSXLS_gauge,
                                       nullptr,
                                       nullptr,
                                       0,
                                       0,
                                       nullptr};
// ScreenElement takes entry 0 of this list, so the screen must stay first; the null ends the list.
ElementHeader* gnsxls_bezel_children[] = {&gnsxls_screen_element, nullptr};
// The bezel is the root element and reaches the screen through its child list, which therefore has
// to be defined before it.
ElementHeader gnsxls_bezel_element = {kElementStaticImage,   kBezelBitmap, {0, 0}, 0, &GNSXLS_gauge,
                                      gnsxls_bezel_children, nullptr,      0,      0, nullptr};

// One key: a parent rectangle and a child of the same origin that takes a single left click.
#define ZV_GNSXLS_KEY(x, y, w, h, function)                                       \
    {kMouseRectParent, x, y, w, h, kCursorHand, 0, nullptr},                      \
        {kMouseRectChild, 0, 0, w, h, kCursorHand, kMouseLeftSingle, function}, { \
        kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr                  \
    }

}  // namespace

// Null-terminated. It also serves as the fallback when the gauge header passed to the callback
// carries no element list.
ElementHeader* GNSXLS_element_list[] = {&gnsxls_bezel_element, nullptr};

// Each macro use expands to three entries: the parent rectangle, its child and the parent's end. A
// child is placed relative to its parent, hence its origin of 0, 0. An entry holds only a function
// pointer with no argument, so line and character keys get their key as a template argument, one
// instance for each. The last rectangle, between the two columns of line keys, toggles the popup
// instead of pressing a key. kMouseRectEnd must remain the final entry.
MouseRect GNSXLS_mouse_rects[] = {
    ZV_GNSXLS_KEY(51, 8, 40, 20, PressGnsXlsNavKey),
    ZV_GNSXLS_KEY(94, 8, 40, 20, PressGnsXlsVnavKey),
    ZV_GNSXLS_KEY(140, 8, 40, 20, PressGnsXlsAfisKey),
    ZV_GNSXLS_KEY(183, 8, 40, 20, PressGnsXlsFplKey),
    ZV_GNSXLS_KEY(227, 8, 40, 20, PressGnsXlsPowerKey),
    ZV_GNSXLS_KEY(358, 8, 40, 20, PressGnsXlsPlanKey),
    ZV_GNSXLS_KEY(402, 8, 40, 20, PressGnsXlsHdgKey),
    ZV_GNSXLS_KEY(446, 8, 40, 20, PressGnsXlsTuneKey),
    ZV_GNSXLS_KEY(427, 46, 40, 20, PressGnsXlsHoldKey),
    ZV_GNSXLS_KEY(63, 67, 30, 30, PressGnsXlsLineKey<kGnsXlsL1>),
    ZV_GNSXLS_KEY(63, 110, 30, 30, PressGnsXlsLineKey<kGnsXlsL2>),
    ZV_GNSXLS_KEY(63, 152, 30, 30, PressGnsXlsLineKey<kGnsXlsL3>),
    ZV_GNSXLS_KEY(63, 196, 30, 30, PressGnsXlsLineKey<kGnsXlsL4>),
    ZV_GNSXLS_KEY(63, 240, 30, 30, PressGnsXlsLineKey<kGnsXlsL5>),
    ZV_GNSXLS_KEY(390, 67, 30, 30, PressGnsXlsLineKey<kGnsXlsR1>),
    ZV_GNSXLS_KEY(390, 110, 30, 30, PressGnsXlsLineKey<kGnsXlsR2>),
    ZV_GNSXLS_KEY(390, 152, 30, 30, PressGnsXlsLineKey<kGnsXlsR3>),
    ZV_GNSXLS_KEY(390, 196, 30, 30, PressGnsXlsLineKey<kGnsXlsR4>),
    ZV_GNSXLS_KEY(390, 240, 30, 30, PressGnsXlsLineKey<kGnsXlsR5>),
    ZV_GNSXLS_KEY(14, 138, 30, 38, PressGnsXlsPrevKey),
    ZV_GNSXLS_KEY(14, 181, 30, 38, PressGnsXlsNextKey),
    ZV_GNSXLS_KEY(14, 226, 30, 38, PressGnsXlsDirectKey),
    ZV_GNSXLS_KEY(234, 302, 65, 32, PressGnsXlsEnterKey),
    ZV_GNSXLS_KEY(428, 256, 36, 30, PressGnsXlsToggleKey),
    ZV_GNSXLS_KEY(41, 302, 40, 36, PressGnsXlsCharKey<'A'>),
    ZV_GNSXLS_KEY(86, 302, 40, 36, PressGnsXlsCharKey<'B'>),
    ZV_GNSXLS_KEY(131, 302, 40, 36, PressGnsXlsCharKey<'C'>),
    ZV_GNSXLS_KEY(177, 302, 30, 30, PressGnsXlsCharKey<'D'>),
    ZV_GNSXLS_KEY(314, 302, 40, 36, PressGnsXlsCharKey<'E'>),
    ZV_GNSXLS_KEY(361, 302, 40, 36, PressGnsXlsCharKey<'F'>),
    ZV_GNSXLS_KEY(406, 302, 40, 36, PressGnsXlsCharKey<'G'>),
    ZV_GNSXLS_KEY(454, 302, 40, 36, PressGnsXlsCharKey<'H'>),
    ZV_GNSXLS_KEY(41, 346, 40, 36, PressGnsXlsCharKey<'I'>),
    ZV_GNSXLS_KEY(86, 346, 40, 36, PressGnsXlsCharKey<'J'>),
    ZV_GNSXLS_KEY(131, 346, 40, 36, PressGnsXlsCharKey<'K'>),
    ZV_GNSXLS_KEY(177, 346, 40, 36, PressGnsXlsCharKey<'L'>),
    ZV_GNSXLS_KEY(223, 346, 40, 36, PressGnsXlsCharKey<'M'>),
    ZV_GNSXLS_KEY(268, 346, 40, 36, PressGnsXlsCharKey<'N'>),
    ZV_GNSXLS_KEY(314, 346, 40, 36, PressGnsXlsCharKey<'O'>),
    ZV_GNSXLS_KEY(361, 346, 40, 36, PressGnsXlsCharKey<'P'>),
    ZV_GNSXLS_KEY(406, 346, 40, 36, PressGnsXlsCharKey<'Q'>),
    ZV_GNSXLS_KEY(454, 346, 40, 36, PressGnsXlsCharKey<'R'>),
    ZV_GNSXLS_KEY(41, 387, 40, 36, PressGnsXlsCharKey<'S'>),
    ZV_GNSXLS_KEY(86, 387, 40, 36, PressGnsXlsCharKey<'T'>),
    ZV_GNSXLS_KEY(131, 387, 40, 36, PressGnsXlsCharKey<'U'>),
    ZV_GNSXLS_KEY(177, 387, 40, 36, PressGnsXlsCharKey<'V'>),
    ZV_GNSXLS_KEY(223, 387, 40, 36, PressGnsXlsCharKey<'W'>),
    ZV_GNSXLS_KEY(268, 387, 40, 36, PressGnsXlsCharKey<'X'>),
    ZV_GNSXLS_KEY(314, 387, 40, 36, PressGnsXlsCharKey<'Y'>),
    ZV_GNSXLS_KEY(361, 387, 40, 36, PressGnsXlsCharKey<'Z'>),
    ZV_GNSXLS_KEY(406, 387, 40, 36, PressGnsXlsCharKey<'*'>),
    ZV_GNSXLS_KEY(428, 84, 30, 36, PressGnsXlsCharKey<'1'>),
    ZV_GNSXLS_KEY(462, 84, 30, 36, PressGnsXlsCharKey<'2'>),
    ZV_GNSXLS_KEY(498, 84, 30, 36, PressGnsXlsCharKey<'3'>),
    ZV_GNSXLS_KEY(428, 130, 30, 36, PressGnsXlsCharKey<'4'>),
    ZV_GNSXLS_KEY(462, 130, 30, 36, PressGnsXlsCharKey<'5'>),
    ZV_GNSXLS_KEY(498, 130, 30, 36, PressGnsXlsCharKey<'6'>),
    ZV_GNSXLS_KEY(428, 174, 30, 36, PressGnsXlsCharKey<'7'>),
    ZV_GNSXLS_KEY(462, 174, 30, 36, PressGnsXlsCharKey<'8'>),
    ZV_GNSXLS_KEY(498, 174, 30, 36, PressGnsXlsCharKey<'9'>),
    ZV_GNSXLS_KEY(428, 218, 30, 36, PressGnsXlsCharKey<'#'>),
    ZV_GNSXLS_KEY(462, 218, 30, 36, PressGnsXlsCharKey<'0'>),
    ZV_GNSXLS_KEY(179, 114, 90, 90, ToggleFmsPopup),
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};

#undef ZV_GNSXLS_KEY

namespace {

// The screen: the first child of the gauge's first element.
ElementHeader* ScreenElement(GaugeHeader* gauge) {
    // A missing gauge header or a header without elements falls back to this gauge's own list, so
    // elements is not null from here on.
    ElementHeader* const* elements =
        gauge && gauge->elements ? gauge->elements : GNSXLS_element_list;
    ElementHeader* head = elements[0];
    // The result is null when there is no first element or it has no child list, and also when the
    // child list is empty; callers have to test it.
    if (!head || !head->next_element) return nullptr;
    return head->next_element[0];
}

// Can run more than once, as the gauge may be connected again. The configuration, stored plans and
// magnetic coefficients are loaded only while their flag or count is still zero, so a reconnect
// does not repeat work already done.
void Connect() {
    FillRootFolder();
    if (airac_file_read == 0) ReadConfiguration();
    LoadNavDatabaseIfEmpty();
    // A count of zero also describes a folder without plans, so in that case the listing is tried
    // again on the next connect.
    if (stored_fpln_count == 0) ListStoredFlightPlans();
    // The opening page is set once only; a later connect keeps the page and sub-page the pilot had
    // selected.
    if (gnsxls_first_connect_done == 0) {
        // The unit shows the FLIGHT PLAN LIST once it is on.
        gnsxls_fpl_view = kGnsXlsStoredPlansView;
        // DrawGnsXls does not draw this page until the power state is on, so it can be chosen here
        // while the unit is still off.
        gnsxls_page = kGnsXlsFplPage;
        gnsxls_fpl_subpage = 1;
        gnsxls_fpl_list_subpage = 1;
        edit_mod_plan = 0;
        gnsxls_first_connect_done = 1;
    }
    // Tested by count, so an attempt that loaded no lines is repeated at the next connect.
    if (wmm_line_count == 0) LoadWmmCoefficients();
    // Paired with GdiplusDisconnect for the same gauge in the disconnect service.
    GdiplusConnect(&GNSXLS_gauge);
}

}  // namespace

// The simulator calls this for each service. Update and draw are separate services: the avionics
// state is advanced in the first, and the second draws from it and lets the page act on latched
// keys.
void GnsXlsGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    switch (service_id) {
        case kServiceBeforeUpdate:
            UpdateAvionics();
            break;
        case kServiceBeforeDraw: {
            ElementHeader* screen = ScreenElement(gauge);
            if (!screen) break;
            // Set before the device context is checked, so draw_element names this screen even
            // when nothing can be drawn this time.
            draw_element = screen;
            // Without a device context the draw is skipped whole, including its latch reset, so
            // pending keys wait for a later draw.
            if (screen->device_context) {
                DrawGnsXls(GnsXlsDisplay(), screen->device_context, screen->width, screen->height);
            }
            // Done whether or not a draw took place. Only this one bit is removed; the other image
            // flags keep their values.
            screen->image_flags &= ~kImageDrawnFlag;
            break;
        }
        case kServiceConnect:
            Connect();
            break;
        case kServiceDisconnect:
            GdiplusDisconnect(&GNSXLS_gauge);
            // Uses the same fallback as ScreenElement, so the elements released are those that
            // were drawn.
            ReleaseDrawElement(gauge && gauge->elements ? gauge->elements : GNSXLS_element_list);
            break;
        // Other services need no action from this gauge.
        default:
            break;
    }
}
