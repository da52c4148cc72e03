// INIT/REF INDEX: the menu of the initialisation and reference pages and of the file actions.
#include <cstdio>
#include <string>

#include "fms/fuel_file.h"
#include "fms/gps_uplink.h"
#include "fms/route_files.h"
#include "fms/stored_routes.h"
#include "fms/takeoff_speeds.h"
#include "frame/gnlu_state.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_panel_states.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/ref_nav_fix.h"

namespace {

constexpr const char* kNoActiveFlightPlanMsg = "NO ACTIVE FLIGHT PLAN";

void SavePanelStateFromScratchpad() {
    // The save always writes the outcome; "INVALID ENTRY" means the name was refused, and the
    // pilot's text stays to be corrected.
    // The name is cleared before the state is written, so that the state saved holds the
    // scratchpad as the pilot sees it after the save, not the name.
    const std::string name = gnlu_scratchpad.c_str();
    gnlu_scratchpad_msg.clear();
    gnlu_scratchpad.clear();
    gnlu_panel_state_actions.save(name.c_str());
    if (gnlu_scratchpad_msg == kGnluInvalidEntryMsg) gnlu_scratchpad = name.c_str();
}

// The active route goes to the route folder under the scratchpad's name, or its origin and
// destination idents. Only a base name with ".RTE" is written: a bare base name gets the
// extension, any other name is refused. The idents' name never replaces a stored route: the
// message names the file, and the empty scratchpad waits for a name to type.
void SaveActiveRouteFromScratchpad() {
    if (fms_fpln_active < kRouteActive || fpln_last < 1) {
        gnlu_scratchpad_msg = kNoActiveFlightPlanMsg;
        return;
    }
    const bool made_up = gnlu_scratchpad.empty();
    if (made_up) {
        gnlu_scratchpad = (std::string(FlightPlan[0].ident.view()) +
                           std::string(FlightPlan[fpln_last].ident.view()))
                              .c_str();
    }
    std::string name = gnlu_scratchpad.c_str();
    if (name.find('.') == std::string::npos) name += ".RTE";
    const RouteSaveOver over = made_up ? RouteSaveOver::kKeep : RouteSaveOver::kReplace;
    switch (SaveRouteFile(name.c_str(), over)) {
        case RouteSaveResult::kSaved:
            gnlu_scratchpad_msg = FileOutcomeMessage(name, " Saved").c_str();
            gnlu_scratchpad.clear();
            break;
        case RouteSaveResult::kWriteFailed:
        case RouteSaveResult::kLegRefused:
            gnlu_scratchpad_msg = FileOutcomeMessage(name, " NOT SAVED").c_str();
            gnlu_scratchpad.clear();
            break;
        case RouteSaveResult::kNameRefused:
            gnlu_scratchpad_msg = kGnluInvalidEntryMsg;
            break;
        case RouteSaveResult::kNameTaken:
            gnlu_scratchpad_msg = FileOutcomeMessage(name, " EXISTS").c_str();
            gnlu_scratchpad.clear();
            break;
    }
}

void ActOnLineKey() {
    switch (gnlu_lsk) {
        case kGnluL1:
            gnlu_page = kGnluIdentPage;
            break;
        case kGnluL2:
            OpenGnluPosInitPage();
            break;
        case kGnluL3:
            gnlu_page = kGnluPerfInitPage;
            gnlu_perf_init_subpage = kGnluPerfInitSubpage;
            break;
        case kGnluL5:
            gnlu_page = kGnluApproachRefPage;
            LookupVref();
            break;
        case kGnluL6:
            LoadFuelFile();
            break;
        case kGnluR1:
            gnlu_page = kGnluRefNavDataPage;
            ref_nav_ident = "----";
            break;
        case kGnluR2:
            gnlu_page = kGnluStoredFlightPlansPage;
            ListStoredFlightPlans();
            break;
        case kGnluR3:
            RouteUplinkFromSimGps();
            break;
        case kGnluR4:
            gnlu_page = kGnluStoredPanelsPage;
            gnlu_panel_state_actions.list();
            break;
        case kGnluR5:
            SavePanelStateFromScratchpad();
            break;
        case kGnluR6:
            SaveActiveRouteFromScratchpad();
            break;
        default:
            break;
    }
}

}  // namespace

void DrawGnluInitRefIndexPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    screen.Text(63, 0, GnluFont::kLarge, "INIT/REF  INDEX");
    ActOnLineKey();
    screen.Text(0, 43, GnluFont::kLarge, "<IDENT");
    screen.Text(260, 43, GnluFont::kLarge, "NAV DATA>");
    screen.Text(0, 85, GnluFont::kLarge, "<POS");
    screen.Text(215, 85, GnluFont::kLarge, "FLIGHT PLANS>");
    screen.Text(0, 128, GnluFont::kLarge, "<PERF");
    screen.Text(210, 128, GnluFont::kLarge, "LOAD ATC RTE>");
    screen.Text(265, 175, GnluFont::kLarge, "LOAD PNL>");
    screen.Text(0, 210, GnluFont::kLarge, "<APPROACH");
    screen.Text(265, 210, GnluFont::kLarge, "SAVE PNL>");
    screen.Text(0, 253, GnluFont::kLarge, "<LOAD FUEL");
    screen.Text(265, 253, GnluFont::kLarge, "SAVE FPL>");
    screen.BottomLine();
}
