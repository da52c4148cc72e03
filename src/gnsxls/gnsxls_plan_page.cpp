// Page 19, PLAN: fuel status and reserve, the trip and the fuel to fly it, the engines' flows,
// date and flight times, and the aircraft's weights.
#include <cmath>
#include <cstdio>

#include "fms/avionics_update.h"
#include "fms/calendar_date.h"
#include "fms/fuel_figures.h"
#include "fms/quiet_math.h"
#include "fms/route_time_format.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/host_services.h"
#include "frame/typed_entries.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/flight_plan.h"

namespace {

// Matches cases 1 to 6 of the switch in DrawGnsXlsPlanPage. A further subpage needs both the count
// raised and a case of its own, since the default case leaves only the title on the screen.
constexpr int32_t kSubpages = 6;
// Each line's state holds which field on it is armed. The reserve line has one field; the weight
// line serves two, told apart by the first and second armed states.
constexpr int32_t kReserveLine = kGnsXlsRightLine2, kWeightLine = kGnsXlsRightLine3;
constexpr int32_t kReserveKey = kGnsXlsR2, kWeightKey = kGnsXlsR3;
constexpr int32_t kMarkerX = 470;
// One height for each entry of the markers array in DrawGnsXlsPlanPage, paired by index:
// markers[1] is drawn at 98.
constexpr int32_t kMarkerY[5] = {30, 98, 178, 265, 340};
constexpr const char* kNoIdent = "------";

// Hands back a reference, so that Arm can set the state through it as well as the pages read it.
int32_t& State(int32_t line) { return GnsXlsLineState(line); }

// The ground speed above `knots`; a reading that is no number is below every limit.
bool SpeedAbove(double knots) { return gsp > knots && std::isfinite(gsp); }

// Leg 0 counts here but not in FlownLeg, which needs a leg before the active one. With stpos 0,
// TRIP PLAN names its TO waypoint while the origin stays dashed.
bool HasLeg() { return stpos != kNoActiveLeg && stpos >= 0; }
bool FlownLeg() { return stpos != kNoActiveLeg && stpos > 0; }

// The ident of leg `leg` of the active route, or of the direct-to fix; "------" for none.
const char* Ident(int32_t leg) {
    const char* ident = GnsXlsLegIdent(leg);
    // A null ident must not reach the %s formats of the callers.
    return ident ? ident : kNoIdent;
}

// A flow of 0 (engines stopped) or one the host reports as no number leaves nothing to divide by.
bool UsableFlow(double flow) { return flow > 0.0 && std::isfinite(flow); }

// The weight typed into an armed field, stored in pounds. Anything that is no weight is refused
// in place: the field stays armed with the refusal and keeps its value.
bool EnterTypedWeight(double& pounds) {
    // Holds the figure in the unit on display; GnsXlsTypedWeight turns it into the pounds that are
    // stored.
    double shown = 0.0;
    if (!ReadTypedWeight(gnsxls_scratchpad.c_str(), shown)) {
        ShowGnsXlsRefusal();
        return false;
    }
    pounds = GnsXlsTypedWeight(shown);
    ResetGnsXlsLineStates();
    return true;
}

// Opens a field for typing, with its present value already in the scratchpad in the displayed
// unit. A shown weight of 5000 becomes "  5000", padded to six places. Callers reset the line
// states first, then arm the one field they want.
void Arm(int32_t line, int32_t state, double pounds) {
    char text[kGnsXlsScratchpadCapacity + 1];
    std::snprintf(text, sizeof text, "%6.0f", GnsXlsShownWeight(pounds));
    gnsxls_scratchpad = text;
    State(line) = state;
    gnsxls_clear_on_key = 1;
    gnsxls_entry_pending = 1;
}

// A weight, or the armed field with what is being typed.
// A flow or quantity as shown, in its field's width; dashes for one the host gives as no number.
void Quantity(GnsXlsPageFrame& frame, int32_t x, int32_t y, int32_t width, double pounds) {
    const double shown = GnsXlsShownWeight(pounds);
    if (std::isfinite(shown)) {
        // The width is passed as an argument so that one routine serves both the six-wide figure
        // of FUEL STATUS and the four-wide flows.
        frame.Text(x, y, kGnsXlsGreen, "%*.0f", static_cast<int>(width), shown);
    } else {
        // The precision cuts the six dashes down to the field: a width of 4 gives "----". A width
        // above 6 would still give only six.
        frame.Text(x, y, kGnsXlsGreen, "%.*s", static_cast<int>(width), "------");
    }
}

// An armed field shows the scratchpad instead of the stored weight, which stays as it was until
// EnterTypedWeight accepts the entry.
void WeightField(GnsXlsPageFrame& frame, int32_t y, bool armed, double pounds) {
    if (armed) {
        DrawGnsXlsEntryHighlight(340, y, frame.graphics(), 6);
        frame.Text(340, y, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
    } else {
        frame.Text(340, y, kGnsXlsGreen, "%6.0f", GnsXlsShownWeight(pounds));
    }
}

// Keys are handled before anything is drawn, so a weight just entered or a field just armed
// already shows in the same pass.
void FuelStatus(GnsXlsPageFrame& frame, const char** markers) {
    if (gnsxls_enter_key == 1) {
        if (State(kReserveLine) != kGnsXlsFirstArmed) {
            ResetGnsXlsLineStates();
        } else {
            EnterTypedWeight(resv_fuel);
        }
    }
    if (gnsxls_lsk == kReserveKey) {
        // Read before the reset, which would lose it. The key works as a toggle: the first press
        // arms the reserve, a second one disarms it and leaves resv_fuel unchanged.
        const bool armed = State(kReserveLine) == kGnsXlsFirstArmed;
        ResetGnsXlsLineStates();
        if (!armed) Arm(kReserveLine, kGnsXlsFirstArmed, resv_fuel);
        // Marks the press as taken; seen again on a later pass, it would toggle the field back.
        gnsxls_lsk = kGnsXlsNoLineKey;
    }
    markers[1] = ">";

    const double fob = CalcFuelOnBoard();
    const double flow = fsv.fuel_flow_total();
    frame.Text(90, 40, kGnsXlsWhite, "FUEL STATUS");
    frame.Text(300, 40, kGnsXlsGreen, "%s", GnsXlsWeightInKgs() ? "KG" : "LB");
    frame.Text(30, 80, kGnsXlsGreen, "REMAINING");
    frame.Text(340, 80, kGnsXlsGreen, "%6.0f", GnsXlsShownWeight(fob));
    frame.Text(30, 120, kGnsXlsGreen, "RESERVE");
    WeightField(frame, 120, State(kReserveLine) == kGnsXlsFirstArmed, resv_fuel);
    frame.Text(30, 160, kGnsXlsGreen, "FLOW");
    Quantity(frame, 340, 160, 6, flow);

    frame.Text(90, 280, kGnsXlsCyan, "HOURS");
    frame.Text(90, 320, kGnsXlsGreen, "RANGE");
    frame.Text(90, 360, kGnsXlsGreen, "NM/LB");
    // Hours of fuel left at the present flow, with -1 standing for no answer. The test for 0 or
    // more below turns away that mark, a negative quantity and a reading that is no number alike.
    const double endurance = UsableFlow(flow) ? fob / flow : -1.0;
    int32_t hours = 0, minutes = 0;
    // The minutes are worked out from the hours, so the hours must be truncated first. With 6000
    // on board and a flow of 2400, endurance is 2.5: hours 2, minutes 150 - 120 = 30, shown as
    // 02:30. At 400 knots the range is then 1000.
    const bool timed = SpeedAbove(50.0) && endurance >= 0.0 && TruncateToInt32(endurance, hours) &&
                       TruncateToInt32(endurance * 60.0 - 60.0 * hours, minutes);
    if (timed) {
        frame.Text(360, 280, kGnsXlsCyan, "%02d:%02d", hours, minutes);
        frame.Text(360, 320, kGnsXlsGreen, "%5.0f", gsp * endurance);
        // Dividing by the flow needs no test of its own, as timed can be true only when UsableFlow
        // accepted it.
        frame.Text(380, 360, kGnsXlsGreen, "%4.1f", gsp / flow);
    } else {
        frame.Text(360, 280, kGnsXlsCyan, "-----");
        frame.Text(360, 320, kGnsXlsGreen, "-----");
        frame.Text(380, 360, kGnsXlsGreen, "----");
    }
}

// The origin, the TO waypoint and the destination, and the ground speed, of the trip and fuel
// plans: the two differ in how the TO line is written and from when it and the speed show.
void RouteLines(GnsXlsPageFrame& frame, bool padded_to, bool to_shown, double gs_above) {
    frame.Text(30, 80, kGnsXlsYellow, "DIRECT");
    frame.Text(340, 80, kGnsXlsGreen, "%6s", FlownLeg() ? Ident(0) : kNoIdent);
    const char* to = to_shown ? Ident(stpos) : kNoIdent;
    if (padded_to) {
        frame.Text(30, 120, kGnsXlsMagenta, "TO %6s", to);
    } else {
        frame.Text(30, 120, kGnsXlsMagenta, "TO %s", to);
    }
    // fpln_last is an index, so 0 still names a destination; only a negative one means there is
    // none.
    const bool route = stpos != kNoActiveLeg && fpln_last >= 0;
    frame.Text(340, 120, kGnsXlsGreen, "%6s", route ? Ident(fpln_last) : kNoIdent);
    frame.Text(30, 160, kGnsXlsGreen, "GS");
    if (SpeedAbove(gs_above)) {
        frame.Text(400, 160, kGnsXlsGreen, "%3.0f", gsp);
    } else {
        frame.Text(400, 160, kGnsXlsGreen, "---");
    }
}

void TripPlan(GnsXlsPageFrame& frame) {
    frame.Text(90, 40, kGnsXlsWhite, "TRIP PLAN");
    // The TO waypoint shows from leg 0 on and the speed above 20 knots, whereas FUEL PLAN waits
    // for leg 1 but shows any speed above 0.
    RouteLines(frame, true, HasLeg(), 20.0);
    frame.Text(30, 200, kGnsXlsGreen, "DIS/DTK");
    if (HasLeg()) {
        frame.Text(280, 200, kGnsXlsGreen, "%4.1f/%03.0f", wpt_dist, ActWpt[0].crs);
    } else {
        frame.Text(280, 200, kGnsXlsGreen, "------/---");
    }
    frame.Text(30, 240, kGnsXlsCyan, "ETE");
    if (SpeedAbove(50.0)) {
        frame.Text(360, 240, kGnsXlsCyan, "%02.0f:%02.0f", wpt_ete_hours, wpt_ete_minutes);
    } else {
        frame.Text(360, 240, kGnsXlsCyan, "-----");
    }
    frame.Text(30, 280, kGnsXlsGreen, "FPL");
    if (fpln_last >= 1) {
        frame.Text(240, 280, kGnsXlsGreen, "%5.0f/", dist_to_dest);
    } else {
        frame.Text(240, 280, kGnsXlsGreen, "-----/");
    }
    // The limit is lower than the 50 knots asked for ETE and ETA. At 30 knots the time to the
    // destination shows while those two are still dashed.
    if (fpln_last >= 1 && SpeedAbove(20.0)) {
        frame.Text(360, 280, kGnsXlsCyan, "%02.0f:%02.0f", dest_ete_hours, dest_ete_minutes);
    } else {
        frame.Text(360, 280, kGnsXlsCyan, "-----");
    }
    if (FlownLeg() && fpln_last > 0) {
        frame.Text(30, 320, kGnsXlsCyan, "ETA @ %s", Ident(fpln_last));
    } else {
        frame.Text(30, 320, kGnsXlsCyan, "ETA @ ----");
    }
    if (SpeedAbove(50.0)) {
        char eta[8];
        const RouteClock clock = GnsXlsUtcClock();
        // The time to go is passed in minutes, so 2 hours 15 becomes 135, together with the UTC
        // clock that makes it a time of arrival. DateAndTimes passes no clock because it wants a
        // plain duration.
        FormatRouteTime(dest_ete_hours * 60.0 + dest_ete_minutes, &clock, eta, sizeof eta);
        frame.Text(360, 340, kGnsXlsCyan, "%s", eta);
    } else {
        frame.Text(360, 340, kGnsXlsCyan, "------");
    }
}

// Fuel to fly `distance` at the present ground speed and total flow, as shown; false when the
// figure cannot be worked out.
bool FuelFor(double distance, double flow, double& shown) {
    // Written as a negated comparison so that a distance that is no number is refused too; a plain
    // test for below 0 would let it through. The speed test also keeps the division below away
    // from 0.
    if (!SpeedAbove(50.0) || !UsableFlow(flow) || !(distance >= 0.0)) return false;
    // Flow times hours to fly: 2400 over 100 miles at 400 knots gives 600. The result is already
    // in the displayed unit, so callers print it without converting.
    shown = GnsXlsShownWeight(flow * distance / gsp);
    return std::isfinite(shown);
}

void FuelPlan(GnsXlsPageFrame& frame) {
    frame.Text(120, 40, kGnsXlsWhite, "FUEL PLAN");
    RouteLines(frame, false, FlownLeg(), 0.0);
    const double flow = fsv.fuel_flow_total();
    frame.Text(30, 200, kGnsXlsGreen, "FLOW");
    Quantity(frame, 380, 200, 4, flow);
    double fuel = 0.0;
    frame.Text(30, 240, kGnsXlsGreen, "LEG FUEL");
    // Without an active leg there is no distance to the waypoint (it reads -1).
    if (HasLeg() && FuelFor(wpt_dist, flow, fuel)) {
        frame.Text(360, 240, kGnsXlsGreen, "%5.0f", fuel);
    } else {
        frame.Text(360, 240, kGnsXlsGreen, "-----");
    }
    frame.Text(30, 280, kGnsXlsGreen, "FPL FUEL");
    if (FuelFor(dist_to_dest, flow, fuel)) {
        frame.Text(360, 280, kGnsXlsGreen, "%5.0f", fuel);
    } else {
        frame.Text(360, 280, kGnsXlsGreen, "-----");
    }
}

void FuelFlow(GnsXlsPageFrame& frame) {
    frame.Text(30, 40, kGnsXlsWhite, "FUEL FLOW");
    // An engine's reading takes its first token, else its second: above 0 in either, it runs.
    // All four have their line, as the total below adds all four.
    const double flows[4] = {fsv.fuel_flow_1(), fsv.fuel_flow_2(), fsv.fuel_flow_3(),
                             fsv.fuel_flow_4()};
    for (int32_t engine = 0; engine < 4; ++engine) {
        // A reading that is no number passes this test and keeps its line, where Quantity shows
        // dashes.
        if (flows[engine] <= 0.0) continue;
        // The row follows the engine number, not the count of running engines. Engine 3 stays at
        // 240 even when 1 and 2 are stopped.
        const int32_t y = 160 + 40 * engine;
        frame.Text(30, y, kGnsXlsGreen, "ENGINE   %d", engine + 1);
        Quantity(frame, 380, y, 4, flows[engine]);
    }
    frame.Text(30, 360, kGnsXlsGreen, "TOTAL");
    Quantity(frame, 380, 360, 4, fsv.fuel_flow_total());
}

void DateAndTimes(GnsXlsPageFrame& frame) {
    frame.Text(30, 80, kGnsXlsCyan, "DATE");
    char date[16];
    GnsXlsDateText(date);
    frame.Text(280, 80, kGnsXlsCyan, "%s", date);
    frame.Text(30, 120, kGnsXlsCyan, "GMT");
    frame.Text(280, 120, kGnsXlsCyan, "%02.0f:%02.0f", fsv.zulu_hour(), fsv.zulu_minute());
    // The dashes are stored in the shared string itself, and the flight time below tests for them.
    // Filling them in must therefore come before that test, or an empty takeoff time would count
    // as a real one.
    if (takeoff_time.empty()) takeoff_time = "-----";
    if (land_time.empty()) land_time = "-----";
    frame.Text(30, 200, kGnsXlsCyan, "TAKEOFF");
    frame.Text(380, 200, kGnsXlsCyan, "%s", takeoff_time.c_str());
    frame.Text(30, 240, kGnsXlsCyan, "LAND");
    frame.Text(380, 240, kGnsXlsCyan, "%s", land_time.c_str());
    frame.Text(30, 320, kGnsXlsCyan, "FLIGHT TIME");
    char flown[8] = "-----";
    if (!(takeoff_time == "-----")) {
        const double now = fsv.zulu_hour() * 60.0 + fsv.zulu_minute();
        // Both times are minutes since midnight. Takeoff at 23:50 and a present time of 00:20 give
        // 20 - 1430 = -1410, which the added day turns into 30 minutes.
        double elapsed = now - (clock_hour * 60.0 + clock_minute);
        // Over midnight.
        if (elapsed < 0.0) elapsed += 1440.0;
        FormatRouteTime(elapsed, nullptr, flown, sizeof flown);
    }
    frame.Text(380, 320, kGnsXlsCyan, "%s", flown);
}

void AircraftWeight(GnsXlsPageFrame& frame, const char** markers) {
    // The armed state alone decides which weight receives the entry. With neither field armed, the
    // enter key changes nothing here.
    if (gnsxls_enter_key == 1) {
        if (State(kWeightLine) == kGnsXlsFirstArmed) {
            EnterTypedWeight(gnsxls_basic_op_wt);
        } else if (State(kWeightLine) == kGnsXlsSecondArmed) {
            EnterTypedWeight(gnsxls_payload);
        }
    }
    if (gnsxls_lsk == kWeightKey) {
        // One key steps through both fields: basic operating weight, then payload, then neither.
        // The state is kept before the reset because the next step depends on it. Stepping on
        // drops what was typed, as only the enter key stores a weight.
        const int32_t armed = State(kWeightLine);
        ResetGnsXlsLineStates();
        if (armed == kGnsXlsNotArmed) {
            Arm(kWeightLine, kGnsXlsFirstArmed, gnsxls_basic_op_wt);
        } else if (armed == kGnsXlsFirstArmed) {
            Arm(kWeightLine, kGnsXlsSecondArmed, gnsxls_payload);
        }
    }
    markers[2] = ">";
    markers[3] = ">";

    const double fob = CalcFuelOnBoard();
    frame.Text(120, 80, kGnsXlsWhite, "AIRCRAFT WEIGHT");
    frame.Text(30, 160, kGnsXlsGreen, "BASIC OP WT");
    WeightField(frame, 160, State(kWeightLine) == kGnsXlsFirstArmed, gnsxls_basic_op_wt);
    frame.Text(30, 200, kGnsXlsGreen, "PAYLOAD");
    WeightField(frame, 200, State(kWeightLine) == kGnsXlsSecondArmed, gnsxls_payload);
    frame.Text(30, 240, kGnsXlsGreen, "FUEL ON BOARD");
    frame.Text(340, 240, kGnsXlsGreen, "%6.0f", GnsXlsShownWeight(fob));
    frame.Text(30, 320, kGnsXlsGreen, "FUEL USED");
    // Starting from 0 gives the sum a defined value even if a call leaves its result unwritten; a
    // total of 0 is then shown as dashes.
    double left = 0.0, right = 0.0;
    execute_calculator_code("(L:LeftFuelQtyUsedFMS,number)", &left, nullptr, nullptr);
    execute_calculator_code("(L:RightFuelQtyUsedFMS,number)", &right, nullptr, nullptr);
    const double used = left + right;
    if (used > 0.0 && std::isfinite(used)) {
        frame.Text(360, 320, kGnsXlsGreen, "%-5.0f", GnsXlsShownWeight(used));
    } else {
        frame.Text(360, 320, kGnsXlsGreen, "-----");
    }
    frame.Text(30, 360, kGnsXlsGreen, "GROSS WEIGHT");
    frame.Text(340, 360, kGnsXlsGreen, "%6.0f",
               GnsXlsShownWeight(fob + gnsxls_payload + gnsxls_basic_op_wt));
}

}  // namespace

// Drawing a subpage also handles its keys, so reserve and weight entries are taken only while
// their own subpage is the one on display.
void DrawGnsXlsPlanPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    // Comes first because both the title and the switch read the subpage number it may change.
    PageGnsXlsSubpage(gnsxls_plan_subpage, kSubpages);
    GnsXlsPageFrame frame(display, graphics);
    frame.Text(150, 0, kGnsXlsWhite, "PLAN %d/%d", gnsxls_plan_subpage, kSubpages);
    const char* markers[5] = {"", "", "", "", ""};
    switch (gnsxls_plan_subpage) {
        case 1:
            FuelStatus(frame, markers);
            break;
        case 2:
            TripPlan(frame);
            break;
        case 3:
            FuelPlan(frame);
            break;
        case 4:
            FuelFlow(frame);
            break;
        case 5:
            DateAndTimes(frame);
            break;
        case 6:
            AircraftWeight(frame, markers);
            break;
        default:
            break;
    }
    // Runs after the subpage, which has by then set the markers for the lines that accept a key.
    for (int32_t i = 0; i < 5; ++i) {
        if (*markers[i]) frame.Text(kMarkerX, kMarkerY[i], kGnsXlsWhite, "%s", markers[i]);
    }
}
