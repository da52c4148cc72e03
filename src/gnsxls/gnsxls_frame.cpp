/*
 * Draws the unit's screen. DrawGnsXls waits for its turn from the display, checks power, looks up
 * the page function for the current page id, runs it and then clears the key latches. Each page
 * function builds a GnsXlsPageFrame, which maps the 495 by 400 design space onto the real display
 * and owns the font and brushes for that single draw. The pages share the small helpers here for
 * highlights, sub-page stepping, weight units, clock, date and blinking.
 */
#include "gnsxls/gnsxls_frame.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "fms/calendar_date.h"
#include "fms/quiet_math.h"
#include "fms/route_state.h"
#include "fms/takeoff_speeds.h"
#include "frame/control_state.h"
#include "frame/data_exchange.h"
#include "frame/flash_counter.h"
#include "frame/fsv.h"
#include "frame/gnsxls_state.h"
#include "frame/settings.h"
#include "gnsxls/gnsxls_screen.h"

// --- The page frame ---------------------------------------------------------------------------

GnsXlsPageFrame::GnsXlsPageFrame(const GaugeDisplay& display, gfx::Graphics* graphics)
    : graphics_(graphics) {
    // The scale is applied on top of the current transform, so it is reset first; otherwise a
    // second frame on the same graphics would scale twice.
    gfx::ResetWorldTransform(graphics_);
    // The two axes scale independently: a display of 990 by 400 gives sx 2 and sy 1. The casts
    // keep the division from being done in whole numbers.
    const float sx = static_cast<float>(display.width) / static_cast<float>(kGnsXlsDesignWidth);
    const float sy = static_cast<float>(display.height) / static_cast<float>(kGnsXlsDesignHeight);
    gfx::ScaleWorldTransform(graphics_, sx, sy);
    // A failure here leaves font_ null as well, which is what Text tests before it draws.
    if (gfx::CreateFontFamilyFromName(kGnsXlsFontFamily, &family_) != gfx::kOk) {
        family_ = nullptr;
        return;
    }
    if (gfx::CreateFont(family_, kGnsXlsFontSize, gfx::kFontStyleBold, gfx::kUnitPixel, &font_) !=
        gfx::kOk) {
        font_ = nullptr;
    }
}

// The font goes before the family it was made from. Only the first brush_count_ slots hold
// brushes, so only those are deleted.
GnsXlsPageFrame::~GnsXlsPageFrame() {
    if (font_) gfx::DeleteFont(font_);
    if (family_) gfx::DeleteFontFamily(family_);
    for (int i = 0; i < brush_count_; ++i) gfx::DeleteBrush(brushes_[i]);
}

// Returns the cached brush of a colour or makes one. The frame keeps ownership, so callers must
// not delete it. Null comes back when eight other colours are already held or creation fails; a
// failure is not stored, so the next call tries again.
gfx::Brush* GnsXlsPageFrame::BrushOf(gfx::Argb colour) {
    for (int i = 0; i < brush_count_; ++i) {
        if (brush_colours_[i] == colour) return brushes_[i];
    }
    gfx::Brush* brush = nullptr;
    // The full-cache test comes first, so that no brush is created without a slot that would later
    // free it.
    if (brush_count_ == kMaxBrushes || gfx::CreateSolidFill(colour, &brush) != gfx::kOk) {
        return nullptr;
    }
    brush_colours_[brush_count_] = colour;
    brushes_[brush_count_++] = brush;
    return brush;
}

void GnsXlsPageFrame::Text(int32_t x, int32_t y, gfx::Argb colour, const char* format, ...) {
    if (!font_) return;
    char line[kGnsXlsLineLength + 1];
    va_list args;
    va_start(args, format);
    // Formatting is bounded by the buffer: a longer text is cut to 39 characters and still
    // terminated.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    char16_t wide[kGnsXlsLineLength + 1];
    const int32_t length = gfx::AnsiToWide(line, wide, kGnsXlsLineLength + 1);
    if (length <= 0) return;
    gfx::Brush* brush = BrushOf(colour);
    if (!brush) return;
    // Only the corner matters here; the zero width and height give the text no box to wrap in.
    const gfx::RectF at{static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f};
    gfx::DrawString(graphics_, wide, length, font_, at, nullptr, brush);
}

// Makes its own brush because it gets only the graphics, not the frame. The coordinates are design
// points, so a GnsXlsPageFrame must already have set the scale, and the box must be filled before
// its text or it would cover it.
void DrawGnsXlsFieldHighlight(int32_t x, int32_t y, gfx::Graphics* graphics, int32_t n) {
    gfx::Brush* brush = nullptr;
    if (gfx::CreateSolidFill(kGnsXlsYellow, &brush) != gfx::kOk) return;
    // Four cells from x = 100 reach to 100 + 21 * 4 = 184.
    const int32_t right = x + kGnsXlsCellWidth * n;
    const gfx::Point box[5] = {
        {x, y}, {right, y}, {right, y + kGnsXlsCellHeight}, {x, y + kGnsXlsCellHeight}, {x, y}};
    gfx::FillPolygonI(graphics, brush, box, 5);
    gfx::DeleteBrush(brush);
}

void DrawGnsXlsEntryHighlight(int32_t x, int32_t y, gfx::Graphics* graphics, int32_t n) {
    // A field of 4 cells with 7 characters in the scratchpad gets a box of 7 cells; with 2
    // characters it keeps its 4.
    const auto length = static_cast<int32_t>(gnsxls_scratchpad.view().size());
    DrawGnsXlsFieldHighlight(x, y, graphics, length > n ? length : n);
}

// PRV wins if both latches are set. On 3 sub-pages PRV goes from 1 to 3 and NXT from 3 to 1. A
// count below 1 leaves subpage untouched.
bool PageGnsXlsSubpage(int32_t& subpage, int32_t count) {
    if (count < 1) return false;
    if (gnsxls_prev_key == 1) {
        subpage = subpage <= 1 ? count : subpage - 1;
        return true;
    }
    if (gnsxls_next_key == 1) {
        subpage = subpage >= count ? 1 : subpage + 1;
        return true;
    }
    return false;
}

// Unlike PageGnsXlsSubpage this reads no latch; the caller has already decided to step. With a
// count of 0 the result is 1.
void StepGnsXlsSubpage(int32_t& subpage, int32_t count) {
    subpage = subpage + 1 > count ? 1 : subpage + 1;
}

// The match is exact: a setting other than "KGS" counts as pounds.
bool GnsXlsWeightInKgs() { return std::strcmp(WeightUnit, "KGS") == 0; }
double GnsXlsShownWeight(double pounds) { return GnsXlsWeightInKgs() ? pounds * kLbToKg : pounds; }
// Inverse of GnsXlsShownWeight: the result is in pounds whichever unit is set, so it can be stored
// as it is.
double GnsXlsTypedWeight(double shown) { return GnsXlsWeightInKgs() ? shown * kKgToLb : shown; }

RouteClock GnsXlsUtcClock() {
    RouteClock clock;
    // Truncated, not rounded, so minute 59.9 stays 59 and never shows as 60.
    TruncateToInt32(fsv.zulu_hour(), clock.hour);
    TruncateToInt32(fsv.zulu_minute(), clock.minute);
    return clock;
}

void GnsXlsDateText(char (&out)[16]) {
    // This fills date_day and date_month, so it has to run before they are printed.
    ComputeCalendarDate(TruncateToInt(fsv.zulu_day()));
    // The year is shown less 2000, padded to two digits: 2009 prints as "09".
    std::snprintf(out, sizeof out, "%02d %s %02.0f", date_day, date_month.c_str(),
                  fsv.zulu_year() - 2000.0);
}

bool GnsXlsBlinkOn() {
    // Uneven on purpose of the ranges: lit for five phases, dark for 5 to 8, lit for four, then
    // dark from 13 on.
    return (global_flash_ctr >= 0 && global_flash_ctr <= 4) ||
           (global_flash_ctr >= 9 && global_flash_ctr <= 12);
}

// --- The draw entry ---------------------------------------------------------------------------

GnsXlsPageFunction GnsXlsPageFunctionOf(int32_t page) {
    switch (page) {
        case kGnsXlsSelfTestPage:
            return DrawGnsXlsSelfTestPage;
        case kGnsXlsInitializationPage:
            return DrawGnsXlsInitializationPage;
        case kGnsXlsAfisPage:
            return DrawGnsXlsAfisPage;
        case kGnsXlsFplPage:
            return DrawGnsXlsFlightPlanPage;
        case kGnsXlsDirectPage:
            return DrawGnsXlsDirectPage;
        case kGnsXlsDatabaseWptPage:
            return DrawGnsXlsDatabaseWptPage;
        case kGnsXlsPilotWptPage:
            return DrawGnsXlsPilotWptPage;
        case kGnsXlsOffsetWptPage:
            return DrawGnsXlsOffsetWptPage;
        case kGnsXlsSaveFplPage:
            return DrawGnsXlsSaveFplPage;
        case kGnsXlsAirwayPage:
            return DrawGnsXlsAirwayPage;
        case kGnsXlsTunePage:
            return DrawGnsXlsTunePage;
        case kGnsXlsHeadingVectorPage:
            return DrawGnsXlsHeadingVectorPage;
        case kGnsXlsDeparturePage:
            return DrawGnsXlsDeparturePage;
        case kGnsXlsArrivalPage:
            return DrawGnsXlsArrivalPage;
        case kGnsXlsApproachPage:
            return DrawGnsXlsApproachPage;
        case kGnsXlsVnavPage:
            return DrawGnsXlsVnavPage;
        case kGnsXlsVnavDataPage:
            return DrawGnsXlsVnavDataPage;
        case kGnsXlsNavigationPage:
            return DrawGnsXlsNavigationPage;
        case kGnsXlsPlanPage:
            return DrawGnsXlsPlanPage;
        default:
            // The other pages come with their own code; until then their ids draw nothing.
            return nullptr;
    }
}

void DrawGnsXls(GaugeDisplay& display, void* device_context, int32_t width, int32_t height) {
    // When the display declines the draw, the key latches are left alone too, so a key pressed
    // meanwhile still reaches the next draw.
    if (!display.BeginDraw(device_context, width, height, FmsRefreshRate)) return;
    gfx::Graphics* graphics = gfx::CreateFromHdc(device_context);
    if (graphics) {
        gfx::SetSmoothingMode(graphics, gfx::kSmoothingModeHighQuality);
        // Cleared before the power check, so an unpowered unit or a page id without a function
        // shows an empty screen and not the last picture.
        gfx::GraphicsClear(graphics, 0);
        GnsXlsPageFunction page = nullptr;
        // The unit's screen runs on the essential AC bus (or the FmsAlwaysOn setting, as the
        // GNLU's); until the start-up has worked out the buses nothing says it lacks power.
        const bool powered = ESS_AC != 0 || FmsAlwaysOn != 0 || startup_done == 0;
        if (!powered) {
            page = nullptr;
        } else if (gnsxls_power_state == kGnsXlsOn) {
            // Only a unit that is on may show an arbitrary page; in the other power states just
            // the self-test page can draw.
            page = GnsXlsPageFunctionOf(gnsxls_page);
        } else if (gnsxls_page == kGnsXlsSelfTestPage) {
            page = DrawGnsXlsSelfTestPage;
        }
        if (page) {
            // Runs before the page function, so the page reads choices that are already up to
            // date.
            KeepActiveChoicesCurrent();
            page(display, graphics);
        }
    }
    // Pages act on the key latches while they draw, so the latches are cleared after the page.
    // This also happens when no page was drawn, so a key pressed on a dark screen does not act
    // later.
    ClearGnsXlsKeyLatches();
    if (graphics) gfx::DeleteGraphics(graphics);
}

// --- Page 0: self test and turning off --------------------------------------------------------

namespace {
struct PlacedText {
    int32_t x, y;
    const char* text;
};
// Our own splash under "SELF TEST".
constexpr PlacedText kSplash[] = {{187, 80, "GNS-XLS"},
                                  {163, 160, "FLIGHT MGMT"},
                                  {85, 200, "NAVIGATION SYSTEM"},
                                  {120, 280, "TESTING UNITS"},
                                  {60, 320, "STAND BY FOR INIT"}};
// The rows at 40 to 120 and 240 to 320 leave y 160 and 200 free for the two caution lines.
constexpr PlacedText kOffFrame[] = {{155, 40, "OFF"},  {295, 40, "OFF"},     {175, 80, "OFF"},
                                    {260, 80, "OFF"},  {190, 120, "OFFOFF"}, {190, 240, "OFFOFF"},
                                    {175, 280, "OFF"}, {260, 280, "OFF"},    {155, 320, "OFF"},
                                    {295, 320, "OFF"}};
}  // namespace

void DrawGnsXlsSelfTestPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    const bool blink_on = GnsXlsBlinkOn();
    if (gnsxls_test_phase == kGnsXlsPhaseSelfTest) {
        // Only the heading blinks; the splash below it stays steady.
        if (blink_on) frame.Text(165, 0, kGnsXlsYellow, "SELF TEST");
        for (const PlacedText& line : kSplash) {
            // The text goes through "%s" so that a percent sign in it would not be read as a
            // format.
            frame.Text(line.x, line.y, kGnsXlsGreen, "%s", line.text);
        }
    } else if (gnsxls_test_phase == kGnsXlsPhaseTurningOff &&
               (gnsxls_power_state == kGnsXlsOn || gnsxls_power_state == kGnsXlsSelfTest)) {
        // The caution stays steady while the red OFF texts blink around it. In other power states
        // this phase draws nothing, and the cleared screen remains.
        frame.Text(135, 160, kGnsXlsYellow, "USE CAUTION");
        frame.Text(100, 200, kGnsXlsYellow, "SYSTEM TURNING.");
        if (blink_on) {
            for (const PlacedText& off : kOffFrame) {
                frame.Text(off.x, off.y, kGnsXlsRed, "%s", off.text);
            }
        }
    }
}

// --- Page 50: AFIS ----------------------------------------------------------------------------

void DrawGnsXlsAfisPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    // A fixed page: it reads no keys and keeps no state.
    GnsXlsPageFrame frame(display, graphics);
    frame.Text(195, 120, kGnsXlsGreen, "AFIS");
    frame.Text(140, 200, kGnsXlsGreen, "NOT INSTALLED");
}
