// IDENT, POS INIT and TAKEOFF REF: the unit's identification, the position and clock, and the
// take-off reference title.
#include <cstring>

#include "fms/calendar_date.h"
#include "fms/waypoint_sequencing.h"
#include "frame/aircraft_identification.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/settings.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_position_text.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

namespace {

// Below this ground speed (knots) the REF AIRPORT is looked up again when POS INIT opens.
constexpr double kRefAirportMaxGsp = 30.0;

}  // namespace

// Shared by the IDENT page and the INIT/REF index, so both ways in refresh the reference airport.
// At 30 knots or more the lookup is skipped and the airport found earlier stays.
void OpenGnluPosInitPage() {
    gnlu_page = kGnluPosInitPage;
    if (gsp < kRefAirportMaxGsp) FindNearestAirport();
}

void DrawGnluIdentPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    // A line key changes gnlu_page, but this call still draws IDENT to its end; the new page
    // appears with a later draw.
    if (gnlu_lsk == kGnluL6) gnlu_page = kGnluInitRefIndexPage;
    if (gnlu_lsk == kGnluR6) OpenGnluPosInitPage();

    screen.Text(80, 0, GnluFont::kLarge, "IDENT");
    screen.Text(300, 3, GnluFont::kSmall, "1 / 1");
    screen.Text(10, 26, GnluFont::kSmall, "  A I R C R A F T");
    screen.Text(270, 26, GnluFont::kSmall, "E N G I N E S");
    screen.Text(0, 43, GnluFont::kLarge, aircraft_model);
    screen.Text(280, 43, GnluFont::kLarge, engine_model);
    screen.Text(10, 73, GnluFont::kSmall, "  N A V    D A T A");
    screen.Text(270, 73, GnluFont::kSmall, "A C T I V E");
    // The fixed widths right-align the texts: a cycle text of 4 characters gets 5 spaces in front.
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

// Shows position, reference airport and clock without taking any entry; the two bottom line keys
// just change the page.
void DrawGnluPosInitPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    if (gnlu_lsk == kGnluL6) gnlu_page = kGnluInitRefIndexPage;
    if (gnlu_lsk == kGnluR6) gnlu_page = kGnluRoutePage;

    screen.Text(320, 5, GnluFont::kSmall, "1 / 1");
    screen.Text(130, 0, GnluFont::kLarge, "POS  INIT");
    screen.Text(280, 26, GnluFont::kSmall, "L A S T   P O S");
    // Room for 8 and 9 characters plus the terminator. The sizes must agree with what
    // GnluPositionTexts writes.
    char lat_text[9];
    char lon_text[10];
    GnluPositionTexts(lat, lon, lat_text, lon_text);
    screen.Text(130, 43, GnluFont::kLarge, lat_text);
    screen.Text(270, 43, GnluFont::kLarge, lon_text);
    screen.Text(12, 73, GnluFont::kSmall, "R E F    A I R P O R T");
    // The unset marker is compared first, so that dashes appear in place of the marker text
    // itself.
    if (ref_airport == kUnsetText) {
        screen.Text(5, 88, GnluFont::kDash, "----");
    } else {
        screen.Textf(5, 88, GnluFont::kLarge, "%4s", ref_airport.c_str());
    }
    screen.Text(12, 114, GnluFont::kSmall, "G A T E");
    screen.Text(5, 128, GnluFont::kDash, "-----");
    screen.Text(245, 160, GnluFont::kSmall, "S E T   I R S   P O S");
    screen.Text(12, 205, GnluFont::kSmall, "U T C");
    screen.Text(260, 205, GnluFont::kSmall, "M O N  D Y / Y R");
    // Fills date_month, date_day and date_year, so it must run before the date line below reads
    // them.
    ComputeCalendarDate(static_cast<int32_t>(fsv.zulu_day()));
    // The digit after the point is tenths of a minute, cut and not rounded: 45 seconds give 7.5,
    // shown as 7. Cutting keeps it to one digit, since 59.9 seconds give 9 where rounding would
    // give 10.
    screen.Textf(5, 220, GnluFont::kLarge, "%02.0f%02.0f.%dz", fsv.zulu_hour(), fsv.zulu_minute(),
                 static_cast<int32_t>(clock_sec / 60.0 * 10.0));
    // The year is shown as an offset from 2000, so 2024 prints as 24.
    screen.Textf(255, 220, GnluFont::kLarge, "%s  %02d/%02d", date_month.c_str(), date_day,
                 date_year - 2000);
    screen.Text(5, 240, GnluFont::kDash, "----------------------------");
    screen.Text(5, 253, GnluFont::kLarge, "<INDEX");
    screen.Text(290, 253, GnluFont::kLarge, "ROUTE>");
    screen.BottomLine();
}

// Draws a title and nothing else. No line key is read here, so the pilot leaves the page with a
// function key.
void DrawGnluTakeoffRefPage(gfx::Graphics* g) {
    // The only page that keeps the transform the draw entry set, and draws no bottom line.
    GnluScreen screen(g, true);
    screen.Text(80, 0, GnluFont::kArial, "TAKEOFF  REF", kGnluGreen);
}
