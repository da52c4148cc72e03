// What every drawn display shares: the GDI+ start-up holder and its one token, the display object
// each glass display draws through, and the refresh gate that spreads the heavy displays' redraws
// over the 18 phases of the one-second tick cycle.
#pragma once

#include <cstdint>

#include "platform/gauge_api.h"

// The GDI+ start-up holder.
class GdiplusInit {
public:
    // Starts GDI+ and writes the token into `gdiplus_token` (0 when GDI+ did not start); returns
    // it.
    uintptr_t Start();
    // Shuts GDI+ down for that token; returns 0, the token's value while GDI+ is stopped.
    uintptr_t Stop(uintptr_t token);
};

extern GdiplusInit gdiplus_init;
// The token GDI+ returned when it was started; 0 while it is not started.
extern uintptr_t gdiplus_token;

// Every gauge that draws with GDI+, and the driver gauge, connects on service 14 and disconnects
// on service 15, passing its own gauge header. GDI+ starts with the first connected user (and
// again on each connect while an earlier start failed) and stops when the last one disconnects, so
// one gauge's disconnect never pulls GDI+ from under the others. A user that connects twice counts
// once; a disconnect of a user that is not connected does nothing.
void GdiplusConnect(const void* user);
void GdiplusDisconnect(const void* user);
int32_t GdiplusUserCount();
// True while GDI+ is started: a display asked to draw while it is stopped draws nothing.
bool GdiplusRunning();

// The display object of one glass display: the pixel size of the gauge element it was last drawn
// into, which its renderer scales the picture to.
struct GaugeDisplay {
    int32_t width = 0;
    int32_t height = 0;

    // The opening of every draw entry: true when this frame is to be drawn, and then the element's
    // size is stored. Nothing is drawn (and the size is kept) without a device context, while
    // GDI+ is stopped, or on a phase the refresh setting `rate` skips.
    bool BeginDraw(const void* device_context, int32_t element_width, int32_t element_height,
                   int32_t rate);
};

extern GaugeDisplay eadi_display;
extern GaugeDisplay ehsi_display;
extern GaugeDisplay eicas_display;
extern GaugeDisplay brake_temp_display;
extern GaugeDisplay vsi_tcas_display;
extern GaugeDisplay quad_display;
extern GaugeDisplay util_display;
extern GaugeDisplay trp_display;
extern GaugeDisplay past_display;
extern GaugeDisplay gnlu_display;
extern GaugeDisplay gnsxls_display;

// 1 when a display with refresh setting `rate` redraws on the current `global_flash_ctr`, else 0.
// A rate from 1 to 17 redraws on that many of the 18 phases (always phase 0); any other rate
// redraws on every frame.
int32_t IsRefreshFrame(int32_t rate);

// The element a display gauge is drawing, for its draw entry: a display gauge (and ADF1_WINDOW)
// sets it on service 10 to the element it draws into. Element lists live for the module's life,
// but a gauge's elements are no longer drawn after its panel window disconnects, so each gauge
// calls ReleaseDrawElement with its own element list on its disconnect (15): the pointer is
// cleared when it still points into that list (at any depth), and left alone when another gauge
// set it since. Null while no gauge is drawing.
extern ElementHeader* draw_element;
void ReleaseDrawElement(ElementHeader* const* element_list);
// True when `element` is one of the list's elements or of their child lists.
bool ElementListHolds(ElementHeader* const* element_list, const ElementHeader* element);

// Mouse function shared by the two navigation computers' screens: shows or hides their pop-up
// panel window and returns what the host's toggle returned.
inline constexpr uint32_t kFmsPopupWindow = 5004;
int32_t ToggleFmsPopup(PixPoint* point, uint32_t mouse_flags);

// Mouse function of a key without a function (the GNLU's MENU key, the UTIL gauge's face): does
// nothing, not even wake a screen, and returns 0.
int32_t IgnoreGnluKey(PixPoint* point, uint32_t mouse_flags);

// Resets what this file keeps for drawing (the drawn element) to the module's initial state.
void ResetDrawElement();
