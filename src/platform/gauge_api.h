// The simulator's gauge interface as this module sees it: the exported records, gauge headers,
// element records, mouse rectangles, service ids and the panel-service table. These are our own
// definitions; the host (the simulator, or simhost in development) is built against the same file.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define ZV_EXPORT extern "C" __declspec(dllexport)
#define ZV_IMPORT_SYMBOL extern "C" __declspec(dllimport)
#else
#define ZV_EXPORT extern "C" __attribute__((visibility("default")))
#define ZV_IMPORT_SYMBOL extern "C"
#endif

// ---------------------------------------------------------------------------------------------
// Service ids the host passes to a gauge callback.
enum GaugeServiceId : int32_t {
    kServiceQuery = 0,
    kServiceInstall = 1,
    kServiceBeforeInstall = 2,
    kServiceInitialize = 3,
    kServiceBeforeInitialize = 4,
    kServiceUpdate = 5,
    kServiceBeforeUpdate = 6,
    kServiceGenerate = 7,
    kServiceBeforeGenerate = 8,
    kServiceDraw = 9,
    kServiceBeforeDraw = 10,
    kServiceKill = 11,
    kServiceBeforeKill = 12,
    kServicePanelOpen = 13,
    kServiceConnect = 14,     // the panel window connects
    kServiceDisconnect = 15,  // the panel window disconnects
};

constexpr uint32_t kGaugeHeaderVersion = 800;
constexpr uint32_t kLinkVersion = 0x900;
constexpr uint32_t kModuleId = 0x13;
constexpr uint32_t kPanelServicesImportId = 0x0000000F;

// Element image flags.
constexpr uint32_t kImageHidden = 0x40000000u;
constexpr uint32_t kImageDirty = 0x80000000u;  // the host redraws the element's image
constexpr uint32_t kNoBitmap = 0xFFFFFFFFu;    // resource id of elements without a bitmap
// The flags of an image a gauge draws into: a bright image in a DIB section, whose device context
// the host fills in.
constexpr uint32_t kImageDrawnSurface = 0x24u;

// Mouse flags the host passes to mouse functions, and the accepted-event sets of rectangles.
constexpr uint32_t kMouseLeftSingle = 0x20000000u;
constexpr uint32_t kMouseRightSingle = 0x80000000u;
constexpr uint32_t kMouseDownRepeat = 0x00200000u;

// Cursors.
enum MouseCursor : uint32_t {
    kCursorNone = 0,
    kCursorNormal = 1,
    kCursorUpArrow = 2,
    kCursorDownArrow = 3,
    kCursorLeftArrow = 4,
    kCursorHand = 5,
    kCursorCrosshair = 6,
    kCursorGrab = 7,
};

struct GaugeHeader;
struct ElementHeader;

// ---------------------------------------------------------------------------------------------
// Elements.
enum ElementKind : uint32_t {
    kElementStaticImage = 0,
    kElementNeedle = 1,
    kElementString = 2,
    kElementSlider = 3,
    kElementIcon = 4,
    kElementMovingImage = 5,
    kElementSprite = 6,
};

struct PixPoint {
    int32_t x;
    int32_t y;
};

// Value callbacks of needles, sliders, icons, moving images, sprites and strings.
using ElementValueCallback = double (*)(ElementHeader* element);

// The fields every element has. Kind-specific records below extend it; the host tells them apart
// by `kind`.
struct ElementHeader {
    uint32_t kind;
    uint32_t resource_id;  // bitmap resource id, kNoBitmap for strings
    PixPoint position;     // top-left corner within the gauge, gauge pixels
    uint32_t image_flags;
    GaugeHeader* gauge;             // the gauge header the element belongs to
    ElementHeader** next_element;   // null-terminated list of further elements, or null
    ElementValueCallback callback;  // value callback, or null
    // Filled by the host: the element's size in pixels and, for elements with a drawable
    // surface, the device context (Windows HDC; a gfx surface on Linux) to draw into.
    int32_t width;
    int32_t height;
    void* device_context;
};

struct NeedlePoint {
    PixPoint point;  // dial point the needle aims at
    double value;
};

struct NeedleElement {
    ElementHeader header;
    PixPoint pivot;            // image point the needle turns about
    const NeedlePoint* table;  // (dial point, value) pairs, or null for plain degrees
    uint32_t table_size;
    double max_degrees_per_tick;
};

struct SliderElement {
    ElementHeader header;
    double scale_x;
    double scale_y;
    ElementValueCallback callback_y;
};

struct IconElement {
    ElementHeader header;
    uint32_t icon_count;  // images at resource_id, resource_id + 1, ...
    double scale;
    double offset;
};

struct MovingImageElement {
    ElementHeader header;
    double min_value;
    double max_value;
    uint32_t vertical;  // 1: the image moves along y, 0: along x
};

struct SpriteElement {
    ElementHeader header;
    double scale_x;
    double scale_y;
    double scale_angle;
    ElementValueCallback callback_y;
    ElementValueCallback callback_angle;
};

struct StringElement {
    ElementHeader header;
    int32_t box_width;
    int32_t box_height;
    uint32_t char_count;
    uint32_t fg_colour;  // host colours, red in the low byte (0x00BBGGRR)
    uint32_t bg_colour;
    uint32_t highlight_colour;
    const char* font_family;
    int32_t font_size;
    int32_t font_weight;
    uint32_t char_set;
    uint32_t text_flags;
    char* text;  // text buffer of char_count + 1 bytes
};

// ---------------------------------------------------------------------------------------------
// Mouse rectangles: a list of parents, each followed by its children (relative to it) and an
// end-of-parent entry; the list ends with kMouseRectEnd.
enum MouseRectKind : uint32_t {
    kMouseRectEnd = 0,
    kMouseRectParent = 1,
    kMouseRectChild = 2,
    kMouseRectParentEnd = 3,
};

using MouseFunction = int32_t (*)(PixPoint* relative_point, uint32_t mouse_flags);

struct MouseRect {
    uint32_t kind;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint32_t cursor;
    uint32_t accepted_flags;
    MouseFunction mouse_function;
};

// ---------------------------------------------------------------------------------------------
// Gauge headers.
using GaugeQueryRoutine = int32_t (*)();
using GaugeValueRoutine = void (*)(uint32_t value);
using GaugeRoutine = void (*)();
using GaugeCallback = void (*)(GaugeHeader* gauge, int32_t service_id, uint32_t extra_data);

struct GaugeHeader {
    uint32_t version;
    const char* name;
    ElementHeader** elements;  // null-terminated list; its first entry is the head element
    GaugeQueryRoutine query_routine;
    GaugeValueRoutine install_routine;
    GaugeRoutine initialize_routine;
    GaugeRoutine update_routine;
    GaugeValueRoutine generate_routine;
    GaugeRoutine draw_routine;
    GaugeRoutine kill_routine;
    uint32_t size;
    MouseRect* mouse_rects;
    GaugeCallback callback;
    // Filled by the host for each placed instance.
    const char* parameters;  // the gauge's parameter string from the panel configuration
    void* host_data;
    uint32_t user_data;
};

// ---------------------------------------------------------------------------------------------
// The token-variable record that `lookup_var` fills.
struct TokenVar {
    uint32_t id;
    void* var_ptr;
    uint32_t var_type;
    union {
        double d;
        uint32_t u32;
        int32_t i32;
        unsigned char bytes[8];
    } value;
    double old;
};

// Key events.
using KeyEventHandler = void (*)(uint32_t event_id, uint32_t value, void* user_value);

// ---------------------------------------------------------------------------------------------
// The host's panel services, as the host writes them into ImportTable. Every call the module
// makes to the host goes through this table.
struct PanelServices {
    uint32_t version;
    void (*lookup_var)(TokenVar* var);
    int32_t (*execute_calculator_code)(const char* code, double* out_double, int32_t* out_int,
                                       const char** out_text);
    int32_t (*trigger_key_event)(uint32_t event_id, uint32_t value);
    int32_t (*register_named_variable)(const char* name);
    int32_t (*check_named_variable)(const char* name);
    double (*get_named_variable_value)(int32_t id);
    void (*set_named_variable_value)(int32_t id, double value);
    void (*unregister_var_by_name)(const char* name);
    void (*initialize_var_by_name)(TokenVar* var, const char* name);
    void (*register_key_event_handler)(KeyEventHandler handler, void* user_value);
    void (*unregister_key_event_handler)(KeyEventHandler handler, void* user_value);
    int32_t (*panel_window_toggle)(uint32_t window_ident);
    int32_t (*is_panel_window_visible_ident)(uint32_t window_ident);
    int32_t (*element_list_query)(ElementHeader* head);
    void (*element_list_install)(ElementHeader* head, uint32_t value);
    void (*element_list_initialize)(ElementHeader* head);
    void (*element_list_update)(ElementHeader* head);
    void (*element_list_generate)(ElementHeader* head, uint32_t value);
    void (*element_list_draw)(ElementHeader* head);
    void (*element_list_kill)(ElementHeader* head);
};

struct ImportEntry {
    uint32_t id;
    void* pointer;
};

struct ImportTableRecord {
    ImportEntry panel_services_entry;  // id kPanelServicesImportId; the host writes the pointer
    ImportEntry end;                   // {0, null}
};

using ModuleRoutine = void (*)();

constexpr int kGaugeCount = 108;

struct LinkageRecord {
    uint32_t module_id;
    ModuleRoutine module_init;
    ModuleRoutine module_deinit;
    uint32_t flags;
    uint32_t module_priority;
    uint32_t version;
    GaugeHeader* gauges[kGaugeCount + 1];  // null-terminated
};

// Names of the two exported records, as a host looks them up.
constexpr const char* kLinkageSymbol = "Linkage";
constexpr const char* kImportTableSymbol = "ImportTable";
