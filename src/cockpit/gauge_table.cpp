/*
 * Defines the gauge headers and the linkage table through which the host finds them, and forwards
 * the host's calls back to the host's own list routines. The gauge list is expanded twice: once to
 * define a header for each gauge, once to put the headers' addresses into Linkage. The headers
 * share the same seven callbacks, which look up the panel services and pass on the head that
 * StandardRoutineHead finds.
 */
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "systems/sound_scheduler.h"

namespace {
// The sounds' buffers go before the device that made them.
void UnloadModule() {
    ReleaseSoundChannels();
    ModuleDeinit();
}
}  // namespace

// An entry named abc becomes abc_gauge, titled "abc", and needs abc_element_list and
// abc_mouse_rects declared beforehand.
#define ZV_GAUGE_HEADER(name, callback, size) \
    GaugeHeader name##_gauge = {              \
        kGaugeHeaderVersion,                  \
        #name,                                \
        name##_element_list,                  \
        GaugeQuery,                           \
        GaugeInstall,                         \
        GaugeInitialize,                      \
        GaugeUpdate,                          \
        GaugeGenerate,                        \
        GaugeDraw,                            \
        GaugeKill,                            \
        size,                                 \
        name##_mouse_rects,                   \
        callback,                             \
        nullptr,                              \
        nullptr,                              \
        0,                                    \
    };
#define ZV_GAUGE(name, callback, size, owner) ZV_GAUGE_HEADER(name, callback, size)
#define ZV_GAUGE_NO_CALLBACK(name, size, owner) ZV_GAUGE_HEADER(name, nullptr, size)
// A repeated gauge expands to nothing here, since a second header would be a redefinition; the
// pass inside Linkage lists its address again.
#define ZV_GAUGE_REPEAT(name)
#include "frame/gauge_list.inc"
#undef ZV_GAUGE
#undef ZV_GAUGE_NO_CALLBACK
#undef ZV_GAUGE_REPEAT

// Pointers stand in list order and end with a null. The first entry matters beyond its own gauge,
// as StandardRoutineHead reads it.
LinkageRecord Linkage = {
    kModuleId,
    ModuleInit,
    UnloadModule,
    0,
    0,
    kLinkVersion,
    {
#define ZV_GAUGE(name, callback, size, owner) &name##_gauge,
#define ZV_GAUGE_NO_CALLBACK(name, size, owner) &name##_gauge,
#define ZV_GAUGE_REPEAT(name) &name##_gauge,
#include "frame/gauge_list.inc"
#undef ZV_GAUGE
#undef ZV_GAUGE_NO_CALLBACK
#undef ZV_GAUGE_REPEAT
        nullptr,
    },
};

ImportTableRecord ImportTable = {
    {kPanelServicesImportId, nullptr},
    {0, nullptr},
};

// With an empty gauge list, gauges[0] is the closing null, so the result is null rather than a
// read through it.
static ElementHeader* StandardRoutineHead() {
    GaugeHeader* first = Linkage.gauges[0];
    return first && first->elements ? first->elements[0] : nullptr;
}

// Answers 0 when the services or this one routine are absent; the void callbacks below then do
// nothing.
int32_t GaugeQuery() {
    PanelServices* host = panel_services();
    return host && host->element_list_query ? host->element_list_query(StandardRoutineHead()) : 0;
}

void GaugeInstall(uint32_t value) {
    PanelServices* host = panel_services();
    if (host && host->element_list_install)
        host->element_list_install(StandardRoutineHead(), value);
}

void GaugeInitialize() {
    PanelServices* host = panel_services();
    if (host && host->element_list_initialize) host->element_list_initialize(StandardRoutineHead());
}

void GaugeUpdate() {
    PanelServices* host = panel_services();
    if (host && host->element_list_update) host->element_list_update(StandardRoutineHead());
}

void GaugeGenerate(uint32_t value) {
    PanelServices* host = panel_services();
    if (host && host->element_list_generate)
        host->element_list_generate(StandardRoutineHead(), value);
}

void GaugeDraw() {
    PanelServices* host = panel_services();
    if (host && host->element_list_draw) host->element_list_draw(StandardRoutineHead());
}

void GaugeKill() {
    PanelServices* host = panel_services();
    if (host && host->element_list_kill) host->element_list_kill(StandardRoutineHead());
}
