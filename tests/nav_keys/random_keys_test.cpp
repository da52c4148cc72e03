// Both navigation computers pressed at random, as two pilots might, while the aircraft flies a
// route with procedures: after every key the route both fly must still follow the rule the crew
// relies on. The active route, its airports, procedures and active leg change only by EXEC or by
// what is immediate (a direct-to or diversion executed on the GNS-XLS, a leg passed, a GNS-XLS
// edit while no GNLU change waits); ERASE gives the active route back whole; a change pending on
// one computer changes only by what the pilot does to it on that computer. EXEC flies on to the
// leg the MOD page showed, ERASE leaves the leg flown alone, and nothing waiting for EXEC is flown:
// odd seeds fly with LNAV on, so that sequencing, holds and the heading command follow the route.
// The route's procedure and runway choices go with it: EXEC makes active those the MOD pages
// showed, ERASE gives back those of the active route, and a panel state loaded gives back the
// route, its choices and the leg it flew to. The world's places have six decimals, as navigation
// data has, and the flights save routes to files of five and load them back: a fix read back is
// the fix the data gives.
//
// Every key is a scenario line run against the module linked into this program, so that a
// failure prints its seed and the lines that lead to it: pasted after the shared start into a
// file of tests/scenarios/, they fly the same flight in simhost. `ZV_RANDOM_KEYS` sets how many
// keys a seed presses (the sanitizer build presses fewer), `ZV_RANDOM_KEYS_SEEDS` which seeds run
// ("1-60" or "3,17").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cockpit/module_state.h"
#include "fms/autoflight_state.h"
#include "fms/holds.h"
#include "fms/route_state.h"
#include "fms/stored_routes.h"
#include "fms/vertical_profile.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/gauge_declarations.h"
#include "frame/gnlu_state.h"
#include "frame/speed_entries.h"
#include "gnlu/gnlu_predictions.h"
#include "gnlu/gnlu_screen.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/terminal_procedures.h"
#include "panel.h"
#include "platform/gfx_record.h"
#include "scenario.h"
#include "sim_host.h"

namespace {

// The shared start, relative to tests/scenarios/: the procedure world with its places to six
// decimals, as navigation data gives them, where the route files the flights save and load keep
// five.
constexpr const char* kStart = "shared_route/procedures_in_flight_six_decimals.scn";
constexpr const char* kNavdata = "/tests/fixtures/procedure_world_six_decimals/Zarvelle/Navdata/";
// The route folder of the flights: company routes and stored plans in the procedure world's
// idents, copied in after the shared start (whose world other flights share) and listed once on
// the GNLU, as the pilot opens its list, so that CO ROUTE finds them.
constexpr const char* kRouteFolderCopy = "copy ../fixtures/procedure_routes Zarvelle/flightplans";

// Keys of each unit a random step may press. A typed entry is pressed letter by letter.
const char* const kGnluKeys[] = {
    "INIT REF", "RTE", "LEGS", "DEP ARR", "VNAV", "HOLD",      "PROG",      "L1",
    "L2",       "L3",  "L4",   "L5",      "L6",   "R1",        "R2",        "R3",
    "R4",       "R5",  "R6",   "L1",      "L2",   "R1",        "R2",        "R6",
    "L6",       "CLR", "DEL",  "EXEC",    "EXEC", "PREV PAGE", "NEXT PAGE",
};
const char* const kGnsXlsKeys[] = {
    "NAV", "VNAV",   "FPL",   "PLAN",  "HOLD",  "L1",   "L2",    "L3",  "L4",  "L5",
    "R1",  "R2",     "R3",    "R4",    "R5",    "L1",   "L2",    "R1",  "R5",  "PRV",
    "NXT", "DIRECT", "ENTER", "ENTER", "ENTER", "BACK", "ENTER", "FPL", "NAV",
};
// The flights with LNAV on also fly the GNS-XLS's heading vector: HDG SELECT and an intercept
// of a leg's track, keyed as a pilot keys them. They stand after the lists above, so that a
// flight with LNAV off presses the keys it always pressed.
const char* const kGnsXlsLnavKeys[] = {"HDG"};
const char* const kGnsXlsLnavPhrases[] = {
    "HDG =220|090|180|350 ENTER ENTER",
    "HDG =220|090|180|350 ENTER BACK ENTER ENTER ENTER ENTER",
    "HDG =220|090|180|350 ENTER BACK ENTER BACK|BACK ENTER =150|030|270 ENTER ENTER",
};

// Entries typed on either unit: idents of the procedure world and values its pages take.
const char* const kGnluEntries[] = {"ZSWW", "ZARR", "ZDEP", "ZTRE",  "FIX2", "ABC",  "FOXT",
                                    "ECHO", "/.74", "250",  "FL250", "27",   "BIG1", "DUO1"};
const char* const kGnsXlsEntries[] = {"ZSWW", "ZARR", "ZTRE", "FIX2",  "ABC",
                                      "FOXT", "ECHO", "250",  "15000", "27"};

// Short runs of keys a pilot presses together, to reach the pages where the two units meet more
// often than single keys would: "=" types the next word letter by letter, "|" picks one of the
// words it separates.
const char* const kGnluPhrases[] = {
    "RTE =ZSWW|ZTRE|ZNOA R1",
    "RTE =ZTRE|ZSWW L1",
    "VNAV =FL250|/.74|280|FL300 L1|L2|R1",
    "LEGS =FIX2|ABC|FOXT L2|L3|L4",
    "DEP ARR R2 L1|L2|R2 R2|R3",
    "DEP ARR L1 L1|L2 R2|R1",
    "HOLD =ABC|FIX2 L1|L6",
    "RTE L6|R6",
    // Company routes and stored plans of the route folder (kRouteFolderCopy), typed on CO ROUTE
    // (ZTREZNOA names SHORT by its airports, ZTRE begins ZTREZARR's name) or picked from the
    // stored list ("@NAME": the line key beside it), over the active route.
    "RTE =ZDEPZARR|ZDEPZTRE|ZTREZARR|ZTREZNOA|ZTRE L2",
    "RTE =ZDEPZARR|ZDEPZTRE|ZTREZARR|ZTREZNOA L2 EXEC|L6|LEGS",
    "INIT REF L6 R2 @ZDEPZARR|DEPTRE|ZTREZARR|SHORT|NEW EXEC|L6|LEGS",
};
const char* const kGnsXlsPhrases[] = {
    "FPL FPL R2|R3|R4 ENTER",
    "FPL L5 ENTER R1 =ZSWW|ZARR|ZTRE ENTER ENTER NAV|FPL",
    "FPL L5 L5 ENTER R5 R5|ENTER ENTER",
    "FPL L4 L4 ENTER R1 =ZTRE|ZSWW ENTER",
    "DIRECT =FIX2|ABC|ZTRE|ECHO ENTER ENTER",
    "FPL L2|L3 L2|L3 BACK ENTER",
    "VNAV NXT =15000|250 R1|R2|L2 ENTER",
    "VNAV L5 ENTER =15000|16000 ENTER",
    "HOLD ENTER",
    // The DEPARTURE, ARRIVAL and APCH pages: their runway, procedure and transition lists opened
    // and picked from, for the route's airports and for one typed there, then SELECT or ERASE.
    // DEPART is the second press of L4 when the page shows a sixth row, the first otherwise.
    "NAV FPL L4 L4 ENTER R1|R2 R1|R2|L4 L3|L4|L5|R3|R4|R5 L3|R5|NXT ENTER L3|L4 ENTER "
    "ENTER|R5 ENTER",
    "NAV FPL L4 ENTER R1|R2 R1|R2 L3|L4|L5|R3 ENTER L3|L4 ENTER ENTER",
    "FPL L4 L4 ENTER R1 =ZTRE|ZDEP|ZSTH|ZWST ENTER ENTER L3|L4|L5|R3|NXT L3|R4 ENTER L3|L4 "
    "ENTER L3 ENTER ENTER",
    "NAV FPL L5 ENTER R1|R2 R1|R2|L4 L3|L4|L5|R3|R4|R5 L3|R5|NXT ENTER L3|L4 ENTER ENTER|R5 ENTER",
    "FPL L5 ENTER R1 =ZSWW|ZARR|ZSTH|ZWST ENTER ENTER L3|L4|L5|R3 L3|R4 ENTER L3|L4 ENTER L3 "
    "ENTER ENTER",
    "NAV FPL L5 L5 ENTER R1|R2 R1|R2|L4 L3|L4|L5|R3|R4|R5 L3|R5|NXT ENTER L3|L4 ENTER "
    "ENTER|R5 ENTER",
    "FPL L5 L5 ENTER R1 =ZSWW|ZWST|ZARR ENTER ENTER L3|L4|L5 ENTER L3|L4 ENTER ENTER ENTER",
    // A stored plan reviewed on the FLIGHT PLAN LIST ("FPL*": FPL until the list shows; "@NAME":
    // the right line key of its entry), then selected, erased or left.
    "FPL* @ZDEPZARR|DEPTRE|ZTREZARR|SHORT|NEW ENTER R5 ENTER",
    "FPL* @ZDEPZARR|DEPTRE|ZTREZARR|SHORT|NEW ENTER R5 R5 ENTER",
    "FPL* @ZDEPZARR|DEPTRE|ZTREZARR|SHORT ENTER NXT|L1|L2|FPL|NAV ENTER|FPL|DIRECT",
    // A stored plan reviewed, given DEPART or ARRIVE of an airport typed there: its first
    // procedure through its first runway or transition, SELECTed into the plan.
    "FPL* @ZDEPZARR|DEPTRE|ZTREZARR|SHORT ENTER L4 L4|L5 ENTER R1 =ZSWW|ZSTH|ZWST|ZDEP ENTER ENTER "
    "L3 "
    "ENTER L3 ENTER ENTER",
};

// The SID or STAR names and transitions of each airport of the procedure world, from its files.
using ProcedureNames = std::map<std::string, std::set<std::string>>;
ProcedureNames ReadProcedureNames(const char* file) {
    ProcedureNames names;
    std::ifstream in(std::string(ZV_SOURCE_DIR) + kNavdata + file);
    std::string line, airport;
    while (std::getline(in, line)) {
        for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::istringstream words(line);
        std::string name;
        if (!(words >> name) || name[0] == ';') continue;
        if (name[0] == '[') {
            airport = name.substr(1, name.find(']') - 1);
            continue;
        }
        if (name == "T" && !(words >> name)) continue;
        std::istringstream parts(name);
        std::string part;
        while (std::getline(parts, part, '.')) names[airport].insert(part);
    }
    return names;
}
const ProcedureNames& Sids() {
    static const ProcedureNames names = ReadProcedureNames("sids.txt");
    return names;
}
const ProcedureNames& Stars() {
    static const ProcedureNames names = ReadProcedureNames("stars.txt");
    return names;
}

// Every ident of each airport's part of a file of the procedure world: the procedures'
// names, their transitions, fixes, approach types and fix roles, as the GNS-XLS's procedure
// pages may show them.
ProcedureNames ReadProcedureIdents(const char* file) {
    ProcedureNames idents;
    std::ifstream in(std::string(ZV_SOURCE_DIR) + kNavdata + file);
    std::string line, airport;
    while (std::getline(in, line)) {
        for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            airport = line.substr(1, line.find(']') - 1);
            continue;
        }
        for (char& c : line) {
            if (c == '.' || c == '/' || c == ',') c = ' ';
        }
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const bool ident = std::all_of(word.begin(), word.end(), [](char c) {
                return std::isupper(static_cast<unsigned char>(c)) ||
                       std::isdigit(static_cast<unsigned char>(c));
            });
            if (ident && word.size() >= 2) idents[airport].insert(word);
        }
    }
    return idents;
}
// The runways of each airport of the world, as the procedure pages show them ("RW27").
const ProcedureNames& Runways() {
    static const ProcedureNames runways = [] {
        ProcedureNames names;
        std::ifstream in(std::string(ZV_SOURCE_DIR) + kNavdata + "apts.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string airport, word;
            if (!(words >> airport) || airport[0] == ';') continue;
            words >> word >> word >> word >> word;  // name, elevation, latitude, longitude
            while (words >> word) names[airport].insert("RW" + word.substr(0, word.find('_')));
        }
        return names;
    }();
    return runways;
}
// What each GNS-XLS procedure page may show of an airport: the idents of its file's part and
// the airport's runways.
ProcedureNames PageIdents(const char* file) {
    ProcedureNames idents = ReadProcedureIdents(file);
    for (const auto& [airport, runways] : Runways()) {
        idents[airport].insert(runways.begin(), runways.end());
    }
    return idents;
}
const ProcedureNames& DepartureIdents() {
    static const ProcedureNames idents = PageIdents("sids.txt");
    return idents;
}
const ProcedureNames& ArrivalIdents() {
    static const ProcedureNames idents = PageIdents("stars.txt");
    return idents;
}
const ProcedureNames& ApproachIdents() {
    static const ProcedureNames idents = PageIdents("apps.txt");
    return idents;
}

// What a rule compares of a leg: where it goes and which procedure put it there.
struct Leg {
    std::string ident;
    double lat = 0.0;
    double lon = 0.0;
    std::string proc;
    int32_t hold = 0;
};

struct Route {
    std::vector<Leg> legs;
    bool operator==(const Route& other) const { return Describe() == other.Describe(); }
    bool operator!=(const Route& other) const { return !(*this == other); }
    std::string Describe(bool holds = false) const {
        std::ostringstream text;
        text.precision(6);
        for (const Leg& leg : legs) {
            text << leg.ident << "(" << leg.lat << "," << leg.lon;
            if (!leg.proc.empty()) text << " " << leg.proc;
            if (holds && leg.hold != 0) text << " H" << leg.hold;
            text << ") ";
        }
        return text.str();
    }
};

Route TakeRoute(FlightPlanBuffer& plan, int32_t last) {
    Route route;
    for (int32_t i = 0; i <= last && i <= kPlanMaxIndex; ++i) {
        const FlightPlanLeg& leg = plan[i];
        // A new plan on the GNS-XLS waits for its origin: its end row, no leg, stands first.
        if (leg.ident == kEndOfRouteIdent) break;
        // A gap has no position, whatever its fields still hold: it is compared by name alone.
        const std::optional<LegPosition> at = PositionOf(leg);
        route.legs.push_back({std::string(leg.ident.view()), at ? at->lat : 0.0, at ? at->lon : 0.0,
                              std::string(leg.proc.view()), leg.hold});
    }
    return route;
}

// The route as a panel-state file gives it back: each place to the six decimals its FPLN line
// holds (a tenth of a metre). A place on the edge of the description's rounding may otherwise
// come back described one digit apart while no more than that rounding moved it.
Route AsPanelStateHoldsIt(Route route) {
    for (Leg& leg : route.legs) {
        for (double* degrees : {&leg.lat, &leg.lon}) {
            char text[32];
            std::snprintf(text, sizeof text, "%.6f", *degrees);
            *degrees = std::strtod(text, nullptr);
        }
    }
    return route;
}

// The leg the aircraft flies to, as guidance holds it: its TO point and where the leg starts.
struct ActiveTo {
    bool known = false;  // an active route with a leg of it flown to
    int32_t leg = -1;    // its index in the active route
    std::string ident;
    double lat = 0.0;
    double lon = 0.0;
    std::string from;
    double from_lat = 0.0;
    double from_lon = 0.0;
    std::string Describe() const {
        std::ostringstream text;
        text.precision(6);
        text << ident << "(" << lat << "," << lon << ") from " << from << "(" << from_lat << ","
             << from_lon << ")";
        return text.str();
    }
};

ActiveTo TakeActiveTo() {
    ActiveTo to;
    if (fms_fpln_active < kRouteActive || !StposIsLeg() || stpos > fpln_last) return to;
    to.known = true;
    to.leg = stpos;
    const ActiveWaypoint& flown = ActWpt[0];
    to.ident = flown.ToId.view();
    to.lat = flown.to_lat;
    to.lon = flown.to_lon;
    to.from = flown.FrId.view();
    to.from_lat = flown.fr_lat;
    to.from_lon = flown.fr_lon;
    return to;
}

// One place: within half a unit of the fifth decimal, which a route file keeps (the last term:
// the doubles' own rounding). A fix the module saved to a file and read back is the fix the
// navigation data gives to six decimals.
bool OnePlace(double lat_a, double lon_a, double lat_b, double lon_b) {
    constexpr double kFilePrecision = 0.5e-5 + 1e-12;
    return std::fabs(lat_a - lat_b) <= kFilePrecision && std::fabs(lon_a - lon_b) <= kFilePrecision;
}
// The same leg: the same fix at the same place, a gap by its name.
bool SamePlace(const std::string& ident, double lat, double lon, const Leg& leg) {
    return ident == leg.ident && OnePlace(lat, lon, leg.lat, leg.lon);
}
bool HasPosition(const Leg& leg) { return leg.lat != 0.0 || leg.lon != 0.0; }

// The route's procedure and runway choices, as the GNLU's DEPARTURES and ARRIVALS pages show
// them. The approach and its transition are held as places in the destination's lists: the
// approach is named while the destination's procedure slot holds that airport (a page may lend
// the slot to another airport meanwhile), its transition compared by place.
struct Choices {
    std::string procedures;  // SID, transitions, runways, STAR
    std::optional<std::string> approach;
    int32_t approach_place = 0;
    int32_t transition_place = 0;
    bool operator==(const Choices& other) const {
        return procedures == other.procedures && approach_place == other.approach_place &&
               transition_place == other.transition_place &&
               (!approach || !other.approach || *approach == *other.approach);
    }
    bool operator!=(const Choices& other) const { return !(*this == other); }
    std::string Describe() const {
        return procedures + " APPR " +
               (approach_place < 1 ? std::string("none")
                                   : approach.value_or("#" + std::to_string(approach_place))) +
               " TRANS #" + std::to_string(transition_place);
    }
};

Choices TakeChoices() {
    Choices c;
    std::ostringstream text;
    text << "SID " << SidId.view() << "." << SidTransId.view() << " RWY " << DepAptRwyId.view()
         << " STAR " << StarId.view() << "." << StarTransId.view() << " RWY "
         << arr_rwy_ident.view();
    c.procedures = text.str();
    c.approach_place = appr_sel_lst_pos;
    c.transition_place = appr_trans_sel_lst_pos;
    if (appr_sel_lst_pos >= 1 && appr_sel_lst_pos <= approach_list_count &&
        SlotHolds(RouteAirport(2).view(), 2)) {
        const ApproachListEntry& approach = ApproachList[appr_sel_lst_pos];
        c.approach = std::string(approach.app_type.view()) + std::string(approach.app_name.view());
    }
    return c;
}

// The choices as they are with the departure runway `rwy` in place of the one named.
Choices WithDepartureRunway(const Choices& c, std::string_view rwy) {
    const std::string mark = " RWY ";
    const size_t at = c.procedures.find(mark);
    const size_t end = c.procedures.find(" STAR ");
    if (at == std::string::npos || end == std::string::npos || end < at) return c;
    Choices with = c;
    with.procedures =
        c.procedures.substr(0, at + mark.size()) + std::string(rwy) + c.procedures.substr(end);
    return with;
}

// The first departure runway of a route that had none, named on the GNLU's ROUTE page, is the
// route's at once: only a change of it waits for EXEC.
bool OnlyFirstRunwayNamed(const Choices& before, const Choices& after) {
    return WithDepartureRunway(before, kUnsetText) == before &&
           WithDepartureRunway(after, kUnsetText) == before && after != before;
}

// The active route's choices: while a change waits they are those its activation kept, which a
// saved state holds. The approach is then known by its place alone.
Choices TakeActiveChoices() {
    if (fms_fpln_active != kRouteModPending) return TakeChoices();
    Choices c;
    std::ostringstream text;
    text << "SID " << ActSidId.view() << "." << ActSidTransId.view() << " RWY "
         << ActDepAptRwyId.view() << " STAR " << ActStarId.view() << "." << ActStarTransId.view()
         << " RWY " << act_arr_rwy_ident.view();
    c.procedures = text.str();
    c.approach_place = act_appr_sel_lst_pos;
    c.transition_place = act_appr_trans_sel_lst_pos;
    return c;
}

// The route state as the rules see it.
struct State {
    int32_t route_state = 0;
    Route active, mod;
    std::string active_holds;
    int32_t plan_pending = 0;  // the GNS-XLS's list plan is the pending change
    int32_t cruise = 0;        // as the GNLU shows it
    std::string speeds;
    std::array<double, 6> speed_values{};  // climb, cruise and descent speed and Mach
    std::string pending_airports;
    std::string origin, destination;  // the active route's origin and destination texts
    Choices choices;
    int32_t gnsxls_page = 0;
    int32_t gnsxls_power = 0;
    ActiveTo to;                  // the leg flown to
    bool direct_pending = false;  // a direct-to from the present position waits for EXEC
    int32_t mod_first = 0;        // the leg the GNLU's MOD RTE LEGS page starts at
    std::string coroute;          // the company route the GNLU's ROUTE page names
    bool select_asked = false;    // the GNS-XLS's stored plan asks SELECT? (ENTER activates it)
    bool fpl_other_view = false;  // the GNS-XLS's FPL page shows a view other than a stored plan
    std::string passed;           // the waypoint last passed, as PROGRESS names it
    bool lone_fix = false;        // a direct-to a fix off the route is flown
};

State TakeState() {
    State s;
    s.route_state = fms_fpln_active;
    s.passed = passed_wpt_ident.view();
    s.active = TakeRoute(FlightPlan, fpln_last);
    // A hold behind the active leg is done: sequencing drops it a frame after the leg is passed,
    // which may fall in the next key's frames.
    Route ahead = s.active;
    for (size_t i = 0; i < ahead.legs.size() && StposIsLeg() && i < static_cast<size_t>(stpos);
         ++i) {
        ahead.legs[i].hold = 0;
    }
    s.active_holds = ahead.Describe(true);
    s.mod = TakeRoute(ModFlightPlan, mod_fpln_last);
    s.plan_pending = gnsxls_plan_pending;
    bool none = false;
    s.cruise = GnluShownCruiseAltitude(none);
    std::ostringstream speeds;
    speeds << climb_ias << "/" << climb_mach << " " << cruise_ias << "/" << cruise_mach << " "
           << descent_ias << "/" << descent_mach;
    s.speeds = speeds.str();
    s.speed_values = {static_cast<double>(climb_ias),   climb_mach,
                      static_cast<double>(cruise_ias),  cruise_mach,
                      static_cast<double>(descent_ias), descent_mach};
    s.pending_airports = std::string(TmpDepAptId.view()) + " " + std::string(TmpDestAptId.view());
    s.origin = DepAptId.view();
    s.destination = DestAptId.view();
    s.choices = TakeChoices();
    s.gnsxls_page = gnsxls_page;
    s.gnsxls_power = gnsxls_power_state;
    s.to = TakeActiveTo();
    s.lone_fix = fms_fpln_active >= kRouteActive && stpos == kDirectToFixLeg;
    s.direct_pending = direct_from_id == kDirectIdent;
    s.mod_first = mod_saved_stpos;
    s.coroute = gnlu_coroute.view();
    const bool plan_shown = gnsxls_power_state == kGnsXlsOn && gnsxls_page == kGnsXlsFplPage &&
                            gnsxls_fpl_view == kGnsXlsStoredPlansView && edit_mod_plan == 1;
    s.select_asked = plan_shown && GnsXlsLineState(kGnsXlsRightLine5) == kGnsXlsFirstArmed;
    s.fpl_other_view =
        gnsxls_power_state == kGnsXlsOn && gnsxls_page == kGnsXlsFplPage && !plan_shown;
    return s;
}

// Whether the text that names an end of the route (its origin or destination) names its end leg:
// the leg is that airport, or, where an approach or a departure chosen on the GNS-XLS ends the
// route at a runway ("RW01"), a runway near the airport the text names in the airport file.
bool NamesEnd(const std::string& text, const FlightPlanLeg& leg) {
    const std::string ident(leg.ident.view());
    const std::string rwy(leg.rwy.view());
    if (rwy.empty() || ident != "RW" + rwy) return text == ident;
    double airport_lat = 0.0, airport_lon = 0.0;
    return ReadAirportPosition(text, airport_lat, airport_lon) &&
           CalcDistance(leg.lat, leg.lon, airport_lat, airport_lon) < 10.0;
}

// Who began the change that waits over the active route (state 4).
enum class Owner { kNone, kGnlu, kGnsXls };

// One step of a sequence: the scenario lines of one key (or of a panel-state save or load, a
// power loss and its return), which unit's key it is and what it is.
struct Step {
    std::vector<std::string> lines;
    std::string unit;  // "GNLU", "GNSXLS" or "" (the panel, the aircraft)
    std::string key;
};

// Keys a seed presses, and the seeds: some twenty seconds in the host build; the sanitizer build
// runs the same flights a good deal slower, so it presses the first quarter of each of half the
// seeds (about a minute).
#if defined(__SANITIZE_ADDRESS__)
#define ZV_RANDOM_KEYS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZV_RANDOM_KEYS_SANITIZED 1
#endif
#endif
#ifdef ZV_RANDOM_KEYS_SANITIZED
constexpr int kDefaultKeys = 150;
constexpr const char* kDefaultSeeds = "1-40";
// The flights of GNS-XLS picks met by GNLU keys (EnterActsOnThePickShown).
constexpr int kDefaultPickKeys = 80;
constexpr const char* kDefaultPickSeeds = "1-10";
#else
constexpr int kDefaultPickKeys = 300;
constexpr const char* kDefaultPickSeeds =
    "1-30,39,136,208,225,233,326,404,553,9227,17683,20285,24481,24985,25825,33045,34359,36687,"
    "38561,40127,44688,45967,58052,73463,77294,85829";
constexpr int kDefaultKeys = 600;
// After the first eighty, the seeds of later runs that each found a fault, flown again.
constexpr const char* kDefaultSeeds =
    "1-80,124,203,421,526,622,643,764,934,955,971,1177,1392,1762,1857,2077,2266,2337,2718,2973,"
    "3517,4067,4276,4522,4966,5085,5553,5571,6294,6563,6597,7239,8404,8904,8963,12655,18416,24145,"
    "27420,28238,28319,29876,30393,31978,32657,57537,500271,600213,601279,700137,700823,700362,"
    "702402,702911";
#endif

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::vector<uint32_t> Seeds(const char* variable = "ZV_RANDOM_KEYS_SEEDS",
                            const char* fallback = kDefaultSeeds) {
    const char* text = std::getenv(variable);
    std::string seeds_text = text && *text ? text : fallback;
    std::vector<uint32_t> seeds;
    std::istringstream parts(seeds_text);
    std::string part;
    while (std::getline(parts, part, ',')) {
        const size_t dash = part.find('-');
        if (dash == std::string::npos) {
            seeds.push_back(static_cast<uint32_t>(std::stoul(part)));
        } else {
            for (uint32_t s = std::stoul(part.substr(0, dash));
                 s <= std::stoul(part.substr(dash + 1)); ++s) {
                seeds.push_back(s);
            }
        }
    }
    return seeds;
}

class RandomKeys {
public:
    // With `picks`, a good part of the steps are GNS-XLS picks that the other unit's keys meet
    // before their ENTER (PickStep). Odd seeds fly with LNAV engaged.
    explicit RandomKeys(uint32_t seed, bool picks = false)
        : seed_(seed), random_(seed), lnav_flight_(seed % 2 == 1), picks_(picks) {
        ImportTable.panel_services_entry.pointer = host_.services();
    }
    ~RandomKeys() { ImportTable.panel_services_entry.pointer = nullptr; }

    // Flies the start, then `keys` random keys; false, with the report, at the first broken rule.
    bool Fly(int keys, std::string* report) {
        std::istringstream start("include " + std::string(kStart) + "\n");
        runner_.RunLines(start, "random keys", std::string(ZV_SOURCE_DIR) + "/tests/scenarios");
        if (runner_.failed() != 0) {
            *report = "the shared start failed:\n" + out_.str();
            runner_.End();
            return false;
        }
        if (!ListStoredRoutesAtStart()) {
            *report = Report();
            runner_.End();
            return false;
        }
        if (lnav_flight_ && !EngageLnavAtStart()) {
            *report = Report();
            runner_.End();
            return false;
        }
        saved_["START"] = Saved{TakeState().active, kRouteActive, {}};
        State before = TakeState();
        change_start_ = before;
        change_start_passed_ = {};
        change_followed_ = {};
        bool ok = true;
        for (int n = 0; n < keys && ok; ++n) {
            const Step step = NextStep();
            ok = Run(step, &before);
        }
        if (!ok) *report = Report();
        runner_.End();
        return ok;
    }

private:
    struct Saved {
        Route active;
        int32_t route_state = 0;
        // The cockpit's named variables, compared after a load of a state saved in flight.
        std::map<std::string, double> named;
        // The active route's choices and the leg flown to, when the save was made in flight.
        std::optional<Choices> choices;
        ActiveTo to;
        // The active route's company route name (with a change pending, the one it began over).
        std::string coroute;
    };

    simhost::SimHost host_;
    simhost::Panel panel_{host_, Image()};
    std::ostringstream out_;
    simhost::ScenarioRunner runner_{host_, panel_, out_};
    uint32_t seed_;
    std::mt19937 random_;
    // Odd seeds fly with LNAV on: sequencing, holds and the heading command then follow the
    // route, and the GNS-XLS's heading vector is pressed as well.
    bool lnav_flight_ = false;
    std::vector<std::string> lines_;  // every line run after the start
    std::string failure_;
    Owner owner_ = Owner::kNone;
    State change_start_;              // the state just before the pending change began
    ActiveTo change_start_passed_;    // the TO after that key, where its frames passed a leg
    ActiveTo change_followed_;        // the TO a later passage moved the MOD pages' first line to
    bool change_began_lone_ = false;  // the change began while a lone direct-to fix was flown
    // Each speed the pending change's GNLU entries replaced, as it stood before the first.
    std::array<std::optional<double>, 6> speeds_kept_{};
    std::map<std::string, Saved> saved_;

    static simhost::ModuleImage Image() {
        static const gfx::DrawnStringAccess record = {gfx::DrawnStringCount, gfx::DrawnStringAt,
                                                      gfx::ClearDrawnStrings,
                                                      gfx::GraphicsMadeCount, nullptr};
        simhost::ModuleImage image{&Linkage, &ImportTable, nullptr};
        image.drawn_strings = &record;
        // The module's images: the drawn elements take their sizes from them.
        image.path = ZV_MODULE_FILE;
        return image;
    }

    size_t Pick(size_t count) { return static_cast<size_t>(random_() % count); }

    // One pick from a list and, in a flight with LNAV on, from the keys only such a flight
    // presses after it.
    template <size_t N, size_t M>
    const char* PickOf(const char* const (&keys)[N], const char* const (&lnav_keys)[M]) {
        const size_t n = Pick(lnav_flight_ ? N + M : N);
        return n < N ? keys[n] : lnav_keys[n - N];
    }
    const char* GnsXlsKey() { return PickOf(kGnsXlsKeys, kGnsXlsLnavKeys); }
    const char* GnsXlsPhrase() { return PickOf(kGnsXlsPhrases, kGnsXlsLnavPhrases); }

    // LNAV engaged from the flight guidance panel, the aircraft first turned toward the leg.
    bool EngageLnavAtStart() {
        double dist = 0.0, crs = 0.0;
        CalcDistCourse(lat, lon, ActWpt[0].to_lat, ActWpt[0].to_lon, dist, crs);
        double heading = std::fmod(crs - mag_var + 360.0, 360.0);
        const std::string hdg = std::to_string(static_cast<int>(heading));
        if (!RunLines({"gauge LNAV_BUTTON", "aircraft-set hdg " + hdg,
                       "aircraft-set hdg-bug " + hdg, "frames 4", "click LNAV_BUTTON 5 5",
                       "frames 4"})) {
            return false;
        }
        return lnav == 1 || Fail("LNAV did not engage at the start");
    }

    // The stored routes copied into the route folder and listed on the GNLU's STORED FLIGHT PLANS
    // page, then the ROUTE page again.
    bool ListStoredRoutesAtStart() {
        if (!RunLines({kRouteFolderCopy}) || !OpenInitRefIndex()) return false;
        if (!RunLines({"press GNLU R2", "frames 4"})) return false;
        if (!GnluShows("ZDEPZARR.RTE")) return Fail("the GNLU does not list the stored routes");
        return RunLines({"press GNLU RTE", "frames 4"});
    }

    static std::string Quoted(const std::string& key) {
        return key.find(' ') == std::string::npos ? key : "\"" + key + "\"";
    }
    static Step Press(const std::string& unit, const std::string& key) {
        return Step{{"press " + unit + " " + Quoted(key), unit == "GNLU" ? "frames 4" : "frames 3"},
                    unit,
                    key};
    }

    // The next step: mostly single keys of either unit, now and then an entry typed letter by
    // letter, a panel state saved or loaded by name, the GNS-XLS switched off or on, the power
    // lost or back.
    Step NextStep() {
        const size_t roll = Pick(1000);
        if (!pending_typing_.empty()) {
            Step step = pending_typing_.front();
            pending_typing_.erase(pending_typing_.begin());
            return step;
        }
        if (picks_ && roll < 300) return PickStep();
        if (roll < 330) return Press("GNLU", kGnluKeys[Pick(std::size(kGnluKeys))]);
        if (roll < 640) return Press("GNSXLS", GnsXlsKey());
        if (roll < 740) {
            Phrase("GNLU", kGnluPhrases[Pick(std::size(kGnluPhrases))]);
        } else if (roll < 840) {
            // In a flight with LNAV on, now and then a hold at the fix flown to, then a GNS-XLS
            // direct-to the fix after it first.
            if (lnav_flight_ && hold_random_() % 8 == 0)
                pending_typing_.push_back(Step{{}, "", kDirectPastHold});
            Phrase("GNSXLS", GnsXlsPhrase());
        } else if (roll < 900) {
            Type("GNLU", kGnluEntries[Pick(std::size(kGnluEntries))]);
        } else if (roll < 950) {
            Type("GNSXLS", kGnsXlsEntries[Pick(std::size(kGnsXlsEntries))]);
        } else if (roll < 970) {
            // Now and then the active route is saved to a route file after the panel state.
            if (route_file_random_() % 2 == 0) pending_typing_.push_back(RouteSaveStep());
            return SaveStep();
        } else if (roll < 988) {
            return LoadStep(Pick(3) == 0 ? "START" : "RK");
        } else if (roll < 994) {
            return PowerKeyStep();
        } else {
            return PowerStep();
        }
        Step step = pending_typing_.front();
        pending_typing_.erase(pending_typing_.begin());
        return step;
    }
    std::vector<Step> pending_typing_;

    // A row picked on the GNS-XLS's DIRECT list or FPL page (a delete armed there, an ident
    // typed over it now and then), then a few keys of the GNLU, whose pages start at the active leg
    // and whose entries may be refused or executed, then the GNS-XLS's ENTER on what its page
    // shows.
    bool picks_ = false;
    Step PickStep() {
        const bool direct = Pick(2) == 0;
        const char* const rows[] = {"L1", "L2", "L3", "L4", "R1", "R2", "R3"};
        pending_typing_.push_back(Press("GNSXLS", direct ? "DIRECT" : "FPL"));
        for (size_t n = 1 + Pick(2); n > 0; --n) {
            pending_typing_.push_back(Press("GNSXLS", rows[Pick(direct ? std::size(rows) : 4)]));
        }
        if (!direct) {
            pending_typing_.push_back(Press("GNSXLS", "BACK"));
            TypeOverDeleteNowAndThen();
        }
        for (size_t n = Pick(4); n > 0; --n) {
            if (Pick(2) == 0) {
                pending_typing_.push_back(Press("GNLU", kGnluKeys[Pick(std::size(kGnluKeys))]));
            } else {
                Phrase("GNLU", kGnluPhrases[Pick(std::size(kGnluPhrases))]);
            }
        }
        pending_typing_.push_back(Press("GNSXLS", "ENTER"));
        Step step = pending_typing_.front();
        pending_typing_.erase(pending_typing_.begin());
        return step;
    }

    // Now and then the pilot types an ident over the row DELETE? stands beside. Drawn from a
    // stream of its own, so that the picks' other keys stay those each seed always pressed.
    std::mt19937 typing_random_{seed_ ^ 0x5EEDu};
    void TypeOverDeleteNowAndThen() {
        if (typing_random_() % 4 != 0) return;
        const char* const idents[] = {"FIX2", "ABC", "ZTRE", "ECHO"};
        Type("GNSXLS", idents[typing_random_() % std::size(idents)]);
    }

    void Phrase(const std::string& unit, const std::string& phrase) {
        std::istringstream words(phrase);
        std::string word;
        std::vector<std::string> parts;
        // "DEP ARR" is one key.
        while (words >> word) {
            if (word == "ARR" && !parts.empty() && parts.back() == "DEP") {
                parts.back() = "DEP ARR";
            } else if (word == "REF" && !parts.empty() && parts.back() == "INIT") {
                parts.back() = "INIT REF";
            } else {
                parts.push_back(word);
            }
        }
        for (const std::string& part : parts) {
            const bool typed = part[0] == '=';
            const bool listed = part[0] == '@';
            std::vector<std::string> choices;
            std::istringstream alternatives(typed || listed ? part.substr(1) : part);
            std::string choice;
            while (std::getline(alternatives, choice, '|')) choices.push_back(choice);
            choice = RouteFileNamed(choices[Pick(choices.size())]);
            if (typed) {
                Type(unit, choice);
            } else if (listed || choice == "FPL*") {
                // Pressed as the screen shows it when its turn comes (StoredRouteStep).
                pending_typing_.push_back(Step{{}, unit, listed ? "@" + choice : choice});
            } else {
                const Step step = Press(unit, choice);
                pending_typing_.push_back(step);
            }
        }
    }

    void Type(const std::string& unit, const std::string& entry) {
        for (char c : entry) {
            std::string key(1, c);
            pending_typing_.push_back(Step{{"press " + unit + " " + key}, unit, key});
        }
        pending_typing_.back().lines.push_back(unit == "GNLU" ? "frames 4" : "frames 3");
    }

    static Step SaveStep() { return Step{{}, "", "save RK"}; }

    // --- A direct-to past a hold -----------------------------------------------------------------

    // A hold made on the GNLU at the fix flown to (HOLD, its line key, HOLD AT, EXEC), then a
    // GNS-XLS direct-to past it: to the placed leg after that fix, picked on the DIRECT list, or
    // to DUOVR typed (a lone fix), which lies past the departure's fixes on the line through
    // them; LNAV engaged first where a key let it go, and a minute flown after. The aircraft
    // passes the hold's fix and must not turn into that hold (CheckNothingPendingFlown). The keys
    // are pressed one by one, each checked as any key is. Drawn from a stream of its own, so that
    // each seed's other keys stay those it always pressed.
    static constexpr const char* kDirectPastHold = "direct past hold";
    std::mt19937 hold_random_{seed_ ^ 0x401Du};
    void QueueDirectPastHold() {
        if (fms_fpln_active < kRouteActive || !StposIsLeg()) return;
        const int32_t next = NextPositionedLeg(FlightPlan, stpos + 1, fpln_last);
        const bool to_leg = hold_random_() % 2 == 0;
        // The DIRECT list's first sub-page: nine legs a column, the line keys beside every other
        // row, a second press for the row below.
        if (to_leg && (next < 1 || next >= 18)) return;
        std::vector<Step> keys;
        if (lnav != 1) keys.push_back(Step{{"click LNAV_BUTTON 5 5", "frames 4"}, "", "LNAV"});
        for (const char* key : {"HOLD", "L1", "L6", "EXEC"}) keys.push_back(Press("GNLU", key));
        keys.push_back(Press("GNSXLS", "DIRECT"));
        if (to_leg) {
            const int32_t row = next % 9;
            const int32_t line = row == 0 ? 1 : row % 2 == 1 ? (row + 1) / 2 + 1 : row / 2 + 1;
            const std::string key = (next < 9 ? "L" : "R") + std::to_string(line);
            keys.push_back(Press("GNSXLS", key));
            if (row > 0 && row % 2 == 0) keys.push_back(Press("GNSXLS", key));
            keys.push_back(Press("GNSXLS", "ENTER"));
        } else {
            for (char c : std::string("DUOVR")) {
                keys.push_back(
                    Step{{"press GNSXLS " + std::string(1, c)}, "GNSXLS", std::string(1, c)});
            }
            keys.back().lines.push_back("frames 3");
            for (int n = 0; n < 3; ++n) keys.push_back(Press("GNSXLS", "ENTER"));
        }
        for (int n = 0; n < 6; ++n) keys.push_back(Step{{"seconds 10"}, "", "fly on"});
        pending_typing_.insert(pending_typing_.begin(), keys.begin(), keys.end());
    }

    // --- Route files the flight saves itself and loads back ------------------------------------

    // The active route saved on the GNLU (INIT/REF INDEX, SAVE FPL> under a name typed), then the
    // stored list opened, as the pilot opens it, so that CO ROUTE finds the file. Drawn from a
    // stream of its own, as are the loads that name a saved file, so that each seed's other keys
    // stay those it always pressed.
    std::mt19937 route_file_random_{seed_ ^ 0xF11Eu};
    std::vector<std::string> saved_routes_;  // the names of the route files saved so far
    Step RouteSaveStep() {
        const char* const names[] = {"RKA", "RKB"};
        return Step{{}, "GNLU", std::string("save route ") + names[route_file_random_() % 2]};
    }
    // A company route or stored plan of the route folder named in a phrase: now and then one the
    // flight saved in its place.
    std::string RouteFileNamed(const std::string& choice) {
        static const std::set<std::string> kFolder = {"ZDEPZARR", "ZDEPZTRE", "ZTREZARR",
                                                      "ZTREZNOA", "DEPTRE",   "SHORT"};
        if (saved_routes_.empty() || !kFolder.count(choice) || route_file_random_() % 2 != 0)
            return choice;
        return saved_routes_[route_file_random_() % saved_routes_.size()];
    }

    // The save writes a file and changes no route; the GNLU says what became of it.
    bool SaveRoute(const Step& step, State* before) {
        const std::string name = step.key.substr(std::string("save route ").size());
        if (!ClearScratchpad()) return false;
        for (char c : name) {
            if (!RunLines({"press GNLU " + std::string(1, c)})) return false;
        }
        if (!OpenInitRefIndex()) return Fail("INIT REF did not lead to INIT/REF INDEX");
        const State was = TakeState();
        if (!RunLines({"press GNLU R6", "frames 1"})) return false;
        const State now = TakeState();
        if (now.route_state != was.route_state || now.active != was.active || now.mod != was.mod)
            return Fail("saving the route file " + name + " changed the routes");
        if (GnluShows(name + ".RTE Saved")) {
            if (std::find(saved_routes_.begin(), saved_routes_.end(), name) == saved_routes_.end())
                saved_routes_.push_back(name);
        } else if (!GnluShows("NO ACTIVE FLIGHT PLAN") && !GnluShows(name + ".RTE NOT SAVED")) {
            return Fail("SAVE FPL> under " + name + " says neither saved nor why not");
        }
        if (!RunLines({"frames 3", "press GNLU R2", "frames 4"})) return false;
        *before = TakeState();
        return CheckAlways(*before);
    }
    static Step LoadStep(const std::string& name) { return Step{{}, "", "load " + name}; }

    // The scratchpad emptied, CLR by CLR.
    bool ClearScratchpad() {
        for (int n = 0; n < 40 && !(gnlu_scratchpad.empty() && gnlu_scratchpad_msg.empty()); ++n) {
            if (!RunLines({"press GNLU CLR", "frames 1"})) return false;
        }
        return true;
    }
    // INIT/REF INDEX: INIT REF opens it, or a page whose L6 leads to it.
    bool OpenInitRefIndex() {
        if (!RunLines({"press GNLU \"INIT REF\"", "frames 4"})) return false;
        if (GnluShows("INIT/REF  INDEX")) return true;
        return RunLines({"press GNLU L6", "frames 4"}) && GnluShows("INIT/REF  INDEX");
    }
    // The GNS-XLS's power key: off takes some two seconds; on, the self test, then the
    // INITIALIZATION page accepted.
    static Step PowerKeyStep() {
        if (gnsxls_power_state == kGnsXlsOff) {
            return Step{{"press GNSXLS ON", "frames 145", "press GNSXLS R4", "frames 3",
                         "press GNSXLS ENTER", "frames 3"},
                        "GNSXLS",
                        "ON"};
        }
        return Step{{"press GNSXLS ON", "frames 40"}, "GNSXLS", "ON"};
    }
    // A total power loss (the generators and the battery off) and, once checked, its return.
    static Step PowerStep() {
        return Step{{"named elec_batt_switch_clicked 2", "token 625 0", "token 682 0", "seconds 3"},
                    "",
                    "power lost"};
    }
    static Step PowerBackStep() {
        return Step{
            {"named elec_batt_switch_clicked 1", "token 625 60", "token 682 60", "seconds 3"},
            "",
            "power back"};
    }

    std::map<std::string, double> NamedValues() const {
        std::map<std::string, double> values;
        for (const std::string& name : host_.RegisteredNames()) values[name] = host_.Named(name);
        return values;
    }

    bool RunLines(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            lines_.push_back(line);
            if (!runner_.RunLine(line)) {
                failure_ = "the line failed: " + line + "\n" + out_.str();
                return false;
            }
        }
        return true;
    }

    // The rows of the GNLU's line keys L1..L6, as drawn.
    static constexpr double kLineKeyRows[6] = {43, 85, 128, 170, 210, 253};

    // The GNLU line key beside a listed file, from the screen.
    std::string FileLineKey(const std::string& file) const {
        for (int row = 1; row <= 6; ++row) {
            const std::string key = "L" + std::to_string(row);
            if (FileAtLineKey(key) == file) return key;
        }
        return "";
    }

    // The file listed beside a GNLU line key ("L1".."L6"), or "" when none is.
    std::string FileAtLineKey(const std::string& key) const {
        const auto* strings = panel_.DrawnText("GNLU");
        if (!strings) return "";
        for (const gfx::DrawnString& s : *strings) {
            const std::string text(s.text);
            if (text.size() < 5 || text.compare(text.size() - 4, 4, ".PNL") != 0) continue;
            for (int row = 0; row < 6; ++row) {
                if (std::fabs(s.device_y - kLineKeyRows[row]) < 12.0 &&
                    key == "L" + std::to_string(row + 1))
                    return text;
            }
        }
        return "";
    }

    bool GnluShows(const std::string& text) const {
        const auto* strings = panel_.DrawnText("GNLU");
        if (!strings) return false;
        for (const gfx::DrawnString& s : *strings) {
            if (std::string(s.text).find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Whether a GNLU string stands on the bottom line (scratchpad or message), whatever the
    // element's size: its top within half a line of the bottom line's.
    static bool OnGnluBottomLine(const gfx::DrawnString& s) {
        if (s.surface_height <= 0) return false;
        const double design_y = s.device_y * kGnluDesignHeight / s.surface_height;
        return std::fabs(design_y - kGnluBottomLineY) < 11.0;
    }

    // --- Stored routes: the lists as the pilot reads them
    // ------------------------------------------

    // The GNLU line key beside a stored route of STORED FLIGHT PLANS (NAME.RTE, or "NEW FPL" for
    // "@NEW"), from the screen; "" when the page does not show it.
    std::string StoredRouteLineKey(const std::string& name) const {
        const auto* strings = panel_.DrawnText("GNLU");
        if (!strings || !GnluShows("STORED FLIGHT PLANS")) return "";
        const std::string listed = name == "NEW" ? kNewFplName : name + ".RTE";
        for (const gfx::DrawnString& s : *strings) {
            if (Trimmed(s.text) != listed) continue;
            for (int row = 0; row < 6; ++row) {
                if (std::fabs(s.device_y - kLineKeyRows[row]) < 12.0)
                    return "L" + std::to_string(row + 1);
            }
        }
        return "";
    }

    static bool GnsXlsShowsPlanList() {
        return gnsxls_power_state == kGnsXlsOn && gnsxls_page == kGnsXlsFplPage &&
               gnsxls_fpl_view == kGnsXlsStoredPlansView && edit_mod_plan == 0;
    }

    // The right line key of the FLIGHT PLAN LIST entry of a stored route on the sub-page shown,
    // and how often it is pressed (twice for the second entry of a line); 0 when not shown.
    static int GnsXlsPlanListPresses(const std::string& name, std::string* key) {
        if (!GnsXlsShowsPlanList()) return 0;
        for (int k = 0; k < 8; ++k) {
            const int32_t e = gnsxls_fpl_list_first + k;
            if (e < 1 || e > filtered_fpln_count) break;
            const StoredFlightPlan& entry = FilteredFlightPlans(e);
            const bool fresh = entry.origin == kNextFplName;
            if (name == "NEW"
                    ? !fresh
                    : fresh || StoredFlightPlans(entry.source).name.view() != name + ".RTE")
                continue;
            *key = "R" + std::to_string(2 + k / 2);
            return 1 + k % 2;
        }
        return 0;
    }

    // "FPL*" presses the GNS-XLS's FPL key until the FLIGHT PLAN LIST shows (a few presses at
    // most); "@NAME" the line key of the stored route NAME on the list either unit shows. A step
    // the screen does not offer is not taken.
    int fpl_presses_ = 0;
    bool StoredRouteStep(const Step& step, State* before) {
        if (step.key == "FPL*") {
            if (GnsXlsShowsPlanList() || gnsxls_power_state != kGnsXlsOn || fpl_presses_ >= 6) {
                fpl_presses_ = 0;
                return true;
            }
            ++fpl_presses_;
            pending_typing_.insert(pending_typing_.begin(), step);
            return Run(Press("GNSXLS", "FPL"), before);
        }
        const std::string name = step.key.substr(1);
        if (step.unit == "GNLU") {
            const std::string key = StoredRouteLineKey(name);
            return key.empty() || Run(Press("GNLU", key), before);
        }
        std::string key;
        const int presses = GnsXlsPlanListPresses(name, &key);
        if (presses == 0) return true;
        if (presses == 2) pending_typing_.insert(pending_typing_.begin(), Press("GNSXLS", key));
        return Run(Press("GNSXLS", key), before);
    }

    // --- ENTER acts on the GNS-XLS's pick as the page showed it ---------------------------------

    // What a GNS-XLS ENTER was to act on, as its page showed it when ENTER was pressed: the text
    // on the highlighted field (the picked leg's ident, or what the page answered there) and
    // what ENTER does with it there.
    struct GnsXlsPickSeen {
        // kNoDelete: DELETE? stands beside a row that shows no leg picked (a refusal, or a text
        // typed over the ident): ENTER there deletes no leg.
        // kDivert: an airport picked on DIR CLOSEST ARP, to which ENTER diverts the route.
        enum class Action { kNone, kDirectTo, kDelete, kNoDelete, kDivert } action = Action::kNone;
        std::string ident;
        std::vector<std::string> plan;  // the idents of the active plan's legs
        std::string passage;            // the fix last passed, as PassageRecord() tells it
    };

    // The record of the fix last passed: its ident, the time, altitude and fuel of its passage.
    // A change names a fix passed since.
    static std::string PassageRecord() {
        char figures[64];
        std::snprintf(figures, sizeof figures, " %s %.3f %.3f", passed_wpt_time.c_str(),
                      passed_wpt_alt, passed_wpt_fuel);
        return std::string(passed_wpt_ident.view()) + figures;
    }

    // A leg passed at once whose next leg is a gap (the direct leg's lead point beyond the fix):
    // the gap is passed with it, and the placed leg after the gap is flown from where the aircraft
    // is, FR DIRECT, as a gap has no place to fly from. What tells it from a direct-to that flew
    // to that leg at once is the passage: the record names the leg picked, passed on this ENTER.
    static bool PassedIntoGap(const GnsXlsPickSeen& seen) {
        if (PassageRecord() == seen.passage || passed_wpt_ident.view() != seen.ident) return false;
        if (ActWpt[0].FrId.view() != kDirectIdent || !StposIsLeg() || stpos < 2) return false;
        int32_t i = stpos - 1;
        if (!IsPlaceholderLeg(FlightPlan[i])) return false;
        while (i > 0 && IsPlaceholderLeg(FlightPlan[i])) --i;
        return FlightPlan[i].ident.view() == seen.ident;
    }

    static std::vector<std::string> ActivePlanIdents() {
        std::vector<std::string> idents;
        for (int32_t i = 0; i <= fpln_last && i <= kPlanMaxIndex; ++i) {
            idents.emplace_back(FlightPlan[i].ident.view());
        }
        return idents;
    }

    static std::string Trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }

    // Whether the GNS-XLS field shown was typed over since the last key that picked or left it:
    // a character typed makes the row an entry, which BACK only shortens; a line key, ENTER or
    // a page key picks or leaves the field afresh.
    bool gnsxls_typed_over_ = false;
    void NoteGnsXlsTyping(const Step& step) {
        if (step.unit == "GNLU" || step.key == "BACK") return;
        const bool character = step.unit == "GNSXLS" && step.key.size() == 1 &&
                               (std::isalnum(static_cast<unsigned char>(step.key[0])) ||
                                step.key == "#" || step.key == "*");
        gnsxls_typed_over_ = character;
    }

    bool GnsXlsDrawsText(const std::string& text) const {
        const auto* strings = panel_.DrawnText("GNSXLS");
        if (!strings) return false;
        for (const gfx::DrawnString& s : *strings) {
            if (Trimmed(s.text) == text) return true;
        }
        return false;
    }

    // DIRECT's leg list with a row picked and its ident not typed over (ENTER flies direct to
    // the row), or the active flight plan with DELETE? beside the highlighted row showing the
    // ident picked.
    GnsXlsPickSeen SeeGnsXlsPick() const {
        GnsXlsPickSeen seen;
        const auto* strings = panel_.DrawnText("GNSXLS");
        if (!strings || gnsxls_power_state != kGnsXlsOn) return seen;
        const gfx::DrawnString* highlighted = nullptr;
        const gfx::DrawnString* delete_prompt = nullptr;
        for (const gfx::DrawnString& s : *strings) {
            if (std::string(s.text) == "DELETE?") delete_prompt = &s;
        }
        for (const gfx::DrawnString& s : *strings) {
            if (s.colour != 0xFF000000u || !s.has_ink) continue;
            // The delete's row is the one beside DELETE?.
            if (delete_prompt && std::fabs(s.device_y - delete_prompt->device_y) > 1.0f) continue;
            highlighted = &s;
            break;
        }
        if (!highlighted) return seen;
        seen.ident = Trimmed(highlighted->text);
        seen.plan = ActivePlanIdents();
        seen.passage = PassageRecord();
        // A refusal, or a text typed over the row, names no leg: never a pick.
        if (seen.ident == kGnsXlsInvalidText || gnsxls_typed_over_) {
            const bool on_plan =
                gnsxls_page == kGnsXlsFplPage && gnsxls_fpl_view == kGnsXlsActivePlanView;
            if (on_plan && delete_prompt) seen.action = GnsXlsPickSeen::Action::kNoDelete;
            return seen;
        }
        if (gnsxls_page == kGnsXlsDirectPage && gnsxls_direct_mode == kGnsXlsDirectLegList &&
            direct_to_state == kDirectToNone && gnsxls_clear_on_key == 1) {
            seen.action = GnsXlsPickSeen::Action::kDirectTo;
        } else if (gnsxls_page == kGnsXlsFplPage && gnsxls_fpl_view == kGnsXlsActivePlanView &&
                   delete_prompt && gnsxls_clear_on_key == 1) {
            // Only while the row shows the ident picked: a text typed over it names no leg.
            seen.action = GnsXlsPickSeen::Action::kDelete;
        } else if (gnsxls_page == kGnsXlsDirectPage &&
                   gnsxls_direct_mode == kGnsXlsDirectAirports) {
            seen.action = GnsXlsPickSeen::Action::kDivert;
        }
        return seen;
    }

    // After a GNS-XLS ENTER on a pick: the direct-to flies to the leg highlighted and the delete
    // takes the leg highlighted; an ENTER that acts on nothing says so on the GNS-XLS (INVALID
    // where the pick stood), never a blank or unchanged page. DELETE? beside a row that shows no
    // leg deletes none.
    bool CheckGnsXlsPickActedOn(const GnsXlsPickSeen& seen) {
        using Action = GnsXlsPickSeen::Action;
        if (seen.action == Action::kNone) return true;
        if (seen.action == Action::kDivert) return CheckDiversion(seen);
        const bool refusal_shown = GnsXlsDrawsText(kGnsXlsInvalidText);
        if (seen.action == Action::kDirectTo) {
            if (gnsxls_page == kGnsXlsDirectPage) {
                if (refusal_shown) return true;
                return Fail("GNS-XLS ENTER on DIRECT with " + seen.ident +
                            " highlighted did nothing, and the page shows no INVALID");
            }
            // A gap picked is passed at once, and so is a leg behind the aircraft: the leg after
            // it is flown, from it, or from where the aircraft is when that leg is a gap.
            const std::string to(ActWpt[0].ToId.view());
            const bool passed = ActWpt[0].FrId.view() == seen.ident || PassedIntoGap(seen);
            if (to != seen.ident && !passed && seen.ident != kDiscoIdent) {
                return Fail("GNS-XLS ENTER on DIRECT flew to " + to +
                            " where the page highlighted " + seen.ident);
            }
            return true;
        }
        const std::vector<std::string>& was = seen.plan;
        const std::vector<std::string> now = ActivePlanIdents();
        if (seen.action == Action::kNoDelete) {
            if (now.size() + 1 != was.size()) return true;
            size_t i = 0;
            while (i < now.size() && now[i] == was[i]) ++i;
            return Fail("GNS-XLS ENTER on DELETE? beside \"" + seen.ident +
                        "\", which shows no leg picked, deleted " + was[i]);
        }
        if (now.size() + 1 == was.size()) {
            size_t i = 0;
            while (i < now.size() && now[i] == was[i]) ++i;
            if (was[i] != seen.ident) {
                return Fail("GNS-XLS ENTER on DELETE? deleted " + was[i] +
                            " where the page highlighted " + seen.ident);
            }
            return true;
        }
        if (now == was && !refusal_shown) {
            return Fail("GNS-XLS ENTER on DELETE? beside " + seen.ident +
                        " deleted nothing, and the page shows no INVALID");
        }
        return true;
    }

    // A diversion flies to the airport its page highlighted, the route's new destination. The
    // list follows the aircraft: an airport gone from it matches nothing, and the page stays.
    bool CheckDiversion(const GnsXlsPickSeen& seen) {
        if (gnsxls_page == kGnsXlsDirectPage) return true;
        const std::string to(ActWpt[0].ToId.view());
        const std::string destination(FlightPlan[std::max(fpln_last, 0)].ident.view());
        if (to != seen.ident || destination != seen.ident) {
            return Fail("GNS-XLS ENTER on DIR CLOSEST ARP flew to " + to + ", destination " +
                        destination + ", where the page highlighted " + seen.ident);
        }
        return true;
    }

    bool Fail(const std::string& rule) {
        failure_ = rule;
        return false;
    }

    bool Run(const Step& step, State* before) {
        if (step.key == kDirectPastHold) {  // presses no key itself
            QueueDirectPastHold();
            return true;
        }
        if (step.unit.empty()) gnsxls_typed_over_ = false;  // a load or the power takes the field
        if (step.key == "save RK") {
            if (!ClearScratchpad() || !RunLines({"press GNLU R", "press GNLU K"})) return false;
            if (!OpenInitRefIndex()) return Fail("INIT REF did not lead to INIT/REF INDEX");
            // The GNLU takes a line key in the first frame after it, after that frame's
            // sequencing: the file holds the state of that frame. A leg passed in the frames
            // after it is not in the file, and the load flies to the leg before it.
            if (!RunLines({"press GNLU R5", "frames 1"})) return false;
            // A state saved with a change pending comes back with the active route alone; one
            // saved with no active leg holds no route at all, whatever the plan held.
            const State saved = TakeState();
            saved_["RK"] =
                Saved{stpos == kNoActiveLeg ? Route{} : AsPanelStateHoldsIt(saved.active),
                      fms_fpln_active,
                      NamedValues(),
                      TakeActiveChoices(),
                      saved.to,
                      fms_fpln_active == kRouteModPending ? change_start_.coroute
                                                          : std::string(gnlu_coroute.view())};
            if (!RunLines({"frames 3"})) return false;
            if (!GnluShows("RK.PNL OK")) return Fail("the panel state RK was not saved");
            *before = TakeState();
            return CheckAlways(*before);
        }
        if (step.key.rfind("load ", 0) == 0) return Load(step, before);
        if (step.key.rfind("save route ", 0) == 0) return SaveRoute(step, before);
        if (step.key == "FPL*" || step.key[0] == '@') return StoredRouteStep(step, before);
        if (step.key == "power lost") {
            if (!RunLines(step.lines)) return false;
            const State lost = TakeState();
            // A total power loss takes both routes and any change with them.
            if (lost.route_state != kRouteNone || !lost.active.legs.empty() ||
                !lost.mod.legs.empty()) {
                return Fail("a total power loss left route state " +
                            std::to_string(lost.route_state) + ", active " +
                            lost.active.Describe() + ", working copy " + lost.mod.Describe());
            }
            if (!RunLines(PowerBackStep().lines)) return false;
            const State back = TakeState();
            if (back.active != lost.active || back.route_state != lost.route_state) {
                return Fail("the power's return changed route state " +
                            std::to_string(back.route_state) + ", active " +
                            back.active.Describe());
            }
            owner_ = Owner::kNone;
            *before = back;
            return CheckAlways(back);
        }
        // A line key of the GNLU's STORED PANELS page loads the panel state listed beside it: a
        // load by name, which brings back the routes saved, whatever EXEC would have made.
        std::string listed;
        bool untracked = false;
        if (step.unit == "GNLU" && GnluShows("STORED PANELS")) {
            const std::string file = FileAtLineKey(step.key);
            for (const auto& saved : saved_) {
                if (file == saved.first + ".PNL") listed = saved.first;
            }
            // A state saved under the name the module gives (the route's airports and the date)
            // holds what was not followed: its load keeps only the rules of every state.
            untracked = listed.empty() && !file.empty();
        }
        const GnsXlsPickSeen pick =
            step.unit == "GNSXLS" && step.key == "ENTER" ? SeeGnsXlsPick() : GnsXlsPickSeen{};
        if (!RunLines(step.lines)) return false;
        NoteGnsXlsTyping(step);
        if (!CheckGnsXlsPickActedOn(pick)) return false;
        if (!GnluShows("STORED PANELS") && GnluShows("PANEL STATE LOADED OK")) {
            if (!listed.empty()) return CheckLoaded(listed, before);
            if (untracked) {
                owner_ = Owner::kNone;
                *before = TakeState();
                return CheckAlways(*before);
            }
        }
        const State after = TakeState();
        const bool ok = CheckKey(step, *before, after) && CheckActiveLeg(step, *before, after) &&
                        CheckNothingPendingFlown() && CheckAlways(after);
        *before = after;
        return ok;
    }

    bool Load(const Step& step, State* before) {
        const std::string name = step.key.substr(5);
        if (!saved_.count(name)) {
            *before = TakeState();
            return true;  // nothing saved under that name yet: the step is not taken
        }
        if (!ClearScratchpad()) return false;
        if (!OpenInitRefIndex()) return Fail("INIT REF did not lead to INIT/REF INDEX");
        if (!RunLines({"press GNLU R4", "frames 4"})) return false;
        const std::string key = FileLineKey(name + ".PNL");
        if (key.empty()) {
            // Not listed where a line key reaches it: back to the route page.
            if (!RunLines({"press GNLU RTE", "frames 4"})) return false;
            *before = TakeState();
            return CheckAlways(*before);
        }
        if (!RunLines({"press GNLU " + key, "frames 4"})) return false;
        if (!GnluShows("PANEL STATE LOADED OK"))
            return Fail("the panel state " + name + " did not load");
        return CheckLoaded(name, before);
    }

    // The state after a load by name of the panel state saved as `name`.
    bool CheckLoaded(const std::string& name, State* before) {
        const State after = TakeState();
        const Saved& saved = saved_[name];
        // A state saved with no active leg holds no route: the route flown stays as it is.
        if (saved.active.legs.size() >= 2 && after.active != saved.active) {
            return Fail("after the load of " + name + " the active route is not the one saved: " +
                        after.active.Describe() + " saved " + saved.active.Describe());
        }
        if (saved.route_state >= kRouteActive && saved.active.legs.size() >= 2 &&
            after.coroute != saved.coroute) {
            return Fail("after the load of " + name + " the company route is \"" + after.coroute +
                        "\" where the active route saved was \"" + saved.coroute + "\"");
        }
        int32_t state = saved.route_state >= kRouteActive ? kRouteActive : saved.route_state;
        // A route in use comes back in use, down to its origin and destination (a direct-to the
        // destination leaves no more); a shorter one waits for EXEC.
        if (state == kRouteActive && saved.active.legs.size() < 2) state = kRouteComplete;
        if (!saved.active.legs.empty() && after.route_state != state) {
            return Fail("after the load of " + name + " the route state is " +
                        std::to_string(after.route_state) + ", not " + std::to_string(state));
        }
        if ((after.route_state == kRouteActive ||
             (state == kRouteComplete && saved.route_state >= kRouteActive)) &&
            after.mod != saved.active) {
            return Fail("after the load of " + name +
                        " the GNLU's working copy is not the route saved: " + after.mod.Describe() +
                        " saved " + saved.active.Describe());
        }
        // The route comes back with the choices it was flown with, flying to the leg it flew to
        // (or, the aircraft having flown past it since, the next one).
        const bool flown_back = saved.route_state >= kRouteActive && saved.active.legs.size() >= 2;
        if (flown_back && saved.choices && after.choices != *saved.choices) {
            return Fail("after the load of " + name + " the choices are " +
                        after.choices.Describe() + ", saved " + saved.choices->Describe());
        }
        if (flown_back && saved.to.known) {
            State was;
            was.active = saved.active;
            was.to = saved.to;
            const bool same_to =
                after.to.known && SamePlace(after.to.ident, after.to.lat, after.to.lon,
                                            Leg{saved.to.ident, saved.to.lat, saved.to.lon, "", 0});
            // Passed once the load's frames wrote its passage time.
            const bool passed = after.to.known && PassedTo(was, after) &&
                                saved.to.leg <= fpln_last && !FlightPlan[saved.to.leg].time.empty();
            if (!same_to && !passed) {
                return Fail("after the load of " + name + " guidance flies to " +
                            (after.to.known ? after.to.Describe() : std::string("nothing")) +
                            ", saved flying to " + saved.to.Describe());
            }
        }
        for (const auto& [variable, value] : saved.named) {
            // The lamps are worked out afresh from the state.
            if (variable.find("annun_") != std::string::npos ||
                variable.rfind("attngettr_", 0) == 0) {
                continue;
            }
            const double now = host_.Named(variable);
            if (now != value && !(std::isnan(now) && std::isnan(value))) {
                return Fail("after the load of " + name + " the named variable " + variable +
                            " is " + std::to_string(now) + ", saved " + std::to_string(value));
            }
        }
        owner_ = Owner::kNone;
        *before = after;
        return CheckAlways(after);
    }

    // The holds the active route carries from its active leg on. A leg passed, or a direct-to
    // the GNS-XLS flies at once past a leg with a hold, leaves holds behind, which sequencing
    // drops: the two states are compared from the later of their active legs.
    static std::string HoldsFrom(const Route& route, int32_t from) {
        Route ahead = route;
        for (int32_t i = 0; i < from && i < static_cast<int32_t>(ahead.legs.size()); ++i) {
            ahead.legs[i].hold = 0;
        }
        return ahead.Describe(true);
    }
    static bool SameHoldsAhead(const State& before, const State& after) {
        // From a lone direct-to fix (no active leg) a GNS-XLS direct-to to a leg leaves the
        // holds before that leg behind as well.
        if (!after.to.known) return after.active_holds == before.active_holds;
        const int32_t from = before.to.known ? std::max(before.to.leg, after.to.leg) : after.to.leg;
        return HoldsFrom(before.active, from) == HoldsFrom(after.active, from);
    }

    // The rules one key must keep.
    bool CheckKey(const Step& step, const State& before, const State& after) {
        const bool gnlu = step.unit == "GNLU";
        const bool was_pending = before.route_state == kRouteModPending;
        const bool pending = after.route_state == kRouteModPending;
        const bool power = step.unit == "GNSXLS" && step.key == "ON";
        const bool emptied = after.route_state == kRouteNone && after.active.legs.empty();
        // A direct-to or a diversion executed on the GNS-XLS is immediate: it may give a GNLU
        // change up.
        const bool direct =
            step.unit == "GNSXLS" && step.key == "ENTER" && before.gnsxls_page == kGnsXlsDirectPage;
        const bool exec = gnlu && step.key == "EXEC";
        const bool stepped = SteppedDown(before, after);

        if (power && emptied) {
            owner_ = Owner::kNone;
            return true;  // switched off: both routes go
        }
        if (was_pending && !pending) {
            // The change ended: EXEC made active what the MOD pages showed.
            if (exec && after.route_state == kRouteActive) {
                if (after.active != before.mod) {
                    return Fail("EXEC made active " + after.active.Describe() +
                                " where the MOD pages showed " + before.mod.Describe());
                }
                if (after.cruise != before.cruise && !SteppedDownAfterExec(after)) {
                    return Fail("EXEC made the cruise altitude " + std::to_string(after.cruise) +
                                " where the MOD pages showed " + std::to_string(before.cruise));
                }
                if (after.speeds != before.speeds) {
                    return Fail("EXEC made the speeds " + after.speeds +
                                " where the MOD pages showed " + before.speeds);
                }
                if (after.choices != before.choices) {
                    return Fail("EXEC made the choices " + after.choices.Describe() +
                                " where the MOD pages showed " + before.choices.Describe());
                }
                if (after.coroute != before.coroute) {
                    return Fail("EXEC made the company route \"" + after.coroute +
                                "\" where the MOD ROUTE page showed \"" + before.coroute + "\"");
                }
            } else if (gnlu) {
                // ERASE: the active route from before the change began, whole.
                if (after.active != change_start_.active) {
                    return Fail("ERASE gave back " + after.active.Describe() +
                                " where the change began over " + change_start_.active.Describe());
                }
                if (after.cruise != change_start_.cruise) {
                    return Fail("ERASE gave back the cruise altitude " +
                                std::to_string(after.cruise) + " where the change began over " +
                                std::to_string(change_start_.cruise));
                }
                // The speeds the change's entries replaced come back; what VNAV made of the
                // others while the change waited stays.
                for (size_t i = 0; i < after.speed_values.size(); ++i) {
                    const double expected = speeds_kept_[i].value_or(before.speed_values[i]);
                    if (after.speed_values[i] != expected) {
                        return Fail("ERASE gave back the speeds " + after.speeds +
                                    " where the change began over " + change_start_.speeds +
                                    " and ERASE was pressed over " + before.speeds);
                    }
                }
                if (after.choices != change_start_.choices) {
                    return Fail("ERASE gave back the choices " + after.choices.Describe() +
                                " where the change began over " + change_start_.choices.Describe());
                }
                if (after.coroute != change_start_.coroute) {
                    return Fail("ERASE gave back the company route \"" + after.coroute +
                                "\" where the change began over \"" + change_start_.coroute + "\"");
                }
            } else if (before.plan_pending == 1 && !direct && !power && !emptied) {
                // The GNS-XLS's stored plan ended on the GNS-XLS: SELECT makes active the plan
                // its page showed; any other way lets it go, with the active route as it was.
                const bool selected = before.select_asked && step.key == "ENTER";
                if (selected && after.active != before.mod) {
                    return Fail("SELECT made active " + after.active.Describe() +
                                " where the GNS-XLS showed " + before.mod.Describe());
                }
                if (!selected && (after.active != change_start_.active ||
                                  after.coroute != change_start_.coroute)) {
                    return Fail("the GNS-XLS let its stored plan " + before.mod.Describe() +
                                "go and left " + after.active.Describe() + " company route \"" +
                                after.coroute + "\" where the plan was shown over " +
                                change_start_.active.Describe() + " company route \"" +
                                change_start_.coroute + "\"");
                }
            } else if (owner_ == Owner::kGnlu && !direct && !power) {
                return Fail("a GNS-XLS key ended the change the GNLU pilot made (state " +
                            std::to_string(after.route_state) + ")");
            }
            owner_ = Owner::kNone;
        }
        if (pending && !was_pending) {
            change_start_ = before;
            change_start_passed_ = PassedTo(before, after) ? after.to : ActiveTo{};
            change_followed_ = {};
            change_began_lone_ =
                before.route_state == kRouteActive && !before.to.known && before.lone_fix;
            // The key's frames may pass a leg whose step descent sets the cruise altitude: that
            // is the active route's, which ERASE keeps, unless the key's own entry keeps one.
            if (stepped && mod_cruise_alt_kept == 0) change_start_.cruise = after.cruise;
            owner_ = gnlu ? Owner::kGnlu : Owner::kGnsXls;
            speeds_kept_ = {};
        } else if (pending && was_pending && gnlu &&
                   (after.mod != before.mod || after.pending_airports != before.pending_airports ||
                    (after.cruise != before.cruise && !stepped) || after.speeds != before.speeds ||
                    after.coroute != before.coroute ||
                    (before.plan_pending == 1 && after.plan_pending == 0))) {
            // The GNLU pilot's entries make the change the GNLU's (a hold or a procedure entered
            // over the GNS-XLS's stored plan too, which the GNS-XLS then no longer shows as its
            // own).
            owner_ = Owner::kGnlu;
        }

        // A GNLU entry of the change that replaces a speed keeps the one it replaced for ERASE,
        // the first time only.
        if (pending && gnlu) {
            for (size_t i = 0; i < after.speed_values.size(); ++i) {
                if (after.speed_values[i] != before.speed_values[i] && !speeds_kept_[i])
                    speeds_kept_[i] = before.speed_values[i];
            }
        }
        if (pending && was_pending && after.mod_first != before.mod_first && FixPassedLast(after) &&
            after.mod_first >= 1 && after.mod_first < static_cast<int32_t>(after.mod.legs.size()) &&
            SamePlace(after.to.ident, after.to.lat, after.to.lon,
                      after.mod.legs[after.mod_first])) {
            // Legs passed while the change waits (one key's frames may pass more than one): the
            // MOD pages show first the leg flown now, the change's first line as the pilot left it.
            change_followed_ = after.to;
        }
        if (pending && was_pending) {
            // While a change waits, the active route changes only by a leg passed.
            if (after.active != before.active || !SameHoldsAhead(before, after)) {
                return Fail("the active route changed while a change waited: " +
                            after.active.Describe(true) + " was " + before.active.Describe(true));
            }
            // The GNS-XLS's stored plan waits over the active route while its page shows it: the
            // FPL page showing another view has let it go. A change the GNS-XLS made to the
            // modifiable route itself (a procedure chosen from the list view) is no stored plan:
            // it waits for the GNLU's EXEC or ERASE, whatever the FPL page shows.
            if (!gnlu && owner_ == Owner::kGnsXls && before.plan_pending == 1 &&
                after.fpl_other_view) {
                return Fail("the GNS-XLS's FPL page left the stored plan " + after.mod.Describe() +
                            "and it still waits for EXEC");
            }
            // A cruise altitude typed on the GNS-XLS is immediate: the active route's and the one
            // the change shows, which neither EXEC nor ERASE replaces.
            if (!gnlu && after.cruise != before.cruise) change_start_.cruise = after.cruise;
            // So is a step descent's, unless an entry of the change keeps one for ERASE.
            if (stepped && mod_cruise_alt_kept == 0) change_start_.cruise = after.cruise;
            if (!gnlu && owner_ == Owner::kGnlu && !direct) {
                if (after.mod != before.mod || after.pending_airports != before.pending_airports ||
                    after.speeds != before.speeds || after.choices != before.choices ||
                    after.coroute != before.coroute) {
                    return Fail("a GNS-XLS key changed the change the GNLU pilot made: " +
                                after.mod.Describe() + " was " + before.mod.Describe() +
                                "; cruise " + std::to_string(after.cruise) + " was " +
                                std::to_string(before.cruise) + "; speeds " + after.speeds +
                                " were " + before.speeds + "; choices " + after.choices.Describe() +
                                " were " + before.choices.Describe() + "; company route \"" +
                                after.coroute + "\" was \"" + before.coroute + "\"");
                }
            }
        }
        if (gnlu && !exec && !(was_pending && !pending) && before.route_state >= kRouteActive &&
            (after.active != before.active ||
             (!pending && after.cruise != before.cruise && !stepped) ||
             (!pending && after.choices != before.choices &&
              !OnlyFirstRunwayNamed(before.choices, after.choices)))) {
            return Fail(
                "a GNLU key changed the active route without EXEC: " + after.active.Describe() +
                " was " + before.active.Describe() + "; cruise altitude " +
                std::to_string(after.cruise) + " was " + std::to_string(before.cruise) +
                "; choices " + after.choices.Describe() + " were " + before.choices.Describe());
        }
        return true;
    }

    // Whether a leg passed in the key's frames began a step descent: in descent, passing a leg
    // with an altitude restriction makes its altitude the level the next descent starts from, the
    // cruise altitude the GNLU shows. Sequencing did that, not the key.
    static bool SteppedDown(const State& before, const State& after) {
        if (after.cruise == before.cruise || !before.to.known || !after.to.known ||
            after.active != before.active || !PassedTo(before, after) ||
            before.to.leg > fpln_last) {
            return false;
        }
        return after.cruise == static_cast<int32_t>(std::trunc(FlightPlan[before.to.leg].alt));
    }

    // The key's frames after EXEC may pass a leg of the new route with an altitude restriction:
    // the descent is planned again from that leg's altitude, which becomes the cruise altitude.
    // The passage is reckoned every frame, the next leg taken at the next guidance run: the leg
    // passed can still be the TO.
    static bool SteppedDownAfterExec(const State& after) {
        if (!after.to.known || after.to.leg < 1 || after.to.leg > fpln_last) return false;
        for (const int32_t leg : {after.to.leg - 1, after.to.leg}) {
            const FlightPlanLeg& passed = FlightPlan[leg];
            if (!passed.time.empty() &&
                after.cruise == static_cast<int32_t>(std::trunc(passed.alt))) {
                return true;
            }
        }
        return false;
    }

    // The leg flown to after one key, by its identity: EXEC flies to the leg the MOD page showed
    // first, or, when the change left the active leg alone, on to the leg flown before; ERASE
    // leaves it; otherwise only a passage moves it, on to the next leg of the active route (or a
    // GNS-XLS key that flies a new leg at once: a direct-to, an intercept, an edit).
    bool CheckActiveLeg(const Step& step, const State& before, const State& after) {
        const bool gnlu = step.unit == "GNLU";
        const bool ended =
            before.route_state == kRouteModPending && after.route_state == kRouteActive && gnlu;
        if (!before.to.known || !after.to.known) return true;
        if (ended && step.key == "EXEC") return CheckToAfterExec(before, after);
        const bool same_to = before.to.ident == after.to.ident &&
                             OnePlace(before.to.lat, before.to.lon, after.to.lat, after.to.lon);
        if (ended) {
            if (!same_to && !PassedTo(before, after)) {
                return Fail("ERASE moved the TO from " + before.to.Describe() + " to " +
                            after.to.Describe());
            }
            return true;
        }
        // The GNS-XLS's stored plan selected flies to the leg its page showed first, as EXEC does;
        // let go, it leaves the leg flown alone.
        const bool plan_ended = !gnlu && before.plan_pending == 1 &&
                                before.route_state == kRouteModPending &&
                                after.route_state == kRouteActive;
        if (plan_ended && before.select_asked && step.key == "ENTER")
            return CheckToAfterExec(before, after);
        // What the GNS-XLS's DIRECT page executes is immediate: a diversion gives the stored plan
        // up and flies to the airport picked (CheckDiversion), not to the leg flown before.
        const bool direct = !gnlu && step.key == "ENTER" && before.gnsxls_page == kGnsXlsDirectPage;
        if (plan_ended && !direct && !same_to && !PassedTo(before, after)) {
            return Fail("the GNS-XLS let its stored plan go and moved the TO from " +
                        before.to.Describe() + " to " + after.to.Describe());
        }
        // The GNS-XLS flies a direct-to, an intercept and an edit made while no change waits at
        // once; a power key takes the route.
        if (!gnlu || same_to || after.active != before.active) return true;
        if (!PassedTo(before, after)) {
            return Fail("a GNLU key moved the TO from " + before.to.Describe() + " to " +
                        after.to.Describe() + ", not to the next leg of the active route");
        }
        return true;
    }

    // Whether the leg flown to after a key is the one after the leg flown to before it in the
    // active route (past a gap): a passage in the key's frames.
    static bool PassedTo(const State& before, const State& after) {
        const Route& route = before.active;
        size_t next = static_cast<size_t>(before.to.leg) + 1;
        while (next < route.legs.size() && !HasPosition(route.legs[next])) ++next;
        return next < route.legs.size() &&
               SamePlace(after.to.ident, after.to.lat, after.to.lon, route.legs[next]);
    }

    // After EXEC: the TO the MOD page showed first where the change made it a leg other than the
    // one flown when the change began (a direct-to, a leg put before it, its deletion); where the
    // change left that leg alone, the leg flown to now, found in the new route.
    bool CheckToAfterExec(const State& before, const State& after) {
        if (change_began_lone_ && before.lone_fix) return CheckLoneFixAfterExec(before, after);
        if (!after.to.known) return true;
        const std::string fault = ExecToFault(before, after, change_start_.to);
        if (fault.empty()) return true;
        // The key that began the change passed the leg flown in its frames, before or after the
        // change began: it began flying to either.
        if (change_start_passed_.known && ExecToFault(before, after, change_start_passed_).empty())
            return true;
        return Fail(fault);
    }

    // A change begun over a direct-to a lone fix, still flown at EXEC: no line of the MOD pages
    // is the TO. Where the change left the route's first line alone, the lone fix stays flown;
    // where it put another leg there, EXEC flies that leg, from the aircraft.
    bool CheckLoneFixAfterExec(const State& before, const State& after) {
        const Route& mod = before.mod;
        const Route& was = change_start_.active;
        if (mod.legs.size() < 2 || was.legs.size() < 2) return true;
        const Leg& first_then = was.legs[1];
        size_t first = 1;
        while (first + 1 < mod.legs.size() && !HasPosition(mod.legs[first])) ++first;
        if (SamePlace(first_then.ident, first_then.lat, first_then.lon, mod.legs[1])) {
            if (!after.lone_fix) {
                return Fail(
                    "EXEC of a change that left the first line alone left the lone fix "
                    "flown for " +
                    after.to.Describe());
            }
            return true;
        }
        if (!after.to.known ||
            !SamePlace(after.to.ident, after.to.lat, after.to.lon, mod.legs[first]) ||
            after.to.from != "DIRECT") {
            return Fail("EXEC over a lone fix flies " +
                        (after.to.known ? after.to.Describe() : std::string("the lone fix")) +
                        " where the MOD page showed " + mod.legs[first].ident +
                        " first, to be flown from the aircraft");
        }
        return true;
    }

    // The fix passed last in the active route, when a passage (not a direct-to or an
    // intercept) brought the aircraft onto the leg flown: the leg's start is the placed leg
    // before it.
    static const Leg* FixPassedLast(const State& s) {
        if (!s.to.known || s.to.leg < 1 || s.to.leg >= static_cast<int32_t>(s.active.legs.size())) {
            return nullptr;
        }
        int32_t from = s.to.leg - 1;
        while (from > 0 && !HasPosition(s.active.legs[from])) --from;
        const Leg& leg = s.active.legs[from];
        return SamePlace(s.to.from, s.to.from_lat, s.to.from_lon, leg) ? &leg : nullptr;
    }

    // Why the TO after EXEC is not the one expected of a change begun flying to `begun`; empty
    // when it is.
    std::string ExecToFault(const State& before, const State& after, const ActiveTo& begun) {
        const Route& mod = before.mod;
        if (!begun.known || begun.leg >= static_cast<int32_t>(change_start_.active.legs.size()))
            return {};
        int32_t first = before.mod_first;
        if (first < 1 || first >= static_cast<int32_t>(mod.legs.size())) first = begun.leg;
        if (first >= static_cast<int32_t>(mod.legs.size())) return {};
        const Leg& flown_then = change_start_.active.legs[begun.leg];
        const Leg* expected = nullptr;
        const Leg* expected_from = nullptr;  // the fix the leg is flown from, where known
        const bool left_alone =
            SamePlace(flown_then.ident, flown_then.lat, flown_then.lon, mod.legs[first]) ||
            (change_followed_.known && SamePlace(change_followed_.ident, change_followed_.lat,
                                                 change_followed_.lon, mod.legs[first]));
        if (!left_alone) {
            // The change put another leg first: the aircraft flies to it (past a gap; back from
            // a gap that ends the route, to the last placed leg before it).
            size_t shown = static_cast<size_t>(first);
            while (shown + 1 < mod.legs.size() && !HasPosition(mod.legs[shown])) ++shown;
            while (shown > 1 && !HasPosition(mod.legs[shown])) --shown;
            expected = &mod.legs[shown];
        } else {
            // A leg passed since the change began: what the change put after the fix passed is
            // flown, not skipped for the leg flown now.
            const Leg* passed_fix = nullptr;
            if (!SamePlace(before.to.ident, before.to.lat, before.to.lon, flown_then))
                passed_fix = FixPassedLast(before);
            for (size_t i = static_cast<size_t>(first); passed_fix && i < mod.legs.size(); ++i) {
                if (!SamePlace(passed_fix->ident, passed_fix->lat, passed_fix->lon, mod.legs[i]))
                    continue;
                size_t next = i + 1;
                while (next < mod.legs.size() && !HasPosition(mod.legs[next])) ++next;
                if (next < mod.legs.size()) {
                    expected = &mod.legs[next];
                    expected_from = passed_fix;
                }
                break;
            }
            for (size_t i = static_cast<size_t>(first); i < mod.legs.size() && !expected; ++i) {
                if (SamePlace(before.to.ident, before.to.lat, before.to.lon, mod.legs[i]))
                    expected = &mod.legs[i];
            }
            if (!expected) return {};  // the leg flown is not in the new route
        }
        // The key's frames may pass that leg too (its passage time written, or, passed in the old
        // route before the activation replaced it, named last passed): then the one after it in
        // the new route.
        const size_t shown = static_cast<size_t>(expected - mod.legs.data());
        size_t next = shown + 1;
        while (next < mod.legs.size() && !HasPosition(mod.legs[next])) ++next;
        const bool time_written = static_cast<int32_t>(shown) <= fpln_last &&
                                  !FlightPlan[static_cast<int32_t>(shown)].time.empty();
        const bool named_passed = after.passed != before.passed && after.passed == expected->ident;
        const bool passed = next < mod.legs.size() && (time_written || named_passed) &&
                            SamePlace(after.to.ident, after.to.lat, after.to.lon, mod.legs[next]);
        if (!SamePlace(after.to.ident, after.to.lat, after.to.lon, *expected) && !passed) {
            return "EXEC flies to " + after.to.Describe() + " where the MOD page showed " +
                   expected->ident + " (the change began flying to " + flown_then.ident +
                   ", the TO before EXEC " + before.to.Describe() + ")";
        }
        // The start of the leg flown: the fix passed, where the leg after it is flown; the
        // aircraft, where a direct-to of the change put the leg first.
        const bool at_expected = SamePlace(after.to.ident, after.to.lat, after.to.lon, *expected);
        if (at_expected && expected_from &&
            !SamePlace(after.to.from, after.to.from_lat, after.to.from_lon, *expected_from)) {
            return "EXEC flies to " + after.to.Describe() + " where the leg from " +
                   expected_from->ident + ", the fix passed, was expected";
        }
        if (at_expected && !left_alone && before.direct_pending && after.to.from != "DIRECT") {
            return "EXEC flies to " + after.to.Describe() +
                   " where the MOD page showed a direct-to from the aircraft";
        }
        // A FROM that a direct-to or the GNS-XLS's intercept made stays while the TO stays.
        const bool made = before.to.from == "DIRECT" || before.to.from == "PSDVOR";
        if (made && left_alone && !before.direct_pending &&
            SamePlace(before.to.ident, before.to.lat, before.to.lon, *expected) &&
            SamePlace(after.to.ident, after.to.lat, after.to.lon, *expected) &&
            (after.to.from != before.to.from ||
             !OnePlace(after.to.from_lat, after.to.from_lon, before.to.from_lat,
                       before.to.from_lon))) {
            return "EXEC, flying on to " + after.to.Describe() + ", lost the leg's start " +
                   before.to.Describe();
        }
        return {};
    }

    // Nothing waiting for EXEC is flown: a hold pattern flown is one the active route carries.
    bool CheckNothingPendingFlown() {
        if (!lnav_flight_ || lnav != 1 || hold_mode != 1 || hold_pt_idx <= 0) return true;
        // Only at the fix flown to: not one passed abeam on a direct-to beyond it.
        if (StposIsLeg() && FlightPlan[stpos].hold > 0) return true;
        return Fail("a hold pattern is flown (corner " + std::to_string(hold_pt_idx) +
                    ") where the leg flown carries no hold");
    }

    // The rules that hold whatever the key.
    bool CheckAlways(const State& s) {
        if (plan_index_faults != 0) return Fail("a plan was indexed outside its legs");
        // The end row "******" marks where a plan ends; only a new plan waiting for its origin
        // holds it as its one leg. Past the first it is no leg of any plan.
        for (const auto& [plan, last, name] :
             {std::tuple{&FlightPlan, fpln_last, "active route"},
              std::tuple{&ModFlightPlan, mod_fpln_last, "working copy"}}) {
            for (int32_t i = 1; i <= last && i <= kPlanMaxIndex; ++i) {
                if ((*plan)[i].ident == kEndOfRouteIdent) {
                    return Fail(std::string("the ") + name + "'s leg " + std::to_string(i) +
                                " is the end row " + kEndOfRouteIdent);
                }
            }
        }
        if (s.route_state >= kRouteActive && s.active.legs.size() < 2) {
            return Fail("route state " + std::to_string(s.route_state) + " with no active route");
        }
        if (s.route_state == kRouteActive && s.mod != s.active) {
            return Fail("no change pending, yet the GNLU's working copy " + s.mod.Describe() +
                        " is not the active route " + s.active.Describe());
        }
        if (s.route_state >= kRouteActive) {
            const std::string ends = s.active.legs.front().ident + " " + s.active.legs.back().ident;
            if (FlightPlan[0].type == "APT" && FlightPlan[fpln_last].type == "APT" &&
                !(NamesEnd(s.origin, FlightPlan[0]) &&
                  NamesEnd(s.destination, FlightPlan[fpln_last]))) {
                return Fail("the active route's origin and destination texts are " + s.origin +
                            " " + s.destination + " where its end legs are " + ends);
            }
        }
        // Whatever the route state (a diversion flies without one), guidance never flies to a
        // row with no place: the end row, a gap.
        if (stpos >= 0 && stpos <= fpln_last && stpos <= kPlanMaxIndex) {
            const std::string to(ActWpt[0].ToId.view());
            if (to == kEndOfRouteIdent || to == kDiscoIdent || to == kThenIdent) {
                return Fail("guidance flies to " + to + " (leg " + std::to_string(stpos) +
                            "), a row with no position");
            }
        }
        if (s.route_state >= kRouteActive && StposIsLeg() && IsPlaceholderLeg(FlightPlan[stpos])) {
            return Fail("the active leg goes to " + std::string(FlightPlan[stpos].ident.view()) +
                        ", a leg with no position");
        }
        // Guidance flies to the fix of the active leg: a route replaced under it (a diversion)
        // must not leave the aircraft flying on to a fix the route no longer holds.
        if (s.to.known && s.to.leg < static_cast<int32_t>(s.active.legs.size()) &&
            !SamePlace(s.to.ident, s.to.lat, s.to.lon, s.active.legs[s.to.leg])) {
            return Fail("guidance flies to " + s.to.Describe() + " where the active leg " +
                        std::to_string(s.to.leg) + " is " + s.active.legs[s.to.leg].ident + " of " +
                        s.active.Describe());
        }
        // A DEPARTURES or ARRIVALS page lists the procedures of the airport in its title: no
        // SID or STAR name (or transition) of another airport of the world shows on it.
        if (const auto* strings = panel_.DrawnText("GNLU")) {
            const ProcedureNames* names = nullptr;
            std::string airport, title;
            for (const gfx::DrawnString& text : *strings) {
                std::istringstream words(text.text);
                if (!(words >> airport >> title)) continue;
                if (title == "DEPARTURES") names = &Sids();
                if (title == "ARRIVALS") names = &Stars();
                if (names) {
                    title = text.text;
                    break;
                }
            }
            if (names) {
                const auto own = names->find(airport);
                for (const gfx::DrawnString& text : *strings) {
                    // The bottom line holds what the pilot typed or a message, not the page's list.
                    if (OnGnluBottomLine(text)) continue;
                    std::istringstream words(text.text);
                    std::string word;
                    if (!(words >> word) || (own != names->end() && own->second.count(word)))
                        continue;
                    for (const auto& [other, procedures] : *names) {
                        if (procedures.count(word)) {
                            return Fail("the GNLU's page titled \"" + title + "\" lists " + word +
                                        " of " + other);
                        }
                    }
                }
            }
        }
        return CheckGnsXlsProcedurePage();
    }

    // A GNS-XLS DEPARTURE, ARRIVAL or APCH page lists the runways, procedures, transitions,
    // approaches and waypoints of the airport in its title row, and shows as chosen only that
    // airport's: no ident that only another airport of the world has, and on the RUNWAY row
    // "------" or one of the airport's runways.
    bool CheckGnsXlsProcedurePage() {
        const auto* strings = panel_.DrawnText("GNSXLS");
        if (!strings || gnsxls_power_state != kGnsXlsOn) return true;
        const ProcedureNames* idents = nullptr;
        const gfx::DrawnString* title = nullptr;
        for (const gfx::DrawnString& s : *strings) {
            const std::string text = Trimmed(s.text);
            if (text == "DEPARTURE") idents = &DepartureIdents();
            if (text == "ARRIVAL") idents = &ArrivalIdents();
            if (text == "APCH") idents = &ApproachIdents();
            if (idents) {
                title = &s;
                break;
            }
        }
        if (!idents) return true;
        // The airport beside the title; while one is typed over it (drawn highlighted) the page
        // names none yet.
        const gfx::DrawnString* airport = nullptr;
        for (const gfx::DrawnString& s : *strings) {
            if (std::fabs(s.device_y - title->device_y) < 1.0f && s.device_x > title->device_x &&
                std::string(s.text).find('/') == std::string::npos) {
                airport = &s;
            }
        }
        if (!airport || airport->colour == 0xFF000000u) return true;
        const std::string shown = Trimmed(airport->text);
        const std::string page = Trimmed(title->text) + " " + shown;
        static const std::set<std::string> kNone;
        const auto own = idents->find(shown);
        const std::set<std::string>& own_idents = own != idents->end() ? own->second : kNone;
        for (const gfx::DrawnString& s : *strings) {
            if (&s == title || &s == airport) continue;
            std::istringstream words(s.text);
            std::string word;
            if (!(words >> word) || own_idents.count(word)) continue;
            if (!word.empty() && word.back() == '?') word.pop_back();
            if (own_idents.count(word)) continue;
            for (const auto& [other, theirs] : *idents) {
                if (theirs.count(word)) {
                    return Fail("the GNS-XLS's page " + page + " shows " + word + " of " + other);
                }
            }
        }
        // The runway chosen, on the RUNWAY row right of its label, is one of the airport's (the
        // procedures and transitions chosen stand among the texts above: a procedure without
        // transitions shows its first fix, or leg, as the one it has).
        const auto runways = Runways().find(shown);
        for (const gfx::DrawnString& label : *strings) {
            if (Trimmed(label.text) != "RUNWAY") continue;
            for (const gfx::DrawnString& s : *strings) {
                if (std::fabs(s.device_y - label.device_y) > 1.0f || s.device_x <= label.device_x)
                    continue;
                const std::string value = Trimmed(s.text);
                if (value.empty() || value == kUnsetText) continue;
                // The GNLU records an approach chosen there by its name, as the runway it serves.
                const auto approaches = ApproachIdents().find(shown);
                const bool approach = value.rfind("RW", 0) == 0 &&
                                      approaches != ApproachIdents().end() &&
                                      approaches->second.count(value.substr(2));
                if (!approach && (runways == Runways().end() || !runways->second.count(value))) {
                    return Fail("the GNS-XLS's page " + page + " shows RUNWAY " + value +
                                ", not one of " + shown + "'s");
                }
            }
        }
        return true;
    }

    std::string Report() const {
        std::ostringstream text;
        text << "seed " << seed_ << ": " << failure_ << "\n"
             << "The keys, as scenario lines (after `include " << kStart << "`):\n";
        for (const std::string& line : lines_) text << line << "\n";
        return text.str();
    }
};

// GNS-XLS picks met by the other unit's keys: ENTER acts on the pick its page showed, or says
// INVALID there. `ZV_RANDOM_PICK_SEEDS` sets the seeds; `ZV_RANDOM_KEYS` the keys of each.
TEST(RandomKeysOnBothUnits, EnterActsOnThePickShown) {
    const int keys = EnvInt("ZV_RANDOM_KEYS", kDefaultPickKeys);
    for (uint32_t seed : Seeds("ZV_RANDOM_PICK_SEEDS", kDefaultPickSeeds)) {
        std::string report;
        RandomKeys flight(seed, /*picks=*/true);
        EXPECT_TRUE(flight.Fly(keys, &report)) << report;
        ResetModuleState();
    }
}

TEST(RandomKeysOnBothUnits, KeepTheRouteRule) {
    const int keys = EnvInt("ZV_RANDOM_KEYS", kDefaultKeys);
    for (uint32_t seed : Seeds()) {
        std::string report;
        RandomKeys flight(seed);
        EXPECT_TRUE(flight.Fly(keys, &report)) << report;
        ResetModuleState();
    }
}

}  // namespace
