// What a pilot types on a navigation computer, turned into navigation points: the candidate list
// `WptCandidates`, nearest to the aircraft first.
#pragma once

#include <cstdint>

#include "frame/fixed_text.h"
#include "navdb/nav_records.h"

constexpr int32_t kWptCandidateCapacity = 250;

// Candidate n, 1..kWptCandidateCapacity (record 0 and numbers outside give a scratch record that
// is cleared on every such call). The airway and airport loaders write the list too.
NavDbRecord& WptCandidates(int32_t n);
extern int32_t wpt_candidate_count;

// The text to resolve; the place forms replace it with the place searched last.
extern FixedText<31> wpt_entry;
// Bearings (degrees, -1 none) and distance (nm) of a typed place form; the lookup only sets them,
// the GNLU's leg insertion applies and resets them.
extern double pbd_brg;
extern double pbd_dist;
extern double pbd_brg2;
// The position of the last typed coordinate entry.
extern double entry_lat;
extern double entry_lon;

// Resolves `wpt_entry` into the candidate list. Filter 0 or less searches navaids,
// intersections and airports; 1 only navaids, 2 only intersections, 3 only airports.
void ResolveWaypointEntry(int32_t filter);

// The number of the first candidate whose ident equals `ident`, 0 when none does.
int32_t FindCandidateIndex(const char* ident);
inline int32_t FindCandidateIndex2(const char* ident) { return FindCandidateIndex(ident); }

// The first navaid, in file order, with this ident whose kind fits `type` ("VOR" a VOR, "NDB"
// another navaid, "INT" or empty a VOR) and whose latitude has the same whole degrees as `lat`;
// 0 when none does.
int32_t FindNavaidByIdent(const char* ident, const char* type, double lat);
// The route readers' form: the longitude takes no part in the match.
inline int32_t FindNavaidByIdent(const char* ident, const char* type, double lat, double /*lon*/) {
    return FindNavaidByIdent(ident, type, lat);
}

// The candidate list and the last entry read back to their state at module load.
void ResetWaypointLookup();
