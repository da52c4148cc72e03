// The GNS-XLS page frame: the draw entry and its page table, and what every page draws with
// (the 495 x 400 design space, the one font, the palette, the field highlight, paging).
#pragma once

#include <cstdint>

#include "fms/route_time_format.h"
#include "frame/display_support.h"
#include "platform/gfx.h"

// The palette.
inline constexpr gfx::Argb kGnsXlsWhite = 0xFFDEE6E9;
inline constexpr gfx::Argb kGnsXlsGreen = 0xFF00FA00;
inline constexpr gfx::Argb kGnsXlsYellow = 0xFFFFFF00;
inline constexpr gfx::Argb kGnsXlsBlack = 0xFF000000;
inline constexpr gfx::Argb kGnsXlsMagenta = 0xFFFF13D5;
inline constexpr gfx::Argb kGnsXlsCyan = 0xFF02A7EB;
inline constexpr gfx::Argb kGnsXlsRed = 0xFFFA0000;

inline constexpr int32_t kGnsXlsDesignWidth = 495;
inline constexpr int32_t kGnsXlsDesignHeight = 400;
inline constexpr int32_t kGnsXlsCellWidth = 21;
inline constexpr int32_t kGnsXlsCellHeight = 35;
inline constexpr int32_t kGnsXlsLineLength = 39;  // characters a text line holds
inline constexpr const char16_t* kGnsXlsFontFamily = u"Glass Gauge";
inline constexpr float kGnsXlsFontSize = 33.0f;

// The GNS-XLS display object.
inline GaugeDisplay& GnsXlsDisplay() { return gnsxls_display; }

// One page draw: scales the world transform to the design space and makes the font on
// construction; makes each colour's brush when first used; deletes them all on destruction.
// When the font family is not installed, texts stay undrawn and everything else draws.
class GnsXlsPageFrame {
public:
    GnsXlsPageFrame(const GaugeDisplay& display, gfx::Graphics* graphics);
    ~GnsXlsPageFrame();
    GnsXlsPageFrame(const GnsXlsPageFrame&) = delete;
    GnsXlsPageFrame& operator=(const GnsXlsPageFrame&) = delete;

    // A text with its top-left corner at design point (x, y), printf-style, at most 39
    // characters.
    void Text(int32_t x, int32_t y, gfx::Argb colour, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    gfx::Brush* BrushOf(gfx::Argb colour);
    gfx::Graphics* graphics() const { return graphics_; }

private:
    static constexpr int kMaxBrushes = 8;
    gfx::Graphics* graphics_;
    gfx::FontFamily* family_ = nullptr;
    gfx::Font* font_ = nullptr;
    gfx::Argb brush_colours_[kMaxBrushes] = {};
    gfx::Brush* brushes_[kMaxBrushes] = {};
    int brush_count_ = 0;
};

// The yellow box behind an armed field: n character cells from design point (x, y), 35 high.
void DrawGnsXlsFieldHighlight(int32_t x, int32_t y, gfx::Graphics* graphics, int32_t n);
// The box of a field that shows the scratchpad: n cells, or as many as the scratchpad holds when
// a refusal there is longer than the field.
void DrawGnsXlsEntryHighlight(int32_t x, int32_t y, gfx::Graphics* graphics, int32_t n);
// PRV and NXT on a page of `count` sub-pages: steps `subpage` down or up with wrap-around;
// true when it moved.
bool PageGnsXlsSubpage(int32_t& subpage, int32_t count);
// The function-key form of the same wrap-around: one step up, from `count` back to 1.
void StepGnsXlsSubpage(int32_t& subpage, int32_t count);

// The draw entry: gate, clear, page dispatch, latch reset.
void DrawGnsXls(GaugeDisplay& display, void* device_context, int32_t width, int32_t height);

// Page functions.
using GnsXlsPageFunction = void (*)(GaugeDisplay& display, gfx::Graphics* graphics);
// The page function of a page id; null for an id without a page (nothing is drawn).
GnsXlsPageFunction GnsXlsPageFunctionOf(int32_t page);
void DrawGnsXlsSelfTestPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsAfisPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsInitializationPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsFlightPlanPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsDirectPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsDatabaseWptPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsPilotWptPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsOffsetWptPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsSaveFplPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsAirwayPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsTunePage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsHeadingVectorPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsDeparturePage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsArrivalPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsApproachPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsVnavPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsVnavDataPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsNavigationPage(GaugeDisplay& display, gfx::Graphics* graphics);
void DrawGnsXlsPlanPage(GaugeDisplay& display, gfx::Graphics* graphics);

// A position in the ten-character layout "       .  " in degrees and decimal minutes to two
// places: "N 51 08.88", "W 00 11.42", "W111 54.60" (north and east positive).
void GnsXlsPositionLines(double lat, double lon, char (&lat_line)[11], char (&lon_line)[11]);

// Weights are held in pounds; with the setting WeightUnit "KGS" the pages show kilograms and
// take typed weights as kilograms.
bool GnsXlsWeightInKgs();
double GnsXlsShownWeight(double pounds);
double GnsXlsTypedWeight(double shown);

// The host's UTC hour and minute, for arrival times.
RouteClock GnsXlsUtcClock();
// The UTC date as the pages show it, "09 FEB 12".
void GnsXlsDateText(char (&out)[16]);

// The blink rule of the self-test page: on for phases 0..4 and 9..12 of global_flash_ctr.
bool GnsXlsBlinkOn();
