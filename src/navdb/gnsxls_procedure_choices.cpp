/*
 * Defines the working choices shared by the procedure pages and a scope guard that swaps them for
 * another set. The guard snapshots the globals into a heap block, overwrites the six text choices,
 * and puts the whole snapshot back when it is destroyed. The SID and STAR numbers and names are
 * outside the swap, so a change to them during a loan persists.
 */
#include "navdb/gnsxls_procedure_choices.h"

#include "navdb/airport_procedures.h"
#include "navdb/terminal_procedures.h"

int32_t sel_sid = 0;
int32_t sel_star = 0;
SelectionText gnsxls_sid = "------";
SelectionText gnsxls_sid_trans = "------";
SelectionText gnsxls_star = "------";
SelectionText gnsxls_star_trans;
FixedText<7> gnsxls_arr_rwy;
SelectionText gnsxls_appr_type = "------";
SelectionText gnsxls_appr_trans = "------";
int32_t gnsxls_sid_wpts_shown = 0;
int32_t gnsxls_star_wpts_shown = 0;
int32_t gnsxls_appr_wpts_shown = 0;
int32_t gnsxls_proc_line_code = 0;

// The member initialisers take the snapshot, so constructing a Kept is what reads the globals.
struct LentProcedureChoices::Kept {
    FixedText<7> dep_rwy = gnsxls_dep_rwy;
    SelectionText sid_trans = gnsxls_sid_trans;
    FixedText<7> arr_rwy = gnsxls_arr_rwy;
    SelectionText star_trans = gnsxls_star_trans;
    SelectionText appr_type = gnsxls_appr_type;
    SelectionText appr_trans = gnsxls_appr_trans;
    int32_t sid_wpts_shown = gnsxls_sid_wpts_shown;
    int32_t star_wpts_shown = gnsxls_star_wpts_shown;
    int32_t appr_wpts_shown = gnsxls_appr_wpts_shown;
    int32_t proc_line_code = gnsxls_proc_line_code;
    // Counts are kept beside their row arrays so that the two still agree after the restore.
    int32_t sid_rows = sid_leg_row_count;
    int32_t star_rows = star_leg_row_count;
    int32_t app_rows = app_leg_row_count;
    CheckedArray<ProcLegRow, kProcLegRowCapacity + 1> sid_leg_rows = SidLegRows;
    CheckedArray<ProcLegRow, kProcLegRowCapacity + 1> star_leg_rows = StarLegRows;
    CheckedArray<ProcLegRow, kProcLegRowCapacity + 1> app_leg_rows = AppLegRows;
};

// The snapshot is taken in the initialiser list, before the body overwrites anything; a failed
// allocation therefore leaves the globals untouched.
LentProcedureChoices::LentProcedureChoices(const GnluProcedureChoices& lent)
    : kept_(std::make_unique<Kept>()) {
    gnsxls_dep_rwy = lent.dep_rwy;
    gnsxls_sid_trans = lent.sid_trans;
    gnsxls_arr_rwy = lent.arr_rwy;
    gnsxls_star_trans = lent.star_trans;
    gnsxls_appr_type = lent.appr_type;
    gnsxls_appr_trans = lent.appr_trans;
}

LentProcedureChoices::~LentProcedureChoices() {
    gnsxls_dep_rwy = kept_->dep_rwy;
    gnsxls_sid_trans = kept_->sid_trans;
    gnsxls_arr_rwy = kept_->arr_rwy;
    gnsxls_star_trans = kept_->star_trans;
    gnsxls_appr_type = kept_->appr_type;
    gnsxls_appr_trans = kept_->appr_trans;
    // The constructor leaves these flags, the line code and the leg rows as they were; restoring
    // them discards what was built during the loan.
    gnsxls_sid_wpts_shown = kept_->sid_wpts_shown;
    gnsxls_star_wpts_shown = kept_->star_wpts_shown;
    gnsxls_appr_wpts_shown = kept_->appr_wpts_shown;
    gnsxls_proc_line_code = kept_->proc_line_code;
    sid_leg_row_count = kept_->sid_rows;
    star_leg_row_count = kept_->star_rows;
    app_leg_row_count = kept_->app_rows;
    SidLegRows = kept_->sid_leg_rows;
    StarLegRows = kept_->star_leg_rows;
    AppLegRows = kept_->app_leg_rows;
}
