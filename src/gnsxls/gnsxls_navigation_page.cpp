// Page 9, NAVIGATION: the leg being flown and how it is chosen (FROM and TO from the route, or
// direct to a waypoint), and four sub-pages of its navigation data.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "fms/autoflight_state.h"
#include "fms/avionics_update.h"
#include "fms/fuel_figures.h"
#include "fms/quiet_math.h"
#include "fms/route_editing.h"
#include "fms/route_state.h"
#include "fms/route_time_format.h"
#include "fms/vertical_profile.h"
#include "fms/vnav_tracking.h"
#include "fms/waypoint_sequencing.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/settings.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

namespace {

// Runs once per drawn frame: it settles the sub-page, applies ENTER to the lines armed earlier,
// handles a line key, and then draws, so the figures already belong to a newly chosen leg. The
// armed states of the two left lines record how far the choice has come: FROM alone, then FROM and
// TO together, or TO alone for a direct leg. Choosing a TO sets stpos and the leg record
// ActWpt[0], while an ident outside the route opens the database page. The sub-page count must
// agree with kNavSubpages in gnsxls_keys.cpp, which steps the same counter.
constexpr int32_t kSubpages = 4;
constexpr int32_t kFromLine = kGnsXlsLeftLine1, kToLine = kGnsXlsLeftLine2,
                  kEtaAltLine = kGnsXlsRightLine2, kLnavLine = kGnsXlsRightLine5;
constexpr int32_t kFromKey = kGnsXlsL1, kToKey = kGnsXlsL2, kEtaAltKey = kGnsXlsR2,
                  kLnavKey = kGnsXlsR5;
// Below this the page shows no time, ground speed or track: the figures mean nothing on the ground.
constexpr double kLowestGroundSpeed = 60.0;
// Serves both as drawn text and as scratchpad content; TopBlock compares the scratchpad with it to
// tell whether a TO has been entered.
constexpr const char* kNoIdent = "------";
constexpr const char* kNoTime = "-----";

int32_t& State(int32_t line) { return GnsXlsLineState(line); }

// Counts stpos 0, the direct leg to the origin, which FlownLeg leaves out. At stpos 0 the page
// therefore shows FR, TO and DTK but dashes for DIS and ETE. kNoActiveLeg is tested by name, so
// its value need not be negative.
bool ActiveLeg() { return stpos >= 0 && stpos != kNoActiveLeg; }
bool FlownLeg() { return stpos > 0 && stpos != kNoActiveLeg; }
// The comparison already rejects a speed that is not a number; isfinite also rejects infinity.
// Exactly 60 does not count as moving.
bool Moving() { return gsp > kLowestGroundSpeed && std::isfinite(gsp); }

// Blanks that fill out the field would defeat the whole-ident comparisons. The result owns no
// text, so callers must finish with it before they write to the scratchpad.
std::string_view TrimmedScratchpad() {
    std::string_view text = gnsxls_scratchpad.view();
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The match is exact and the first one wins: an ident at legs 3 and 7 gives 3. Returns -1 when
// there is none, as it does for a route whose fpln_last is negative.
int32_t FindInRoute(std::string_view entry) {
    for (int32_t i = 0; i <= fpln_last; ++i) {
        if (FlightPlan[i].ident.view() == entry) return i;
    }
    return -1;
}

void OpenDatabaseFor(std::string_view entry) {
    char text[kGnsXlsScratchpadCapacity + 1];
    // A trimmed view has no terminator where it ends, so the text is copied, cut to the
    // scratchpad's capacity, and closed by hand.
    const size_t n =
        entry.size() < kGnsXlsScratchpadCapacity ? entry.size() : kGnsXlsScratchpadCapacity;
    std::memcpy(text, entry.data(), n);
    text[n] = '\0';
    OpenGnsXlsDatabaseWpt(text, kGnsXlsNavigationPage);
}

// EnterTo calls this once the new leg is in place. With a cruise altitude below 1000 it returns
// before touching anything, so the earlier profile and crossing values stay.
void RecomputeProfile() {
    if (cruise_alt < 1000) return;
    cross_at_elev = cross_at_lat = cross_at_lon = 0.0;
    CalcVnavProfile(cruise_alt, 1);
    if (toc == 0) CalcTocPosition(0);
    if (tod == 0) CalcTodPosition(0);
    FindTocTodLegs();
}

// First of two steps. A FROM matching leg 2 of a route ending at leg 5 is remembered, and leg 3 is
// proposed as TO, so a second ENTER accepts the pair.
void EnterFrom() {
    const std::string_view entry = TrimmedScratchpad();
    const int32_t i = FindInRoute(entry);
    if (i >= 0) {
        gnsxls_nav_from_leg = i;
        // After the last leg there is no TO to propose.
        gnsxls_scratchpad = i < fpln_last ? FlightPlan[i + 1].ident.c_str() : kNoIdent;
        // FROM stays armed as well: both lines armed is what sends the next ENTER to EnterTo
        // instead of EnterDirect.
        State(kToLine) = kGnsXlsFirstArmed;
        return;
    }
    // The database gets the entry before the scratchpad is overwritten, because the entry is a
    // view of the scratchpad.
    OpenDatabaseFor(entry);
    gnsxls_scratchpad = kNoIdent;
}

// A leg chosen with FROM and TO (not made a direct leg above) becomes the leg steered and shown:
// left as it was, the record would keep the previous leg's ends, which LNAV steers along.
void FlyChosenLeg() {
    if (stpos == 0) return;  // DirectToActive made it a direct leg to the origin
    RoutePoint to, from;
    if (!ActiveToPoint(to)) return;
    // A FROM that gives no point, or one without an ident, falls back to the start of the active
    // leg; if that fails too, the record is left as it is.
    if (!GnsXlsLegPoint(gnsxls_nav_from_leg, from) || from.ident.empty()) {
        if (!ActiveFromPoint(from)) return;
    }
    if (from.ident == kDirectIdent) return;  // DirectToActive built it from the present position
    if (from.leg >= 0 && !PositionOf(FlightPlan[from.leg])) {
        // A gap is no place to fly from: the leg after it starts at the aircraft.
        DirectToActive(1);
        return;
    }
    ActWpt[0].ToId = to.ident;
    // The separate TO position is written together with the record, so that both name the same
    // fix.
    ActWpt[0].to_lat = to_wpt_lat = to.lat;
    ActWpt[0].to_lon = to_wpt_lon = to.lon;
    ActWpt[0].FrId = from.ident;
    ActWpt[0].fr_lat = from.lat;
    ActWpt[0].fr_lon = from.lon;
    double distance = 0.0, course = 0.0;
    CalcDistCourse(from.lat, from.lon, to.lat, to.lon, distance, course);
    ActWpt[0].crs = MagneticCourse(course);
}

// Second step, with FROM already chosen. The search by ident finds the first match, so the
// direct-to fix is checked separately: if gnsxls_direct_fix_leg is 7 and leg 3 has the same ident,
// leg 7 is the one flown.
void EnterTo() {
    const std::string_view entry = TrimmedScratchpad();
    const int32_t j = FindInRoute(entry);
    if (j >= 0) {
        const char* fix = GnsXlsLegIdent(gnsxls_direct_fix_leg);
        if (fix && entry == fix) {
            const char* from = GnsXlsLegIdent(gnsxls_nav_from_leg);
            stpos = gnsxls_direct_fix_leg;
            // The null test must come first, since a string_view cannot be built from a null
            // pointer. A FROM that reads as the direct ident makes the leg start at the aircraft.
            DirectToActive(from && std::string_view(from) == kDirectIdent ? 1 : 0);
        } else {
            stpos = j;
            DirectToActive(0);
        }
        // Has to follow DirectToActive, whose results it checks to recognise a leg that is already
        // complete; the profile is then worked out for the final leg.
        FlyChosenLeg();
        RecomputeProfile();
    } else {
        OpenDatabaseFor(entry);
    }
    ResetGnsXlsLineStates();
    gnsxls_entry_pending = 0;
}

// With no FROM chosen the leg starts at the present position. DirectToActive(1) builds that leg
// itself, so FlyChosenLeg is not needed.
void EnterDirect() {
    const std::string_view entry = TrimmedScratchpad();
    const int32_t j = FindInRoute(entry);
    if (j >= 0) {
        stpos = j;
        DirectToActive(1);
    } else {
        OpenDatabaseFor(entry);
    }
    ResetGnsXlsLineStates();
}

// LineKey disarms everything before it arms a line, so a right line is not armed together with a
// left one. Both left lines are armed only after EnterFrom has found its leg.
void Enter() {
    const bool from = State(kFromLine) == kGnsXlsFirstArmed;
    const bool to = State(kToLine) == kGnsXlsFirstArmed;
    if (State(kEtaAltLine) == kGnsXlsFirstArmed) {
        gnsxls_nav_eta_alt_mode =
            gnsxls_nav_eta_alt_mode == kGnsXlsNavShowsEta ? kGnsXlsNavShowsAlt : kGnsXlsNavShowsEta;
        ResetGnsXlsLineStates();
    } else if (State(kLnavLine) == kGnsXlsFirstArmed) {
        // Without a prompt neither test holds, and ENTER merely disarms the line, leaving lnav
        // unchanged.
        if (gnsxls_nav_lnav_prompt == kGnsXlsLnavAuto) lnav = 1;
        if (gnsxls_nav_lnav_prompt == kGnsXlsLnavMan) lnav = 0;
        ResetGnsXlsLineStates();
    } else if (from && !to) {
        EnterFrom();
    } else if (from && to) {
        EnterTo();
    } else if (to) {
        EnterDirect();
    }
}

// For the two lines that take typed text. The right lines are armed without these flags because
// BACK steps through their choices.
void Arm(int32_t line) {
    State(line) = kGnsXlsFirstArmed;
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
}

void LineKey() {
    const int32_t key = gnsxls_lsk;
    // Any other latch leaves the armed lines alone; without this return, an unrelated key would
    // cancel an entry in progress.
    if (key != kFromKey && key != kToKey && key != kEtaAltKey && key != kLnavKey) return;
    const int32_t line = key == kFromKey     ? kFromLine
                         : key == kToKey     ? kToLine
                         : key == kEtaAltKey ? kEtaAltLine
                                             : kLnavLine;
    // Both states are saved before the reset clears them. Pressing the key of an armed line
    // disarms it, and if FROM and TO were both armed, either key drops the pair.
    const bool selected = State(line) == kGnsXlsFirstArmed;
    const bool from_selected = State(kFromLine) == kGnsXlsFirstArmed;
    ResetGnsXlsLineStates();
    if (selected) return;
    switch (key) {
        case kFromKey: {
            const char* ident = GnsXlsLegIdent(gnsxls_nav_from_leg);
            gnsxls_scratchpad = fpln_last >= 1 && ident ? ident : kNoIdent;
            Arm(kFromLine);
            break;
        }
        case kToKey:
            // The scratchpad still holds the FROM text, which must not be taken as the TO. The
            // reset has disarmed FROM, so this becomes a direct entry.
            if (from_selected) gnsxls_scratchpad = kNoIdent;
            Arm(kToLine);
            break;
        case kEtaAltKey:
            State(kEtaAltLine) = kGnsXlsFirstArmed;
            gnsxls_scratchpad = "";
            break;
        default:
            State(kLnavLine) = kGnsXlsFirstArmed;
            // Arming starts without a prompt; BACK then first offers the opposite of the present
            // lnav setting.
            if (gnsxls_nav_subpage == 1) gnsxls_nav_lnav_prompt = kGnsXlsLnavNoPrompt;
            break;
    }
}

// The time to go when it is an hour or more, else the UTC time of arrival; dashes when the speed
// gives no time.
void ArrivalTime(double distance, double speed, char (&out)[8]) {
    // Written as a negated comparison so that a speed that is not a number is caught too; "speed
    // <= 0" would let it through.
    if (!(speed > 0.0) || !std::isfinite(speed) || !std::isfinite(distance) || distance < 0.0) {
        std::snprintf(out, sizeof out, "%s", kNoTime);
        return;
    }
    // For example, 120 miles at 480 knots is 15 minutes, shown as a time of arrival, while 600 at
    // 400 is 90 minutes, shown as time to go.
    const double minutes = distance / speed * 60.0;
    const RouteClock clock = GnsXlsUtcClock();
    int32_t hours = 0, mins = 0;
    if (!SplitRouteTime(minutes, hours, mins)) {
        std::snprintf(out, sizeof out, "%s", kNoTime);
        return;
    }
    FormatRouteTime(minutes, hours >= 1 ? nullptr : &clock, out, sizeof out);
}

void EtaAltValue(char (&out)[8]) {
    // The dashes go in first, so every case below that finds no value can simply leave them. An
    // altitude needs a leg of the route with restr 1; StposIsLeg is tested before stpos is used as
    // an index.
    std::snprintf(out, sizeof out, "%s", kNoTime);
    if (!ActiveLeg()) return;
    if (gnsxls_nav_eta_alt_mode == kGnsXlsNavShowsEta && Moving()) {
        const RouteClock clock = GnsXlsUtcClock();
        FormatRouteTime(wpt_ete_hours * 60.0 + wpt_ete_minutes, &clock, out, sizeof out);
    } else if (gnsxls_nav_eta_alt_mode == kGnsXlsNavShowsAlt && StposIsLeg() &&
               FlightPlan[stpos].restr == 1) {
        const double alt_ft = FlightPlan[stpos].alt;
        // With TransAlt at 18000, a restriction of 35000 reads FL350 and one of 9000 reads 9000;
        // an altitude equal to TransAlt is already a flight level.
        if (alt_ft >= TransAlt) {
            std::snprintf(out, sizeof out, "FL%03.0f", alt_ft / 100.0);
        } else {
            std::snprintf(out, sizeof out, "%5.0f", alt_ft);
        }
    }
}

void TopBlock(GnsXlsPageFrame& frame) {
    gfx::Graphics* g = frame.graphics();
    frame.Text(30, 40, kGnsXlsYellow, "FR");
    if (State(kFromLine) == kGnsXlsFirstArmed) {
        DrawGnsXlsFieldHighlight(90, 40, g, 5);
        const char* from = GnsXlsLegIdent(gnsxls_nav_from_leg);
        // Once TO is armed as well, the scratchpad belongs to TO, so FROM is drawn from the
        // remembered leg.
        if (State(kToLine) == kGnsXlsFirstArmed) {
            frame.Text(90, 40, kGnsXlsBlack, "%s", from ? from : kNoIdent);
        } else {
            frame.Text(90, 40, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
        }
    } else {
        const char* from = kNoIdent;
        if (ActiveLeg())
            from = ActWpt[0].FrId == "PSDVOR" ? "PSEUDO VORTAC" : ActWpt[0].FrId.c_str();
        // TO armed alone with an ident in it previews what ENTER will do: fly there direct.
        if (State(kToLine) == kGnsXlsFirstArmed && !(gnsxls_scratchpad == kNoIdent))
            from = kDirectIdent;
        frame.Text(90, 40, kGnsXlsYellow, "%s", from);
    }

    frame.Text(30, 80, kGnsXlsMagenta, "TO");
    if (State(kToLine) == kGnsXlsFirstArmed) {
        DrawGnsXlsFieldHighlight(90, 80, g, 5);
        frame.Text(90, 80, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
    } else {
        frame.Text(90, 80, kGnsXlsMagenta, "%s", ActiveLeg() ? ActWpt[0].ToId.c_str() : kNoIdent);
    }

    char value[8];
    EtaAltValue(value);
    if (State(kEtaAltLine) == kGnsXlsFirstArmed) {
        DrawGnsXlsFieldHighlight(360, 80, g, 5);
        // Until BACK has put one of the two prompts in the scratchpad, the highlighted field keeps
        // showing its present value.
        const bool prompt = gnsxls_scratchpad == "ALT?" || gnsxls_scratchpad == "ETA?";
        frame.Text(360, 80, kGnsXlsBlack, "%s", prompt ? gnsxls_scratchpad.c_str() : value);
    } else {
        frame.Text(360, 80, kGnsXlsCyan, "%s", value);
    }

    // In the last minute before the fix this row announces the next leg, taking precedence over
    // the heading-mode text below. Comparing stpos with fpln_last keeps stpos + 1 inside the
    // route.
    if (Moving() && FlownLeg() && stpos < fpln_last && wpt_ete_minutes < 1.0) {
        const FlightPlanLeg& next = FlightPlan[stpos + 1];
        frame.Text(30, 120, kGnsXlsYellow, "NX");
        frame.Text(90, 120, kGnsXlsYellow, "%s", next.ident.c_str());
        double distance = 0.0, course = 0.0;
        CalcDistCourse(lat, lon, next.lat, next.lon, distance, course);
        char time[8];
        ArrivalTime(distance, tas, time);
        frame.Text(360, 120, kGnsXlsCyan, "%s", time);
        // The bracketed figures have different starting points: the distance is from the aircraft
        // straight to the next fix, the course from the present TO fix to it.
        if (gnsxls_nav_subpage == 1) {
            double leg_distance = 0.0, leg_course = 0.0;
            const FlightPlanLeg& to = FlightPlan[stpos];
            CalcDistCourse(to.lat, to.lon, next.lat, next.lon, leg_distance, leg_course);
            // True course less variation, brought back into 0 to 360: course 5 with variation 12
            // gives -7, then 353; course 355 with variation -10 gives 365, then 5.
            double magnetic = leg_course - mag_var;
            if (magnetic < 0.0) magnetic += 360.0;
            if (magnetic >= 360.0) magnetic -= 360.0;
            frame.Text(160, 160, kGnsXlsGreen, "(%.0f)", distance);
            frame.Text(160, 240, kGnsXlsGreen, "(%.0f)", magnetic);
        }
    } else if (ActWpt[0].steer_mode == 2 || ActWpt[0].steer_mode == 3) {
        frame.Text(30, 120, kGnsXlsYellow, "%s",
                   ActWpt[0].steer_mode == 2 ? "INTERCEPT HDG" : "HDG SELECT");
        frame.Text(400, 120, kGnsXlsYellow, "%03.0f", gnsxls_hdg_entry);
    }
}

void SubpageOne(GnsXlsPageFrame& frame) {
    frame.Text(30, 160, kGnsXlsGreen, "DIS");
    if (FlownLeg()) {
        frame.Text(320, 160, kGnsXlsGreen, "%7.1f", wpt_dist);
    } else {
        frame.Text(320, 160, kGnsXlsGreen, "-------");
    }
    frame.Text(30, 200, kGnsXlsCyan, "ETE");
    if (Moving() && FlownLeg()) {
        // The width in the format would pad with blanks, so a zero is put in by hand below ten
        // minutes: 1 hour 7.5 minutes reads "01:07.5".
        frame.Text(360, 200, kGnsXlsCyan, "%02.0f:%s%2.1f", wpt_ete_hours,
                   wpt_ete_minutes < 10.0 ? "0" : "", wpt_ete_minutes);
    } else {
        frame.Text(320, 200, kGnsXlsCyan, "-------");
    }
    frame.Text(30, 240, kGnsXlsGreen, "DTK");
    // Yellow matches the INTERCEPT HDG text that TopBlock shows for the same steer mode.
    const gfx::Argb dtk_colour = ActWpt[0].steer_mode == 2 ? kGnsXlsYellow : kGnsXlsGreen;
    if (ActiveLeg()) {
        frame.Text(400, 240, dtk_colour, "%03.0f", ActWpt[0].crs);
    } else {
        frame.Text(400, 240, dtk_colour, "---");
    }
    frame.Text(30, 280, kGnsXlsGreen, "GS");
    if (Moving()) {
        frame.Text(400, 280, kGnsXlsGreen, "%3.0f", gsp);
    } else {
        frame.Text(400, 280, kGnsXlsGreen, "---");
    }
    frame.Text(30, 320, kGnsXlsGreen, "WIND");
    if (WS > 0.0) {
        frame.Text(360, 320, kGnsXlsGreen, "%03.0f/%-3.0f", WD, WS);
    } else {
        frame.Text(360, 320, kGnsXlsGreen, "---/---");
    }

    // The present setting also remains in the highlighted field until BACK brings up a prompt.
    const char* text = lnav == 1 ? "-AUTO-" : "-MAN-";
    if (State(kLnavLine) == kGnsXlsFirstArmed) {
        if (gnsxls_nav_lnav_prompt == kGnsXlsLnavAuto) text = "AUTO?";
        if (gnsxls_nav_lnav_prompt == kGnsXlsLnavMan) text = "MAN?";
        DrawGnsXlsFieldHighlight(170, 360, frame.graphics(), 5);
        frame.Text(170, 360, kGnsXlsBlack, "%s", text);
    } else {
        frame.Text(170, 360, kGnsXlsWhite, "%s", text);
    }
}

// A value the host gave, truncated toward zero; 0 for one that is not a number.
int32_t Whole(double value) {
    int32_t whole = 0;
    TruncateToInt32(value, whole);
    return whole;
}

// The first point is the tip; lines run from it to the two barbs and to the end of the shaft. A
// null pen, left by a failed creation, draws nothing.
void Arrow(gfx::Pen* pen, gfx::Graphics* g, const gfx::Point (&points)[4]) {
    if (!pen) return;
    for (int i = 1; i < 4; ++i) {
        gfx::DrawLineI(g, pen, points[0].x, points[0].y, points[i].x, points[i].y);
    }
}

void SubpageTwo(GnsXlsPageFrame& frame, gfx::Pen* pen, int32_t head_wind, int32_t cross_wind) {
    gfx::Graphics* g = frame.graphics();
    frame.Text(30, 160, kGnsXlsGreen, "WIND");
    if (HW < 0.0) Arrow(pen, g, {{160, 165}, {169, 174}, {151, 174}, {160, 189}});
    if (HW > 1.0) Arrow(pen, g, {{160, 192}, {151, 183}, {169, 183}, {160, 168}});
    if (head_wind != 0) {
        frame.Text(170, 160, kGnsXlsGreen, "%3d", std::abs(head_wind));
    } else {
        frame.Text(170, 160, kGnsXlsGreen, "---");
    }
    // The number has no sign because the arrow carries it: a positive value points left, a
    // negative one right. A value between -1 and 1 was truncated to 0 and gets dashes and no
    // arrow.
    if (cross_wind != 0) {
        frame.Text(370, 160, kGnsXlsGreen, "%3d", std::abs(cross_wind));
    } else {
        frame.Text(370, 160, kGnsXlsGreen, "---");
    }
    if (cross_wind > 0) Arrow(pen, g, {{440, 180}, {449, 171}, {449, 189}, {464, 180}});
    if (cross_wind < 0) Arrow(pen, g, {{464, 180}, {455, 171}, {455, 189}, {440, 180}});

    const bool to_destination = FlownLeg() && fpln_last > 0;
    // The last leg is read only when a leg is being flown and the route goes beyond its origin;
    // otherwise the labels stand without an ident.
    const char* destination = to_destination ? FlightPlan[fpln_last].ident.c_str() : "";
    frame.Text(30, 200, kGnsXlsCyan, "ETA-%s", destination);
    char time[8];
    std::snprintf(time, sizeof time, "%s", kNoTime);
    if (to_destination && Moving()) ArrivalTime(dist_to_dest, gsp, time);
    frame.Text(360, 200, kGnsXlsCyan, "%s", time);

    frame.Text(30, 240, kGnsXlsGreen, "FUEL-%s", destination);
    // A flow or a quantity the host reports as no number gives no figure.
    const double flow = fsv.fuel_flow_total();
    const double on_board = CalcFuelOnBoard();
    // Moving guarantees a divisor above 60, and the other tests keep a bad host figure out of the
    // sum.
    const bool figures =
        Moving() && std::isfinite(flow) && std::isfinite(on_board) && std::isfinite(dist_to_dest);
    if (figures) {
        // Fuel on board less the burn to the destination: 20000 on board, 240 miles at 480 knots
        // and a flow of 5000 leave 17500 before conversion for display. A shortfall is shown as 0.
        double fuel = GnsXlsShownWeight(on_board - dist_to_dest / gsp * flow);
        if (fuel < 0.0) fuel = 0.0;
        frame.Text(360, 240, kGnsXlsGreen, "%5.0f", fuel);
    } else {
        frame.Text(360, 240, kGnsXlsGreen, "-----");
    }

    frame.Text(30, 280, kGnsXlsGreen, "TKE");
    const char* track_side = "---";
    if (trk_angle_side != 0 && FlownLeg() && fpln_last >= 1) {
        track_side = trk_angle_side == 1 ? "L" : "R";
    }
    frame.Text(340, 280, kGnsXlsGreen, "%s %03.0f", track_side, trk_angle_err);
    frame.Text(30, 320, kGnsXlsGreen, "XTK   TRMNL");
    const char* xtk = xtk_side != 0 && fpln_last >= 1 ? XtkSideLetter(xtk_side) : "-";
    if (FlownLeg()) {
        frame.Text(340, 320, kGnsXlsGreen, "%s %2.2f", xtk, xtk_dist);
    } else {
        frame.Text(340, 320, kGnsXlsGreen, "-------");
    }
}

void SubpageThree(GnsXlsPageFrame& frame, int32_t variation) {
    frame.Text(30, 160, kGnsXlsGreen, "DRIFT");
    if (FlownLeg()) {
        // The drift angle: how far the wind sets the track off the heading, and to which side.
        const double drift = std::remainder(gnd_track - hdg, 360.0);
        // The remainder takes the short way round north: track 005 on heading 355 differs by -350,
        // which becomes 10 and reads "R 010".
        frame.Text(360, 160, kGnsXlsGreen, "%s %03.0f", drift < 0.0 ? "L" : "R", std::fabs(drift));
    } else {
        frame.Text(360, 160, kGnsXlsGreen, "  ---");
    }
    // The variation is east where it is positive: every heading and course of both units is the
    // true one less it.
    frame.Text(30, 200, kGnsXlsGreen, "VAR");
    // The letter comes from the untruncated value, so -0.6 still reads W although its number is 0.
    frame.Text(360, 200, kGnsXlsGreen, "%s %3d", mag_var < 0.0 ? "W" : "E", std::abs(variation));
    frame.Text(30, 240, kGnsXlsGreen, "TAS");
    if (tas > 40.0) {
        frame.Text(400, 240, kGnsXlsGreen, "%3.0f", tas);
    } else {
        frame.Text(400, 240, kGnsXlsGreen, "---");
    }
    frame.Text(30, 280, kGnsXlsGreen, "HDG");
    frame.Text(400, 280, kGnsXlsGreen, "%03.0f", hdg);
    frame.Text(30, 320, kGnsXlsGreen, "BRG");
    if (FlownLeg()) {
        frame.Text(400, 320, kGnsXlsGreen, "%03.0f", act_wpt_brg);
    } else {
        frame.Text(400, 320, kGnsXlsGreen, "---");
    }
    frame.Text(30, 360, kGnsXlsGreen, "TK");
    if (Moving()) {
        frame.Text(400, 360, kGnsXlsGreen, "%03.0f", gnd_track);
    } else {
        frame.Text(400, 360, kGnsXlsGreen, "---");
    }
}

// Drawn without the top block, whose rows it uses for its own text. The position is live; the
// ident, VPU and GPS fields are fixed dashes.
void SubpageFour(GnsXlsPageFrame& frame) {
    frame.Text(90, 80, kGnsXlsGreen, "IDENT    ------");
    frame.Text(100, 120, kGnsXlsGreen, "POS");
    char lat_line[11], lon_line[11];
    GnsXlsPositionLines(lat, lon, lat_line, lon_line);
    frame.Text(200, 120, kGnsXlsGreen, "%s", lat_line);
    frame.Text(200, 160, kGnsXlsGreen, "%s", lon_line);
    frame.Text(30, 280, kGnsXlsGreen, "VPU");
    frame.Text(150, 280, kGnsXlsYellow, "----");
    frame.Text(30, 320, kGnsXlsGreen, "GPS");
    frame.Text(150, 320, kGnsXlsYellow, "----");
}

}  // namespace

void DrawGnsXlsNavigationPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    gfx::Pen* pen = nullptr;
    // The pen is optional: if it cannot be created, the page is drawn without its wind arrows.
    if (gfx::CreatePen1(kGnsXlsGreen, 3.0f, &pen) != gfx::kOk) pen = nullptr;

    PageGnsXlsSubpage(gnsxls_nav_subpage, kSubpages);
    // Brings a counter from outside 1 to 4 back to the first sub-page before anything is chosen by
    // it.
    if (gnsxls_nav_subpage < 1 || gnsxls_nav_subpage > kSubpages) gnsxls_nav_subpage = 1;
    if (gnsxls_enter_key == 1) Enter();
    const int32_t head_wind = Whole(HW);
    const int32_t cross_wind = Whole(XW);
    const int32_t variation = Whole(mag_var);

    frame.Text(90, 0, kGnsXlsWhite, "NAVIGATION   %d/%d", gnsxls_nav_subpage, kSubpages);
    // Comes after ENTER, so a line armed in this frame waits for a later ENTER, and before the
    // drawing, so its highlight shows at once.
    LineKey();
    if (gnsxls_nav_subpage <= 3) TopBlock(frame);
    switch (gnsxls_nav_subpage) {
        case 1:
            SubpageOne(frame);
            break;
        case 2:
            SubpageTwo(frame, pen, head_wind, cross_wind);
            break;
        case 3:
            SubpageThree(frame, variation);
            break;
        default:
            SubpageFour(frame);
            break;
    }
    // The page owns the pen and creates one per frame, so a return added above would have to
    // delete it too.
    if (pen) gfx::DeletePen(pen);
}
