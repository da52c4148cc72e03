// The airport slots: the origin (slot 1) and the destination (slot 2) with their runways, terminal
// procedures and the selection lists built from them; the loader that fills a slot from
// "apts.txt"; and the route airport readers: the elevation and runways of the route's airports
// and the GNS-XLS runway list.
//
// Every list is numbered from 1 and has its count beside it; record 0 exists and is never used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/fixed_text.h"
#include "navdb/chunked_records.h"

// Capacities (limits of the lists, not reservations).
constexpr int32_t max_runways = 22;
constexpr int32_t kProcedureCapacity = 200;    // SIDs, STARs, approaches of a slot, each
constexpr int32_t kProcLegCapacity = 300;      // legs of a procedure
constexpr int32_t kAppTypeCapacity = 40;       // approach types of the destination
constexpr int32_t kTransListCapacity = 120;    // transitions of the selected procedure
constexpr int32_t kAppTransCapacity = 140;     // transitions of the selected approach
constexpr int32_t kRwyProcListCapacity = 200;  // SIDs from / STARs for a runway
constexpr int32_t kProcRwyListCapacity = 22;   // runways of the selected procedure
constexpr int32_t kProcLegRowCapacity = 80;    // leg rows of the selected SID, STAR or approach

using RunwayIdent = FixedText<7>;
using ProcName = FixedText<11>;
// The runways a procedure or one of its legs serves, "01L,01C,01R,19L,19C,19R". A leg's list is
// never cut (a cut list would drop the leg from the rows of the runways cut off): a leg line whose
// list does not fit is refused.
using ProcRunwayList = FixedText<63>;

struct RunwayRecord {
    RunwayIdent ident;  // 09, 27L
    double lat = 0.0;   // degrees, north positive
    double lon = 0.0;   // degrees, east positive
    int32_t length_ft = 0;
    FixedText<15> extra_text;  // stored from the airport file, read by nothing
    FixedText<15> ref_text;    // shown on the GNLU approach reference page
    double heading = 0.0;
    double extra_value = 0.0;
    double recip_heading = 0.0;
};

// One leg of a SID, STAR or approach.
struct ProcLeg {
    ProcName ident;  // the branch (transition) the leg belongs to; empty: the common part
    ProcName wpt;    // fix ident, or "TR"/"HD"/"CR" and a direction
    FixedText<7> role;
    FixedText<11> alt_text;
    ProcRunwayList rwy_text;
    double lat = 0.0;
    double lon = 0.0;
    FixedText<11> app_type;
    FixedText<1> mark;  // "*" on a common leg offered as a branch of its own
    int32_t flyover = 0;
};

using ProcLegArray = ChunkedRecords<ProcLeg, kProcLegCapacity, 4>;

// One SID, STAR or approach. Its legs take storage only as they are written.
struct Procedure {
    ProcName name;
    FixedText<15> header_text;
    ProcRunwayList runways;  // served runways, "09,27L"; empty: every runway
    int32_t leg_count = 0;
    ProcLegArray legs;

    size_t BytesHeld() const { return legs.BytesHeld(); }
};

using ProcedureArray = ChunkedRecords<Procedure, kProcedureCapacity, 3>;

struct NameNumberEntry {
    ProcName name;
    int32_t number = 0;
};

// One display row of the selected procedure.
struct ProcLegRow {
    ProcName wpt;
    FixedText<7> role;
    FixedText<11> alt_text;
    FixedText<23> proc_tag;  // procedure name "." transition
    double lat = 0.0;
    double lon = 0.0;
    int32_t flyover = 0;
};

struct AirportProcBlock {
    CheckedArray<RunwayRecord, max_runways + 1> runways;
    double apt_lat = 0.0;
    double apt_lon = 0.0;
    double apt_elev = 0.0;  // whole feet
    FixedText<15> lat_text;
    FixedText<15> lon_text;
    int32_t runway_count = 0;
    FixedText<11> ident;
    FixedText<31> name;
    int32_t sid_count = 0;
    int32_t star_count = 0;
    int32_t app_count = 0;
    int32_t app_type_count = 0;
    int32_t trans_count = 0;
    int32_t rwy_sid_count = 0;
    int32_t rwy_star_count = 0;
    int32_t proc_rwy_count = 0;
    int32_t app_trans_count = 0;
    ProcedureArray stars;
    ProcedureArray sids;
    ProcedureArray approaches;
    ChunkedRecords<Procedure, kAppTypeCapacity, 3> app_types;  // only header_text is used
    CheckedArray<NameNumberEntry, kTransListCapacity + 1> trans_list;
    CheckedArray<NameNumberEntry, kAppTransCapacity + 1> app_trans_list;
    CheckedArray<ProcName, kRwyProcListCapacity + 1> rwy_sid_list;
    CheckedArray<ProcName, kRwyProcListCapacity + 1> rwy_star_list;
    CheckedArray<RunwayIdent, kProcRwyListCapacity + 1> proc_rwy_list;
    // Changes, to a number no other load had, whenever the slot takes an airport (a load, or one
    // set aside brought back): the lists above and those built from the slot elsewhere are then
    // no page's. A page keeps the version it built its lists at (SlotListsVersion) and builds
    // them again when the slot's differs; 0 is never a load's.
    uint32_t version = 0;
    // The page whose lists these are (ClaimSlotLists), 0 none: two pages on the same airport,
    // one on each unit, build the lists above each with its own picks, and each builds them
    // again when the other did so last.
    int32_t lists_owner = 0;

    // Gives back the procedure and leg storage above the counts.
    void Trim();
    // Bytes this slot holds, its own record and its procedure storage.
    size_t BytesHeld() const;
};

// The three slots: 1 the origin, 2 the destination; slot 0 exists and is never loaded. Any other
// number gives a scratch block (and counts a fault).
class AirportProcSlots {
public:
    static constexpr int32_t kSlotCount = 3;
    AirportProcBlock& operator[](int32_t slot);
    const AirportProcBlock& operator[](int32_t slot) const;

    AirportProcBlock blocks_[kSlotCount];
    // Beside slots 1 and 2, the airport HoldAirportInSlot last took out of each: two pages shown
    // at once on two airports (the GNLU on the route's, the GNS-XLS browsing another) take turns
    // in the slot every frame, and each turn brings the airport back from here instead of reading
    // its files again.
    AirportProcBlock set_aside_[kSlotCount];
};
extern AirportProcSlots AirportProcData;

// The runways chosen on the navigation computers: list positions in slot 1 (departure) and slot 2
// (destination), 0 none.
extern int32_t fms_dep_rwy_pos;
extern int32_t fms_dest_rwy_pos;
// Runway `number` of a slot, or null when the number lies outside 1..the slot's runway count.
const RunwayRecord* SlotRunway(int32_t slot, int32_t number);

// The slot counts by their global names.
extern int32_t& sid_count;   // slot 1
extern int32_t& star_count;  // slot 2
extern int32_t& app_count;   // slot 2

// The leg rows of the selected SID, STAR and approach (rows 1..80).
extern CheckedArray<ProcLegRow, kProcLegRowCapacity + 1> SidLegRows;
extern CheckedArray<ProcLegRow, kProcLegRowCapacity + 1> StarLegRows;
extern CheckedArray<ProcLegRow, kProcLegRowCapacity + 1> AppLegRows;

// Shared by the procedure loaders.
extern double proc_mag_var;  // whole degrees, east positive, at the origin
extern double arr_mag_var;   // the same at the destination
extern double proc_ref_lat;  // the reference point of the leg being built
extern double proc_ref_lon;
using ElevationText = FixedText<11>;
extern ElevationText apt_elev_text;  // elevation column of the airport line read last

// Reads an airport's line of "apts.txt" into a slot (1 origin, 2 destination; any other slot is
// refused), then its procedures. `ident` is the airport ident in upper case. Answers whether the
// airport was found.
bool LoadAirportProcedures(std::string_view ident, int32_t slot);

// Loads `ident` into a slot (1 or 2) unless the slot holds it already: the slots are shared by
// every page that lists or inserts procedures, and each must work on the airport it names, whoever
// loaded the slot last. The airport the slot held is set aside, and one set aside comes back
// without a file read. An airport the file does not know leaves the slot empty under its ident,
// so that asking again reads no file. The DATABASE WPT candidate is left as it was (a reload is no
// look-up), and so is the origin leg's elevation unless the airport is the origin's. Answers
// whether the slot took another airport; an empty ident or "------" loads nothing.
bool HoldAirportInSlot(std::string_view ident, int32_t slot);
// The slot's version (AirportProcBlock::version; 0 for a number that is no slot).
uint32_t SlotListsVersion(int32_t slot);
// The pages that build the slots' selection lists, each with its own picks.
enum class SlotListsOwner : int32_t {
    kNone,
    kGnluDepartures,
    kGnluArrivals,
    kGnsXlsDeparture,
    kGnsXlsArrival,
    kGnsXlsApproach,
};
// Whether the slot's lists are `owner`'s: the page built them last (nothing for a number that
// is no slot).
bool SlotListsAre(int32_t slot, SlotListsOwner owner);
// The page that builds the slot's lists now: they are its own until another page claims them.
void ClaimSlotLists(int32_t slot, SlotListsOwner owner);
// Whether a slot holds the airport `ident` names: false for an empty ident or "------", which
// name none (a page that names none lists nothing, whatever the slot kept).
bool SlotHolds(std::string_view ident, int32_t slot);

// The slots as at module load, their storage given back (tests, a fresh panel).
void ResetAirportProcData();
// Bytes the three slots and the leg rows hold.
size_t AirportProcBytesHeld();

// --- The route's airports ---

// The runways of the route airport read last, 1..route_runway_count.
extern CheckedArray<RunwayRecord, max_runways + 1> RouteRunways;
extern int32_t route_runway_count;
// The runways the GNS-XLS found for a typed airport ident (ident, lat, lon), 1..gns_runway_count;
// record 0 is the chosen waypoint's position, written by the pages.
extern CheckedArray<RunwayRecord, max_runways + 1> GnsRunways;
extern int32_t gns_runway_count;
extern ElevationText dest_elev_text;  // elevation column of the destination's airport line

// Gives the route's origin (which 0: leg 0 of FlightPlan) or destination (which 1: the leg at
// fpln_last) the airport's elevation, and keeps the airport's runways in RouteRunways.
void InitPlanOriginRunways(std::string_view ident, int32_t which);
// The position (degrees, north and east positive) of an airport's line in the airport file;
// false when the file or the line is missing.
bool ReadAirportPosition(std::string_view ident, double& lat, double& lon);
// Reads the fixed-column runway lines of an airport into GnsRunways.
void LoadRunwayListFixedColumns(std::string_view ident);

// --- Line readers (pure: one line of text in, plain values out) ---

// The columns of an airport line after its first word: 0 name, 1 elevation, 2 latitude,
// 3 longitude, 4..23 runway columns. Missing columns are empty.
struct AirportLineColumns {
    static constexpr int kCount = 24;
    std::string_view column[kCount];
};
// Splits the text after the airport line's first word at runs of spaces.
void SplitAirportLineColumns(std::string_view rest, AirportLineColumns& columns);

// The subfields of a runway column ("_" separated): ident, length, latitude, longitude,
// heading, reference text, extra text, extra value.
struct RunwaySubfields {
    static constexpr int kCount = 8;
    std::string_view field[kCount];
};
// Splits a runway column into its subfields and answers how many it has (at most 8). Subfields
// beyond that count are left as they were.
int SplitRunwaySubfields(std::string_view column, RunwaySubfields& fields);
// A runway record from subfields: texts bounded, numbers by the module's rule for numbers in text
// (a missing subfield is empty and reads as 0). `recip_heading` is set.
void RunwayFromSubfields(const RunwaySubfields& fields, RunwayRecord& runway);

// A fixed-column runway line: airport ident at 24..27, runway ident at 28..30 (trailing blanks
// removed), latitude at 39..48, longitude at 49..59. False for a line too short to be one (70
// characters or fewer, its line end counted).
struct FixedColumnRunway {
    std::string_view airport;
    std::string_view runway;
    double lat = 0.0;
    double lon = 0.0;
};
bool ReadFixedColumnRunwayLine(std::string_view line, bool has_line_end, FixedColumnRunway& out);

// The procedure readers and the selection lists that work on these slots.
#include "navdb/terminal_procedures.h"  // IWYU pragma: export
