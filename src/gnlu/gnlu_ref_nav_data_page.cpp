// REF NAV DATA: the reference data of one point of the navigation database that the pilot names
// by its ident.
#include <cstdio>

#include "frame/gnlu_state.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_position_text.h"
#include "gnlu/gnlu_route_edits.h"
#include "gnlu/gnlu_route_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/ref_nav_fix.h"
#include "navdb/waypoint_lookup.h"

namespace {

// The ident shown while no fix is.
constexpr const char* kNoFixIdent = "----";

// ResolveWaypointEntry fills the candidate list from wpt_entry, and the number of matches decides
// what follows: one is taken at once, several are left to the select page. With no match the typed
// ident stays in the scratchpad beside the message.
void LookUpTypedIdent() {
    if (gnlu_scratchpad.empty()) return;
    wpt_entry = gnlu_scratchpad.view();
    ResolveWaypointEntry(0);
    if (wpt_candidate_count < 1) {
        gnlu_scratchpad_msg = "NOT IN DATABASE";
    } else if (wpt_candidate_count == 1) {
        TakeGnluSelectedWpt(1);
        gnlu_scratchpad.clear();
    } else {
        // The return page is noted before the page changes, because gnlu_page no longer tells
        // where the entry was typed.
        gnlu_return_page = kGnluRefNavDataPage;
        gnlu_page = kGnluSelectWptPage;
        gnlu_scratchpad.clear();
    }
}

}  // namespace

// The fields are drawn before the keys are looked at, so a fix found by L1 appears with the next
// draw. Likewise L6 changes gnlu_page, but this call still finishes the present page.
void DrawGnluRefNavDataPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    screen.Text(5, 0, GnluFont::kLarge, "   REF NAV DATA");
    screen.Text(0, 26, GnluFont::kSmall, "  I D E N T");
    screen.Text(5, 43, GnluFont::kLarge, ref_nav_ident.c_str());
    screen.Text(330, 26, GnluFont::kSmall, "  F R E Q");
    screen.Textf(310, 43, GnluFont::kLarge, "%6s", ref_nav_freq.c_str());
    if (!(ref_nav_ident == kNoFixIdent)) {
        char lat_text[9];
        char lon_text[10];
        GnluPositionTexts(ref_nav_lat, ref_nav_lon, lat_text, lon_text);
        screen.Text(0, 73, GnluFont::kSmall, " L A T I T U D E");
        screen.Text(0, 88, GnluFont::kLarge, lat_text);
        screen.Text(265, 73, GnluFont::kSmall, "L O N G I T U D E");
        screen.Text(260, 88, GnluFont::kLarge, lon_text);
        // The elevation belongs to airports, so other kinds of point leave this part of the screen
        // empty.
        if (ref_nav_kind == "APT") {
            screen.Text(265, 118, GnluFont::kSmall, "E L E V A T I O N");
            screen.Textf(260, 142, GnluFont::kLarge, "%6s FT", ref_nav_elev.c_str());
        }
    }
    if (gnlu_lsk == kGnluL1) LookUpTypedIdent();
    if (gnlu_lsk == kGnluL6) gnlu_page = kGnluInitRefIndexPage;
    screen.Text(0, 248, GnluFont::kSmall, "- - - - - - - - - - - - -");
    screen.Text(5, 253, GnluFont::kLarge, "< INDEX");
    screen.BottomLine();
}
