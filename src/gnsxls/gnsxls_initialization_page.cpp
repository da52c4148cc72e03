// Page 48, INITIALIZATION: the date and time, the reference airport and its position, and the
// acceptance that enables the page keys and opens the flight plan page.
#include <cstdio>
#include <string>

#include "fms/calendar_date.h"
#include "fms/stored_routes.h"
#include "fms/waypoint_sequencing.h"
#include "frame/fsv.h"
#include "frame/gnsxls_candidates.h"
#include "frame/gnsxls_state.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/waypoint_lookup.h"

namespace {

// Works on state kept between frames: each frame first acts on ENTER for the line armed earlier,
// then lets the line keys arm or disarm a line, then draws the result. ENTER on the ident line
// hands the scratchpad to the waypoint lookup and, when something is found, opens the database
// page with this page as its return. ENTER on the position line sets up the FPL page and sets
// gnsxls_keys_enabled; until that is set, function keys such as NAV, FPL and DIRECT return without
// acting.
constexpr int32_t kIdentLine = kGnsXlsRightLine3;
constexpr int32_t kPosLine = kGnsXlsRightLine4;
constexpr int32_t kIdentKey = kGnsXlsR3;
constexpr int32_t kPosKey = kGnsXlsR4;

// Drops blanks anywhere in the entry, not just at its end, so "K SEA " is looked up as "KSEA".
// When nothing is found the page stays, with the ident line still armed.
void LookUpIdent() {
    std::string entry;
    for (const char* c = gnsxls_scratchpad.c_str(); *c; ++c) {
        if (*c != ' ') entry += *c;
    }
    // Cleared before the lookup, so a failed one leaves no candidate selected from an earlier
    // entry.
    gnsxls_candidate = 0;
    wpt_entry = entry.c_str();
    ResolveWaypointEntry(0);
    if (wpt_candidate_count < 1) return;
    gnsxls_return_page = kGnsXlsInitializationPage;
    gnsxls_page = kGnsXlsDatabaseWptPage;
    gnsxls_dbwpt_index = 1;
    gnsxls_candidate = 1;
}

// The plans are filtered by the reference airport first, because the resulting count chooses the
// view: matching stored plans come before a route already entered, and a new plan is begun only
// when there is neither.
void Accept() {
    gnsxls_page = kGnsXlsFplPage;
    FilterStoredFlightPlans(ref_airport.c_str());
    ResetGnsXlsLineStates();
    if (filtered_fpln_count > 0) {
        gnsxls_fpl_view = kGnsXlsStoredPlansView;
    } else if (fms_fpln_active != kRouteNone) {
        // A route the GNLU entered or flies is shown, not replaced by a new plan.
        gnsxls_fpl_view = kGnsXlsActivePlanView;
    } else {
        // A new plan whose origin waits for an entry: the FPL page arms it on its next frame.
        gnsxls_fpl_view = kGnsXlsActivePlanView;
        fpln_last = 0;
        stpos = kNoActiveLeg;
        FlightPlan[0].ident = kEndOfRouteIdent;
        gnsxls_return_page = kGnsXlsNoReturnPage;
        gnsxls_lsk = kGnsXlsL1;
    }
    gnsxls_keys_enabled = 1;
    gnsxls_return_page = kGnsXlsNoReturnPage;
    takeoff_time = "";
    land_time = "";
    gnsxls_fpl_subpage = 1;
    gnsxls_fpl_list_subpage = 1;
}

// A line key arms its line, or disarms it when it is armed.
void ToggleLine(int32_t line) {
    // Read before the reset, which disarms the other line too; a second press of the same key
    // therefore ends with nothing armed.
    const bool armed = GnsXlsLineState(line) != kGnsXlsNotArmed;
    ResetGnsXlsLineStates();
    if (armed) return;
    GnsXlsLineState(line) = kGnsXlsFirstArmed;
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
}

}  // namespace

// Each array holds ten characters and the terminator. Latitude 47 degrees 26.94 north gives "N 47
// 26.94", and longitude 122 degrees 18.35 west gives "W122 18.35", also ten.
void GnsXlsPositionLines(double lat, double lon, char (&lat_line)[11], char (&lon_line)[11]) {
    const DegreesMinutes la = LatitudeMinutes(lat, 2);
    const DegreesMinutes lo = LongitudeMinutes(lon, 2);
    char text[48];
    std::snprintf(text, sizeof text, "%c %02d %02d.%02d", la.hemisphere, la.degrees, la.minutes,
                  la.fraction);
    std::snprintf(lat_line, sizeof lat_line, "%.10s", text);
    // Three degree digits fill the blank after the letter.
    std::snprintf(text, sizeof text, lo.degrees >= 100 ? "%c%03d %02d.%02d" : "%c %02d %02d.%02d",
                  lo.hemisphere, lo.degrees, lo.minutes, lo.fraction);
    std::snprintf(lon_line, sizeof lon_line, "%.10s", text);
}

void DrawGnsXlsInitializationPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);

    // Tested ahead of the line keys, so ENTER applies to a line armed in an earlier frame. The
    // position line is not accepted while ref_airport is still six dashes.
    if (gnsxls_enter_key == 1) {
        if (GnsXlsLineState(kIdentLine) == kGnsXlsFirstArmed) {
            LookUpIdent();
        } else if (GnsXlsLineState(kPosLine) == kGnsXlsFirstArmed && !(ref_airport == "------")) {
            Accept();
        }
    }
    if (gnsxls_lsk == kIdentKey) ToggleLine(kIdentLine);
    if (gnsxls_lsk == kPosKey) ToggleLine(kPosLine);

    char date[16];
    GnsXlsDateText(date);
    frame.Text(100, 0, kGnsXlsWhite, "INITIALIZATION");
    frame.Text(30, 80, kGnsXlsCyan, "DATE");
    frame.Text(280, 80, kGnsXlsCyan, "%s", date);
    frame.Text(30, 120, kGnsXlsCyan, "GMT");
    frame.Text(360, 120, kGnsXlsCyan, "%02.0f:%02.0f", fsv.zulu_hour(), fsv.zulu_minute());

    frame.Text(90, 200, kGnsXlsGreen, "IDENT");
    if (GnsXlsLineState(kIdentLine) == kGnsXlsFirstArmed) {
        DrawGnsXlsFieldHighlight(220, 200, graphics, 6);
        // While gnsxls_clear_on_key is 1 the field goes on showing the present airport; after that
        // it shows the scratchpad.
        frame.Text(220, 200, kGnsXlsBlack, "%s",
                   gnsxls_clear_on_key == 1 ? ref_airport.c_str() : gnsxls_scratchpad.c_str());
    } else {
        frame.Text(220, 200, kGnsXlsGreen, "%s", ref_airport.c_str());
    }

    frame.Text(100, 240, kGnsXlsGreen, "POS");
    // A latitude of exactly 0.0 means no position is set, whatever the longitude.
    if (gnsxls_ref_lat == 0.0) {
        frame.Text(180, 240, kGnsXlsGreen, "------------");
        frame.Text(180, 280, kGnsXlsGreen, "------------");
    } else {
        char lat_line[11], lon_line[11];
        GnsXlsPositionLines(gnsxls_ref_lat, gnsxls_ref_lon, lat_line, lon_line);
        gfx::Argb colour = kGnsXlsGreen;
        if (GnsXlsLineState(kPosLine) == kGnsXlsFirstArmed) {
            DrawGnsXlsFieldHighlight(200, 245, graphics, 8);
            DrawGnsXlsFieldHighlight(200, 280, graphics, 8);
            colour = kGnsXlsBlack;
        }
        frame.Text(200, 240, colour, "%s", lat_line);
        frame.Text(200, 280, colour, "%s", lon_line);
    }
    frame.Text(30, 360, kGnsXlsGreen, "17960-0709");
    frame.Text(360, 360, kGnsXlsGreen, "SM02");
}
