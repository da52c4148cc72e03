#include "gnsxls/gnsxls_keys.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "fms/autoflight_state.h"
#include "fms/holds.h"
#include "fms/route_state.h"
#include "fms/stored_routes.h"
#include "frame/avionics_state.h"
#include "frame/fsv.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "gnsxls/gnsxls_frame.h"
#include "gnsxls/gnsxls_route_pages.h"
#include "gnsxls/gnsxls_scratchpad.h"
#include "gnsxls/gnsxls_screen.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"

namespace {

constexpr int32_t kNavSubpages = 4;
constexpr int32_t kPlanSubpages = 6;
constexpr int32_t kDirectSlotsPerSubpage = 18;

bool HasActiveLeg() { return stpos != kNoActiveLeg && stpos >= 1; }

void ArmLine(int32_t line, const char* text) {
    GnsXlsLineState(line) = kGnsXlsFirstArmed;
    gnsxls_scratchpad = text;
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
}

void Backspace() { EditGnsXlsScratchpad(kGnsXlsDeleteKey, 0); }

bool ScratchpadIs(const char* text) { return gnsxls_scratchpad == text; }

// The DIRECT page's slot of leg k (k + 1 within its sub-page of 18) as a line state: slot 1 is
// left 1 armed second, slots 2..9 left lines 2..5 armed first and second, slot 10 right 1 armed
// second, slots 11..18 right lines 2..5.
void MarkDirectSlot(int32_t slot) {
    const int32_t first_line = slot <= 9 ? kGnsXlsLeftLine1 : kGnsXlsRightLine1;
    const int32_t s = slot <= 9 ? slot : slot - 9;
    if (s == 1) {
        GnsXlsLineState(first_line) = kGnsXlsSecondArmed;
    } else {
        GnsXlsLineState(first_line + s / 2) = s % 2 == 0 ? kGnsXlsFirstArmed : kGnsXlsSecondArmed;
    }
}

// The FPL page's armed waypoint line on the active view: left 1 armed second, left 2 or 3 armed
// first or second, left 4 armed first.
bool FplWaypointLineArmed() {
    const int32_t l1 = GnsXlsLineState(kGnsXlsLeftLine1), l2 = GnsXlsLineState(kGnsXlsLeftLine2),
                  l3 = GnsXlsLineState(kGnsXlsLeftLine3), l4 = GnsXlsLineState(kGnsXlsLeftLine4);
    return l1 == kGnsXlsSecondArmed || l2 == kGnsXlsFirstArmed || l2 == kGnsXlsSecondArmed ||
           l3 == kGnsXlsFirstArmed || l3 == kGnsXlsSecondArmed || l4 == kGnsXlsFirstArmed;
}

double Normalize360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    return d;
}

// One hold at leg L, as hold record 1: every other hold is dropped first, in the list and in the
// legs, so no leg keeps the mark of a hold it no longer has.
void ProgramHoldAt(int32_t leg) {
    ClearHoldList();
    HoldPattern& hold = Hold(1);
    hold = HoldPattern{};
    hold.act_leg = leg;
    // Named as a GNLU hold is: the GNLU's RTE HOLD page shows its FIX.
    hold.fix = FlightPlan[leg].ident;
    hold.turn_dir = 1;
    hold.leg_time = 1.0;
    hold.leg_kind = 1;
    double distance = 0.0, course = 0.0;
    // Inbound along the leg to the fix, which after a gap comes from the fix before the gap.
    const int32_t before = LegFlownFrom(FlightPlan, leg);
    const FlightPlanLeg& from = FlightPlan[before < 0 ? leg - 1 : before];
    CalcDistCourse(from.lat, from.lon, FlightPlan[leg].lat, FlightPlan[leg].lon, distance, course);
    hold.inbd_crs = Normalize360(course - mag_var);
    hold.points[0].lat = FlightPlan[leg].lat;
    hold.points[0].lon = FlightPlan[leg].lon;
    hold.points[0].name = "Fix";
    FlightPlan[leg].hold = 1;
    hold_count = 1;
    hold_state = kHoldStateMade;
    hold_pt_idx = 0;
    // A hold of the active route, as one made on the GNLU: its HOLD page counts it, and the ERASE
    // of a later change there gives it back with the route.
    SaveActiveHolds();
    gnlu_hold_subpage_count = hold_count;
}

// The ident of the FPL page's armed leg (the pick), from the plan its view shows; "" when the
// view shows no plan or the index is outside the plan buffer.
const char* ArmedFplIdent() {
    if (!FlightPlanBuffer::IsIndex(gnsxls_pick)) return "";
    if (gnsxls_fpl_view == kGnsXlsActivePlanView) return FlightPlan[gnsxls_pick].ident.c_str();
    if (gnsxls_fpl_view == kGnsXlsStoredPlansView && edit_mod_plan == 1) {
        return ModFlightPlan[gnsxls_pick].ident.c_str();
    }
    return "";
}

// Whether the FPL page's armed row shows its leg: the scratchpad, less the blanks that fill the
// field, is the armed leg's ident. A refusal shown in its place names no leg to delete.
bool ArmedRowShowsItsLeg() {
    std::string_view shown = gnsxls_scratchpad.view();
    while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
    return !shown.empty() && shown == ArmedFplIdent();
}

void BeginNewPlanFromList() {
    fpln_last = -1;
    stpos = kNoPlanLeg;
    gnsxls_lsk = kGnsXlsL1;
    gnsxls_return_page = kGnsXlsNoReturnPage;
    gnsxls_scratchpad = kEndOfRouteIdent;
    FlightPlan[0].ident = kEndOfRouteIdent;
    PickGnsXlsRow(PlanId::Active, 0);
}

}  // namespace

int32_t PressGnsXlsPowerKey(PixPoint*, uint32_t) {
    switch (gnsxls_power_state) {
        case kGnsXlsOff:
            gnsxls_page = kGnsXlsSelfTestPage;
            gnsxls_test_phase = kGnsXlsPhaseSelfTest;
            gnsxls_self_test_ticks = 1;
            gnsxls_return_page = kGnsXlsNoReturnPage;
            gnsxls_power_state = kGnsXlsSelfTest;
            // The unit starts its own pages afresh; the route the GNLU may fly already (a crew
            // that programs the GNLU first and powers this unit later) and a change pending over
            // it stay as they are.
            // The aircraft's weights as the simulator has it loaded, as the GNLU reads them: a
            // fixed empty weight and no payload would put the gross weight tonnes out.
            gnsxls_basic_op_wt = fsv.empty_weight_lb();
            gnsxls_payload = fsv.payload_weight_lb();
            break;
        case kGnsXlsOn:
            gnsxls_test_phase = kGnsXlsPhaseTurningOff;
            gnsxls_return_page = gnsxls_page;
            gnsxls_page = kGnsXlsSelfTestPage;
            gnsxls_power_off_ticks = 1;
            break;
        case kGnsXlsSelfTest:
            // During the self test the key shows the turning-off texts; the self test runs on
            // and the unit comes on as usual.
            gnsxls_test_phase = kGnsXlsPhaseTurningOff;
            gnsxls_return_page = gnsxls_page;
            break;
        default:
            break;
    }
    return 0;
}

int32_t PressGnsXlsAfisKey(PixPoint*, uint32_t) {
    if (gnsxls_keys_enabled == 0) return 0;
    ResetGnsXlsLineStates();
    gnsxls_page = kGnsXlsAfisPage;
    return 0;
}

int32_t PressGnsXlsNavKey(PixPoint*, uint32_t) {
    if (gnsxls_keys_enabled == 0) return 0;
    ResetGnsXlsLineStates();
    if (gnsxls_page == kGnsXlsNavigationPage) {
        StepGnsXlsSubpage(gnsxls_nav_subpage, kNavSubpages);
        return 0;
    }
    gnsxls_page = kGnsXlsNavigationPage;
    gnsxls_nav_subpage = 1;
    if (HasActiveLeg()) return 0;
    if (fpln_last >= 1) {
        gnsxls_nav_from_leg = 0;
        ArmLine(kGnsXlsLeftLine1, FlightPlan[0].ident.c_str());
    } else {
        GnsXlsLineState(kGnsXlsLeftLine1) = kGnsXlsFirstArmed;
        gnsxls_scratchpad = "------";
    }
    return 0;
}

int32_t PressGnsXlsVnavKey(PixPoint*, uint32_t) {
    if (gnsxls_keys_enabled == 0) return 0;
    ResetGnsXlsLineStates();
    if (gnsxls_page == kGnsXlsVnavPage) {
        StepGnsXlsSubpage(gnsxls_vnav_subpage, gnsxls_vnav_subpage_count);
        return 0;
    }
    gnsxls_page = kGnsXlsVnavPage;
    gnsxls_vnav_subpage = 1;
    return 0;
}

int32_t PressGnsXlsFplKey(PixPoint*, uint32_t) {
    if (gnsxls_keys_enabled == 0) return 0;
    ResetGnsXlsLineStates();
    if (gnsxls_page != kGnsXlsFplPage) {
        gnsxls_fpl_view = kGnsXlsActivePlanView;
        gnsxls_fpl_subpage = 1;
        gnsxls_fpl_list_subpage = 1;
    } else if (gnsxls_fpl_view == kGnsXlsActivePlanView) {
        gnsxls_fpl_subpage += 1;
        if (gnsxls_fpl_subpage > gnsxls_fpl_subpage_count) {
            gnsxls_fpl_view = kGnsXlsStoredPlansView;
            gnsxls_fpl_subpage = 1;
            gnsxls_fpl_list_subpage = 1;
            ListStoredFlightPlans();
            FilterStoredFlightPlans("------");
        }
    } else if (gnsxls_fpl_view == kGnsXlsStoredPlansView) {
        if (edit_mod_plan == 1) {
            EndGnsXlsPlanReview();
            edit_mod_plan = 0;
            gnsxls_fpl_list_subpage = 1;
        } else {
            gnsxls_fpl_list_subpage += 1;
        }
        if (gnsxls_fpl_list_subpage > gnsxls_fpl_list_subpage_count) {
            gnsxls_fpl_view = kGnsXlsActivePlanView;
            gnsxls_fpl_list_subpage = 1;
            gnsxls_fpl_subpage = 1;
            // Leaving the list for the active view starts a new plan where there is none to show,
            // or when the list was reached from INITIALIZATION; never over a route in use, which
            // the GNLU may have made since (or a panel state loaded over that visit).
            if ((gnsxls_return_page == kGnsXlsInitializationPage || fpln_last <= 0) &&
                fms_fpln_active < kRouteActive) {
                BeginNewPlanFromList();
            }
        }
    }
    gnsxls_page = kGnsXlsFplPage;
    gnsxls_fpl_column_choice = gnsxls_fpl_column;
    return 0;
}

int32_t PressGnsXlsPlanKey(PixPoint*, uint32_t) {
    if (gnsxls_keys_enabled == 0) return 0;
    ResetGnsXlsLineStates();
    if (gnsxls_page == kGnsXlsPlanPage) {
        StepGnsXlsSubpage(gnsxls_plan_subpage, kPlanSubpages);
        return 0;
    }
    gnsxls_page = kGnsXlsPlanPage;
    gnsxls_plan_subpage = 1;
    return 0;
}

int32_t PressGnsXlsHdgKey(PixPoint*, uint32_t) {
    if (gnsxls_keys_enabled == 0) return 0;
    ResetGnsXlsLineStates();
    gnsxls_page = kGnsXlsHeadingVectorPage;
    GnsXlsLineState(kGnsXlsLeftLine2) = kGnsXlsFirstArmed;
    gnsxls_entry_pending = 1;
    gnsxls_clear_on_key = 1;
    gnsxls_vector_mode_mark = "";
    gnsxls_no_intercept = 0;
    if (HasActiveLeg()) {
        if (ActWpt[0].steer_mode != 2) gnsxls_hdg_entry = ActWpt[0].crs;
        char text[16];
        std::snprintf(text, sizeof text, "%3.0f", gnsxls_hdg_entry);
        gnsxls_scratchpad = text;
        gnsxls_intercept_dtk = ActWpt[0].crs;
        gnsxls_intercept_wpt = ActWpt[0].ToId.c_str();
        gnsxls_intercept_leg = stpos;
    } else {
        gnsxls_scratchpad = "---";
        gnsxls_hdg_entry = -1.0;
        gnsxls_intercept_dtk = -1.0;
        gnsxls_intercept_wpt = "------";
    }
    return 0;
}

int32_t PressGnsXlsTuneKey(PixPoint*, uint32_t) {
    if (gnsxls_keys_enabled == 0) return 0;
    if (gnsxls_page == kGnsXlsTunePage &&
        (gnsxls_tune_subpage == kGnsXlsTuneComm || gnsxls_tune_subpage == kGnsXlsTuneNav)) {
        gnsxls_tune_subpage =
            gnsxls_tune_subpage == kGnsXlsTuneComm ? kGnsXlsTuneNav : kGnsXlsTuneXpdrAdf;
        // The sub-pages arm their fields on the same lines in the same states: a field left armed
        // would take the value typed for one radio to the next sub-page's radio.
        ResetGnsXlsLineStates();
        return 0;
    }
    gnsxls_page = kGnsXlsTunePage;
    gnsxls_tune_subpage = kGnsXlsTuneComm;
    ResetGnsXlsLineStates();
    ArmLine(kGnsXlsRightLine3, "------");
    return 0;
}

int32_t PressGnsXlsDirectKey(PixPoint*, uint32_t) {
    if (gnsxls_keys_enabled == 0) return 0;
    ResetGnsXlsLineStates();
    if (gnsxls_page == kGnsXlsDirectPage) {
        StepGnsXlsSubpage(gnsxls_direct_subpage, gnsxls_direct_subpage_count);
        return 0;
    }
    direct_to_state = kDirectToNone;
    gnsxls_direct_subpage = 1;
    gnsxls_pick = kGnsXlsNoPick;
    if (HasActiveLeg()) {
        PickGnsXlsRow(PlanId::Active, stpos);
        RoutePoint to;
        if (stpos == kDirectToFixLeg) {
            // The lone direct-to fix is not a leg of the plan.
            if (ActiveToPoint(to)) gnsxls_scratchpad = to.ident.c_str();
        } else if (FlightPlanBuffer::IsIndex(stpos)) {
            gnsxls_scratchpad = FlightPlan[stpos].ident.c_str();
        }
        gnsxls_entry_pending = 1;
        gnsxls_clear_on_key = 1;
        if (stpos == kDirectToFixLeg) {
            GnsXlsLineState(kGnsXlsLeftLine1) = kGnsXlsFirstArmed;
        } else {
            gnsxls_direct_subpage = stpos / kDirectSlotsPerSubpage + 1;
            MarkDirectSlot(stpos % kDirectSlotsPerSubpage + 1);
        }
    } else if (fpln_last >= 1) {
        PickGnsXlsRow(PlanId::Active, 0);
        gnsxls_scratchpad = FlightPlan[0].ident.c_str();
        gnsxls_entry_pending = 1;
        gnsxls_clear_on_key = 1;
    }
    gnsxls_page = kGnsXlsDirectPage;
    gnsxls_flyover_entry = "NO";
    return 0;
}

int32_t PressGnsXlsHoldKey(PixPoint*, uint32_t) {
    if (gnsxls_page == kGnsXlsFplPage && gnsxls_fpl_view == kGnsXlsActivePlanView &&
        FplWaypointLineArmed()) {
        // The armed line's leg; the origin row has no leg before it to hold on, and a gap is no
        // place to hold at.
        const int32_t leg = gnsxls_pick;
        if (leg >= 1 && leg <= fpln_last) {
            // Refused, the FPL page stays with the refusal on the armed row: the HOLD page would
            // look as after a hold made. So too where the armed row no longer holds its leg.
            if (!KeepGnsXlsPick()) {
                gnsxls_entry_pending = 1;
                return 0;
            }
            if (GnsXlsRouteEditRefused()) {
                gnsxls_entry_pending = 1;
                return 0;
            }
            if (!IsPlaceholderLeg(FlightPlan[leg])) ProgramHoldAt(leg);
        }
    }
    gnsxls_page = kGnsXlsHoldPage;
    gnsxls_scratchpad = "";
    return 0;
}

int32_t PressGnsXlsToggleKey(PixPoint*, uint32_t) {
    gnsxls_toggle_key = 1;
    switch (gnsxls_page) {
        case kGnsXlsHeadingVectorPage:
            if (GnsXlsLineState(kGnsXlsLeftLine3) == kGnsXlsFirstArmed) {
                gnsxls_vector_mode_mark = "?";
                if (gnsxls_vector_mode == kGnsXlsVectorHdgSelect) {
                    // An intercept joins the leg being flown: without one it is not offered.
                    gnsxls_vector_mode =
                        fpln_last >= 1 && (StposIsLeg() || stpos == kDirectToFixLeg)
                            ? kGnsXlsVectorIntercept
                            : kGnsXlsVectorCancel;
                } else if (gnsxls_vector_mode == kGnsXlsVectorIntercept) {
                    gnsxls_vector_mode = kGnsXlsVectorCancel;
                } else {
                    gnsxls_vector_mode = kGnsXlsVectorHdgSelect;
                }
            }
            break;
        case kGnsXlsDatabaseWptPage:
            if (GnsXlsLineState(kGnsXlsRightLine5) == kGnsXlsSecondArmed) {
                if (gnsxls_return_page == kGnsXlsDirectPage) {
                    gnsxls_scratchpad = ScratchpadIs("DEFAULT") ? "LEFT"
                                        : ScratchpadIs("LEFT")  ? "RIGHT"
                                                                : "DEFAULT";
                }
            } else if (GnsXlsLineState(kGnsXlsRightLine5) == kGnsXlsFirstArmed) {
                gnsxls_scratchpad = ScratchpadIs("NO") ? "YES" : "NO";
            }
            break;
        case kGnsXlsPilotWptPage:
        case kGnsXlsOffsetWptPage:
            if (GnsXlsLineState(kGnsXlsRightLine5) == kGnsXlsFirstArmed)
                gnsxls_scratchpad = ScratchpadIs("NO") ? "YES" : "NO";
            break;
        case kGnsXlsApproachPage:
            if (gnsxls_return_page == kGnsXlsFplPage && gnsxls_entry_pending == 0) {
                gnsxls_page = kGnsXlsFplPage;
            } else {
                Backspace();
            }
            break;
        case kGnsXlsAirwayPage:
            gnsxls_page = gnsxls_return_page;
            gnsxls_entry_pending = 0;
            gnsxls_scratchpad = "";
            // The airway's picks are no row of the page returned to.
            ResetGnsXlsLineStates();
            break;
        case kGnsXlsFplPage:
            if (gnsxls_entry_pending == 0 && gnsxls_fpl_view == kGnsXlsActivePlanView &&
                GnsXlsLineState(kGnsXlsRightLine5) == kGnsXlsFirstArmed) {
                StepGnsXlsSubpage(gnsxls_fpl_column_choice, kGnsXlsColumnAlt);
            } else if (gnsxls_pick != kNoActiveLeg && *ArmedFplIdent() &&
                       !(std::string_view(ArmedFplIdent()) == kEndOfRouteIdent) &&
                       gnsxls_clear_on_key == 1 && ArmedRowShowsItsLeg()) {
                // DELETE? stands beside the leg the pilot sees picked; over a refusal BACK is
                // the backspace that clears it.
                gnsxls_fpl_delete_armed = 1;
            } else {
                Backspace();
            }
            break;
        case kGnsXlsNavigationPage: {
            const bool eta_alt_line = GnsXlsLineState(kGnsXlsRightLine2) == kGnsXlsFirstArmed;
            const bool lnav_line = GnsXlsLineState(kGnsXlsRightLine5) == kGnsXlsFirstArmed;
            if (eta_alt_line) {
                if (ScratchpadIs("ALT?")) {
                    gnsxls_scratchpad = "ETA?";
                } else if (ScratchpadIs("ETA?")) {
                    gnsxls_scratchpad = "ALT?";
                } else {
                    gnsxls_scratchpad =
                        gnsxls_nav_eta_alt_mode == kGnsXlsNavShowsEta ? "ALT?" : "ETA?";
                }
            }
            if (lnav_line) {
                if (gnsxls_nav_lnav_prompt == kGnsXlsLnavNoPrompt) {
                    gnsxls_nav_lnav_prompt = lnav ? kGnsXlsLnavMan : kGnsXlsLnavAuto;
                } else if (gnsxls_nav_lnav_prompt == kGnsXlsLnavAuto) {
                    gnsxls_nav_lnav_prompt = kGnsXlsLnavMan;
                } else {
                    gnsxls_nav_lnav_prompt = kGnsXlsLnavAuto;
                }
            }
            if (!eta_alt_line && !lnav_line) Backspace();
            break;
        }
        case kGnsXlsVnavPage:
            if (gnsxls_clear_on_key == 1 &&
                (gnsxls_vnav_subpage >= 2 ||
                 (gnsxls_vnav_subpage == 1 &&
                  GnsXlsLineState(kGnsXlsRightLine2) == kGnsXlsFirstArmed))) {
                gnsxls_scratchpad = "ERASE?";
            } else {
                Backspace();
            }
            break;
        default:
            Backspace();
            break;
    }
    return 0;
}

int32_t PressGnsXlsEnterKey(PixPoint*, uint32_t) {
    gnsxls_enter_key = 1;
    return 0;
}
int32_t PressGnsXlsPrevKey(PixPoint*, uint32_t) {
    gnsxls_prev_key = 1;
    return 0;
}
int32_t PressGnsXlsNextKey(PixPoint*, uint32_t) {
    gnsxls_next_key = 1;
    return 0;
}

void SetGnsXlsLineKey(int32_t latch) { gnsxls_lsk = latch; }

void TypeGnsXlsCharacter(char character) {
    const char key[2] = {character, '\0'};
    // A character typed over a row armed for DELETE? makes the row an entry: ENTER then hands
    // on what the pilot typed, and deletes no leg the row no longer shows.
    gnsxls_fpl_delete_armed = 0;
    EditGnsXlsScratchpad(key, 0);
}
