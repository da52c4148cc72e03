// STORED FLIGHT PLANS and STORED PANELS: the route files and the panel-state files, six to a
// sub-page; a left line key loads the entry on its row.
#include <cmath>

#include "fms/stored_routes.h"
#include "frame/gnlu_state.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_panel_states.h"
#include "gnlu/gnlu_route_pages.h"
#include "gnlu/gnlu_screen.h"
#include "gnlu/stored_panel_list.h"

namespace {

constexpr int32_t kRowsPerSubpage = 6;

struct StoredList {
    const char* title;
    int32_t count;
    int32_t& subpage;
    int32_t& subpage_count;
    const char* (*entry)(int32_t n);  // "" outside 1..count
    void (*load)(const char* name);
    float lowest_row_y;  // the page's bottom line, where it has one, keeps its last row higher
};

// Paging, the title and counter, the rows and the line keys.
void DrawStoredList(GnluScreen& screen, const StoredList& list) {
    list.subpage_count = (list.count + kRowsPerSubpage - 1) / kRowsPerSubpage;
    if (gnlu_prev_page_key == 1) {
        --list.subpage;
        if (list.subpage < 1) list.subpage = list.subpage_count;
    }
    if (gnlu_next_page_key == 1) {
        ++list.subpage;
        if (list.subpage > list.subpage_count) list.subpage = 1;
    }
    // A list that became shorter, or an empty one, never leaves the sub-page outside the list.
    if (list.subpage > list.subpage_count) list.subpage = list.subpage_count;
    if (list.subpage < 1) list.subpage = 1;

    screen.Text(10, 0, GnluFont::kLarge, list.title);
    screen.Textf(320, 7, GnluFont::kSmall, "%2d / %-2d", list.subpage, list.subpage_count);
    const int32_t first = kRowsPerSubpage * list.subpage - (kRowsPerSubpage - 1);
    for (int32_t row = 0; row < kRowsPerSubpage; ++row) {
        const int32_t n = first + row;
        if (n > list.count) break;
        const float y = std::fmin(static_cast<float>(43 + 44 * row), list.lowest_row_y);
        // A name longer than the line is cut with a mark; the key still loads the whole name.
        screen.Text(0, y, GnluFont::kLarge,
                    FitWithMark(list.entry(n), kGnluBottomLineChars).c_str());
    }
    if (gnlu_lsk >= kGnluL1 && gnlu_lsk <= kGnluL6) {
        const int32_t n = first + gnlu_lsk - kGnluL1;
        if (n >= 1 && n <= list.count) list.load(list.entry(n));
    }
}

const char* StoredFlightPlanEntry(int32_t n) {
    if (n < 1 || n > stored_fpln_count) return "";
    return StoredFlightPlans(n).name.c_str();
}

void LoadStoredFlightPlan(const char* name) {
    // "NEW FPL" goes to the loader like any name; the ROUTE page opens whatever the outcome.
    LoadRouteFile(name);
    gnlu_page = kGnluRoutePage;
    gnlu_route_subpage = 1;
    // As the RTE key: the rows are those of the route loaded, not of the route shown before.
    RefreshGnluRouteRows();
}

void LoadStoredPanel(const char* name) { gnlu_panel_state_actions.load(name); }

}  // namespace

void DrawGnluStoredFlightPlansPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    DrawStoredList(screen, {"STORED FLIGHT PLANS", stored_fpln_count, gnlu_stored_fpl_subpage,
                            gnlu_stored_fpl_subpage_count, StoredFlightPlanEntry,
                            LoadStoredFlightPlan, 263.0f});  // no bottom line under it
}

void DrawGnluStoredPanelsPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    DrawStoredList(screen, {"STORED PANELS", panel_state_file_count, gnlu_stored_pnl_subpage,
                            gnlu_stored_pnl_subpage_count, PanelStateFileEntry, LoadStoredPanel,
                            kGnluLowestLargeRowY});
    screen.BottomLine();
}
