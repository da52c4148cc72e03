// The runway-column and airway readers on any text: each line through the pure readers, then the
// whole text as "apts.txt" and "awys.txt" through the airport, route-airport and airway loaders.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fms/airway_insertion.h"
#include "frame/gnlu_state.h"
#include "frame/gnsxls_state.h"
#include "frame/module_entry.h"
#include "fuzz_scratch_root.h"
#include "navdb/airport_procedures.h"
#include "navdb/airways.h"
#include "navdb/flight_plan.h"
#include "navdb/waypoint_lookup.h"

namespace {

// Made once per process, on the first call, which also points sim_root_folder at the new folder.
// The entry point therefore calls Root() before a loader runs.
std::filesystem::path& Root() {
    static std::filesystem::path root = [] {
        std::filesystem::path r = FuzzScratchRoot("rwy_awy");
        std::filesystem::create_directories(r / "Zarvelle" / "Navdata");
        CopyString(r.string().c_str(), sim_root_folder);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Root(), ignored);
        });
        return r;
    }();
    return root;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

// Puts one line through the pure readers in turn. The column splitter gets the text after the
// first space, or the whole line if it has none; the fixed-column and airway readers get the line
// from its start.
void ReadLine(std::string_view line) {
    const size_t space = line.find(' ');
    AirportLineColumns columns;
    SplitAirportLineColumns(space == std::string_view::npos ? line : line.substr(space + 1),
                            columns);
    // Declared outside the loop, so each column is split over what the one before it left, while
    // `fields` starts fresh for each column.
    RunwaySubfields carried;
    for (int c = 4; c < AirportLineColumns::kCount; ++c) {
        RunwaySubfields fields;
        const int n = SplitRunwaySubfields(columns.column[c], fields);
        Check(n >= 0 && n <= RunwaySubfields::kCount);
        for (int i = 0; i < n; ++i) Check(!fields.field[i].empty());
        RunwayRecord r;
        RunwayFromSubfields(fields, r);
        Check(r.ident.size() <= decltype(r.ident)::kCapacity);
        // A reciprocal of 360 or more passes only with a heading of at least 180: heading 90 with
        // reciprocal 270 is accepted, heading 90 with 400 aborts.
        Check(r.recip_heading < 360.0 || r.heading >= 180.0);
        SplitRunwaySubfields(columns.column[c], carried);
        RunwayFromSubfields(carried, r);
    }
    FixedColumnRunway fixed;
    if (ReadFixedColumnRunwayLine(line, true, fixed)) {
        Check(fixed.airport.size() == 4 && !fixed.runway.empty() && fixed.runway.size() <= 3);
    }
    // The airway reader works in the buffer it is given, so it gets a writable copy, cut to 400
    // characters.
    std::string copy(line.substr(0, 400));
    AirwayLine airway;
    if (ReadAirwayLineInPlace(copy.data(), airway)) {
        Check(!airway.airway.empty() && !airway.fix.empty());
    }
}

// Binary mode keeps the bytes as they are, and each call replaces the file of the input before. If
// the file can't be opened the run aborts, since the loaders would otherwise read an earlier
// input's text.
void Write(const char* name, const uint8_t* data, size_t size) {
    FILE* f = std::fopen((Root() / "Zarvelle" / "Navdata" / name).string().c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Root();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ReadLine(text.substr(start, end - start));
        start = end + 1;
    }

    // The loaders take their idents and entry from the text's first two words.
    const size_t first_end = text.find_first_of(" \n");
    // Text with neither a space nor a newline gives an empty ident, not the whole text.
    const std::string ident(text.substr(0, first_end == std::string_view::npos ? 0 : first_end));
    // The text "AB12 x+K5" gives the ident "AB12" and the entry "#AB12+K5"; at most eight
    // characters are taken from the plus sign on.
    std::string entry = "#" + ident;
    if (const size_t plus = text.find('+'); plus != std::string_view::npos) {
        entry += text.substr(plus, 8);
    }
    Write("apts.txt", data, size);
    Write("awys.txt", data, size);

    // The count is global, so it is cleared here for the last check to see this input's faults
    // alone.
    airport_proc_index_faults = 0;
    FlightPlan[1] = FlightPlanLeg();
    FlightPlan[1].ident = ident;
    FlightPlan[1].type = "APT";
    fpln_last = 1;
    LoadAirportProcedures(ident, 1 + static_cast<int32_t>(size % 2));
    Check(AirportProcData[1].runway_count >= 0 && AirportProcData[1].runway_count <= max_runways);
    Check(AirportProcData[2].runway_count >= 0 && AirportProcData[2].runway_count <= max_runways);
    InitPlanOriginRunways(ident, static_cast<int32_t>(size % 2));
    Check(route_runway_count >= 0 && route_runway_count <= max_runways);
    LoadRunwayListFixedColumns(ident.substr(0, 4));
    Check(gns_runway_count >= 0 && gns_runway_count <= max_runways);

    LoadAirwayCandidatesAt(entry, text.substr(0, 5));
    Check(wpt_candidate_count >= 0 && wpt_candidate_count <= kWptCandidateCapacity);
    Check(airway_entry_index >= 0 && airway_entry_index <= wpt_candidate_count);
    Check(airway_exit_index >= 0 && airway_exit_index <= wpt_candidate_count);

    // The insertion with the indices as loaded, or as a page might leave them.
    ResetFlightPlans();
    for (int32_t i = 0; i <= 4; ++i) ModFlightPlan[i].ident = i == 2 ? text.substr(0, 5) : "LEG";
    mod_fpln_last = 4;
    // Runs from -1 to 5, so it also falls just before the first leg and just past the last, which
    // is 4.
    mod_stpos = static_cast<int32_t>(size % 7) - 1;
    gnsxls_fpl_view = 2;
    LoadAirwayCandidatesOf(PlanId::Mod, entry);
    // The forced exit runs from -19 (size 1) to 278 (size 298), and the forced entry below from -1
    // to 254, whatever number of candidates was loaded.
    if (size % 3 == 1) airway_exit_index = static_cast<int32_t>(size % 300) - 20;
    if (size % 5 == 1) airway_entry_index = static_cast<int32_t>(size % 260) - 2;
    edit_mod_plan = static_cast<int32_t>(size % 2);
    // Taken from the plan that edit_mod_plan selects, so that a refused insertion can be held to
    // leaving that plan's length alone.
    const int32_t before = PlanLast(edit_mod_plan ? PlanId::Mod : PlanId::Active);
    const bool inserted = InsertAirwayLegs();
    const int32_t after = PlanLast(edit_mod_plan ? PlanId::Mod : PlanId::Active);
    Check(inserted || after == before);
    Check(after < 200 && plan_index_faults == 0);
    edit_mod_plan = 0;
    Check(airport_proc_index_faults == 0);
    return 0;
}
