// The procedure file readers on any text: each line through the line splitter, then the whole
// text as the airport's section of "sids.txt", "stars.txt" and "apps.txt" through the loaders
// and every selection list, with the choices the loaded procedures offer.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "frame/module_entry.h"
#include "fuzz_scratch_root.h"
#include "navdb/airport_procedures.h"
#include "navdb/procedure_fields.h"
#include "navdb/procedure_file.h"
#include "navdb/terminal_procedures.h"

namespace {

// The folder and its airport file are made on the first call only, since the initialiser of a
// function's static runs once; later inputs in the same process reuse them.
std::filesystem::path& Root() {
    static std::filesystem::path root = [] {
        std::filesystem::path r = FuzzScratchRoot("procs");
        std::filesystem::create_directories(r / "Zarvelle" / "Navdata");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a loader can open it.
        std::ofstream(r / "Zarvelle" / "Navdata" / "apts.txt")
            << "ZFZZ FUZZ 500 -33.9 -70.5 09_9000_-33.9_-70.6_90 27_9000_-33.9_-70.4_270 "
               "27L_9000_-33.91_-70.4_270 16R_8000_-33.8_-70.5_160\n";
        CopyString(r.string().c_str(), sim_root_folder);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Root(), ignored);
        });
        return r;
    }();
    return root;
}

// Aborts rather than asserts, so a broken rule stops the run in builds with NDEBUG too.
void Check(bool ok) {
    if (!ok) std::abort();
}

// Entries and legs count from 1. Each count is checked against its capacity before it bounds a
// loop, so a bad count aborts here instead of reading past the array.
void CheckProcedures(const ProcedureArray& procedures, int32_t count) {
    Check(count >= 0 && count <= kProcedureCapacity);
    for (int32_t i = 1; i <= count; ++i) {
        const Procedure& p = procedures[i];
        Check(p.leg_count >= 0 && p.leg_count <= kProcLegCapacity);
        for (int32_t n = 1; n <= p.leg_count; ++n) {
            Check(std::isfinite(p.legs[n].lat) && std::isfinite(p.legs[n].lon));
        }
    }
}

// Needs both slots loaded: departures are listed from slot 1, arrivals and approaches from slot 2.
// The selection globals are set before the leg-row calls, and at most three procedures of each
// kind are tried to bound the work per input.
void ListEverything() {
    const AirportProcBlock& origin = AirportProcData[1];
    const AirportProcBlock& dest = AirportProcData[2];
    ListSidRunways("------");
    ListRunwaySids("------", "------");
    ListSidTransitions("------", "------", 0);
    for (int32_t i = 1; i <= origin.sid_count && i <= 3; ++i) {
        const std::string name(origin.sids[i].name.view());
        SelectSidByName(name);
        SidId = name;
        ListSidRunways(name);
        ListSidTransitions(name, "------", 1);
        gnsxls_sid_trans = origin.trans_count > 0 ? origin.trans_list[1].name.view() : "------";
        gnsxls_dep_rwy = origin.runways[1].ident.view();
        ListSidLegRows();
        Check(sid_leg_row_count >= 0 && sid_leg_row_count <= kProcLegRowCapacity);
    }
    ListRunwayStars("------", "------");
    ListStarTransitions("------", "------", 0);
    for (int32_t i = 1; i <= dest.star_count && i <= 3; ++i) {
        const std::string name(dest.stars[i].name.view());
        SelectStarByName(name);
        StarId = name;
        ListStarRunways(name);
        ListStarTransitions(name, "", 1);
        gnsxls_star_trans = dest.trans_count > 0 ? dest.trans_list[1].name.view() : "";
        gnsxls_arr_rwy = "";
        ListStarLegRows();
        Check(star_leg_row_count >= 0 && star_leg_row_count <= kProcLegRowCapacity);
    }
    ListApproachRunways("------", "------");
    ListApproachTransitions("------", "------");
    for (int32_t i = 1; i <= approach_list_count && i <= 3; ++i) {
        gnsxls_appr_type = ApproachList[i].app_type.view();
        gnsxls_arr_rwy = "";
        // The runway approaches are listed with the dashes in place; a real transition, if there
        // is one, is chosen only for the leg rows after them.
        gnsxls_appr_trans = "------";
        ListRunwayApproaches();
        if (dest.app_trans_count > 0) gnsxls_appr_trans = dest.app_trans_list[1].name.view();
        ListApproachLegRows();
        Check(app_leg_row_count >= 0 && app_leg_row_count <= kProcLegRowCapacity);
    }
    Check(dest.proc_rwy_count <= kProcRwyListCapacity &&
          origin.proc_rwy_count <= kProcRwyListCapacity);
    Check(origin.trans_count <= kTransListCapacity && dest.trans_count <= kTransListCapacity);
    Check(dest.app_trans_count <= kAppTransCapacity && dest.app_type_count <= kAppTypeCapacity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const std::filesystem::path& root = Root();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        // A longer line is cut to kProcLineLimit characters and its tail is dropped, because the
        // next start comes from the line's real end.
        std::string line(
            text.substr(start, end - start < kProcLineLimit ? end - start : kProcLineLimit));
        for (int count : {7, 8, 11}) {
            ProcFields fields;
            SplitProcLine(line, count, fields);
            // The fields are fresh for each count, so anything found past it was put there by this
            // split: with a count of 7, fields 8 to kMaxProcFields must be empty.
            for (int i = count + 1; i <= kMaxProcFields; ++i) Check(fields.field[i].empty());
            SectionHeaderNames(fields.field[1], "ZFZZ");
        }
        // Without a final newline, end is the text's size and start passes it, which ends the
        // loop: "ab\ncd" gives starts 0, 3 and 6.
        start = end + 1;
    }

    const std::filesystem::path folder = root / "Zarvelle" / "Navdata";
    for (const char* name : {"sids.txt", "stars.txt", "apps.txt"}) {
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        // The header puts the arbitrary text that follows in ZFZZ's section; truncating removes
        // what the previous input left.
        file << "[ZFZZ]\n";
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // The counter outlives an input, so it is cleared before the loads; the check at the end then
    // covers both the loading and the listing of this input alone.
    airport_proc_index_faults = 0;
    LoadAirportProcedures("ZFZZ", 1);
    LoadAirportProcedures("ZFZZ", 2);
    CheckProcedures(AirportProcData[1].sids, AirportProcData[1].sid_count);
    CheckProcedures(AirportProcData[2].stars, AirportProcData[2].star_count);
    CheckProcedures(AirportProcData[2].approaches, AirportProcData[2].app_count);
    ListEverything();
    Check(airport_proc_index_faults == 0);
    return 0;
}
