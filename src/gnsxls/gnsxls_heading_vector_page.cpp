// Page 51, HEADING VECTOR: a heading for the autopilot (HDG SELECT), or a course into a waypoint
// of the active route joined from that heading (INTERCEPT), or the end of such an intercept.
#include <cstdio>
#include <string>
#include <string_view>

#include "fms/key_event_values.h"
#include "fms/route_state.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/gnsxls_state.h"
#include "frame/key_events.h"
#include "frame/typed_entries.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

// The confirmed mode, shown while the mode line is idle. gnsxls_vector_mode is the one being
// chosen, and ENTER copies it here.
int32_t gnsxls_vector_mode_set = kGnsXlsVectorCancel;
// The point where the heading meets the course. ComputeIntercept first puts the waypoint's own
// position here and replaces it once a crossing is found.
double gnsxls_intercept_lat = 0.0, gnsxls_intercept_lon = 0.0;
// Goes from None to Waiting when a crossing is found, and to Applied when the next ENTER puts it
// into the active leg. It falls back to None if the waypoint is gone by then.
int32_t gnsxls_intercept_ready = kGnsXlsInterceptNone;

namespace {

constexpr int32_t kHdgLine = kGnsXlsLeftLine2, kModeLine = kGnsXlsLeftLine3,
                  kToLine = kGnsXlsLeftLine4, kDtkLine = kGnsXlsRightLine4;
// Returns a reference, so assigning to State(...) changes the shared line state itself.
int32_t& State(int32_t line) { return GnsXlsLineState(line); }

// Corrects by one turn only, which is enough for a course less the variation: 5 - 12 = -7 becomes
// 353.
double Wrap(double degrees) {
    if (degrees < 0.0) return degrees + 360.0;
    if (degrees >= 360.0) return degrees - 360.0;
    return degrees;
}

bool HasActiveLeg() { return StposIsLeg() || stpos == kDirectToFixLeg; }

// The heading difference from the aircraft to a candidate crossing.
int32_t OffHeading(double x_lat, double x_lon) {
    double distance = 0.0, course = 0.0;
    CalcDistCourse(lat, lon, x_lat, x_lon, distance, course);
    // The course from CalcDistCourse is true and the entered heading magnetic, so the variation is
    // taken off first: a true course of 095 with mag_var 5 compares as 090.
    return HeadingDiff(gnsxls_hdg_entry, Wrap(course - mag_var));
}

bool Attempt(double lat1, double lon1, double crs1, double lat2, double lon2, double crs2,
             double& x_lat, double& x_lon) {
    // -99 reports that the two lines give no crossing.
    if (IntersectRadials(lat1, lon1, crs1, lat2, lon2, crs2, x_lat, x_lon) == -99) return false;
    // The crossing is accepted when its bearing from the aircraft agrees with the entered heading
    // to within HeadingDiff's 1 degree.
    if (OffHeading(x_lat, x_lon) <= 1) return true;
    // Two great circles cross twice, at antipodes: the other crossing may be the one ahead. (A
    // point with only its latitude or its longitude negated lies on neither line.)
    const double other_lat = -x_lat;
    // Half a turn towards zero keeps the longitude within 180 degrees: 51 N 10 W has its antipode
    // at 51 S 170 E.
    const double other_lon = x_lon > 0.0 ? x_lon - 180.0 : x_lon + 180.0;
    if (OffHeading(other_lat, other_lon) < 7) {
        x_lat = other_lat;
        x_lon = other_lon;
        return true;
    }
    return false;
}

// Finds where the entered heading, flown from the present position, meets the desired track into
// the waypoint. Success leaves the result waiting for a confirming ENTER; failure raises the NO
// COURSE INTERCEPT notice.
void ComputeIntercept() {
    RoutePoint w;
    if (!GnsXlsInterceptWaypoint(w)) return;
    gnsxls_intercept_lat = w.lat;
    gnsxls_intercept_lon = w.lon;
    // The track leads into the waypoint, but the line is drawn out from it, so it is reversed: a
    // DTK of 090 gives -90, then 270.
    double radial = gnsxls_intercept_dtk - 180.0;
    if (radial < 0.0) radial += 360.0;
    // Both directions are entered as magnetic; adding mag_var makes them true for the great-circle
    // calculation.
    const double heading = gnsxls_hdg_entry + mag_var;
    const double inbound = radial + mag_var;
    double x_lat = 0.0, x_lon = 0.0;
    // The second attempt, with the two lines swapped, runs only if the first gave no acceptable
    // crossing.
    if (Attempt(lat, lon, heading, w.lat, w.lon, inbound, x_lat, x_lon) ||
        Attempt(w.lat, w.lon, inbound, lat, lon, heading, x_lat, x_lon)) {
        gnsxls_intercept_lat = x_lat;
        gnsxls_intercept_lon = x_lon;
        gnsxls_intercept_ready = kGnsXlsInterceptWaiting;
    } else {
        gnsxls_no_intercept = 1;
    }
}

void ArmToLine() {
    RoutePoint w;
    // With no usable waypoint the TO line stays idle and the scratchpad is untouched.
    if (!GnsXlsInterceptWaypoint(w)) return;
    State(kToLine) = kGnsXlsFirstArmed;
    gnsxls_scratchpad = w.ident.c_str();
}

void LineKey() {
    const int32_t key = gnsxls_lsk;
    if (key == kGnsXlsL2) {
        // Each line key toggles its line. The old state has to be read before the reset, or a
        // second press could not be told from the first.
        const bool armed = State(kHdgLine) != kGnsXlsNotArmed;
        ResetGnsXlsLineStates();
        if (!armed) {
            State(kHdgLine) = kGnsXlsFirstArmed;
            gnsxls_entry_pending = 1;
            gnsxls_clear_on_key = 1;
        }
    } else if (key == kGnsXlsL3) {
        const bool armed = State(kModeLine) != kGnsXlsNotArmed;
        ResetGnsXlsLineStates();
        if (armed) {
            gnsxls_vector_mode_mark = "";
        } else {
            State(kModeLine) = kGnsXlsFirstArmed;
        }
    } else if (key == kGnsXlsL4) {
        const bool armed = State(kToLine) != kGnsXlsNotArmed;
        ResetGnsXlsLineStates();
        if (!armed && fpln_last >= 1 && HasActiveLeg()) {
            // The choice starts at the leg being flown; the toggle key can then move it further
            // along the route.
            gnsxls_intercept_leg = stpos;
            ArmToLine();
        }
    }
}

// Handles one step for each press: the first armed line takes the ENTER and returns. A full
// intercept runs heading, mode, TO, DTK, and then one more ENTER with no line armed to apply the
// computed crossing.
void Enter() {
    if (State(kHdgLine) == kGnsXlsFirstArmed) {
        if (gnsxls_scratchpad == "---") {
            State(kHdgLine) = kGnsXlsNotArmed;
            return;
        }
        // A mistype must not steer the aircraft: only a heading is one.
        int32_t heading = 0;
        if (!ReadTypedHeading(gnsxls_scratchpad.c_str(), heading)) {
            ShowGnsXlsRefusal();
            return;
        }
        // A valid heading only preselects HDG SELECT and arms the mode line. The autopilot's
        // heading bug is not set until a second ENTER confirms the mode.
        gnsxls_hdg_entry = heading;
        gnsxls_vector_mode = kGnsXlsVectorHdgSelect;
        State(kModeLine) = kGnsXlsFirstArmed;
        State(kHdgLine) = kGnsXlsNotArmed;
        gnsxls_no_intercept = 0;
        return;
    }
    if (State(kModeLine) == kGnsXlsFirstArmed) {
        gnsxls_vector_mode_set = gnsxls_vector_mode;
        ResetGnsXlsLineStates();
        gnsxls_vector_mode_mark = "";
        switch (gnsxls_vector_mode) {
            case kGnsXlsVectorCancel:
                // Steer mode 2 is what an applied intercept sets below, so cancelling ends only
                // that and leaves other steer modes as they are.
                if (ActWpt[0].steer_mode == 2) ActWpt[0].steer_mode = 1;
                gnsxls_page = kGnsXlsNavigationPage;
                gnsxls_no_intercept = 0;
                break;
            case kGnsXlsVectorHdgSelect:
                TriggerKeyValue(kKeyHeadingBugSet,
                                static_cast<double>(TruncateToInt(gnsxls_hdg_entry)));
                ActWpt[0].steer_mode = 3;
                gnsxls_page = kGnsXlsNavigationPage;
                gnsxls_no_intercept = 0;
                break;
            case kGnsXlsVectorIntercept:
                // Only a leg being flown can be joined: with none the TO line stays idle.
                if (HasActiveLeg()) {
                    gnsxls_intercept_leg = stpos;
                    ArmToLine();
                }
                break;
            default:
                break;
        }
        return;
    }
    if (State(kToLine) == kGnsXlsFirstArmed) {
        ResetGnsXlsLineStates();
        RoutePoint w;
        // Looked up again, because the route may have changed since the line was armed.
        if (!GnsXlsInterceptWaypoint(w)) return;
        // The active leg already has its course. For a later leg the track is computed from the
        // fix that leg is flown from.
        double track = ActWpt[0].crs;
        if (gnsxls_intercept_leg != stpos) {
            double distance = 0.0, course = 0.0;
            const int32_t before = LegFlownFrom(FlightPlan, gnsxls_intercept_leg);
            // A negative result means LegFlownFrom found no leg, so the one just before is used.
            // The index is at least 0: the chosen leg is 1 or higher here, since a direct-to is
            // accepted only while stpos is that same direct-to.
            const FlightPlanLeg& from = FlightPlan[before < 0 ? gnsxls_intercept_leg - 1 : before];
            CalcDistCourse(from.lat, from.lon, w.lat, w.lon, distance, course);
            track = Wrap(course - mag_var);
        }
        State(kDtkLine) = kGnsXlsFirstArmed;
        char text[16];
        // The proposed track goes into the scratchpad as three digits, so 87.4 becomes "087" and
        // ENTER alone accepts it.
        std::snprintf(text, sizeof text, "%03.0f", track);
        gnsxls_scratchpad = text;
        gnsxls_entry_pending = 1;
        gnsxls_clear_on_key = 1;
        gnsxls_intercept_wpt = w.ident.c_str();
        return;
    }
    if (State(kDtkLine) == kGnsXlsFirstArmed) {
        // Nothing typed leaves the track as it was; a mistype is refused in place.
        if (gnsxls_scratchpad.view().find_first_not_of(' ') == std::string_view::npos) {
            ResetGnsXlsLineStates();
            return;
        }
        int32_t course = 0;
        if (!ReadTypedCourse(gnsxls_scratchpad.c_str(), course)) {
            ShowGnsXlsRefusal();
            return;
        }
        if (gnsxls_vector_mode != kGnsXlsVectorIntercept) return;
        gnsxls_intercept_dtk = course;
        // Reset first, so that no line is armed and the next ENTER can reach the confirming step
        // below.
        ResetGnsXlsLineStates();
        ComputeIntercept();
        return;
    }
    if (gnsxls_intercept_ready == kGnsXlsInterceptWaiting) {
        RoutePoint w;
        if (!GnsXlsInterceptWaypoint(w)) {
            // The leg the intercept was computed for has left the route.
            gnsxls_intercept_ready = kGnsXlsInterceptNone;
            return;
        }
        // The active leg is rebuilt to start at the crossing and run along the chosen track to the
        // waypoint. Setting stpos to the chosen leg passes over the legs before it.
        ActWpt[0].fr_lat = gnsxls_intercept_lat;
        ActWpt[0].fr_lon = gnsxls_intercept_lon;
        stpos = gnsxls_intercept_leg;
        ActWpt[0].FrId = kPseudoVorIdent;
        ActWpt[0].crs = gnsxls_intercept_dtk;
        ActWpt[0].ToId = w.ident;
        ActWpt[0].to_lat = w.lat;
        ActWpt[0].to_lon = w.lon;
        ActWpt[0].steer_mode = 2;
        gnsxls_page = kGnsXlsNavigationPage;
        // With the state no longer Waiting, another ENTER does not apply the same intercept again.
        gnsxls_intercept_ready = kGnsXlsInterceptApplied;
    }
}

void Field(GnsXlsPageFrame& frame, int32_t x, int32_t y, int32_t cells) {
    // The box is filled first, as the black text has to lie on top of it.
    DrawGnsXlsEntryHighlight(x, y, frame.graphics(), cells);
    frame.Text(x, y, kGnsXlsBlack, "%s", gnsxls_scratchpad.c_str());
}

}  // namespace

// Resolves the chosen leg afresh at each use, so an index left over from a changed route is
// caught. False means that there is no such waypoint now.
bool GnsXlsInterceptWaypoint(RoutePoint& waypoint) {
    if (gnsxls_intercept_leg == kDirectToFixLeg) {
        return stpos == kDirectToFixLeg && ActiveToPoint(waypoint);
    }
    // Keeps the index inside the route before FlightPlan is read.
    if (gnsxls_intercept_leg < 1 || gnsxls_intercept_leg > fpln_last) return false;
    const FlightPlanLeg& leg = FlightPlan[gnsxls_intercept_leg];
    if (IsPlaceholderLeg(leg)) return false;  // a gap is no place to intercept at
    waypoint.ident = leg.ident;
    waypoint.lat = leg.lat;
    waypoint.lon = leg.lon;
    waypoint.leg = gnsxls_intercept_leg;
    return true;
}

void DrawGnsXlsHeadingVectorPage(GaugeDisplay& display, gfx::Graphics* graphics) {
    GnsXlsPageFrame frame(display, graphics);
    // Keys are handled before anything is drawn, so their effect shows in this same draw. If ENTER
    // selects another page, this one is still drawn to its end and the new page appears on the
    // next draw.
    if (gnsxls_lsk == kGnsXlsL2 || gnsxls_lsk == kGnsXlsL3 || gnsxls_lsk == kGnsXlsL4) LineKey();
    if (gnsxls_enter_key == 1) Enter();
    if (gnsxls_toggle_key == 1 && State(kToLine) == kGnsXlsFirstArmed &&
        gnsxls_intercept_leg >= 1 && gnsxls_intercept_leg < fpln_last) {
        ++gnsxls_intercept_leg;
        gnsxls_scratchpad = FlightPlan[gnsxls_intercept_leg].ident.c_str();
    }

    static constexpr const char* kModes[3] = {"CANCEL", "HDG SELECT", "INTERCEPT"};
    auto mode_name = [](int32_t mode) {
        // The mode value is the index into kModes; a value outside the three names gives an empty
        // text.
        return mode >= kGnsXlsVectorCancel && mode <= kGnsXlsVectorIntercept ? kModes[mode] : "";
    };
    frame.Text(100, 0, kGnsXlsWhite, "HEADING VECTOR   1/1");
    frame.Text(30, 80, kGnsXlsGreen, "HDG");
    if (State(kHdgLine) == kGnsXlsFirstArmed) {
        Field(frame, 100, 80, 4);
    } else if (gnsxls_hdg_entry < 0.0) {
        frame.Text(100, 80, kGnsXlsYellow, "----");
    } else {
        frame.Text(100, 80, kGnsXlsGreen, "%03.0f", gnsxls_hdg_entry);
    }
    if (State(kModeLine) == kGnsXlsFirstArmed) {
        char text[24];
        std::snprintf(text, sizeof text, "%s%s", mode_name(gnsxls_vector_mode),
                      gnsxls_vector_mode_mark.c_str());
        // The box follows the text's length: "INTERCEPT" has 9 characters and, without a mark, is
        // 189 wide.
        DrawGnsXlsFieldHighlight(30, 160, graphics,
                                 static_cast<int32_t>(std::char_traits<char>::length(text)));
        frame.Text(30, 160, kGnsXlsBlack, "%s", text);
    } else {
        frame.Text(30, 160, kGnsXlsGreen, "%s", mode_name(gnsxls_vector_mode_set));
    }
    frame.Text(30, 240, kGnsXlsMagenta, "TO");
    if (State(kToLine) == kGnsXlsFirstArmed) {
        Field(frame, 80, 240, 6);
    } else {
        frame.Text(80, 240, kGnsXlsMagenta, "%s", gnsxls_intercept_wpt.c_str());
    }
    if (gnsxls_no_intercept == 1) frame.Text(30, 270, kGnsXlsYellow, "NO COURSE INTERCEPT");
    frame.Text(270, 240, kGnsXlsGreen, "DTK");
    if (State(kDtkLine) == kGnsXlsFirstArmed) {
        Field(frame, 360, 240, 6);
    } else if (gnsxls_intercept_dtk == -1.0) {
        frame.Text(360, 240, kGnsXlsGreen, "---");
    } else {
        frame.Text(360, 240, kGnsXlsGreen, "%03.0f", gnsxls_intercept_dtk);
    }
    // While a computed intercept waits, the prompt asks for the ENTER that applies it.
    frame.Text(30, 340, kGnsXlsWhite, "%s",
               gnsxls_intercept_ready == kGnsXlsInterceptWaiting ? "OK? ENTER" : "ENTER HDG");
}
