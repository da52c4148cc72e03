// DEP/ARR INDEX, DEPARTURES and ARRIVALS. Every choice writes the procedure choices the route
// logic and both navigation computers read, then rebuilds that procedure's part of the modified
// route, which waits for EXEC like any other modification.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "fms/procedure_insertion.h"
#include "fms/route_editing.h"
#include "fms/route_state.h"
#include "frame/gnlu_state.h"
#include "gnlu/gnlu_dep_arr.h"
#include "gnlu/gnlu_keys.h"
#include "gnlu/gnlu_pages.h"
#include "gnlu/gnlu_screen.h"
#include "navdb/airport_procedures.h"
#include "navdb/flight_plan.h"
#include "navdb/gnsxls_procedure_choices.h"
#include "navdb/terminal_procedures.h"

int32_t gnlu_departures_subpage_count = 0;
int32_t gnlu_arrivals_subpage_count = 0;
uint32_t gnlu_departures_lists_version = 0;
uint32_t gnlu_arrivals_lists_version = 0;

namespace {

constexpr int32_t kRows = 5;
constexpr float kRowY0 = 43.0f;
constexpr float kRowStep = 44.0f;
constexpr char kSeparator[] = "----------------------------";

AirportProcBlock& Origin() { return AirportProcData[1]; }
AirportProcBlock& Destination() { return AirportProcData[2]; }

float RowY(int32_t row) { return kRowY0 + kRowStep * static_cast<float>(row); }

const char* Marker() { return fms_fpln_active == kRouteActive ? "<ACT>" : "<SEL>"; }

int32_t SubpagesFor(int32_t lines) { return lines < 1 ? 0 : (lines + kRows - 1) / kRows; }

// PREV and NEXT PAGE wrap around the sub-page count.
void TurnSubpage(int32_t& subpage, int32_t count) {
    if (gnlu_prev_page_key == 1) {
        if (--subpage < 1) subpage = count;
    } else if (gnlu_next_page_key == 1) {
        if (++subpage > count) subpage = 1;
    }
}

// The number (from 1) of a runway among a slot's runway records, 0 when it is not one of them.
int32_t RunwayRecordNumber(const AirportProcBlock& slot, std::string_view ident) {
    for (int32_t r = 1; r <= slot.runway_count && r <= max_runways; ++r) {
        if (slot.runways[r].ident == ident) return r;
    }
    return 0;
}

// The first index of the transitions on sub-page s: sub-page 1 holds the chosen procedure on its
// first row and four transitions below it, every later one five.
int32_t FirstTransition(int32_t s) { return s == 1 ? 1 : 5 * (s - 1); }
// The transition beside left key k (1..5) on sub-page s; 0 beside the procedure's own row.
int32_t TransitionAtKey(int32_t s, int32_t k) {
    if (s == 1) return k == 1 ? 0 : k - 1;
    return 5 * (s - 1) + k - 1;
}

// The left column of both list pages: the procedure list, or the chosen procedure with its
// transitions. `x` is where procedure names start.
struct ProcColumn {
    const CheckedArray<ProcName, kRwyProcListCapacity + 1>& procs;
    int32_t proc_count;
    const SelectionText& chosen;
    const SelectionText& chosen_trans;
    int32_t collapsed;  // the procedure was chosen on this visit
    int32_t trans_chosen;
    float x;
    // Sub-page 1's transition rows lie this much below the list rows.
    float first_trans_dy;
};

// The collapsed transition and the "-NONE-" of no transition stand on row 2, a unit lower.
constexpr float kChosenTransY = 88.0f;

void DrawProcColumn(GnluScreen& screen, const AirportProcBlock& slot, const ProcColumn& c,
                    int32_t s) {
    const int32_t f = 5 * s - 4;
    if (c.proc_count < 1) {
        screen.Text(-5, RowY(0), GnluFont::kLarge, "- N O N E -");
    } else if (!c.collapsed) {
        for (int32_t row = 0; row < kRows; ++row) {
            const int32_t i = f + row;
            if (i < 1 || i > c.proc_count) continue;
            screen.Textf(c.x, RowY(row), GnluFont::kLarge, "%-6s", c.procs[i].c_str());
            if (c.procs[i] == c.chosen.view())
                screen.Text(110, RowY(row), GnluFont::kLarge, Marker());
        }
    } else if (s == 1) {
        for (int32_t i = 1; i <= c.proc_count; ++i) {
            if (!(c.procs[i] == c.chosen.view())) continue;
            screen.Text(c.x, RowY(0), GnluFont::kLarge, c.procs[i].c_str());
            screen.Text(110, RowY(0), GnluFont::kLarge, Marker());
            break;
        }
    }
    if (!c.collapsed) return;

    const int32_t t0 = FirstTransition(s);
    if (t0 <= slot.trans_count) {
        screen.Text(0, s == 1 ? 73 : 26, GnluFont::kSmall, "  T R A N S");
    }
    if (slot.trans_count < 1) return;
    if (c.trans_chosen) {
        for (int32_t t = std::max(t0, 1); t <= slot.trans_count; ++t) {
            if (!(slot.trans_list[t].name == c.chosen_trans.view())) continue;
            screen.Text(0, kChosenTransY, GnluFont::kLarge, slot.trans_list[t].name.c_str());
            screen.Text(110, kChosenTransY, GnluFont::kLarge, Marker());
            break;
        }
        return;
    }
    for (int32_t k = 1; k <= kRows; ++k) {
        const int32_t t = TransitionAtKey(s, k);
        if (t < 1 || t > slot.trans_count) continue;
        const float y = RowY(k - 1) + (s == 1 ? c.first_trans_dy : 0.0f);
        screen.Textf(0, y, GnluFont::kLarge, "%-5s", slot.trans_list[t].name.c_str());
    }
}

// A left key: a procedure of the list, or a transition of the chosen one. Answers the list
// position chosen and whether it is a transition; 0 when the key faces no entry.
int32_t LeftKeyChoice(const ProcColumn& c, const AirportProcBlock& slot, int32_t s,
                      bool& transition) {
    transition = c.collapsed;
    if (gnlu_lsk < kGnluL1 || gnlu_lsk > kGnluL5) return 0;
    if (!c.collapsed) {
        const int32_t i = 5 * s - 4 + gnlu_lsk - kGnluL1;
        return i >= 1 && i <= c.proc_count ? i : 0;
    }
    const int32_t t = TransitionAtKey(s, gnlu_lsk);
    return t >= 1 && t <= slot.trans_count ? t : 0;
}

void DrawFooter(GnluScreen& screen, float separator_x, float separator_y, float prompt_y,
                float route_x) {
    screen.Text(separator_x, separator_y, GnluFont::kDash, kSeparator);
    screen.Text(-5, prompt_y, GnluFont::kLarge,
                fms_fpln_active == kRouteModPending ? "<ERASE" : "<INDEX");
    screen.Text(route_x, prompt_y, GnluFont::kLarge, "ROUTE>");
    screen.BottomLine();
}

// Left key 6 and right key 12 of both list pages.
void FooterKeys() {
    if (gnlu_lsk == kGnluL6) {
        if (fms_fpln_active == kRouteModPending) {
            CloseRouteModification();
        } else {
            gnlu_page = kGnluDepArrIndexPage;
        }
    } else if (gnlu_lsk == kGnluR6) {
        gnlu_page = kGnluRoutePage;
    }
}

// A transition kept from another procedure would tag the new one's legs with a branch it does not
// have: it goes with the procedure it belonged to. The same procedure keeps its transition
// whatever runway is chosen.
void DropForeignTransition(std::string_view old_procedure, std::string_view new_procedure,
                           const ProcedureArray& procedures, int32_t count, int32_t chosen,
                           SelectionText& trans, int32_t& flag) {
    if (old_procedure == new_procedure || trans == kUnsetText) return;
    if (chosen >= 1 && chosen <= count) {
        const Procedure& p = procedures[chosen];
        for (int32_t n = 1; n <= p.leg_count && n <= kProcLegCapacity; ++n) {
            if (p.legs[n].ident == trans.view()) return;
        }
    }
    trans = kUnsetText;
    flag = 0;
}

// The choices an approach of the list and one of its transitions stand for: its type, and its
// name as the runway.
GnluProcedureChoices ApproachChoices(const ApproachListEntry& approach,
                                     std::string_view transition) {
    GnluProcedureChoices choices;
    choices.arr_rwy = approach.app_name.view();
    choices.appr_type = approach.app_type.view();
    choices.appr_trans = transition;
    return choices;
}

// The transitions of the chosen approach, into the destination slot's list.
void ListGnluApproachTransitions(const ApproachListEntry& approach) {
    const LentProcedureChoices lent(ApproachChoices(approach, kUnsetText));
    ListRunwayApproaches();
}

// The slots are shared with the GNS-XLS, whose procedure pages may have loaded another airport
// into one, and with the route, which loads its airports back: the route's airport goes back in
// before the page lists or inserts, and whenever the slot took an airport since the page built
// its lists (whoever loaded it), the lists are built again as the page's choices left them.
// Puts the route's airport back into `slot`; answers whether the page's lists must be built
// again, and if so takes them as the page's.
bool ListsToBuild(int32_t slot, uint32_t& version, SlotListsOwner owner) {
    HoldAirportInSlot(RouteAirport(slot).view(), slot);
    if (SlotListsVersion(slot) == version && SlotListsAre(slot, owner)) return false;
    version = SlotListsVersion(slot);
    ClaimSlotLists(slot, owner);
    return true;
}

void HoldOriginSlot() {
    if (!ListsToBuild(1, gnlu_departures_lists_version, SlotListsOwner::kGnluDepartures)) return;
    const bool collapsed = gnlu_sid_sel_flag == kGnluProcedureChosenHere;
    SelectSidByName(SidId.view());
    ListRunwaySids(gnlu_dep_rwy_sel_flag == 1 ? DepAptRwyId.view() : kUnsetText, kUnsetText);
    ListSidRunways(collapsed ? SidId.view() : kUnsetText);
    if (collapsed) ListSidTransitions(SidId.view(), DepAptRwyId.view(), 1);
}

// A page whose route names no airport there (a route cleared while it was shown) lists nothing:
// the slot still holds the airport it had, which is no longer the route's. Answers whether the
// page was drawn so.
bool DrawForNoAirport(GnluScreen& screen, int32_t which, const char* title) {
    if (SlotHolds(RouteAirport(which).view(), which)) return false;
    screen.Textf(-5, 0, GnluFont::kLarge, "   %s %s", RouteAirport(which).c_str(), title);
    screen.Text(-5, RowY(0), GnluFont::kLarge, "- N O N E -");
    FooterKeys();
    return true;
}

void HoldDestinationSlot() {
    if (!ListsToBuild(2, gnlu_arrivals_lists_version, SlotListsOwner::kGnluArrivals)) return;
    const bool collapsed = gnlu_star_sel_flag == kGnluProcedureChosenHere;
    SelectStarByName(StarId.view());
    ListRunwayStars(gnlu_dest_rwy_sel_flag == 1 ? arr_rwy_ident.view() : kUnsetText, kUnsetText);
    ListStarRunways(collapsed ? StarId.view() : kUnsetText);
    if (collapsed) {
        ListStarTransitions(StarId.view(), arr_rwy_ident.view(), 1);
        ListStarApproaches();
    }
    if (gnlu_appr_sel_flag == 1 && appr_sel_lst_pos >= 1 &&
        appr_sel_lst_pos <= approach_list_count) {
        ListGnluApproachTransitions(ApproachList[appr_sel_lst_pos]);
    }
}

}  // namespace

// --- DEP/ARR INDEX ---

void OpenGnluDeparturesPage() {
    HoldAirportInSlot(RouteAirport(1).view(), 1);
    gnlu_page = kGnluDeparturesPage;
    gnlu_departures_subpage = 1;
    if (gnlu_sid_sel_flag == kGnluProcedureChosenHere) {
        gnlu_sid_sel_flag = kGnluProcedureChosenEarlier;
    }
    gnlu_sid_trans_sel_flag = 0;
    gnlu_dep_rwy_sel_flag = 0;
    ListRunwaySids(kUnsetText, kUnsetText);
    ListSidRunways(kUnsetText);
    gnlu_departures_lists_version = SlotListsVersion(1);
    ClaimSlotLists(1, SlotListsOwner::kGnluDepartures);
}

void OpenGnluArrivalsPage() {
    HoldAirportInSlot(RouteAirport(2).view(), 2);
    gnlu_page = kGnluArrivalsPage;
    gnlu_arrivals_subpage = 1;
    if (gnlu_star_sel_flag == kGnluProcedureChosenHere) {
        gnlu_star_sel_flag = kGnluProcedureChosenEarlier;
    }
    gnlu_star_trans_sel_flag = 0;
    ListRunwayStars(kUnsetText, kUnsetText);
    ListStarRunways(kUnsetText);
    gnlu_dest_rwy_sel_flag = gnlu_appr_sel_flag = gnlu_appr_trans_sel_flag = 0;
    gnlu_arrivals_lists_version = SlotListsVersion(2);
    ClaimSlotLists(2, SlotListsOwner::kGnluArrivals);
}

void DrawGnluDepArrIndexPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    screen.Text(100, 0, GnluFont::kLarge, "DEP/ARR  INDEX");
    screen.Text(310, 5, GnluFont::kSmall, "1 / 1");
    if (gnlu_lsk == kGnluL1 && !(DepAptId == kUnsetText)) OpenGnluDeparturesPage();
    if (gnlu_lsk == kGnluR2 && !(DestAptId == kUnsetText)) OpenGnluArrivalsPage();
    screen.Text(5, 43, GnluFont::kLarge, "<DEP");
    screen.Text(150, 43, GnluFont::kLarge, DepAptId.c_str(), kGnluMagenta);
    screen.Text(150, 88, GnluFont::kLarge, DestAptId.c_str(), kGnluMagenta);
    screen.Text(320, 88, GnluFont::kLarge, "ARR>");
    screen.BottomLine();
}

// --- DEPARTURES ---

void RebuildGnluDepartureLists(int32_t n, int32_t mode) {
    AirportProcBlock& origin = Origin();
    const SelectionText old_sid = SidId;
    if (mode == 0) {
        if (n < 1 || n > origin.rwy_sid_count) return;
        SidId = origin.rwy_sid_list[n].view();
    }
    SelectSidByName(SidId.view());
    DropForeignTransition(old_sid.view(), SidId.view(), origin.sids, origin.sid_count, sel_sid,
                          SidTransId, gnlu_sid_trans_sel_flag);
    ListSidTransitions(SidId.view(), DepAptRwyId.view(), 1);
    ListSidRunways(SidId.view());
    if (origin.proc_rwy_count == 1) {
        ChooseDepartureRunway(origin.proc_rwy_list[1].view());
        fms_dep_rwy_pos = RunwayRecordNumber(origin, DepAptRwyId.view());
        gnlu_dep_rwy_sel_flag = 1;
    }
    {
        const LentProcedureChoices lent({DepAptRwyId.view(), SidTransId.view()});
        ListSidLegRows();
        InsertSidMod();
    }
    BuildRouteViaToList();
    StepRouteStateForEdit();
}

namespace {

// A runway the chosen SID does not serve: the SID and its transition leave the route, and the
// page lists the runway's SIDs with every runway.
void DropGnluSid() {
    if (!RemoveSidTagFrom(PlanId::Mod)) return;
    SidId = SidTransId = kUnsetText;
    gnlu_sid_sel_flag = gnlu_sid_trans_sel_flag = 0;
    ListSidRunways(kUnsetText);
    BuildRouteViaToList();
    StepRouteStateForEdit();
}

}  // namespace

void PickGnluDepartureRunway(int32_t n) {
    AirportProcBlock& origin = Origin();
    if (n < 1 || n > origin.proc_rwy_count) return;
    ChooseDepartureRunway(origin.proc_rwy_list[n].view());
    fms_dep_rwy_pos = RunwayRecordNumber(origin, DepAptRwyId.view());
    gnlu_dep_rwy_sel_flag = 1;
    gnlu_departures_subpage = 1;
    ListRunwaySids(DepAptRwyId.view(), kUnsetText);
    if (!(SidId == kUnsetText)) {
        bool served = false;
        for (int32_t i = 1; i <= origin.rwy_sid_count; ++i)
            served |= origin.rwy_sid_list[i] == SidId.view();
        if (served) {
            RebuildGnluDepartureLists(sel_sid, 1);
            ListRunwaySids(DepAptRwyId.view(), kUnsetText);
        } else {
            DropGnluSid();
        }
    }
    if (fms_fpln_active == kRouteActive) StepRouteState();
}

void DrawGnluDeparturesPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    HoldOriginSlot();
    if (DrawForNoAirport(screen, 1, "DEPARTURES")) {
        DrawFooter(screen, 2, 248, kGnluLowestLargeRowY, 280);
        return;
    }
    const AirportProcBlock& origin = Origin();
    const bool collapsed = gnlu_sid_sel_flag == kGnluProcedureChosenHere;
    const int32_t left_lines = collapsed ? origin.trans_count + 1 : origin.rwy_sid_count;
    gnlu_departures_subpage_count = SubpagesFor(std::max(left_lines, origin.proc_rwy_count));
    TurnSubpage(gnlu_departures_subpage, gnlu_departures_subpage_count);
    const int32_t s = gnlu_departures_subpage;

    // The airport whose procedures the page lists: the pending one while a change waits.
    screen.Textf(-5, 0, GnluFont::kLarge, "   %4s DEPARTURES", RouteAirport(1).c_str());
    screen.Textf(310, 0, GnluFont::kSmall, "%2d / %2d", s, gnlu_departures_subpage_count);
    if (!collapsed || s == 1) screen.Text(0, 26, GnluFont::kSmall, "  S I D S");
    const ProcColumn sids{origin.rwy_sid_list, origin.rwy_sid_count,    SidId, SidTransId,
                          collapsed,           gnlu_sid_trans_sel_flag, 0,     0};
    DrawProcColumn(screen, origin, sids, s);
    if (collapsed && origin.trans_count < 1) {
        screen.Text(-5, kChosenTransY, GnluFont::kLarge, "-NONE-");
    }

    bool transition = false;
    const int32_t chosen = LeftKeyChoice(sids, origin, s, transition);
    if (chosen != 0 && !transition) {
        RebuildGnluDepartureLists(chosen, 0);
        gnlu_sid_sel_flag = kGnluProcedureChosenHere;
        gnlu_departures_subpage = 1;
    } else if (chosen != 0) {
        SidTransId = origin.trans_list[chosen].name.view();
        RebuildGnluDepartureLists(sel_sid, 1);
        gnlu_sid_trans_sel_flag = 1;
        gnlu_departures_subpage = 1;
    }

    // A choice above shows sub-page 1 from this frame on.
    const int32_t f = 5 * gnlu_departures_subpage - 4;
    screen.Text(270, 26, GnluFont::kSmall, "R U N W A Y S");
    if (gnlu_dep_rwy_sel_flag == 0) {
        for (int32_t row = 0; row < kRows; ++row) {
            const int32_t r = f + row;
            if (r < 1 || r > origin.proc_rwy_count) continue;
            screen.Textf(330, RowY(row), GnluFont::kLarge, "%-3s", origin.proc_rwy_list[r].c_str());
            if (origin.proc_rwy_list[r] == DepAptRwyId.view()) {
                screen.Text(193, RowY(row), GnluFont::kLarge, Marker());
            }
        }
    } else {
        for (int32_t r = std::max(f, 1); r <= origin.proc_rwy_count; ++r) {
            if (!(origin.proc_rwy_list[r] == DepAptRwyId.view())) continue;
            screen.Textf(330, RowY(0), GnluFont::kLarge, "%-3s", origin.proc_rwy_list[r].c_str());
            screen.Text(193, RowY(0), GnluFont::kLarge, Marker());
            break;
        }
    }
    if (gnlu_lsk >= kGnluR1 && gnlu_lsk <= kGnluR5) PickGnluDepartureRunway(f + gnlu_lsk - kGnluR1);
    FooterKeys();
    DrawFooter(screen, 2, 248, kGnluLowestLargeRowY, 280);
}

// --- ARRIVALS ---

void RebuildGnluArrivalLists(int32_t n, int32_t mode) {
    AirportProcBlock& destination = Destination();
    const SelectionText old_star = StarId;
    ApproachListEntry approach;
    if (mode == 0) {
        if (n < 1 || n > destination.rwy_star_count) return;
        approach = RouteApproachBeforeStarChange();
        StarId = destination.rwy_star_list[n].view();
    }
    SelectStarByName(StarId.view());
    DropForeignTransition(old_star.view(), StarId.view(), destination.stars, destination.star_count,
                          sel_star, StarTransId, gnlu_star_trans_sel_flag);
    ListStarTransitions(StarId.view(), arr_rwy_ident.view(), 1);
    ListStarRunways(StarId.view());
    if (mode == 0) PlaceRouteApproachAfterStarChange(approach);
    ListStarApproaches();
    {
        GnluProcedureChoices choices;
        choices.arr_rwy = arr_rwy_ident.view();
        choices.star_trans = StarTransId.view();
        const LentProcedureChoices lent(choices);
        ListStarLegRows();
        InsertStarMod();
    }
    BuildRouteViaToList();
    StepRouteStateForEdit();
}

int32_t FindGnluArrivalName() {
    const AirportProcBlock& destination = Destination();
    for (int32_t r = 1; r <= destination.proc_rwy_count; ++r) {
        if (destination.proc_rwy_list[r] == arr_rwy_ident.view()) return r;
    }
    return 0;
}

void PickGnluArrival(int32_t n) {
    AirportProcBlock& destination = Destination();
    if (n < 1 || n > destination.proc_rwy_count) return;
    arr_rwy_ident = destination.proc_rwy_list[n].view();
    fms_dest_rwy_pos = RunwayRecordNumber(destination, arr_rwy_ident.view());
    gnlu_dest_rwy_sel_flag = 1;
    gnlu_arrivals_subpage = 1;
    if (!(StarId == kUnsetText)) RebuildGnluArrivalLists(sel_star, 1);
    ListRunwayStars(arr_rwy_ident.view(), kUnsetText);
    if (fms_fpln_active == kRouteActive) StepRouteState();
}

namespace {

int32_t ApproachListPosition(int32_t was, const ApproachListEntry& approach) {
    const auto same = [&](int32_t i) {
        return ApproachList[i].app_type == approach.app_type.view() &&
               ApproachList[i].app_name == approach.app_name.view();
    };
    if (was >= 1 && was <= approach_list_count && same(was)) return was;
    for (int32_t i = 1; i <= approach_list_count; ++i) {
        if (same(i)) return i;
    }
    return 0;
}

}  // namespace

void PickGnluApproach(int32_t a) {
    if (a < 1 || a > approach_list_count) return;
    appr_sel_lst_pos = a;
    appr_trans_sel_lst_pos = 0;
    const ApproachListEntry approach = ApproachList[a];
    arr_rwy_ident = approach.app_name.view();
    PickGnluArrival(FindGnluArrivalName());
    // The runway choice may have rebuilt the approach list for the chosen STAR: the position
    // follows the approach, and names none when the list no longer holds it.
    appr_sel_lst_pos = ApproachListPosition(a, approach);
    {
        const LentProcedureChoices lent(ApproachChoices(approach, kUnsetText));
        ListApproachLegRows();
        InsertApproachMod(1);
    }
    // The ROUTE page's rows follow the route's new end.
    BuildRouteViaToList();
    ListGnluApproachTransitions(approach);
    gnlu_appr_sel_flag = 1;
    gnlu_arrivals_subpage = 1;
}

namespace {

enum class ArrivalColumn { kLists, kRunway, kApproach };

ArrivalColumn RightColumn() {
    if (gnlu_appr_sel_flag == 1) return ArrivalColumn::kApproach;
    return gnlu_dest_rwy_sel_flag == 1 ? ArrivalColumn::kRunway : ArrivalColumn::kLists;
}

// The chosen approach's transitions go four a sub-page below the approach's own row.
constexpr int32_t kApproachTransRows = 4;
int32_t FirstApproachTransition(int32_t s) { return kApproachTransRows * (s - 1) + 1; }

int32_t RightSubpages(const AirportProcBlock& destination) {
    switch (RightColumn()) {
        case ArrivalColumn::kLists:
            return SubpagesFor(approach_list_count + destination.proc_rwy_count +
                               (approach_list_count == 0 ? 1 : 0));
        case ArrivalColumn::kRunway:
            return 1;
        case ArrivalColumn::kApproach:
            break;
    }
    if (gnlu_appr_trans_sel_flag == 1) return 1;
    // Every transition gets a sub-page that shows it, however many there are.
    const int32_t n = destination.app_trans_count;
    return n <= kApproachTransRows ? 1 : (n + kApproachTransRows - 1) / kApproachTransRows;
}

// The runway on row `row` of the approach-and-runway list: runways follow the approaches, after
// the "-NONE-" line when there is no approach.
int32_t RunwayOnRow(int32_t a0, int32_t row) {
    const int32_t r0 = approach_list_count == 0 ? a0 - 1 : a0 - approach_list_count;
    return r0 + row;
}

void DrawApproachesAndRunways(GnluScreen& screen, const AirportProcBlock& destination, int32_t s) {
    const int32_t a0 = 5 * s - 4;
    if (a0 <= approach_list_count || s == 1) {
        screen.Text(220, 26, GnluFont::kSmall, "A P P R O A C H E S");
    }
    for (int32_t row = 0; row < kRows; ++row) {
        const float y = RowY(row);
        const int32_t a = a0 + row;
        if (approach_list_count == 0 && s == 1 && row == 0) {
            screen.Text(275, y, GnluFont::kLarge, "-NONE-");
            continue;
        }
        if (a >= 1 && a <= approach_list_count) {
            char text[32];
            std::snprintf(text, sizeof text, "%s%s", ApproachList[a].app_type.c_str(),
                          ApproachList[a].app_name.c_str());
            screen.BoxRightText(240, y, 150, 25, GnluFont::kLarge, text);
            if (a == appr_sel_lst_pos) screen.Text(193, y, GnluFont::kLarge, Marker());
            continue;
        }
        const int32_t r = RunwayOnRow(a0, row);
        if (r < 1 || r > destination.proc_rwy_count) continue;
        if (r == 1 || row == 0) screen.Text(270, y - 14, GnluFont::kSmall, "R U N W A Y S");
        char ident[16];
        std::snprintf(ident, sizeof ident, "%-3s", destination.proc_rwy_list[r].c_str());
        screen.BoxRightText(240, y, 150, 25, GnluFont::kLarge, ident);
        if (destination.proc_rwy_list[r] == arr_rwy_ident.view()) {
            screen.Text(193, y, GnluFont::kLarge, Marker());
        }
    }
    if (destination.proc_rwy_count == 0 && RunwayOnRow(a0, 0) >= 1) {
        screen.Text(275, 88, GnluFont::kLarge, "-NONE -");
    }
}

void DrawChosenRunway(GnluScreen& screen, const AirportProcBlock& destination, int32_t s) {
    screen.Text(270, 29, GnluFont::kSmall, "R U N W A Y S");
    for (int32_t r = std::max(5 * s - 4, 1); r <= destination.proc_rwy_count; ++r) {
        if (!(destination.proc_rwy_list[r] == arr_rwy_ident.view())) continue;
        screen.Textf(330, RowY(0), GnluFont::kLarge, "%-3s", destination.proc_rwy_list[r].c_str());
        screen.Text(193, RowY(0), GnluFont::kLarge, Marker());
        break;
    }
}

void DrawChosenApproach(GnluScreen& screen, const AirportProcBlock& destination, int32_t s) {
    // A list position left from another list names no approach.
    if (appr_sel_lst_pos >= 1 && appr_sel_lst_pos <= approach_list_count) {
        screen.Text(193, RowY(0), GnluFont::kLarge, Marker());
        screen.Textf(280, RowY(0), GnluFont::kLarge, "%s%s",
                     ApproachList[appr_sel_lst_pos].app_type.c_str(),
                     ApproachList[appr_sel_lst_pos].app_name.c_str());
    }
    const int32_t count = destination.app_trans_count;
    if (s - 5 <= count) screen.Text(300, 73, GnluFont::kSmall, "T R A N S");
    if (count < 1) {
        if (s == 1) screen.Text(200, 88, GnluFont::kLarge, "-NONE-");
        return;
    }
    if (gnlu_appr_trans_sel_flag == 1) {
        if (appr_trans_sel_lst_pos >= 1 && appr_trans_sel_lst_pos <= count) {
            screen.Text(193, 87, GnluFont::kLarge, Marker());
            screen.Textf(280, 87, GnluFont::kLarge, "%5s",
                         destination.app_trans_list[appr_trans_sel_lst_pos].name.c_str());
        }
        return;
    }
    for (int32_t row = 1; row <= kApproachTransRows; ++row) {
        const int32_t t = FirstApproachTransition(s) + row - 1;
        if (t < 1 || t > count) continue;
        const float y = RowY(row);
        screen.Text(280, y, GnluFont::kLarge, destination.app_trans_list[t].name.c_str());
        if (t == appr_trans_sel_lst_pos) screen.Text(193, y, GnluFont::kLarge, Marker());
    }
}

void PickApproachTransition(int32_t t) {
    const AirportProcBlock& destination = Destination();
    if (t < 1 || t > destination.app_trans_count) return;
    // A list position left from another list names no approach: no transition of it to take.
    if (appr_sel_lst_pos < 1 || appr_sel_lst_pos > approach_list_count) return;
    appr_trans_sel_lst_pos = t;
    {
        const LentProcedureChoices lent(ApproachChoices(ApproachList[appr_sel_lst_pos],
                                                        destination.app_trans_list[t].name.view()));
        ListApproachLegRows();
        InsertApproachMod(1);
    }
    BuildRouteViaToList();
    gnlu_appr_trans_sel_flag = 1;
}

void ArrivalRightKeys(int32_t s) {
    if (gnlu_lsk < kGnluR1 || gnlu_lsk > kGnluR5) return;
    const int32_t j = gnlu_lsk - kGnluR1;
    const int32_t a0 = 5 * s - 4;
    switch (RightColumn()) {
        case ArrivalColumn::kLists:
            if (a0 + j >= 1 && a0 + j <= approach_list_count) {
                PickGnluApproach(a0 + j);
            } else {
                PickGnluArrival(RunwayOnRow(a0, j));
            }
            break;
        case ArrivalColumn::kRunway:
            PickGnluArrival(a0 + j);
            break;
        case ArrivalColumn::kApproach:
            // Key 7 faces the approach itself.
            if (j >= 1) PickApproachTransition(FirstApproachTransition(s) + j - 1);
            break;
    }
}

}  // namespace

void DrawGnluArrivalsPage(gfx::Graphics* g) {
    GnluScreen screen(g);
    HoldDestinationSlot();
    if (DrawForNoAirport(screen, 2, "ARRIVALS")) {
        DrawFooter(screen, 5, 240, 253, 285);
        return;
    }
    const AirportProcBlock& destination = Destination();
    const bool collapsed = gnlu_star_sel_flag == kGnluProcedureChosenHere;
    const int32_t left_lines = collapsed ? destination.trans_count + 1 : destination.rwy_star_count;
    gnlu_arrivals_subpage_count = std::max(SubpagesFor(left_lines), RightSubpages(destination));
    if (gnlu_arrivals_subpage > gnlu_arrivals_subpage_count) {
        gnlu_arrivals_subpage = gnlu_arrivals_subpage_count;
    }
    TurnSubpage(gnlu_arrivals_subpage, gnlu_arrivals_subpage_count);
    const int32_t s = gnlu_arrivals_subpage;

    // The airport whose procedures the page lists: the pending one while a change waits.
    screen.Textf(-5, 0, GnluFont::kLarge, "   %s ARRIVALS", RouteAirport(2).c_str());
    screen.Textf(310, 0, GnluFont::kSmall, "%2d / %-2d", s, gnlu_arrivals_subpage_count);
    if (!collapsed || s == 1) screen.Text(0, 26, GnluFont::kSmall, "  S T A R S");
    const ProcColumn stars{destination.rwy_star_list,
                           destination.rwy_star_count,
                           StarId,
                           StarTransId,
                           collapsed,
                           gnlu_star_trans_sel_flag,
                           -5,
                           1};
    DrawProcColumn(screen, destination, stars, s);

    bool transition = false;
    const int32_t chosen = LeftKeyChoice(stars, destination, s, transition);
    if (chosen != 0 && !transition) {
        RebuildGnluArrivalLists(chosen, 0);
        gnlu_star_sel_flag = kGnluProcedureChosenHere;
        gnlu_arrivals_subpage = 1;
    } else if (chosen != 0) {
        StarTransId = destination.trans_list[chosen].name.view();
        RebuildGnluArrivalLists(sel_star, 1);
        gnlu_star_trans_sel_flag = 1;
        gnlu_arrivals_subpage = 1;
    }

    const int32_t right_s = gnlu_arrivals_subpage;
    switch (RightColumn()) {
        case ArrivalColumn::kLists:
            DrawApproachesAndRunways(screen, destination, right_s);
            break;
        case ArrivalColumn::kRunway:
            DrawChosenRunway(screen, destination, right_s);
            break;
        case ArrivalColumn::kApproach:
            DrawChosenApproach(screen, destination, right_s);
            break;
    }
    ArrivalRightKeys(right_s);
    FooterKeys();
    DrawFooter(screen, 5, 240, 253, 285);
}
