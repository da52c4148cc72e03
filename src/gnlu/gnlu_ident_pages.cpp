// IDENT, POS INIT and TAKEOFF REF: the unit's identification, the position and clock, and the
// take-off reference title.
#include "fms/waypoint_sequencing.h"
#include "frame/aircraft_identification.h"
#include "frame/avionics_state.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"

namespace {

// Below this ground speed (knots) the REF AIRPORT is looked up again when POS INIT opens.
constexpr double kRefAirportMaxGsp = 30.0;

}  // namespace

void OpenGnluPosInitPage() {
    gnlu_page = kGnluPosInitPage;
    if (gsp < kRefAirportMaxGsp) FindNearestAirport();
}

void DrawGnluIdentPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    if (gnlu_lsk == 6) gnlu_page = kGnluInitRefIndexPage;
    if (gnlu_lsk == 12) OpenGnluPosInitPage();

    screen.Text(80, 0, GnluFont::kLarge, "IDENT");
    screen.Text(300, 3, GnluFont::kSmall, "1 / 1");
    screen.Text(10, 26, GnluFont::kSmall, "  A I R C R A F T");
    screen.Text(270, 26, GnluFont::kSmall, "E N G I N E S");
    screen.Text(0, 43, GnluFont::kLarge, aircraft_model);
    screen.Text(280, 43, GnluFont::kLarge, engine_model);
    screen.Text(10, 73, GnluFont::kSmall, "  N A V    D A T A");
    screen.Text(270, 73, GnluFont::kSmall, "A C T I V E");
    screen.Textf(0, 88, GnluFont::kLarge, "%9s", airac_cycle_text);
    screen.Textf(215, 88, GnluFont::kLarge, "%13s", airac_valid_text);
    screen.Text(5, 155, GnluFont::kSmall, "  H W  C O N F I G");
    screen.Text(250, 155, GnluFont::kSmall, "S U P P    D A T A");
    screen.Text(0, 170, GnluFont::kLarge, "822-1411-001");
    screen.Text(220, 170, GnluFont::kLarge, "ZV146 Ver-SP2");
    screen.Text(5, 195, GnluFont::kSmall, "  S W  C O N F I G");
    screen.Text(0, 210, GnluFont::kLarge, "831-5711-003");
    screen.Text(0, 253, GnluFont::kLarge, "<INDEX                               POS INIT>");
    screen.BottomLine();
}

void DrawGnluTakeoffRefPage(gfx::Graphics* g) {
    // The only page that keeps the transform the draw entry set, and draws no bottom line.
    GnluScreen screen(g, true);
    screen.Text(80, 0, GnluFont::kArial, "TAKEOFF  REF", kGnluGreen);
}
