// The procedure choices of the departure, arrival and approach pages that the navigation
// database's selection lists read: "------" is a choice not made. `SidId` and `StarId` are the
// route's selected SID and STAR (navdb/flight_plan.h), `gnsxls_dep_rwy` the DEPARTURE page's
// runway (gnsxls/gnsxls_state.h).
// Written by navdb (the procedure lists) and fms (procedure insertion and removal).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "frame/fixed_text.h"
#include "frame/gnsxls_state.h"
#include "navdb/flight_plan.h"

extern int32_t sel_sid;   // SID number in the origin slot, from 1
extern int32_t sel_star;  // STAR number in the destination slot, from 1; 0 none
extern SelectionText gnsxls_sid, gnsxls_sid_trans;
extern SelectionText gnsxls_star, gnsxls_star_trans;
extern FixedText<7> gnsxls_arr_rwy;  // without the "RW" the pages show
extern SelectionText gnsxls_appr_type, gnsxls_appr_trans;
// 1 while the DEPARTURE, ARRIVAL or APPROACH page lists the chosen procedure's waypoints; an
// insertion of that procedure closes the listing.
extern int32_t gnsxls_sid_wpts_shown;
extern int32_t gnsxls_star_wpts_shown;
extern int32_t gnsxls_appr_wpts_shown;
extern int32_t gnsxls_proc_line_code;  // the pending line key of the procedure pages, 0 none

// The choices a GNLU procedure pick builds its rows and legs with. The list builders and the
// insertion read the GNS-XLS pages' working choices above, and build into the shared leg rows
// and listing flags; the GNLU lends its own choices for the span of one pick, and everything the
// GNS-XLS pages had comes back whole at the end of it, so that what the GNS-XLS lists depends on
// its own picks only (it may show another airport meanwhile). "------" is a choice not made.
struct GnluProcedureChoices {
    std::string_view dep_rwy = kUnsetText;
    std::string_view sid_trans = kUnsetText;
    std::string_view arr_rwy = kUnsetText;
    std::string_view star_trans = kUnsetText;
    std::string_view appr_type = kUnsetText;
    std::string_view appr_trans = kUnsetText;
};
class LentProcedureChoices {
public:
    explicit LentProcedureChoices(const GnluProcedureChoices& lent);
    ~LentProcedureChoices();
    LentProcedureChoices(const LentProcedureChoices&) = delete;
    LentProcedureChoices& operator=(const LentProcedureChoices&) = delete;

private:
    struct Kept;
    std::unique_ptr<Kept> kept_;
};
