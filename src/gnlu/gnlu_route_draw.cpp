/*
 * Holds state shared by the route pages and draws two field shapes for them, a row of empty entry
 * boxes and a filled bar behind text. The reset puts the shared values back to those they start
 * with here.
 */
#include "gnlu/gnlu_route_pages.h"

int32_t gnlu_return_page = kGnluNoPage;
int32_t gnlu_select_wpt_leg = 0;
int32_t gnlu_hold_at_candidate = 0;
int32_t gnlu_legs_subpage_count = 1;
int32_t gnlu_select_wpt_subpage_count = 1;
int32_t gnlu_route_subpage_count = 1;

namespace {

constexpr int32_t kEntryBoxWidth = 20;
constexpr int32_t kEntryBoxHeight = 15;
constexpr int32_t kCellWidth = 17;
constexpr int32_t kCellHeight = 23;

}  // namespace

// One outline spans the row and count - 1 lines divide it: five boxes at x 290 are 100 wide, with
// lines at 310, 330, 350 and 370.
void DrawGnluEntryBoxes(GnluScreen& screen, int32_t x, int32_t y, int32_t count) {
    screen.Box(x, y, kEntryBoxWidth * count, kEntryBoxHeight);
    gfx::Pen* pen = nullptr;
    if (gfx::CreatePen1(kGnluTextColour, 2.0f, &pen) != gfx::kOk) return;
    for (int32_t i = 1; i < count; ++i) {
        const int32_t at = x + kEntryBoxWidth * i;
        gfx::DrawLineI(screen.graphics(), pen, at, y, at, y + kEntryBoxHeight);
    }
    gfx::DeletePen(pen);
}

// Call this before drawing the text, which the bar would otherwise cover. n counts characters:
// four at x 305 fill from 307 to 375.
void DrawGnluFieldHighlight(int32_t x, int32_t y, gfx::Graphics* g, int32_t n) {
    gfx::Brush* brush = nullptr;
    if (gfx::CreateSolidFill(kGnluTextColour, &brush) != gfx::kOk) return;
    const int32_t left = x + 2;
    const int32_t top = y + 2;
    const int32_t right = left + kCellWidth * n;
    const int32_t bottom = y + 2 + kCellHeight;
    const gfx::Point points[] = {
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    const gfx::Status status = gfx::FillPolygonI(g, brush, points, 5);
    if (status != gfx::kOk && g) g->last_status = status;
    gfx::DeleteBrush(brush);
}

void ResetGnluRoutePages() {
    gnlu_return_page = kGnluNoPage;
    gnlu_select_wpt_leg = gnlu_hold_at_candidate = 0;
    gnlu_legs_subpage_count = gnlu_select_wpt_subpage_count = gnlu_route_subpage_count = 1;
    hold_best_speed = kHoldBestSpeed;
}
