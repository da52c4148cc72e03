/*
 * Fills the origin and destination slots from an airport's line in the airport file and then calls
 * the SID, STAR and approach loaders. HoldAirportInSlot is the entry that avoids needless loads:
 * it tries the slot, then the block set aside beside it, and only then LoadAirportProcedures. A
 * load also writes state outside the slot: the first waypoint candidate, apt_elev_text and, for
 * slot 1, the elevation of FlightPlan[0]. HoldAirportInSlot therefore saves the candidate and that
 * elevation around a load. Version and owner numbers let pages sharing a slot notice that their
 * lists are out of date.
 */
#include "navdb/airport_procedures.h"

#include <cstdio>
#include <string>
#include <utility>

#include "frame/gnsxls_candidates.h"
#include "frame/module_entry.h"
#include "frame/text_numbers.h"
#include "navdb/airport_file.h"
#include "navdb/flight_plan.h"
#include "navdb/geometry.h"
#include "navdb/terminal_procedures.h"
#include "navdb/waypoint_lookup.h"

int32_t airport_proc_index_faults = 0;

AirportProcSlots AirportProcData;
int32_t fms_dep_rwy_pos = 0;
int32_t fms_dest_rwy_pos = 0;

const RunwayRecord* SlotRunway(int32_t slot, int32_t number) {
    // Checked before indexing, because operator[] would answer a bad slot with the scratch block
    // and count a fault.
    if (slot < 1 || slot >= AirportProcSlots::kSlotCount) return nullptr;
    const AirportProcBlock& block = AirportProcData[slot];
    if (number < 1 || number > block.runway_count || number > max_runways) return nullptr;
    return &block.runways[number];
}

AirportProcBlock& AirportProcSlots::operator[](int32_t slot) {
    if (slot >= 0 && slot < kSlotCount) return blocks_[slot];
    // One block serves every bad index and is reset on each such call, so nothing written to it
    // lasts and two references to it are the same block.
    static AirportProcBlock scratch;
    ResetRecord(scratch);
    ++airport_proc_index_faults;
    return scratch;
}
const AirportProcBlock& AirportProcSlots::operator[](int32_t slot) const {
    return const_cast<AirportProcSlots&>(*this)[slot];
}

// These refer to the counts inside the blocks themselves. A swap in HoldAirportInSlot exchanges
// contents, not addresses, so they go on showing the airport now in the slot.
constinit int32_t& sid_count = AirportProcData.blocks_[1].sid_count;
constinit int32_t& star_count = AirportProcData.blocks_[2].star_count;
constinit int32_t& app_count = AirportProcData.blocks_[2].app_count;

CheckedArray<ProcLegRow, kProcLegRowCapacity + 1> SidLegRows;
CheckedArray<ProcLegRow, kProcLegRowCapacity + 1> StarLegRows;
CheckedArray<ProcLegRow, kProcLegRowCapacity + 1> AppLegRows;

double proc_mag_var = 0.0;
double arr_mag_var = 0.0;
double proc_ref_lat = -999.0;
double proc_ref_lon = 999.0;
ElevationText apt_elev_text;

namespace {

// The last version a slot took (AirportProcBlock::version); never 0.
uint32_t last_slot_version = 0;

void TakeNewVersion(AirportProcBlock& block) {
    // When the counter wraps from 4294967295 to 0, the second increment makes it 1.
    if (++last_slot_version == 0) ++last_slot_version;
    block.version = last_slot_version;
}

void TrimProcedures(ProcedureArray& procedures, int32_t count) {
    procedures.Trim(count);
    procedures.ForEachHeld(count,
                           [](Procedure& p) { p.legs.Trim(p.leg_count < 0 ? 0 : p.leg_count); });
}

size_t ProcedureBytes(const Procedure& p) { return p.BytesHeld(); }

}  // namespace

void AirportProcBlock::Trim() {
    TrimProcedures(sids, sid_count);
    TrimProcedures(stars, star_count);
    TrimProcedures(approaches, app_count);
    app_types.Trim(app_type_count);
}

size_t AirportProcBlock::BytesHeld() const {
    return sizeof(*this) + sids.BytesHeld(ProcedureBytes) + stars.BytesHeld(ProcedureBytes) +
           approaches.BytesHeld(ProcedureBytes) + app_types.BytesHeld(ProcedureBytes);
}

// last_slot_version is left alone, so loads after a reset go on with new numbers instead of
// repeating ones a page may still remember.
void ResetAirportProcData() {
    for (AirportProcBlock& block : AirportProcData.blocks_) ResetRecord(block);
    for (AirportProcBlock& block : AirportProcData.set_aside_) ResetRecord(block);
    SidLegRows.Reset();
    StarLegRows.Reset();
    AppLegRows.Reset();
    proc_mag_var = 0.0;
    arr_mag_var = 0.0;
    proc_ref_lat = -999.0;
    proc_ref_lon = 999.0;
    apt_elev_text.clear();
}

size_t AirportProcBytesHeld() {
    size_t bytes = sizeof(SidLegRows) + sizeof(StarLegRows) + sizeof(AppLegRows);
    for (const AirportProcBlock& block : AirportProcData.blocks_) bytes += block.BytesHeld();
    for (const AirportProcBlock& block : AirportProcData.set_aside_) bytes += block.BytesHeld();
    return bytes;
}

bool LoadAirportProcedures(std::string_view ident, int32_t slot) {
    // Only the origin and the destination slots are ever loaded.
    if (slot != 1 && slot != 2) return false;
    AirportProcBlock& block = AirportProcData[slot];
    // Done before the checks below, so a load that fails also makes lists built from the slot out
    // of date.
    TakeNewVersion(block);
    block.runway_count = 0;
    // An ident the slot could not hold whole is no airport's (a shortened one might be another's).
    if (ident.empty() || !decltype(block.ident)::Fits(ident)) return false;

    AirportFileReader reader(kAirportProcLineLimit);
    if (!reader.Open()) return false;
    std::string_view rest;
    if (!reader.FindAirport(ident, rest)) return false;

    AirportLineColumns columns;
    SplitAirportLineColumns(rest, columns);
    // Columns 4 to 23 give at most 20 runways, fewer than max_runways; the check below keeps the
    // write in bounds should either number change.
    for (int c = 4; c < AirportLineColumns::kCount; ++c) {
        if (columns.column[c].empty()) continue;
        if (block.runway_count >= max_runways) break;
        // Declared inside the loop so that each column starts with empty subfields: one with only
        // three parts must not inherit the heading of the runway before.
        RunwaySubfields fields;
        SplitRunwaySubfields(columns.column[c], fields);
        RunwayFromSubfields(fields, block.runways[++block.runway_count]);
    }

    const std::string_view elevation = columns.column[1];
    // The columns are views into the reader's line with no NUL at their end, so each is copied
    // here before it is read as a number.
    char number[128];
    CopyText(elevation, number);
    if (slot == 1) FlightPlan[0].alt = ReadLeadingNumber(number);
    apt_elev_text = elevation;
    block.ident = ident;
    block.name = columns.column[0];
    CopyText(columns.column[2], number);
    block.apt_lat = ReadLeadingNumber(number);
    CopyText(columns.column[3], number);
    block.apt_lon = ReadLeadingNumber(number);

    NavDbRecord& candidate = WptCandidates(1);
    candidate = NavDbRecord();
    candidate.ident = ident;
    candidate.lat = block.apt_lat;
    candidate.lon = block.apt_lon;
    candidate.kind = "APT";
    gnsxls_candidate = 1;

    char lat_text[decltype(block.lat_text)::kCapacity + 1];
    char lon_text[decltype(block.lon_text)::kCapacity + 1];
    // Longitude is passed with its sign turned: 8.5 east goes in as -8.5.
    FormatLatLon(block.apt_lat, -block.apt_lon, lat_text, lon_text, 1);
    block.lat_text = lat_text;
    block.lon_text = lon_text;

    CopyText(elevation, number);
    block.apt_elev = ReadLeadingInteger(number);

    if (slot == 1) {
        LoadSids(ident);
    } else {
        LoadStars(ident);
        LoadApproaches(ident);
    }
    // Comes after the loaders because it cuts storage down to the counts as they stand now.
    block.Trim();
    return true;
}

bool HoldAirportInSlot(std::string_view ident, int32_t slot) {
    if (slot != 1 && slot != 2) return false;
    if (ident.empty() || ident == kUnsetText) return false;
    AirportProcBlock& block = AirportProcData[slot];
    if (block.ident == ident) return false;
    AirportProcBlock& aside = AirportProcData.set_aside_[slot];
    // With A in the slot and B aside, asking for B just exchanges them. Asking for C instead puts
    // A aside, and B, now in the slot, is discarded by the reset below before C is loaded.
    std::swap(block, aside);
    if (block.ident == ident) {
        // The block returns with the version it had when set aside, which a page might still
        // remember and take as current.
        TakeNewVersion(block);
        // The approach list is the one a load of the airport leaves.
        if (slot == 2) ListRouteApproaches();
        return true;
    }
    ResetRecord(block);
    const NavDbRecord candidate = WptCandidates(1);
    const int32_t shown = gnsxls_candidate;
    const double origin_alt = FlightPlan[0].alt;
    if (!LoadAirportProcedures(ident, slot)) {
        // The reset goes first, since it would wipe the new version and ident. An ident too long
        // to store is tried again on the next call, but LoadAirportProcedures refuses it before
        // opening the file.
        ResetRecord(block);
        TakeNewVersion(block);
        if (decltype(block.ident)::Fits(ident)) block.ident = ident;
    }
    WptCandidates(1) = candidate;
    gnsxls_candidate = shown;
    // The origin's elevation is its own airport's, not that of one looked at.
    if (!(FlightPlan[0].ident == ident)) FlightPlan[0].alt = origin_alt;
    return true;
}

uint32_t SlotListsVersion(int32_t slot) {
    if (slot < 0 || slot >= AirportProcSlots::kSlotCount) return 0;
    // Reads blocks_ directly, as do the functions below, so a bad slot number gets a plain answer
    // and counts no fault.
    return AirportProcData.blocks_[slot].version;
}

bool SlotListsAre(int32_t slot, SlotListsOwner owner) {
    if (slot < 0 || slot >= AirportProcSlots::kSlotCount) return false;
    return AirportProcData.blocks_[slot].lists_owner == static_cast<int32_t>(owner);
}

void ClaimSlotLists(int32_t slot, SlotListsOwner owner) {
    if (slot < 0 || slot >= AirportProcSlots::kSlotCount) return;
    AirportProcData.blocks_[slot].lists_owner = static_cast<int32_t>(owner);
}

// Also true for an airport the file does not know once HoldAirportInSlot has left the empty slot
// under its ident, so true does not promise runways or procedures.
bool SlotHolds(std::string_view ident, int32_t slot) {
    if (ident.empty() || ident == kUnsetText) return false;
    if (slot < 0 || slot >= AirportProcSlots::kSlotCount) return false;
    return AirportProcData.blocks_[slot].ident == ident;
}
