// Airways: the fixes of an airway read from "awys.txt" into the candidate list `WptCandidates`,
// where the route's current fix and the chosen exit lie on it, and their insertion into a route.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/fixed_text.h"
#include "navdb/flight_plan.h"

// Candidate numbers of the route's current fix (0: the airway does not pass it) and of the exit
// (0 until it is seen). The AIRWAY and route pages may set the exit after the load.
extern int32_t airway_entry_index;
extern int32_t airway_exit_index;
// The GNS-XLS AIRWAY page's airway line: the ident, or the ident followed by " (N/A)".
extern FixedText<31> airway_title;

// Reads the airway named by `entry` ("UL9", "#UL9", or "#UL9+EXIT") into the candidate list,
// noting where the route's current fix and the exit lie on it. The current fix is the leg
// `cursor` of `plan` (the editing unit's own row: the GNS-XLS's pick, the GNLU's `mod_stpos`);
// at the "******" row after the last leg it is the leg before, and `cursor` steps back to it.
void LoadAirwayCandidatesOf(PlanId plan, std::string_view entry, int32_t& cursor);
// The same at the GNLU's row, `mod_stpos`.
void LoadAirwayCandidatesOf(PlanId plan, std::string_view entry);
// The reading itself, with the current fix given.
void LoadAirwayCandidatesAt(std::string_view entry, std::string_view current_fix);

// Whether the candidate list still holds the airway last loaded (the list is shared with the
// ident lookup and the airport loader). The insertion into a route (fms/airway_insertion) asks it.
bool AirwayCandidatesHoldLastLoad();
// The airway last loaded forgotten, as at module load.
void ResetAirways();

// --- Line reader ---

// One line of "awys.txt" as the airway reader takes it: airway ident, a word not used here, fix
// ident, latitude, longitude. `airway` is always the line's first word (empty for a blank line).
// False when the line names no fix: it has fewer than five words, or a fix ident longer than a
// candidate holds (a shortened ident could name another fix), or a position outside the globe.
struct AirwayLine {
    std::string_view airway;
    std::string_view fix;
    double lat = 0.0;
    double lon = 0.0;
};
bool ReadAirwayLineInPlace(char* line, AirwayLine& out);

// The longest piece the airway reader takes from a line; the rest of a longer line is read as a
// line of its own.
constexpr size_t kAirwayLineLimit = 199;
