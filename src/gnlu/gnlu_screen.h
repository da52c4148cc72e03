// The GNLU screen: its draw entry with the refresh and power gates and the page dispatcher, and
// the conventions every page draws by. A page draws in a design space of 398 x 302 units (x
// right, y down) that the draw entry scales to the element; fonts are the display font
// (`gnlu_font_family`) at 22 px (titles, data, prompts, the bottom line), 13 px (labels,
// sub-page counters) and 18 px, all bold; "Courier New" 22 px bold draws the dash placeholders.
// A text's top-left corner is at its (x, y); a right-aligned text ends at x. A family that is
// not installed leaves its texts undrawn and the page goes on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx.h"

inline constexpr float kGnluDesignWidth = 398.0f;
inline constexpr float kGnluDesignHeight = 302.0f;

inline constexpr gfx::Argb kGnluTextColour = 0xFFDEE6E9u;
inline constexpr gfx::Argb kGnluGreen = 0xFF00FA00u;
inline constexpr gfx::Argb kGnluMagenta = 0xFFFF13D5u;
inline constexpr gfx::Argb kGnluBlack = 0xFF000000u;

// The degree sign of the ANSI code page, as a text to format into others.
inline constexpr char kGnluDegree[] = "\xB0";

// The bottom line: the message line when there is one, else the scratchpad, at (0, 280), cut to
// the scratchpad's length so that it stays on the screen.
inline constexpr float kGnluBottomLineY = 280.0f;
inline constexpr size_t kGnluBottomLineChars = 24;
// The flight number's field, from x 290 to the screen's edge, holds seven large characters (the
// PROGRESS title, before its page counter, six on the first page).
inline constexpr size_t kGnluFlightNumberChars = 7;
// The large texts of a page's lowest row stand no lower than this: at 263 their ink ends 1.6
// pixels above the bottom line's capitals, and a long message or scratchpad ("PANEL STATE LOADED
// OK" under RTE LEGS' "RTE DATA>") reads as one with the row. A unit higher leaves a clear pixel.
inline constexpr float kGnluLowestLargeRowY = 262.0f;

enum class GnluFont {
    kLarge,   // display font, 22 px
    kSmall,   // display font, 13 px
    kMedium,  // display font, 18 px
    kDash,    // "Courier New", 22 px
    kArial,   // "Arial", 22 px
};

// The drawing objects of one page draw: made when first used and deleted when the page returns.
class GnluScreen {
public:
    // Sets the world transform to the design space of the size kept in `gnlu_display`, unless
    // `keep_transform` (the page draws in the transform it is given).
    explicit GnluScreen(gfx::Graphics* graphics, bool keep_transform = false);
    ~GnluScreen();
    GnluScreen(const GnluScreen&) = delete;
    GnluScreen& operator=(const GnluScreen&) = delete;

    // Single-byte (ANSI) text at (x, y).
    void Text(float x, float y, GnluFont font, const char* text,
              gfx::Argb colour = kGnluTextColour);
    // Formatted printf-style first.
    void Textf(float x, float y, GnluFont font, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // A text that ends at x (laid out right to left).
    void RightText(float x, float y, GnluFont font, const char* text,
                   gfx::Argb colour = kGnluTextColour);
    // A text that ends at the right edge of the box (x, y, width, height), on its bottom line.
    void BoxRightText(float x, float y, float width, float height, GnluFont font, const char* text,
                      gfx::Argb colour = kGnluTextColour);
    // A 2-unit frame around an entry field.
    void Box(int32_t x, int32_t y, int32_t width, int32_t height,
             gfx::Argb colour = kGnluTextColour);
    // A 2-unit line.
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gfx::Argb colour = kGnluTextColour);
    void BottomLine();

    gfx::Graphics* graphics() const { return graphics_; }

private:
    static constexpr int kFontCount = 5;
    static constexpr int kBrushCount = 4;

    gfx::Graphics* graphics_;
    gfx::FontFamily* display_family_ = nullptr;
    gfx::FontFamily* courier_family_ = nullptr;
    gfx::FontFamily* arial_family_ = nullptr;
    bool display_family_tried_ = false;
    bool courier_family_tried_ = false;
    bool arial_family_tried_ = false;
    gfx::Font* fonts_[kFontCount] = {};
    bool font_tried_[kFontCount] = {};
    gfx::Argb brush_colours_[kBrushCount] = {};
    gfx::Brush* brushes_[kBrushCount] = {};
    gfx::StringFormat* right_to_left_ = nullptr;
    gfx::StringFormat* right_in_box_ = nullptr;

    gfx::Font* FontOf(GnluFont font);
    gfx::Brush* BrushOf(gfx::Argb colour);
    void Draw(float x, float y, GnluFont font, const char* text, gfx::Argb colour,
              gfx::StringFormat* format);
    void DrawIn(const gfx::RectF& layout, GnluFont font, const char* text, gfx::Argb colour,
                gfx::StringFormat* format);
};

// One frame of the GNLU screen into a device context of width x height pixels: the page of
// `gnlu_page` while powered (`ESS_AC`, or the setting `FmsAlwaysOn`) and `draw_mode` is not 0,
// then the key latches are cleared; a black screen otherwise, the latches kept. A phase the
// refresh gate skips (setting `FmsRefreshRate`) draws nothing and keeps everything.
void DrawGnlu(void* device_context, int32_t width, int32_t height, int32_t draw_mode);

// The pages of this unit (one per page id of gnlu_pages.h, as they are built).
void DrawGnluStoredFlightPlansPage(gfx::Graphics* g);
void DrawGnluInitRefIndexPage(gfx::Graphics* g);
void DrawGnluIdentPage(gfx::Graphics* g);
void DrawGnluPosInitPage(gfx::Graphics* g);
void DrawGnluTakeoffRefPage(gfx::Graphics* g);
void DrawGnluStoredPanelsPage(gfx::Graphics* g);
void DrawGnluRoutePage(gfx::Graphics* g);
void DrawGnluRteLegsPage(gfx::Graphics* g);
void DrawGnluSelectWptPage(gfx::Graphics* g);
void DrawGnluRefNavDataPage(gfx::Graphics* g);
void DrawGnluRteHoldPage(gfx::Graphics* g);
void DrawGnluApproachRefPage(gfx::Graphics* g);
void DrawGnluPerfInitPage(gfx::Graphics* g);
void DrawGnluVnavPage(gfx::Graphics* g);
void DrawGnluVnavClimbPage(gfx::Graphics* g);
void DrawGnluVnavCruisePage(gfx::Graphics* g);
void DrawGnluVnavDescentPage(gfx::Graphics* g);
void DrawGnluProgressPage(gfx::Graphics* g);
void DrawGnluNavRadioPage(gfx::Graphics* g);
void DrawGnluFixInfoPage(gfx::Graphics* g);
void DrawGnluDepArrIndexPage(gfx::Graphics* g);
void DrawGnluDeparturesPage(gfx::Graphics* g);
void DrawGnluArrivalsPage(gfx::Graphics* g);
