// The PAST tablet: list pages over the tablet's tables and the system message list. The keys
// only latch; the page drawn next acts on them, and the latches are cleared after the draw.
#include "displays/past_tablet.h"

#include <cstdio>
#include <cstring>

#include "displays/draw_kit.h"
#include "displays/system_displays.h"
#include "fms/avionics_update.h"
#include "frame/control_state.h"
#include "frame/display_support.h"
#include "frame/gauge_declarations.h"
#include "frame/module_entry.h"
#include "platform/control_names.h"
#include "systems/electrical_power.h"

// Holds a PastPage value. RenderPast changes it while drawing, so a new page appears on the
// following draw.
int32_t past_page = 0;
// Rows count from 1 everywhere: record 0 of the message list carries the count, and the list loops
// start at row 1.
int32_t past_cursor = 1;
int32_t past_select_key = 0, past_back_key = 0, past_up_key = 0, past_down_key = 0,
        past_left_key = 0, past_right_key = 0;

namespace {

enum PastPage : int32_t {
    kIndex = 0,
    kConfig = 1,
    kMessage = 2,
    kRefreshRates = 3,
    kChecklist = 4,
    kFlightDeckSafety = 5,
    kMessageDetail = 6,
};

// Eight rows are what the 135-unit design height holds: the last one starts at 22 + 14 * 7 = 120
// and the next would start at 134.
constexpr int32_t kRowsShown = 8;
constexpr int32_t kLowestRate = 1;
constexpr int32_t kHighestRate = 18;

constexpr gfx::Argb kMagenta = 0xFFFF13D5u;
constexpr gfx::Argb kYellow = 0xFFFFFF00u;
constexpr gfx::Argb kGreen = 0xFF00FA00u;
constexpr gfx::Argb kRed = 0xFFFA0000u;

// The highest usable message index, not just a tally. Messages sit at 1..count, so the stored
// count is held to kPastMessageRecords - 1 to keep every index inside the array, and a negative
// count reads as an empty list.
int32_t MessageCount() {
    const int32_t count = PastMessageList[0].count;
    if (count < 0) return 0;
    return count < kPastMessageRecords - 1 ? count : kPastMessageRecords - 1;
}

// Same clamp as MessageCount for the tables: row 0 is not listed, so the last valid index is kRows
// - 1. Loops and cursor checks go through this rather than through `count` itself.
int32_t ListCount(const PastList& list) {
    if (list.count < 0) return 0;
    return list.count < PastList::kRows - 1 ? list.count : PastList::kRows - 1;
}

// The message at the cursor, or null: a cursor past the count points at a record that is no
// longer a message (they are cleared and closed up behind it).
const PastMessage* MessageAtCursor() {
    if (past_cursor < 1 || past_cursor > MessageCount()) return nullptr;
    const PastMessage& m = PastMessageList[past_cursor];
    return m.id == 0 ? nullptr : &m;
}

// Goes to a page with the list scrolled to its top and the cursor on row 1. The cursor and scroll
// position are shared by all pages, so values left from a longer list must not carry over. Leaving
// the message detail bypasses this on purpose of keeping the row.
void BackTo(int32_t page) {
    past_page = page;
    past_list_top = 1;
    past_cursor = 1;
}

// A required switch position of the flight-deck-safety check and whether it is set.
struct SafetyItem {
    const char* name;
    const char* required;
    bool (*done)();
};
// The names are keys as well as labels: FindSafetyItem compares them exactly with the rows of
// `past_fds_list`, inner spaces included, so a name changed here must be changed in that table
// too.
const SafetyItem kSafetyItems[] = {
    {"BATT SWITCH", "ON", [] { return elec_batt_switch == 1; }},
    {"STBY INV", "ARM", [] { return elec_stby_inv_switch == 1; }},
    {"STBY GEN", "ARM", [] { return elec_stby_gen_switch == 1; }},
    {"GENS 1/4", "OFF/RESET", [] { return elec_gen1_switch == 0 && elec_gen4_switch == 0; }},
    {"APU GEN", "ON", [] { return elec_apu_gen_switch == 1; }},
    {"APU    (if Req)", "START", [] { return ext_power_avail == 1 || apu_start_switch == 1; }},
    {"EXT AC (if Req)", "ON", [] { return APU_GEN == 1 || elec_ext_ac_switch == 0; }},
    {"YAW DAMP MSTR 1/2", "ON", [] { return yaw_damper_switch == 1; }},
    {"AP MASTER 1/2", "ON", [] { return ovhd_autopilot_master_switch == 1; }},
    {"AVIONICS MASTER 1/2", "ON", [] { return avionics_master_switch == 1; }},
    {"ANTI-SKID", "ON", [] { return antiskid_switch == 1; }},
    {"AUTO SPLR", "ON", [] { return auto_splr_switch == 1; }},
    {"LIFT SPLRS YEL/GRN", "ON",
     [] { return yellow_lift_splr_switch == 1 && green_lift_splr_switch == 1; }},
    // The packs run and the ram air valve opens at 1, as the overhead's switches are set: the
    // items asked for are both packs off and the valve shut.
    {"PACK 1/2", "OFF", [] { return pack1_switch == 0 && pack2_switch == 0; }},
    {"RAM AIR", "SHUT", [] { return ram_air_switch == 0; }},
    {"APU AIR", "ON", [] { return apu_air_switch == 1; }},
};

// Null when no entry has exactly this name; the page then draws the row in red with "OFF" as its
// position.
const SafetyItem* FindSafetyItem(const char* name) {
    for (const SafetyItem& item : kSafetyItems) {
        if (std::strcmp(item.name, name) == 0) return &item;
    }
    return nullptr;
}

// Holds a reference to the draw's DrawKit, so it must not outlive the RenderPast call that builds
// it.
struct PastPainter {
    DrawKit& kit;
    gfx::Font* title;
    gfx::Font* row;

    void Title(double x, const char* text) { kit.Text(title, kit.Brush(kMagenta), x, 0, text); }
    // Takes the slot on the screen, not the list row: slot 0 is at 22 and slot 7 at 120.
    static double RowY(int32_t k) { return 22 + 14 * k; }
    // Takes the list row, since the cursor is kept as a list row and not as a screen slot.
    gfx::Brush* RowBrush(int32_t i) { return kit.Brush(i == past_cursor ? kYellow : kGreen); }

    // Rows "-NAME" of a list from the top row shown.
    template <typename Draw>
    void Rows(int32_t count, Draw draw) {
        // `i` walks the list and `k` the screen slots. With the top row at 3 and 12 rows in the
        // list, rows 3 to 10 are drawn in slots 0 to 7. A top row below 1 is drawn as 1, which
        // keeps record 0 off the screen.
        int32_t k = 0;
        for (int32_t i = past_list_top < 1 ? 1 : past_list_top; i <= count && k < kRowsShown;
             ++i, ++k) {
            draw(i, RowY(k));
        }
    }
    void NameRows(const PastList& list) {
        Rows(ListCount(list), [&](int32_t i, double y) {
            char text[40];
            std::snprintf(text, sizeof text, "-%s", list.rows[i].name.c_str());
            kit.Text(row, RowBrush(i), 0, y, text);
        });
    }
};

// The number of rows the cursor may move over on a page. The message detail and unknown pages have
// no list and give 0, which stops the down key there.
int32_t PageListCount(int32_t page) {
    switch (page) {
        case kIndex:
            return ListCount(past_menu);
        case kConfig:
            return ListCount(past_config_list);
        case kMessage:
            return MessageCount();
        case kRefreshRates:
            return ListCount(past_refresh_list);
        case kChecklist:
            return ListCount(past_checklist);
        case kFlightDeckSafety:
            return ListCount(past_fds_list);
        default:
            return 0;
    }
}

// Moves the cursor one row and scrolls just enough to keep it among the eight rows shown. It runs
// after the page is drawn, so the movement is seen on the next draw.
void Navigate(int32_t count) {
    if (past_down_key == 1 && past_cursor < count) {
        ++past_cursor;
        // The last visible row is the top plus 7. With the top at 1, moving from row 8 to row 9
        // passes it and the top becomes 9 - 7 = 2.
        if (past_cursor > past_list_top + kRowsShown - 1) {
            past_list_top = past_cursor - (kRowsShown - 1);
        }
    }
    if (past_up_key == 1) {
        if (past_cursor > 1) --past_cursor;
        // Upwards the cursor pulls the top with it: top 5 and cursor 5 become 4 and 4.
        if (past_cursor < past_list_top) past_list_top = past_cursor;
    }
}

// The row at the cursor of a list, or null when the cursor is off the list.
const PastRow* RowAtCursor(const PastList& list) {
    if (past_cursor < 1 || past_cursor > ListCount(list)) return nullptr;
    return &list.rows[past_cursor];
}

}  // namespace

// Draws the current page first and then acts on the latched keys, so a key's effect shows on the
// next draw. Besides drawing it therefore changes the page, the cursor, the scroll position and
// the refresh rates. It doesn't clear the latches; DrawPast does that afterwards, and a caller
// that skipped it would repeat the key on each draw.
void RenderPast(const GaugeDisplay& display, GdipGraphicsHolder* g) {
    DrawKit kit(g);
    // All positions below are in a 148 by 135 design space, whatever size the element has.
    kit.DesignScale(display.width, display.height, 148.0, 135.0);
    PastPainter p{kit, kit.Font(u"Quartz", 14.0f), kit.Font(u"Quartz", 10.0f)};
    gfx::StringFormat* column = kit.RightToLeft();

    switch (past_page) {
        case kIndex: {
            p.Title(45, "-INDEX-");
            p.NameRows(past_menu);
            if (past_select_key == 1) {
                // Pages are chosen by the row's name and not its number, so the menu can be
                // reordered freely, but a renamed entry no longer opens anything.
                if (const PastRow* r = RowAtCursor(past_menu)) {
                    if (r->name.view() == "CONFIG") past_page = kConfig;
                    if (r->name.view() == "MESSAGE") past_page = kMessage;
                    if (r->name.view() == "REFRESH RATES") past_page = kRefreshRates;
                    if (r->name.view() == "CHECKLIST") past_page = kChecklist;
                }
                // Done even when no name matched: the cursor then returns to row 1 of the index.
                past_list_top = past_cursor = 1;
            }
            break;
        }
        case kConfig:
            p.Title(45, "-CONFIG-");
            p.NameRows(past_config_list);
            if (past_back_key == 1) BackTo(kIndex);
            break;
        case kMessage:
            p.Title(45, "-MESSAGE-");
            p.Rows(MessageCount(), [&](int32_t i, double y) {
                char text[64];
                // The number is padded to three digits, so id 7 reads "-007" after the category.
                std::snprintf(text, sizeof text, "-%s-%03d", PastMessageList[i].category.c_str(),
                              PastMessageList[i].id);
                kit.Text(p.row, p.RowBrush(i), 0, y, text);
            });
            // The cursor is left alone here because the detail page uses it to find the message.
            // On an empty list the detail page finds none and returns by itself.
            if (past_select_key == 1) past_page = kMessageDetail;
            if (past_back_key == 1) BackTo(kIndex);
            break;
        case kMessageDetail: {
            p.Title(10, "-MESSAGE DETAIL-");
            // Looked up afresh on each draw, since the list can shrink while the detail page is
            // open.
            const PastMessage* m = MessageAtCursor();
            if (m) {
                char text[64];
                std::snprintf(text, sizeof text, "%s-%03d", m->category.c_str(), m->id);
                kit.Text(p.row, kit.Brush(kYellow), 0, 22, text);
                kit.Text(p.row, kit.Brush(kYellow), 0, 37, m->text.c_str());
            }
            // Sets only the page, not BackTo, so the message list comes back at the row and scroll
            // position it was left at. A message that is gone closes the page in the same way.
            if (past_back_key == 1 || !m) past_page = kMessage;
            break;
        }
        case kRefreshRates:
            p.Title(20, "-REFRESH RATES-");
            // The rows show the rates in force; a row's keys change its own display's rate.
            ShowRefreshRates();
            p.Rows(ListCount(past_refresh_list), [&](int32_t i, double y) {
                char text[40];
                std::snprintf(text, sizeof text, "-%s", past_refresh_list.rows[i].name.c_str());
                kit.Text(p.row, p.RowBrush(i), 0, y, text);
                std::snprintf(text, sizeof text, "%d", past_refresh_list.rows[i].value);
                kit.TextInBox(p.row, p.RowBrush(i), 130, y, 15, 12, column, text);
            });
            if (past_back_key == 1) BackTo(kIndex);
            // Only a key writes: a setting the page shows as 18 (0, or above 17) stays as set.
            if ((past_left_key == 1 || past_right_key == 1) && past_cursor >= 1 &&
                past_cursor <= ListCount(past_refresh_list)) {
                // A reference into the table: the key changes the row's value in place, and
                // ApplyRefreshRate is then given only the row number. The rows above are already
                // drawn, so the new figure shows on the next draw.
                int32_t& rate = past_refresh_list.rows[past_cursor].value;
                // The value stays within 1 to 18: a left key at 1 and a right key at 18 leave it
                // unchanged.
                if (past_left_key == 1 && rate > kLowestRate) --rate;
                if (past_right_key == 1 && rate < kHighestRate) ++rate;
                ApplyRefreshRate(past_cursor);
            }
            break;
        case kChecklist:
            p.Title(25, "-CHECKLIST-");
            p.NameRows(past_checklist);
            if (past_back_key == 1) BackTo(kIndex);
            if (past_select_key == 1) {
                const PastRow* r = RowAtCursor(past_checklist);
                // The one checklist entry that opens a page; selecting another row only puts the
                // cursor back to row 1.
                if (r && r->name.view() == "FLIGHT DECK SAFETY") past_page = kFlightDeckSafety;
                past_list_top = past_cursor = 1;
            }
            break;
        case kFlightDeckSafety:
            p.Title(0, "-FLIGHT DECK SAFETY-");
            p.Rows(ListCount(past_fds_list), [&](int32_t i, double y) {
                const char* name = past_fds_list.rows[i].name.c_str();
                const SafetyItem* item = FindSafetyItem(name);
                // The null test comes first because a row without a table entry has no function to
                // call.
                const bool done = item && item->done();
                gfx::Brush* state = kit.Brush(done ? kGreen : kRed);
                // Only the dash marks the cursor. The name and position keep green or red, so the
                // highlighted item's state can still be read.
                kit.Text(p.row, i == past_cursor ? kit.Brush(kYellow) : state, 0, y, "-");
                kit.Text(p.row, state, 5, y, name);
                // Right-aligned at 145 as the other columns; the box reaches far enough left
                // for the longest position, "OFF/RESET".
                kit.TextInBox(p.row, state, 85, y, 60, 12, column, item ? item->required : "OFF");
            });
            if (past_back_key == 1) BackTo(kChecklist);
            break;
        default:
            break;
    }
    // Uses the page as it stands after the switch above. If a key has just changed the page, the
    // limit is the new page's row count, matching the cursor that was reset for it.
    Navigate(PageListCount(past_page));
}

// Only a latch equal to 1 is cleared, which is the value the mouse handlers set.
void ClearPastKeyLatches() {
    for (int32_t* latch : {&past_select_key, &past_back_key, &past_up_key, &past_down_key,
                           &past_left_key, &past_right_key}) {
        if (*latch == 1) *latch = 0;
    }
}

void DrawPast(GaugeDisplay& display, void* hdc, const int32_t* size, int32_t) {
    gfx::Graphics* g = OpenSmallDisplay(display, hdc, size, 0, gfx::kSmoothingModeHighQuality);
    // Returning here leaves the latches set, so a key pressed while the surface can't be opened
    // still acts on the next successful draw.
    if (!g) return;
    gfx::GraphicsClear(g, 0x00000000u);
    gfx::SetTextRenderingHint(g, gfx::kTextRenderingHintAntiAlias);
    disp_origin_x = 92;
    disp_origin_y = 74;
    RenderPast(display, g);
    // Must follow RenderPast, which reads the latches; clearing them here gives each press one
    // draw's effect.
    ClearPastKeyLatches();
    gfx::DeleteGraphics(g);
}

// ---------------------------------------------------------------------------------------------
// Gauge.

namespace {

// Sets a flag and doesn't count, so several clicks on one key between two draws act as one.
int32_t Latch(int32_t& key) {
    key = 1;
    return 0;
}

}  // namespace

int32_t mouse_past_enter(PixPoint*, uint32_t) { return Latch(past_select_key); }
// Works at once without a latch, from whichever page is open. A select or back key already latched
// still acts on the index at the next draw.
int32_t mouse_past_index(PixPoint*, uint32_t) {
    BackTo(kIndex);
    return 0;
}
int32_t mouse_past_back(PixPoint*, uint32_t) { return Latch(past_back_key); }
int32_t mouse_past_up(PixPoint*, uint32_t) { return Latch(past_up_key); }
int32_t mouse_past_down(PixPoint*, uint32_t) { return Latch(past_down_key); }
int32_t mouse_past_left(PixPoint*, uint32_t) { return Latch(past_left_key); }
int32_t mouse_past_right(PixPoint*, uint32_t) { return Latch(past_right_key); }

namespace {

ElementHeader past_screen = {kElementStaticImage,
                             664,
                             {18, 35},
                             kImageDrawnSurface,
                             &PAST_gauge,
                             nullptr,
                             nullptr,
                             0,
                             0,
                             nullptr};
// The callback asks for element 1 of the face to draw into, so the screen must stay the first
// entry. The null ends the list.
ElementHeader* past_face_next[] = {&past_screen, nullptr};
ElementHeader past_face = {kElementStaticImage, 662,     {0, 0}, 0, &PAST_gauge,
                           past_face_next,      nullptr, 0,      0, nullptr};

}  // namespace

ElementHeader* PAST_element_list[] = {&past_face, nullptr};

// Expands to two table entries, a parent rectangle that carries the handler itself and its end
// marker. The keys take single clicks without repeat, so a held button moves one row only.
#define ZV_PAST_KEY(x, y, w, h, fn)                                      \
    {kMouseRectParent, x, y, w, h, kCursorHand, kMouseLeftSingle, fn}, { \
        kMouseRectParentEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr         \
    }
MouseRect PAST_mouse_rects[] = {
    ZV_PAST_KEY(27, 183, 30, 50, mouse_past_enter),
    ZV_PAST_KEY(62, 183, 38, 20, mouse_past_index),
    ZV_PAST_KEY(62, 217, 33, 22, mouse_past_back),
    ZV_PAST_KEY(121, 178, 20, 20, mouse_past_up),
    ZV_PAST_KEY(121, 221, 20, 20, mouse_past_down),
    ZV_PAST_KEY(107, 199, 20, 20, mouse_past_left),
    ZV_PAST_KEY(136, 199, 20, 20, mouse_past_right),
    {kMouseRectEnd, 0, 0, 0, 0, kCursorNone, 0, nullptr},
};
ZV_CONTROL_NAMES(PAST, {mouse_past_enter, "past_enter", "ENTER"},
                 {mouse_past_index, "past_index", "INDEX"}, {mouse_past_back, "past_back", "BACK"},
                 {mouse_past_up, "past_up", "UP"}, {mouse_past_down, "past_down", "DOWN"},
                 {mouse_past_left, "past_left", "LEFT"}, {mouse_past_right, "past_right", "RIGHT"})
#undef ZV_PAST_KEY

void PastGaugeCallback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
    // A gauge header without its own element list falls back to the static one.
    ElementHeader* const* list = gauge && gauge->elements ? gauge->elements : PAST_element_list;
    if (DisplayGaugeLifecycle(service_id, &PAST_gauge, list, true, false)) return;
    if (service_id != kServiceBeforeDraw) return;
    // Runs before the drawing so that the page shows the updated state.
    UpdateAvionics();
    DrawIntoElement(GetNthElement(list[0], 1),
                    [](void* hdc, const int32_t* size) { DrawPast(past_display, hdc, size, 1); });
}

// The latches are cleared too, so a key pressed before the reset can't act on the first page drawn
// after it.
void ResetPastTablet() {
    past_page = 0;
    past_cursor = 1;
    ClearPastKeyLatches();
}
