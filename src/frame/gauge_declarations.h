// The declarations every gauge's owner and the cockpit share: the gauge headers, callbacks,
// element lists and mouse rectangles, the module's exported records and the standard gauge
// routines. The cockpit's gauge table (cockpit/gauge_table.cpp) defines the headers, the records
// and the routines; each gauge's owner (frame/gauge_list.inc names it) defines its callback,
// element list and mouse rectangles.
#pragma once

#include "platform/gauge_api.h"

// Every gauge's header, element list and mouse rectangles, named after the gauge.
#define ZV_GAUGE_DECLARE(name)                   \
    extern GaugeHeader name##_gauge;             \
    extern ElementHeader* name##_element_list[]; \
    extern MouseRect name##_mouse_rects[];
#define ZV_GAUGE(name, callback, size, owner) ZV_GAUGE_DECLARE(name)
#define ZV_GAUGE_NO_CALLBACK(name, size, owner) ZV_GAUGE_DECLARE(name)
#define ZV_GAUGE_REPEAT(name)
#include "frame/gauge_list.inc"
#undef ZV_GAUGE
#undef ZV_GAUGE_NO_CALLBACK
#undef ZV_GAUGE_REPEAT
#undef ZV_GAUGE_DECLARE

// The gauge callbacks, each defined by the subsystem that owns the gauge. Callbacks shared by
// several gauges are declared once.
void ServerGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t extra_data);
#define ZV_GAUGE(name, callback, size, owner) \
    void callback(GaugeHeader* gauge, int32_t service_id, uint32_t extra_data);
#define ZV_GAUGE_NO_CALLBACK(name, size, owner)
#define ZV_GAUGE_REPEAT(name)
#include "frame/gauge_list.inc"
#undef ZV_GAUGE
#undef ZV_GAUGE_NO_CALLBACK
#undef ZV_GAUGE_REPEAT

// A gauge that shows nothing and takes no clicks: one static-image element without a bitmap
// (resource id 0) and one empty parent mouse rectangle. The driver gauge is one; a gauge whose
// own elements are not laid out yet is another.
// A gauge whose clicks are laid out but whose images are not yet: the element half alone.
#define ZV_EMPTY_GAUGE_IMAGE(name)                                                          \
    static ElementHeader name##_element0 = {                                                \
        kElementStaticImage, 0, {0, 0}, 0, &name##_gauge, nullptr, nullptr, 0, 0, nullptr}; \
    ElementHeader* name##_element_list[] = {&name##_element0, nullptr};
#define ZV_EMPTY_GAUGE_ELEMENTS(name)                            \
    ZV_EMPTY_GAUGE_IMAGE(name)                                   \
    MouseRect name##_mouse_rects[] = {                           \
        {kMouseRectParent, 0, 0, 0, 0, kCursorNone, 0, nullptr}, \
        {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},    \
    };

// Exported records.
ZV_EXPORT ImportTableRecord ImportTable;
ZV_EXPORT LinkageRecord Linkage;

// The seven standard gauge routines shared by every header.
int32_t GaugeQuery();
void GaugeInstall(uint32_t value);
void GaugeInitialize();
void GaugeUpdate();
void GaugeGenerate(uint32_t value);
void GaugeDraw();
void GaugeKill();
