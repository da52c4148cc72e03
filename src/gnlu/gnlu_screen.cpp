/*
 * Draws one frame of the screen: the entry function at the end gates the frame, scales and clears
 * the surface, picks a page by id and lets it handle the pending line key while it draws. The
 * class gives pages their text, line and box calls, all of which end in gfx calls on one shared
 * graphics object. Fonts, brushes and text formats are created on first use and cached in the
 * object, so they last as long as it does. Text failures are recorded in the graphics object's
 * last status rather than returned to the page.
 */
#include "gnlu/gnlu_screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "fms/route_state.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"

namespace {

// Indexed by the numeric value of GnluFont, so the order must match the enum: kSmall is 1 and
// gives 13, kMedium is 2 and gives 18.
constexpr float kFontSizes[] = {22.0f, 13.0f, 18.0f, 22.0f, 22.0f};
constexpr int32_t kTextCapacity = 160;

// Both references are members of the screen object. The flag is separate from the pointer because
// a null family after a try means failure, which must not trigger a fresh lookup for each text.
gfx::FontFamily* FamilyOnce(const char16_t* name, gfx::FontFamily*& family, bool& tried) {
    if (!tried) {
        tried = true;
        gfx::CreateFontFamilyFromName(name, &family);
    }
    return family;
}

}  // namespace

GnluScreen::GnluScreen(gfx::Graphics* graphics, bool keep_transform) : graphics_(graphics) {
    if (keep_transform || gnlu_display.width <= 0 || gnlu_display.height <= 0) return;
    // The scale multiplies whatever transform is in place, so it is reset first; otherwise the
    // scale set by the draw entry would count twice. A 796 x 604 display gives a factor of 2 on
    // both axes.
    gfx::ResetWorldTransform(graphics_);
    gfx::ScaleWorldTransform(graphics_, static_cast<float>(gnlu_display.width) / kGnluDesignWidth,
                             static_cast<float>(gnlu_display.height) / kGnluDesignHeight);
}

GnluScreen::~GnluScreen() {
    for (gfx::Font* font : fonts_) {
        if (font) gfx::DeleteFont(font);
    }
    for (gfx::Brush* brush : brushes_) {
        if (brush) gfx::DeleteBrush(brush);
    }
    for (gfx::FontFamily* family : {display_family_, courier_family_, arial_family_}) {
        if (family) gfx::DeleteFontFamily(family);
    }
    if (right_to_left_) gfx::DeleteStringFormat(right_to_left_);
    if (right_in_box_) gfx::DeleteStringFormat(right_in_box_);
}

gfx::Font* GnluScreen::FontOf(GnluFont font) {
    const int index = static_cast<int>(font);
    if (font_tried_[index]) return fonts_[index];
    // Set before creation, so a font that fails stays null and later calls return at once instead
    // of trying again.
    font_tried_[index] = true;
    gfx::FontFamily* family = nullptr;
    switch (font) {
        case GnluFont::kDash:
            family = FamilyOnce(u"Courier New", courier_family_, courier_family_tried_);
            break;
        case GnluFont::kArial:
            family = FamilyOnce(u"Arial", arial_family_, arial_family_tried_);
            break;
        default:
            family = FamilyOnce(gnlu_font_family, display_family_, display_family_tried_);
            break;
    }
    // Without a family the font fails too; its status is kept and its texts are not drawn.
    gfx::CreateFont(family, kFontSizes[index], gfx::kFontStyleBold, gfx::kUnitPixel,
                    &fonts_[index]);
    if (!family && graphics_) graphics_->last_status = gfx::kFontFamilyNotFound;
    return fonts_[index];
}

// Slots fill from the front and are not emptied between calls, so the first empty slot proves the
// colour is not cached further on. The returned brush stays owned by the cache, and one from the
// last slot is valid only until another new colour displaces it.
gfx::Brush* GnluScreen::BrushOf(gfx::Argb colour) {
    for (int i = 0; i < kBrushCount; ++i) {
        if (brushes_[i] && brush_colours_[i] == colour) return brushes_[i];
        if (!brushes_[i]) {
            brush_colours_[i] = colour;
            gfx::CreateSolidFill(colour, &brushes_[i]);
            return brushes_[i];
        }
    }
    // More colours than a page uses: the last slot is remade.
    gfx::DeleteBrush(brushes_[kBrushCount - 1]);
    // Cleared before the new brush is made, so that a failed creation does not leave the
    // destructor a pointer to the deleted one.
    brushes_[kBrushCount - 1] = nullptr;
    brush_colours_[kBrushCount - 1] = colour;
    gfx::CreateSolidFill(colour, &brushes_[kBrushCount - 1]);
    return brushes_[kBrushCount - 1];
}

void GnluScreen::Draw(float x, float y, GnluFont font, const char* text, gfx::Argb colour,
                      gfx::StringFormat* format) {
    // Zero width and height make the layout an anchor point instead of a box; the format decides
    // whether the text starts or ends there.
    DrawIn(gfx::RectF{x, y, 0.0f, 0.0f}, font, text, colour, format);
}

void GnluScreen::DrawIn(const gfx::RectF& layout, GnluFont font, const char* text, gfx::Argb colour,
                        gfx::StringFormat* format) {
    gfx::Font* f = FontOf(font);
    if (!f || !text || !text[0]) return;
    char16_t wide[kTextCapacity];
    const int32_t length = gfx::AnsiToWide(text, wide, kTextCapacity);
    const gfx::Status status =
        gfx::DrawString(graphics_, wide, length, f, layout, format, BrushOf(colour));
    // Written only on failure, so a later text that succeeds does not wipe out an earlier error.
    if (status != gfx::kOk && graphics_) graphics_->last_status = status;
}

void GnluScreen::Text(float x, float y, GnluFont font, const char* text, gfx::Argb colour) {
    Draw(x, y, font, text, colour, nullptr);
}

void GnluScreen::Textf(float x, float y, GnluFont font, const char* format, ...) {
    char text[kTextCapacity];
    va_list args;
    va_start(args, format);
    // Output is cut to 159 characters plus the terminator, which also fits the wide buffer used
    // when drawing.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Draw(x, y, font, text, kGnluTextColour, nullptr);
}

void GnluScreen::RightText(float x, float y, GnluFont font, const char* text, gfx::Argb colour) {
    if (!right_to_left_) {
        gfx::CreateStringFormat(gfx::kStringFormatFlagsDirectionRightToLeft, &right_to_left_);
    }
    Draw(x, y, font, text, colour, right_to_left_);
}

void GnluScreen::BoxRightText(float x, float y, float width, float height, GnluFont font,
                              const char* text, gfx::Argb colour) {
    // Kept apart from the format of RightText, because the far line alignment set here would move
    // that function's texts vertically.
    if (!right_in_box_) {
        gfx::CreateStringFormat(gfx::kStringFormatFlagsDirectionRightToLeft, &right_in_box_);
        gfx::SetStringFormatLineAlign(right_in_box_, gfx::kStringAlignmentFar);
    }
    DrawIn(gfx::RectF{x, y, width, height}, font, text, colour, right_in_box_);
}

void GnluScreen::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, gfx::Argb colour) {
    gfx::Pen* pen = nullptr;
    if (gfx::CreatePen1(colour, 2.0f, &pen) != gfx::kOk) return;
    gfx::DrawLineI(graphics_, pen, x1, y1, x2, y2);
    gfx::DeletePen(pen);
}

void GnluScreen::Box(int32_t x, int32_t y, int32_t width, int32_t height, gfx::Argb colour) {
    gfx::Pen* pen = nullptr;
    if (gfx::CreatePen1(colour, 2.0f, &pen) != gfx::kOk) return;
    gfx::DrawRectangleI(graphics_, pen, x, y, width, height);
    gfx::DeletePen(pen);
}

void GnluScreen::BottomLine() {
    const auto& shown =
        gnlu_scratchpad_msg.empty() ? gnlu_scratchpad.view() : gnlu_scratchpad_msg.view();
    char line[kGnluBottomLineChars + 1];
    // The copy adds no terminator, hence the extra byte in the buffer. A 30-character message
    // gives n = 24 and the terminator goes in line[24]; with both sources empty n is 0 and nothing
    // is drawn.
    const size_t n = shown.copy(line, kGnluBottomLineChars);
    line[n] = '\0';
    Text(0.0f, kGnluBottomLineY, GnluFont::kLarge, line);
}

namespace {

using GnluPageFunction = void (*)(gfx::Graphics*);

// The page function of a page id; null for ids without a page, and for pages this unit does not
// draw yet.
GnluPageFunction PageFunction(int32_t page) {
    // The climb, cruise and descent draws declared in the header have no id here; the VNAV id
    // leads only to DrawGnluVnavPage.
    switch (page) {
        case kGnluStoredFlightPlansPage:
            return DrawGnluStoredFlightPlansPage;
        case kGnluInitRefIndexPage:
            return DrawGnluInitRefIndexPage;
        case kGnluIdentPage:
            return DrawGnluIdentPage;
        case kGnluPosInitPage:
            return DrawGnluPosInitPage;
        case kGnluTakeoffRefPage:
            return DrawGnluTakeoffRefPage;
        case kGnluStoredPanelsPage:
            return DrawGnluStoredPanelsPage;
        case kGnluRoutePage:
            return DrawGnluRoutePage;
        case kGnluRteLegsPage:
            return DrawGnluRteLegsPage;
        case kGnluSelectWptPage:
            return DrawGnluSelectWptPage;
        case kGnluRefNavDataPage:
            return DrawGnluRefNavDataPage;
        case kGnluRteHoldPage:
            return DrawGnluRteHoldPage;
        case kGnluApproachRefPage:
            return DrawGnluApproachRefPage;
        case kGnluPerfInitPage:
            return DrawGnluPerfInitPage;
        case kGnluVnavPage:
            return DrawGnluVnavPage;
        case kGnluProgressPage:
            return DrawGnluProgressPage;
        case kGnluFixInfoPage:
            return DrawGnluFixInfoPage;
        case kGnluNavRadioPage:
            return DrawGnluNavRadioPage;
        case kGnluDepArrIndexPage:
            return DrawGnluDepArrIndexPage;
        case kGnluDeparturesPage:
            return DrawGnluDeparturesPage;
        case kGnluArrivalsPage:
            return DrawGnluArrivalsPage;
        default:
            return nullptr;
    }
}

}  // namespace

void DrawGnlu(void* device_context, int32_t width, int32_t height, int32_t draw_mode) {
    if (!gnlu_display.BeginDraw(device_context, width, height, FmsRefreshRate)) return;
    gfx::Graphics* g = gfx::CreateFromHdc(device_context);
    if (!g) return;
    gfx::ResetWorldTransform(g);
    gfx::ScaleWorldTransform(g, static_cast<float>(width) / kGnluDesignWidth,
                             static_cast<float>(height) / kGnluDesignHeight);
    const bool powered = ESS_AC != 0 || FmsAlwaysOn != 0;
    // Done before the power test, so an unpowered frame erases the previous page.
    gfx::GraphicsClear(g, 0);
    if (powered && draw_mode != 0) {
        gfx::SetSmoothingMode(g, gfx::kSmoothingModeHighQuality);
        gfx::SetTextRenderingHint(g, gfx::kTextRenderingHintAntiAlias);
        // Runs before the digest below, so that changes it makes itself are not taken for the
        // pilot's entry.
        KeepWorkingCopyCurrent();
        // The pages take their line keys as they draw: an entry there over the GNS-XLS's list
        // plan makes the change the GNLU pilot's.
        const bool over_list_plan = gnsxls_plan_pending == 1 && gnlu_lsk != kGnluNoLineKey;
        const uint64_t before = over_list_plan ? PendingChangeDigest() : 0;
        if (GnluPageFunction page = PageFunction(gnlu_page)) page(g);
        if (over_list_plan) KeepGnluEntryOverGnsXlsPlan(before);
        // Comes last, after the page and the entry check, so a key press serves one drawn frame.
        // This also happens when the id has no page, which drops the press.
        ClearGnluKeyLatches();
    }
    gfx::DeleteGraphics(g);
}
