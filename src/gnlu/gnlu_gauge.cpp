// The GNLU gauge: the keypad face with the screen drawn into it, the lit key legends, the EXEC
// lamp and the close button, and its 69 keys.
#include "gnlu/gnlu_gauge.h"

#include <cstring>

#include "fms/avionics_update.h"
#include "fms/stored_routes.h"
#include "frame/aircraft_identification.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/host_services.h"
#include "frame/module_entry.h"
#include "frame/named_variables.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/navdb_loader.h"
#include "platform/control_names.h"

namespace {

// The images, each in front of the one before: the keypad, the screen, the lit legends, the EXEC
// lamp and the close button. Elements 2 to 4 start hidden.
ElementHeader gnlu_close_button = {kElementStaticImage,
                                   kGnluCloseButtonImage,
                                   {513, 41},
                                   kImageHidden,
                                   &GNLU_gauge,
                                   nullptr,
                                   nullptr,
                                   0,
                                   0,
                                   nullptr};
// The lists end with a null pointer, and each element points to the list of the one in front of
// it. The chain is therefore defined from the front image back to the keypad, so that each address
// exists before it is used.
ElementHeader* gnlu_close_button_list[] = {&gnlu_close_button, nullptr};
ElementHeader gnlu_exec_lamp = {kElementStaticImage,
                                kGnluExecLampImage,
                                {505, 401},
                                kImageHidden,
                                &GNLU_gauge,
                                gnlu_close_button_list,
                                nullptr,
                                0,
                                0,
                                nullptr};
ElementHeader* gnlu_exec_lamp_list[] = {&gnlu_exec_lamp, nullptr};
ElementHeader gnlu_backlight = {kElementStaticImage,
                                kGnluBacklightImage,
                                {0, 0},
                                kImageHidden,
                                &GNLU_gauge,
                                gnlu_exec_lamp_list,
                                nullptr,
                                0,
                                0,
                                nullptr};
ElementHeader* gnlu_backlight_list[] = {&gnlu_backlight, nullptr};
// The one element with a drawing surface. BeforeDraw reaches it as the first child of the keypad
// and paints the page into its device context, so it must stay directly behind the keypad in the
// chain.
ElementHeader gnlu_screen = {kElementStaticImage,
                             kGnluScreenImage,
                             {73, 96},
                             kImageDrawnSurface,
                             &GNLU_gauge,
                             gnlu_backlight_list,
                             nullptr,
                             0,
                             0,
                             nullptr};
ElementHeader* gnlu_screen_list[] = {&gnlu_screen, nullptr};
ElementHeader gnlu_keypad = {kElementStaticImage, kGnluKeypadImage, {0, 0}, 0, &GNLU_gauge,
                             gnlu_screen_list,    nullptr,          0,      0, nullptr};

}  // namespace

// ShowElement counts its element numbers from this root, with the keypad as 0. Adding an image in
// the middle of the chain shifts the numbers of those after it.
ElementHeader* GNLU_element_list[] = {&gnlu_keypad, nullptr};

// A plain key answers a single left click. CLR is written out in the table below because it also
// repeats while held.
#define ZV_GNLU_KEY(x, y, width, height, function) \
    { kMouseRectChild, x, y, width, height, kCursorHand, kMouseLeftSingle, function }
// Six line keys of one column, top to bottom. The key number is a template argument counted up
// from first, so L1 to L6 and R1 to R6 must each be consecutive. The heights are listed singly
// because the spacing is uneven: 43, 40, 46, 44 and 42 pixels.
#define ZV_GNLU_LINE_KEYS(x, first)                               \
    ZV_GNLU_KEY(x, 125, 36, 26, PressGnluLineKey<first>),         \
        ZV_GNLU_KEY(x, 168, 36, 26, PressGnluLineKey<first + 1>), \
        ZV_GNLU_KEY(x, 208, 36, 26, PressGnluLineKey<first + 2>), \
        ZV_GNLU_KEY(x, 254, 36, 26, PressGnluLineKey<first + 3>), \
        ZV_GNLU_KEY(x, 298, 36, 26, PressGnluLineKey<first + 4>), \
        ZV_GNLU_KEY(x, 340, 36, 26, PressGnluLineKey<first + 5>)
#define ZV_GNLU_CHAR(c, x, y) ZV_GNLU_KEY(x, y, 45, 45, PressGnluCharKey<c>)

// The parent rectangle spans the 550 x 680 face, and the keys inside it use coordinates of that
// face. The parent end and the list end must stay last, in that order, since the table carries no
// count. The last two keys both toggle the pop-up: one lies over the middle of the screen, the
// other over the close button.
MouseRect GNLU_mouse_rects[] = {
    {kMouseRectParent, 0, 0, 550, 680, kCursorNone, 0, nullptr},
    ZV_GNLU_KEY(45, 14, 56, 46, PressGnluInitRefKey),
    ZV_GNLU_KEY(112, 14, 56, 46, PressGnluRteKey),
    ZV_GNLU_KEY(179, 14, 56, 46, PressGnluLegsKey),
    ZV_GNLU_KEY(249, 14, 56, 46, PressGnluDepArrKey),
    ZV_GNLU_KEY(316, 14, 56, 46, PressGnluVnavKey),
    ZV_GNLU_KEY(383, 14, 56, 46, PressGnluHoldKey),
    ZV_GNLU_KEY(449, 14, 56, 46, IgnoreGnluKey),
    ZV_GNLU_LINE_KEYS(10, kGnluL1),
    ZV_GNLU_LINE_KEYS(504, kGnluR1),
    ZV_GNLU_KEY(50, 416, 28, 46, PressGnluPrevPageKey),
    ZV_GNLU_KEY(79, 416, 28, 46, PressGnluNextPageKey),
    {kMouseRectChild, 120, 416, 45, 45, kCursorHand, kMouseLeftSingle | kMouseDownRepeat,
     PressGnluClrKey},
    ZV_GNLU_KEY(182, 416, 56, 46, PressGnluDelKey),
    ZV_GNLU_KEY(242, 416, 56, 46, PressGnluSpaceKey),
    ZV_GNLU_KEY(303, 416, 56, 46, PressGnluFixKey),
    ZV_GNLU_KEY(364, 416, 56, 46, PressGnluNavRadKey),
    ZV_GNLU_KEY(426, 416, 56, 46, PressGnluProgKey),
    ZV_GNLU_KEY(491, 416, 56, 46, PressGnluExecKey),
    ZV_GNLU_CHAR('1', 40, 464),
    ZV_GNLU_CHAR('2', 92, 464),
    ZV_GNLU_CHAR('3', 142, 464),
    ZV_GNLU_CHAR('4', 40, 520),
    ZV_GNLU_CHAR('5', 92, 520),
    ZV_GNLU_CHAR('6', 142, 520),
    ZV_GNLU_CHAR('7', 40, 570),
    ZV_GNLU_CHAR('8', 92, 570),
    ZV_GNLU_CHAR('9', 142, 570),
    ZV_GNLU_CHAR('.', 40, 622),
    ZV_GNLU_CHAR('0', 92, 622),
    ZV_GNLU_KEY(142, 622, 45, 45, PressGnluPlusMinusKey),
    ZV_GNLU_KEY(198, 464, 42, 42, PressGnluCharKey<'A'>),
    ZV_GNLU_CHAR('B', 248, 464),
    ZV_GNLU_CHAR('C', 298, 464),
    ZV_GNLU_CHAR('D', 348, 464),
    ZV_GNLU_CHAR('E', 398, 464),
    ZV_GNLU_CHAR('F', 448, 464),
    ZV_GNLU_CHAR('G', 498, 464),
    ZV_GNLU_CHAR('H', 198, 516),
    ZV_GNLU_CHAR('I', 248, 516),
    ZV_GNLU_CHAR('J', 298, 516),
    ZV_GNLU_CHAR('K', 348, 516),
    ZV_GNLU_CHAR('L', 398, 516),
    ZV_GNLU_CHAR('M', 448, 516),
    ZV_GNLU_CHAR('N', 498, 516),
    ZV_GNLU_CHAR('O', 198, 570),
    ZV_GNLU_CHAR('P', 248, 570),
    ZV_GNLU_CHAR('Q', 298, 570),
    ZV_GNLU_CHAR('R', 348, 570),
    ZV_GNLU_CHAR('S', 398, 570),
    ZV_GNLU_CHAR('T', 448, 570),
    ZV_GNLU_CHAR('U', 498, 570),
    ZV_GNLU_CHAR('V', 198, 620),
    ZV_GNLU_CHAR('W', 248, 620),
    ZV_GNLU_CHAR('X', 298, 620),
    ZV_GNLU_CHAR('Y', 348, 620),
    ZV_GNLU_CHAR('Z', 398, 620),
    ZV_GNLU_KEY(448, 620, 45, 45, PressGnluSlashKey),
    ZV_GNLU_KEY(202, 167, 128, 128, ToggleFmsPopup),
    ZV_GNLU_KEY(513, 41, 30, 30, ToggleFmsPopup),
    {kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};

#undef ZV_GNLU_CHAR
#undef ZV_GNLU_LINE_KEYS
#undef ZV_GNLU_KEY

namespace {

// Positions in the element chain, counted from the keypad at 0; the screen is 1. They must follow
// any change in the order of the images above.
constexpr int32_t kElementBacklight = 2;
constexpr int32_t kElementExecLamp = 3;
constexpr int32_t kElementCloseButton = 4;
constexpr uint32_t kMainPanelWindow = 0;

constexpr GaugeParameter kGnluParameters[] = {
    {"VC", "in the virtual cockpit: no close button, drawn while the 2D panel is hidden", 0}};

// True for the unit placed with the "VC" parameter. BeforeDraw uses it to hide the close button
// and to skip drawing.
bool IsVirtualCockpit(const GaugeHeader* gauge) { return PlacedWith(gauge, kGnluParameters[0]); }

// Visibility is one flag on the image, so repeating a call with the same state changes nothing.
void ShowElement(int32_t n, bool shown) {
    if (shown) {
        ClearElementImageFlags(GNLU_element_list[0], n, kImageHidden);
    } else {
        SetElementImageFlags(GNLU_element_list[0], n, kImageHidden);
    }
}

// GDI+ is connected here and released in the disconnect case of the callback, so the two must stay
// paired. The aircraft title is read before the identification step that follows it.
void Connect(GaugeHeader* gauge) {
    ReadAircraftTitle();
    RunIdentificationStep();
    FillRootFolder();
    GdiplusConnect(gauge);
    LoadNavDatabaseIfEmpty();
    // Route files saved since the last visit are listed again.
    ListStoredFlightPlans();
    // A page is chosen only when none is set, so connecting again keeps the page the pilot was on.
    if (gnlu_page == kGnluNoPage) gnlu_page = kGnluIdentPage;
}

// Lamp and legend visibility is refreshed on chosen phases of the flash counter, while the screen
// is painted on each call that finds a surface and is not hidden.
void BeforeDraw(GaugeHeader* gauge) {
    const int32_t phase = global_flash_ctr;
    if (phase == 0 || phase == 8) {
        // Twice a second: the lit legends need the emergency DC bus and the console switch;
        // the EXEC lamp is steady while a route waits for EXEC.
        const double lit_text = ReadNamedVar(NamedVar::zv_fwdconsole_lit_text);
        // Both conditions are needed: with the bus dead or the switch at 0 the legends go dark.
        ShowElement(kElementBacklight, EMER_DC != 0 && lit_text != 0.0);
        ShowElement(kElementExecLamp,
                    fms_fpln_active == kRouteComplete || fms_fpln_active == kRouteModPending);
    }
    // The button depends on where the unit is placed, so a check once per flash cycle is enough.
    if (phase == 0) ShowElement(kElementCloseButton, !IsVirtualCockpit(gauge));

    ElementHeader* surface =
        GNLU_element_list[0]->next_element ? GNLU_element_list[0]->next_element[0] : nullptr;
    // Set before the null test, so that a chain without a screen leaves a null pointer here and
    // not one from an earlier draw.
    draw_element = surface;
    if (!surface) return;
    if (surface->device_context) {
        // The cockpit's unit is not drawn while the 2D panel or the pop-up shows the same screen.
        const bool hidden =
            IsVirtualCockpit(gauge) && (is_panel_window_visible_ident(kMainPanelWindow) != 0 ||
                                        is_panel_window_visible_ident(kFmsPopupWindow) != 0);
        if (!hidden) DrawGnlu(surface->device_context, surface->width, surface->height, 1);
    }
    // The host takes up the new picture.
    surface->image_flags &= ~kImageDirty;
}

}  // namespace
ZV_GAUGE_PARAMETERS(GNLU, kGnluParameters)

void GnluGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // State is computed in the update call and painted in the draw call. Services not listed are
    // ignored.
    switch (service_id) {
        case kServiceConnect:
            Connect(gauge);
            break;
        case kServiceDisconnect:
            GdiplusDisconnect(gauge);
            // Releases the drawing element along with the GDI+ connection, the counterpart of what
            // connecting and drawing set up.
            ReleaseDrawElement(GNLU_element_list);
            break;
        case kServiceBeforeUpdate:
            UpdateAvionics();
            break;
        case kServiceBeforeDraw:
            BeforeDraw(gauge);
            break;
        default:
            break;
    }
}
