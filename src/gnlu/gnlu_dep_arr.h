// DEP/ARR INDEX, DEPARTURES and ARRIVALS: the origin's runways, SIDs and SID transitions, the
// destination's STARs, STAR transitions, approaches, approach transitions and runways, chosen
// with the line keys into the procedure choices and the modified route.
//
// List mechanics both list pages share: five rows a column at y = 43 + 44 k facing the line keys
// 1..5 and 7..11; sub-page s starts at list entry 5 s - 4; a list whose entry was chosen on this
// visit collapses to that entry; a chosen entry carries "<ACT>" while the route is active with no
// modification pending, "<SEL>" otherwise. A key beside no entry of its list does nothing.
#pragma once

#include <cstdint>

// Sub-page counts, worked out on every draw of their page.
extern int32_t gnlu_departures_subpage_count;
extern int32_t gnlu_arrivals_subpage_count;
// The version of the origin and destination slots (SlotListsVersion) each list page built its
// lists at: a slot that took an airport since has the page build them again.
extern uint32_t gnlu_departures_lists_version;
extern uint32_t gnlu_arrivals_lists_version;

// DEPARTURES from its first sub-page, every SID and runway of the origin listed, the earlier
// choices marked in the full lists.
void OpenGnluDeparturesPage();
// ARRIVALS the same for the destination's STARs and runways.
void OpenGnluArrivalsPage();

// After a SID choice: mode 0 takes SID n of the SID list, mode 1 keeps `SidId`. Rebuilds the
// transition and runway lists, picks the runway of a SID that serves only one, and replaces the
// SID legs of the modified route.
void RebuildGnluDepartureLists(int32_t n, int32_t mode);
// Runway n of the departure runway list (nothing outside 1..its count).
void PickGnluDepartureRunway(int32_t n);

// After a STAR choice: mode 0 takes STAR n of the STAR list, mode 1 keeps `StarId`. Rebuilds the
// transition, runway and approach lists and replaces the STAR legs of the modified route.
void RebuildGnluArrivalLists(int32_t n, int32_t mode);
// Runway n of the arrival runway list (nothing outside 1..its count).
void PickGnluArrival(int32_t n);
// The position of `arr_rwy_ident` in the arrival runway list, 0 when it is not there.
int32_t FindGnluArrivalName();
// Approach a of the approach list, with its runway when that is listed.
void PickGnluApproach(int32_t a);
